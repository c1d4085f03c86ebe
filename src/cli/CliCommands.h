#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTextStream>

namespace corvanta::cli {

// Exit codes, shared by every command.
enum ExitCode {
    ExitOk = 0,
    ExitDamaged = 1,      // a notes file that is damaged
    ExitNotNotesFile = 2, // missing, unreadable, or not a notes file; or memory ran short
    ExitUsage = 3,        // wrong arguments
    ExitWriteFailed = 4,  // resave, text-backup or export could not write its output
    ExitNotFound = 5,     // search found nothing
    ExitLocked = 6,       // a protected file, and the password wrong or not given
    ExitImportFailed = 7, // import could not read its source
};

class PasswordInput;

struct Streams {
    QTextStream &out;
    QTextStream &err;
    PasswordInput *passwords = nullptr; // for a protected file; none: it cannot be read
};

// `nativeArguments`, when given, holds the same arguments as the system's
// bytes; file names are opened by those, so a name that is not valid text
// still reaches its file.
int runCli(const QStringList &arguments, Streams streams, const QList<QByteArray> &nativeArguments = {});

} // namespace corvanta::cli
