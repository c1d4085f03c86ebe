// corvanta-bench-spelling: spelling as you type and the word counts of the
// status bar, each measured on and off in one run on the same note (the
// editor benchmark's formatted note, about 1 MiB of text by default):
//   open     loadBody of the note and the first check of what is on screen,
//            spelling on, vs loadBody with it off (target <= 1.1x)
//   typing   words and spaces typed at the end of the note, each key through
//            the repaint, spelling on (its check after each word, as a pause
//            would bring it), vs off (target <= 1.2x)
//   counts   the same typing with the note's words and characters counted
//            once every --burst keys (a pause in typing, as the window counts
//            them; the count the window makes once a note is shown comes
//            first, outside the time): the time the counts took against the
//            time of the typing around them (target <= 2 %), and the typing
//            with the counts vs without
// Each figure is the median of --repeat runs, the two sides in turn.
//
//   corvanta-bench-spelling [--mb M] [--repeat R] [--keys K] [--burst B] [--language L]
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "FormattedNote.h"
#include "editor/EditorTyping.h"

#include "editor/NoteEditor.h"
#include "editor/SpellingMarks.h"
#include "notebody/BodyCodec.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

// Words, some misspelt, and the spaces that end them.
const QString Typed = QStringLiteral("the quick brwn fox jumps ovr the lazy dog and speling ");

// Seconds to type `keys` characters of Typed at the end of the note, each
// key through the repaint; `afterWord` runs after each space and
// `afterBurst` after every `burst` keys, both inside the time.
double typeWords(NoteEditor &editor, int keys, int burst, const std::function<void()> &afterWord,
                 const std::function<void()> &afterBurst)
{
    QTextCursor end = editor.textCursor();
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    editor.ensureCursorVisible();
    QApplication::processEvents();
    double total = 0;
    for (int i = 0; i < keys; ++i) {
        const QChar key = Typed.at(i % Typed.size());
        total += seconds([&] {
            sendKey(&editor, key);
            if (key == u' ' && afterWord)
                afterWord();
            if ((i + 1) % burst == 0 && afterBurst)
                afterBurst();
            editor.viewport()->repaint();
        });
        QApplication::processEvents();
    }
    return total;
}

void print(const char *name, const std::vector<double> &on, const std::vector<double> &off, double target,
           const char *unit, double scale)
{
    const double ratio = median(on) / median(off);
    std::printf("%s: %.3f %s vs %.3f %s off = %.3fx (target <= %.2f) %s\n", name, median(on) * scale, unit,
                median(off) * scale, unit, ratio, target, verdict(ratio <= target));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    double megabytes = 1.0;
    int repeat = 3;
    int keys = 400;
    int burst = 10;
    QString language = QStringLiteral("en_US");
    BenchOptions options("corvanta-bench-spelling [--mb M] [--repeat R] [--keys K] [--burst B] [--language L]");
    options.add("--mb", megabytes).add("--repeat", repeat).add("--keys", keys).add("--burst", burst);
    options.add("--language", language);
    options.parseOrExit(app.arguments(), [&] { return megabytes > 0 && repeat >= 1 && keys >= 1 && burst >= 1; });

    NoteStats stats;
    const QByteArray stored = encodeBody(generateNote(megabytes, 1, stats));
    std::printf("note: %.2f MiB of text, %d paragraphs; %d keys; medians of %d runs\n",
                double(stats.characters) / (1024 * 1024), stats.paragraphs, keys, repeat);

    NoteEditor on, off;
    for (NoteEditor *editor : {&on, &off}) {
        editor->resize(800, 600);
        editor->show();
    }
    off.spelling().setOn(false);
    if (!on.spelling().speller().setLanguages({language}).isEmpty()) {
        std::fprintf(stderr, "no dictionary for %s\n", qPrintable(language));
        return 1;
    }
    // The dictionary is read at the first word asked, before any timing here.
    const double reading = seconds([&] { on.spelling().speller().isCorrect(QStringLiteral("warm")); });
    std::printf("dictionary %s read in %.0f ms\n", qPrintable(language), reading * 1e3);

    std::vector<double> openOn, openOff, typeOn, typeOff, countsOn, countsOff, countShares, spellingShares;
    std::size_t marks = 0;
    for (int run = 0; run < repeat; ++run) {
        openOff.push_back(seconds([&] {
            off.loadBody(stored);
            off.finishLoading();
        }));
        openOn.push_back(seconds([&] {
            on.loadBody(stored);
            on.finishLoading();
            on.spelling().checkNow();
        }));
        marks = on.spelling().marks().size();
        QApplication::processEvents();
        typeOff.push_back(typeWords(off, keys, keys, {}, {}));
        on.spelling().takeNanoseconds();
        typeOn.push_back(typeWords(on, keys, keys, [&] { on.spelling().checkNow(); }, {}));
        spellingShares.push_back(double(on.spelling().takeNanoseconds()) / 1e9);
        countsOff.push_back(typeWords(off, keys, burst, {}, {}));
        (void)off.textCounts(); // as the window counts a note once it is shown
        double counting = 0;
        countsOn.push_back(
            typeWords(off, keys, burst, {}, [&] { counting += seconds([&] { (void)off.textCounts(); }); }));
        countShares.push_back(counting / (countsOn.back() - counting));
    }
    std::printf("marked on the first screen: %zu words\n", marks);
    print("open", openOn, openOff, 1.1, "ms", 1e3);
    print("typing", typeOn, typeOff, 1.2, "ms per key", 1e3 / keys);
    const double share = median(countShares);
    std::printf("counts: %.3f %% of the typing time (target <= 2 %%) %s\n", share * 100, verdict(share <= 0.02));
    // Typing with and without the counts differs by no more than the noise
    // of the wall clock: the counts' own time above is the figure.
    std::printf("typing with counts: %.3f ms per key vs %.3f ms per key without\n", median(countsOn) * 1e3 / keys,
                median(countsOff) * 1e3 / keys);
    std::printf("spelling's own work while typing: %.3f ms per key (checks and drawing the marks)\n",
                median(spellingShares) * 1e3 / keys);
    return 0;
}
