// A long table shown as bands of rows: one table to the note, to the user
// and to every command; the bands are the editor's alone.
#include "EditorFixtures.h"

#include "StructuredBody.h"
#include "editor/BodyBridge.h"
#include "editor/BridgeTables.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

using namespace corvanta;
using namespace corvanta::testing;
using ::testing::inBlock;

namespace {

constexpr int LongRows = 3 * BandRows + 5;

// A paragraph, then the table with each cell holding its number (but the
// cells `skipped`, which merged cells cover), then a paragraph.
NoteBody longTable(TableFormat table, const std::vector<int> &skipped = {})
{
    NoteBody body;
    body.paragraphs.push_back(para(paLeft, {run(0, QStringLiteral("before"))}));
    for (int cell = 0; cell < table.rows * table.columns; ++cell) {
        if (std::find(skipped.begin(), skipped.end(), cell) == skipped.end())
            body.paragraphs.push_back(inBlock(0, cell, {run(0, QString::number(cell))}));
    }
    body.paragraphs.push_back(para(paLeft, {run(0, QStringLiteral("after"))}));
    body.blocks = {std::move(table)};
    return body;
}

QList<QTextTable *> shownTables(const NoteEditor &editor)
{
    QList<QTextTable *> tables;
    for (QTextFrame *frame : editor.document()->rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.append(table);
    }
    return tables;
}

const TableFormat &onlyTableOf(const NoteBody &body)
{
    return std::get<TableFormat>(body.blocks.at(0));
}

// The text of the body's paragraph standing in `cell` of its first table.
QString cellText(const NoteBody &body, int cell)
{
    QString text;
    for (const Paragraph &paragraph : body.paragraphs) {
        if (paragraph.block != 0 || paragraph.cell != cell)
            continue;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *textRun = std::get_if<TextRun>(&item))
                text += textRun->text;
        }
    }
    return text;
}

// An editor showing a long table of 3 columns, typed into by keys.
struct BandedEditor : TypedEditor {
    explicit BandedEditor(int rows = LongRows)
    {
        editor.setBody(longTable(tableShape(rows, 3)));
        editor.finishLoading();
    }
    // The caret into the cell of the table's own row and column.
    void caretTo(int band, int row, int column)
    {
        editor.setTextCursor(shownTables(editor).at(band)->cellAt(row, column).lastCursorPosition());
    }
    QTextTableCell caretCell() const
    {
        const QTextTable *table = editor.caretTable();
        return table ? table->cellAt(editor.textCursor()) : QTextTableCell();
    }
    int caretBand() const { return int(shownTables(editor).indexOf(editor.caretTable())); }
};

} // namespace

