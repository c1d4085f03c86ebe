// The RTF reader behind a paste of rich text: what the RTF writer writes
// comes back, and of other programs' RTF the same subset, with what is not
// the document's text left out.

#include "passes/RtfReader.h"
#include "passes/RtfWriter.h"

#include "ExportFixtures.h"

#include <QImage>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// Puts a whole style into one string, so that a mismatch shows up as readable text in the test's
// output. Flags and background take their leading space with them and vanish when unset: plain
// text gives "Verdana 10 #000000", full formatting "Courier New 12 bius #c80000 on #ffff00".
QString looksOf(const TextStyle &style)
{
    QString flags;
    // Only the first element names std::pair; the type of the list is deduced from it and the
    // other braces follow. The order here fixes the order of the letters in the expected strings,
    // "bius".
    for (const auto &[flag, letter] : {std::pair{ffBold, 'b'}, {ffItalic, 'i'}, {ffUnderline, 'u'}, {ffStrikeOut, 's'}})
        if (style.has(flag))
            flags += QLatin1Char(letter);
    return QStringLiteral("%1 %2%3 %4%5")
        .arg(style.FontName)
        .arg(style.Size)
        .arg(flags.isEmpty() ? QString() : u' ' + flags)
        .arg(style.Color.name())
        .arg(style.BackColor.isValid() ? QStringLiteral(" on ") + style.BackColor.name() : QString());
}

// One line per paragraph: its alignment, then each item.
QStringList describe(const NoteBody &body)
{
    // An item that is neither run, rule nor picture adds nothing to its line, and an empty
    // paragraph gives just its alignment and colon, such as "1:".
    QStringList lines;
    for (const Paragraph &paragraph : body.paragraphs) {
        QString line = QString::number(paragraph.paraStyle) + u':';
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item)) {
                line += QStringLiteral(" '%1'(%2)").arg(run->text, looksOf(body.styles.at(run->style)));
            } else if (const auto *rule = std::get_if<SeparatorLine>(&item)) {
                line += QStringLiteral(" rule %1 %2").arg(rule->width).arg(rule->color.name());
            } else if (const auto *picture = std::get_if<Picture>(&item)) {
                // The size comes from decoding the bytes, not from what the RTF claimed, so
                // damaged picture data would show as 0x0.
                const QImage image = QImage::fromData(picture->data);
                line += QStringLiteral(" %1 %2x%3")
                            .arg(QString::fromLatin1(picture->format))
                            .arg(image.width())
                            .arg(image.height());
            }
        }
        lines << line;
    }
    return lines;
}

