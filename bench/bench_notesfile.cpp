// corvanta-bench-notesfile: times the notes-file reader and writer against
// the machine's own limits, measured in the same run on the same file:
//   load   readNotesFile           vs a plain read of the cached file into a buffer
//                                     used before (what dd does: the machine's limit)
//          the same load           vs reading the whole file into fresh memory
//                                     (QFile::readAll in a fresh process)
//          the same load           vs reading the file into new memory made as the
//                                     reader makes its block (its floor, no parsing)
//   save   writeNotesFile          vs writing as many bytes in large chunks + fsync
//   memory peak RSS while loading  vs the file size
//
//   corvanta-bench-notesfile [--data DIR] [--nodes N] [--target-mb M] [--seed S]
//                            [--repeat R]
//
// The file is generated in DIR when missing. Every load and every one-piece
// read runs in a fresh child process (this program again, with --time-load or
// --time-read FILE), as the program loads a file at start-up: both sides pay
// for fresh memory alike, and neither profits from a heap left over by an
// earlier run. The child prints its time; its peak resident size comes from
// wait4(). The plain read runs in a child too (this process stays small, as
// a child's peak starts from its parent's size): the child reads the file
// once into a buffer to put its pages in place, then times a second read
// into the same buffer, which pays for no new memory at all.

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "NotesGenerator.h"
#include "PlainRead.h"
#include "PlainWrite.h"

#include "document/FileBuffer.h"
#include "document/NotesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CORVANTA_BENCH_DATA_DIR
#define CORVANTA_BENCH_DATA_DIR "bench-data"
#endif

using namespace corvanta;
using namespace corvanta::bench;

namespace {

constexpr double MiB = 1024.0 * 1024.0;

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "corvanta-bench-notesfile: %s\n", qPrintable(message));
    std::exit(1);
}

struct ChildRun {
    int exitCode = -1;
    qint64 maxRssBytes = 0;
    QByteArray output; // what the child wrote to its standard output
};

// Runs this program again with `args`. fork (not vfork) + exec: the child's
// peak starts from this process's current size (Linux carries it over the
// exec), so the children run while this process is still small.
ChildRun runSelf(const QStringList &args)
{
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(QCoreApplication::applicationFilePath()));
    for (const QString &arg : args)
        storage.push_back(QFile::encodeName(arg));
    std::vector<char *> argv;
    for (QByteArray &arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        die(QStringLiteral("pipe failed"));
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0)
        die(QStringLiteral("fork failed"));
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ChildRun run;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) != 0;) {
        if (got > 0)
            run.output.append(chunk, got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        die(QStringLiteral("wait4 failed"));
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssBytes = qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
    return run;
}

// A timed child prints its wall-clock and processor seconds.
void printTiming(const Timing &time)
{
    std::printf("%.6f %.6f\n", time.wall, time.cpu);
    std::fflush(stdout);
}

// A timed child: the seconds it printed, or death on failure. An untimed run
// of the same kind goes first: the memory a fresh process gets depends on
// what the process before it did (on a virtual machine, memory the host took
// back is slow to get again, and which memory that is depends on how the last
// process used its own), so every side follows a run of its own kind.
Timing timedChild(const QString &mode, const QString &path, qint64 *maxRss = nullptr)
{
    Timing time;
    for (int run = 0; run < 2; ++run) {
        const ChildRun child = runSelf({mode, path});
        const QList<QByteArray> fields = child.output.simplified().split(' ');
        bool wallOk = false, cpuOk = false;
        time = {fields.value(0).toDouble(&wallOk), fields.value(1).toDouble(&cpuOk)};
        if (child.exitCode != 0 || !wallOk || !cpuOk)
            die(QStringLiteral("the child run %1 %2 failed").arg(mode, path));
        if (maxRss)
            *maxRss = child.maxRssBytes;
    }
    return time;
}

int timeLoad(const QString &path)
{
    LoadedNotes loaded;
    const Timing time = timing([&] { loaded = readNotesFile(path); });
    if (loaded.error) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.error.message));
        return 1;
    }
    printTiming(time);
    std::_Exit(0); // the time is taken; freeing the tree is not part of it
}

