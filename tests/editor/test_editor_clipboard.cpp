/*
 * Drives NoteEditor's copy and paste through the application's clipboard and compares the
 * resulting note with an expected one. Typically a test builds a NoteBody from the fixtures, loads
 * it, sets a caret or selection, pastes, and reads the result back with body(), toPlainText() or
 * storeBody(). The clipboard is the one state the tests share, so a test fills it, by copying or
 * with its own QMimeData, before it pastes. Expected style numbers count on the six entries of
 * TextStyleSheet::initial(), which makes 6 the first index a note or a paste can add.
 */
#include "EditorFixtures.h"
#include "TestFiles.h"

#include "editor/EditorClipboard.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Goes through the real clipboard, so the editor chooses the format itself. Ownership of data
// passes to the clipboard: hand over a fresh heap object and neither delete nor reuse it
// afterwards.
void pasteFromClipboard(NoteEditor &editor, QMimeData *data)
{
    QApplication::clipboard()->setMimeData(data);
    editor.paste();
}

// Clipboard contents in one format only, as another program may offer them.
// The clipboard takes them over when they are pasted.
QMimeData *htmlData(const QString &html)
{
    auto *data = new QMimeData;
    data->setHtml(html);
    return data;
}

QMimeData *textData(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}

// What a run looks like, without the style's name and character set, which
// HTML does not carry.
QString looks(const TextStyle &style)
{
    // Works on a copy, because the caller's style usually sits in a style table that must stay as
    // it is.
    TextStyle shown = style;
    shown.StyleName.clear();
    shown.Charset = 0;
    return describeStyle(shown);
}

// Starts from initial entry 0, so the name, size and colours stay those of the normal style and
// only the font name and the italics are set here.
TextStyle italicNormal()
{
    TextStyle style = TextStyleSheet::initial().at(0);
    style.FontName = "Verdana";
    style.Style = ffItalic;
    return style;
}

// Title |marked / <line 3 red> / before <picture> after     (styles 6, 7 appended)
NoteBody sourceBody()
{
    // The second list follows the six initial styles, so markedStyle() is entry 6 and
    // italicNormal() entry 7. The three paragraphs differ in alignment, which lets a test see
    // whether a pasted paragraph kept its own or took the caret's.
    return bodyOf({para(paCenter, {run(1, "Title "), run(6, "marked")}),
                   para(paLeft, {separator(3, QColor(255, 0, 0))}),
                   para(paRight, {run(0, "before "), pngPicture(Qt::red), run(7, "after")})},
                  {markedStyle(), italicNormal()});
}

} // namespace

// Qt Test runs each private slot as a test. A slot named like another with _data added is not a
// test itself: it fills the table, and its partner runs once for each row, reading the columns
// with QFETCH by the same names and types.
class TestEditorClipboard : public QObject {
    Q_OBJECT
private slots:
    // The target already holds a style of its own at index 6, the index "marked" has in the
    // source. A paste that copied style numbers unchanged would show "marked" in Times New Roman,
    // so the numbers have to be mapped: source 6 becomes 7 and source 7 becomes 8, while 0 and 1
    // stay.
    void copyAndPasteBetweenEditorsKeepsStyles()
    {
        NoteEditor source;
        source.setBody(sourceBody());
        // From "tle marked" to "af": positions 2 .. 25 ("Title marked" 0-12,
        // line 13, "before " 15-21, picture 22, "after" 23-27).
        select(source, 2, 25);
        source.copy();

        TextStyle times = TextStyleSheet::initial().at(0);
        times.FontName = "Times New Roman";
        times.Size = 14;
        NoteEditor target;
        target.setBody(bodyOf({para(paLeft, {run(0, "start"), run(6, "!")})}, {times}));
        // Position 5 lies between "start" and "!", so the paste must split the paragraph: "start"
        // goes before the first pasted piece and "!" ends up behind "af" in the last one.
        placeCaret(target, 5);
        // Made after setBody(), so that loading the note cannot account for the signals counted
        // below.
        QSignalSpy changed(&target, &NoteEditor::noteChanged);
        target.paste();

        // The styles the target lacks are appended in the order met; equal
        // entries are reused; the first pasted paragraph joins the caret's.
        const NoteBody expected =
            bodyOf({para(paLeft, {run(0, "start"), run(1, "tle "), run(7, "marked")}),
                    para(paLeft, {separator(3, QColor(255, 0, 0))}),
                    para(paRight, {run(0, "before "), pngPicture(Qt::red), run(8, "af"), run(6, "!")})},
                   {times, markedStyle(), italicNormal()});
        // The descriptions come first because a mismatch there prints readable text; the
        // comparison of the whole bodies after it would only report false.
        QCOMPARE(describe(target.body()), describe(expected));
        QVERIFY(target.body() == expected);
        QVERIFY(changed.count() > 0);

        // Pasting once more finds every style in place.
        target.paste();
        // Six initial entries, one Times New Roman and the two appended by the first paste make 9.
        // A second paste that failed to recognise its own entries would go beyond that.
        QCOMPARE(target.textStyles().count(), 9);
    }

