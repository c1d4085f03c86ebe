#pragma once

// Files and folders for tests that read and write real notes files, and
// forked children for the limits (file size, another user) that must never
// touch the test runner itself. POSIX only.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing {

// The whole file, or "<unreadable>", which no test ever expects, so that a
// missing file fails the comparison instead of matching an empty one.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry of a folder, hidden ones included, so that a left-over
// temporary file shows up.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Empties a folder (hidden entries and subfolders too) and keeps it, for
// the next test.
inline void emptyFolder(const QString &folder)
{
    for (const QString &entry : entriesOf(folder)) {
        const QString path = folder + QLatin1Char('/') + entry;
        QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    }
}

// The .bak a save with backups on makes of `name`, as the tests' files name it.
inline QString bakNameOf(const QString &name)
{
    return QFileInfo(name).completeBaseName() + QStringLiteral(".bak");
}

// The notes file `name` in `folder` holding `previous`, beside an older
// .bak, for a save that must leave both as they were.
inline void writeFileAndOlderBak(const QString &folder, const QString &name, const QByteArray &previous)
{
    writeFile(QDir(folder).filePath(name), previous);
    writeFile(QDir(folder).filePath(bakNameOf(name)), "older backup");
}

// The other half of writeFileAndOlderBak: a failed save left the file and
// its .bak as they were, and nothing beside them.
inline void checkFileAndOlderBakKept(const QString &folder, const QString &name, const QByteArray &previous)
{
    QCOMPARE(readFile(QDir(folder).filePath(name)), previous);
    QCOMPARE(readFile(QDir(folder).filePath(bakNameOf(name))), QByteArray("older backup"));
    QCOMPARE(entriesOf(folder), (QStringList{bakNameOf(name), name}));
}

// A failure message names `what` (the file) and gives the system's reason
// for `error`, so the user knows which file and why.
inline void checkReason(const QString &message, const QString &what, int error)
{
    QVERIFY2(message.contains(what), qPrintable(message));
    QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(error)), Qt::CaseInsensitive), qPrintable(message));
}

// Something a user may pick in a file dialog that is not a plain file to
// read, made at `path` as `kind` says: "fifo" (no writer ever comes), "link
// to fifo", "link to /dev/zero", "folder", "loop" (two links naming each
// other), "missing", or "sparse N" (a file of N bytes, all a hole, that costs
// no disk). A kind that starts with '/' is a file of the system, picked as
// it is. Returns the path to pick.
inline QString makeOddFile(const QString &kind, const QString &path)
{
    const auto fifo = [](const QString &at) { QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); };
    if (kind.startsWith(u'/'))
        return kind;
    if (kind == u"fifo") {
        fifo(path);
    } else if (kind == u"link to fifo") {
        fifo(path + QStringLiteral(".pipe"));
        QFile::link(path + QStringLiteral(".pipe"), path);
    } else if (kind == u"link to /dev/zero") {
        QFile::link(QStringLiteral("/dev/zero"), path);
    } else if (kind == u"folder") {
        QDir().mkpath(path);
    } else if (kind == u"loop") {
        QFile::link(path + QStringLiteral(".other"), path);
        QFile::link(path, path + QStringLiteral(".other"));
    } else if (kind.startsWith(QStringLiteral("sparse "))) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.resize(kind.mid(7).toLongLong());
    }
    return path;
}

struct ChildOutcome {
    bool exited = false;
    int code = -1;     // the exit code, or minus the signal that ended the child
    QByteArray report; // what the child handed back
};

// The exit code of a child that could not set up its limit here.
constexpr int ChildSkipped = 77;

// Runs `body` in a forked copy of the test, for limits and identities that
// must not touch the test runner itself. The child leaves with _exit, so
// nothing of the parent (temporary folders, windows) is torn down twice.
inline ChildOutcome runInChild(const std::function<int(QByteArray &report)> &body)
{
    ChildOutcome outcome;
    int fds[2];
    if (::pipe(fds) != 0)
        return outcome;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return outcome;
    if (pid == 0) {
        ::close(fds[0]);
        QByteArray report;
        const int code = body(report);
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t n = ::write(fds[1], report.constData() + done, size_t(report.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        outcome.report.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    return outcome;
}

// In a child: writes past `bytes` fail with EFBIG, as they would with ENOSPC
// on a full disk, instead of ending the process with SIGXFSZ. False when the
// limit cannot be set.
inline bool limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

// In a child: a folder's mode does not stop root, so a root process goes on
// as the ordinary user nobody. False when no other user can be taken.
inline bool leaveRoot()
{
    if (::geteuid() != 0)
        return true;
    return ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() != 0;
}

} // namespace testing
