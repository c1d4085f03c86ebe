#include "EditorFixtures.h"

#include "StructuredBody.h"
#include "editor/BridgeTables.h"
#include "editor/EditorClipboard.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

using namespace corvanta;
using namespace corvanta::testing;
using ::testing::inBlock;

namespace {

// A body of paragraphs around one table whose cells each hold their number.
NoteBody tableBody(TableFormat table, std::vector<Paragraph> cells)
{
    NoteBody body;
    body.blocks = {std::move(table)};
    body.paragraphs.push_back(para(paLeft, {run(0, QStringLiteral("before"))}));
    for (Paragraph &cell : cells)
        body.paragraphs.push_back(std::move(cell));
    body.paragraphs.push_back(para(paLeft, {run(0, QStringLiteral("after"))}));
    return body;
}

std::vector<Paragraph> numberedCells(int count)
{
    std::vector<Paragraph> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(inBlock(0, i, {run(0, QString::number(i))}));
    return cells;
}

// What a paste of `html` inserts: its paragraphs and the tables they stand in.
struct Pasted {
    std::vector<Paragraph> paragraphs;
    std::vector<BlockFormat> blocks;
};
Pasted pastedHtml(const QString &html)
{
    QMimeData data;
    data.setHtml(html);
    TextStyleSheet sheet = TextStyleSheet::initial();
    std::vector<ListFormat> lists;
    Pasted pasted;
    pasted.paragraphs =
        pasteParagraphs(&data, sheet, 0, paLeft, &lists, &pasted.blocks).value_or(std::vector<Paragraph>());
    return pasted;
}

QTextTable *onlyTable(NoteEditor &editor)
{
    const QList<QTextFrame *> frames = editor.document()->rootFrame()->childFrames();
    return frames.size() == 1 ? qobject_cast<QTextTable *>(frames.first()) : nullptr;
}

} // namespace

