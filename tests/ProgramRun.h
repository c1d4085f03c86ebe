#pragma once

// Runs another program to its end, for the tests that read what a program
// (ours under a limit, or a tool that knows nothing of ours) makes of a file.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Skips the test when a program it reads the output with is missing.
#define REQUIRE_TOOL(name)                                                                                             \
    if (QStandardPaths::findExecutable(QStringLiteral(name)).isEmpty())                                                \
        QSKIP(name " is not installed (scripts/deps installs it)");

namespace testing {

struct ProgramRun {
    int code = -1; // -1: it crashed or did not end in time
    QString out;
    QString err;
};

inline ProgramRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// What a Python script prints about `file`, or why it failed.
inline QString runPython(const char *script, const QString &file)
{
    const ProgramRun run =
        runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    return run.code == 0 ? run.out : QStringLiteral("python failed: ") + run.err;
}

} // namespace testing
