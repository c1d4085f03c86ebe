/*
 * Tests the codec that turns a note body into bytes and back, in three layout versions, and the
 * text scan that reads the same bytes without building a body. Bytes come from two sources: the
 * encoder itself, for round trips, and a builder that writes the layout by hand, so that an error
 * shared by encoder and decoder cannot hide. Well-formed bytes must come back equal and encode to
 * the same bytes again, while damaged ones must be refused by decoder and scan alike. Bytes
 * without the signature go down another path and are read as plain text. Further tests cover the
 * conversion to plain text and the style table, and no test leaves state behind for the next.
 */
#include "document/Utf8.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"

#include "ScannedBodyText.h"
#include "StructuredBody.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <optional>

using namespace corvanta;
using corvanta::testing::paragraphTexts;
using corvanta::testing::ScannedBodyText;

// QTest::addColumn() and QFETCH pass values through Qt's meta type system, so the types used as
// columns are declared to it here. The macro specialises a Qt template and has to stand outside
// any namespace.
Q_DECLARE_METATYPE(corvanta::NoteBody)
Q_DECLARE_METATYPE(corvanta::ListFormat)

namespace {

// Sets only the alignment and the items; heading, list, block and the other fields keep their
// defaults. Bodies built with it therefore use nothing that needs a later layout version unless an
// item does.
Paragraph paragraph(int paraStyle, std::vector<BodyItem> items)
{
    Paragraph p;
    p.paraStyle = paraStyle;
    p.items = std::move(items);
    return p;
}

// Every kind of item and style a note can hold.
NoteBody richBody()
{
    NoteBody body;
    // Starting from copies of existing entries means that fields not set below still hold usable
    // values. append() returns the new entry's index, which the runs further down refer to.
    TextStyle marked = body.styles.at(0);
    marked.StyleName = QStringLiteral("Marked");
    marked.FontName = QStringLiteral("Times New Roman");
    marked.Size = 14;
    marked.Style = ffBold | ffItalic | ffUnderline | ffStrikeOut;
    marked.Color = QColor(10, 20, 30);
    marked.BackColor = QColor(255, 255, 0);
    marked.Charset = 238;
    const int markedIndex = body.styles.append(marked);
    TextStyle link = body.styles.at(4);
    link.StyleName = QStringLiteral("Link \u00E9t\u00E9");
    // Black is a real back colour with the value 0. It must not be confused with having none,
    // which is an invalid QColor and is stored through a separate flag.
    link.BackColor = QColor(0, 0, 0);
    const int linkIndex = body.styles.append(link);

    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    // The explicit length is needed because the data starts with NUL bytes, at which a plain C
    // string would end. The result is 17 bytes that begin like a PNG but are no complete image, so
    // the codec has to carry them without interpreting them.
    png.append(QByteArray("\0\0\0\rIHDR", 8));
    png.append(char(0));

    // Covers the four alignments and mixes runs with objects in one paragraph. The last two
    // entries are the empty cases: a paragraph without items, then a picture without data beside a
    // run without text. Both must come back as they are instead of being dropped. Nothing here
    // goes beyond version 1, which plainBodiesStayVersion1() relies on.
    body.paragraphs = {
        paragraph(paLeft, {TextRun{0, QStringLiteral("Hello ")}, TextRun{1, QStringLiteral("w\u00F6rld \u20AC")}}),
        paragraph(paCenter, {SeparatorLine{1, QColor(255, 0, 0)}}),
        paragraph(paRight, {SeparatorLine{3, QColor(0, 0, 0)}, TextRun{2, QStringLiteral("right")}}),
        paragraph(paJustify,
                  {SeparatorLine{6, QColor(1, 2, 3)}, Picture{png, "png"},
                   TextRun{markedIndex, QStringLiteral("\u65E5\u672C \U0001F600")},
                   TextRun{linkIndex, QStringLiteral("http://example.org")}}),
        paragraph(paLeft, {}),
        paragraph(paLeft, {Picture{QByteArray(), "bmp"}, TextRun{5, QString()}}),
    };
    return body;
}

// The body layout written out by hand, independently of the encoder.
class RawBody {
public:
    // Like the other writing methods it returns the builder itself, so a whole body can be written
    // as one chain of calls in the order of the bytes.
    RawBody &u8(quint8 v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    // The parameter type decides how many bytes fixed() writes: u16(1) gives 01 00 and u32(1)
    // gives 01 00 00 00. Calling fixed() with a bare literal would deduce int and write four
    // bytes.
    RawBody &u16(quint16 v) { return fixed(v); }
    RawBody &u32(quint32 v) { return fixed(v); }
    // A length of four bytes, then the data: bytes("ab") writes 02 00 00 00 61 62. A string
    // literal passed here ends at its first NUL, so data containing NULs has to come as a
    // QByteArray with its own length.
    RawBody &bytes(const QByteArray &data)
    {
        u32(quint32(data.size()));
        m_bytes.append(data);
        return *this;
    }
    // Eight bytes: the four of the signature, the version and a zero field of two bytes. Any
    // version can be written, which the tests of unknown versions use.
    RawBody &header(quint16 version = 1) { return raw("CVNB").u16(version).u16(0); }
    // Version 2: the header and the note's identity.
    RawBody &header2(const QByteArray &identity = QByteArray(16, '\0')) { return header(2).raw(identity); }
    // Six bytes; list(3, 2, 5) writes 03 02 05 00 00 00. Nothing is checked here, so that tests
    // can write kinds and levels the reader has to refuse.
    RawBody &list(quint8 kind, quint8 level, quint32 start) { return u8(kind).u8(level).u32(start); }
    // Version 3: the header with no identity; a paragraph's head with its
    // block (index + 1) and cell; a code block; a table's rows, columns and
    // header rows (its widths and merged cells follow); an attached file.
    RawBody &header3() { return header(3).raw(QByteArray(16, '\0')); }
    // Nineteen bytes, with alignment, heading, list and check box all zero. Unlike the block, the
    // cell is a plain index counted from 0 along the rows: paragraph3(1, 3) stands in the first
    // block, in the last cell of a table of two by two.
    RawBody &paragraph3(quint32 block, quint32 cell, quint32 items = 0)
    {
        return u8(0).u8(0).u32(0).u8(0).u32(block).u32(cell).u32(items);
    }
    RawBody &codeBlock(const QByteArray &language) { return u8(1).bytes(language); }
    // Writes only the fixed part. The caller must go on with exactly `columns` widths, a count of
    // merged cells and that many spans, or the reader takes the bytes that follow for them.
    RawBody &table(quint32 rows, quint32 columns, quint32 headerRows = 0)
    {
        return u8(2).u32(rows).u32(columns).u32(headerRows);
    }
    // A table of `columns` automatic columns and no merged cells.
    RawBody &plainTable(quint32 rows, quint32 columns)
    {
        table(rows, columns);
        for (quint32 i = 0; i < columns; ++i)
            u32(0);
        // The count of merged cells, which has to be written even when it is zero.
        return u32(0);
    }
    // The first cell and then how many rows and columns it covers, not where it ends: span(0, 0,
    // 1, 2) merges the first two cells of the first row.
    RawBody &span(quint32 row, quint32 column, quint32 rows, quint32 columns)
    {
        return u32(row).u32(column).u32(rows).u32(columns);
    }
    RawBody &attachment(const QByteArray &name, const QByteArray &data) { return u8(7).bytes(name).bytes(data); }
    // A version 2 paragraph's head: alignment, heading, list (index + 1), check box, item count.
    RawBody &paragraph2(quint8 heading, quint32 list, quint8 checked, quint32 items, quint8 paraStyle = 0)
    {
        // The order of the arguments is not the order of the bytes: the alignment comes last in
        // the call, so that it can be left out, but first in the body. The head takes eleven
        // bytes.
        return u8(paraStyle).u8(heading).u32(list).u8(checked).u32(items);
    }
    RawBody &webRun(quint32 style, const QByteArray &utf8, const QByteArray &address)
    {
        return u8(4).u32(style).bytes(utf8).bytes(address);
    }
    // The identity is written without a length because the layout gives it a fixed 16 bytes.
    // Passing fewer makes a body that is cut short, or one whose later fields are read from the
    // wrong place.
    RawBody &noteRun(quint32 style, const QByteArray &utf8, const QByteArray &identity)
    {
        return u8(5).u32(style).bytes(utf8).raw(identity);
    }
    RawBody &sizedPicture(quint32 width, quint32 height)
    {
        return u8(6).u32(width).u32(height).bytes("png").bytes("P");
    }
    // One text style: name, font, size, flags, colour, back colour flag and
    // value, character set, jump.
    RawBody &style(const QByteArray &name = "Normal", quint8 flags = 0, quint8 hasBack = 0, quint8 jump = 0)
    {
        // A colour holds red in its third byte and blue in its lowest, so 0x000080 reads as
        // QColor(0, 0, 128). The back colour's value is written even when `hasBack` is 0; the
        // reader then ignores it, so such a style does not encode to the same bytes again. Tests
        // that compare bytes pass 1.
        return bytes(name).bytes("Arial").u32(10).u8(flags).u32(0x000080).u8(hasBack).u32(0xFFFF00).u32(1).u8(jump);
    }
    RawBody &textRun(quint32 style, const QByteArray &utf8) { return u8(1).u32(style).bytes(utf8); }
    RawBody &separator(quint8 width, quint32 rgb) { return u8(2).u8(width).u32(rgb); }
    // Both the format name and the data have their own length in front, unlike the separator,
    // whose fields all have a fixed size.
    RawBody &picture(const QByteArray &format, const QByteArray &data) { return u8(3).bytes(format).bytes(data); }
    // Appends bytes with no length in front. It serves for the signature and identities, for
    // blocks and lists built by another RawBody, and for data that is shorter than the length
    // declared before it.
    RawBody &raw(const QByteArray &data)
    {
        m_bytes.append(data);
        return *this;
    }
    QByteArray done() const { return m_bytes; }

private:
    template <typename T> RawBody &fixed(T v)
    {
        // Converting explicitly gives the same bytes whatever the byte order of the machine
        // running the test: 0x01020304 is written as 04 03 02 01.
        char buffer[sizeof(T)];
        qToLittleEndian<T>(v, buffer);
        m_bytes.append(buffer, sizeof(T));
        return *this;
    }
    QByteArray m_bytes;
};

// A well-formed body with one style and one paragraph holding `items`
// items, the items themselves still to be appended.
RawBody oneStyleOneParagraph(quint32 items = 1, quint8 paraStyle = 0)
{
    // `items` is just the number written into the paragraph's head. Nothing ties it to what the
    // caller appends, so a count that does not match can be written on purpose.
    RawBody raw;
    raw.header().u32(1).style().u32(1).u8(paraStyle).u32(items);
    return raw;
}

// A version 2 body with one style, `lists` lists (one bulleted list at level
// 1 when none are given) and one paragraph, whose head and items follow.
RawBody version2(const QByteArray &lists = {}, quint32 listCount = 1)
{
    RawBody raw;
    raw.header2().u32(1).style().u32(listCount);
    // Only the untouched defaults get the bulleted list. With any other arguments the lists and
    // their count are written as given, even if the two do not agree.
    if (lists.isEmpty() && listCount == 1)
        raw.list(1, 1, 1);
    return raw.raw(lists).u32(1);
}

// A version 3 body with one style, no lists, `blocks` (`blockCount` of
// them) and `paragraphs` paragraphs, which follow.
RawBody version3(const QByteArray &blocks, quint32 blockCount = 1, quint32 paragraphs = 1)
{
    // After the styles come the list count, the block count, the blocks and the paragraph count.
    // `blockCount` and `paragraphs` are written as given, so the caller has to keep them in step
    // with the bytes; version3({}, 0) is a body without blocks.
    RawBody raw;
    // The style has its back colour on, so that the bytes read back as written.
    return raw.header3().u32(1).style("Normal", 0, 1).u32(0).u32(blockCount).raw(blocks).u32(paragraphs);
}

// Reads the two bytes right after the signature without checking the size, so `encoded` must hold
// at least the signature and the version. The callers pass what encodeBody() returned.
quint16 storedVersion(const QByteArray &encoded)
{
    return qFromLittleEndian<quint16>(encoded.constData() + bodyformat::MagicSize);
}

// A one-paragraph body with the default styles. If the paragraph belongs to a list, its index
// refers to `lists`, so that list has to be passed along.
NoteBody withParagraph(Paragraph paragraph, std::vector<ListFormat> lists = {})
{
    NoteBody body;
    body.lists = std::move(lists);
    body.paragraphs = {std::move(paragraph)};
    return body;
}

// Whether the scan through a final sink and through the base agree on `bytes`.
std::optional<QStringList> scannedParagraphs(QByteArrayView bytes)
{
    // The same bytes are scanned twice, once with the sink's own type and once through a reference
    // to its base class. Each scan gets a fresh sink, as what the sinks collected is compared
    // afterwards.
    ScannedBodyText direct, virtualCalls;
    const bool read = scanBodyText(bytes, direct);
    if (read != scanBodyText(bytes, static_cast<BodyTextSink &>(virtualCalls)) ||
        direct.paragraphs != virtualCalls.paragraphs || !direct.inOrder)
        return QStringList{
            // The message is returned as if it were the paragraphs: it then differs from the
            // expected texts and shows up in the failure. Returning nullopt would make a
            // disagreement look like a refused body, which the tests of damaged bodies expect.
            QStringLiteral("the two ways of calling the sink differ, or the paragraphs are out of order")};
    // A refused body gives nullopt, while a body that reads but has no paragraphs gives an empty
    // list. The tests depend on being able to tell the two apart.
    return read ? std::optional(direct.paragraphs) : std::nullopt;
}

// Counts every item that is not a text run, to compare with the objects the scan reports. For
// richBody() that is 5: three separator lines and two pictures.
int objectCount(const NoteBody &body)
{
    int count = 0;
    for (const Paragraph &p : body.paragraphs)
        count += int(std::count_if(p.items.begin(), p.items.end(),
                                   [](const BodyItem &item) { return !std::holds_alternative<TextRun>(item); }));
    return count;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row, with QFETCH reading the current
// row.
class TestBodyCodec : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::newRow("every kind of item") << richBody();
        QTest::newRow("empty note") << NoteBody::empty();
        // Not the same as the row above: the empty note has one paragraph without items, this body
        // has no paragraphs. The codec has to keep them apart.
        QTest::newRow("no paragraphs") << NoteBody();
        QTest::newRow("lines of text") << NoteBody::fromPlainText(QStringLiteral("one\n\ntwo \u00FC"));
        NoteBody ownStyles;
        TextStyle only;
        only.StyleName = QStringLiteral("Only");
        // Replaces the table a new body comes with. The row fails if the reader hands back the
        // initial styles instead of the stored ones.
        ownStyles.styles = TextStyleSheet();
        ownStyles.styles.append(only);
        ownStyles.paragraphs = {paragraph(paCenter, {TextRun{0, QStringLiteral("x")}})};
        QTest::newRow("a style table of its own") << ownStyles;
    }
    void roundTrip()
    {
        QFETCH(NoteBody, body);
        const QByteArray encoded = encodeBody(body);
        // The signature decides which path decodeBody() takes. Without it the bytes would be read
        // as plain text, and that does not fail.
        QVERIFY(hasNativeSignature(encoded));
        const DecodedBody decoded = decodeBody(encoded);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(decoded.source, DecodedBody::Native);
        QVERIFY(decoded.body == body);
        // Encoding the decoded body again must give the same bytes, which also catches a
        // difference that comparing the two bodies would overlook.
        QCOMPARE(encodeBody(decoded.body), encoded);
        QCOMPARE(encodedBodySize(body), encoded.size());

        QCOMPARE(scannedParagraphs(encoded), std::optional(paragraphTexts(body)));
        ScannedBodyText scanned;
        // scannedParagraphs() returns texts only, so one more scan is needed for the number of
        // objects.
        QVERIFY(scanBodyText(encoded, scanned));
        QCOMPARE(scanned.objects, objectCount(body));
    }

