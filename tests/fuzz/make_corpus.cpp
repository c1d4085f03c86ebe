// Writes the seed corpus of the fuzz targets:
//
//   cmake --build BUILD --target fuzz_make_corpus
//   (runs fuzz_corpus_generator tests/fuzz/corpus)
//
// It fills corpus/notesfile/, corpus/bodycodec/, corpus/export/,
// corpus/picture/ and corpus/search/ with small, sound inputs of every kind
// the program meets, hostile ones (font names that would end a style
// element), and damaged ones cut short or with a length or count that cannot
// be right. The output is the same on every run,
// so the committed files are simply regenerated after a format change. Files
// already there under other names (inputs kept from a fuzzing run) are left
// alone.

#include "FuzzKey.h"
#include "NotesFileBuilder.h"
#include "StructuredBody.h"
#include "document/NameExtension.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;
using testing::EntrySpec;
using testing::NotesFileBuilder;

namespace {

// The folder every corpus path starts from. main sets it once, before the first writer runs, and
// save() reads it, so a save() made earlier would go to a path starting at the root of the file
// system.
QString g_root;

// Writes one seed, creating its folder when needed and replacing a file of the same name. A
// failure ends the whole program with status 1, so callers need no check, but the files saved up
// to then stay behind. A write that takes fewer bytes than given counts as a failure too.
void save(const char *folder, const char *name, const QByteArray &bytes)
{
    const QString dir = g_root + u'/' + QLatin1StringView(folder);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        std::exit(1);
    }
    QFile file(dir + u'/' + QLatin1StringView(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
        std::exit(1);
    }
}

// ---- note bodies, built from the body model -------------------------------

// The smallest real PNG (one transparent pixel) and a two-by-one BMP; the
// codec keeps picture bytes as they are, but they should look like pictures.
QByteArray pngBytes()
{
    return QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                               "1f15c4890000000d49444154789c6360000002000001e221bc330000"
                               "000049454e44ae426082");
}

QByteArray bmpBytes()
{
    // writePictures overwrites eight bytes of this header at offset 18, where a BMP keeps its
    // width and height, so another bitmap put here must keep the same header layout.
    return QByteArray::fromHex("424d3e000000000000003600000028000000020000000100000001001800"
                               "00000000080000000000000000000000000000000000000000ff00ff0000"
                               "0000");
}

// The body that most other seeds borrow: several styles, all four alignments, a separator line, a
// picture and an empty paragraph. The cut-short body seeds take their places from its encoded
// size, so a change here moves those cuts as well.
NoteBody richBody()
{
    NoteBody body;
    TextStyle red;
    red.StyleName = QStringLiteral("Red on yellow");
    red.FontName = QStringLiteral("Times New Roman");
    red.Size = 14;
    red.Style = ffBold | ffItalic | ffStrikeOut;
    red.Color = QColor(200, 0, 0);
    red.BackColor = QColor(255, 255, 0);
    red.Charset = 238;
    // The runs below name an added style by the index append() returns. The plain numbers 0, 1 and
    // 3 rely on the styles a new body already starts with.
    const int redIndex = body.styles.append(red);
    TextStyle link;
    link.StyleName = QStringLiteral("Web link");
    link.Style = ffUnderline;
    link.Color = QColor(0, 0, 255);
    link.Jump = true;
    const int linkIndex = body.styles.append(link);

    body.paragraphs.push_back({paLeft, {TextRun{1, QStringLiteral("Shopping")}}});
    body.paragraphs.push_back({paCenter,
                               {TextRun{0, QStringLiteral("Bread, ")}, TextRun{redIndex, QStringLiteral("milk")},
                                TextRun{0, QStringLiteral(" and tea")}}});
    body.paragraphs.push_back({paRight, {SeparatorLine{3, QColor(0, 128, 0)}}});
    body.paragraphs.push_back(
        {paJustify,
         {TextRun{3, QStringLiteral("See ")}, TextRun{linkIndex, QStringLiteral("https://example.org/")},
          Picture{pngBytes(), "png"}}});
    // A paragraph without items, which is an empty line and must keep its place between the
    // others.
    body.paragraphs.push_back({paLeft, {}});
    // Characters that take two, three and four bytes in UTF-8, the last of them a surrogate pair
    // in a QString. A length counted in characters where bytes are meant, or the other way round,
    // shows up here.
    body.paragraphs.push_back(
        {paLeft, {TextRun{0, QStringLiteral("Grüße, naïve café, Ελληνικά, 日本語, 🙂")}}});
    return body;
}

NoteBody separatorBody()
{
    NoteBody body;
    body.paragraphs.push_back({paLeft, {TextRun{0, QStringLiteral("Above")}}});
    body.paragraphs.push_back({paLeft, {SeparatorLine{1, QColor(0, 0, 0)}}});
    body.paragraphs.push_back({paLeft, {SeparatorLine{6, QColor(255, 0, 128)}}});
    // A separator line sharing a paragraph with text, where the two paragraphs before hold the
    // line alone.
    body.paragraphs.push_back({paCenter, {TextRun{2, QStringLiteral("between")}, SeparatorLine{3, QColor(1, 2, 3)}}});
    return body;
}

NoteBody pictureBody()
{
    NoteBody body;
    body.paragraphs.push_back({paLeft, {Picture{pngBytes(), "png"}}});
    body.paragraphs.push_back({paCenter, {TextRun{0, QStringLiteral("a bitmap:")}, Picture{bmpBytes(), "bmp"}}});
    // A picture without a single byte: its format is named and its length is zero.
    body.paragraphs.push_back({paLeft, {Picture{QByteArray(), "ico"}}});
    return body;
}

// ---- note bodies, byte by byte, for the damaged ones ----------------------

