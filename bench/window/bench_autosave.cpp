// Saving automatically under load.
//
//   corvanta-bench-autosave [--data DIR] [--saves N]
//
// The generator's 100,000-node file is opened in the real window
// (offscreen), a note is edited and the document is saved automatically N
// times, one after another, while a 1 ms timer measures the longest gap of
// the window's event loop. Target: <= 50 ms. Beside it, what making the
// document's bytes on the window's thread would cost (writeNotes into
// memory), which is why the window only copies the tree, a slice at a time,
// and the worker encodes and writes it.

#include "app/AutoSaver.h"
#include "app/MainForm.h"
#include "app/NotesFileController.h"
#include "editor/NoteEditor.h"
#include "BenchTiming.h"
#include "NotesGenerator.h"
#include "OffscreenWindow.h"
#include "editor/LoopGaps.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

int measure(const QString &source, int saves)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    // The window saves over its file: a copy of the generated one.
    const QString path = home.filePath(QStringLiteral("notes.qvn"));
    if (!QFile::copy(source, path))
        return 1;
    return inOffscreenWindow("corvanta-bench-autosave", path, [&](QApplication &app, TMainForm &form) {
        Document &doc = form.controller().document();
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        const double encode = seconds([&] { writeNotes(bytes, doc.tree(), nullptr); });
        const qint64 size = bytes.size();
        bytes.close();
        bytes.setData(QByteArray());

        AutoSaver &saver = form.controller().autoSaver();
        saver.configure(true, 1, false);
        int written = 0;
        double total = 0; // seconds from the first save's start to the last one's end
        LoopGaps gaps;
        QObject::connect(&saver, &AutoSaver::failed, [](const QString &error) {
            std::fprintf(stderr, "corvanta-bench-autosave: %s\n", qPrintable(error));
        });
        QObject::connect(&saver, &AutoSaver::saved, [&] {
            if (++written < saves) {
                form.rve()->textCursor().insertText(QStringLiteral("x")); // the next change, the next save
                QTimer::singleShot(0, &saver, &AutoSaver::saveNow);
            } else {
                // Measured up to here: the quit closes the window, which is no save's work.
                gaps.stop();
                total = gaps.elapsed();
                QTimer::singleShot(0, &app, &QApplication::quit);
            }
        });
        QTimer::singleShot(300000, &app, &QApplication::quit); // a stuck save is a failure, not a hang
        // The window settles first (the work after its first paint); the gaps
        // of that second are told apart from the saves'.
        double settling = 0;
        QTimer::singleShot(1000, [&] {
            gaps.stop();
            settling = gaps.longest();
            gaps.start();
            form.rve()->textCursor().insertText(QStringLiteral("x"));
            QTimer::singleShot(0, &saver, &AutoSaver::saveNow);
        });
        gaps.start();
        app.exec();
        const auto longest = qint64(gaps.longest() * 1000);
        std::printf("longest event-loop gap while the window settled, before any save: %.0f ms\n", settling * 1000);
        const bool pass = longest <= 50 && written == saves;
        std::printf("the document's bytes made on the window's thread would take %.0f ms (%.0f MB)\n", encode * 1000,
                    double(size) / 1e6);
        std::printf("automatic saves: longest event-loop gap %lld ms over %d of %d saves (%.2f s, %.2f s a save) "
                    "(target <= 50 ms) %s\n",
                    (long long)longest, written, saves, total, written ? total / written : 0.0, verdict(pass));
        return pass ? 0 : 1;
    });
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QString dataDir = QStringLiteral(CORVANTA_BENCH_DATA_DIR);
    int saves = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--data")
            dataDir = QString::fromLocal8Bit(argv[i + 1]);
        else if (arg == u"--saves")
            saves = std::max(1, atoi(argv[i + 1]));
    }
    QDir().mkpath(dataDir);
    const QString path = QDir(dataDir).filePath(QStringLiteral("notes-100000n-200mb-s1.qvn"));
    if (!QFileInfo::exists(path) && !bench::generateNotesFile(path, bench::GeneratorOptions{}).ok)
        return 1;
    return measure(path, saves);
}
