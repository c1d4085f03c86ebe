// The exports of a note's tables, read back by programs that know nothing
// of ours: LibreOffice for RTF, tidy and Python's html.parser for HTML.
#include "passes/NoteExport.h"
#include "passes/RtfWriter.h"

#include "ProgramRun.h"
#include "TableBody.h"
#include "TableReaders.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;
using namespace testing;

class TestTableExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Both HTML forms hold a table whose header row is a thead of th cells,
    // merged cells span, and a set column width is the column's.
    void htmlTablesReadByParsers_data()
    {
        QTest::addColumn<bool>("styleSheet");
        QTest::newRow("plain") << false;
        QTest::newRow("style sheet") << true;
    }
    void htmlTablesReadByParsers()
    {
        REQUIRE_TOOL("tidy");
        REQUIRE_TOOL("python3");
        QFETCH(bool, styleSheet);
        const QString path = m_dir.filePath(styleSheet ? QStringLiteral("styled.html") : QStringLiteral("plain.html"));
        const ExportResult result =
            exportNote(tableBody(), styleSheet ? ExportFormat::StyledHtml : ExportFormat::Html, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        const ProgramRun tidy = runProgram(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q"), path});
        QVERIFY2(tidy.code == 0, qPrintable(tidy.err));
        const QStringList expected = {
            "table",
            "col width:160px",
            "col auto",
            "col auto",
            "thead",
            "tr",
            "th Name",
            "th colspan=2 Wide head",
            "tbody",
            "tr",
            "td apples",
            "td red|green",
            "td rowspan=2 tall",
            "tr",
            "td see site",
            "td", // the empty cell
        };
        QCOMPARE(readWithPython(HtmlTables, path).trimmed().split(u'\n'), expected);
    }

    // LibreOffice reads the RTF as a table of three rows and three columns
    // with the cells' texts, the merged cells spanning.
    void rtfTableReadByLibreOffice()
    {
        REQUIRE_TOOL("soffice");
        REQUIRE_TOOL("python3");
        const QString path = m_dir.filePath(QStringLiteral("table.rtf"));
        const ExportResult result = exportNote(tableBody(), ExportFormat::Rtf, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        QString error;
        const QString odt = rtfToOdt(path, m_dir.path(), &error);
        QVERIFY2(!odt.isEmpty(), qPrintable(error));
        const QString outline = readWithPython(OdtTables, odt);
        const QStringList lines = outline.trimmed().split(u'\n');
        QVERIFY2(lines.size() > 1 && lines.first() == u"table", qPrintable(outline));
        QCOMPARE(lines.count(QStringLiteral("row")), 3);
        for (const char *text : {"Name", "Wide head", "apples", "red|green", "tall", "see site"})
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString &line) {
                                     return line.startsWith(u"cell") && line.endsWith(QString::fromUtf8(text));
                                 }),
                     text);
        QVERIFY2(lines.contains(QStringLiteral("cell rows=2 tall")), qPrintable(outline));
    }

    // The RTF's own layout: one \trowd a row, header rows repeated, a cell
    // for each shown cell, each ended by \cell, each row by \row.
    void rtfTableLayout()
    {
        const QByteArray rtf = bodyToRtf(tableBody());
        QCOMPARE(rtf.count("\\trowd"), 3);
        QCOMPARE(rtf.count("\\trhdr"), 1);
        QCOMPARE(rtf.count("\\row"), 3);
        QCOMPARE(rtf.count("\\cell\n"), 2 + 3 + 3);
        QCOMPARE(rtf.count("\\clvmgf"), 1);
        QCOMPARE(rtf.count("\\clvmrg"), 1);
        QVERIFY(rtf.contains("\\cellx2400"));
        QVERIFY(rtf.indexOf("Before") < rtf.indexOf("\\trowd") && rtf.lastIndexOf("\\row") < rtf.indexOf("After"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestTableExport)
#include "test_tableexport.moc"
