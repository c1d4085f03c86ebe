/*
 * Gets a password from one line of standard input or one line typed at the terminal. Both sources
 * share one line reader, whose raw bytes are then decoded as local text and turned into the final
 * secret. A null pointer travels up through each step to mean that nothing could be had, which is
 * kept apart from an empty line. Asking for a new password builds on the plain question and adds
 * the checks for emptiness and matching.
 */
#include "cli/PasswordInput.h"

#include <QCoreApplication>

#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace corvanta::cli {
namespace {

const char Prefix[] = "corvanta-cli: ";

// One line from `fd` without its end, as typed: it goes straight into wiped
// memory, one byte at a time, so no buffer keeps a copy.
std::unique_ptr<SecretBytes> readLine(int fd)
{
    auto line = std::make_unique<SecretBytes>(4096);
    if (!line->isAllocated())
        return nullptr;
    qsizetype used = 0;
    bool any = false;
    char byte = 0;
    while (::read(fd, &byte, 1) == 1) {
        any = true;
        if (byte == '\n')
            break;
        // Checked before each store, so `used` never passes the size: a 5000-byte line fills 4096,
        // moves to 8192 and ends there. The copy must precede the move, which frees the old block.
        if (used == line->size()) {
            auto bigger = std::make_unique<SecretBytes>(line->size() * 2);
            if (!bigger->isAllocated())
                return nullptr;
            std::memcpy(bigger->data(), line->data(), size_t(used));
            line = std::move(bigger);
        }
        line->data()[used++] = static_cast<unsigned char>(byte);
    }
    // End of input before any byte gives null; a bare Enter sets `any` through its newline and
    // gives an empty line.
    if (!any)
        return nullptr;
    // Drops the carriage return of a CRLF ending: "ab\r\n" leaves 2 bytes.
    if (used > 0 && line->data()[used - 1] == '\r')
        --used;
    // The size is the password's length, so the spare room of the working block must not go along.
    auto exact = std::make_unique<SecretBytes>(used);
    if (!exact->isAllocated())
        return nullptr;
    if (used > 0)
        std::memcpy(exact->data(), line->data(), size_t(used));
    return exact;
}

// Reads a line from the terminal with its echo off, after `prompt`.
std::unique_ptr<SecretBytes> readFromTerminal(const QString &prompt)
{
    // Opens the controlling terminal itself, so asking works even with standard input redirected.
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return nullptr;
    const QByteArray shown = prompt.toLocal8Bit();
    (void)!::write(tty, shown.constData(), size_t(shown.size()));
    termios before{};
    const bool canHide = ::tcgetattr(tty, &before) == 0;
    if (canHide) {
        termios hidden = before;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &hidden);
    }
    auto line = readLine(tty);
    // Restored even when no line came, since the setting would outlast the program. The newline
    // after it replaces the Enter that was not echoed.
    if (canHide)
        ::tcsetattr(tty, TCSAFLUSH, &before);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    return line;
}

bool sameBytes(const SecretBytes &a, const SecretBytes &b)
{
    // Equal sizes are established first, so the comparison stays inside both blocks.
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

} // namespace

// The bytes typed, taken as the window takes a password (see
// SecretBytes::fromPassword), so the same password opens a file in both.
std::unique_ptr<SecretBytes> asTyped(std::unique_ptr<SecretBytes> bytes)
{
    if (!bytes)
        return nullptr;
    QString text = QString::fromLocal8Bit(reinterpret_cast<const char *>(bytes->data()), bytes->size());
    return SecretBytes::fromPassword(text);
}

std::unique_ptr<SecretBytes> PasswordInput::ask(const QString &prompt, QTextStream &err)
{
    auto password = asTyped(m_fromStdin ? readLine(STDIN_FILENO) : readFromTerminal(prompt));
    if (!password) {
        err << Prefix
            << (m_fromStdin
                    ? QCoreApplication::translate("cli", "no password came on standard input")
                    : QCoreApplication::translate(
                          "cli", "the password cannot be asked: there is no terminal (give it with --password-stdin)"))
            << "\n";
    }
    return password;
}

std::unique_ptr<SecretBytes> PasswordInput::askNew(QTextStream &err)
{
    auto password = ask(QCoreApplication::translate("cli", "New password: "), err);
    if (!password)
        return nullptr;
    if (password->size() == 0) {
        err << Prefix << QCoreApplication::translate("cli", "the password is empty") << "\n";
        return nullptr;
    }
    // A second question here would consume another line of standard input.
    if (m_fromStdin)
        return password;
    const auto again = ask(QCoreApplication::translate("cli", "The new password again: "), err);
    if (!again)
        return nullptr;
    if (!sameBytes(*password, *again)) {
        err << Prefix << QCoreApplication::translate("cli", "the two passwords differ") << "\n";
        return nullptr;
    }
    return password;
}

} // namespace corvanta::cli