class Bytes {
public:
    // Appends the low byte alone: u8(0x1FF) writes FF. The larger numbers are all built from this
    // call, so a wrong value for a field is cut to the field's width and never shifts what
    // follows.
    Bytes &u8(unsigned v)
    {
        m_b.append(char(v));
        return *this;
    }
    // Low byte first, whatever machine runs the generator: u16(0x0102) writes 02 01.
    Bytes &u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    // The low half goes first, so 0x7FFFFFFF is written as FF FF FF 7F.
    Bytes &u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes &raw(const QByteArray &b)
    {
        m_b.append(b);
        return *this;
    }
    // A string is its length in bytes as 32 bits, then the bytes, with no end mark: str("png") is
    // 03 00 00 00 and the three letters. Seeds whose length must lie write u32() and raw()
    // themselves instead.
    Bytes &str(const QByteArray &b) { return u32(std::uint32_t(b.size())).raw(b); }
    // Eight bytes in all: four of signature, two of version and two of zero. Versions 2 and 3 put
    // sixteen bytes of identity after them.
    Bytes &header(unsigned version = 1) { return raw("CVNB").u16(version).u16(0); }
    // With its fixed names a style is 38 bytes: 10 and 9 for the two strings, 4 for the size, 1
    // for the flags, 4 for the colour, then 1, 4, 4 and 1. The cut-in-style seed counts on this
    // length.
    Bytes &style(unsigned flags = 0, unsigned hasBack = 0, unsigned jump = 0)
    {
        return str("Normal").str("Arial").u32(10).u8(flags).u32(0).u8(hasBack).u32(0xFFFFFF).u32(1).u8(jump);
    }
    // A text item: kind 1, the index of its style, the string. The other item kinds written by
    // hand in the seeds are 2 for a separator line, 3 for a picture, 4 for a web link, 5 for a
    // note link, 6 for a picture with a size and 7 for an attachment.
    Bytes &text(std::uint32_t style, const QByteArray &text) { return u8(1).u32(style).str(text); }
    // Version 2: the header with no identity, a list, a paragraph's head.
    Bytes &header2() { return header(2).raw(QByteArray(16, '\0')); }
    // Six bytes for a list. The paragraphs refer to it by its place among the lists, counted from
    // 1.
    Bytes &list(unsigned kind, unsigned level, std::uint32_t start) { return u8(kind).u8(level).u32(start); }
    // `list` is 0 for a paragraph outside any list and 1 for the first list. `items` is only a
    // promise: the caller appends that many items itself, or fewer for a damaged body.
    Bytes &paragraph2(unsigned heading, std::uint32_t list, unsigned checked, std::uint32_t items)
    {
        return u8(0).u8(heading).u32(list).u8(checked).u32(items);
    }
    // Version 3: the header with no identity, a paragraph's head with its
    // block (index + 1) and cell, a table's head (widths and merged cells
    // follow).
    Bytes &header3() { return header(3).raw(QByteArray(16, '\0')); }
    // `block` is 0 for a paragraph outside any block. `cell` counts from 0 along the rows, so a
    // table of two by two has the cells 0 to 3 and its second row starts at 2.
    Bytes &paragraph3(std::uint32_t block, std::uint32_t cell, std::uint32_t items)
    {
        return u8(0).u8(0).u32(0).u8(0).u32(block).u32(cell).u32(items);
    }
    // The leading 2 marks a table, where a code block has 1. After this head the caller owes one
    // width per column, the count of merged cells and, for each of those, four numbers: its place,
    // then its span.
    Bytes &table(std::uint32_t rows, std::uint32_t columns, std::uint32_t headerRows = 0)
    {
        return u8(2).u32(rows).u32(columns).u32(headerRows);
    }
    QByteArray bytes() const { return m_b; }

private:
    QByteArray m_b;
};

// UTF-16 text with a surrogate alone at the start, in the middle and at the end.
QByteArray loneSurrogates()
{
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The literal is broken before A and B because both are hex digits: unbroken, they would be
    // taken into the escape before them.
    return QByteArray("\xFF\xFE"
                      "A\0\x00\xDC\x3D\xD8"
                      "B\0\x3D\xD8\x42\xDE\x3D\xD8",
                      16);
}

// One style, one paragraph with `items`.
QByteArray oneParagraph(const QByteArray &items, std::uint32_t itemCount, unsigned align = 0)
{
    // The count is passed apart from the items so that a seed can promise more than it holds.
    // Everything else in the body is sound, which leaves the items as the one thing a reader can
    // object to.
    return Bytes().header().u32(1).style().u32(1).u8(align).u32(itemCount).raw(items).bytes();
}

// Version 2: one style, one bulleted list given as `lists` (`listCount`
// of them), one paragraph whose head and items follow.
Bytes version2(const QByteArray &lists = Bytes().list(1, 1, 1).bytes(), std::uint32_t listCount = 1)
{
    // Answers the builder and not its bytes, because the body is unfinished: the last number
    // promises one paragraph, and the caller has to append its head and items. The builder is
    // copied out before the temporary it was made in is gone.
    return Bytes().header2().u32(1).style().u32(listCount).raw(lists).u32(1);
}

