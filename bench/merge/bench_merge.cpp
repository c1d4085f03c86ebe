// corvanta-bench-merge: on one large notes file, in one run,
//   merge   what the window does when the file changed elsewhere while it
//           has unsaved edits: the other version read, then merged with the
//           base and the document (each differing from the base in half a
//           percent of the notes, other notes on each side)  vs readNotesFile
//           (target <= 3); the merge alone is shown beside it
//   reload  the changed version read and its nodes matched with the open
//           document's (the tree's open notebooks and the focus found again)
//           vs readNotesFile (target <= 1.3)
//
//   corvanta-bench-merge [--data DIR] [--nodes N] [--target-mb M] [--seed S] [--repeat R]

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "NotesGenerator.h"

#include "document/NotesFile.h"
#include "merge/NodeMatching.h"
#include "merge/TreeMerge.h"
#include "notebody/BodyCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#ifndef CORVANTA_BENCH_DATA_DIR
#define CORVANTA_BENCH_DATA_DIR "bench-data"
#endif

using namespace corvanta;
using namespace corvanta::bench;

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "corvanta-bench-merge: %s\n", qPrintable(message));
    std::exit(1);
}

// A paragraph added to every `step`th note page from the `first`th on.
NodeTree editedCopy(const NodeTree &tree, int first, int step, const QString &text)
{
    NodeTree copy = copyTree(tree);
    int index = 0;
    for (Node *node = copy.first(); node; node = copy.next(node)) {
        if (!node->rec.isNote() || index++ % step != first)
            continue;
        DecodedBody decoded = decodeBody(node->Content);
        if (!decoded.ok())
            continue;
        Paragraph added;
        added.appendRun(0, text);
        decoded.body.paragraphs.push_back(added);
        node->Content = encodeBody(decoded.body);
    }
    return copy;
}

void report(const char *what, double mine, double load, double target)
{
    const double ratio = mine / load;
    std::printf("%s: %.3f s vs readNotesFile %.3f s = %.2fx (target <= %.1f) %s\n", what, mine, load, ratio, target,
                verdict(ratio <= target));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString dataDir = QString::fromUtf8(CORVANTA_BENCH_DATA_DIR);
    GeneratorOptions gen;
    int repeat = 3;
    BenchOptions options("corvanta-bench-merge [--data DIR] [--nodes N] [--target-mb M] [--seed S] [--repeat R]");
    options.addGenerator(dataDir, gen).add("--repeat", repeat);
    options.parseOrExit(app.arguments(), [&] { return gen.nodes >= 1 && repeat >= 1; });
    if (!QDir().mkpath(dataDir))
        die(QStringLiteral("cannot make the folder %1").arg(dataDir));
    const QDir dir(dataDir);
    const QString path =
        dir.absoluteFilePath(QStringLiteral("notes-%1n-%2mb-s%3.qvn").arg(gen.nodes).arg(gen.targetMb).arg(gen.seed));
    if (!QFileInfo::exists(path) && !generateNotesFile(path, gen).ok)
        die(QStringLiteral("cannot generate %1").arg(path));

    LoadedNotes base = readNotesFile(path);
    if (base.error)
        die(base.error.message);
    // One note in two hundred edited on each side, different notes: 1% of
    // the notes differ between the two versions.
    const NodeTree ours = editedCopy(base.tree, 0, 200, QStringLiteral("edited here"));
    const QString theirsPath = dir.absoluteFilePath(QStringLiteral("merge-theirs.qvn"));
    if (!writeNotesFile(theirsPath, editedCopy(base.tree, 100, 200, QStringLiteral("edited elsewhere")), nullptr, {})
             .ok)
        die(QStringLiteral("cannot write %1").arg(theirsPath));

    std::vector<double> loads, merges, mergesAlone, reloads;
    int copies = -1;
    int changed = -1;
    for (int i = 0; i < repeat; ++i) {
        loads.push_back(seconds([&] { LoadedNotes notes = readNotesFile(path); }));
        merges.push_back(seconds([&] {
            LoadedNotes theirs = readNotesFile(theirsPath);
            MergedNotes merged;
            mergesAlone.push_back(seconds([&] { merged = mergeNotes(base.tree, ours, nullptr, theirs.tree, {}); }));
            copies = merged.summary.copiesKept;
            changed = merged.summary.changedElsewhere;
        }));
        reloads.push_back(seconds([&] {
            LoadedNotes theirs = readNotesFile(theirsPath);
            const FlatTree before(base.tree);
            const FlatTree after(theirs.tree);
            const NodeMatching matching = matchNodes(before, after);
            if (matching.toSide.empty())
                die(QStringLiteral("nothing matched"));
        }));
    }
    std::printf("%d nodes, %lld bytes; %d notes changed elsewhere, %d kept as copies\n", base.tree.nodeCount(),
                static_cast<long long>(base.stamp.size), changed, copies);
    const double load = median(loads);
    report("merge (read + merge)", median(merges), load, 3.0);
    std::printf("  the merge alone: %.3f s\n", median(mergesAlone));
    report("reload (read + match)", median(reloads), load, 1.3);
    return 0;
}
