// Recovery copies under load and under SIGKILL.
//
//   corvanta-bench-recovery [--data DIR] [--copies N] [--kills K]
//
// Pause: the generator's 100,000-node file is opened in the real window
// (offscreen); a note is edited and recovery copies are written one after
// another while a 1 ms timer measures the longest gap of the window's event
// loop. Target: <= 20 ms.
// Kills: a child process writes recovery copies of two versions of a document
// in turn and is killed with SIGKILL at a random moment, K times. The notes
// file must never change, and the recovery copy must always read back as one
// complete version.

#include "app/MainForm.h"
#include "app/RecoveryKeeper.h"
#include "editor/NoteEditor.h"
#include "BenchTiming.h"
#include "NotesGenerator.h"
#include "OffscreenWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int measurePause(const QString &path, int copies)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    return inOffscreenWindow("corvanta-bench-recovery", path, [&](QApplication &app, TMainForm &form) {
        RecoveryKeeper &keeper = form.controller().recovery();
        keeper.setTiming(0, 0);
        int written = 0;
        qint64 longest = 0;
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.elapsed());
            sinceTick.restart();
        });
        QObject::connect(&keeper, &RecoveryKeeper::copyWritten, [&](bool ok, const QString &error) {
            if (!ok)
                std::fprintf(stderr, "corvanta-bench-recovery: %s\n", qPrintable(error));
            if (++written < copies)
                form.rve()->textCursor().insertText(QStringLiteral("x")); // the next change, the next copy
            else
                app.quit();
        });
        QTimer::singleShot(180000, &app, &QApplication::quit); // a stuck write is a failure, not a hang
        const double total = seconds([&] {
            sinceTick.start();
            tick.start();
            form.rve()->textCursor().insertText(QStringLiteral("x"));
            app.exec();
        });
        const bool pass = longest <= 20 && written == copies;
        std::printf("pause: longest event-loop gap %lld ms over %d of %d copies (%.2f s) (target <= 20 ms) %s\n",
                    (long long)longest, written, copies, total, verdict(pass));
        return pass ? 0 : 1;
    });
}

int killRuns(int kills)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.qvn"));
    bench::GeneratorOptions options;
    options.nodes = 5000;
    options.targetMb = 20;
    if (!bench::generateNotesFile(notes, options).ok)
        return 1;
    const QByteArray original = fileBytes(notes);
    LoadedNotes a = readNotesFile(notes);
    LoadedNotes b = readNotesFile(notes);
    b.tree.first()->rec.setName(QStringLiteral("Version B"));
    QByteArray versionA, versionB;
    for (auto [tree, out] : {std::pair{&a.tree, &versionA}, std::pair{&b.tree, &versionB}}) {
        QBuffer buffer(out);
        buffer.open(QIODevice::WriteOnly);
        writeNotes(buffer, *tree, nullptr);
    }
    RecoveryStore store(dir.filePath(QStringLiteral("recovery")));
    // One write's duration, to spread the kills over it.
    QString error;
    const double writeTime = seconds([&] { store.write(notes, a.tree, nullptr, &error); });
    const QString copyPath = store.claim(notes, &error);
    int failures = 0, missing = 0;
    for (int run = 0; run < kills; ++run) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                store.write(notes, i % 2 ? b.tree : a.tree, nullptr, &error);
        }
        ::usleep(useconds_t(QRandomGenerator::global()->bounded(3.0 * writeTime) * 1e6));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (fileBytes(notes) != original) {
            std::fprintf(stderr, "run %d: the notes file changed\n", run);
            ++failures;
        }
        const QByteArray copy = fileBytes(copyPath);
        if (copy.isEmpty())
            ++missing; // only before the first copy was ever complete
        else if (copy != versionA && copy != versionB) {
            std::fprintf(stderr, "run %d: the recovery copy is not a complete version\n", run);
            ++failures;
        }
        // Our own temporary files of killed writes, as the next save removes them.
        const QString copyName = QFileInfo(copyPath).fileName();
        for (const QString &name : QDir(store.folder()).entryList(QDir::Files | QDir::Hidden)) {
            if (name != copyName && name != copyName + QStringLiteral(".json") &&
                name != copyName + QStringLiteral(".lock"))
                QFile::remove(QDir(store.folder()).filePath(name));
        }
    }
    std::printf("kills: %d runs over writes of %.0f ms, %d failures, %d without a copy yet %s\n", kills,
                writeTime * 1000, failures, missing, verdict(failures == 0));
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QString dataDir = QStringLiteral(CORVANTA_BENCH_DATA_DIR);
    int copies = 5, kills = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--data")
            dataDir = QString::fromLocal8Bit(argv[i + 1]);
        else if (arg == u"--copies")
            copies = std::max(1, atoi(argv[i + 1]));
        else if (arg == u"--kills")
            kills = std::max(0, atoi(argv[i + 1]));
    }
    QDir().mkpath(dataDir);
    const QString path = QDir(dataDir).filePath(QStringLiteral("notes-100000n-200mb-s1.qvn"));
    if (!QFileInfo::exists(path) && !bench::generateNotesFile(path, bench::GeneratorOptions{}).ok)
        return 1;
    const int killResult = kills > 0 ? killRuns(kills) : 0;
    return measurePause(path, copies) | killResult;
}