// Takes the folder because the same bodies seed two targets, the body codec's and the export's.
void writeVersion2Bodies(const char *f)
{
    const QByteArray structured = encodeBody(testing::structuredBody());
    save(f, "v2-structured", structured);
    save(f, "v2-heading", version2().paragraph2(3, 0, 0, 1).text(0, "Title").bytes());
    save(f, "v2-check-item", version2(Bytes().list(7, 2, 1).bytes()).paragraph2(0, 1, 1, 1).text(0, "done").bytes());
    save(f, "v2-web-link",
         version2().paragraph2(0, 0, 0, 1).u8(4).u32(0).str("site").str("https://example.org").bytes());
    save(f, "v2-note-link",
         version2()
             .paragraph2(0, 0, 0, 1)
             .u8(5)
             .u32(0)
             .str("Ann")
             .raw(testing::linkedNoteIdentity().toRfc4122())
             .bytes());
    save(f, "v2-sized-picture",
         version2().paragraph2(0, 0, 0, 1).u8(6).u32(30).u32(20).str("png").str(pngBytes()).bytes());
    save(f, "v2-inline-code", Bytes().header2().u32(1).style(ffCode).u32(0).u32(0).bytes());

    // Twelve bytes are the eight of the header and four of the sixteen of the identity.
    save(f, "v2-cut-in-identity", structured.left(12));
    // The place is found by searching the encoded bytes, so it follows changes to the structured
    // body. The text must stay in that body: without it indexOf() answers -1 and the cut lands at
    // byte 59, wherever that is.
    save(f, "v2-cut-in-lists", structured.left(structured.indexOf("Code") + 60));
    // Ends right behind the letters "https", so the address's length counts bytes that are no
    // longer there.
    save(f, "v2-cut-in-link", structured.left(structured.indexOf("https") + 5));
    save(f, "v2-cut-last-byte", structured.chopped(1));

    // From here to the next remark each body has one field that cannot be right, with a sound body
    // around it, so that a reader gets as far as that field.
    save(f, "v2-bad-heading", version2().paragraph2(4, 0, 0, 0).bytes());
    save(f, "v2-bad-list-kind", version2(Bytes().list(8, 1, 1).bytes()).paragraph2(0, 1, 0, 0).bytes());
    save(f, "v2-bad-list-level", version2(Bytes().list(1, 0, 1).bytes()).paragraph2(0, 1, 0, 0).bytes());
    // There is one list, so the highest number a paragraph can name is 1.
    save(f, "v2-bad-list-index", version2().paragraph2(0, 2, 0, 0).bytes());
    // Some two billion lists are promised and six bytes follow. Space set aside on the word of the
    // count would be gigabytes.
    save(f, "v2-bad-list-count", version2(Bytes().list(1, 1, 1).bytes(), 0x7FFFFFFF).paragraph2(0, 0, 0, 0).bytes());
    save(f, "v2-bad-check-box", version2().paragraph2(0, 1, 2, 0).bytes());
    save(f, "v2-bad-address",
         version2().paragraph2(0, 0, 0, 1).u8(4).u32(0).str("x").str("javascript alert(1)").bytes());
    save(f, "v2-bad-note-link",
         version2().paragraph2(0, 0, 0, 1).u8(5).u32(0).str("x").raw(QByteArray(16, '\0')).bytes());
    // Kind 7 is an attachment in the version 3 bodies below, but here it stands under a version 2
    // header.
    save(f, "v2-bad-item-kind", version2().paragraph2(0, 0, 0, 1).u8(7).u32(0).bytes());
    // A web link, kind 4, under a version 1 header: whether a kind is known depends on the version
    // as well as on the number.
    save(f, "v2-item-in-version-1", oneParagraph(Bytes().u8(4).u32(0).str("x").str("http://a").bytes(), 1));
    // Clamped, not refused.
    save(f, "v2-deep-list",
         version2(Bytes().list(2, 200, 0xFFFFFFFF).bytes()).paragraph2(0, 1, 0, 1).text(0, "x").bytes());
    // Two pictures without bytes, one of size 0 by 0 and one of two billion each way. Either side
    // still fits a signed 32-bit number, but their product does not.
    save(f, "v2-picture-sizes",
         version2()
             .paragraph2(0, 0, 0, 2)
             .u8(6)
             .u32(0)
             .u32(0)
             .str("png")
             .str("")
             .u8(6)
             .u32(2000000000)
             .u32(2000000000)
             .str("png")
             .str("")
             .bytes());
}

// Version 3: one style, no lists, `blocks` (`blockCount` of them), then
// `paragraphs` paragraphs.
Bytes version3(const QByteArray &blocks, std::uint32_t blockCount = 1, std::uint32_t paragraphs = 1)
{
    // As with version2(), the caller appends the paragraphs promised by the last number. A body
    // without blocks passes no bytes and a count of 0; leaving the count at its default would make
    // the reader take the paragraph count for a block.
    return Bytes().header3().u32(1).style().u32(0).u32(blockCount).raw(blocks).u32(paragraphs);
}

// A table of automatic columns and no merged cells.
QByteArray plainTable(std::uint32_t rows, std::uint32_t columns)
{
    // The size does not depend on the rows: two columns take 13 + 8 + 4 = 25 bytes whether the
    // table has two rows or 65282. That is how a tiny body can claim a great many cells.
    Bytes table;
    table.table(rows, columns);
    for (std::uint32_t i = 0; i < columns; ++i)
        table.u32(0);
    // The last number is the count of merged cells. Without it the paragraph count that follows
    // would be read in its place.
    return table.u32(0).bytes();
}