    // A note's stored size is counted without encoding it (inserting a file
    // checks it against what the notes file holds); the count is exact for
    // any text, lone surrogates included, which toUtf8() makes U+FFFD.
    void storedSizeIsCountedExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QStringLiteral("plain");
        // U+07FF is the last character that takes two bytes, so this text comes to 2 + 2 = 4
        // bytes.
        QTest::newRow("two-byte") << QStringLiteral("\u00FC\u07FF");
        // The first and the last character of three bytes, with one between them: 9 bytes in all.
        QTest::newRow("three-byte") << QStringLiteral("\u0800\u20AC\uFFFF");
        // A surrogate pair is two units of a QString but one character of four bytes, so the five
        // units here make 4 + 1 + 4 = 9 bytes. Counting each half as three bytes would give 13.
        QTest::newRow("pair") << QString::fromUcs4(U"\U0001F600 \U0010FFFF");
        // The lone half becomes U+FFFD, three bytes, and the x after it still counts as one: 4
        // bytes. A counter that skips the next unit after any high surrogate would lose the x.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u'x';
        QTest::newRow("high surrogate at the end") << QStringLiteral("x") + QChar(0xD83D);
        QTest::newRow("lone low surrogate") << QString(QChar(0xDE00));
        // Two halves in the wrong order do not form a pair. Each becomes U+FFFD, which makes 6
        // bytes and not 4.
        QTest::newRow("pair the wrong way round") << QString(QChar(0xDE00)) + QChar(0xD83D);
        QTest::newRow("empty") << QString();
    }
    void storedSizeIsCountedExactly()
    {
        QFETCH(QString, text);
        QCOMPARE(utf8Size(text), text.toUtf8().size());
        NoteBody body = richBody();
        // The text is added to a body with every other version 1 part in it, so that the count is
        // also checked as a sum over the whole layout.
        body.paragraphs.push_back(paragraph(paLeft, {TextRun{1, text}}));
        QCOMPARE(encodedBodySize(body), encodeBody(body).size());
    }

