// corvanta-bench-editor: times the note editor on a large formatted note
// against Qt's own rich-text path, measured in the same run on the same content:
//   show    loadBody (decode + build the editor's document)  vs QTextDocument::setHtml
//   store   storeBody (document -> body -> bytes)             vs the same setHtml
//   typing  a key at the end of the note through the repaint   vs a plain QTextEdit
//
//   corvanta-bench-editor [--mb M] [--repeat R] [--keys K] [--seed S]
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "FormattedNote.h"
#include "editor/EditorTyping.h"

#include "editor/EditorClipboard.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    double megabytes = 1.0;
    int repeat = 7;
    int keys = 200;
    unsigned seed = 1;
    BenchOptions options("corvanta-bench-editor [--mb M] [--repeat R] [--keys K] [--seed S]");
    options.add("--mb", megabytes).add("--repeat", repeat).add("--keys", keys).add("--seed", seed);
    options.parseOrExit(app.arguments(), [&] { return megabytes > 0 && repeat >= 1 && keys >= 1; });

    NoteStats stats;
    const NoteBody note = generateNote(megabytes, seed, stats);
    const QByteArray stored = encodeBody(note);
    const QString html = bodyToClipboardHtml(note);
    std::printf("note: %.2f MiB of text, %d paragraphs, %d runs in %d styles, %d separators; "
                "body %.2f MiB, HTML %.2f MiB; medians of %d runs\n",
                double(stats.characters) / (1024 * 1024), stats.paragraphs, stats.runs, note.styles.count(),
                stats.separators, double(stored.size()) / (1024 * 1024), double(html.size()) / (1024 * 1024), repeat);

    NoteEditor editor;
    editor.resize(800, 600);
    editor.show();
    QTextDocument htmlDocument;
    std::vector<double> shows, htmls, stores;
    for (int i = 0; i < repeat; ++i) {
        shows.push_back(seconds([&] {
            editor.loadBody(stored);
            editor.finishLoading();
        }));
        QApplication::processEvents();
        htmls.push_back(seconds([&] { htmlDocument.setHtml(html); }));
        QByteArray back;
        stores.push_back(seconds([&] { back = editor.storeBody(); }));
        if (back != stored) {
            std::fprintf(stderr, "corvanta-bench-editor: the stored note differs from the loaded one\n");
            return 1;
        }
    }
    const double show = median(shows), setHtml = median(htmls), store = median(stores);
    const double showRatio = show / setHtml, storeRatio = store / setHtml;

    QTextEdit plain;
    plain.resize(800, 600);
    plain.setHtml(html);
    plain.show();
    // Each editor types twice, taking turns, so that neither profits from a warm start.
    const double noteFirst = typingTime(editor, keys / 2);
    const double plainFirst = typingTime(plain, keys / 2);
    const double noteSecond = typingTime(editor, keys - keys / 2);
    const double plainSecond = typingTime(plain, keys - keys / 2);
    const double noteKey = (noteFirst + noteSecond) / 2, plainKey = (plainFirst + plainSecond) / 2;
    const double keyRatio = noteKey / plainKey;

    std::printf("show:   %.1f ms (decode + build) vs setHtml %.1f ms = %.2fx (target <= 1.0) %s\n", show * 1e3,
                setHtml * 1e3, showRatio, verdict(showRatio <= 1.0));
    std::printf("store:  %.1f ms (document -> body -> bytes) vs setHtml %.1f ms = %.2fx (target <= 0.5) %s\n",
                store * 1e3, setHtml * 1e3, storeRatio, verdict(storeRatio <= 0.5));
    std::printf("typing: %.3f ms per key to repaint vs QTextEdit %.3f ms = %.2fx (target < 2.0) %s\n", noteKey * 1e3,
                plainKey * 1e3, keyRatio, verdict(keyRatio < 2.0));
    return showRatio <= 1.0 && storeRatio <= 0.5 && keyRatio < 2.0 ? 0 : 1;
}
