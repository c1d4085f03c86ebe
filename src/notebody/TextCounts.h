#pragma once

#include <QStringView>

namespace corvanta {

// How much text there is, as a word processor counts it: a word is a run of
// characters between white space, and every character but white space that
// ends a line counts, a character beyond the Basic Multilingual Plane once.
struct TextCounts {
    qsizetype words = 0;
    qsizetype characters = 0;
    bool operator==(const TextCounts &) const = default;
};

TextCounts countText(QStringView text);

} // namespace corvanta
