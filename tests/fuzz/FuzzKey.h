#pragma once

// The one key the envelope's fuzz target and its seeds share: derived once,
// at libsodium's smallest cost, so each input costs no key derivation.

#include "document/Protection.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace testing {

inline const corvanta::ProtectionKey &fuzzKey()
{
    static const corvanta::SharedKey key = [] {
        QString password = QStringLiteral("fuzz");
        const auto secret = corvanta::SecretBytes::fromPassword(password);
        return corvanta::ProtectionKey::derive(*secret, corvanta::smallestKeyCost(),
                                               QByteArray(corvanta::protection::SaltSize, '\x5A'));
    }();
    if (!key) {
        std::fprintf(stderr, "the fuzz key could not be derived\n");
        std::abort();
    }
    return *key;
}

} // namespace testing
