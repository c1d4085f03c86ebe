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
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"
#include "notebody/PlainText.h"
#include "passes/NoteReplace.h"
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
double timeGrep(const QString &grep, const QStringList &args, int expectedStatus = 1, const char *output = "/dev/null")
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
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = 0;
    const double time = seconds([&] {
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            die(QStringLiteral("cannot run %1").arg(grep));
        ::waitpid(pid, &status, 0);
    });
    posix_spawn_file_actions_destroy(&actions);
    // grep -c answers 1 when nothing matched, which is what is measured here
    // unless told otherwise.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus)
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

// Every hit of `search` over the tree, the list's way: walked once, each
// hit kept. Returns the seconds; `hits` the count.
double timeWalk(const NoteSearch &search, const NodeTree &tree, qint64 &hits, bool keep)
{
    std::vector<SearchHit> kept;
    return seconds([&] {
        const WalkResult walked = search.walk(tree, WalkRange::whole(tree), [&](const SearchHit &hit) {
            if (keep)
                kept.push_back(hit);
            return true;
        });
        hits = walked.hits;
    });
}

// 2,000 formatted notes of five hits each among other words, as a
// replace all over a document meets them.
void fillReplaceTree(NodeTree &tree)
{
    for (int n = 0; n < 2000; ++n) {
        NoteBody body;
        for (int p = 0; p < 5; ++p) {
            Paragraph paragraph;
            paragraph.items = {TextRun{0, QStringLiteral("Some words before the ")},
                               TextRun{1, QStringLiteral("target word")}, TextRun{0, QStringLiteral(" and after it, ")},
                               TextRun{0, QString(200, u'x')}};
            body.paragraphs.push_back(paragraph);
        }
        auto node = std::make_unique<Node>();
        node->rec.Kind = nkNote;
        node->rec.setName(QStringLiteral("note %1").arg(n));
        node->Content = encodeBody(body);
        tree.root()->appendChild(std::move(node));
    }
}

// The same document with every note page held as plain text.
void makePlain(NodeTree &tree)
{
    tree.forEach([](Node *node) {
        if (node->rec.isNote() && !node->Content.isEmpty())
            node->Content = bodyToPlainText(decodeBody(node->Content).body).toUtf8();
    });
}

// Find all's figures: every hit and the count of a common word, a
// regular expression, a replace all, and notes held as plain text.
void findAllFigures(const NodeTree &tree, const QString &textPath, const QString &notesPath, const QString &grep,
                    const QString &common, const QString &pattern, const QString &folder, int repeat)
{
    const NoteSearch commonSearch(common, {true, false, false});
    const NoteSearch regexSearch(pattern, {true, false, true});
    // grep's output goes to a file: to /dev/null it would stop at the first hit.
    const QByteArray listing = QFile::encodeName(QDir(folder).filePath(QStringLiteral("grep-listing.txt")));
    std::vector<double> lists, grepLists, counts, grepCounts, regexes, grepRegexes;
    qint64 listed = 0, regexHits = 0;
    for (int i = 0; i < repeat; ++i) {
        lists.push_back(timeWalk(commonSearch, tree, listed, true));
        grepLists.push_back(timeGrep(grep, {"-o", "-b", "-F", common, textPath}, 0, listing.constData()));
        counts.push_back(timeWalk(commonSearch, tree, listed, false));
        grepCounts.push_back(timeGrep(grep, {"-c", "-F", common, textPath}, 0, listing.constData()));
        regexes.push_back(timeWalk(regexSearch, tree, regexHits, false));
        grepRegexes.push_back(timeGrep(grep, {"-c", "-E", pattern, textPath}, 0, listing.constData()));
    }
    QFile::remove(QString::fromLocal8Bit(listing));
    std::printf("\"%s\": %lld hits; /%s/: %lld hits\n", qPrintable(common), listed, qPrintable(pattern), regexHits);
    report("every hit of a common word, kept (Find all's walk)", median(lists), "grep -o -b -F", median(grepLists),
           3.0);
    report("count of a common word", median(counts), "grep -c -F", median(grepCounts), 2.0);
    report("count of a regular expression", median(regexes), "grep -c -E", median(grepRegexes), 3.0);

    NodeTree replaceTree;
    fillReplaceTree(replaceTree);
    const NoteSearch target(QStringLiteral("target"), {false, false, false});
    std::vector<double> replaces;
    for (int i = 0; i < repeat; ++i) {
        replaces.push_back(seconds([&] {
            const ReplaceAllResult done = replaceAll(replaceTree, WalkRange::whole(replaceTree), target,
                                                     Replacement(target, QStringLiteral("aim")));
            if (done.hits != 10000)
                die(QStringLiteral("replace all replaced %1, not 10000").arg(done.hits));
        }));
        // The next round finds the word again.
        const NoteSearch back(QStringLiteral("aim"), {false, false, false});
        replaceAll(replaceTree, WalkRange::whole(replaceTree), back, Replacement(back, QStringLiteral("target")));
    }
    std::printf("replace all of 10,000 hits in 2,000 notes: %.3f s (target <= 1.0) %s\n", median(replaces),
                verdict(median(replaces) <= 1.0));

    LoadedNotes plain = readNotesFile(notesPath);
    makePlain(plain.tree);
    const NoteSearch absent(QStringLiteral("Zebraquux"), {false, false, false});
    std::vector<double> formattedSearches, plainSearches, formattedTexts, plainTexts;
    qint64 none = 0;
    const auto render = [&](const NodeTree &notes) {
        return seconds([&] {
            TextBackupWrite version(folder, notesPath);
            if (!version.render(notes))
                die(version.result().error);
        });
    };
    for (int i = 0; i < repeat; ++i) {
        formattedSearches.push_back(timeWalk(absent, tree, none, false));
        plainSearches.push_back(timeWalk(absent, plain.tree, none, false));
        formattedTexts.push_back(render(tree));
        plainTexts.push_back(render(plain.tree));
    }
    report("search of the notes held as plain text", median(plainSearches), "formatted", median(formattedSearches),
           1.3);
    report("text version of the notes held as plain text", median(plainTexts), "formatted", median(formattedTexts),
           1.3);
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
    QString common = QStringLiteral("the");
    QString pattern = QStringLiteral("th[aeiou]");
    BenchOptions options("corvanta-bench-search [--data DIR] [--nodes N] [--target-mb M] [--seed S] [--repeat R] "
                         "[--word WORD] [--structured 1] [--common WORD] [--regex PATTERN]");
    options.addGenerator(dataDir, gen).add("--repeat", repeat).add("--word", word).add("--structured", structured);
    options.add("--common", common).add("--regex", pattern);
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
    findAllFigures(notes.tree, written.path, path, grep, common, pattern, textFolder, repeat);
    QFile::remove(QDir(textFolder).filePath(QStringLiteral("floor.txt")));
    QFile::remove(written.path);
    return 0;
}
