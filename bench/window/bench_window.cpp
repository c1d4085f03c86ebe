// Measures opening a large notes file until the window shows the tree and the
// focused note, against the core reading the same file into a node tree and
// against a plain read of the cached file into a buffer used before (the
// machine's limit for getting the bytes in); and starting with the previous
// run's file from the settings against starting with the same 20 MB file on
// the command line.
//
//   corvanta-bench-window [--data DIR] [--repeat R] [--startup-only]
//
// Each measurement runs in a fresh forked process, so neither side profits
// from memory the other has already touched. The file is the benchmark
// generator's 100,000-node file, made when missing.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "tree/NotebookTreeView.h"
#include "BenchTiming.h"
#include "ForkedRun.h"
#include "NotesGenerator.h"
#include "PlainRead.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

double coreLoad(const QString &path)
{
    double time = 0;
    LoadedNotes notes;
    time = seconds([&] { notes = readNotesFile(path); });
    return notes.error ? -1 : time;
}

// Settings of the benchmark's own, never the user's: those in `folder`.
void useSettingsIn(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// The window made with `parameters` and shown, until it shows `path`'s
// focused note; the settings are those in `settingsFolder`.
double windowOpen(const QString &path, const QStringList &parameters, const QString &settingsFolder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "corvanta-bench-window";
    char *argv[] = {name, nullptr};
    // Left standing on purpose: the child exits without tearing down a
    // 100,000-node window, which is not part of opening it.
    new QApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvanta"));
    useSettingsIn(settingsFolder);
    std::unique_ptr<TMainForm> form;
    const double time = seconds([&] {
        form = std::make_unique<TMainForm>(parameters);
        form->show();
        // A large start-up file opens once the window has been painted.
        while (form->isOpeningStartupFile())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        form->vst()->viewport()->repaint();
        form->rve()->viewport()->repaint();
    });
    // The run counts only when the window really shows the document.
    const Node *focused = form->focusedNode();
    const bool shown = form->controller().document().noteCount() > 0 && focused && focused->rec.isNote() &&
        form->controller().isEditing() && QFileInfo(form->controller().document().fileName()) == QFileInfo(path);
    form.release();
    return shown ? time : -1;
}

} // namespace

// Start-up with the previous run's file named in the settings, against the
// same file on the command line: reading the settings must cost nothing
// noticeable.
bool compareStartWithLastFile(const QString &dataDir, int repeat)
{
    const QString path = QDir(dataDir).filePath(QStringLiteral("notes-10000n-20mb-s1.qvn"));
    if (!QFileInfo::exists(path)) {
        bench::GeneratorOptions options;
        options.nodes = 10000;
        options.targetMb = 20.0;
        const bench::GeneratorResult made = bench::generateNotesFile(path, options);
        if (!made.ok) {
            std::fprintf(stderr, "corvanta-bench-window: %s\n", qPrintable(made.error));
            return false;
        }
    }
    QTemporaryDir noSettings, lastRun;
    {
        QSettings stored(lastRun.filePath(QStringLiteral("Corvanta/Corvanta.conf")), QSettings::IniFormat);
        stored.setValue(QStringLiteral("Main/OpenFilename"), QFileInfo(path).absoluteFilePath());
        stored.setValue(QStringLiteral("Main/SpacesInTab"), 8);
    }
    std::vector<double> given, remembered;
    for (int i = 0; i < repeat; ++i) {
        const auto runGiven = [&] {
            given.push_back(inChild([&] { return windowOpen(path, {path}, noSettings.path()); }));
        };
        const auto runRemembered = [&] {
            remembered.push_back(inChild([&] { return windowOpen(path, {}, lastRun.path()); }));
        };
        if (i % 2) {
            runRemembered();
            runGiven();
        } else {
            runGiven();
            runRemembered();
        }
    }
    if (std::count(given.begin(), given.end(), -1.0) || std::count(remembered.begin(), remembered.end(), -1.0)) {
        std::fprintf(stderr, "corvanta-bench-window: a start-up run failed\n");
        return false;
    }
    const double onCommandLine = median(given), fromSettings = median(remembered);
    const double ratio = fromSettings / onCommandLine;
    std::printf("start with the last file (%.1f MB): %.3f s vs on the command line %.3f s = %.2fx (target <= 1.1) %s\n",
                QFileInfo(path).size() / (1024.0 * 1024.0), fromSettings, onCommandLine, ratio, verdict(ratio <= 1.1));
    return ratio <= 1.1;
}

int main(int argc, char **argv)
{
    QString dataDir = QStringLiteral(CORVANTA_BENCH_DATA_DIR);
    int repeat = 5;
    bool startupOnly = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--startup-only")
            startupOnly = true;
        else if (arg == u"--data" && i + 1 < argc)
            dataDir = QString::fromLocal8Bit(argv[++i]);
        else if (arg == u"--repeat" && i + 1 < argc)
            repeat = std::max(1, atoi(argv[++i]));
    }
    QDir().mkpath(dataDir);
    if (startupOnly)
        return compareStartWithLastFile(dataDir, repeat) ? 0 : 1;
    const QString path = QDir(dataDir).filePath(QStringLiteral("notes-100000n-200mb-s1.qvn"));
    if (!QFileInfo::exists(path)) {
        const bench::GeneratorResult made = bench::generateNotesFile(path, bench::GeneratorOptions{});
        if (!made.ok) {
            std::fprintf(stderr, "corvanta-bench-window: %s\n", qPrintable(made.error));
            return 1;
        }
    }
    std::printf("file: %s, %.1f MB; medians of %d runs\n", qPrintable(path), QFileInfo(path).size() / (1024.0 * 1024.0),
                repeat);

    QTemporaryDir noSettings;
    std::vector<double> loads, opens, plains;
    const std::function<void()> runs[] = {
        [&] { loads.push_back(inChildAfterItsOwnKind([&] { return coreLoad(path); })); },
        [&] { opens.push_back(inChildAfterItsOwnKind([&] { return windowOpen(path, {path}, noSettings.path()); })); },
        [&] { plains.push_back(inChildAfterItsOwnKind([&] { return plainCachedRead(path).wall; })); },
    };
    for (int i = 0; i < repeat; ++i) {
        // Rotate which side goes first, so the page cache favours none.
        for (int k = 0; k < 3; ++k)
            runs[(i + k) % 3]();
    }
    for (const auto *times : {&loads, &opens, &plains}) {
        if (std::count(times->begin(), times->end(), -1.0)) {
            std::fprintf(stderr, "corvanta-bench-window: a run failed\n");
            return 1;
        }
    }
    const double load = median(loads), open = median(opens), plain = median(plains);
    // The core's load may take 3x the plain read and the window 1.3x the load.
    const double plainRatio = open / plain, loadRatio = open / load;
    const bool plainOk = plainRatio <= 3.9, loadOk = loadRatio <= 1.3;
    std::printf("open in window: %.3f s vs cached read into a reused buffer %.3f s = %.2fx (target <= 3.9) %s\n", open,
                plain, plainRatio, verdict(plainOk));
    std::printf("open in window: %.3f s vs core load %.3f s = %.2fx (target <= 1.3) %s\n", open, load, loadRatio,
                verdict(loadOk));
    const bool startupOk = compareStartWithLastFile(dataDir, repeat);
    return plainOk && loadOk && startupOk ? 0 : 1;
}