int timeRead(const QString &path)
{
    QByteArray bytes;
    QString error;
    const Timing time = timing([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            error = file.errorString();
        else
            bytes = file.readAll();
    });
    if (!error.isEmpty() || bytes.size() != QFileInfo(path).size()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    printTiming(time);
    std::_Exit(0);
}

// The floor of a load in a fresh process: the file read into new memory
// made as the reader makes its block (large pages asked for), not parsed.
int timeFreshRead(const QString &path)
{
    QFile file(path);
    std::optional<FileBuffer> block;
    qint64 got = -1;
    const Timing time = timing([&] {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return;
        block.emplace(file.size());
        if (block->isAllocated())
            got = block->appendFrom(file, file.size());
    });
    if (got != QFileInfo(path).size()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    printTiming(time);
    std::_Exit(0);
}

// The yardstick of the load, in a child of its own.
int timePlainRead(const QString &path)
{
    const Timing time = plainCachedRead(path);
    if (time.wall < 0) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    printTiming(time);
    std::_Exit(0);
}

int generateOnly(const QString &path, const bench::GeneratorOptions &options)
{
    const bench::GeneratorResult result = bench::generateNotesFile(path, options);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("generated %s: %d notebooks, %d notes, %.1f MB\n", qPrintable(path), result.notebooks, result.notes,
                double(result.fileSize) / MiB);
    return 0;
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Brings the file into the page cache without keeping it in this process.
void warmPageCache(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (file.read(chunk.data(), chunk.size()) > 0) {
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();

    QString dataDir = QString::fromUtf8(CORVANTA_BENCH_DATA_DIR);
    bench::GeneratorOptions gen;
    int repeat = 5;
    // The child modes: each times one thing on its own and prints it.
    QString loadFile, readFile, plainReadFile, freshReadFile, generateFile;
    BenchOptions options("corvanta-bench-notesfile [--data DIR] [--nodes N] [--target-mb M] [--seed S] [--repeat R]");
    options.addGenerator(dataDir, gen).add("--repeat", repeat);
    options.add("--time-load", loadFile).add("--time-read", readFile).add("--time-plain-read", plainReadFile);
    options.add("--time-fresh-read", freshReadFile).add("--generate-only", generateFile);
    options.parseOrExit(args, [&] { return gen.nodes >= 1 && repeat >= 1; });
    if (!loadFile.isEmpty())
        return timeLoad(loadFile);
    if (!readFile.isEmpty())
        return timeRead(readFile);
    if (!plainReadFile.isEmpty())
        return timePlainRead(plainReadFile);
    if (!freshReadFile.isEmpty())
        return timeFreshRead(freshReadFile);
    if (!generateFile.isEmpty())
        return generateOnly(generateFile, gen);

    if (!QDir().mkpath(dataDir))
        die(QStringLiteral("cannot make the folder %1").arg(dataDir));
    const QDir dir(dataDir);
    const QString path =
        dir.absoluteFilePath(QStringLiteral("notes-%1n-%2mb-s%3.qvn").arg(gen.nodes).arg(gen.targetMb).arg(gen.seed));

    if (!QFileInfo::exists(path)) {
        const ChildRun run =
            runSelf({QStringLiteral("--nodes"), QString::number(gen.nodes), QStringLiteral("--target-mb"),
                     QString::number(gen.targetMb), QStringLiteral("--seed"), QString::number(gen.seed),
                     QStringLiteral("--generate-only"), path});
        std::fputs(run.output.constData(), stdout);
        if (run.exitCode != 0) {
            QFile::remove(path);
            die(QStringLiteral("could not generate %1").arg(path));
        }
    }
    const qint64 fileSize = QFileInfo(path).size();
    const double fileMb = double(fileSize) / MiB;

    // Load and memory: fresh processes, from the page cache, taking turns
    // with the plain read into a reused buffer, the read into fresh memory
    // and the read into new memory made as the reader makes its block.
    warmPageCache(path);
    std::vector<double> loadTimes, plainTimes, readTimes, freshTimes, peaks, loadCpu, plainCpu;
    for (int i = 0; i < repeat * 4; ++i) {
        // The order rotates, so no side always follows the same other one.
        switch ((i + i / 4) % 4) {
        case 0: {
            const Timing time = timedChild(QStringLiteral("--time-plain-read"), path);
            plainTimes.push_back(time.wall);
            plainCpu.push_back(time.cpu);
            break;
        }
        case 1:
            readTimes.push_back(timedChild(QStringLiteral("--time-read"), path).wall);
            break;
        case 2:
            freshTimes.push_back(timedChild(QStringLiteral("--time-fresh-read"), path).wall);
            break;
        default: {
            qint64 peak = 0;
            const Timing time = timedChild(QStringLiteral("--time-load"), path, &peak);
            loadTimes.push_back(time.wall);
            loadCpu.push_back(time.cpu);
            peaks.push_back(double(peak) / MiB);
        }
        }
    }

    // Save: the writer (temporary file, flush, fsync, rename) against a plain
    // write of as many bytes. Every run writes a fresh file, removed after.
    const LoadedNotes loaded = readNotesFile(path);
    if (loaded.error)
        die(loaded.error.message);
    const int nodes = loaded.counts.notebooks + loaded.counts.notes;
    const QByteArray bytes = readWhole(path);
    const QString savePath = dir.absoluteFilePath(QStringLiteral("bench-save.qvn"));
    const QString writePath = dir.absoluteFilePath(QStringLiteral("bench-write.bin"));
    QFile::remove(savePath);
    QFile::remove(writePath);
    std::vector<double> saveTimes, writeTimes;
    for (int i = 0; i < repeat * 2; ++i) {
        if ((i % 2 == 0) == (i / 2 % 2 == 0)) {
            writeTimes.push_back(seconds([&] {
                if (!plainWrite(writePath, bytes))
                    die(QStringLiteral("writing %1 failed").arg(writePath));
            }));
            QFile::remove(writePath);
        } else {
            saveTimes.push_back(seconds([&] {
                const SaveResult saved = writeNotesFile(savePath, loaded.tree, loaded.focus, SaveOptions{});
                if (!saved.ok)
                    die(saved.error);
            }));
            if (QFileInfo(savePath).size() != fileSize)
                die(QStringLiteral("the saved file differs in size from %1").arg(path));
            QFile::remove(savePath);
        }
    }

    const double load = median(loadTimes), plain = median(plainTimes), read = median(readTimes);
    const double fresh = median(freshTimes);
    const double save = median(saveTimes), write = median(writeTimes);
    const double peakMb = median(peaks);
    const double loadRatio = load / plain, freshRatio = load / read, saveRatio = save / write;
    // A million nodes cost more per byte than the usual file: the limit grows with them.
    const double loadLimit = nodes > 500000 ? 4.0 : 3.0;
    // Besides the file itself, 32 MB for every 100,000 nodes (at least 32 MB).
    const double memoryLimit = fileMb + 32.0 * std::max(1.0, nodes / 100000.0);
    const bool loadOk = loadRatio <= loadLimit, freshOk = freshRatio <= 1.5, saveOk = saveRatio <= 2.0;
    const bool memoryOk = peakMb <= memoryLimit;

    std::printf("file: %s, %d nodes, %.1f MB; medians of %d runs\n", qPrintable(path), nodes, fileMb, repeat);
    std::printf("load: %.3f s vs cached read into a reused buffer %.3f s = %.2fx (target <= %.1f) %s\n", load, plain,
                loadRatio, loadLimit, verdict(loadOk));
    std::printf("load: %.3f s vs read into fresh memory %.3f s = %.2fx (target <= 1.5) %s\n", load, read, freshRatio,
                verdict(freshOk));
    // What the reader adds to reading the file into new memory as it does.
    std::printf("load: %.3f s vs read into new memory in large pages %.3f s = %.2fx\n", load, fresh, load / fresh);
    // For a busy machine, where the wall clock counts waiting for a processor.
    std::printf("load processor time: %.3f s vs cached read into a reused buffer %.3f s = %.2fx\n", median(loadCpu),
                median(plainCpu), median(loadCpu) / median(plainCpu));
    std::printf("save: %.3f s vs write %.3f s = %.2fx (target <= 2.0) %s\n", save, write, saveRatio, verdict(saveOk));
    std::printf("memory: peak %.1f MB vs file %.1f MB = %.2fx (target <= file + 32 MB per 100k nodes = %.1f MB) %s\n",
                peakMb, fileMb, peakMb / fileMb, memoryLimit, verdict(memoryOk));
    return loadOk && freshOk && saveOk && memoryOk ? 0 : 1;
}
