// Find all in the real window on the generator's 100,000-node file: how
// soon the first hits are listed after the last key, how long the whole
// list takes, and the longest the window's event loop waits while the
// search runs (a timer every 2 ms notes the gaps), for a common word, a
// word in no note and a regular expression.
//
//   corvanta-bench-findall [--data DIR] [--repeat R]

#include "app/FindAll.h"
#include "app/FindAllModel.h"
#include "app/MainForm.h"
#include "app/NotesFileController.h"
#include "BenchOptions.h"
#include "BenchTiming.h"
#include "NotesGenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#ifndef CORVANTA_BENCH_DATA_DIR
#define CORVANTA_BENCH_DATA_DIR "bench-data"
#endif

using namespace corvanta;

namespace {

struct Figures {
    double firstHits = -1; // seconds from the last key to the first hits listed
    double whole = 0;      // to the end of the search
    double longestGap = 0; // the event loop's longest wait
    qint64 hits = 0;
};

// Types `text` into the pane as its last key would leave it, and waits for the search to end.
Figures measure(TMainForm &form, const QString &text, bool regex)
{
    FindAll &findAll = form.controller().findAll();
    FindAllPane *pane = findAll.pane();
    auto *regexBox = pane->findChild<QCheckBox *>(QStringLiteral("FindAllRegex"));
    if (regexBox->isChecked() != regex)
        regexBox->setChecked(regex);
    pane->box()->clear();
    QApplication::processEvents();
    while (findAll.isSearching())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);

    Figures figures;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        figures.longestGap = std::max(figures.longestGap, double(clock.nsecsElapsed() - lastTick) / 1e9);
        lastTick = clock.nsecsElapsed();
    });
    const QMetaObject::Connection first =
        QObject::connect(&findAll.model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex &parent) {
            if (!parent.isValid() && figures.firstHits < 0)
                figures.firstHits = double(clock.nsecsElapsed()) / 1e9;
        });
    bool done = false;
    const QMetaObject::Connection finished = QObject::connect(&findAll, &FindAll::finished, [&] { done = true; });
    clock.start();
    tick.start();
    pane->box()->setText(text); // the last key
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    figures.whole = double(clock.nsecsElapsed()) / 1e9;
    tick.stop();
    QObject::disconnect(first);
    QObject::disconnect(finished);
    figures.hits = findAll.model().hitCount();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString dataDir = QString::fromUtf8(CORVANTA_BENCH_DATA_DIR);
    bench::GeneratorOptions gen;
    int repeat = 5;
    bench::BenchOptions options("corvanta-bench-findall [--data DIR] [--repeat R]");
    options.addGenerator(dataDir, gen).add("--repeat", repeat);
    options.parseOrExit(app.arguments(), [&] { return repeat >= 1; });
    QDir().mkpath(dataDir);
    const QString path = QDir(dataDir).absoluteFilePath(
        QStringLiteral("notes-%1n-%2mb-s%3.qvn").arg(gen.nodes).arg(gen.targetMb).arg(gen.seed));
    if (!QFileInfo::exists(path) && !bench::generateNotesFile(path, gen).ok) {
        std::fprintf(stderr, "corvanta-bench-findall: cannot generate %s\n", qPrintable(path));
        return 1;
    }
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    TMainForm form({path, QStringLiteral("nosplash")});
    form.show();
    while (form.isOpeningStartupFile())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form.action(QStringLiteral("Findall1"))->trigger();

    struct Case {
        const char *name;
        QString text;
        bool regex;
    };
    const Case cases[] = {{"a common word", QStringLiteral("the"), false},
                          {"a word in no note", QStringLiteral("Zebraquux"), false},
                          {"a regular expression", QStringLiteral("th[aeiou]"), true}};
    std::printf("file: %s; medians of %d runs\n", qPrintable(path), repeat);
    for (const Case &c : cases) {
        std::vector<double> firsts, wholes, gaps;
        qint64 hits = 0;
        for (int i = 0; i < repeat; ++i) {
            const Figures f = measure(form, c.text, c.regex);
            if (f.firstHits >= 0)
                firsts.push_back(f.firstHits);
            wholes.push_back(f.whole);
            gaps.push_back(f.longestGap);
            hits = f.hits;
        }
        std::printf("%s (%lld hits): the whole list %.3f s; longest event-loop gap %.3f s (target <= 0.050) %s\n",
                    c.name, hits, bench::median(wholes), bench::median(gaps),
                    bench::verdict(bench::median(gaps) <= 0.050));
        if (!firsts.empty())
            std::printf("  first hits listed %.3f s after the last key (target <= 0.050) %s\n", bench::median(firsts),
                        bench::verdict(bench::median(firsts) <= 0.050));
    }
    return 0;
}
