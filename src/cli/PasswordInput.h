#pragma once

#include "document/Protection.h"

#include <QString>
#include <QTextStream>

#include <memory>

namespace corvanta::cli {

// Where a command gets a password: a line of standard input
// (--password-stdin), or the terminal with its echo off. Never an argument,
// which other users can read in the list of processes.
class PasswordInput {
public:
    explicit PasswordInput(bool fromStdin) : m_fromStdin(fromStdin) {}

    // The password, or null when none could be had; `err` then says why.
    // `prompt` is shown on the terminal only.
    std::unique_ptr<SecretBytes> ask(const QString &prompt, QTextStream &err);
    // A new password: typed twice on the terminal, one line of standard input.
    std::unique_ptr<SecretBytes> askNew(QTextStream &err);

private:
    bool m_fromStdin;
};

} // namespace corvanta::cli