void writeVersion3Bodies(const char *f)
{
    const QByteArray blocks = encodeBody(testing::blocksBody());
    save(f, "v3-blocks", blocks);
    // Four paragraphs, all in block 1, fill the cells 0 to 3: a and b are the first row, c and d
    // the second.
    save(f, "v3-table-two-rows",
         version3(plainTable(2, 2), 1, 4)
             .paragraph3(1, 0, 1)
             .text(0, "a")
             .paragraph3(1, 1, 1)
             .text(0, "b")
             .paragraph3(1, 2, 1)
             .text(0, "c")
             .paragraph3(1, 3, 1)
             .text(0, "d")
             .bytes());
    save(f, "v3-code-block", version3(Bytes().u8(1).str("python").bytes()).paragraph3(1, 0, 1).text(0, "pass").bytes());
    save(f, "v3-attachment", version3({}, 0).paragraph3(0, 0, 1).u8(7).str("a.txt").str("bytes").bytes());

    // The language's four length bytes stand right before "cpp", so stepping back two leaves half
    // of that length.
    save(f, "v3-cut-in-blocks", blocks.left(blocks.indexOf("cpp") - 2));
    // Relies on the attachment being the last thing in the encoded body.
    save(f, "v3-cut-in-attachment", blocks.chopped(4));
    // Refused on the count of cells, before the widths are read.
    save(f, "v3-million-cells", version3(Bytes().table(1000, 1000).bytes()).paragraph3(1, 0, 0).bytes());
    // 65536 times 65536 is 2 to the 32nd, which is 0 when multiplied in 32 bits. The cells have to
    // be counted in a wider type, or this table passes as an empty one.
    save(f, "v3-cells-past-2-32", version3(Bytes().table(65536, 65536).bytes()).paragraph3(1, 0, 0).bytes());
    save(f, "v3-no-rows", version3(plainTable(0, 2)).paragraph3(1, 0, 0).bytes());
    // Refused on the cells its paragraphs cannot carry: a few bytes that
    // every export would write out as 130,564 cells.
    save(f, "v3-cells-without-paragraphs", version3(plainTable(65282, 2)).paragraph3(1, 0, 0).bytes());
    // The cells of a table of two by two end at 3, so 4 is the first one outside.
    save(f, "v3-cell-past-table", version3(plainTable(2, 2)).paragraph3(1, 4, 0).bytes());
    // Cell 3 comes before cell 1. Both exist, and the order alone is wrong.
    save(f, "v3-cells-out-of-order", version3(plainTable(2, 2), 1, 2).paragraph3(1, 3, 0).paragraph3(1, 1, 0).bytes());
    // The middle paragraph belongs to no block, so the table is left and then taken up again.
    save(f, "v3-table-split",
         version3(plainTable(2, 2), 1, 3).paragraph3(1, 0, 0).paragraph3(0, 0, 0).paragraph3(1, 1, 0).bytes());
    // Two merged cells of two by two, placed at (0, 0) and (1, 1) in a table of three by three.
    // Both lie within the table, and both cover the cell (1, 1).
    save(f, "v3-merged-overlap",
         version3(Bytes()
                      .table(3, 3)
                      .u32(0)
                      .u32(0)
                      .u32(0)
                      .u32(2)
                      .u32(0)
                      .u32(0)
                      .u32(2)
                      .u32(2)
                      .u32(1)
                      .u32(1)
                      .u32(2)
                      .u32(2)
                      .bytes(),
                  1, 0)
             .bytes());
    // A merged cell of one by one placed at (2, 0), while the table's rows and columns are 0 and
    // 1.
    save(f, "v3-merged-outside",
         version3(Bytes().table(2, 2).u32(0).u32(0).u32(1).u32(2).u32(0).u32(1).u32(1).bytes(), 1, 0).bytes());
    // The length is true and all 60000 bytes are there, so a check against the end of the input
    // finds nothing; a limit on the language's own length is what this name meets.
    save(f, "v3-long-language", version3(Bytes().u8(1).str(QByteArray(60000, 'c')).bytes(), 1, 0).bytes());
    // The attachment claims 100000 bytes and three follow.
    save(f, "v3-attachment-past-end",
         version3({}, 0).paragraph3(0, 0, 1).u8(7).str("a.bin").u32(100000).raw("abc").bytes());
    // Clamped, not refused: widths of 0 and two billion, header rows and a
    // merged cell past the table.
    save(f, "v3-clamped-table",
         version3(Bytes()
                      .table(2, 2, 2000000000)
                      .u32(0)
                      .u32(2000000000)
                      .u32(1)
                      .u32(1)
                      .u32(0)
                      .u32(2000000000)
                      .u32(2000000000)
                      .bytes())
             .paragraph3(1, 3, 1)
             .text(0, "x")
             .bytes());
}

