// corvanta-generate: writes a realistic notes file for the benchmarks.
//
//   corvanta-generate [--seed S] [--nodes N] [--target-mb M] [--quiet] OUTPUT.qvn

#include "NotesGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

using namespace corvanta::bench;

namespace {

// Returns 2 so that main can end with `return usage()`; a bad command line is thus told apart from
// a failed generation, which exits with 1.
int usage()
{
    std::fprintf(stderr,
                 "usage: corvanta-generate [--seed S] [--nodes N] [--target-mb M] [--quiet] OUTPUT\n"
                 "  --seed S       generator seed (default 1); the same seed gives the same file\n"
                 "  --nodes N      notebooks and note pages together (default 100000)\n"
                 "  --target-mb M  aimed-at file size in MiB (default 200)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    GeneratorOptions options;
    options.verbose = true;
    QString output;
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Guards each args[++i] below: an option given last, as in "--seed" with nothing after it,
        // matches no valued branch and falls through to the '-' test, which prints the usage.
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        // The value is consumed whatever it looks like, so "--nodes -5" parses as -5 and is
        // refused only by the range check after the loop.
        if (arg == QLatin1String("--seed") && hasValue)
            options.seed = args[++i].toULongLong(&ok);
        else if (arg == QLatin1String("--nodes") && hasValue)
            options.nodes = args[++i].toInt(&ok);
        else if (arg == QLatin1String("--target-mb") && hasValue)
            options.targetMb = args[++i].toDouble(&ok);
        else if (arg == QLatin1String("--quiet"))
            options.verbose = false;
        else if (arg.startsWith(u'-') || !output.isEmpty())
            return usage();
        else
            output = arg;
        // Only the numeric conversions clear ok, so "--nodes 12x" ends here instead of running
        // with 0 nodes.
        if (!ok)
            return usage();
    }
    // A target of 0 is accepted, while at least one node is required.
    if (output.isEmpty() || options.nodes < 1 || options.targetMb < 0)
        return usage();

    QElapsedTimer timer;
    timer.start();
    const GeneratorResult result = generateNotesFile(output, options);
    if (!result.ok) {
        std::fprintf(stderr, "corvanta-generate: %s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("%s: %d notebooks, %d notes, %d pictures, largest body %.2f MB, "
                "file %.1f MB (%lld bytes), %.1f s\n",
                qPrintable(output), result.notebooks, result.notes, result.pictures,
                double(result.largestBody) / 1048576.0, double(result.fileSize) / 1048576.0,
                static_cast<long long>(result.fileSize), double(timer.elapsed()) / 1000.0);
    // Plain bodies are reported but still count as success: the exit status stays 0.
    if (result.plainBodies)
        std::printf("bodies are plain text: formatted ones need at least %.1f MB at %d nodes\n", result.formattedMb,
                    options.nodes);
    return 0;
}
