// corvanta-bench-tables: the cost of tables in the note editor, measured in
// one run on two notes of the same text: tables of 500 rows and 6 columns
// (each cell a few words), as many as make --mb of text, and the same rows
// as plain paragraphs, their cells' text separated by tabs.
//   show    loadBody, tables vs QTextDocument::setHtml of the tables' HTML (target <= 0.3x)
//           and vs the plain note                                    (target <= 2x)
//   store   storeBody, tables vs plain (reported)
//   typing  a key in the last table's last cell vs in the plain note's last paragraph (target <= 1.2x)
//
//   corvanta-bench-tables [--mb M] [--repeat R] [--keys K] [--seed S]
//
// Runs with any platform plugin; QT_QPA_PLATFORM=offscreen is fine.

#include "BenchOptions.h"
#include "BenchRandom.h"
#include "BenchTiming.h"
#include "editor/EditorTyping.h"
#include "editor/NoteLoadTiming.h"

#include "editor/EditorClipboard.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextTable>

#include <cstdio>
#include <vector>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

constexpr int Rows = 500;
constexpr int Columns = 6;

struct Notes {
    NoteBody tables;
    NoteBody plain;
    qsizetype characters = 0;
};

// Tables of Rows by Columns until `megabytes` of text, each between two
// paragraphs; the plain note has a paragraph for each row instead.
Notes makeNotes(double megabytes, unsigned seed)
{
    static const char *const words[] = {"alpha", "delta", "river", "stone", "42", "note", "cell", "quite", "longer"};
    Random random(seed);
    Notes notes;
    const qsizetype wanted = qsizetype(megabytes * 1024 * 1024);
    TableFormat shape;
    shape.rows = Rows;
    shape.columns = Columns;
    shape.headerRows = 1;
    shape.columnWidths.assign(Columns, 0);
    while (notes.characters < wanted) {
        const int block = int(notes.tables.blocks.size());
        notes.tables.blocks.push_back(shape);
        const Paragraph between(paLeft, {TextRun(0, QStringLiteral("Table %1").arg(block + 1))});
        notes.tables.paragraphs.push_back(between);
        notes.plain.paragraphs.push_back(between);
        for (int row = 0; row < Rows; ++row) {
            QString line;
            for (int column = 0; column < Columns; ++column) {
                QString text;
                for (int w = 0, count = random.between(1, 3); w < count; ++w)
                    text += (w ? QStringLiteral(" ") : QString()) + QLatin1StringView(words[random.between(0, 8)]);
                Paragraph cell(paLeft, {TextRun(0, text)});
                cell.block = block;
                cell.cell = row * Columns + column;
                notes.tables.paragraphs.push_back(std::move(cell));
                line += (column ? QStringLiteral("\t") : QString()) + text;
            }
            notes.characters += line.size() + 1;
            notes.plain.paragraphs.push_back(Paragraph(paLeft, {TextRun(0, line)}));
        }
    }
    const Paragraph end(paLeft, {TextRun(0, QStringLiteral("The end"))});
    notes.tables.paragraphs.push_back(end);
    notes.plain.paragraphs.push_back(end);
    return notes;
}

// The position of the last table's last cell's end.
int lastCellEnd(NoteEditor &editor)
{
    const QList<QTextFrame *> frames = editor.document()->rootFrame()->childFrames();
    const auto *table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.last());
    return table ? table->cellAt(table->rows() - 1, table->columns() - 1).lastCursorPosition().position() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    double megabytes = 1.0;
    int repeat = 9;
    int keys = 200;
    unsigned seed = 1;
    BenchOptions options("corvanta-bench-tables [--mb M] [--repeat R] [--keys K] [--seed S]");
    options.add("--mb", megabytes).add("--repeat", repeat).add("--keys", keys).add("--seed", seed);
    options.parseOrExit(app.arguments(), [&] { return megabytes > 0 && repeat >= 1 && keys >= 1; });

    const Notes notes = makeNotes(megabytes, seed);
    const QByteArray tableBytes = encodeBody(notes.tables);
    const QByteArray plainBytes = encodeBody(notes.plain);
    const QString html = bodyToClipboardHtml(notes.tables);
    std::printf("note: %.2f MiB of text in %zu tables of %d x %d; HTML %.2f MiB; medians of %d runs\n",
                double(notes.characters) / (1024 * 1024), notes.tables.blocks.size(), Rows, Columns,
                double(html.size()) / (1024 * 1024), repeat);

    NoteEditor tableEditor, plainEditor;
    for (NoteEditor *editor : {&tableEditor, &plainEditor}) {
        editor->resize(800, 600);
        editor->show();
    }
    // Turn about, so that neither note profits from a warm start or a quiet moment.
    LoadFigures tables, plain;
    std::vector<double> htmls;
    for (int i = 0; i < repeat; ++i) {
        timeNoteLoad(tableEditor, tableBytes, tables, "corvanta-bench-tables");
        timeNoteLoad(plainEditor, plainBytes, plain, "corvanta-bench-tables");
        QTextDocument document;
        htmls.push_back(seconds([&] { document.setHtml(html); }));
    }
    const double setHtml = median(htmls);

    const int cellEnd = lastCellEnd(tableEditor);
    if (cellEnd < 0) {
        std::fprintf(stderr, "corvanta-bench-tables: the editor shows no table\n");
        return 1;
    }
    const double tableFirst = typingTimeAt(tableEditor, keys / 2, cellEnd);
    const double plainFirst = typingTime(plainEditor, keys / 2);
    const double tableSecond = typingTimeAt(tableEditor, keys - keys / 2, lastCellEnd(tableEditor));
    const double plainSecond = typingTime(plainEditor, keys - keys / 2);
    const double tableKey = (tableFirst + tableSecond) / 2, plainKey = (plainFirst + plainSecond) / 2;

    const double showHtml = tables.show() / setHtml, showPlain = tables.show() / plain.show();
    const double keyRatio = tableKey / plainKey;
    std::printf("show:   tables %.1f ms vs setHtml %.1f ms = %.2fx (target <= 0.3) %s; vs plain %.1f ms = %.2fx "
                "(target <= 2) %s\n",
                tables.show() * 1e3, setHtml * 1e3, showHtml, verdict(showHtml <= 0.3), plain.show() * 1e3, showPlain,
                verdict(showPlain <= 2));
    std::printf("store:  tables %.1f ms vs plain %.1f ms = %.2fx\n", tables.store() * 1e3, plain.store() * 1e3,
                tables.store() / plain.store());
    std::printf("typing: %.3f ms per key in a table cell vs %.3f ms in a plain paragraph = %.2fx (target <= 1.2) %s\n",
                tableKey * 1e3, plainKey * 1e3, keyRatio, verdict(keyRatio <= 1.2));
    return showHtml <= 0.3 && showPlain <= 2 && keyRatio <= 1.2 ? 0 : 1;
}