void writeBodies()
{
    const char *f = "bodycodec";
    // No bytes at all is what a note that was never edited holds. It differs from the next seed,
    // an empty note that has been encoded.
    save(f, "empty", QByteArray());
    save(f, "native-empty-note", encodeBody(NoteBody::empty()));
    const QByteArray rich = encodeBody(richBody());
    save(f, "native-rich", rich);
    save(f, "native-separators", encodeBody(separatorBody()));
    save(f, "native-pictures", encodeBody(pictureBody()));
    // Sound in its layout, yet without a paragraph; code that takes the first one for granted
    // meets its counterexample here.
    save(f, "native-no-paragraphs", Bytes().header().u32(1).style().u32(0).bytes());
    save(f, "native-one-style", oneParagraph(Bytes().text(0, "only text").bytes(), 1));
    save(f, "native-back-colour-and-jump",
         Bytes()
             .header()
             .u32(2)
             .style()
             .style(ffBold | ffUnderline, 1, 1)
             .u32(1)
             .u8(paRight)
             .u32(1)
             .text(1, "x")
             .bytes());

    // All three line ends and a blank line, five lines in all. Counting CR LF as two breaks would
    // make six.
    save(f, "plain-lines", "First line\r\nsecond line\rthird\n\nfifth");
    // The literal is broken before the "e" because that letter is a hex digit and would be read as
    // part of the escape.
    save(f, "plain-utf8-bom",
         "\xEF\xBB\xBF"
         "Gr\xC3\xBC\xC3\x9F"
         "e\n\xE2\x82\xAC");
    // Not valid UTF-8, so it has to be read as 8-bit text. The bytes 81, 8D, 8F, 90 and 9D have no
    // character assigned in Windows-1252.
    save(f, "plain-cp1252", "caf\xE9 \x80 \x81\x8D\x8F\x90\x9D \x93quoted\x94");
    // Five units of two bytes, the mark included. The length must be given, since every second
    // byte of the letters is zero.
    save(f, "plain-utf16le",
         QByteArray("\xFF\xFE"
                    "H\0i\0\n\0\xAC\x20",
                    10));
    save(f, "plain-utf16be", QByteArray("\xFE\xFF\0H\0i\0\r\0\n\x20\xAC", 12));
    // Three of the signature's four letters: too little for a native body, and therefore plain
    // text.
    save(f, "plain-short-signature", "CVN");
    // U+FEFF inside the text, and right after a byte-order mark, is content.
    save(f, "plain-inner-feff", "C\r\xEF\xBB\xBF\n");
    save(f, "plain-utf8-two-boms",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "after");
    // Unpaired surrogates around a proper pair: "A", U+DC00, U+D83D, "B",
    // U+1F642, U+D83D.
    save(f, "plain-utf16-lone-surrogates", loneSurrogates());
    // The same three bytes as a UTF-8 mark, but at the start of a run inside a native body, where
    // they are a character of the text.
    save(f, "native-run-starts-with-feff",
         oneParagraph(Bytes()
                          .text(0,
                                "\xEF\xBB\xBF"
                                "x")
                          .bytes(),
                      1));

    // Cut short at every part of the layout.
    save(f, "cut-in-version", rich.left(5));
    // With the eight-byte header of version 1, ten bytes leave two of the four of the style count.
    save(f, "cut-in-style-count", rich.left(10));
    // A one-style body: its count still fits when the style itself is cut.
    const QByteArray small = oneParagraph(Bytes().text(0, "some text").bytes(), 1);
    // The header and the style count take 12 bytes, so 28 of the style's 38 are left: the cut
    // falls right before the flag for a back colour.
    save(f, "cut-in-style", small.left(40));
    // Leaves six of the nine bytes of "some text", with the length still saying nine.
    save(f, "cut-in-item", small.chopped(3));
    // This cut and the next are shares of the size, not places in the layout, so a change to
    // richBody() can move them into another part than the name says.
    save(f, "cut-in-styles", rich.left(rich.size() / 2));
    save(f, "cut-in-paragraphs", rich.left(rich.size() * 3 / 4));
    save(f, "cut-last-byte", rich.chopped(1));

    // One past the newest version built here. When a version 4 comes into being this number has to
    // go up, or the seed stops being a bad version.
    save(f, "bad-version", Bytes().header(4).u32(1).style().u32(0).bytes());
    writeVersion2Bodies(f);
    writeVersion3Bodies(f);
    save(f, "bad-no-styles", Bytes().header().u32(0).u32(0).bytes());
    // Read as a signed 32-bit number this count is -1, which passes a check that only asks whether
    // it is too large.
    save(f, "bad-style-count", Bytes().header().u32(0xFFFFFFFF).style().u32(0).bytes());
    save(f, "bad-paragraph-count", Bytes().header().u32(1).style().u32(0x7FFFFFFF).u8(0).u32(0).bytes());
    // 0xFFFFFFF0 is -16 as a signed number, and multiplied in 32 bits by the size of an item it
    // wraps round as well.
    save(f, "bad-item-count", oneParagraph(Bytes().text(0, "a").bytes(), 0xFFFFFFF0));
    // The text claims 0xFFFFFF00 bytes, which is -256 when signed, and has three.
    save(f, "bad-text-length", oneParagraph(Bytes().u8(1).u32(0).u32(0xFFFFFF00).raw("abc").bytes(), 1));
    save(f, "bad-item-kind", oneParagraph(Bytes().u8(9).u32(0).u32(0).bytes(), 1));
    save(f, "bad-style-index", oneParagraph(Bytes().text(99, "lost").bytes(), 1));
    // C3 opens a sequence of two bytes but a bracket follows it, and FF occurs nowhere in UTF-8.
    // The length is right, so the text alone is at fault.
    save(f, "bad-utf8", oneParagraph(Bytes().text(0, "ab\xC3(\xFF").bytes(), 1));
    save(f, "bad-separator-width", oneParagraph(Bytes().u8(2).u8(0).u32(0).bytes(), 1));
    save(f, "bad-picture-length", oneParagraph(Bytes().u8(3).str("png").u32(1000).raw("\x89PNG").bytes(), 1));
    save(f, "bad-paragraph-style", oneParagraph(Bytes().text(0, "x").bytes(), 1, 4));
    save(f, "bad-style-flag", Bytes().header().u32(1).style(0x10).u32(0).bytes());
    // The body is complete before "tail" begins. A reader that stops after the last item without
    // looking for the end of the input would not notice.
    save(f, "bad-stray-bytes", oneParagraph(Bytes().text(0, "x").raw("tail").bytes(), 1));
}

// ---- notes files ----------------------------------------------------------

// An entry of the given name, level and kind; the caller changes the rest.
EntrySpec spec(const QByteArray &name, std::int32_t level, std::int32_t kind)
{
    // The fields not set here keep the defaults of EntrySpec.
    EntrySpec e;
    e.name = name;
    e.level = level;
    e.kind = kind;
    return e;
}

// Lets a seed set odd fields in a lambda, so that the entry can stand inside a builder's chain of
// calls. The change runs last and can therefore override the name, level and kind too.
template <typename Change> EntrySpec spec(const QByteArray &name, std::int32_t level, std::int32_t kind, Change change)
{
    EntrySpec e = spec(name, level, kind);
    change(e);
    return e;
}