class TestTableBands : public QObject {
    Q_OBJECT
private slots:
    // A long table comes back from its bands as the one table it was: every
    // cell, the merged cells, the header rows and the widths, byte for byte.
    void bandedTableComesBackAsItWent_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<int>("bands");
        QTest::newRow("long table") << longTable(tableShape(LongRows, 3)) << 4;
        QTest::newRow("header rows longer than a band") << longTable(tableShape(LongRows, 2, BandRows + 3)) << 4;
        TableFormat merged = tableShape(LongRows, 3);
        // Across where the first and the second band would end.
        merged.merged = {CellSpan{BandRows - 1, 0, 3, 2}, CellSpan{2 * BandRows, 2, 4, 1}};
        const std::vector<int> covered{(BandRows - 1) * 3 + 1,     BandRows * 3,
                                       BandRows * 3 + 1,           (BandRows + 1) * 3,
                                       (BandRows + 1) * 3 + 1,     (2 * BandRows + 1) * 3 + 2,
                                       (2 * BandRows + 2) * 3 + 2, (2 * BandRows + 3) * 3 + 2};
        QTest::newRow("cells merged over a band's end") << longTable(merged, covered) << 4;
        QTest::newRow("set and automatic widths") << longTable(tableShape(LongRows, 3, 1, {140, 0, 60})) << 4;
        NoteBody two = longTable(tableShape(BandRows + 1, 2));
        two.blocks.push_back(tableShape(BandRows * 2 + 1, 1));
        const Paragraph after = two.paragraphs.back();
        two.paragraphs.pop_back();
        two.paragraphs.push_back(para(paLeft, {run(0, QStringLiteral("between"))}));
        for (int cell = 0; cell < BandRows * 2 + 1; ++cell)
            two.paragraphs.push_back(inBlock(1, cell, {run(0, QStringLiteral("second %1").arg(cell))}));
        two.paragraphs.push_back(after);
        QTest::newRow("two long tables with a paragraph between") << two << 5;
        NoteBody twoParagraphs = longTable(tableShape(LongRows, 2));
        // Two paragraphs in the last cell of the first band and the first of the second.
        for (const int cell : {BandRows * 2 - 1, BandRows * 2}) {
            const auto at = std::find_if(twoParagraphs.paragraphs.begin(), twoParagraphs.paragraphs.end(),
                                         [cell](const Paragraph &p) { return p.block == 0 && p.cell == cell; });
            twoParagraphs.paragraphs.insert(at + 1, inBlock(0, cell, {run(0, QStringLiteral("more"))}));
        }
        QTest::newRow("cells of two paragraphs at a band's edge") << twoParagraphs << 4;
    }
    void bandedTableComesBackAsItWent()
    {
        QFETCH(NoteBody, body);
        QFETCH(int, bands);
        NoteEditor editor;
        editor.setBody(body);
        editor.finishLoading();
        QCOMPARE(shownTables(editor).size(), bands);
        QCOMPARE(editor.body(), body);
        QCOMPARE(editor.storeBody(), encodeBody(body));
    }

    // The bands show as one table: one below the other without a gap, of
    // one width, the columns lined up, the header only at the top.
    void bandsShowAsOneTable()
    {
        NoteEditor editor;
        editor.resize(600, 400);
        editor.show();
        editor.setBody(longTable(tableShape(LongRows, 3, 1, {90, 0, 0})));
        editor.finishLoading();
        const QList<QTextTable *> bands = shownTables(editor);
        QCOMPARE(bands.size(), 4);
        QAbstractTextDocumentLayout *layout = editor.document()->documentLayout();
        const auto left = [&editor](const QTextTable *band, int column) {
            return editor.cursorRect(band->cellAt(0, column).firstCursorPosition()).left();
        };
        for (qsizetype i = 1; i < bands.size(); ++i) {
            const QRectF above = layout->frameBoundingRect(bands[i - 1]);
            const QRectF below = layout->frameBoundingRect(bands[i]);
            QVERIFY2(qAbs(below.top() - above.bottom()) <= 1, qPrintable(QStringLiteral("band %1").arg(i)));
            QCOMPARE(below.width(), above.width());
            for (int column = 0; column < 3; ++column)
                QCOMPARE(left(bands[i], column), left(bands[0], column));
            QCOMPARE(bands[i]->format().headerRowCount(), 0);
        }
        QCOMPARE(bands[0]->format().headerRowCount(), 1);
    }

    // Tab and Shift+Tab go from the last cell of a band to the first of the
    // next and back, adding no row; Tab in the table's last cell adds one.
    void tabCrossesBands()
    {
        BandedEditor typed;
        const QTextTable *first = shownTables(typed.editor).at(0);
        typed.caretTo(0, first->rows() - 1, 2);
        typed.key(Qt::Key_Tab);
        QCOMPARE(typed.caretBand(), 1);
        QCOMPARE(typed.caretCell().row(), 0);
        QCOMPARE(typed.caretCell().column(), 0);
        typed.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(typed.caretBand(), 0);
        QCOMPARE(typed.caretCell().column(), 2);
        QCOMPARE(onlyTableOf(typed.editor.body()).rows, LongRows);

        const QTextTable *last = shownTables(typed.editor).last();
        typed.caretTo(3, last->rows() - 1, 2);
        typed.key(Qt::Key_Tab);
        typed.type(QStringLiteral("new"));
        const NoteBody body = typed.editor.body();
        QCOMPARE(onlyTableOf(body).rows, LongRows + 1);
        QCOMPARE(cellText(body, LongRows * 3), QStringLiteral("new"));
    }

    // Down from a band's last row goes on in the next band's first row, in
    // the same column, and Up back: the joint between them takes no caret,
    // and what is typed lands in the cell.
    void arrowsStepOverTheJoint()
    {
        BandedEditor typed;
        const int rows = shownTables(typed.editor).at(0)->rows();
        typed.caretTo(0, rows - 1, 1);
        typed.key(Qt::Key_Down);
        QCOMPARE(typed.caretBand(), 1);
        QCOMPARE(typed.caretCell().row(), 0);
        QCOMPARE(typed.caretCell().column(), 1);
        typed.type(QStringLiteral("x"));
        typed.key(Qt::Key_Up);
        QCOMPARE(typed.caretBand(), 0);
        QCOMPARE(typed.caretCell().row(), rows - 1);
        const NoteBody body = typed.editor.body();
        QCOMPARE(body.blocks.size(), size_t(1));
        QCOMPARE(cellText(body, rows * 3 + 1), QStringLiteral("x") + QString::number(rows * 3 + 1));
    }

    // The table commands at a band act on the one table: a row added at a
    // band's end, a column added or removed in every band, the widths and
    // the header row for all of it.
    void commandsActOnTheWholeTable_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("headerRows");
        // Where the text of the third band's first cell (row 2 * BandRows,
        // column 0) is afterwards.
        QTest::addColumn<int>("moved");
        using Change = NoteEditor::TableChange;
        const int next = 2 * BandRows;
        QTest::newRow("row below a band's last") << int(Change::RowBelow) << LongRows + 1 << 3 << 0 << (next + 1) * 3;
        QTest::newRow("row above a band's last") << int(Change::RowAbove) << LongRows + 1 << 3 << 0 << (next + 1) * 3;
        QTest::newRow("remove a band's last row") << int(Change::RemoveRow) << LongRows - 1 << 3 << 0 << (next - 1) * 3;
        QTest::newRow("column right") << int(Change::ColumnRight) << LongRows << 4 << 0 << next * 4;
        QTest::newRow("column left") << int(Change::ColumnLeft) << LongRows << 4 << 0 << next * 4;
        QTest::newRow("remove column") << int(Change::RemoveColumn) << LongRows << 2 << 0 << next * 2;
        QTest::newRow("header row") << int(Change::HeaderRow) << LongRows << 3 << 1 << next * 3;
    }
    void commandsActOnTheWholeTable()
    {
        QFETCH(int, change);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, headerRows);
        QFETCH(int, moved);
        BandedEditor typed;
        // The last row of the second band, the middle column.
        typed.caretTo(1, shownTables(typed.editor).at(1)->rows() - 1, 1);
        typed.editor.changeTable(NoteEditor::TableChange(change));
        const NoteBody body = typed.editor.body();
        QCOMPARE(body.blocks.size(), size_t(1));
        const TableFormat &table = onlyTableOf(body);
        QCOMPARE(table.rows, rows);
        QCOMPARE(table.columns, columns);
        QCOMPARE(table.headerRows, headerRows);
        QCOMPARE(typed.editor.caretTableHasHeaderRow(), headerRows > 0);
        QCOMPARE(cellText(body, moved), QString::number(2 * BandRows * 3));
        typed.editor.undo();
        QCOMPARE(typed.editor.body(), longTable(tableShape(LongRows, 3)));
    }

    void columnWidthsGoToEveryBand()
    {
        BandedEditor typed;
        typed.caretTo(2, 0, 0);
        typed.editor.setCaretTableColumnWidths({0, 150, 0});
        QCOMPARE(onlyTableOf(typed.editor.body()).columnWidths, (std::vector<int>{0, 150, 0}));
        for (const QTextTable *band : shownTables(typed.editor))
            QCOMPARE(band->format().columnWidthConstraints().at(1), QTextLength(QTextLength::FixedLength, 150));
        typed.caretTo(0, 0, 0);
        QCOMPARE(typed.editor.caretTableColumnWidths(), (std::vector<int>{0, 150, 0}));
    }

    // A band whose every row is removed leaves the bands around it one table.
    void emptiedBandLeavesOneTable()
    {
        BandedEditor typed;
        QTextTable *second = shownTables(typed.editor).at(1);
        const int bandRows = second->rows();
        QTextCursor edit(typed.editor.document());
        edit.beginEditBlock();
        second->removeRows(0, bandRows);
        edit.endEditBlock();
        const NoteBody body = typed.editor.body();
        QCOMPARE(body.blocks.size(), size_t(1));
        QCOMPARE(onlyTableOf(body).rows, LongRows - bandRows);
        QCOMPARE(cellText(body, BandRows * 3), QString::number((BandRows + bandRows) * 3));
    }

    // The caret's place in body items, which the notes file keeps, is the
    // same in bands as in the whole table: a joint is no paragraph.
    void caretItemIsTheWholeTables_data()
    {
        QTest::addColumn<int>("cell");
        QTest::newRow("first band") << 4;
        QTest::newRow("second band's first cell") << BandRows * 3;
        QTest::newRow("last cell") << LongRows * 3 - 1;
    }
    void caretItemIsTheWholeTables()
    {
        QFETCH(int, cell);
        const NoteBody body = longTable(tableShape(LongRows, 3));
        const auto itemOf = [&](TableBands bands) {
            QTextDocument document;
            QTextCursor cursor(&document);
            StyleFormats formats;
            insertBody(cursor, body.paragraphs, body.styles, formats, true, body.lists, body.blocks, bands);
            const QTextCursor found = document.find(QString::number(cell), 0, QTextDocument::FindWholeWords);
            TextStyleSheet sheet = body.styles;
            return itemAtPosition(document, sheet, found.position()).item;
        };
        QCOMPARE(itemOf(TableBands::Banded), itemOf(TableBands::Whole));
        QCOMPARE(itemOf(TableBands::Whole), cell + 1); // after "before"
    }

    // A long table inserted by the command is banded as a shown one is,
    // each cell in the caret's style, the caret in its first cell.
    void insertedLongTableIsBanded()
    {
        TypedEditor typed;
        typed.type(QStringLiteral("above"));
        QVERIFY(typed.editor.insertTable(LongRows, 3));
        QCOMPARE(shownTables(typed.editor).size(), 4);
        typed.type(QStringLiteral("first"));
        typed.editor.setTextCursor(shownTables(typed.editor).at(3)->cellAt(0, 2).firstCursorPosition());
        typed.type(QStringLiteral("late"));
        const NoteBody body = typed.editor.body();
        QCOMPARE(body.blocks.size(), size_t(1));
        QCOMPARE(onlyTableOf(body).rows, LongRows);
        QCOMPARE(cellText(body, 0), QStringLiteral("first"));
        QCOMPARE(cellText(body, 3 * BandRows * 3 + 2), QStringLiteral("late"));
        typed.editor.undo();
        typed.editor.undo();
        typed.editor.undo();
        QCOMPARE(typed.editor.document()->rootFrame()->childFrames().size(), 0);
    }

    // Copying across bands gives one table.
    void copyAcrossBandsIsOneTable()
    {
        BandedEditor typed;
        QTextCursor selection = typed.editor.textCursor();
        selection.setPosition(shownTables(typed.editor).at(0)->cellAt(2, 0).firstCursorPosition().position());
        selection.setPosition(shownTables(typed.editor).at(1)->cellAt(1, 2).lastCursorPosition().position(),
                              QTextCursor::KeepAnchor);
        typed.editor.setTextCursor(selection);
        typed.editor.copy();
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        QCOMPARE(html.count(QStringLiteral("<table")), 1);
    }
};

QTEST_MAIN(TestTableBands)
#include "test_tablebands.moc"
