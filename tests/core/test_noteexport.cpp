// The export writers, read back by programs that know nothing of ours:
// unrtf for RTF, tidy for HTML; the text files byte for byte.

#include "notebody/PlainText.h"
#include "passes/HtmlWriter.h"
#include "passes/NoteExport.h"
#include "passes/RtfWriter.h"

#include "ExportFixtures.h"
#include "HtmlChecks.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// UTF-16 little-endian by hand, apart from the writer's own way of doing it.
QByteArray utf16le(const QString &text)
{
    // The expected data starts with the byte order mark U+FEFF, low byte first, so the writer has
    // to produce it as well.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        // A QChar is one UTF-16 unit, so a character beyond 16 bits passes through as its two
        // surrogates: U+1F600 is D83D DE00 and gives the bytes 3D D8 00 DE.
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// The page of a note whose one run, "some text", is in the font `name`:
// plain HTML, then HTML with a style sheet.
QList<std::pair<bool, QString>> pagesInFont(const QString &name)
{
    NoteBody body;
    // A default NoteBody has no paragraphs but does have a style 0. Starting from a copy of it
    // means that only the font name differs from an ordinary note.
    TextStyle style = body.styles.at(0);
    style.FontName = name;
    // append() yields the style number that the run refers to, so the style is in the table before
    // the run that uses it.
    body.paragraphs = {Paragraph{paLeft, {TextRun{body.styles.append(style), QStringLiteral("some text")}}}};
    QList<std::pair<bool, QString>> pages;
    // The flag stays with its page because callers have to read the two differently: CSS in a
    // style sheet is raw text, CSS in an attribute is HTML-encoded as well.
    for (const bool styleSheet : {false, true}) {
        HtmlOptions options;
        options.styleSheet = styleSheet;
        pages.append({styleSheet, QString::fromUtf8(bodyToHtml(body, options).html)});
    }
    return pages;
}

} // namespace