// Five entries, the first of them a notebook without a body. The cuts in writeNotesFiles() count
// bytes from that order, so an entry added before a1, or a body given to A, would move them.
QByteArray exampleFile(const QByteArray &a1Body, const QByteArray &a2Body, const QByteArray &b1Body)
{
    return NotesFileBuilder(1)
        .notebook("A", 0, true)
        .note("a1", 1, a1Body)
        .note("a2", 1, a2Body)
        .notebook("B", 0, false)
        .note("b1", 1, b1Body)
        .bytes();
}

// A body stored with the name extension of a Greek name.
QByteArray withGreekName(const QByteArray &body, QByteArray *recordName)
{
    // The 8-bit name and the extension come from one record, so the two agree. The caller has to
    // give the entry the name handed back in `recordName`, which must not be null.
    TNodeRec rec;
    rec.setName(QStringLiteral("\u03a3\u03b7\u03bc\u03b5\u03af\u03c9\u03c3\u03b7"));
    *recordName = rec.nameBytes().toByteArray();
    return body + nameExtension(rec);
}

void writeNotesFiles()
{
    const char *f = "notesfile";
    QByteArray greek;
    const QByteArray greekBody = withGreekName(encodeBody(richBody()), &greek);
    // Saved for the body codec from here because the body is at hand: to that target the extension
    // is simply more bytes behind a native body.
    save("bodycodec", "name-extension", greekBody);
    save(f, "name-extension", NotesFileBuilder().notebook(greek, 0).note(greek, 1, greekBody).bytes());
    const QByteArray example = exampleFile("Plain first note\r\nsecond line", QByteArray(), "\xEF\xBB\xBFUTF-8 text");
    save(f, "example", example);
    save(f, "example-native-bodies",
         exampleFile(encodeBody(richBody()), encodeBody(separatorBody()), encodeBody(pictureBody())));
    save(f, "single-note", NotesFileBuilder().note("Only", 0).bytes());
    save(f, "collapsed-notebooks",
         NotesFileBuilder(0)
             .notebook("Outer", 0, false)
             .notebook("Inner", 1, false)
             .note("Deep note", 2, "hidden")
             .notebook("Empty", 0, false)
             .bytes());
    // Goes down one level at a time to 4, then back to 1 in a single step, so three open levels
    // have to be closed at once.
    save(f, "level-climb",
         NotesFileBuilder(0)
             .notebook("L0", 0)
             .notebook("L1", 1)
             .notebook("L2", 2)
             .notebook("L3", 3)
             .note("L4", 4, "deepest")
             .note("back at 1", 1)
             .notebook("back at 0", 0)
             .note("x", 1)
             .bytes());
    // Levels that skip over parents that do not exist, one below zero, and the largest a signed
    // 32-bit number can hold, to which 1 cannot be added.
    save(f, "level-jumps",
         NotesFileBuilder(2)
             .notebook("top", 0)
             .note("jumps to 3", 3)
             .note("jumps to 7", 7)
             .note("negative", -2)
             .note("huge", 0x7FFFFFFF)
             .bytes());
    // Names as raw bytes: bytes with no character in Windows-1252, 80 bytes of FF, remains of a
    // longer name behind a short one, a length byte of 200 on a name of four letters, and no name
    // at all.
    save(f, "names-8bit",
         NotesFileBuilder(0)
             .notebook("Caf\xE9", 0)
             .notebook("\x80uro \x93quoted\x94", 0)
             .note("\x81\x8D\x8F\x90\x9D", 1)
             .note(QByteArray(80, '\xFF'), 1)
             .entry(spec("tail", 0, 0, [](EntrySpec &e) { e.nameTail = "old longer name"; }))
             .entry(spec("long", 0, 0, [](EntrySpec &e) { e.lengthByte = 200; }))
             .entry(spec("", 0, 2))
             .bytes());
    // Siblings out of order, some differing in case alone. In ASCII "[" and "_" lie between "Z"
    // and "a", so where they sort depends on whether letters are folded up or down.
    save(f, "unsorted-siblings",
         NotesFileBuilder(3)
             .note("b", 0)
             .note("A", 0)
             .note("a", 0)
             .note("B", 0)
             .note("_", 0)
             .note("zz", 0)
             .note("Z", 0)
             .note("[", 0)
             .note("ab", 0)
             .bytes());
    save(f, "record-fields",
         NotesFileBuilder(0)
             .entry(spec("fields", 0, 2,
                         [](EntrySpec &e) {
                             // Neither 0 nor 1, for a field that is used as a yes or no.
                             e.expanded = 7;
                             e.id = 123456;
                             e.body = "x";
                             e.reserved2 = -5;
                             e.createdKind = 0;
                             e.caretItem = 4;
                             e.caretOffset = 17;
                             e.topItem = 2;
                         }))
             .entry(spec("odd kind", 0, 1))
             .entry(spec("minus kind", 0, -1))
             .bytes());
    // The focus names entry 99 of a file that has two.
    save(f, "focus-missing", NotesFileBuilder(99).notebook("n", 0).note("m", 1).bytes());
    save(f, "negative-body-length",
         NotesFileBuilder().entry(spec("neg", 0, 2, [](EntrySpec &e) { e.bodyLength = -4; })).bytes());

    // Not notes files, or damaged ones.
    save(f, "too-short-header-only", NotesFileBuilder().bytes());
    // One entry without a body: 27 bytes of header and 128 of entry, 155 in all. The entry ends
    // with the four bytes of the body's length, so 150 bytes stop short of that length and 152
    // hold one byte of it.
    const QByteArray single = NotesFileBuilder().note("Only", 0).bytes();
    save(f, "too-short-150", single.left(150));
    save(f, "cut-in-first-length", single.left(152));
    // A copy, so that changing its first letter leaves `example` whole for the cuts below.
    QByteArray wrongHeader = example;
    wrongHeader[0] = 'k';
    save(f, "wrong-header", wrongHeader);
    // Entry 2 (a1) starts at 27 + 128 = 155; its body follows at 283.
    save(f, "cut-in-record", example.left(200));
    // 281 bytes: the second entry begins at 155, and 126 of its 128 bytes leave half of the body's
    // length.
    save(f, "cut-in-body-length", example.left(27 + 128 + 126));
    // Five of the 29 bytes of a1's body are left.
    save(f, "cut-in-body", example.left(27 + 128 + 128 + 5));
    save(f, "cut-last-byte", example.chopped(1));
    save(f, "body-past-end",
         NotesFileBuilder()
             .notebook("fine", 0)
             .entry(spec("liar", 1, 2,
                         [](EntrySpec &e) {
                             e.body = "short";
                             // Replaces the true length of 5, so the entry points far beyond the
                             // end of the file. The notebook before it is sound and can still be
                             // read.
                             e.bodyLength = 0x7FFFFFFF;
                         }))
             .bytes());
    // Joins two files into one: the second loses its 27 bytes of header, and its entry follows the
    // first file's. That entry claims four bytes of body and has three, so it misses the end by
    // exactly one.
    save(f, "body-just-past-end",
         NotesFileBuilder().note("one too many", 0).bytes() +
             NotesFileBuilder()
                 .entry(spec("n", 0, 2,
                             [](EntrySpec &e) {
                                 e.body = "abc";
                                 e.bodyLength = 4;
                             }))
                 .bytes()
                 .mid(27));
}

