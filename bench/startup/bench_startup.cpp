// Measures the program's start-up with the help pages built in against the
// same program without them: the help must cost nothing until it is used.
//
//   corvanta-bench-startup [--repeat R]
//
// Each run is a fresh process that starts as `corvanta nosplash` does
// (offscreen), shows the window with its new document, and quits as soon as
// the window has been shown and painted. The two programs take turns, and
// swap which goes first every other round. The figure is the median wall
// time of each, from the start of the process to its exit.

#include "app/MainForm.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

using namespace corvanta;
using namespace corvanta::bench;

namespace {

int startAndQuit(int argc, char **argv)
{
    QApplication app(argc, argv);
    TMainForm window(QStringList{QStringLiteral("nosplash")});
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        window.repaint();
        QApplication::quit();
    });
    return app.exec();
}

#ifndef CORVANTA_BENCH_WITHOUT_HELP
// Wall seconds of one run of `program --child`, or -1 when it fails.
double runOnce(const char *program)
{
    char child[] = "--child";
    char *args[] = {const_cast<char *>(program), child, nullptr};
    pid_t pid = 0;
    int status = 0;
    // The platform's chatter would drown the one line of results.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const double time = seconds([&] {
        if (posix_spawn(&pid, program, &quiet, nullptr, args, environ) != 0) {
            pid = -1;
            return;
        }
        waitpid(pid, &status, 0);
    });
    posix_spawn_file_actions_destroy(&quiet);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? time : -1;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return startAndQuit(argc, argv);
#ifdef CORVANTA_BENCH_WITHOUT_HELP
    std::fprintf(stderr, "run corvanta-bench-startup; this is its program without the help\n");
    return 2;
#else
    int repeat = 21;
    if (argc == 3 && std::strcmp(argv[1], "--repeat") == 0)
        repeat = std::max(1, std::atoi(argv[2]));
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Quitting closes the window, which writes the settings: keep them away
    // from the user's own.
    char config[] = "/tmp/corvanta-bench-startup-XXXXXX";
    if (!mkdtemp(config)) {
        std::perror("mkdtemp");
        return 2;
    }
    setenv("XDG_CONFIG_HOME", config, 1);

    const std::string withHelp = argv[0];
    const std::string without = CORVANTA_BENCH_WITHOUT_HELP_PROGRAM;
    // One unmeasured run each, so both start from a warm page cache.
    if (runOnce(withHelp.c_str()) < 0 || runOnce(without.c_str()) < 0) {
        std::fprintf(stderr, "a start-up run failed\n");
        return 2;
    }
    std::vector<double> a, b;
    for (int i = 0; i < repeat; ++i) {
        const bool helpFirst = i % 2 == 0;
        const double first = runOnce((helpFirst ? withHelp : without).c_str());
        const double second = runOnce((helpFirst ? without : withHelp).c_str());
        (helpFirst ? a : b).push_back(first);
        (helpFirst ? b : a).push_back(second);
    }
    std::filesystem::remove_all(config);
    const double ratio = median(a) / median(b);
    const bool pass = ratio <= 1.05;
    std::printf("startup  with help %.1f ms  without %.1f ms  ratio %.3f  (target <= 1.05)  %s\n", median(a) * 1000,
                median(b) * 1000, ratio, verdict(pass));
    return pass ? 0 : 1;
#endif
}