// Slots that compare a whole folder listing make a QTemporaryDir of their own; the others share
// m_dir and keep apart by file name.
class TestNoteExport : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this first and skips the other slots if it fails, so they can use m_dir without
    // checking it again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void textFilesByteForByte()
    {
        const NoteBody note = everyKindOfContent();
        const QString unicode = everyKindOfContentAsText();
        QCOMPARE(bodyToUnicodeText(note), utf16le(unicode));

        // Windows-1252: the euro sign and é have bytes, the rest is one '?' each.
        QByteArray eight = unicode.toUtf8();
        // The replacements work on UTF-8 bytes. CE A9 is one character and becomes one '?', the
        // next six bytes are two characters and become two, and E2 82 AC becomes the single byte
        // 80, the euro sign's place in Windows-1252.
        eight.replace("\xCE\xA9", "?").replace("\xE6\x97\xA5\xE6\x9C\xAC", "??").replace("\xE2\x82\xAC", "\x80");
        // The last character is four bytes in UTF-8 and two units in UTF-16 but must give one '?',
        // so the writer has to count characters, not QChars.
        eight.replace("\xC3\xA9", "\xE9").replace("\xF0\x9F\x98\x80", "?");
        bool lossy = false;
        QCOMPARE(bodyToText8(note, &lossy), eight);
        QVERIFY(lossy);

        // Both formats go to the same path, so the second pass also replaces the first one's file.
        // What is on disk must equal what the in-memory functions return, with no translation of
        // line ends on the way.
        for (auto [format, expected] :
             {std::pair{ExportFormat::Text, eight}, {ExportFormat::UnicodeText, utf16le(unicode)}}) {
            const QString path = m_dir.filePath(QStringLiteral("note.txt"));
            const ExportResult result = exportNote(note, format, path);
            QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(readFile(path), expected);
        }
    }

    void textOfSmallNotes_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<QByteArray>("text");
        // NoteBody::empty() holds one paragraph without text, which still gets its line end; a
        // default NoteBody holds none and gives no bytes at all.
        QTest::newRow("empty note") << NoteBody::empty() << QByteArray("\r\n");
        QTest::newRow("no paragraphs") << NoteBody() << QByteArray();
        NoteBody thick;
        // The separator is the paragraph's only item, so its 80 equals signs stand on a line of
        // their own.
        thick.paragraphs = {Paragraph{paLeft, {SeparatorLine{6, QColor(0, 0, 0)}}}};
        QTest::newRow("a thick separator") << thick << QByteArray(80, '=') + "\r\n";
        // Each paragraph ends in CR LF, the last one too. Two line feeds make three paragraphs,
        // "a", an empty one and "b", hence three line ends in the result.
        NoteBody lines = NoteBody::fromPlainText(QStringLiteral("a\n\nb"));
        QTest::newRow("lines") << lines << QByteArray("a\r\n\r\nb\r\n");
    }
    void textOfSmallNotes()
    {
        QFETCH(NoteBody, body);
        QFETCH(QByteArray, text);
        QCOMPARE(bodyToText8(body), text);
    }

    void rtfReadByUnrtf()
    {
        REQUIRE_TOOL("unrtf");
        const QString path = m_dir.filePath(QStringLiteral("note.rtf"));
        const ExportResult result = exportNote(everyKindOfContent(), ExportFormat::Rtf, path);
        QVERIFY2(result.ok, qPrintable(result.error));

        const ProgramRun text = runProgram(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
        QCOMPARE(text.code, 0);
        // Braces and the backslash are RTF syntax, so the first string comes back whole only if
        // the writer has escaped them.
        for (const char *expected : {"Plain start loud words {braces} \\ back <tag> & \"q\"", "Centred heading",
                                     "Right keywords", "after picture"})
            QVERIFY2(text.out.contains(QString::fromUtf8(expected)), qPrintable(text.out));

        const ProgramRun html = runProgram(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
        QCOMPARE(html.code, 0);
        const QString &h = html.out;
        // Characters past Windows-1252 arrive as themselves, not as their
        // fallback, and the fallback does not swallow what follows.
        QVERIFY2(h.contains(QStringLiteral("Justified: &Omega;mega &#26085;&#26412; &euro; &eacute; ")), qPrintable(h));
        // Case is ignored because only the presence of these fonts, tags and colours counts, not
        // how unrtf spells them. The last entry is looked for raw, with its quotes and angle
        // brackets not turned into entities.
        for (const char *expected : {"Courier New", "Verdana", "Arial", "<b>", "<i>", "<u>", "<s>", "#c80000",
                                     "#ffff00", "#0000ff", "Odd \"Font\" <&>"})
            QVERIFY2(h.contains(QString::fromUtf8(expected), Qt::CaseInsensitive), expected);
        QVERIFY2(h.contains(QStringLiteral("<img")), "the pictures are not read");
    }

    void rtfLayout()
    {
        const QByteArray rtf = bodyToRtf(everyKindOfContent());
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(rtf.endsWith("}\n"));
        // An escaped brace is text and opens or closes no group, so those are subtracted first.
        // The rest must balance, or a reader would end the document too early or find it
        // unfinished.
        QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
        // The four alignments, three rules, two pictures (the BMP as PNG).
        for (const char *word : {"\\ql", "\\qc", "\\qr", "\\qj", "\\strike", "\\fs24", "\\fs40"})
            QVERIFY2(rtf.contains(word), word);
        // \brdrb is a paragraph's bottom border, the form a separator line takes in RTF. The same
        // note gives four <hr elements in the HTML test.
        QCOMPARE(rtf.count("\\brdrb"), 4);
        QCOMPARE(rtf.count("\\pngblip"), 2);
        // These are the pictures' sizes in pixels; the 4 by 3 one is also measured by the HTML
        // test, from its image file.
        QVERIFY(rtf.contains("\\picw4\\pich3"));
        QVERIFY(rtf.contains("\\picw2\\pich2"));
        // Beyond 7 bits: \uN with the code page's byte, or '?' where it has none;
        // a character beyond 16 bits is its two surrogates.
        for (const char *escape : {"\\u937\\'3fmega", "\\u8364\\'80", "\\u233\\'e9", "\\u-10179\\'3f\\u-8704\\'3f"})
            QVERIFY2(rtf.contains(escape), escape);
        // The cast matters where char is signed: a stray byte E9 would be -23 there, less than
        // 0x80, and would pass unnoticed.
        for (char c : rtf)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);
    }

    // A rule is the border of its paragraph, which readers draw only for an
    // ended one: a note ending in a separator line ends it with \par, one
    // ending in text stays as it was.
    void rtfEndsAFinalSeparatorLine_data()
    {
        const QColor grey(0x80, 0x80, 0x80);
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<QByteArray>("end");
        NoteBody separatorLast;
        separatorLast.paragraphs = {Paragraph{paLeft, {TextRun{0, QStringLiteral("abc")}}},
                                    Paragraph{paLeft, {SeparatorLine{3, grey}}}};
        // The single closing brace after \par ends the document, so the separator's paragraph is
        // ended just before it.
        QTest::newRow("a separator paragraph last") << separatorLast << QByteArray("\\fs4 \\par\n}\n");
        NoteBody inParagraph;
        // Here the separator shares its paragraph with text, yet the expected end is the same:
        // what decides is the last item of the note.
        inParagraph.paragraphs = {Paragraph{paCenter, {TextRun{0, QStringLiteral("abc")}, SeparatorLine{1, grey}}}};
        QTest::newRow("a separator after text of its paragraph") << inParagraph << QByteArray("\\fs4 \\par\n}\n");
        NoteBody textLast;
        textLast.paragraphs = {Paragraph{paLeft, {SeparatorLine{1, grey}}},
                               Paragraph{paLeft, {TextRun{0, QStringLiteral("abc")}}}};
        // The first brace closes the group of the run and the second the document, with no \par
        // between them.
        QTest::newRow("text last") << textLast << QByteArray("abc}\n}\n");
    }
    void rtfEndsAFinalSeparatorLine()
    {
        QFETCH(NoteBody, body);
        QFETCH(QByteArray, end);
        const QByteArray rtf = bodyToRtf(body);
        QVERIFY2(rtf.endsWith(end), rtf.constData());
    }

    void htmlValidForTidy_data()
    {
        QTest::addColumn<bool>("styleSheet");
        QTest::newRow("plain") << false;
        QTest::newRow("style sheet") << true;
    }
    void htmlValidForTidy()
    {
        REQUIRE_TOOL("tidy");
        QFETCH(bool, styleSheet);
        // The listing below must name this export's files and nothing else, so the shared folder
        // would not do.
        const QTemporaryDir folder;
        // The space in the name is deliberate: the picture files keep it on disk, while the src
        // attribute must have it as %20.
        const QString path = folder.filePath(QStringLiteral("my page.html"));
        const ExportResult result =
            exportNote(everyKindOfContent(), styleSheet ? ExportFormat::StyledHtml : ExportFormat::Html, path);
        QVERIFY2(result.ok, qPrintable(result.error));

        const ProgramRun tidy = runProgram(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q"), path});
        QVERIFY2(tidy.code == 0, qPrintable(tidy.err)); // 1 for warnings, 2 for errors
        QCOMPARE(entriesOf(folder.path()), (QStringList{"img-my page-1.png", "img-my page-2.png", "my page.html"}));
        // Reading the pictures back shows that the files hold real images: a file that did not
        // load would give a size of 0 by 0 and no valid colour.
        QCOMPARE(QImage(folder.filePath(QStringLiteral("img-my page-1.png"))).size(), QSize(4, 3));
        QCOMPARE(QImage(folder.filePath(QStringLiteral("img-my page-2.png"))).pixelColor(0, 0), QColor(Qt::blue));

        const QString html = QString::fromUtf8(readFile(path));
        // These strings must be there for both values of styleSheet, as the same CSS declarations
        // go either into style attributes or into the sheet.
        for (const char *expected :
             {"<title>Corvanta</title>", "<meta charset=\"utf-8\">", "{braces} \\ back &lt;tag&gt; &amp; &quot;q&quot;",
              "\u03A9mega \u65E5\u672C \u20AC \u00E9 \xF0\x9F\x98\x80", "src=\"img-my%20page-1.png\"", "height:6px",
              "height:3px", "height:1px", "#ff0000", "text-align:center", "text-align:right", "text-align:justify",
              "font-family:'Courier New'", "font-size:12pt", "font-weight:bold", "font-style:italic",
              "text-decoration:underline line-through", "background-color:#ffff00", "color:#c80000"})
            QVERIFY2(html.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(html.count(QStringLiteral("<hr")), 4);
        QCOMPARE(html.contains(QStringLiteral("<style>")), styleSheet);
        if (styleSheet) {
            // One class per style in use, and only for those.
            for (int style = 0; style < 8; ++style) {
                // Of the styles 0 to 7 the note's text does not use 2, 4 and 5. A used style needs
                // both its rule and a reference to it; an unused one must have neither.
                const bool used = style != 2 && style != 4 && style != 5;
                QCOMPARE(html.contains(QStringLiteral(".s%1 {").arg(style)), used);
                QCOMPARE(html.contains(QStringLiteral("class=\"s%1\"").arg(style)), used);
            }
            // With a sheet, runs refer to their class only; an inline style would mean the
            // formatting was written twice.
            QVERIFY(!html.contains(QStringLiteral("<span style")));
        }
    }

    void failuresSayWhichFileAndLeaveNothingHalfDone_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("target");    // in the test folder
        QTest::addColumn<QString>("blocker");   // a folder made first, where a file should go
        QTest::addColumn<QString>("mentioned"); // in the error
        // The rows come from exportFormats(), so a new format is covered without a change here.
        // Five formats with two rows each, and the picture row below, make eleven.
        for (const ExportFormatInfo &info : exportFormats()) {
            const QByteArray name = info.name.toUtf8();
            QTest::addRow("%s: no such folder", name.constData())
                << int(info.format) << "missing/out" << QString() << "missing";
            // Target and blocker are the same name, so a folder already stands where the file
            // should go.
            QTest::addRow("%s: target is a folder", name.constData()) << int(info.format) << "out"
                                                                      << "out"
                                                                      << "out";
        }
        // The first picture can be written; the second cannot, because a folder has its name. The
        // export thus fails halfway, after one file is complete.
        QTest::newRow("html: a picture cannot be written") << int(ExportFormat::Html) << "page.html"
                                                           << "img-page-2.png"
                                                           << "img-page-2.png";
    }
    void failuresSayWhichFileAndLeaveNothingHalfDone()
    {
        QFETCH(int, format);
        QFETCH(QString, target);
        QFETCH(QString, blocker);
        QFETCH(QString, mentioned);
        const QTemporaryDir folder;
        const QDir dir(folder.path());
        if (!blocker.isEmpty())
            QVERIFY(dir.mkpath(blocker));
        // Taken after the blocker is made, so that the blocker counts as part of the folder's
        // former state.
        const QStringList before = entriesOf(folder.path());
        const ExportResult result = exportNote(everyKindOfContent(), ExportFormat(format), dir.filePath(target));
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(mentioned), qPrintable(result.error));
        // At most a complete picture before the failing one; no page, no temporary file.
        QStringList after = entriesOf(folder.path());
        // Removing a name that is not in the list does nothing, so in the other rows this leaves
        // the full listing to be compared.
        after.removeAll(QStringLiteral("img-page-1.png"));
        QCOMPARE(after, before);
    }

    // A font name comes from the note (typed in the font dialog, or with
    // pasted HTML): whatever it holds, it ends neither the style sheet nor
    // the style attribute, and a browser reads it back as the name.
    void fontNamesCannotEndTheirElement_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readBack"); // what CSS makes of it
        const QString closing = QStringLiteral("Arial</style><script>document.title='owned'</script><style>");
        QTest::newRow("closes the style element") << closing << closing;
        QTest::newRow("closes in capitals")
            << QStringLiteral("x</STYLE ><SCRIPT>") << QStringLiteral("x</STYLE ><SCRIPT>");
        QTest::newRow("quotes") << QStringLiteral("It's \"quoted\"") << QStringLiteral("It's \"quoted\"");
        // An unescaped backslash at the end would escape the closing quote, and the CSS string
        // would run on into the next declaration.
        QTest::newRow("ends in a backslash") << QStringLiteral("Arial\\") << QStringLiteral("Arial\\");
        // In CSS, \3C followed by a space means '<'. The name holds these characters literally, so
        // its backslash needs an escape of its own to be read back as a backslash.
        QTest::newRow("escapes of its own") << QStringLiteral("\\3C script\\'") << QStringLiteral("\\3C script\\'");
        QTest::newRow("ends the declaration")
            << QStringLiteral("a'; color:red; x:'") << QStringLiteral("a'; color:red; x:'");
        QTest::newRow("comment and braces") << QStringLiteral("/* } p { */") << QStringLiteral("/* } p { */");
        // HTML entities are decoded in an attribute but not in a style element, so the ampersand
        // needs different treatment on the two pages to read back the same.
        QTest::newRow("entities") << QStringLiteral("&lt;&amp;&quot;") << QStringLiteral("&lt;&amp;&quot;");
        // In text built with QString::arg(), a later call would also replace a %1 that came in
        // with the name; here the name must stay literal.
        QTest::newRow("placeholders") << QStringLiteral("%1 %2 %3") << QStringLiteral("%1 %2 %3");
        // A raw line feed, carriage return or form feed ends a CSS string early, so each has to be
        // written as an escape.
        QTest::newRow("line ends") << QStringLiteral("one\ntwo\r\nthree\fz") << QStringLiteral("one\ntwo\r\nthree\fz");
        // The final b is a hex digit: an escape for U+2029 that was not ended before it would be
        // read as 2029B.
        QTest::newRow("control characters")
            << QStringLiteral("a\x01\x1f\x7f\u0085\u2028\u2029b") << QStringLiteral("a\x01\x1f\x7f\u0085\u2028\u2029b");
        // The one row whose two columns differ: CSS has no way to express U+0000, so the name is
        // expected without it.
        QTest::newRow("a nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("ab");
        QTest::newRow("beyond ASCII") << QStringLiteral("Grüße 日本 \U0001F600")
                                      << QStringLiteral("Grüße 日本 \U0001F600");
        // The last '<' and the text after it form a closing tag in the middle of 40007 characters,
        // so neither the length nor the run of '<' before it may hide it.
        const QString veryLong = QString(20000, u'<') + QStringLiteral("/style>") + QString(20000, u'\'');
        QTest::newRow("very long") << veryLong << veryLong;
    }
    void fontNamesCannotEndTheirElement()
    {
        QFETCH(QString, name);
        QFETCH(QString, readBack);
        for (const auto &[styleSheet, html] : pagesInFont(name)) {
            QCOMPARE(plantedMarkup(html, styleSheet), QString());
            // The fixed parts of the page must occur exactly once; a name that broke out of its
            // place could swallow or repeat them.
            QCOMPARE(html.count(QStringLiteral("<title>Corvanta</title>")), 1);
            QCOMPARE(html.count(QStringLiteral("some text</span>")), 1);

            // "font-family:" has 12 characters. If it is missing, indexOf() returns -1 and start
            // becomes 11, which the check below rejects.
            const qsizetype start = html.indexOf(QStringLiteral("font-family:")) + 12;
            QVERIFY(start >= 12);
            // The attribute is cut at its closing quote and then decoded from HTML before the CSS
            // is read, in the order a browser works. A raw double quote left in the name would cut
            // it short and fail the comparison.
            const QString css =
                styleSheet ? html.mid(start) : htmlAttributeText(html.mid(start, html.indexOf(u'"', start) - start));
            qsizetype length = 0;
            QCOMPARE(cssStringValue(css, &length), std::optional(readBack));
            // What follows the string must be the writer's own text, which shows that the string
            // ended where it was meant to and not earlier.
            QVERIFY2(css.mid(length).startsWith(QStringLiteral(", sans-serif; font-size:")),
                     qPrintable(css.mid(length, 40)));
        }
    }

    // A browser without the font shows what the editor shows without it,
    // not its own default (a serif face).
    void htmlFontsNameTheirGenericFamily_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("Verdana") << QStringLiteral("Verdana") << QStringLiteral("'Verdana', sans-serif");
        QTest::newRow("a name of no known kind")
            << QStringLiteral("Kelu Hand") << QStringLiteral("'Kelu Hand', sans-serif");
        QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman")
                                         << QStringLiteral("'Times New Roman', serif");
        // The kind of font is recognised in any letter case, but the page keeps the name as it was
        // typed.
        QTest::newRow("Courier New, any case")
            << QStringLiteral("courier NEW") << QStringLiteral("'courier NEW', monospace");
        // The name contains both "Sans" and "Mono"; "Mono" decides.
        QTest::newRow("a Mono family") << QStringLiteral("Noto Sans Mono")
                                       << QStringLiteral("'Noto Sans Mono', monospace");
    }
    void htmlFontsNameTheirGenericFamily()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        for (const auto &[styleSheet, html] : pagesInFont(name)) {
            // Matching through to "; font-size:" leaves no room for a further family after the
            // generic one.
            QVERIFY2(html.contains(QStringLiteral("font-family:") + family + QStringLiteral("; font-size:")),
                     qPrintable(html));
        }
    }

    void overwritesAnExistingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("again.txt"));
        // The old file is far longer than the new seven bytes, so a tail left over from it would
        // show.
        writeFile(path, QByteArray(10000, 'x'));
        QVERIFY(exportNote(NoteBody::fromPlainText(QStringLiteral("short")), ExportFormat::Text, path).ok);
        QCOMPARE(readFile(path), QByteArray("short\r\n"));
    }

    void formatNames()
    {
        QStringList names;
        for (const ExportFormatInfo &info : exportFormats()) {
            names << info.name;
            // Each listed name must lead back to its own format, so two formats cannot share one.
            QCOMPARE(exportFormatNamed(info.name), info.format);
        }
        // The names are compared in order, so adding, renaming or moving a format means changing
        // this list too.
        QCOMPARE(names, (QStringList{"rtf", "txt", "utf16", "html", "css-html"}));
        QVERIFY(!exportFormatNamed(u"pdf"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestNoteExport)
#include "test_noteexport.moc"