// ---- the export writers, pictures, the search and the text version -----------

// A body of one paragraph per hostile font name, each in a style of its own.
QByteArray fontNamesBody(const QStringList &names)
{
    NoteBody body;
    for (const QString &name : names) {
        // A copy of the first style with another font name, so the style it is taken from stays as
        // it was.
        TextStyle style = body.styles.at(0);
        style.FontName = name;
        // The name goes into the text as well, so that each writer has to escape it in both
        // places.
        body.paragraphs.push_back({paLeft, {TextRun{body.styles.append(style), QStringLiteral("text in ") + name}}});
    }
    return encodeBody(body);
}

// Lines short enough that a chunked copy of each reaches past its own bytes.
QByteArray longPlainText()
{
    QByteArray text;
    for (int line = 0; line < 40; ++line)
        text += "line " + QByteArray::number(line) + " of plain text, caf\xC3\xA9\n";
    return text;
}

// Links of every scheme, some the exports must write as text, and
// addresses with characters that would end an attribute or a field.
NoteBody linksBody()
{
    NoteBody body;
    Paragraph paragraph;
    // The capitals of MAILTO still make an allowed scheme, since schemes are compared without
    // case. The quote and bracket would end an HTML attribute, and the backslash and braces mean
    // something in RTF. The last address has characters beyond ASCII.
    for (const char *address : {"javascript:alert(1)", "https://x.org/\"><script>", "MAILTO:a@b", "file:///C:/a\\b{c}",
                                "data:text/html,<b>x</b>", "http://x.org/\u00E9\u65E5"})
        paragraph.items.push_back(TextRun(0, QStringLiteral("link "), QString::fromUtf8(address)));
    // A link to a note: the address is left empty and the identity says where it leads.
    paragraph.items.push_back(TextRun(0, QStringLiteral("note"), {}, testing::linkedNoteIdentity()));
    body.paragraphs = {paragraph};
    return body;
}

// Lists that stop and go on around others, nested ten deep and back, with
// a separator line and a picture inside items.
NoteBody interleavedListsBody()
{
    NoteBody body;
    // The remainder keeps the kind within 1 to 7: level 6 gives kind 7, level 7 gives kind 1 and
    // level 10 gives kind 4. Each list also starts counting at its own level number.
    for (int level = 1; level <= 10; ++level)
        body.lists.push_back(ListFormat{ListKind(1 + level % 7), level, level});
    for (int i = 0; i < 24; ++i) {
        Paragraph item(paLeft, {TextRun(0, QStringLiteral("item %1").arg(i))});
        // Goes 0 1 2 3 4 4 3 2 1 0 and begins again, so a list is left for deeper ones and taken
        // up once more on the way back.
        item.list = i % 10 < 5 ? i % 10 : 9 - i % 10;
        // Headings repeat every 4 items, check marks every 3, separator lines every 7 and pictures
        // every 5, so they meet in changing combinations; item 0 has a check mark, a line and a
        // picture together.
        item.heading = i % 4;
        item.checked = i % 3 == 0;
        if (i % 7 == 0)
            item.items.push_back(SeparatorLine{3, QColor(0, 0, 0)});
        if (i % 5 == 0)
            item.items.push_back(Picture(pngBytes(), "png", 8, 8));
        body.paragraphs.push_back(item);
    }
    return body;
}

void writeExportBodies()
{
    const char *f = "export";
    save(f, "native-rich", encodeBody(richBody()));
    save(f, "native-separators", encodeBody(separatorBody()));
    save(f, "native-pictures", encodeBody(pictureBody()));
    writeVersion2Bodies(f);
    writeVersion3Bodies(f);
    save(f, "v2-links-to-leave-as-text", encodeBody(linksBody()));
    save(f, "v2-lists-interleaved", encodeBody(interleavedListsBody()));
    // Plain text with the characters HTML gives a meaning, which have to come out as text.
    save(f, "plain-lines", "First line\r\nsecond <b>line</b> & \"quotes\"\rthird\n\nfifth");
    save(f, "plain-utf16-lone-surrogates", loneSurrogates());
    save(f, "font-closes-style",
         fontNamesBody({QStringLiteral("Arial</style><script>document.title='x'</script><style>")}));
    // Beside quotes and backslashes there are %1 and %2, which QString::arg() would fill in if the
    // name were put into a pattern too early, and an entity that must not be decoded.
    save(f, "font-quotes-and-escapes",
         fontNamesBody({QStringLiteral("a'b\"c\\"), QStringLiteral("\\"), QStringLiteral("'"),
                        QStringLiteral("%1 %2 {}; /* */"), QStringLiteral("x&amp;<>")}));
    // The NUL is added as a QChar. The export target expects that name to read back as "z",
    // because it strips U+0000 from the names it compares with.
    save(f, "font-controls",
         fontNamesBody({QStringLiteral("new\nline\r\f\t"), QString(QChar(0)) + u'z',
                        QStringLiteral("\u0085\u2028\u2029\u007F")}));
}

