// The exports of a note's tables, read back by programs that know nothing
// of ours: LibreOffice for RTF, tidy and Python's html.parser for HTML.
#include "passes/NoteExport.h"
#include "passes/RtfWriter.h"

#include "ProgramRun.h"
#include "TableBody.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;
using namespace testing;

namespace {

// The tables of an HTML page as html.parser reads them: each table, row
// group, row and cell (with its spans) on a line, a cell with its text.
const char HtmlTables[] = R"(
import sys, html.parser
class Tables(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines, self.cell, self.text = [], None, ''
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in ('td', 'th'):
            self.cell, self.text = tag + ''.join(' %s=%s' % (k, a[k]) for k in ('colspan', 'rowspan') if k in a), ''
        elif tag in ('table', 'thead', 'tbody', 'tr'):
            self.lines.append(tag)
        elif tag == 'col':
            self.lines.append('col ' + a.get('style', 'auto'))
        elif tag == 'p' and self.cell and self.text:
            self.text += '|'
    def handle_endtag(self, tag):
        if tag in ('td', 'th'):
            self.lines.append(self.cell + ' ' + self.text)
            self.cell = None
    def handle_data(self, data):
        if self.cell:
            self.text += data.strip('\n')
t = Tables()
t.feed(open(sys.argv[1], encoding='utf-8').read())
print('\n'.join(t.lines))
)";

// The tables of an OpenDocument file as LibreOffice wrote them: each row,
// and each cell with its spans and its paragraphs' text.
const char OdtTables[] = R"(
import sys, zipfile, xml.etree.ElementTree as ET
T = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0'
X = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0'
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
lines = []
for table in root.iter('{%s}table' % T):
    lines.append('table')
    for row in table.iter('{%s}table-row' % T):
        lines.append('row')
        for cell in row:
            if cell.tag == '{%s}covered-table-cell' % T:
                lines.append('covered')
                continue
            spans = ''.join(' %s=%s' % (k, cell.get('{%s}number-%s-spanned' % (T, k))) for k in ('columns', 'rows') if cell.get('{%s}number-%s-spanned' % (T, k)) not in (None, '1'))
            text = '|'.join(''.join(p.itertext()) for p in cell.iter('{%s}p' % X))
            lines.append('cell%s %s' % (spans, text))
print('\n'.join(lines))
)";

QString runPython(const char *script, const QString &file)
{
    const ProgramRun run =
        runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    return run.code == 0 ? run.out : QStringLiteral("python failed: ") + run.err;
}

} // namespace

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
        QCOMPARE(runPython(HtmlTables, path).trimmed().split(u'\n'), expected);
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
        const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
        const ProgramRun convert = runProgram(QStringLiteral("soffice"),
                                              {QStringLiteral("-env:UserInstallation=") + profile,
                                               QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                               QStringLiteral("odt"), QStringLiteral("--outdir"), m_dir.path(), path});
        QVERIFY2(convert.code == 0, qPrintable(convert.err));
        const QString outline = runPython(OdtTables, m_dir.filePath(QStringLiteral("table.odt")));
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