class TestBridgeTables : public QObject {
    Q_OBJECT
private slots:
    // What the editor shows comes back as the body it was given, and stores
    // the same bytes.
    void tablesComeBackAsTheyWent_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::newRow("two by three") << tableBody(tableShape(2, 3), numberedCells(6));
        QTest::newRow("header row and widths") << tableBody(tableShape(3, 2, 1, {200, 0}), numberedCells(6));
        TableFormat merged = tableShape(3, 3);
        merged.merged = {CellSpan{0, 0, 1, 2}, CellSpan{1, 1, 2, 2}};
        std::vector<Paragraph> mergedCells;
        for (int cell : {0, 2, 3, 4, 6})
            mergedCells.push_back(inBlock(0, cell, {run(0, QString::number(cell))}));
        QTest::newRow("merged cells") << tableBody(merged, mergedCells);
        std::vector<Paragraph> rich = numberedCells(4);
        rich[1].items.push_back(TextRun(1, QStringLiteral(" bold "), QStringLiteral("https://example.org/")));
        rich.insert(rich.begin() + 2, inBlock(0, 1, {run(0, QStringLiteral("second line"))}));
        rich[3].paraStyle = paRight;
        NoteBody withList = tableBody(tableShape(2, 2), rich);
        withList.lists = {ListFormat{ListKind::Bullet, 1, 1}};
        withList.paragraphs[1].list = 0;
        QTest::newRow("formatting, links, lists and two paragraphs in a cell") << withList;
        NoteBody two = tableBody(tableShape(1, 2), numberedCells(2));
        two.blocks.push_back(tableShape(1, 1));
        two.paragraphs.insert(two.paragraphs.end() - 1, inBlock(1, 0, {run(0, QStringLiteral("second table"))}));
        two.paragraphs.insert(two.paragraphs.end() - 2, para(paLeft, {}));
        QTest::newRow("two tables with a paragraph between") << two;
    }
    void tablesComeBackAsTheyWent()
    {
        QFETCH(NoteBody, body);
        NoteEditor editor;
        editor.setBody(body);
        QCOMPARE(editor.body(), body);
        QCOMPARE(editor.storeBody(), encodeBody(body));
    }

    // The table the editor shows has the shape of the body's table.
    void tableShowsItsShape()
    {
        TableFormat table = tableShape(3, 3, 1, {150, 0, 60});
        table.merged = {CellSpan{1, 0, 2, 1}};
        NoteEditor editor;
        editor.setBody(tableBody(table, numberedCells(1)));
        QTextTable *shown = onlyTable(editor);
        QVERIFY(shown);
        QCOMPARE(shown->rows(), 3);
        QCOMPARE(shown->columns(), 3);
        QCOMPARE(shown->format().headerRowCount(), 1);
        QCOMPARE(shown->cellAt(2, 0).row(), 1);
        QCOMPARE(shown->format().columnWidthConstraints().at(0), QTextLength(QTextLength::FixedLength, 150));
        QCOMPARE(shown->format().columnWidthConstraints().at(1).type(), QTextLength::VariableLength);
        QCOMPARE(shown->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("0"));
    }

    // A table at the very start or end of a note gains the empty paragraph
    // that Qt keeps before and after a table, once; it is stable from then on.
    void tableAtTheEdgesGainsEmptyParagraphsOnce()
    {
        NoteBody body;
        body.blocks = {tableShape(1, 1)};
        body.paragraphs = {inBlock(0, 0, {run(0, QStringLiteral("alone"))})};
        NoteEditor editor;
        editor.setBody(body);
        const NoteBody once = editor.body();
        QCOMPARE(once.paragraphs.size(), size_t(3));
        QCOMPARE(once.paragraphs[1], body.paragraphs[0]);
        editor.setBody(once);
        QCOMPARE(editor.body(), once);
    }

    // Copying a table gives an HTML table and tab-separated text, which a
    // spreadsheet takes as cells; pasted back, it is the same table.
    void copiedTableIsAnHtmlTableAndTabbedText()
    {
        NoteEditor editor;
        const NoteBody body = tableBody(tableShape(2, 2, 1), numberedCells(4));
        editor.setBody(body);
        editor.selectAll();
        std::unique_ptr<QMimeData> data(mimeDataFromBody(editor.body()));
        QCOMPARE(data->text(), QStringLiteral("before\n0\t1\n2\t3\nafter"));
        const QString html = data->html();
        QVERIFY(html.contains(QStringLiteral("<thead>")));
        QCOMPARE(html.count(QStringLiteral("<th ")), 2);
        QCOMPARE(html.count(QStringLiteral("<td")), 2);
        const std::vector<BlockFormat> blocks = pastedHtml(html).blocks;
        QCOMPARE(blocks.size(), size_t(1));
        QCOMPARE(std::get<TableFormat>(blocks[0]).rows, 2);
        QCOMPARE(std::get<TableFormat>(blocks[0]).headerRows, 1);
    }

    // A pasted HTML table stays a table, its header row and cells kept; a
    // table inside a cell is read as the outer cell's paragraphs.
    void pastedHtmlTableStaysATable()
    {
        const Pasted pasted =
            pastedHtml(QStringLiteral("<table><thead><tr><th>Name</th><th>Size</th></tr></thead>"
                                      "<tr><td>a</td><td><table><tr><td>inner</td></tr></table></td></tr></table>"));
        QCOMPARE(pasted.blocks.size(), size_t(1));
        const auto &table = std::get<TableFormat>(pasted.blocks[0]);
        QCOMPARE(table.rows, 2);
        QCOMPARE(table.columns, 2);
        QCOMPARE(table.headerRows, 1);
        QStringList cells;
        for (const Paragraph &p : pasted.paragraphs) {
            if (p.block == 0 && !p.items.empty())
                cells << QStringLiteral("%1:%2").arg(p.cell).arg(std::get<TextRun>(p.items[0]).text);
        }
        QCOMPARE(cells, (QStringList{"0:Name", "1:Size", "2:a", "3:inner"}));
    }
};

QTEST_MAIN(TestBridgeTables)
#include "test_bridgetables.moc"