void writePictures()
{
    // The first byte picks the format named (see fuzz_picture.cpp).
    const char *f = "picture";
    save(f, "png", '\0' + pngBytes());
    save(f, "bmp", '\1' + bmpBytes());
    // Index 1 in the target's list is "bmp", while the bytes are a PNG: the bytes have to decide.
    save(f, "png-named-bmp", '\1' + pngBytes());
    // A PNG's signature and first chunk take 8 + 25 = 33 bytes, so the cut falls inside that
    // chunk.
    save(f, "png-cut-short", '\0' + pngBytes().left(30));
    // Sets the width and the height to 0x7FFFFFFF each, low byte first, with the few bytes of
    // pixels unchanged.
    save(f, "bmp-huge-claim", '\1' + bmpBytes().replace(18, 8, QByteArray::fromHex("ffffff7fffffff7f")));
    save(f, "gif-header-only", '\3' + QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00"));
    save(f, "not-a-picture", '\6' + QByteArray("not a picture"));
}

void writeSearches()
{
    // Options, the pattern's length, the pattern, the body (see fuzz_search.cpp).
    const char *f = "search";
    const auto search = [](char options, const QByteArray &pattern, const QByteArray &body) {
        // The brackets matter: without them the two chars would be added as numbers and give one
        // byte instead of two. The length is counted in bytes and has a single byte to stand in,
        // so a pattern can be 255 bytes long at most.
        return options + (char(pattern.size()) + pattern) + body;
    };
    save(f, "rich-milk", search(0, "milk", encodeBody(richBody())));
    // The pattern runs through three text runs of different styles, so a scan of one run at a time
    // cannot find it.
    save(f, "rich-across-runs", search(1, "Bread, milk and", encodeBody(richBody())));
    // Six bytes for four characters. The body has the word in small letters and with one letter
    // more, so the pattern matches only without case and is no whole word.
    save(f, "rich-folded", search(0, "GR\xC3\x9C\xC3\x9F", encodeBody(richBody())));
    save(f, "plain-long", search(1, "of plain", longPlainText()));
    save(f, "plain-utf16",
         search(0, "Hi",
                QByteArray("\xFF\xFE"
                           "H\0i\0\n\0\xAC\x20",
                           10)));
    // The word ends where a separator line begins, in the same paragraph.
    save(f, "separators-word", search(1, "between", encodeBody(separatorBody())));
    save(f, "no-body", search(0, "x", QByteArray()));
    const QByteArray structured = encodeBody(testing::structuredBody());
    save(f, "v2-across-a-link", search(1, "the docs", structured));
    save(f, "v2-list-item", search(0, "PEARS", structured));
    NoteBody attached = NoteBody::fromPlainText(QStringLiteral("see the "));
    // "port" occurs in the attachment's name, in its bytes and in the text behind it. The hit to
    // find is the one in the name, at offset 8, the attachment's one character after "see the ".
    // The length counts the zero byte inside.
    attached.paragraphs[0].items.push_back(Attachment{QStringLiteral("report.pdf"), QByteArray("port\0inside", 11)});
    attached.paragraphs[0].items.push_back(TextRun{0, QStringLiteral(" report")});
    save(f, "v3-attachment-name", search(1, "port", encodeBody(attached)));
}

QByteArray sealedWithFuzzKey(const QByteArray &plain, qint64 chunkSize)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The chunk size travels in the envelope's header, where the target reads it to seal the
    // payload again in the same way.
    if (!corvanta::sealBytes(plain, testing::fuzzKey(), out, chunkSize))
        std::abort();
    return out.data();
}

// Envelopes sealed with the key the target holds (see FuzzKey.h), in small
// chunks so that reordering and cutting them is within a mutation's reach.
void writeEnvelopes()
{
    const char *f = "envelope";
    // 27 + 3 × 128 + 15 + 200 = 626 bytes, so chunks of 64 make ten of them, enough to swap, drop
    // or repeat.
    const QByteArray notes = testing::NotesFileBuilder(0)
                                 .notebook("Server setup", 0)
                                 .note("Passwords", 1, "root: swordfish")
                                 .note("Plans", 1, QByteArray(200, 'p'))
                                 .bytes();
    save(f, "notes-in-small-chunks", sealedWithFuzzKey(notes, 64));
    save(f, "notes-in-one-chunk", sealedWithFuzzKey(notes, corvanta::protection::DefaultChunkSize));
    save(f, "empty-payload", sealedWithFuzzKey(QByteArray(), 64));
    // Opens as an envelope and then fails as a notes file, so the target can compare that error
    // with the one the plain bytes give.
    save(f, "not-notes", sealedWithFuzzKey("just some bytes that are not a notes file", 16));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    // Has to come before the writers, which all save below this folder. They share nothing else
    // and no two of them write the same file, so their order is free.
    g_root = QString::fromLocal8Bit(argv[1]);
    writeBodies();
    writeNotesFiles();
    writeExportBodies();
    writePictures();
    writeSearches();
    writeEnvelopes();
    return 0;
}
