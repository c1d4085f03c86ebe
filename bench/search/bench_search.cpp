// corvanta-bench-search: on one large notes file, in one run,
//   search   NoteSearch for a word that is nowhere      vs grep -c -F over the text version
//   search-i the same without match case                 vs grep -c -F (and grep -c -F -i, shown)
//   text     the text version of the whole document,   vs readNotesFile of the notes file
//            as long as the window waits for it (TextBackupWrite::render: the
//            text made and written to its temporary file; the window leaves the
//            flush to disk and the swap to a worker)
//            (and, shown beside it, the time until it is on disk and in place,
//            render and commit as writeTextBackup does them, and the disk's own
//            floor: as many bytes written, flushed and renamed over the
//            previous copy, as dd conv=fsync and mv would)
//
//   corvanta-bench-search [--data DIR] [--nodes N] [--target-mb M] [--seed S] [--repeat R]
//                         [--word WORD] [--structured 1]
//
// With --structured 1 the notes hold the same text with lists, check lists,
// headings and links laid over it (body version 2), and the searches take
// turns with the same searches over the file without them (target <= 1.1).
//
// The notes file is generated in DIR when missing; the text version the
// program writes is the file grep reads. Both sides read from memory: the
// notes are loaded, and the text file is read once beforehand so grep finds
// it in the page cache. grep runs as its own process, as a user would run it.

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "NotesGenerator.h"
#include "PlainWrite.h"

#include "document/NotesFile.h"
#include "passes/NoteSearch.h"
#include "passes/TextBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CORVANTA_BENCH_DATA_DIR
#define CORVANTA_BENCH_DATA_DIR "bench-data"
#endif

extern char **environ;

using namespace corvanta;
using namespace corvanta::bench;

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "corvanta-bench-search: %s\n", qPrintable(message));
    std::exit(1);
}

