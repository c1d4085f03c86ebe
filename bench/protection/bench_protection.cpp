// corvanta-bench-protection: what a password costs a notes file's open and
// save. One step a run, so that /usr/bin/time -v gives each its own peak:
//
//   corvanta-bench-protection protect PLAIN SEALED   seal PLAIN at the real key cost
//   corvanta-bench-protection open FILE              time readNotesFile (the key, for
//                                                    a sealed FILE, derived first and
//                                                    timed on its own)
//   corvanta-bench-protection save FILE OUT          open FILE, then time writeNotesFile
//                                                    to OUT as FILE is (sealed or plain)
//
// The password is "bench". Times are the best of --repeat R (default 5)
// within the run; the derivation is timed once.

#include "document/NotesFile.h"
#include "document/ProtectedNotes.h"
#include "document/Protection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "corvanta-bench-protection: %s\n", qPrintable(message));
    std::exit(1);
}

std::unique_ptr<SecretBytes> benchPassword()
{
    QString password = QStringLiteral("bench");
    return SecretBytes::fromPassword(password);
}

// The key of `path` when it is sealed, with the time it took.
SharedKey keyOf(const QString &path)
{
    if (!isProtectedFile(path))
        return nullptr;
    QElapsedTimer clock;
    clock.start();
    SharedKey key;
    if (EnvelopeProblem problem = unlockProtectedFile(path, *benchPassword(), key))
        die(problem.message);
    std::printf("derive %.3f s\n", clock.nsecsElapsed() / 1e9);
    return key;
}

template <typename Step> double best(int repeat, Step step)
{
    double fastest = 1e9;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        fastest = std::min(fastest, clock.nsecsElapsed() / 1e9);
    }
    return fastest;
}

LoadedNotes openOrDie(const QString &path, const SharedKey &key)
{
    LoadedNotes notes = readNotesFile(path, key);
    if (notes.error)
        die(notes.error.message);
    return notes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int repeat = 5;
    if (const qsizetype at = args.indexOf(QStringLiteral("--repeat")); at >= 0 && at + 1 < args.size()) {
        repeat = std::max(1, args.at(at + 1).toInt());
        args.remove(at, 2);
    }
    const QString step = args.value(0);
    if (step == u"protect" && args.size() == 3) {
        QFile in(args[1]);
        QFile out(args[2]);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            die(QStringLiteral("cannot open the files"));
        const SharedKey key = ProtectionKey::create(*benchPassword(), defaultKeyCost());
        if (!key || !sealBytes(in.readAll(), *key, out))
            die(QStringLiteral("sealing failed"));
        return 0;
    }
    if (step == u"open" && args.size() == 2) {
        const SharedKey key = keyOf(args[1]);
        const double seconds = best(repeat, [&] { openOrDie(args[1], key); });
        std::printf("open %.3f s\n", seconds);
        return 0;
    }
    if (step == u"save" && args.size() == 3) {
        const SharedKey key = keyOf(args[1]);
        const LoadedNotes notes = openOrDie(args[1], key);
        SaveOptions options;
        options.protection = key;
        const double seconds = best(repeat, [&] {
            if (!writeNotesFile(args[2], notes.tree, notes.focus, options).ok)
                die(QStringLiteral("the save failed"));
        });
        std::printf("save %.3f s\n", seconds);
        return 0;
    }
    die(QStringLiteral("usage: corvanta-bench-protection protect PLAIN SEALED | open FILE | save FILE OUT "
                       "[--repeat R]"));
}