    void handWrittenBodyDecodes()
    {
        // Pins the layout: a change to the encoder that old bodies cannot
        // follow shows up here.
        const QByteArray bytes = RawBody()
                                     .header()
                                     .u32(2)
                                     .style("First")
                                     .style("Second", ffBold, 1, 1)
                                     .u32(2)
                                     .u8(paRight)
                                     .u32(3)
                                     .textRun(1, "h\xC3\xA9")
                                     .separator(3, 0x00FF00)
                                     .picture("jpg", "JFIF")
                                     .u8(paLeft)
                                     .u32(0)
                                     .done();
        const DecodedBody decoded = decodeBody(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(decoded.body.styles.count(), 2);
        const TextStyle &second = decoded.body.styles.at(1);
        QCOMPARE(second.StyleName, QStringLiteral("Second"));
        QCOMPARE(second.FontName, QStringLiteral("Arial"));
        QCOMPARE(second.Size, 10);
        QCOMPARE(second.Style, std::uint8_t(ffBold));
        // Pins the byte order of colours: the builder wrote 0x000080, and the 0x80 has to end up
        // as blue.
        QCOMPARE(second.Color, QColor(0, 0, 128));
        QCOMPARE(second.BackColor, QColor(255, 255, 0));
        QVERIFY(second.Jump);
        // The first style was written with its flag at 0 but with a colour value after it. The
        // flag decides, so there must be no back colour.
        QVERIFY(!decoded.body.styles.at(0).BackColor.isValid());
        QCOMPARE(decoded.body.paragraphs.size(), size_t(2));
        const Paragraph &first = decoded.body.paragraphs[0];
        QCOMPARE(first.paraStyle, int(paRight));
        QVERIFY(first.items ==
                (std::vector<BodyItem>{TextRun{1, QStringLiteral("h\u00E9")}, SeparatorLine{3, QColor(0, 255, 0)},
                                       Picture{"JFIF", "jpg"}}));
        QVERIFY(decoded.body.paragraphs[1].items.empty());
    }

    void truncatedBodiesFail()
    {
        const QByteArray encoded = encodeBody(richBody());
        // Cuts the body at every length short of the whole one. The full length is left out
        // because it decodes.
        for (qsizetype size = 0; size < encoded.size(); ++size) {
            const DecodedBody decoded = decodeBody(QByteArrayView(encoded).first(size));
            if (size < bodyformat::MagicSize) {
                // Without the whole signature the bytes are plain text.
                QVERIFY(decoded.ok());
                continue;
            }
            QVERIFY2(decoded.source == DecodedBody::Failed, qPrintable(QString::number(size)));
            QVERIFY2(!scannedParagraphs(QByteArrayView(encoded).first(size)), qPrintable(QString::number(size)));
            // A failed decode must come with a message, besides the usable body checked below.
            QVERIFY(!decoded.error.isEmpty());
            // A failed body still leaves something to show.
            QVERIFY(decoded.body == NoteBody::empty());
        }
    }

    void damagedBodiesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Takes the builder by value. The chained calls return a reference to a temporary that
        // lives until the end of the expression, and the copy made here is finished within it.
        const auto body = [](RawBody raw) { return raw.done(); };

        // Version 1 fields under a version 2 header. The reader takes the next 16 bytes for the
        // identity: the style count, the name "Normal" with its length and two bytes of the font's
        // length. It then finds 00 00 41 72 where it expects the style count, which is far more
        // than the body can hold.
        QTest::newRow("unknown version") << body(RawBody().header(2).u32(1).style().u32(0));
        QTest::newRow("version 0") << body(RawBody().header(0).u32(1).style().u32(0));
        QTest::newRow("only the signature") << QByteArray("CVNB");
        // A body needs at least one style, even if it has no paragraph that could refer to one.
        QTest::newRow("empty style table") << body(RawBody().header().u32(0).u32(0));
        // The counts in this row and the next two promise far more than the bytes that follow. A
        // reader that reserved memory by the count alone would ask for gigabytes before finding
        // the end of the body.
        QTest::newRow("huge style count") << body(RawBody().header().u32(0xFFFFFFFF).style().u32(0));
        QTest::newRow("huge paragraph count") << body(RawBody().header().u32(1).style().u32(0x7FFFFFFF));
        QTest::newRow("huge item count") << body(oneStyleOneParagraph(0xFFFFFFF0).textRun(0, "x"));
        // The length is close to 2^32, so adding it to a position in 32 bits would wrap round to a
        // small number and slip past a check against the end.
        QTest::newRow("huge text length") << body(oneStyleOneParagraph().u8(1).u32(0).u32(0xFFFFFFF0).raw("abc"));
        QTest::newRow("picture past the end") << body(oneStyleOneParagraph().u8(3).bytes("png").u32(100).raw("short"));
        // The table has one entry, so 0 is the only valid index and 1 is the first one past it.
        QTest::newRow("style index past the table") << body(oneStyleOneParagraph().textRun(1, "x"));
        // Converted to int this index is -1, which a check for "less than the count" alone would
        // let through.
        QTest::newRow("style index that is negative as an int")
            << body(oneStyleOneParagraph().textRun(0xFFFFFFFF, "x"));
        // The alignments run from 0 to 3, so 4 is the first value with no meaning.
        QTest::newRow("paragraph style 4") << body(oneStyleOneParagraph(1, 4).textRun(0, "x"));
        QTest::newRow("unknown item kind") << body(oneStyleOneParagraph().u8(9).raw("xxxxx"));
        QTest::newRow("separator without width") << body(oneStyleOneParagraph().separator(0, 0));
        QTest::newRow("unknown font flag") << body(RawBody().header().u32(1).style("s", 0x10).u32(0));
        QTest::newRow("back colour flag 2") << body(RawBody().header().u32(1).style("s", 0, 2).u32(0));
        QTest::newRow("jump flag 2") << body(RawBody().header().u32(1).style("s", 0, 0, 2).u32(0));
        // Everything before the extra byte is a complete body. Reading has to end exactly at the
        // last byte.
        QTest::newRow("stray byte after the body") << body(oneStyleOneParagraph().textRun(0, "x").u8(0));
        // C3 starts a sequence of two bytes, but the bracket cannot continue one. Stored text is
        // read strictly: the body is refused instead of having the bad bytes replaced.
        QTest::newRow("invalid UTF-8 in a run") << body(oneStyleOneParagraph().textRun(0, "a\xC3("));
        QTest::newRow("UTF-8 cut inside a character") << body(oneStyleOneParagraph().textRun(0, "\xE2\x82"));
        // C0 AF would spell the slash, 2F, in two bytes. UTF-8 allows only the shortest form of a
        // character.
        QTest::newRow("overlong UTF-8") << body(oneStyleOneParagraph().textRun(0, "\xC0\xAF"));
        QTest::newRow("UTF-8 of a lone surrogate") << body(oneStyleOneParagraph().textRun(0, "\xED\xA0\x80"));
        QTest::newRow("invalid UTF-8 in a style name") << body(RawBody().header().u32(1).style("\xFF").u32(0));
    }
    // Also called by the tests of damaged version 2 and version 3 bodies. QFETCH then reads the
    // row of the calling test, so their tables need a column named "bytes" as well.
    void damagedBodiesFail()
    {
        QFETCH(QByteArray, bytes);
        const DecodedBody decoded = decodeBody(bytes);
        QCOMPARE(decoded.source, DecodedBody::Failed);
        QVERIFY(!decoded.ok());
        // Only this word of the message is checked, so an error text for any of the damaged bodies
        // may be reworded as long as it keeps it.
        QVERIFY(decoded.error.contains(QStringLiteral("byte")));
        QVERIFY(decoded.body == NoteBody::empty());
        QCOMPARE(scannedParagraphs(bytes), std::nullopt);
    }

    void plainTextBodies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("paragraphs");