// Wall-clock seconds of one grep run with its output thrown away; the
// process start is part of it, as it is for a user.
double timeGrep(const QString &grep, const QStringList &args)
{
    std::vector<QByteArray> storage{QFile::encodeName(grep)};
    for (const QString &arg : args)
        storage.push_back(arg.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const double time = seconds([&] {
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            die(QStringLiteral("cannot run %1").arg(grep));
        ::waitpid(pid, &status, 0);
    });
    posix_spawn_file_actions_destroy(&actions);
    // grep -c answers 1 when nothing matched, which is what is measured here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1)
        die(QStringLiteral("grep %1 did not run as expected (status %2)").arg(args.join(u' ')).arg(status));
    return time;
}

// The disk's floor for a text version of `bytes`: the same bytes written to a
// new file, flushed, and renamed over the previous copy. Nothing is rendered.
double timeSafeReplace(const QString &folder, const QByteArray &bytes)
{
    const QDir dir(folder);
    const QString staged = dir.filePath(QStringLiteral("floor.tmp")),
                  target = dir.filePath(QStringLiteral("floor.txt"));
    return seconds([&] {
        if (!plainWrite(staged, bytes) ||
            ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0)
            die(QStringLiteral("cannot write %1").arg(target));
    });
}

void report(const char *what, double mine, const char *otherName, double other, double target)
{
    const double ratio = mine / other;
    std::printf("%s: %.3f s vs %s %.3f s = %.2fx (target <= %.1f) %s\n", what, mine, otherName, other, ratio, target,
                verdict(ratio <= target));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString dataDir = QString::fromUtf8(CORVANTA_BENCH_DATA_DIR);
    GeneratorOptions gen;
    int repeat = 5;
    QString word = QStringLiteral("Zebraquux");
    int structured = 0;
    BenchOptions options("corvanta-bench-search [--data DIR] [--nodes N] [--target-mb M] [--seed S] [--repeat R] "
                         "[--word WORD] [--structured 1]");
    options.addGenerator(dataDir, gen).add("--repeat", repeat).add("--word", word).add("--structured", structured);
    options.parseOrExit(args, [&] { return gen.nodes >= 1 && repeat >= 1 && !word.isEmpty(); });
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty())
        die(QStringLiteral("grep is not installed"));

    if (!QDir().mkpath(dataDir))
        die(QStringLiteral("cannot make the folder %1").arg(dataDir));
    const QDir dir(dataDir);
    const auto notesFile = [&](bool withStructure) {
        GeneratorOptions options = gen;
        options.structured = withStructure;
        const QString path = dir.absoluteFilePath(QStringLiteral("notes-%1n-%2mb-s%3%4.qvn")
                                                      .arg(gen.nodes)
                                                      .arg(gen.targetMb)
                                                      .arg(gen.seed)
                                                      .arg(withStructure ? QStringLiteral("-structured") : QString()));
        if (!QFileInfo::exists(path) && !generateNotesFile(path, options).ok)
            die(QStringLiteral("cannot generate %1").arg(path));
        return path;
    };
    const QString path = notesFile(structured != 0);

    // The load, the two ways of writing the text version and the disk's
    // floor take turns, so a change in the machine's load reaches all alike.
    const QString textFolder = dir.absoluteFilePath(QStringLiteral("text-version"));
    QDir().mkpath(textFolder);
    std::vector<double> loads;
    std::vector<double> waits; // as long as the window waits
    std::vector<double> texts; // until on disk and in place
    std::vector<double> floors;
    QByteArray textBytes; // the first text version, for the disk's floor
    LoadedNotes notes;
    TextBackupResult written;
    for (int i = 0; i < repeat; ++i) {
        notes = LoadedNotes();
        loads.push_back(seconds([&] { notes = readNotesFile(path); }));
        if (notes.error)
            die(notes.error.message);
        // The two writes swap places every other round: what one leaves the
        // system to do (freeing a replaced file) must not always fall on the other.
        const auto textVersion = [&] {
            TextBackupWrite version(textFolder, path);
            bool ok = false;
            waits.push_back(seconds([&] { ok = version.render(notes.tree); }));
            texts.push_back(waits.back() + seconds([&] { ok = ok && version.commit(); }));
            written = version.result();
            if (!ok)
                die(written.error);
        };
        const auto floor = [&] {
            if (textBytes.isEmpty()) {
                QFile text(written.path);
                if (!text.open(QIODevice::ReadOnly) || (textBytes = text.readAll()).isEmpty())
                    die(QStringLiteral("cannot read %1").arg(written.path));
            }
            floors.push_back(timeSafeReplace(textFolder, textBytes));
        };
        if (i % 2 == 0) {
            textVersion();
            floor();
        } else {
            floor();
            textVersion();
        }
    }
    QFile warm(written.path);
    if (!warm.open(QIODevice::ReadOnly) || warm.readAll().isEmpty())
        die(QStringLiteral("cannot read %1").arg(written.path));

    // The searches and grep take turns too, round by round.
    LoadedNotes plain;
    if (structured) {
        plain = readNotesFile(notesFile(false));
        if (plain.error)
            die(plain.error.message);
    }
    const auto searchTime = [&](SearchOptions options, const NodeTree &tree) {
        const NoteSearch search(word, options);
        SearchResult result;
        const double time = seconds([&] { result = search.find(tree, {}); });
        if (result.hit.found())
            die(QStringLiteral("\"%1\" is in the notes; choose another --word").arg(word));
        return time;
    };
    const auto grepTime = [&](QStringList options) {
        options << word << written.path;
        return timeGrep(grep, options);
    };
    std::vector<double> matchCases, anyCases, grepFs, grepFis, plainMatchCases, plainAnyCases;
    for (int i = 0; i < repeat; ++i) {
        matchCases.push_back(searchTime({true, false}, notes.tree));
        grepFs.push_back(grepTime({QStringLiteral("-c"), QStringLiteral("-F")}));
        anyCases.push_back(searchTime({false, false}, notes.tree));
        grepFis.push_back(grepTime({QStringLiteral("-c"), QStringLiteral("-F"), QStringLiteral("-i")}));
        if (structured) {
            plainMatchCases.push_back(searchTime({true, false}, plain.tree));
            plainAnyCases.push_back(searchTime({false, false}, plain.tree));
        }
    }
    const double matchCase = median(matchCases);
    const double anyCase = median(anyCases);
    const double grepF = median(grepFs);
    const double grepFi = median(grepFis);

    std::printf("file: %s, %d nodes, %.1f MB; text version %.1f MB; medians of %d runs\n", qPrintable(path),
                notes.tree.nodeCount(), double(QFileInfo(path).size()) / 1e6,
                double(QFileInfo(written.path).size()) / 1e6, repeat);
    report("search (match case)", matchCase, "grep -c -F", grepF, 2.0);
    report("search (any case)", anyCase, "grep -c -F", grepF, 2.0);
    std::printf("  (grep -c -F -i takes %.3f s)\n", grepFi);
    if (structured) {
        report("search with lists and links (match case)", matchCase, "the same text without", median(plainMatchCases),
               1.1);
        report("search with lists and links (any case)", anyCase, "the same text without", median(plainAnyCases), 1.1);
    }
    report("text version, as long as the window waits", median(waits), "load", median(loads), 1.5);
    std::printf("  (until on disk and in place: %.3f s = %.2fx load)\n", median(texts), median(texts) / median(loads));
    std::printf("  (the disk's floor, as many bytes written, flushed and renamed: %.3f s = %.2fx load;\n"
                "   the text version is %.2fx that)\n",
                median(floors), median(floors) / median(loads), median(texts) / median(floors));
    QFile::remove(QDir(textFolder).filePath(QStringLiteral("floor.txt")));
    QFile::remove(written.path);
    return 0;
}
