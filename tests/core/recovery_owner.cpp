// A window's recovery copy held by a process of its own, for the tests of
// copies that two running instances keep: it writes a copy of <notes file>
// (the tree of <source file>, or an empty one) into <folder>, prints "held"
// and the copy's path, and waits. A test kills it to leave the copy behind as
// a crash would; closing its input ends it in order, its copy removed.

#include "document/RecoveryCopy.h"

#include <QCoreApplication>

#include <cstdio>

using namespace corvanta;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: recovery_owner <folder> <notes file> [<source file>]\n");
        return 2;
    }
    const QString notesFile = args[2];
    const LoadedNotes source = args.size() > 3 ? readNotesFile(args[3]) : LoadedNotes{};
    RecoveryStore store(args[1]);
    QString error;
    if (!store.write(notesFile, source.tree, source.focus, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("held %s\n", qPrintable(store.ownCopy(notesFile)->copyPath));
    std::fflush(stdout);
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    }
    store.remove(notesFile);
    return 0;
}