    void copyOffersOwnFormatHtmlAndText()
    {
        NoteEditor source;
        source.setBody(sourceBody());
        // 0 to 28 is the whole note: the last paragraph starts at 15 and holds 7 + 1 + 5
        // positions.
        select(source, 0, 28);
        source.copy();
        // This object belongs to the clipboard and is valid only until the contents change. The
        // second copy() below replaces it, which is why the image is then read through a new
        // mimeData() call.
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(clipboardformat::NoteMimeType));
        const DecodedBody copied = decodeBody(data->data(clipboardformat::NoteMimeType));
        QCOMPARE(copied.source, DecodedBody::Native);
        QVERIFY(copied.body == sourceBody());
        // In plain text a line becomes 80 equals signs in a row of its own, and a picture leaves
        // nothing behind, so "before " and "after" meet directly.
        QCOMPARE(data->text(), QStringLiteral("Title marked\n%1\nbefore after").arg(QString(80, u'=')));
        QVERIFY(data->hasHtml());
        QVERIFY(data->html().contains("marked"));
        QVERIFY(!data->hasImage());

        // One picture alone also goes as an image.
        select(source, 22, 23);
        source.copy();
        const QImage image = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
        // 6 by 4 is the size of the fixture's picture, so the image offered is the picture itself
        // and not a rendering of the selection.
        QCOMPARE(image.size(), QSize(6, 4));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    }

    // Copies four differently styled runs, keeps only the HTML and pastes that, so the looks must
    // survive without the note's own format. The last run has characters that need escaping and a
    // double space, which HTML would otherwise fold into one.
    void copiedHtmlKeepsTheLooks()
    {
        NoteEditor source;
        source.setBody(bodyOf({para(paCenter,
                                    {run(1, "Heading "), run(6, "marked "), run(4, "link"),
                                     run(7, " italic <&> \"quoted\"  two spaces")})},
                              {markedStyle(), italicNormal()}));
        // characterCount() includes the paragraph mark that ends every QTextDocument, so the last
        // position a selection can reach is one less.
        select(source, 0, source.document()->characterCount() - 1);
        source.copy();
        // The HTML is taken out as a string here, before the paste replaces the clipboard contents
        // it comes from.
        QMimeData *htmlOnly = htmlData(QApplication::clipboard()->mimeData()->html());

        NoteEditor target;
        pasteFromClipboard(target, htmlOnly);
        const NoteBody pasted = target.body();
        QCOMPARE(pasted.paragraphs.size(), size_t(1));
        QCOMPARE(pasted.paragraphs[0].paraStyle, int(paLeft)); // joins the caret's paragraph
        const auto &items = pasted.paragraphs[0].items;
        QCOMPARE(items.size(), size_t(4));
        const QStringList texts = {"Heading ", "marked ", "link", " italic <&> \"quoted\"  two spaces"};
        const QList<TextStyle> styles = {TextStyleSheet::initial().at(1), markedStyle(),
                                         TextStyleSheet::initial().at(4), italicNormal()};
        for (int i = 0; i < 4; ++i) {
            const auto &r = std::get<TextRun>(items[size_t(i)]);
            QCOMPARE(r.text, texts[i]);
            // Compared by looks and not by index, since the target builds its own entries and
            // their numbers need not match the source's.
            QCOMPARE(looks(target.textStyles().at(r.style)), looks(styles[i]));
        }
    }

    void copiedHtmlKeepsPicturesAndLines()
    {
        const Picture picture = pngPicture(Qt::blue);
        // Calls the HTML writer directly, without an editor or a selection. The line goes in 6
        // thick and red and is expected back as 1 thick and black.
        QMimeData *htmlOnly = htmlData(bodyToClipboardHtml(
            bodyOf({para(paLeft, {run(0, "a"), picture, run(0, "b")}), para(paLeft, {separator(6, Qt::red)})})));
        NoteEditor target;
        pasteFromClipboard(target, htmlOnly);
        // Pictures keep their bytes; other programs' rules have no thickness.
        QCOMPARE(describe(target.body()).mid(6),
                 QStringList({"para 0: [0]'a' <picture png, " + QString::number(picture.data.size()) + " bytes> [0]'b'",
                              "para 0: <line 1 #000000>"}));
        // The description shows only the format and the number of bytes, so the picture's content
        // needs this comparison of its own.
        QVERIFY(std::get<Picture>(target.body().paragraphs[0].items[1]) == picture);
    }

    // The picture's format and the font name come from the note: neither
    // may end the element it stands in, and pasting the HTML gives back the
    // picture's bytes (as PNG where the format is not one browsers show) and
    // the font name.
    void copiedHtmlHoldsNothingTheNotePlanted_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("mimeType"); // empty: no picture comes out
        QTest::addColumn<bool>("sameBytes");
        QTest::newRow("png") << QByteArray("png") << "image/png" << true;
        QTest::newRow("capitals") << QByteArray("PNG") << "image/png" << true;
        // The format closes the src attribute and opens a script and a second image. Were it
        // copied into the data URL as it stands, the count of "<img" would be 2 and the search for
        // "<script" would succeed.
        QTest::newRow("script in the format")
            << QByteArray("png;base64,\"><script>alert(1)</script><img src=\"x") << "image/png" << true;
        QTest::newRow("unknown format") << QByteArray("x-unknown") << "image/png" << true;
        QTest::newRow("no format") << QByteArray() << "image/png" << true;
    }
    void copiedHtmlHoldsNothingTheNotePlanted()
    {
        QFETCH(QByteArray, format);
        QFETCH(QString, mimeType);
        QFETCH(bool, sameBytes);
        TextStyle hostile = TextStyleSheet::initial().at(0);
        // The name holds an apostrophe, a semicolon, a double quote, tags and an entity, so it
        // could end the CSS string, the declaration, the attribute or the element. The "&amp;" at
        // the end shows uneven escaping: decoded once too often, it would come back as "&" and the
        // name would differ.
        hostile.FontName = QStringLiteral("Arial'; color:red\"</span></p><script>alert(2)</script>&amp;");
        Picture picture = pngPicture(Qt::blue);
        picture.format = format;
        const QString html = bodyToClipboardHtml(bodyOf({para(paLeft, {run(6, "a"), picture})}, {hostile}));
        QVERIFY2(!html.contains(u"<script", Qt::CaseInsensitive), qPrintable(html.left(400)));
        QCOMPARE(html.count(u"<img"), 1);
        QVERIFY(html.contains(QStringLiteral("<img src=\"data:") + mimeType + QStringLiteral(";base64,")));

        NoteEditor target;
        pasteFromClipboard(target, htmlData(html));
        const NoteBody pasted = target.body();
        const auto &items = pasted.paragraphs.front().items;
        QCOMPARE(items.size(), size_t(2));
        // It is not enough that the markup stays whole: the odd font name must come back letter
        // for letter, so dropping or replacing characters would fail here.
        QCOMPARE(target.textStyles().at(std::get<TextRun>(items[0]).style).FontName, hostile.FontName);
        QCOMPARE(std::get<Picture>(items[1]).data == pngPicture(Qt::blue).data, sameBytes);
    }

    void pastedHtmlFindsOrAppendsStyles_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("caret"); // 0: in "normal" (style 0); 8: in "heading" (style 1)
        QTest::addColumn<int>("style"); // expected index; 7 means appended
        QTest::addColumn<TextStyle>("looks");

        // Style 6 is a "Normal text" in Arial 12 bold red, as an earlier paste left it.
        TextStyle redArial = TextStyleSheet::initial().at(0);
        // The test function builds the same style again and loads it as entry 6. Both copies must
        // stay equal, because the rows that expect index 6 rely on finding it there.
        redArial.FontName = "Arial";
        redArial.Size = 12;
        redArial.Style = ffBold;
        redArial.Color = QColor(255, 0, 0);
        TextStyle boldNormal = TextStyleSheet::initial().at(0);
        boldNormal.Style = ffBold;
        TextStyle linkNormal = TextStyleSheet::initial().at(0);
        linkNormal.Jump = true;
        TextStyle greenHeading = TextStyleSheet::initial().at(1);
        greenHeading.Color = QColor(0, 128, 0);
        greenHeading.BackColor = QColor(255, 255, 0);

        QTest::newRow("no formatting takes the caret style")
            << "<span>x</span>" << 0 << 0 << TextStyleSheet::initial().at(0);
        QTest::newRow("no formatting, caret in a heading") << "x" << 8 << 1 << TextStyleSheet::initial().at(1);
        QTest::newRow("the looks of the caret style")
            << "<span style=\"font-family:'Verdana'; font-size:10pt; font-weight:400; color:#000000\">x</span>" << 0
            << 0 << TextStyleSheet::initial().at(0);
        QTest::newRow("an equal appended entry is reused")
            << "<span style=\"font-family:Arial; font-size:12pt; font-weight:700; color:#ff0000\">x</span>" << 0 << 6
            << redArial;
        QTest::newRow("bold is appended") << "<b>x</b>" << 0 << 7 << boldNormal;
        // CSS counts 96 pixels and 72 points to the inch, so 16px is 16 * 72 / 96 = 12pt. That
        // makes the run equal to entry 6, which must then be reused.
        QTest::newRow("pixel sizes become points")
            << "<span style=\"font-size:16px; font-weight:bold; font-family:Arial; color:red\">x</span>" << 0 << 6
            << redArial;
        // Only the two colours are given, so the font, size and the rest must come from the
        // caret's heading style, and the result is a new entry based on style 1.
        QTest::newRow("colour and background on a heading")
            << "<span style=\"color:#008000; background-color:#ffff00\">x</span>" << 8 << 7 << greenHeading;
        // Black and no underline are spelled out to cancel the usual look of a link, so that Jump
        // is the only difference from the normal style.
        QTest::newRow("a link becomes a jump")
            << "<a href=\"https://example.org/\" style=\"color:#000000; text-decoration:none\">x</a>" << 0 << 7
            << linkNormal;
    }
    void pastedHtmlFindsOrAppendsStyles()
    {
        QFETCH(QString, html);
        QFETCH(int, caret);
        QFETCH(int, style);
        QFETCH(TextStyle, looks);
        TextStyle redArial = TextStyleSheet::initial().at(0);
        redArial.FontName = "Arial";
        redArial.Size = 12;
        redArial.Style = ffBold;
        redArial.Color = QColor(255, 0, 0);
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "normal "), run(1, "heading")})}, {redArial}));
        // "normal " fills positions 0 to 6, so caret 8 stands after the "h" of "heading", inside
        // the run with style 1.
        placeCaret(editor, caret);

        auto *data = new QMimeData;
        data->setHtml(html);
        // Offered beside the HTML to prove that HTML wins. Were this text pasted, the final check
        // would find its other letters left over after removing "x".
        data->setText("the text should not be used");
        pasteFromClipboard(editor, data);

        const NoteBody body = editor.body();
        const auto &items = body.paragraphs.at(0).items;
        // The note's own text has no "x", so the first run containing one is the pasted run, or
        // the run it was merged into when the styles are equal.
        const auto pasted = std::find_if(items.begin(), items.end(), [](const BodyItem &item) {
            return std::get<TextRun>(item).text.contains(u'x');
        });
        QVERIFY(pasted != items.end());
        QCOMPARE(std::get<TextRun>(*pasted).style, style);
        // The table starts with 7 entries. An expected style of 0, 1 or 6 leaves it at 7, and an
        // expected 7 gives max(7, 8) = 8, so exactly one entry was added.
        QCOMPARE(editor.textStyles().count(), std::max(7, style + 1));
        QCOMPARE(describeStyle(editor.textStyles().at(style)), describeStyle(looks));
        QCOMPARE(editor.toPlainText().remove("x"), QStringLiteral("normal heading"));
    }

    void pastingTheSameLooksAgainAppendsNothing()
    {
        NoteEditor editor;
        pasteFromClipboard(editor, htmlData("<i>one</i> <u>two</u>"));
        // Italic is met first and becomes entry 6, underline entry 7, which gives 8 with the six
        // initial ones.
        QCOMPARE(editor.textStyles().count(), 8);
        placeCaret(editor, 4); // after "one ", in style 0
        // The order is reversed on purpose: underline must find 7 and italic 6 by their looks, not
        // by the order in which they arrive.
        pasteFromClipboard(editor, htmlData("<u>three</u><i>four</i>"));
        QCOMPARE(editor.textStyles().count(), 8);
        QCOMPARE(describe(editor.body()).mid(8), QStringList{"para 0: [6]'one' [0]' ' [7]'three' [6]'four' [7]'two'"});
    }

    // The paste lands between "A" and "B" of a right-aligned paragraph. "one" joins "A" and keeps
    // the right alignment, the break makes "two" a paragraph of its own with the HTML's alignment,
    // and "B" ends up alone behind the table. Text without formatting takes style 1 from the caret
    // throughout.
    void pastedHtmlParagraphsRulesAndBreaks()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paRight, {run(1, "AB")})}));
        placeCaret(editor, 1);
        pasteFromClipboard(editor,
                           htmlData("<p>one<br>two</p><hr><p align=\"center\">three</p>"
                                    "<table><tr><td>cell</td></tr></table>"));
        QCOMPARE(describe(editor.body()).mid(6),
                 QStringList({
                     "para 2: [1]'Aone'",
                     "para 0: [1]'two'",
                     "para 0: <line 1 #000000>",
                     "para 1: [1]'three'",
                     "para 0: [1]'cell'",
                     "para 0: [1]'B'",
                 }));
        // The table stays a table: its cell is a cell of the note's table,
        // and the text after the caret follows the table.
        const NoteBody body = editor.body();
        QCOMPARE(body.blocks.size(), size_t(1));
        // The paragraph before the last is the cell and refers to the only block, number 0; the -1
        // on the last one means that it belongs to no block.
        QCOMPARE(body.paragraphs.at(body.paragraphs.size() - 2).block, 0);
        QCOMPARE(body.paragraphs.back().block, -1);
    }

    // Rich text from a program that offers only RTF (a word processor, or
    // `xclip -t text/rtf`) is pasted with its looks by Ctrl+V; RTF comes
    // after HTML and before plain text, and RTF that holds nothing gives way
    // to the text beside it. The last paragraph mark ends the last pasted
    // paragraph; it adds no empty one.
    void pastedRtfKeepsItsLooks_data()
    {
        // \fs counts half points, so \fs24 is 12pt. The colour table begins with an empty entry 0,
        // which makes \cf1 the red one, and \'e9 is the é of "café".
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                               "\\pard\\qc\\f0\\fs24\\b\\cf1 bold red\\par\\pard\\plain\\f0\\fs24 caf\\'e9\\par}";
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pasted"); // the paragraphs' text
        QTest::newRow("RTF alone") << rtf << QString() << QString() << QStringList{"[bold red", "caf\u00E9]"};
        QTest::newRow("RTF before text") << rtf << QString() << "plain" << QStringList{"[bold red", "caf\u00E9]"};
        QTest::newRow("HTML before RTF") << rtf << "<p>from html</p>" << QString() << QStringList{"[from html]"};
        // The only content is a title in the document information, which is not body text, so the
        // RTF yields nothing to paste and "plain" must be used.
        QTest::newRow("RTF of nothing: the text")
            << QByteArray("{\\rtf1 {\\info{\\title t}}}") << QString() << "plain" << QStringList{"[plain]"};
    }
    void pastedRtfKeepsItsLooks()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QStringList, pasted);
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "[]")})}));
        placeCaret(editor, 1);
        auto *data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), rtf);
        // An empty column means that the format is not offered at all, which differs from offering
        // it with empty content.
        if (!html.isEmpty())
            data->setHtml(html);
        if (!text.isEmpty())
            data->setText(text);
        QApplication::clipboard()->setMimeData(data);
        QVERIFY(canPasteMimeData(QApplication::clipboard()->mimeData()));
        // Uses the key and not paste(), so the shortcut's own path through the editor is covered
        // too.
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        const NoteBody body = editor.body();
        QStringList texts;
        for (const Paragraph &paragraph : body.paragraphs) {
            QString line;
            for (const BodyItem &item : paragraph.items)
                if (const auto *r = std::get_if<TextRun>(&item))
                    line += r->text;
            texts << line;
        }
        QCOMPARE(texts, pasted);
        // Two paragraphs are expected only in the rows where the RTF is used, so only there can
        // its formatting be checked.
        if (pasted.size() == 2) {
            const Paragraph &first = body.paragraphs.front();
            // The first run of this paragraph is the "[" that stood before the caret; the bold red
            // run follows it as the last.
            const auto &boldRed = std::get<TextRun>(first.items.back());
            QCOMPARE(boldRed.text, QStringLiteral("bold red"));
            TextStyle expected = TextStyleSheet::initial().at(0);
            expected.FontName = QStringLiteral("Courier New");
            expected.Size = 12;
            expected.Style = ffBold;
            expected.Color = QColor(255, 0, 0);
            QCOMPARE(looks(body.styles.at(boldRed.style)), looks(expected));
        }
    }

    void pastedTextTakesTheCaretStyles()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paCenter, {run(1, "[]")})}));
        placeCaret(editor, 1);
        // Four kinds of line end give five paragraphs. "\r\n" must count as one break, or an empty
        // paragraph would appear between "two" and "three".
        pasteFromClipboard(editor, textData("one\ntwo\r\nthree\rfour\u2028five"));
        QCOMPARE(describe(editor.body()).mid(6),
                 QStringList({"para 1: [1]'[one'", "para 1: [1]'two'", "para 1: [1]'three'", "para 1: [1]'four'",
                              "para 1: [1]'five]'"}));
        // Plain text brings no looks, so the style table must stay exactly the initial one.
        QCOMPARE(editor.textStyles(), TextStyleSheet::initial());
    }

    void pastedImageBecomesPngPicture()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "ab")})}));
        placeCaret(editor, 1);
        QImage image(3, 5, QImage::Format_RGB32);
        image.fill(Qt::green);
        auto *data = new QMimeData;
        data->setImageData(image);
        pasteFromClipboard(editor, data);
        const NoteBody body = editor.body();
        QCOMPARE(body.paragraphs.size(), size_t(1));
        const auto &items = body.paragraphs[0].items;
        QCOMPARE(items.size(), size_t(3));
        const auto &picture = std::get<Picture>(items[1]);
        QCOMPARE(picture.format, QByteArray("png"));
        // The PNG signature. The escape ends after 89 because "P" is not a hexadecimal digit.
        QVERIFY(picture.data.startsWith("\x89PNG"));
        const QImage back = QImage::fromData(picture.data, "PNG");
        QCOMPARE(back.size(), QSize(3, 5));
        // PNG loses nothing, so the colour can be compared exactly after decoding.
        QCOMPARE(back.pixelColor(1, 1), QColor(Qt::green));
    }

    // Pasted HTML may name a file of this computer as a picture: it is read
    // as a picked file is (a regular file only, within its size), so a FIFO
    // without a writer or a link to /dev/zero cannot hold the window (an
    // alarm ends the test should the paste wait); such a picture is left
    // out, a real one is taken with its own bytes.
    void picturesNamedByPastedHtmlAreReadSafely_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a PNG file") << "png" << true;
        QTest::newRow("FIFO without a writer") << "fifo" << false;
        QTest::newRow("link to /dev/zero") << "link to /dev/zero" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("/proc/self/status") << "/proc/self/status" << false;
    }
    void picturesNamedByPastedHtmlAreReadSafely()
    {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString picked = dir.filePath(QStringLiteral("picture.png"));
        QImage image(3, 5, QImage::Format_RGB32);
        image.fill(Qt::green);
        if (kind == u"png")
            QVERIFY(image.save(picked, "PNG"));
        else
            ::testing::makeOddFile(kind, picked);
        // A kind that begins with a slash is itself the path to name in the HTML; the others stand
        // for something made at the path in the temporary folder.
        const QString source = kind.startsWith(u'/') ? kind : picked;
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "ab")})}));
        placeCaret(editor, 1);
        ::alarm(10);
        // alarm() raises SIGALRM after 10 seconds, which ends the whole process by default, so a
        // paste that blocks cannot stall the run. alarm(0) afterwards cancels it; otherwise it
        // would strike a later test.
        pasteFromClipboard(editor,
                           htmlData(QStringLiteral("x<img src=\"%1\">y").arg(QUrl::fromLocalFile(source).toString())));
        ::alarm(0);
        const NoteBody body = editor.body();
        int pictures = 0;
        for (const BodyItem &item : body.paragraphs.at(0).items) {
            if (const auto *picture = std::get_if<Picture>(&item)) {
                ++pictures;
                // The leading :: is needed: with the using directives above, a plain "testing"
                // could mean the global namespace or corvanta::testing.
                QCOMPARE(picture->data, ::testing::readFile(picked));
            }
        }
        QCOMPARE(pictures, taken ? 1 : 0);
    }

    // Positions 2 to 25 span all three paragraphs, the line and the picture; "Ti" and "ter" remain
    // around the pasted text. A single undo() must bring everything back, and comparing the stored
    // bytes covers styles and alignment as well as text. Were removal and insertion separate
    // steps, one undo would leave the note without its middle.
    void pasteReplacesTheSelectionInOneUndoStep()
    {
        NoteEditor editor;
        editor.setBody(sourceBody());
        const QByteArray stored = editor.storeBody();
        select(editor, 2, 25);
        pasteFromClipboard(editor, textData("X\nY"));
        QCOMPARE(editor.toPlainText(), QStringLiteral("TiX\nYter"));
        editor.undo();
        QCOMPARE(editor.storeBody(), stored);
    }

    void nothingToPaste_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("mimeType");
        QTest::newRow("unknown data") << false << "application/x-unknown";
        // The data here is text the editor could otherwise paste, so only the read-only state can
        // stop it.
        QTest::newRow("read-only editor") << true << "text/plain";
    }
    void nothingToPaste()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, mimeType);
        NoteEditor editor;
        editor.setBody(sourceBody());
        const QByteArray stored = editor.storeBody();
        editor.setReadOnly(readOnly);
        // Watches from after the loading on, so a count of 0 means that the refused paste reported
        // no change, not just that the content came out equal.
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        auto *data = new QMimeData;
        data->setData(mimeType, "pasted");
        pasteFromClipboard(editor, data);
        QCOMPARE(editor.storeBody(), stored);
        QCOMPARE(changed.count(), 0);
    }

    // The bytes carry the type of the note's own format but do not hold a readable body. The paste
    // must then go on to the text beside them and not stop empty-handed.
    void damagedOwnFormatFallsBackToText()
    {
        NoteEditor editor;
        auto *data = new QMimeData;
        data->setData(clipboardformat::NoteMimeType, "CVNB damaged");
        data->setText("fallback");
        pasteFromClipboard(editor, data);
        QCOMPARE(editor.toPlainText(), QStringLiteral("fallback"));
    }
};

QTEST_MAIN(TestEditorClipboard)
#include "test_editor_clipboard.moc"
