// The exports of code blocks, read back by programs that know nothing of
// ours: Python's html.parser and tidy for HTML, LibreOffice for RTF; and the
// plain text every other reader of a body takes.

#include "notebody/PlainText.h"
#include "passes/HtmlWriter.h"
#include "passes/NoteExport.h"
#include "passes/RtfWriter.h"

#include "ProgramRun.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;
using namespace testing;

namespace {

const QStringList CppLines = {"int main()", "{", "\tif (a < b && c > \"d\")", "\t\treturn 0;  ", "", "}"};

// A paragraph, a C++ block, a block with a name that would end its
// attribute, a block with none, and a paragraph.
NoteBody codeNote()
{
    NoteBody body;
    body.paragraphs = {Paragraph(paLeft, {TextRun{0, QStringLiteral("before")}})};
    const auto addBlock = [&body](const QString &language, const QStringList &lines) {
        body.blocks.push_back(CodeBlock{language});
        for (const QString &line : lines) {
            Paragraph p(paLeft);
            if (!line.isEmpty())
                p.items.push_back(TextRun{0, line});
            p.block = int(body.blocks.size()) - 1;
            body.paragraphs.push_back(p);
        }
    };
    addBlock(QStringLiteral("cpp"), CppLines);
    addBlock(QStringLiteral("x\" onclick=\"y"), {QStringLiteral("<b>")});
    addBlock(QString(), {QStringLiteral("plain")});
    body.paragraphs.push_back(Paragraph(paLeft, {TextRun{0, QStringLiteral("after")}}));
    return body;
}

// Each pre element's code children as html.parser reads them: the class and
// the text, Python's repr of it.
const char PreOutline[] = R"(
import sys, html.parser
class Outline(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines, self.inside, self.text, self.attrs = [], [], '', []
    def handle_starttag(self, tag, attrs):
        self.inside.append(tag)
        if tag == 'code' and 'pre' in self.inside:
            self.text, self.attrs = '', sorted(k for k, v in attrs)
            self.cls = dict(attrs).get('class')
    def handle_endtag(self, tag):
        if tag == 'code' and 'pre' in self.inside:
            self.lines.append('%s %s %r' % (self.cls, ','.join(self.attrs), self.text))
        if self.inside and self.inside[-1] == tag:
            self.inside.pop()
    def handle_data(self, data):
        if 'code' in self.inside:
            self.text += data
outline = Outline()
outline.feed(open(sys.argv[1], encoding='utf-8').read())
print('\n'.join(outline.lines))
)";

} // namespace

class TestCodeExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Code is its text, line by line, in the plain text and the text files.
    void plainTextIsTheCode()
    {
        const QString text = bodyToPlainText(codeNote());
        QCOMPARE(text, QStringLiteral("before\n") + CppLines.join(u'\n') + QStringLiteral("\n<b>\nplain\nafter"));
    }

    void htmlReadByParsers_data()
    {
        QTest::addColumn<bool>("styleSheet");
        QTest::newRow("plain") << false;
        QTest::newRow("style sheet") << true;
    }
    void htmlReadByParsers()
    {
        REQUIRE_TOOL("tidy");
        REQUIRE_TOOL("python3");
        QFETCH(bool, styleSheet);
        const QString path = m_dir.filePath(styleSheet ? QStringLiteral("styled.html") : QStringLiteral("plain.html"));
        const ExportResult result =
            exportNote(codeNote(), styleSheet ? ExportFormat::StyledHtml : ExportFormat::Html, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        const ProgramRun tidy = runProgram(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q"), path});
        QVERIFY2(tidy.code == 0, qPrintable(tidy.err));
        const QStringList expected = {
            R"(language-cpp class 'int main()\n{\n\tif (a < b && c > "d")\n\t\treturn 0;  \n\n}')",
            R"(language-x--onclick--y class '<b>')",
            R"(None  'plain')",
        };
        QCOMPARE(runPython(PreOutline, path).trimmed().split(u'\n'), expected);
    }

    // LibreOffice reads the code's lines as they stand, tabs and spaces
    // too, and the RTF gives them a fixed-pitch font.
    void rtfReadByLibreOffice()
    {
        REQUIRE_TOOL("soffice");
        const QString path = m_dir.filePath(QStringLiteral("code.rtf"));
        const ExportResult result = exportNote(codeNote(), ExportFormat::Rtf, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
        const ProgramRun convert =
            runProgram(QStringLiteral("soffice"),
                       {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                        QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                        QStringLiteral("--outdir"), m_dir.path(), path});
        QVERIFY2(convert.code == 0, qPrintable(convert.err));
        QString text = QString::fromUtf8(readFile(m_dir.filePath(QStringLiteral("code.txt"))));
        text.remove(u'\uFEFF');
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QCOMPARE(text.trimmed(),
                 QStringLiteral("before\n") + CppLines.join(u'\n') + QStringLiteral("\n<b>\nplain\nafter"));

        const QByteArray rtf = bodyToRtf(codeNote());
        const qsizetype font = rtf.indexOf("\\fmodern Courier New;");
        QVERIFY(font > 0);
        const qsizetype open = rtf.lastIndexOf("{\\f", font);
        const QByteArray code = rtf.mid(open + 1, font - open - 1); // the font's control word
        QVERIFY2(rtf.contains(code + " int main()"), rtf.constData());
        QVERIFY(!rtf.contains(code + " before"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCodeExport)
#include "test_codeexport.moc"
