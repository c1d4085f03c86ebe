// The exports of lists, check lists, headings, inline code, links and sized
// pictures, read back by programs that know nothing of ours: LibreOffice
// for RTF, tidy and Python's html.parser for HTML.

#include "passes/HtmlWriter.h"
#include "passes/NoteExport.h"
#include "passes/RtfWriter.h"

#include "ExportFixtures.h"
#include "ProgramRun.h"
#include "StructuredBody.h"
#include "TestFiles.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// The structured note with headings in large styles, as the editor makes
// them, a picture that decodes shown at another size, and links a reader
// must not take as links.
NoteBody exportedStructure()
{
    NoteBody body = structuredBody();
    for (const int size : {20, 16, 13}) {
        TextStyle heading = body.styles.at(0);
        heading.Size = size;
        heading.Style = ffBold;
        const int style = body.styles.append(heading);
        for (Paragraph &paragraph : body.paragraphs) {
            if (paragraph.heading == 1 + (20 - size) / 4 + (size == 13))
                std::get<TextRun>(paragraph.items.front()).style = style;
        }
    }
    body.paragraphs.back() = Paragraph(paLeft, {Picture(imageBytes(QSize(4, 2), Qt::red, "PNG"), "png", 40, 20)});
    body.paragraphs.push_back(
        Paragraph(paLeft,
                  {TextRun(0, QStringLiteral("run me"), QStringLiteral("javascript:alert(1)")),
                   TextRun(0, QStringLiteral(" and ")),
                   TextRun(0, QStringLiteral("odd"), QStringLiteral("HTTP://x.org/\"a'<b>\\{}\u00E9"))}));
    return body;
}

// An outline of the page as Python's html.parser reads it: the lists, their
// items, headings, check boxes, links with their text, code and pictures,
// one a line.
const char HtmlOutline[] = R"(
import sys, html.parser
class Outline(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines, self.link, self.depth, self.text = [], None, 0, ''
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if self.link == tag:
            self.depth += 1
        if tag == 'span' and 'data-note' not in a or tag not in ('ul', 'ol', 'li', 'h1', 'h2', 'h3', 'code', 'input', 'img', 'a', 'span'):
            return
        kept = sorted((k, v) for k, v in a.items() if k in ('type', 'start', 'class', 'checked', 'disabled', 'href', 'data-note', 'width', 'height') or k == 'style' and tag == 'ul')
        self.lines.append(tag + ''.join(' %s=%s' % kv for kv in kept))
        if tag in ('a', 'span'):
            self.link, self.depth, self.text = tag, 1, ''
    def handle_endtag(self, tag):
        if tag in ('ul', 'ol'):
            self.lines.append('/' + tag)
        if tag == self.link:
            self.depth -= 1
            if self.depth == 0:
                self.lines.append('text ' + self.text)
                self.link = None
    def handle_data(self, data):
        if self.link:
            self.text += data
outline = Outline()
outline.feed(open(sys.argv[1], encoding='utf-8').read())
print('\n'.join(outline.lines))
)";

// An outline of the text of an OpenDocument file as LibreOffice wrote it:
// each paragraph or heading with how deep it stands in lists, its outline
// level and the largest font size of its text; then the links.
const char OdtOutline[] = R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0', 'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
      'fo': 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0', 'xlink': 'http://www.w3.org/1999/xlink'}
def q(name):
    prefix, local = name.split(':')
    return '{%s}%s' % (ns[prefix], local)
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
sizes = {}
for style in root.iter(q('style:style')):
    props = style.find('style:text-properties', ns)
    if props is not None and props.get(q('fo:font-size')):
        sizes[style.get(q('style:name'))] = props.get(q('fo:font-size'))
lines = []
def walk(element, depth):
    for child in element:
        if child.tag == q('text:list'):
            walk(child, depth + 1)
        elif child.tag == q('text:list-item'):
            walk(child, depth)
        elif child.tag in (q('text:p'), q('text:h')):
            text = ''.join(child.itertext()).strip()
            if not text:
                continue
            found = [sizes[e.get(q('text:style-name'))] for e in child.iter() if e.get(q('text:style-name')) in sizes]
            level = child.get(q('text:outline-level'), '0') if child.tag == q('text:h') else '0'
            lines.append('%d %s %s %s' % (depth, level, max(found, key=lambda s: float(s[:-2])) if found else '-', text))
        else:
            walk(child, depth)
walk(root.find('office:body', {'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0'}), 0)
for link in root.iter(q('text:a')):
    lines.append('link %s %s' % (link.get(q('xlink:href')), ''.join(link.itertext())))
print('\n'.join(lines))
)";

} // namespace

class TestStructuredExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void htmlReadByParsers_data()
    {
        QTest::addColumn<bool>("styleSheet");
        QTest::addColumn<QString>("checkList"); // how a check list says it has no bullets
        QTest::addColumn<QString>("heading1");  // centred (a style attribute is not outlined)
        QTest::addColumn<QString>("heading3");  // to the right
        QTest::newRow("plain") << false << QStringLiteral("style=list-style-type:none") << QStringLiteral("h1")
                               << QStringLiteral("h3");
        QTest::newRow("style sheet") << true << QStringLiteral("class=check") << QStringLiteral("h1 class=center")
                                     << QStringLiteral("h3 class=right");
    }
    void htmlReadByParsers()
    {
        REQUIRE_TOOL("tidy");
        REQUIRE_TOOL("python3");
        QFETCH(bool, styleSheet);
        QFETCH(QString, checkList);
        QFETCH(QString, heading1);
        QFETCH(QString, heading3);
        const QString path = m_dir.filePath(styleSheet ? QStringLiteral("styled.html") : QStringLiteral("plain.html"));
        const ExportResult result =
            exportNote(exportedStructure(), styleSheet ? ExportFormat::StyledHtml : ExportFormat::Html, path);
        QVERIFY2(result.ok, qPrintable(result.error));

        const ProgramRun tidy = runProgram(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q"), path});
        QVERIFY2(tidy.code == 0, qPrintable(tidy.err)); // 1 for warnings, 2 for errors

        const QStringList expected = {
            heading1,
            "ul",
            "li",
            "ol start=3",
            "li",
            "ol type=a",
            "li",
            "code",
            "/ol",
            "li",
            "/ol",
            "li",
            "/ul",
            "h2",
            "ol start=4 type=I",
            "li",
            "a href=https://example.org/a%20b",
            "text the docs",
            "/ol",
            heading3,
            "ul " + checkList,
            "li",
            "input checked=None disabled=None type=checkbox",
            "li",
            "input disabled=None type=checkbox",
            "span data-note=6f1c2a0e-3b4d-4e5f-8a9b-0c1d2e3f4a5b",
            "text Ann",
            "/ul",
            "ul",
            "li",
            "/ul",
            "img height=20 width=40",
            "a href=HTTP://x.org/%22a%27%3Cb%3E%5C%7B%7D%C3%A9",
            "text odd",
        };
        QCOMPARE(runPython(HtmlOutline, path).trimmed().split(u'\n'), expected);
    }

    void rtfReadByLibreOffice()
    {
        REQUIRE_TOOL("soffice");
        REQUIRE_TOOL("python3");
        const QString path = m_dir.filePath(QStringLiteral("note.rtf"));
        const ExportResult result = exportNote(exportedStructure(), ExportFormat::Rtf, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        // A profile of its own, so that a LibreOffice the user runs is not disturbed.
        const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
        const ProgramRun convert = runProgram(QStringLiteral("soffice"),
                                              {QStringLiteral("-env:UserInstallation=") + profile,
                                               QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                               QStringLiteral("odt"), QStringLiteral("--outdir"), m_dir.path(), path});
        QVERIFY2(convert.code == 0, qPrintable(convert.err));

        const QStringList expected = {
            "0 1 20pt Plans",
            "1 0 10pt fruit",
            "2 0 10pt apples",
            "3 0 10pt x = 1",
            "2 0 10pt pears",
            "1 0 10pt bread",
            "0 2 16pt Read",
            "1 0 10pt see the docs now",
            "0 3 13pt To do",
            "1 0 10pt \u2611 call",
            "1 0 10pt \u2610 write to Ann",
            "1 0 10pt another list",
            "0 0 10pt run me and odd",
            "link https://example.org/a%20b the docs",
            "link HTTP://x.org/%22a%27%3Cb%3E%5C%7B%7D%C3%A9 odd",
        };
        QCOMPARE(runPython(OdtOutline, m_dir.filePath(QStringLiteral("note.odt"))).trimmed().split(u'\n'), expected);
    }

    // The text files hold the note's text as the plain text gives it:
    // markers, indents and addresses; the 8-bit one has the bullet too.
    void textFiles()
    {
        const QString text =
            QStringLiteral("Plans\r\n\u2022 fruit\r\n    3. apples\r\n        a. x = 1\r\n    4. pears\r\n"
                           "\u2022 bread\r\nRead\r\nIV. see the docs <https://example.org/a%20b> now\r\n"
                           "To do\r\n[x] call\r\n[ ] write to Ann\r\n\u2022 another list\r\n\r\n");
        const QString path = m_dir.filePath(QStringLiteral("note.txt"));
        QVERIFY(exportNote(structuredBody(), ExportFormat::UnicodeText, path).ok);
        QCOMPARE(readFile(path),
                 QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        QVERIFY(exportNote(structuredBody(), ExportFormat::Text, path).ok);
        QCOMPARE(readFile(path), QString(text).replace(u'\u2022', QChar(0x95)).toLatin1());
    }

    // What readers without lists see, and what makes them lists for the rest.
    void rtfLayout()
    {
        const QByteArray rtf = bodyToRtf(exportedStructure());
        QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
        // The numbered list's items are numbered on across the nested one;
        // the letters start again in a list of their own.
        for (const char *text : {"\\f0\\fs20 \\u8226\\'95\\tab}", "\\f0\\fs20 3.\\tab}", "\\f1\\fs20 a.\\tab}",
                                 "\\f0\\fs20 4.\\tab}", "\\f0\\fs20 IV.\\tab}"})
            QVERIFY2(rtf.contains(QByteArray("{\\listtext\\pard\\plain") + text), text);
        QCOMPARE(rtf.count("{\\listtext"), 7); // check items have their box in the text instead
        for (const char *word :
             {"\\ls2\\ilvl1", "\\ls3\\ilvl2", "\\ls5\\ilvl0", "\\levelnfc1\\", "\\levelnfc4\\", "\\levelnfc0\\",
              "\\levelnfc23\\", "\\levelnfc255\\", "\\levelstartat3", "\\levelstartat4", "\\s1\\outlinelevel0",
              "\\s3\\outlinelevel2", "heading 2;", "\\u9745\\'3f", "\\u9744\\'3f", "\\picwgoal600\\pichgoal300",
              "\\picw4\\pich2", "{\\f1\\fmodern Courier New;}"})
            QVERIFY2(rtf.contains(word), word);
        QCOMPARE(rtf.count("{\\field{\\*\\fldinst{HYPERLINK "), 2);
        QVERIFY(rtf.contains("{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a%20b\"}}{\\fldrslt{{"));
        QVERIFY(!rtf.contains("javascript"));
        for (char c : rtf)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);
    }

    // A numbered list that a paragraph interrupts goes on with its numbers
    // after it, in HTML as a new list starting there, in RTF as the same list.
    void interruptedListNumbersOn()
    {
        NoteBody body;
        body.lists = {ListFormat{ListKind::LowerRoman, 1, 5}};
        body.paragraphs = {listItem(0, {TextRun(0, QStringLiteral("one"))}),
                           listItem(0, {TextRun(0, QStringLiteral("two"))}),
                           Paragraph(paLeft, {TextRun(0, QStringLiteral("between"))}),
                           listItem(0, {TextRun(0, QStringLiteral("three"))})};
        const QString html = QString::fromUtf8(bodyToHtml(body).html);
        QCOMPARE(html.count(QStringLiteral("<ol type=\"i\" start=\"5\">")), 1);
        QCOMPARE(html.count(QStringLiteral("<ol type=\"i\" start=\"7\">")), 1);
        QCOMPARE(html.count(QStringLiteral("</ol>")), 2);
        QVERIFY(html.indexOf(QStringLiteral("</ol>")) < html.indexOf(QStringLiteral("between")));
        const QByteArray rtf = bodyToRtf(body);
        QCOMPARE(rtf.count("\\ls1\\ilvl0"), 3);
        for (const char *number : {" v.\\tab}", " vi.\\tab}", " vii.\\tab}"})
            QVERIFY2(rtf.contains(number), number);
        QCOMPARE(rtf.count("{\\list\\listtemplateid"), 1);
    }

    // Which addresses a page leads to: only those the program opens, and
    // those with nothing that could end the attribute.
    void htmlLinkAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("written"); // the element the text stands in
        QTest::newRow("https") << "https://example.org/?a=1&b=2"
                               << "<a href=\"https://example.org/?a=1&b=2\">";
        QTest::newRow("mailto") << "mailto:ann@example.org"
                                << "<a href=\"mailto:ann@example.org\">";
        QTest::newRow("file") << "file:///home/ann/plan.txt"
                              << "<a href=\"file:///home/ann/plan.txt\">";
        QTest::newRow("scheme in capitals") << "Http://x.org"
                                            << "<a href=\"Http://x.org\">";
        QTest::newRow("quote and angle") << "https://x.org/\"><script>"
                                         << "<a href=\"https://x.org/%22%3E%3Cscript%3E\">";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("data") << "data:text/html,<b>"
                              << "";
        QTest::newRow("no scheme") << "www.example.org"
                                   << "";
        QTest::newRow("a look-alike scheme") << "https-x:y"
                                             << "";
    }
    void htmlLinkAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, written);
        NoteBody body;
        body.paragraphs = {
            Paragraph(paLeft, {TextRun(0, QStringLiteral("before ")), TextRun(0, QStringLiteral("go"), address)})};
        const QString html = QString::fromUtf8(bodyToHtml(body).html);
        QCOMPARE(html.count(QStringLiteral("<a ")), written.isEmpty() ? 0 : 1);
        const qsizetype go = html.indexOf(QStringLiteral("go</span>"));
        QVERIFY(go > 0);
        const qsizetype span = html.lastIndexOf(QStringLiteral("<span"), go);
        QCOMPARE(html.mid(span - written.size(), written.size()), written);
        QVERIFY(!html.contains(QStringLiteral("<script")));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestStructuredExport)
#include "test_structuredexport.moc"
