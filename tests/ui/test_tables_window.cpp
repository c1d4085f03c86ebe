// Tables through the window: made and changed by keys and menu items,
// saved, reopened, read by corvanta-cli and exported.
#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "ProgramRun.h"
#include "TableReaders.h"
#include "TestFiles.h"

#include <QAction>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray pageFile()
{
    return NotesFileBuilder(-1)
        .notebook("Book", 0)
        .note("Page", 1, encodeBody(NoteBody::fromPlainText(QStringLiteral("alpha"))))
        .bytes();
}

// The note's only table's rows and columns, or 0 by 0.
QSize tableShape(const NoteBody &body)
{
    if (body.blocks.size() != 1)
        return {};
    const auto *table = std::get_if<TableFormat>(&body.blocks.front());
    return table ? QSize(table->columns, table->rows) : QSize();
}

} // namespace

class TestTablesWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

    NoteEditor *rve() { return form().rve(); }
    void openPage() { openPageOf(m_file); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(rve(), key, modifiers); }
    void type(const char *text) { QTest::keyClicks(rve(), QString::fromUtf8(text)); }
    // Ctrl+Alt+T, answering the dialog with `columns` by `rows`.
    void insertTableByKey(int columns, int rows)
    {
        m_prompts->tableSizeAnswers = {QSize(columns, rows)};
        key(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    }
    QString cli(const QStringList &arguments)
    {
        const ProgramRun run = runProgram(QStringLiteral(CORVANTA_CLI), arguments);
        return run.code == 0 ? run.out : QStringLiteral("failed: ") + run.err;
    }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("notes.qvn"));
    }

    void init() { writeFile(m_file, pageFile()); }
    void cleanup() { m_form.reset(); }

    // A table made and filled by keys, a row added by Tab in its last cell,
    // a column added and one taken away, a row added and taken away;
    // saved, reopened, read by corvanta-cli, exported as RTF (which
    // LibreOffice reads as a table) and HTML (which html.parser reads).
    void tableByKeysSurvivesSavingReopeningAndExport()
    {
        openPage();
        key(Qt::Key_A, Qt::ControlModifier);
        type("Intro");
        key(Qt::Key_Return);
        insertTableByKey(2, 2);
        QVERIFY(rve()->caretTable());
        type("a");
        key(Qt::Key_Tab);
        type("b");
        key(Qt::Key_Tab);
        type("c");
        key(Qt::Key_Tab);
        type("d");
        key(Qt::Key_Tab); // the last cell: a new row
        type("e");
        QCOMPARE(tableShape(rve()->body()), QSize(2, 3));
        trigger("Tablecolumnright1");
        QCOMPARE(tableShape(rve()->body()), QSize(3, 3));
        trigger("Tablerowbelow1");
        QCOMPARE(tableShape(rve()->body()), QSize(3, 4));
        trigger("Deletetablerow1"); // the caret's row, with "e"
        QCOMPARE(tableShape(rve()->body()), QSize(3, 3));
        // Qt keeps the empty paragraph the table was made in before it.
        key(Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Tab); // into the empty column
        trigger("Deletetablecolumn1");
        QCOMPARE(tableShape(rve()->body()), QSize(2, 3));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Tab, Qt::ShiftModifier); // stays in the first cell
        type("A");
        const QString text = QStringLiteral("Intro\n\naA\tb\nc\td\n\t\n");
        QCOMPARE(bodyToPlainText(rve()->body()), text);

        trigger("Save1");
        QVERIFY(!form().controller().document().isModified());
        m_form.reset();
        openPage();
        QCOMPARE(tableShape(rve()->body()), QSize(2, 3));
        QCOMPARE(bodyToPlainText(rve()->body()), text);
        QCOMPARE(cli({QStringLiteral("text"), m_file, QStringLiteral("1")}), text + u'\n');

        const QString html = m_dir.filePath(QStringLiteral("page.html"));
        QCOMPARE(cli({QStringLiteral("export"), m_file, QStringLiteral("1"), QStringLiteral("html"), html}), QString());
        REQUIRE_TOOL("python3");
        const QStringList cells = readWithPython(HtmlTables, html).trimmed().split(u'\n').filter(QStringLiteral("td"));
        QCOMPARE(cells, (QStringList{"td aA", "td b", "td c", "td d", "td ", "td"}));
        const QString rtf = m_dir.filePath(QStringLiteral("page.rtf"));
        QCOMPARE(cli({QStringLiteral("export"), m_file, QStringLiteral("1"), QStringLiteral("rtf"), rtf}), QString());
        REQUIRE_TOOL("soffice");
        QString error;
        const QString odt = rtfToOdt(rtf, m_dir.path(), &error);
        QVERIFY2(!odt.isEmpty(), qPrintable(error));
        QCOMPARE(readWithPython(OdtTables, odt).trimmed().split(u'\n'),
                 (QStringList{"table", "row", "cell aA", "cell b", "row", "cell c", "cell d", "row", "cell ", "cell"}));
    }

    // Merging, splitting and the header row from the Table menu, each an
    // undo step; a table is not put inside another; Tab outside a table
    // still types spaces.
    void menuCommandsChangeTheCaretTable()
    {
        openPage();
        key(Qt::Key_End);
        key(Qt::Key_Tab);
        QVERIFY(bodyToPlainText(rve()->body()).startsWith(QStringLiteral("alpha ")));
        key(Qt::Key_Return);
        m_prompts->tableSizeAnswers = {QSize(3, 2)};
        clickButton("btnTable");
        QCOMPARE(tableShape(rve()->body()), QSize(3, 2));
        trigger("Mergetablecells1");
        const auto merged = [this] { return std::get<TableFormat>(rve()->body().blocks.at(0)).merged; };
        QCOMPARE(merged(), (std::vector<CellSpan>{{0, 0, 1, 2}}));
        trigger("Splittablecell1");
        QVERIFY(merged().empty());
        trigger("Headerrow1");
        QCOMPARE(std::get<TableFormat>(rve()->body().blocks.at(0)).headerRows, 1);
        trigger("Undo1");
        QCOMPARE(std::get<TableFormat>(rve()->body().blocks.at(0)).headerRows, 0);
        m_prompts->columnWidthAnswers = {std::vector<int>{120, 0, 40}};
        trigger("Columnwidths1");
        QCOMPARE(std::get<TableFormat>(rve()->body().blocks.at(0)).columnWidths, (std::vector<int>{120, 0, 40}));
        m_log.messages.clear();
        insertTableByKey(2, 2);
        QCOMPARE(m_log.messages.size(), qsizetype(1));
        QCOMPARE(rve()->body().blocks.size(), size_t(1));
    }

    // Dragging the border between two columns with the mouse sets the width
    // of the column left of it.
    void draggingAColumnBorderSetsItsWidth()
    {
        openPage();
        key(Qt::Key_End);
        key(Qt::Key_Return);
        insertTableByKey(2, 1);
        type("left");
        key(Qt::Key_Tab);
        type("right");
        QTextTable *table = rve()->caretTable();
        QVERIFY(table);
        const QRect second = rve()->cursorRect(table->cellAt(0, 1).firstCursorPosition());
        const int border = second.left() - int(table->format().cellPadding() + table->format().border());
        const QRect first = rve()->cursorRect(table->cellAt(0, 0).firstCursorPosition());
        const QPoint grip(border, second.center().y());
        QWidget *viewport = rve()->viewport();
        QTest::mouseMove(viewport, grip);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(viewport, grip + QPoint(-(border - first.left()) / 2, 0));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, grip + QPoint(-(border - first.left()) / 2, 0));
        const int width = std::get<TableFormat>(rve()->body().blocks.at(0)).columnWidths.at(0);
        QVERIFY2(width > 0 && width < border - first.left(), qPrintable(QString::number(width)));
        QCOMPARE(std::get<TableFormat>(rve()->body().blocks.at(0)).columnWidths.at(1), 0);
    }
};

QTEST_MAIN(TestTablesWindow)
#include "test_tables_window.moc"