        // The literal is split because a hexadecimal escape takes in every hex digit after it:
        // written in one piece, \x9F followed by e would be read as a single longer escape.
        QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                             "e \xE2\x82\xAC")
                               << QStringList{QStringLiteral("Gr\u00FC\u00DFe \u20AC")};
        // Not valid UTF-8, so it is read as Windows-1252. The bytes 80, 93 and 94 tell it from
        // Latin-1, where they are control characters and not the euro sign and the quotes.
        QTest::newRow("Windows-1252") << QByteArray("Gr\xFC\xDF"
                                                    "e \x80 \x93q\x94")
                                      << QStringList{QStringLiteral("Gr\u00FC\u00DFe \u20AC \u201Cq\u201D")};
        // One invalid sequence makes the whole text Windows-1252.
        QTest::newRow("mostly UTF-8") << QByteArray("caf\xC3\xA9 \xE9")
                                      << QStringList{QStringLiteral("caf\u00C3\u00A9 \u00E9")};
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
        QTest::newRow("LF") << QByteArray("one\ntwo") << QStringList{"one", "two"};
        QTest::newRow("CR") << QByteArray("one\rtwo") << QStringList{"one", "two"};
        // CR LF is one line end, but LF CR is two, as the LF already ends a line and the CR ends
        // another. So "b\n\rc" gives b, an empty paragraph and c.
        QTest::newRow("blank lines of each kind")
            << QByteArray("a\r\n\r\nb\n\rc\n\nd") << QStringList{"a", "", "b", "", "c", "", "d"};
        // Line ends separate paragraphs, so text with one line end makes two paragraphs even when
        // nothing follows it.
        QTest::newRow("line end at the end") << QByteArray("a\r\n") << QStringList{"a", ""};
        QTest::newRow("only a line end") << QByteArray("\n") << QStringList{"", ""};
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFhi\xE2\x82\xAC") << QStringList{"hi\u20AC"};
        // The mark alone does not settle the encoding. E9 at the end is not valid UTF-8, so the
        // rest is read as Windows-1252, and the mark is still left out of the text.
        QTest::newRow("UTF-8 mark, then Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                                     "caf\xE9")
                                                       << QStringList{"caf\u00E9"};
        // UTF-16 text is full of NUL bytes, hence the explicit length of 12: the mark, then five
        // units of two bytes. The euro sign U+20AC is stored with its low byte first, as AC 20.
        QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFEh\0i\0\r\0\n\0\xAC\x20", 12)
                                        << QStringList{"hi", "\u20AC"};
        QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0h\0i\0\n\x20\xAC", 10) << QStringList{"hi", "\u20AC"};
        // Only the first mark is a mark; a second one is part of the text.
        QTest::newRow("two UTF-8 marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx")
                                         << QStringList{QStringLiteral("\uFEFFx")};
        // Three of the signature's four bytes are not enough to count as a stored body.
        QTest::newRow("text starting like the signature") << QByteArray("CVN") << QStringList{"CVN"};
        // E2 80 8B is also an invisible character at the start, but it is not a mark and has to
        // stay in the text.
        QTest::newRow("a zero-width space first") << QByteArray("\xE2\x80\x8Bx") << QStringList{"\u200Bx"};
    }
    void plainTextBodies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, paragraphs);
        const DecodedBody decoded = decodeBody(bytes);
        QCOMPARE(decoded.source, DecodedBody::PlainText);
        QCOMPARE(paragraphTexts(decoded.body), paragraphs);
        QCOMPARE(scannedParagraphs(bytes), std::optional(paragraphs));
        // Plain text brings no styles, so the body gets the initial table and its runs use entry
        // 0.
        QVERIFY(decoded.body.styles == TextStyleSheet::initial());
        for (size_t i = 0; i < decoded.body.paragraphs.size(); ++i) {
            const Paragraph &p = decoded.body.paragraphs[i];
            QCOMPARE(p.paraStyle, int(paLeft));
            // An empty line is an empty paragraph, not an empty run.
            QCOMPARE(p.items.size(), size_t(paragraphs[qsizetype(i)].isEmpty() ? 0 : 1));
            for (const BodyItem &item : p.items)
                QCOMPARE(std::get<TextRun>(item).style, 0);
        }
    }

    void beginningOfABody_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("budget");
        QTest::addColumn<int>("paragraphs"); // -1: no beginning
        QTest::addColumn<bool>("wholeDecodes");

        NoteBody many;
        // Alignment and style change from one paragraph to the next, so a beginning that was
        // shifted by a paragraph would not match the whole body.
        for (int i = 0; i < 200; ++i)
            many.paragraphs.push_back(paragraph(i % 4, {TextRun{i % 6, QStringLiteral("paragraph %1").arg(i)}}));
        const QByteArray native = encodeBody(many);
        // Where the tenth paragraph ends: a body of ten is as long.
        NoteBody ten = many;
        // Works as a measure because the paragraph count has a fixed size and the styles stay the
        // same: removing paragraphs shortens the bytes only at the end, so the length equals the
        // offset where the tenth paragraph ends.
        ten.paragraphs.resize(10);
        const qsizetype tenth = encodeBody(ten).size();
        ten.paragraphs.resize(1);
        const qsizetype first = encodeBody(ten).size();
        QTest::newRow("native, to a paragraph's end") << native << tenth << 10 << true;
        // Five bytes are the alignment and item count of the eleventh paragraph. The cut falls
        // before its items, and only the ten complete paragraphs count.
        QTest::newRow("native, inside a paragraph") << native << tenth + 5 << 10 << true;
        // The stray byte lies behind the budget. The beginning is found without seeing it, while
        // decoding the whole body fails.
        QTest::newRow("native, damaged after the beginning") << native + "x" << tenth << 10 << false;
        QTest::newRow("native, inside the first paragraph") << native << first - 5 << -1 << true;
        // When the whole body fits the budget there is no beginning to return, and the caller has
        // to decode it all.
        QTest::newRow("native, no longer than the budget") << native << native.size() << -1 << true;

        const QByteArray lines = "one\r\ntwo\r\nthree\r\nfour\r\n";
        // "one" and its line end take 5 bytes and "two" with its own ends at 10, so a budget of 12
        // holds two finished lines and the start of the third.
        QTest::newRow("text, cut at CR LF") << lines << qsizetype(12) << 2 << true;
        // Nine bytes end with the CR after "two", and its LF is out of reach. The line end is not
        // complete, so only "one" counts.
        QTest::newRow("text, cut inside CR LF") << lines << qsizetype(9) << 1 << true;
        QTest::newRow("text, no line end in reach") << lines << qsizetype(3) << -1 << true;
        QTest::newRow("text, UTF-16") << QByteArray("\xFF\xFEo\0n\0e\0\n\0t\0w\0o\0") << qsizetype(8) << -1 << true;
    }

    void beginningOfABody()
    {
        // The beginning is always the whole body's first paragraphs, as the
        // whole decodes them.
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, budget);
        QFETCH(int, paragraphs);
        QFETCH(bool, wholeDecodes);
        const std::optional<NoteBody> beginning = decodeBodyBeginning(bytes, budget);
        const DecodedBody whole = decodeBody(bytes);
        QCOMPARE(whole.ok(), wholeDecodes);
        // A missing beginning is turned into -1, the value the table uses for it.
        QCOMPARE(beginning ? int(beginning->paragraphs.size()) : -1, paragraphs);
        if (!beginning || !wholeDecodes)
            return;
        QVERIFY(beginning->styles == whole.body.styles);
        // This form of std::equal reads as many paragraphs from the whole body as the beginning
        // has. The checks above have already ended the test if the number of paragraphs was not
        // the expected one.
        QVERIFY(std::equal(beginning->paragraphs.begin(), beginning->paragraphs.end(), whole.body.paragraphs.begin()));
    }

    void emptyBodyIsAnEmptyNote()
    {
        const DecodedBody decoded = decodeBody(QByteArrayView());
        QVERIFY(decoded.ok());
        QVERIFY(decoded.body == NoteBody::empty());
        // No bytes at all still give one paragraph without items, so a note that was never written
        // has a line to show.
        QCOMPARE(decoded.body.paragraphs.size(), size_t(1));
        QVERIFY(decoded.body.paragraphs[0].items.empty());
        QVERIFY(decoded.body.styles == TextStyleSheet::initial());
    }

    void plainTextOfABody_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<QString>("newline");
        QTest::addColumn<QString>("text");

        // Separator lines become 80 characters: hyphens for width 1 and equals signs for the
        // widths 3 and 6 used below. Colour and alignment leave no trace in the text.
        const QString thin(80, u'-');
        const QString thick(80, u'=');
        NoteBody lines;
        lines.paragraphs = {
            paragraph(paLeft, {TextRun{0, QStringLiteral("a")}, TextRun{1, QStringLiteral("b")}}),
            paragraph(paLeft, {SeparatorLine{1, QColor(0, 0, 0)}}),
            paragraph(paCenter, {SeparatorLine{3, QColor(0, 0, 0)}}),
            paragraph(paLeft, {SeparatorLine{6, QColor(0, 0, 0)}}),
            paragraph(paLeft,
                      {TextRun{0, QStringLiteral("x")}, SeparatorLine{1, QColor(0, 0, 0)}, Picture{"data", "png"},
                       TextRun{0, QStringLiteral("y")}}),
            paragraph(paLeft, {}),
        };
        // A separator line between text of one paragraph still stands on a line of its own.
        const QString expected = QStringLiteral("ab\n") + thin + u'\n' + thick + u'\n' + thick + u'\n' +
            QStringLiteral("x\n") + thin + QStringLiteral("\ny") + u'\n';
        QTest::newRow("runs, separator lines, pictures") << lines << "\n" << expected;
        // Every line break in the expected text is replaced, including those around a separator
        // line inside a paragraph: all of them have to use the given newline.
        QString crlf = expected;
        crlf.replace(u'\n', QStringLiteral("\r\n"));
        QTest::newRow("CR LF between paragraphs") << lines << "\r\n" << crlf;
        QTest::newRow("empty note") << NoteBody::empty() << "\n" << QString();
        QTest::newRow("no paragraphs") << NoteBody() << "\n" << QString();
        // Two separators in a row get one break between them and no blank line. The empty run
        // after them adds nothing either, so "z" starts right on the next line.
        NoteBody adjacent;
        adjacent.paragraphs = {paragraph(paLeft,
                                         {SeparatorLine{1, QColor(0, 0, 0)}, SeparatorLine{6, QColor(0, 0, 0)},
                                          TextRun{0, QString()}, TextRun{0, QStringLiteral("z")}})};
        QTest::newRow("two separators, then text after an empty run") << adjacent << "\n"
                                                                      << thin + u'\n' + thick + QStringLiteral("\nz");
        // Newlines stand between paragraphs and not after each one, so two empty paragraphs give
        // exactly one.
        QTest::newRow("two empty paragraphs") << NoteBody::fromPlainText(QStringLiteral("\n")) << "\r\n"
                                              << QStringLiteral("\r\n");
    }
    void plainTextOfABody()
    {
        QFETCH(NoteBody, body);
        QFETCH(QString, newline);
        QFETCH(QString, text);
        QCOMPARE(bodyToPlainText(body, newline), text);
    }

    // Each kind version 2 adds, alone, and all of them together: each is
    // written as version 2 and reads back as it was.
    void roundTripVersion2_data()
    {
        QTest::addColumn<NoteBody>("body");
        using ::testing::listItem;
        QTest::newRow("every new kind") << ::testing::structuredBody();
        // Relies on the list kinds being numbered without a gap from Bullet to Check. A kind added
        // outside that range would not be covered.
        for (int kind = int(ListKind::Bullet); kind <= int(ListKind::Check); ++kind) {
            QTest::addRow("list kind %d, level 8, from 7", kind)
                << withParagraph(listItem(0, {TextRun(0, QStringLiteral("item"))}, kind == int(ListKind::Check)),
                                 {ListFormat{ListKind(kind), 8, 7}});
        }
        // The largest values that reading leaves as they are; version2ValuesAreClamped() covers
        // what lies beyond them.
        QTest::newRow("deepest level, last number")
            << withParagraph(listItem(0, {}), {ListFormat{ListKind::Decimal, MaxListLevel, MaxListStart}});
        for (int level = 1; level <= MaxHeadingLevel; ++level)
            QTest::addRow("heading %d, justified", level)
                << withParagraph(::testing::heading(level, paJustify, QStringLiteral("Title")));
        QTest::newRow("web link") << withParagraph(
            Paragraph(paLeft, {TextRun(4, QStringLiteral("mail me"), QStringLiteral("mailto:a@example.org"))}));
        // Two cases in one: the address must keep its non-ASCII characters as they are, and a link
        // without text must not be dropped.
        QTest::newRow("non-ASCII address, empty link text")
            << withParagraph(Paragraph(paLeft, {TextRun(0, QString(), QStringLiteral("https://bücher.example/€"))}));
        QTest::newRow("note link") << withParagraph(
            Paragraph(paLeft, {TextRun(0, QStringLiteral("Ann"), {}, ::testing::linkedNoteIdentity())}));
        // The width and the height take the two ends of the allowed range, 1 and MaxPictureSide.
        // The data is no picture at all, which the codec must not mind.
        QTest::newRow("sized picture") << withParagraph(
            Paragraph(paLeft, {Picture("bytes kept as they are", "jpg", 1, MaxPictureSide)}));
        // The body is otherwise an empty note, so the identity by itself has to be enough to call
        // for version 2.
        NoteBody identity = NoteBody::empty();
        identity.identity = ::testing::linkedNoteIdentity();
        QTest::newRow("only an identity") << identity;
        NoteBody code = NoteBody::empty();
        TextStyle codeStyle = code.styles.at(0);
        // No run uses this style. Its flag in the table is enough to make the body version 2.
        codeStyle.Style = ffCode | ffStrikeOut;
        code.styles.append(codeStyle);
        QTest::newRow("inline code style") << code;
        QTest::newRow("an unused list") << withParagraph(Paragraph(paLeft), {ListFormat{}});
    }
    void roundTripVersion2() { roundTripsIn(bodyformat::Version2); }

    // A body that uses nothing of version 2 keeps the version 1 layout, and
    // one that reads as version 2 but uses nothing new is written as version 1.
    void plainBodiesStayVersion1()
    {
        QCOMPARE(storedVersion(encodeBody(richBody())), bodyformat::Version);
        QCOMPARE(storedVersion(encodeBody(NoteBody::empty())), bodyformat::Version);
        // Version 2 bytes with no lists, no heading and a plain run, which means that nothing in
        // them needs version 2.
        const QByteArray plain2 =
            RawBody().header2().u32(1).style().u32(0).u32(1).paragraph2(0, 0, 0, 1).textRun(0, "x").done();
        const DecodedBody decoded = decodeBody(plain2);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        const QByteArray again = encodeBody(decoded.body);
        // Compared with the encoding of a decoded version 1 body and not with the handwritten
        // bytes. The builder's style carries a back colour value with its flag off, which does not
        // come back as written.
        QCOMPARE(again, encodeBody(decodeBody(oneStyleOneParagraph().textRun(0, "x").done()).body));
    }

    // Pins the version 2 layout, written by hand.
    void handWrittenVersion2Decodes()
    {
        // toRfc4122() gives the 16 bytes of the identity in their standard order, the form in
        // which the layout stores it.
        const QByteArray identity = ::testing::linkedNoteIdentity().toRfc4122();
        // Three paragraphs: a centred heading with a web link, a ticked item of the first list
        // with a note link, and an item of the second list with a sized picture. The style has its
        // back colour on, as the bytes are compared with a new encoding at the end.
        const QByteArray bytes = RawBody()
                                     .header2(identity)
                                     .u32(1)
                                     .style("Code", ffCode, 1)
                                     .u32(2)
                                     .list(7, 1, 1)
                                     .list(3, 2, 5)
                                     .u32(3)
                                     .paragraph2(2, 0, 0, 1, paCenter)
                                     .webRun(0, "site", "https://example.org")
                                     .paragraph2(0, 1, 1, 1)
                                     .noteRun(0, "there", identity)
                                     .paragraph2(0, 2, 0, 1)
                                     .sizedPicture(30, 20)
                                     .done();
        const DecodedBody decoded = decodeBody(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        const NoteBody &body = decoded.body;
        QCOMPARE(body.identity, ::testing::linkedNoteIdentity());
        QVERIFY(body.styles.at(0).has(ffCode));
        // Pins two kind numbers: 7 is a check list and 3 is a list of small letters.
        QVERIFY(body.lists == (std::vector<ListFormat>{{ListKind::Check, 1, 1}, {ListKind::LowerLetter, 2, 5}}));
        QCOMPARE(body.paragraphs.size(), size_t(3));
        QCOMPARE(body.paragraphs[0].heading, 2);
        QCOMPARE(body.paragraphs[0].paraStyle, int(paCenter));
        // The body stores the list's index plus one. A stored 0 therefore reads as -1, no list,
        // and the stored 1 and 2 of the next paragraphs read as 0 and 1.
        QCOMPARE(body.paragraphs[0].list, -1);
        QVERIFY(body.paragraphs[0].items ==
                std::vector<BodyItem>{TextRun(0, QStringLiteral("site"), QStringLiteral("https://example.org"))});
        QCOMPARE(body.paragraphs[1].list, 0);
        QVERIFY(body.paragraphs[1].checked);
        QVERIFY(body.paragraphs[1].items ==
                std::vector<BodyItem>{TextRun(0, QStringLiteral("there"), {}, ::testing::linkedNoteIdentity())});
        QCOMPARE(body.paragraphs[2].list, 1);
        QVERIFY(body.paragraphs[2].items == std::vector<BodyItem>{Picture("P", "png", 30, 20)});
        QCOMPARE(encodeBody(body), bytes);
    }

    // What a damaged or crafted version 2 body cannot hold: each is refused
    // as a whole, by the decoder and the text scan alike.
    void damagedVersion2BodiesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const auto body = [](RawBody raw) { return raw.done(); };
        const QByteArray someone = ::testing::linkedNoteIdentity().toRfc4122();

        // Apart from its number this is a complete version 2 body without paragraphs, so only the
        // version can be the reason for refusing it.
        QTest::newRow("version 4") << body(RawBody().header(4).raw(QByteArray(16, '\0')).u32(1).style().u32(0).u32(0));
        QTest::newRow("identity cut short") << body(RawBody().header(2).raw("0123456789"));
        QTest::newRow("heading 4") << body(version2().paragraph2(4, 0, 0, 0));
        QTest::newRow("heading 255") << body(version2().paragraph2(255, 0, 0, 0));
        QTest::newRow("list kind 0") << body(version2(RawBody().list(0, 1, 1).done()).paragraph2(0, 1, 0, 0));
        QTest::newRow("list kind 8") << body(version2(RawBody().list(8, 1, 1).done()).paragraph2(0, 1, 0, 0));
        QTest::newRow("list level 0") << body(version2(RawBody().list(1, 0, 1).done()).paragraph2(0, 1, 0, 0));
        // Stored as index plus one, 2 means the second list, but the body has just one.
        QTest::newRow("list past the table") << body(version2().paragraph2(0, 2, 0, 0));
        QTest::newRow("list 2^32 - 1") << body(version2().paragraph2(0, 0xFFFFFFFF, 0, 0));
        QTest::newRow("check box 2") << body(version2().paragraph2(0, 1, 2, 0));
        QTest::newRow("huge list count") << body(
            RawBody().header2().u32(1).style().u32(0x7FFFFFFF).list(1, 1, 1).u32(0));
        QTest::newRow("lists cut short") << body(RawBody().header2().u32(1).style().u32(2).list(1, 1, 1).u8(1));
        // Ends after the list, with the check box and the item count still to come: 6 of the
        // head's 11 bytes.
        QTest::newRow("paragraph head cut short") << body(version2().u8(0).u8(0).u32(0));
        QTest::newRow("address without a scheme")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", "example.org"));
        QTest::newRow("address starting with a colon") << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", ":x"));
        QTest::newRow("address with a space") << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", "http://a b"));
        QTest::newRow("address with a line break")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", "http://a\nb"));
        // The length is given because the address contains a NUL, at which the literal would
        // otherwise end, leaving an address that is accepted.
        QTest::newRow("address with a NUL")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", QByteArray("http://a\0b", 10)));
        QTest::newRow("scheme with a bad character")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", "ht_tp://a"));
        QTest::newRow("empty address") << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", ""));
        QTest::newRow("address of invalid UTF-8")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", "http://\xC3("));
        // All 8,199 bytes of the address are there, so it has to be refused for its length and not
        // for running past the end.
        QTest::newRow("address too long")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "x", "http://" + QByteArray(8192, 'a')));
        QTest::newRow("address past the end")
            << body(version2().paragraph2(0, 0, 0, 1).u8(4).u32(0).bytes("x").u32(50).raw("http:"));
        QTest::newRow("link text of invalid UTF-8")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(0, "\xFF", "http://a"));
        QTest::newRow("link in a style past the table")
            << body(version2().paragraph2(0, 0, 0, 1).webRun(1, "x", "http://a"));
        QTest::newRow("note link to no note")
            << body(version2().paragraph2(0, 0, 0, 1).noteRun(0, "x", QByteArray(16, '\0')));
        QTest::newRow("note link cut short")
            << body(version2().paragraph2(0, 0, 0, 1).noteRun(0, "x", someone.left(15)));
        QTest::newRow("sized picture cut short") << body(version2().paragraph2(0, 0, 0, 1).u8(6).u32(10));
        QTest::newRow("unknown item kind 7") << body(version2().paragraph2(0, 0, 0, 1).u8(7).raw("xxxxxxxx"));
        // Item kinds 4 to 6 belong to version 2. In this row and the next two they stand under a
        // version 1 header, so the version has to be taken into account as well as the kind.
        QTest::newRow("web link in version 1") << body(oneStyleOneParagraph().webRun(0, "x", "http://a"));
        QTest::newRow("note link in version 1") << body(oneStyleOneParagraph().noteRun(0, "x", someone));
        QTest::newRow("sized picture in version 1") << body(oneStyleOneParagraph().sizedPicture(1, 1));
        QTest::newRow("inline code in version 1") << body(RawBody().header().u32(1).style("s", ffCode).u32(0));
        QTest::newRow("unknown font flag in version 2")
            << body(RawBody().header2().u32(1).style("s", 0x20).u32(0).u32(0));
    }
    // Runs the checks of the version 1 test on this test's rows, as QFETCH reads from the test
    // that is running.
    void damagedVersion2BodiesFail() { damagedBodiesFail(); }

    // Sizes and numbers that cannot be meant are brought into range: the
    // note still shows, and nothing is made as large as they say.
    void version2ValuesAreClamped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ListFormat>("list");
        QTest::addColumn<QSize>("pictureSize");
        // Kind 2 is the decimal list the rows expect. The single paragraph belongs to it, so one
        // body carries both the list's numbers and the picture's size.
        const auto body = [](quint8 level, quint32 start, quint32 width, quint32 height) {
            return version2(RawBody().list(2, level, start).done())
                .paragraph2(0, 1, 0, 1)
                .sizedPicture(width, height)
                .done();
        };
        QTest::newRow("in range") << body(3, 9, 30, 20) << ListFormat{ListKind::Decimal, 3, 9} << QSize(30, 20);
        // Zero is below the range for the start and both sides, and each becomes 1. The level is
        // not treated like this: a level of 0 is refused as damage.
        QTest::newRow("zero") << body(1, 0, 0, 0) << ListFormat{ListKind::Decimal, 1, 1} << QSize(1, 1);
        QTest::newRow("two billion") << body(255, 2000000000, 2000000000, 2000000000)
                                     << ListFormat{ListKind::Decimal, MaxListLevel, MaxListStart}
                                     << QSize(MaxPictureSide, MaxPictureSide);
        // As an int, a height of 4294967295 is -1. It has to be limited while still unsigned, or
        // it would end up at the lower bound and not at MaxPictureSide.
        QTest::newRow("nested past the limit")
            << body(MaxListLevel + 1, 1, 1, 4294967295u) << ListFormat{ListKind::Decimal, MaxListLevel, 1}
            << QSize(1, MaxPictureSide);
    }
    void version2ValuesAreClamped()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ListFormat, list);
        QFETCH(QSize, pictureSize);
        const DecodedBody decoded = decodeBody(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QVERIFY(decoded.body.lists == std::vector<ListFormat>{list});
        const auto &picture = std::get<Picture>(decoded.body.paragraphs.at(0).items.at(0));
        QCOMPARE(QSize(picture.shownWidth, picture.shownHeight), pictureSize);
        // The scan has to accept what the decoder brings into range, so that both readers agree on
        // which bodies can be read.
        QVERIFY(scannedParagraphs(bytes).has_value());
    }

    // Every beginning of a version 2 body is refused by both readers.
    void truncatedVersion2BodiesFail()
    {
        const QByteArray encoded = encodeBody(::testing::structuredBody());
        // Starts at the signature's length, as anything shorter counts as plain text and is not
        // refused.
        for (qsizetype size = bodyformat::MagicSize; size < encoded.size(); ++size) {
            const QByteArrayView cut = QByteArrayView(encoded).first(size);
            QVERIFY2(decodeBody(cut).source == DecodedBody::Failed, qPrintable(QString::number(size)));
            QVERIFY2(!scannedParagraphs(cut), qPrintable(QString::number(size)));
        }
    }

    // List items start with their markers, numbered as their list counts
    // them; headings are their text; a web link adds its address.
    void plainTextOfVersion2_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<QString>("text");
        using ::testing::listItem;
        // All items belong to the same list, so their numbers go on from the list's start.
        const auto items = [](ListFormat list, int count) {
            NoteBody body;
            body.lists = {list};
            for (int i = 0; i < count; ++i)
                body.paragraphs.push_back(listItem(0, {TextRun(0, QStringLiteral("x"))}));
            return body;
        };
        QTest::newRow("bullets") << items({ListKind::Bullet, 1, 1}, 2) << QStringLiteral("\u2022 x\n\u2022 x");
        QTest::newRow("numbers from 9") << items({ListKind::Decimal, 1, 9}, 2) << QStringLiteral("9. x\n10. x");
        // Letters count without a zero: z is 26 and is followed by aa, 27.
        QTest::newRow("letters past z") << items({ListKind::LowerLetter, 1, 26}, 2) << QStringLiteral("z. x\naa. x");
        // 702 is 26 * 26 + 26, the last number of two letters, so the next one needs three.
        QTest::newRow("capital letters") << items({ListKind::UpperLetter, 1, 702}, 2)
                                         << QStringLiteral("ZZ. x\nAAA. x");
        QTest::newRow("roman from 3") << items({ListKind::LowerRoman, 1, 3}, 2) << QStringLiteral("iii. x\niv. x");
        QTest::newRow("capital roman") << items({ListKind::UpperRoman, 1, 1994}, 1) << QStringLiteral("MCMXCIV. x");
        // Roman numerals stop at 3999, and the list goes on in decimal from there.
        QTest::newRow("roman past 3999 as decimal")
            << items({ListKind::UpperRoman, 1, 3999}, 2) << QStringLiteral("MMMCMXCIX. x\n4000. x");
        NoteBody checks = items({ListKind::Check, 1, 1}, 2);
        checks.paragraphs[1].checked = true;
        QTest::newRow("check items") << checks << QStringLiteral("[ ] x\n[x] x");
        // Each level after the first indents by four spaces, so level 3 gets eight.
        QTest::newRow("nested levels indented")
            << items({ListKind::Bullet, 3, 1}, 1) << QStringLiteral("        \u2022 x");

        // The number of a list goes on after a nested list: the decimal list has 3, then a
        // lettered item one level deeper, then 4.
        QTest::newRow("every new kind")
            << ::testing::structuredBody()
            << QStringLiteral("Plans\n\u2022 fruit\n    3. apples\n        a. x = 1\n    4. pears\n\u2022 bread\nRead\n"
                              "IV. see the docs <https://example.org/a%20b> now\nTo do\n[x] call\n[ ] write to Ann\n"
                              "\u2022 another list\n");
        // The address is added only when it says something the text does not.
        QTest::newRow("a link whose text is its address")
            << withParagraph(
                   Paragraph(paLeft, {TextRun(0, QStringLiteral("https://qt.io"), QStringLiteral("https://qt.io"))}))
            << QStringLiteral("https://qt.io");
        // Neighbouring links stay separate, each followed by its own address.
        QTest::newRow("two links side by side")
            << withParagraph(Paragraph(paLeft,
                                       {TextRun(0, QStringLiteral("a"), QStringLiteral("http://a")),
                                        TextRun(0, QStringLiteral("b"), QStringLiteral("http://b"))}))
            << QStringLiteral("a <http://a>b <http://b>");
        // The address has to be written before the line break that the separator brings, or it
        // would end up on the wrong side of the line.
        QTest::newRow("a link before a separator line")
            << withParagraph(Paragraph(
                   paLeft,
                   {TextRun(0, QStringLiteral("a"), QStringLiteral("http://a")), SeparatorLine{1, QColor(0, 0, 0)}}))
            << QStringLiteral("a <http://a>\n") + QString(80, u'-');
    }
    void plainTextOfVersion2()
    {
        QFETCH(NoteBody, body);
        QFETCH(QString, text);
        QCOMPARE(bodyToPlainText(body), text);
    }

    // Tables, code blocks and attached files, alone and together: each body
    // is written as version 3 and reads back as it was, by both readers.
    void roundTripVersion3_data()
    {
        QTest::addColumn<NoteBody>("body");
        using ::testing::inBlock;
        QTest::newRow("every new kind") << ::testing::blocksBody();
        NoteBody table;
        TableFormat shape;
        shape.rows = 1;
        shape.columns = 2;
        // One width per column, here the largest and the smallest that is not automatic. Both must
        // come back unchanged.
        shape.columnWidths = {MaxColumnWidth, 1};
        table.blocks = {shape};
        table.paragraphs = {inBlock(0, 0, {TextRun(0, QStringLiteral("a"))}), inBlock(0, 1, {})};
        QTest::newRow("a table alone, widest and narrowest columns") << table;
        // Keeps the table but leaves its first cell without a paragraph. The reader must not make
        // one up for it.
        NoteBody emptyCells = table;
        emptyCells.paragraphs = {inBlock(0, 1, {TextRun(0, QStringLiteral("only the last cell"))})};
        QTest::newRow("cells without paragraphs") << emptyCells;
        // The second table follows the first with no paragraph between them. Only the block index
        // of the paragraphs tells them apart, as both have the same shape.
        NoteBody twoTables = table;
        twoTables.blocks.push_back(shape);
        twoTables.paragraphs.push_back(inBlock(1, 0, {TextRun(0, QStringLiteral("b"))}));
        QTest::newRow("two tables side by side") << twoTables;
        NoteBody code;
        // The limit counts bytes and each of these characters takes two, so half as many are
        // enough to reach it. A limit applied to characters would go unnoticed here but not in
        // longNamesAreCutWhenWritten().
        code.blocks = {CodeBlock{}, CodeBlock{QString(MaxCodeLanguageSize / 2, QChar(0xE9))}};
        code.paragraphs = {inBlock(0, 0, {TextRun(0, QStringLiteral("  spaces\tand tabs  "))}), inBlock(1, 0, {})};
        QTest::newRow("code blocks, no language and the longest") << code;
        QTest::newRow("an attachment alone") << withParagraph(Paragraph(
            paLeft, {Attachment{QString(), QByteArray()}, Attachment{QStringLiteral("a.sh"), QByteArray(3, '\0')}}));
        NoteBody unused = NoteBody::empty();
        // The paragraph of the empty note stands outside the block. The block is kept even though
        // nothing refers to it.
        unused.blocks = {CodeBlock{QStringLiteral("sql")}};
        QTest::newRow("a block no paragraph stands in") << unused;
        NoteBody withVersion2 = ::testing::structuredBody();
        withVersion2.blocks = {CodeBlock{QStringLiteral("py")}};
        withVersion2.paragraphs.push_back(inBlock(0, 0, {TextRun(0, QStringLiteral("pass"))}));
        QTest::newRow("with everything of version 2") << withVersion2;
    }
    void roundTripVersion3() { roundTripsIn(bodyformat::Version3); }

    // A body that uses none of the kinds of version 3 is written as before,
    // byte for byte.
    void bodiesWithoutBlocksKeepTheirVersion()
    {
        QCOMPARE(storedVersion(encodeBody(richBody())), bodyformat::Version);
        QCOMPARE(storedVersion(encodeBody(::testing::structuredBody())), bodyformat::Version2);
        // Written as version 3 but without blocks or attached files, so encoding it again has to
        // go all the way back to version 1 and drop the identity, list and block fields.
        const QByteArray plain3 = version3({}, 0).paragraph3(0, 0, 1).textRun(0, "x").done();
        const DecodedBody decoded = decodeBody(plain3);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        RawBody plain1;
        plain1.header().u32(1).style("Normal", 0, 1).u32(1).u8(0).u32(1).textRun(0, "x");
        QCOMPARE(encodeBody(decoded.body), plain1.done());
    }

    // Pins the version 3 layout, written by hand.
    void handWrittenVersion3Decodes()
    {
        // A table of two by two whose first row is one merged header cell, followed by a code
        // block. The paragraphs fill cells 0 and 3: cell 1 is covered by the merged cell, and cell
        // 2 is left without a paragraph.
        const QByteArray bytes =
            version3(RawBody().table(2, 2, 1).u32(150).u32(0).u32(1).span(0, 0, 1, 2).codeBlock("json").done(), 2, 4)
                .paragraph3(1, 0, 1)
                .textRun(0, "head")
                .paragraph3(1, 3, 1)
                .textRun(0, "d")
                .paragraph3(2, 0, 1)
                .textRun(0, "{}")
                .paragraph3(0, 0, 1)
                .attachment("notes.txt", "bytes")
                .done();
        const DecodedBody decoded = decodeBody(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        const NoteBody &body = decoded.body;
        TableFormat table;
        table.rows = 2;
        table.columns = 2;
        table.headerRows = 1;
        table.columnWidths = {150, 0};
        table.merged = {CellSpan{0, 0, 1, 2}};
        QVERIFY(body.blocks == (std::vector<BlockFormat>{table, CodeBlock{QStringLiteral("json")}}));
        QCOMPARE(body.paragraphs.size(), size_t(4));
        QCOMPARE(body.paragraphs[1].block, 0);
        // Cell 3 is the second row's second column, 1 * 2 + 1.
        QCOMPARE(body.paragraphs[1].cell, 3);
        QCOMPARE(body.paragraphs[2].block, 1);
        // A stored block of 0 reads as -1, which means outside any block.
        QCOMPARE(body.paragraphs[3].block, -1);
        const std::vector<BodyItem> attached{Attachment{QStringLiteral("notes.txt"), QByteArray("bytes")}};
        QVERIFY(body.paragraphs[3].items == attached);
        QCOMPARE(encodeBody(body), bytes);
    }

    // What a damaged or crafted version 3 body cannot hold: each is refused
    // as a whole, by the decoder and the text scan alike, without making
    // anything as large as it says.
    void damagedVersion3BodiesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const auto table = [](quint32 rows, quint32 columns) { return RawBody().plainTable(rows, columns).done(); };
        const auto oneCell = table(1, 1);

        QTest::newRow("a million cells") << version3(table(1000, 1000)).paragraph3(1, 0).done();
        // 65536 * 65536 is exactly 2^32, which becomes 0 in 32 bits. The product has to be taken
        // in a wider type, or the table would seem to have no cells.
        QTest::newRow("rows times columns past 2^32") << version3(table(65536, 65536)).paragraph3(1, 0).done();
        QTest::newRow("cells of all tables past the limit") << version3(table(400, 300) + table(400, 300), 2, 0).done();
        QTest::newRow("no rows") << version3(table(0, 3)).paragraph3(1, 0).done();
        QTest::newRow("no columns") << version3(table(3, 0)).paragraph3(1, 0).done();
        QTest::newRow("widths cut short") << version3(RawBody().table(1, 4).u32(0).done()).done();
        // The rows are 0 and 1, so row 2 is the first one past the end. A starting cell outside
        // the table is refused, while a span that only reaches too far is cut at the edge.
        QTest::newRow("merged cell starting past the last row")
            << version3(RawBody().table(2, 2).u32(0).u32(0).u32(1).span(2, 0, 1, 1).done(), 1, 0).done();
        QTest::newRow("merged cell starting past the last column")
            << version3(RawBody().table(2, 2).u32(0).u32(0).u32(1).span(0, 2, 1, 1).done(), 1, 0).done();
        // The first merged cell covers rows and columns 0 and 1, and the second starts at row 1,
        // column 1. Both claim that cell.
        QTest::newRow("merged cells overlapping")
            << version3(RawBody().table(3, 3).u32(0).u32(0).u32(0).u32(2).span(0, 0, 2, 2).span(1, 1, 2, 2).done(), 1,
                        0)
                   .done();
        QTest::newRow("a huge count of merged cells")
            << version3(RawBody().table(2, 2).u32(0).u32(0).u32(0x7FFFFFFF).span(0, 0, 1, 1).done(), 1, 0).done();
        QTest::newRow("a huge count of blocks") << version3(oneCell, 0x7FFFFFFF, 0).done();
        QTest::newRow("block kind 3") << version3(RawBody().u8(3).u32(0).done(), 1, 0).done();
        QTest::newRow("block kind 0") << version3(RawBody().u8(0).u32(0).done(), 1, 0).done();
        // The bytes of the name are all there, so the refusal has to come from the limit on its
        // length.
        QTest::newRow("language name of a megabyte")
            << version3(RawBody().codeBlock(QByteArray(1 << 20, 'c')).done(), 1, 0).done();
        QTest::newRow("language name one byte too long")
            << version3(RawBody().codeBlock(QByteArray(MaxCodeLanguageSize + 1, 'c')).done(), 1, 0).done();
        QTest::newRow("language name of invalid UTF-8") << version3(RawBody().codeBlock("c\xC3(").done(), 1, 0).done();
        QTest::newRow("language name past the end") << version3(RawBody().u8(1).u32(90).raw("cpp").done(), 1, 0).done();
        QTest::newRow("a block past the table") << version3(oneCell).paragraph3(2, 0).done();
        QTest::newRow("a cell outside any block") << version3(oneCell).paragraph3(0, 1).done();
        // A code block has the single cell 0.
        QTest::newRow("a cell in a code block") << version3(RawBody().codeBlock("").done()).paragraph3(1, 1).done();
        // The four cells are numbered 0 to 3, so 4 is the first one past the table.
        QTest::newRow("a cell past the table") << version3(table(2, 2)).paragraph3(1, 4).done();
        QTest::newRow("cells out of order") << version3(table(2, 2), 1, 2).paragraph3(1, 2).paragraph3(1, 1).done();
        // The last paragraph goes back to a table that the middle one has already left. The
        // paragraphs of a block have to stand together.
        QTest::newRow("a table split by a paragraph")
            << version3(table(2, 2), 1, 3).paragraph3(1, 0).paragraph3(0, 0).paragraph3(1, 1).done();
        QTest::newRow("blocks out of order")
            << version3(oneCell + oneCell, 2, 2).paragraph3(2, 0).paragraph3(1, 0).done();
        // Stops after the block, before the cell and the item count: 11 of the 19 bytes.
        QTest::newRow("paragraph head cut short") << version3(oneCell).u8(0).u8(0).u32(0).u8(0).u32(1).done();
        QTest::newRow("attachment longer than the body")
            << version3({}, 0).paragraph3(0, 0, 1).u8(7).bytes("a.bin").u32(1000).raw("abc").done();
        QTest::newRow("attachment name too long")
            << version3({}, 0).paragraph3(0, 0, 1).attachment(QByteArray(MaxAttachmentNameSize + 1, 'n'), "x").done();
        QTest::newRow("attachment name of invalid UTF-8")
            << version3({}, 0).paragraph3(0, 0, 1).attachment("\xFF.txt", "x").done();
        // Kind 7 exists, but not before version 3.
        QTest::newRow("attachment in version 2") << version2().paragraph2(0, 0, 0, 1).attachment("a.txt", "x").done();
        QTest::newRow("unknown item kind 8") << version3({}, 0).paragraph3(0, 0, 1).u8(8).raw("xxxxxxxx").done();
    }
    void damagedVersion3BodiesFail() { damagedBodiesFail(); }

    // Past the first CellsWithoutParagraphs, a table's cells need
    // paragraphs to carry them, a merged cell counting once: a body of a
    // hundred bytes declaring 65,282 rows of two cells made a 13 MB RTF.
    // Both readers refuse the same bodies.
    void tableCellsNeedParagraphs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reads");
        // `paragraphs` goes both into the body's count and into the loop below. When `merged` is
        // set, one merged cell covers the whole table.
        const auto body = [](quint32 rows, quint32 columns, quint32 paragraphs, bool merged) {
            RawBody table;
            table.table(rows, columns);
            for (quint32 i = 0; i < columns; ++i)
                table.u32(0);
            if (merged)
                table.u32(1).span(0, 0, rows, columns);
            else
                table.u32(0);
            RawBody raw = version3(table.done(), 1, paragraphs);
            // Each paragraph gets a cell of its own in rising order, so no row can fail because of
            // the order of its cells.
            for (quint32 p = 0; p < paragraphs; ++p)
                raw.paragraph3(1, p);
            return raw.done();
        };
        QTest::newRow("65,282 rows of two, one paragraph") << body(65282, 2, 1, false) << false;
        // The allowance is 1,024 cells plus one for each paragraph: 1,025 cells just fit with one
        // paragraph, while the 1,026 in the next row do not.
        QTest::newRow("1,025 cells, one paragraph") << body(1025, 1, 1, false) << true;
        QTest::newRow("1,026 cells, one paragraph") << body(1026, 1, 1, false) << false;
        // Six paragraphs allow 1,024 + 6 = 1,030 cells, exactly the 515 * 2 of this table. The
        // next row has one paragraph fewer and fails.
        QTest::newRow("1,030 cells, six paragraphs") << body(515, 2, 6, false) << true;
        QTest::newRow("1,030 cells, five paragraphs") << body(515, 2, 5, false) << false;
        // 160,000 cells count as one once they are merged, so a single paragraph is plenty.
        QTest::newRow("400 x 400 merged into one cell") << body(400, 400, 1, true) << true;
    }
    void tableCellsNeedParagraphs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reads);
        const DecodedBody decoded = decodeBody(bytes);
        QVERIFY2(decoded.ok() == reads, qPrintable(decoded.error));
        QCOMPARE(scannedParagraphs(bytes).has_value(), reads);
        // Checks the reason as well, as a row refused for some other fault in its bytes would
        // prove nothing about this rule.
        if (!reads)
            QVERIFY2(decoded.error.contains(QStringLiteral("paragraphs can carry")), qPrintable(decoded.error));
    }

    // A version this program does not know is refused with its number, so
    // a newer note is never misread.
    void unknownVersionIsNamed()
    {
        // Nothing follows the identity, so the version has to be judged before the rest of the
        // body is read.
        const DecodedBody decoded = decodeBody(RawBody().header(4).raw(QByteArray(16, '\0')).done());
        QCOMPARE(decoded.source, DecodedBody::Failed);
        QVERIFY2(decoded.error.contains(QStringLiteral("version 4")), qPrintable(decoded.error));
    }

    // Sizes that cannot be meant are brought into range: a width of 0 is
    // an automatic column, two billion the widest; header rows stop at the
    // last row; a merged cell stops at the table's edge.
    void version3ValuesAreClamped()
    {
        // The first merged cell starts at row 1 of 3, so its two billion rows become 2 and its 0
        // columns become 1. The second starts in the last column, so its 9 columns become 1, as do
        // its 0 rows. The paragraph stands in cell 8, the last one, which neither of them covers.
        const QByteArray bytes = version3(RawBody()
                                              .table(3, 3, 2000000000)
                                              .u32(0)
                                              .u32(2000000000)
                                              .u32(MaxColumnWidth + 1)
                                              .u32(2)
                                              .span(1, 1, 2000000000, 0)
                                              .span(0, 2, 0, 9)
                                              .done())
                                     .paragraph3(1, 8)
                                     .done();
        const DecodedBody decoded = decodeBody(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        const auto &table = std::get<TableFormat>(decoded.body.blocks.at(0));
        QCOMPARE(table.headerRows, 3);
        QVERIFY(table.columnWidths == (std::vector<int>{0, MaxColumnWidth, MaxColumnWidth}));
        QVERIFY(table.merged == (std::vector<CellSpan>{{1, 1, 2, 1}, {0, 2, 1, 1}}));
        QVERIFY(scannedParagraphs(bytes).has_value());
        // Values brought into range once must stay as they are when the body is written and read
        // again.
        QVERIFY(decodeBody(encodeBody(decoded.body)).body == decoded.body);
    }

    // Every beginning of a version 3 body is refused by both readers.
    void truncatedVersion3BodiesFail()
    {
        const QByteArray encoded = encodeBody(::testing::blocksBody());
        for (qsizetype size = bodyformat::MagicSize; size < encoded.size(); ++size) {
            const QByteArrayView cut = QByteArrayView(encoded).first(size);
            QVERIFY2(decodeBody(cut).source == DecodedBody::Failed, qPrintable(QString::number(size)));
            QVERIFY2(!scannedParagraphs(cut), qPrintable(QString::number(size)));
        }
    }

    // Names the writer stores are cut at a character's start to their limit.
    void longNamesAreCutWhenWritten()
    {
        NoteBody body = NoteBody::empty();
        const QString language = QString(MaxCodeLanguageSize, u'x') + u'y';
        const QString name = QString(MaxAttachmentNameSize / 2 - 1, QChar(0xE9)) + QStringLiteral("\u20AC.txt");
        body.blocks = {CodeBlock{language}};
        body.paragraphs[0].items = {Attachment{name, "x"}};
        // The reader refuses names over the limit, so the writer has to cut them, or a note with a
        // long name could be saved but not opened again.
        const DecodedBody decoded = decodeBody(encodeBody(body));
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(std::get<CodeBlock>(decoded.body.blocks.at(0)).language, language.left(MaxCodeLanguageSize));
        QCOMPARE(std::get<Attachment>(decoded.body.paragraphs[0].items.at(0)).name, name.left(name.size() - 5));
    }

    // A table's rows are lines and its cells are separated by tabs, so that
    // a spreadsheet takes the text; a cell's paragraphs are joined by a space.
    void plainTextOfTables_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<QString>("text");
        using ::testing::inBlock;
        QTest::newRow("every new kind")
            << ::testing::blocksBody()
            << QStringLiteral("Before\nName\tKind\tSize\n\u2022 milk tea\tsee the shop <https://example.org/>\n"
                              "\tcovered, kept in the merged cell\nint main()\n{\treturn 0; }\nAttached: [attached: "
                              "r\u00e9sum\u00e9.pdf]");
        NoteBody sparse;
        TableFormat table;
        table.rows = 3;
        table.columns = 3;
        table.columnWidths = {0, 0, 0};
        sparse.blocks = {table, table};
        // Cells 4 and 5 are the second and third column of the middle row. The empty first row
        // gives a blank line and the empty cell before "middle" a tab, but the empty last row
        // gives nothing. The second table ends after its only filled cell, without tabs for the
        // others.
        sparse.paragraphs = {inBlock(0, 4, {TextRun(0, QStringLiteral("middle"))}),
                             inBlock(0, 5, {TextRun(0, QStringLiteral("right"))}),
                             inBlock(1, 0, {TextRun(0, QStringLiteral("next table"))}),
                             Paragraph(paLeft, {TextRun(0, QStringLiteral("after"))})};
        QTest::newRow("empty rows and cells, two tables")
            << sparse << QStringLiteral("\n\tmiddle\tright\nnext table\nafter");
    }
    void plainTextOfTables()
    {
        QFETCH(NoteBody, body);
        QFETCH(QString, text);
        QCOMPARE(bodyToPlainText(body), text);
    }

    void initialStyles()
    {
        struct Expected {
            const char *name;
            const char *font;
            int size;
            std::uint8_t flags;
            QColor color;
            bool jump;
        };
        const Expected expected[] = {
            {"Normal text", "Verdana", 10, 0, QColor(0, 0, 0), false},
            {"Heading", "Arial", 10, ffBold, QColor(0, 0, 255), false},
            {"Subheading", "Arial", 8, ffBold, QColor(0, 0, 128), false},
            {"Keywords", "Arial", 8, ffItalic, QColor(128, 0, 0), false},
            {"Jump 1", "Arial", 8, ffUnderline, QColor(0, 128, 0), true},
            {"Jump 2", "Arial", 8, ffUnderline, QColor(0, 128, 0), true},
        };
        const TextStyleSheet sheet = TextStyleSheet::initial();
        // Comes before the loop, which reads six entries by index.
        QCOMPARE(sheet.count(), 6);
        for (int i = 0; i < 6; ++i) {
            const TextStyle &style = sheet.at(i);
            const Expected &e = expected[i];
            QCOMPARE(style.StyleName, QString::fromLatin1(e.name));
            QCOMPARE(style.FontName, QString::fromLatin1(e.font));
            QCOMPARE(style.Size, e.size);
            QCOMPARE(style.Style, e.flags);
            QCOMPARE(style.Color, e.color);
            QVERIFY2(!style.BackColor.isValid(), e.name);
            QCOMPARE(style.Jump, e.jump);
        }
    }

    void findOrAppend()
    {
        TextStyleSheet sheet = TextStyleSheet::initial();
        // "Jump 1" and "Jump 2" differ only in name: each finds itself.
        QCOMPARE(sheet.findOrAppend(sheet.at(5)), 5);
        QCOMPARE(sheet.findOrAppend(sheet.at(4)), 4);

        // With a copy of "Heading" at the end, the lowest equal entry wins.
        QCOMPARE(sheet.append(sheet.at(1)), 6);
        QCOMPARE(sheet.findOrAppend(sheet.at(1)), 1);
        QCOMPARE(sheet.count(), 7);

        // A style that differs in any one thing is new, once.
        TextStyle highlighted = sheet.at(0);
        highlighted.BackColor = QColor(255, 255, 0);
        QCOMPARE(sheet.findOrAppend(highlighted), 7);
        // The same style a second time has to find the entry that the line above added.
        QCOMPARE(sheet.findOrAppend(highlighted), 7);
        TextStyle bigger = sheet.at(0);
        bigger.Size = 11;
        QCOMPARE(sheet.findOrAppend(bigger), 8);
        // The six initial styles, the copy of "Heading" and the two new ones.
        QCOMPARE(sheet.count(), 9);
        // Adding styles must not move or change the entries already there, as runs refer to them
        // by index.
        QVERIFY(sheet.at(7) == highlighted);
        QVERIFY(sheet.at(0) == TextStyleSheet::initial().at(0));
    }

private:
    // The fetched body is written in `version` and reads back as it was, by
    // both readers.
    void roundTripsIn(quint16 version)
    {
        QFETCH(NoteBody, body);
        const QByteArray encoded = encodeBody(body);
        QCOMPARE(storedVersion(encoded), version);
        // bodyVersion() works the version out from the body alone and has to agree with what the
        // encoder wrote.
        QCOMPARE(bodyVersion(body), version);
        const DecodedBody decoded = decodeBody(encoded);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QVERIFY(decoded.body == body);
        QCOMPARE(encodeBody(decoded.body), encoded);
        QCOMPARE(encodedBodySize(body), encoded.size());
        QCOMPARE(scannedParagraphs(encoded), std::optional(paragraphTexts(body)));
    }
};

// Runs the tests with a QCoreApplication and no windowing system; colours and fonts appear here
// only as values. The included .moc file is needed because the class with Q_OBJECT is declared in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestBodyCodec)
#include "test_bodycodec.moc"
