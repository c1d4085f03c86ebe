// Measures opening a large notes file until the window shows the tree and the
// focused note, against the core reading the same file into a node tree and
// against a plain read of the cached file into a buffer used before (the
// machine's limit for getting the bytes in).
//
//   corvanta-bench-window [--data DIR] [--repeat R]
//
// Each measurement runs in a fresh forked process, so neither side profits
// from memory the other has already touched. The file is the benchmark
// generator's 100,000-node file, made when missing.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "tree/NotebookTreeView.h"
#include "BenchTiming.h"
#include "NotesGenerator.h"
#include "PlainRead.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

// Runs `work` in a forked child and returns the seconds it reports (or -1).
double inChild(const std::function<double()> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const double time = work();
        (void)!::write(fds[1], &time, sizeof time);
        ::_exit(time < 0 ? 1 : 0);
    }
    ::close(fds[1]);
    double time = -1;
    if (::read(fds[0], &time, sizeof time) != sizeof time)
        time = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? time : -1;
}

double coreLoad(const QString &path)
{
    double time = 0;
    LoadedNotes notes;
    time = seconds([&] { notes = readNotesFile(path); });
    return notes.error ? -1 : time;
}

double windowOpen(const QString &path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "corvanta-bench-window";
    char *argv[] = {name, nullptr};
    // Left standing on purpose: the child exits without tearing down a
    // 100,000-node window, which is not part of opening it.
    new QApplication(argc, argv);
    std::unique_ptr<TMainForm> form;
    const double time = seconds([&] {
        form = std::make_unique<TMainForm>(QStringList{path});
        form->show();
        QApplication::processEvents();
        form->vst()->viewport()->repaint();
        form->rve()->viewport()->repaint();
    });
    // The run counts only when the window really shows the document.
    const Node *focused = form->focusedNode();
    const bool shown = form->document().NoteCount > 0 && focused && focused->rec.isNote()
        && form->document().NoteEditing;
    form.release();
    return shown ? time : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QString dataDir = QStringLiteral(CORVANTA_BENCH_DATA_DIR);
    int repeat = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--data")
            dataDir = QString::fromLocal8Bit(argv[i + 1]);
        else if (arg == u"--repeat")
            repeat = std::max(1, atoi(argv[i + 1]));
    }
    QDir().mkpath(dataDir);
    const QString path = QDir(dataDir).filePath(QStringLiteral("notes-100000n-200mb-s1.qvn"));
    if (!QFileInfo::exists(path)) {
        const bench::GeneratorResult made = bench::generateNotesFile(path, bench::GeneratorOptions{});
        if (!made.ok) {
            std::fprintf(stderr, "corvanta-bench-window: %s\n", qPrintable(made.error));
            return 1;
        }
    }
    std::printf("file: %s, %.1f MB; medians of %d runs\n", qPrintable(path),
                QFileInfo(path).size() / (1024.0 * 1024.0), repeat);

    std::vector<double> loads, opens, plains;
    const std::function<void()> runs[] = {
        [&] { loads.push_back(inChild([&] { return coreLoad(path); })); },
        [&] { opens.push_back(inChild([&] { return windowOpen(path); })); },
        [&] { plains.push_back(inChild([&] { return plainCachedRead(path).wall; })); },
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
    std::printf("open in window: %.3f s vs cached read into a reused buffer %.3f s = %.2fx (target <= 3.9) %s\n",
                open, plain, plainRatio, verdict(plainOk));
    std::printf("open in window: %.3f s vs core load %.3f s = %.2fx (target <= 1.3) %s\n", open, load, loadRatio,
                verdict(loadOk));
    return plainOk && loadOk ? 0 : 1;
}
