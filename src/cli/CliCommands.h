#pragma once

#include <QStringList>
#include <QTextStream>

namespace corvanta::cli {

// Exit codes, shared by every command.
enum ExitCode {
    ExitOk = 0,
    ExitDamaged = 1,      // a notes file that is damaged
    ExitNotNotesFile = 2, // missing, unreadable, or not a notes file
    ExitUsage = 3,        // wrong arguments
    ExitWriteFailed = 4,  // resave or export could not write its output
};

struct Streams {
    QTextStream &out;
    QTextStream &err;
};

int runCli(const QStringList &arguments, Streams streams);

} // namespace corvanta::cli
