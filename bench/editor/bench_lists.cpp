// corvanta-bench-lists: the cost of lists, check lists and headings in the
// note editor, measured in one run on two notes of the same text: the
// formatted note of corvanta-bench-editor as it is, and the same paragraphs
// made into nested bulleted, numbered and check lists under headings.
//   show    loadBody, structured vs plain           (target <= 1.2x)
//           and vs QTextDocument::setHtml of the structured note's HTML (<= 0.2x)
//   store   storeBody, the same two comparisons
//   typing  a key in the last list item vs in the plain note's last paragraph (<= 1.1x)
//
//   corvanta-bench-lists [--mb M] [--repeat R] [--keys K] [--seed S]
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
#include <QTextDocument>

#include <cstdio>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

// The paragraphs of `note` in groups of twelve: a heading, then list items
// three levels deep of every kind, check items ticked now and then. The
// last paragraph is a list item.
NoteBody structured(NoteBody note)
{
    const ListKind kinds[] = {ListKind::Bullet, ListKind::Decimal, ListKind::Check, ListKind::LowerRoman};
    int group = -1;
    int listsOfGroup = 0;
    for (size_t i = 0; i < note.paragraphs.size(); ++i) {
        Paragraph &paragraph = note.paragraphs[i];
        const size_t inGroup = i % 12;
        if (inGroup == 0 && i + 1 < note.paragraphs.size()) {
            ++group;
            paragraph.heading = 1 + group % 3;
            listsOfGroup = int(note.lists.size());
            for (int level = 1; level <= 3; ++level)
                note.lists.push_back(ListFormat{kinds[(group + level) % 4], level, 1});
            continue;
        }
        const int level = 1 + int((inGroup + 2) % 3); // the lists appear in the order of the table
        paragraph.list = listsOfGroup + level - 1;
        paragraph.checked = note.lists[size_t(paragraph.list)].kind == ListKind::Check && i % 2 == 0;
    }
    return note;
}

struct Figures {
    std::vector<double> shows, stores;
    double show() const { return median(shows); }
    double store() const { return median(stores); }
};

// One load and one store of the note, checked to store what it loaded.
void timeNote(NoteEditor &editor, const QByteArray &stored, Figures &figures)
{
    figures.shows.push_back(seconds([&] {
        editor.loadBody(stored);
        editor.finishLoading();
    }));
    QApplication::processEvents();
    QByteArray back;
    figures.stores.push_back(seconds([&] { back = editor.storeBody(); }));
    if (back != stored) {
        std::fprintf(stderr, "corvanta-bench-lists: the stored note differs from the loaded one\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    double megabytes = 1.0;
    int repeat = 15;
    int keys = 200;
    unsigned seed = 1;
    BenchOptions options("corvanta-bench-lists [--mb M] [--repeat R] [--keys K] [--seed S]");
    options.add("--mb", megabytes).add("--repeat", repeat).add("--keys", keys).add("--seed", seed);
    options.parseOrExit(app.arguments(), [&] { return megabytes > 0 && repeat >= 1 && keys >= 1; });

    NoteStats stats;
    const NoteBody plainNote = generateNote(megabytes, seed, stats);
    const NoteBody listNote = structured(plainNote);
    const QByteArray plainBytes = encodeBody(plainNote);
    const QByteArray listBytes = encodeBody(listNote);
    const QString html = bodyToClipboardHtml(listNote);
    std::printf("note: %.2f MiB of text, %d paragraphs, %zu lists; HTML %.2f MiB; medians of %d runs\n",
                double(stats.characters) / (1024 * 1024), stats.paragraphs, listNote.lists.size(),
                double(html.size()) / (1024 * 1024), repeat);

    NoteEditor plainEditor, listEditor;
    for (NoteEditor *editor : {&plainEditor, &listEditor}) {
        editor->resize(800, 600);
        editor->show();
    }
    // Turn about, so that neither note profits from a warm start or a quiet moment.
    Figures plain, lists;
    for (int i = 0; i < repeat; ++i) {
        timeNote(plainEditor, plainBytes, plain);
        timeNote(listEditor, listBytes, lists);
    }
    std::vector<double> htmls;
    for (int i = 0; i < repeat; ++i) {
        QTextDocument document;
        htmls.push_back(seconds([&] { document.setHtml(html); }));
    }
    const double setHtml = median(htmls);

    const TypingPair typing = typingTimesInTurn(plainEditor, listEditor, keys);
    const double plainKey = typing.first, listKey = typing.second;

    const double showRatio = lists.show() / plain.show(), storeRatio = lists.store() / plain.store();
    const double showHtml = lists.show() / setHtml, storeHtml = lists.store() / setHtml, keyRatio = listKey / plainKey;
    std::printf("show:   lists %.1f ms vs plain %.1f ms = %.2fx (target <= 1.2) %s; vs setHtml %.1f ms = %.2fx "
                "(target <= 0.2) %s\n",
                lists.show() * 1e3, plain.show() * 1e3, showRatio, verdict(showRatio <= 1.2), setHtml * 1e3, showHtml,
                verdict(showHtml <= 0.2));
    std::printf("store:  lists %.1f ms vs plain %.1f ms = %.2fx (target <= 1.2) %s; vs setHtml = %.2fx "
                "(target <= 0.2) %s\n",
                lists.store() * 1e3, plain.store() * 1e3, storeRatio, verdict(storeRatio <= 1.2), storeHtml,
                verdict(storeHtml <= 0.2));
    std::printf("typing: %.3f ms per key in a list item vs %.3f ms in a plain paragraph = %.2fx (target <= 1.1) %s\n",
                listKey * 1e3, plainKey * 1e3, keyRatio, verdict(keyRatio <= 1.1));
    const bool pass = showRatio <= 1.2 && storeRatio <= 1.2 && showHtml <= 0.2 && storeHtml <= 0.2 && keyRatio <= 1.1;
    return pass ? 0 : 1;
}