// The style handed to the reader for text whose RTF sets none. Its face, size and green differ
// from the initial style, so "Caret Face 11 #008000" in an expectation proves that the reader fell
// back to it.
TextStyle caret()
{
    TextStyle style = TextStyleSheet::initial().at(0);
    style.FontName = QStringLiteral("Caret Face");
    style.Size = 11;
    style.Color = QColor(0, 0x80, 0);
    return style;
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    // Every kind of content the writer writes reads back: a separator
    // within text becomes the paragraph of its own it is in RTF, a bitmap
    // the PNG it was written as, bytes that were no picture nothing.
    void whatTheWriterWritesReadsBack()
    {
        // The caret's face appears nowhere in the expected lines: the writer states font, size and
        // colour for all this text, so nothing may fall back to the caret's style.
        const NoteBody read = rtfToBody(bodyToRtf(everyKindOfContent()), caret());
        const QString plain = QStringLiteral("Verdana 10 #000000");
        QCOMPARE(describe(read),
                 (QStringList{
                     "0: 'Plain start '(" + plain +
                         ") 'loud words'(Courier New 12 bius #c80000 on #ffff00) ' {braces} \\ back <tag> & \"q\"'(" +
                         plain + ")",
                     "1: 'Centred heading'(Arial 10 b #0000ff)",
                     "2: 'Right keywords'(Arial 8 i #800000)",
                     "3: 'Justified: \u03A9mega \u65E5\u672C \u20AC \u00E9 \U0001F600'(Odd \"Font\" <&> 20 #000000)",
                     "0: rule 1 #000000",
                     "0: rule 3 #000080",
                     "0: rule 6 #ff0000",
                     "1: png 4x3",
                     "0: 'x'(" + plain + ")",
                     "0: rule 1 #000000",
                     "0: 'y'(" + plain + ")",
                     "0:",
                     "0: png 2x2 'after picture'(" + plain + ")",
                     "0:",
                 }));
    }

    // A note that ends in a separator line keeps it; one ending in an empty
    // paragraph keeps that too, and nothing is added after either.
    void theLastParagraphIsKept_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<QStringList>("read");
        // Leaves the body's styles at their default, whose style 0 is the Verdana 10 in black that
        // the rows expect.
        const auto bodyOf = [](std::vector<Paragraph> paragraphs) {
            NoteBody body;
            body.paragraphs = std::move(paragraphs);
            return body;
        };
        // The digit before the colon is the alignment's value: paLeft gives 0, paCenter 1 and
        // paRight 2.
        QTest::newRow("a separator last")
            << bodyOf({Paragraph{paLeft, {TextRun{0, "abc"}}}, Paragraph{paLeft, {SeparatorLine{3, QColor(0x808080)}}}})
            << QStringList{"0: 'abc'(Verdana 10 #000000)", "0: rule 3 #808080"};
        QTest::newRow("an empty paragraph last")
            << bodyOf({Paragraph{paRight, {TextRun{0, "abc"}}}, Paragraph{paCenter, {}}})
            << QStringList{"2: 'abc'(Verdana 10 #000000)", "1:"};
        QTest::newRow("text last") << bodyOf({Paragraph{paLeft, {TextRun{0, "abc"}}}})
                                   << QStringList{"0: 'abc'(Verdana 10 #000000)"};
    }
    void theLastParagraphIsKept()
    {
        QFETCH(NoteBody, body);
        QFETCH(QStringList, read);
        QCOMPARE(describe(rtfToBody(bodyToRtf(body), caret())), read);
    }

    // Other programs' RTF: their tables, the text that is not the
    // document's and their escapes.
    void otherProgramsRtf_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("read");
        // Sizes are in half points, so \fs24 reads as 12. The empty first entry of the colour
        // table is number 0, which makes \cf1 the red one. Text outside the inner group names no
        // colour and keeps the caret's green. After \b0 the first space ends the control word and
        // the second is text, hence ' plain'.
        QTest::newRow("word processor header")
            << QByteArray(
                   "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\panose "
                   "02020603050405020304};}"
                   "{\\f1\\fswiss Verdana;}}{\\colortbl;\\red255\\green0\\blue0;}"
                   "{\\stylesheet{\\s0 Normal;}}{\\info{\\title A title}{\\author Someone}}{\\*\\generator Writer;}"
                   "{\\*\\pgdsctbl{\\pgdsc0 Default;}}\\pard\\plain\\s0\\f1\\fs24 Hello {\\b\\cf1 bold red}\\b0  "
                   "plain\\par}")
            << QStringList{
                   "0: 'Hello '(Verdana 12 #008000) 'bold red'(Verdana 12 b #ff0000) ' plain'(Verdana 12 #008000)"};
        QTest::newRow("unicode with its fallback") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\uc2\\f0\\fs20 "
                                                                 "a\\u8364\\'80\\'80b\\uc1\\u-10179\\'3f\\u-8704?c}")
                                                   << QStringList{"0: 'a\u20ACb\U0001F600c'(Arial 10 #008000)"};
        QTest::newRow("code page bytes, tabs, line breaks")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9\\tab x\\line y \\emdash\\~z\\par}")
            << QStringList{"0: 'caf\u00E9\tx\u2028y \u2014\u00A0z'(Caret Face 11 #008000)"};
        QTest::newRow("a field: its result, not its instruction")
            << QByteArray(
                   "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt the page}}.\\par}")
            << QStringList{"0: 'see the page.'(Caret Face 11 #008000)"};
        // \pard puts the alignment back to left, so the third paragraph reads as 0 although the
        // one before it was justified.
        QTest::newRow("paragraphs and alignments")
            << QByteArray("{\\rtf1\\pard\\qc one\\par\\pard\\qj two\\par\\pard three\\par}")
            << QStringList{"1: 'one'(Caret Face 11 #008000)", "3: 'two'(Caret Face 11 #008000)",
                           "0: 'three'(Caret Face 11 #008000)"};
        QTest::newRow("ignorable groups and unknown words")
            << QByteArray("{\\rtf1{\\*\\unknowndest hidden}\\kerning2\\rtlch\\fcs1 shown{\\*\\bkmkstart b} text\\par}")
            << QStringList{"0: 'shown text'(Caret Face 11 #008000)"};
        // \shppict is read in spite of its \* mark, while the \blipuid group inside it must be
        // dropped, or its hex digits would run into the picture's data. The RTF says 1 by 1, but
        // the PNG's own 3 by 2 counts.
        QTest::newRow("a picture for shape readers, not its copy for others")
            << QByteArray("{\\rtf1{\\*\\shppict{\\pict{\\*\\blipuid 0123456789abcdef}\\pngblip\\picw1\\pich1 ") +
                imageBytes(QSize(3, 2), Qt::red, "PNG").toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}\\par}"
            << QStringList{"0: png 3x2"};
        // The picture is dropped but its paragraph stays, as a line without items.
        QTest::newRow("a metafile alone: nothing")
            << QByteArray("{\\rtf1{\\pict\\wmetafile8 0102}\\par}") << QStringList{"0:"};
        QTest::newRow("not RTF") << QByteArray("plain words") << QStringList{};
        // Groups still open at the end lose nothing: the text read so far is kept with its bold.
        QTest::newRow("cut short") << QByteArray("{\\rtf1 {\\b half")
                                   << QStringList{"0: 'half'(Caret Face 11 b #008000)"};
        // Surplus closing braces neither end the reading nor lose the style, so 'a' and 'b' come
        // out as a single run.
        QTest::newRow("closes more than it opens")
            << QByteArray("{\\rtf1 a}}}b\\par}") << QStringList{"0: 'ab'(Caret Face 11 #008000)"};
    }
    void otherProgramsRtf()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, read);
        QCOMPARE(describe(rtfToBody(rtf, caret())), read);
    }
};

QTEST_GUILESS_MAIN(TestRtfReader)
#include "test_rtfreader.moc"
