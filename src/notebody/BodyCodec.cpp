/*
 * Turns a NoteBody into the native byte layout and back, and takes bytes without the native
 * signature as plain text. Writing is one walk, writeBody(), whose output either collects bytes or
 * counts them. Reading is one walk too: Reader keeps the position and the first error, while
 * readNative() goes through identity, styles, lists, blocks and paragraphs and hands what it finds
 * to a sink that builds the body. That order matters, because paragraphs refer back to the tables
 * before them. A change to what is written needs the same change in the matching read function,
 * and in bodyVersion() if an older version cannot hold it.
 */
#include "notebody/BodyCodec.h"
#include "notebody/BodyBlocks.h"
#include "notebody/BodyTextScan.h"

#include "document/Cp1252.h"
#include "document/Utf8.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <QCoreApplication>

namespace corvanta {
namespace {

using bodytext::MinItemSize;
using bodytext::MinStyleSize;

// A decoder left to its defaults drops a leading U+FEFF as a byte-order mark.
// Texts here are content (a run may well start with U+FEFF) or have had their
// mark removed already, so every character is kept.
constexpr auto DecoderFlags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// The bytes of the native layout, or only their count: encodedBodySize()
// walks the body as encodeBody() does without making it.
struct ByteOut {
    void append(const char *data, qsizetype size) { bytes.append(data, size); }
    QByteArray bytes;
};

// Takes the same calls as ByteOut but looks only at the sizes; the data pointer is not read.
struct CountOut {
    void append(const char *, qsizetype size) { count += size; }
    qint64 count = 0;
};

// Writes the basic values of the layout: numbers little-endian at a fixed width, byte strings and
// texts with a 32-bit length in front. Reader has a counterpart for each, and the two must agree.
template <typename Out> class Writer {
public:
    void u8(quint8 v) { m_out.append(reinterpret_cast<const char *>(&v), 1); }
    void u16(quint16 v) { fixed(v); }
    void u32(quint32 v) { fixed(v); }
    void i32(qint32 v) { fixed(v); }
    void bytes(QByteArrayView data)
    {
        u32(quint32(data.size()));
        m_out.append(data.data(), data.size());
    }
    void text(const QString &s)
    {
        // Counting needs no converted string: the four bytes of the length are written as a 0, and
        // the UTF-8 size is added by itself. "né" counts 4 + 3 = 7.
        if constexpr (std::is_same_v<Out, CountOut>) {
            u32(0);
            m_out.count += utf8Size(s);
        } else {
            bytes(s.toUtf8());
        }
    }
    // Alpha is dropped, and an invalid colour is written as 0, the same as black. Where the
    // difference matters, as for a style's background, a flag must be stored beside it.
    void color(const QColor &c) { u32(c.isValid() ? (c.rgb() & 0xFFFFFFu) : 0u); }
    // 16 bytes in RFC 4122 order; all zero for a null identity.
    void identity(const QUuid &id)
    {
        const QByteArray raw = id.toRfc4122();
        m_out.append(raw.constData(), raw.size());
    }
    Out &out() { return m_out; }

private:
    template <typename T> void fixed(T v)
    {
        char buf[sizeof(T)];
        qToLittleEndian<T>(v, buf);
        m_out.append(buf, sizeof(T));
    }
    Out m_out;
};

// Reads the basic values in sequence without going past the end. A read that fails returns nullopt
// and records why; callers then give up, so the position after a failure matters only for the
// message.
class Reader {
public:
    explicit Reader(QByteArrayView in) : m_in(in) {}

    qsizetype left() const { return m_in.size() - m_pos; }
    qsizetype pos() const { return m_pos; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // Keeps the first error, since later ones would only follow from it. Returns false so that a
    // reading function can report and leave in one statement. The byte named is where the reader
    // stands: at the start of a value cut short, but behind a value that was read and then
    // refused.
    Q_NEVER_INLINE bool fail(const QString &what)
    {
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("BodyCodec", "%1 at byte %2").arg(what).arg(m_pos);
        return false;
    }

    std::optional<quint8> u8() { return fixed<quint8>(); }
    std::optional<quint16> u16() { return fixed<quint16>(); }
    std::optional<quint32> u32() { return fixed<quint32>(); }
    std::optional<qint32> i32() { return fixed<qint32>(); }

    // The view points into the input, which must outlive it; whoever keeps the bytes has to copy
    // them.
    Q_ALWAYS_INLINE std::optional<QByteArrayView> bytes()
    {
        const auto size = u32();
        if (!size)
            return std::nullopt;
        // The length is compared with what is left before slicing, because sliced() requires a
        // range inside the view.
        if (qsizetype(*size) > left()) {
            fail(QCoreApplication::translate("BodyCodec", "a length of %1 bytes runs past the end").arg(*size));
            return std::nullopt;
        }
        QByteArrayView view = m_in.sliced(m_pos, qsizetype(*size));
        m_pos += qsizetype(*size);
        return view;
    }

    std::optional<QString> text()
    {
        const auto raw = bytes();
        if (!raw)
            return std::nullopt;
        QStringDecoder utf8(QStringDecoder::Utf8, DecoderFlags);
        QString s = utf8(*raw);
        if (utf8.hasError()) {
            fail(QCoreApplication::translate("BodyCodec", "a text is not valid UTF-8"));
            return std::nullopt;
        }
        return s;
    }

    // What is left, for a reader shared with the text scan; advance() then
    // moves past what that read.
    QByteArrayView rest() const { return m_in.sliced(m_pos); }
    // Does not check the range: `size` must be no more than left().
    void advance(qsizetype size) { m_pos += size; }

    // The next `size` bytes, which the caller has checked are there.
    QByteArrayView skip(qsizetype size)
    {
        const QByteArrayView view = m_in.sliced(m_pos, size);
        m_pos += size;
        return view;
    }

    std::optional<QUuid> identity()
    {
        // skip() relies on its caller for this check.
        if (left() < bodytext::IdentitySize) {
            fail(QCoreApplication::translate("BodyCodec", "the body ends early"));
            return std::nullopt;
        }
        return QUuid::fromRfc4122(skip(bodytext::IdentitySize));
    }

    std::optional<QColor> color()
    {
        const auto rgb = u32();
        if (!rgb)
            return std::nullopt;
        // The top byte of the stored value is ignored and the colour made opaque: 0x12336699 is
        // read as 0xFF336699.
        return QColor::fromRgb(QRgb(0xFF000000u | (*rgb & 0xFFFFFFu)));
    }

    // A count of records of at least `minSize` bytes each must fit in what is left.
    Q_ALWAYS_INLINE std::optional<quint32> count(qsizetype minSize, const char *what)
    {
        const auto n = u32();
        // Divides instead of multiplying, so a huge count cannot overflow the test. With 100 bytes
        // left and records of at least 9 bytes, 11 are accepted and 12 refused. This is what lets
        // callers reserve room for the count straight away.
        if (n && qsizetype(*n) > left() / minSize) {
            fail(QCoreApplication::translate("BodyCodec", "a count of %1 %2 cannot fit in the body")
                     .arg(*n)
                     .arg(QLatin1StringView(what)));
            return std::nullopt;
        }
        return n;
    }

private:
    template <typename T> Q_ALWAYS_INLINE std::optional<T> fixed()
    {
        if (left() < qsizetype(sizeof(T))) {
            fail(QCoreApplication::translate("BodyCodec", "the body ends early"));
            return std::nullopt;
        }
        // Reads from the raw pointer whatever its alignment, which matters as the texts before it
        // can have any length.
        const T v = qFromLittleEndian<T>(m_in.data() + m_pos);
        m_pos += sizeof(T);
        return v;
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    QString m_error;
};

// The field order is the one readStyle() expects. With both names empty a style takes 4 + 4 + 4 +
// 1 + 4 + 1 + 4 + 4 + 1 = 27 bytes. The background colour is stored even when there is none, so
// the flag before it alone tells a missing background from a black one.
template <typename Out> void writeStyle(Writer<Out> &w, const TextStyle &s)
{
    w.text(s.StyleName);
    w.text(s.FontName);
    w.i32(s.Size);
    w.u8(s.Style);
    w.color(s.Color);
    w.u8(s.BackColor.isValid() ? 1 : 0);
    w.color(s.BackColor);
    w.i32(s.Charset);
    w.u8(s.Jump ? 1 : 0);
}

std::optional<TextStyle> readStyle(Reader &r, quint8 knownFlags)
{
    TextStyle s;
    // Each read runs only if the one before it succeeded, so a value in `jump` at the end proves
    // that the whole chain has values and may be dereferenced.
    const auto name = r.text();
    const auto font = name ? r.text() : std::nullopt;
    const auto size = font ? r.i32() : std::nullopt;
    const auto flags = size ? r.u8() : std::nullopt;
    const auto color = flags ? r.color() : std::nullopt;
    const auto hasBack = color ? r.u8() : std::nullopt;
    const auto back = hasBack ? r.color() : std::nullopt;
    const auto charset = back ? r.i32() : std::nullopt;
    const auto jump = charset ? r.u8() : std::nullopt;
    if (!jump)
        return std::nullopt;
    // The flags are compared by size, which works as a test for unknown bits as long as knownFlags
    // is an unbroken run of low bits: with 0x0F known, 0x10 is refused.
    if (*flags > knownFlags || *hasBack > 1 || *jump > 1) {
        r.fail(QCoreApplication::translate("BodyCodec", "a text style has an unknown flag"));
        return std::nullopt;
    }
    s.StyleName = *name;
    s.FontName = *font;
    s.Size = *size;
    s.Style = *flags;
    s.Color = *color;
    s.BackColor = *hasBack ? *back : QColor();
    s.Charset = *charset;
    s.Jump = *jump != 0;
    return s;
}

template <typename Out> void writeRun(Writer<Out> &w, const TextRun &run)
{
    // A link to a note goes before a web link if a run has both, and the web address is then not
    // stored.
    const quint8 kind = !run.noteLink.isNull() ? bodytext::NoteLinkItem
        : !run.webLink.isEmpty()               ? bodytext::WebLinkItem
                                               : bodytext::TextItem;
    // The tag, style and text come in the same order for the three kinds, with a link's target
    // after them. That lets readRun() read the common part of each.
    w.u8(kind);
    w.u32(quint32(run.style));
    w.text(run.text);
    if (kind == bodytext::NoteLinkItem)
        w.identity(run.noteLink);
    else if (kind == bodytext::WebLinkItem)
        w.text(run.webLink);
}

template <typename Out> void writeItem(Writer<Out> &w, const BodyItem &item)
{
    if (const auto *run = std::get_if<TextRun>(&item)) {
        writeRun(w, *run);
    } else if (const auto *line = std::get_if<SeparatorLine>(&item)) {
        w.u8(bodytext::SeparatorItem);
        w.u8(quint8(line->width));
        w.color(line->color);
    } else if (const auto *picture = std::get_if<Picture>(&item)) {
        // The sized form puts the two sides before the same format and data. A picture without a
        // shown size keeps the plain tag, which a version 1 body can hold.
        if (picture->isSized()) {
            w.u8(bodytext::SizedPictureItem);
            w.u32(quint32(picture->shownWidth));
            w.u32(quint32(picture->shownHeight));
        } else {
            w.u8(bodytext::PictureItem);
        }
        w.bytes(picture->format);
        w.bytes(picture->data);
    } else if (const auto *file = std::get_if<Attachment>(&item)) {
        w.u8(bodytext::AttachmentItem);
        // Cut to the limit because readItem3() refuses a longer name, and with it the whole body.
        w.bytes(bodyblocks::boundedUtf8(file->name, MaxAttachmentNameSize));
        w.bytes(file->data);
    }
}

// A shown side of a picture in its range: a damaged size shows the picture
// small or large, never fails the note.
int clamped(quint32 value, int low, int high)
{
    // Compared unsigned, before the cast: 0 becomes `low`, and 0xFFFFFFFF becomes `high` instead
    // of turning into -1.
    return int(std::clamp<quint32>(value, quint32(low), quint32(high)));
}

// A version 2 paragraph's heading, list and check box, and in version 3
// its block (as stored: 0 none, else the index + 1) and cell.
struct ParagraphHead {
    // The defaults are what a version 1 paragraph gets, since its head holds nothing but the
    // paragraph style.
    int paraStyle = paLeft;
    int heading = 0;
    int list = -1;
    bool checked = false;
    quint32 block = 0;
    quint32 cell = 0;
};

// One pass over the structure of a native body. The sink decides what an
// item becomes: the decoder builds the body.
//   void identity(const QUuid &)
//   bool style(Reader &, quint8 knownFlags)      reads one text style
//   void list(const ListFormat &)
//   void paragraph(const ParagraphHead &, quint32 items)
//   bool text(Reader &, int style, QByteArrayView utf8)   false: stop (the reader tells why)
//   void webLink(QString), void noteLink(QUuid)          of the run just read
//   void separator(int width, const QColor &)
//   void picture(QByteArrayView format, QByteArrayView data, int width, int height)
//   void attachment(QString name, QByteArrayView data)
//   void blocks(std::vector<BlockFormat>)                 before the paragraphs
template <typename Sink> bool readRun(Reader &r, int styleCount, Sink &sink)
{
    const auto style = r.u32();
    const auto raw = style ? r.bytes() : std::nullopt;
    if (!raw)
        return false;
    // Runs refer to styles by index, so one outside the table is refused here; after this the cast
    // to int keeps the value.
    if (*style >= quint32(styleCount))
        return r.fail(QCoreApplication::translate("BodyCodec", "text style %1 is not in the style table").arg(*style));
    // The text goes on as raw bytes: checking and decoding its UTF-8 is the sink's part, and a
    // false from it ends the walk.
    return sink.text(r, int(*style), *raw);
}

// A width and height of 0 stand for a picture stored without a shown size.
template <typename Sink> bool readPicture(Reader &r, Sink &sink, int width, int height)
{
    const auto format = r.bytes();
    const auto data = format ? r.bytes() : std::nullopt;
    if (!data)
        return false;
    sink.picture(*format, *data, width, height);
    return true;
}

// The items only version 3 has.
template <typename Sink> bool readItem3(Reader &r, quint8 tag, Sink &sink)
{
    if (tag != bodytext::AttachmentItem)
        return r.fail(QCoreApplication::translate("BodyCodec", "unknown item kind %1").arg(tag));
    const auto name = r.text();
    const auto data = name ? r.bytes() : std::nullopt;
    if (!data)
        return false;
    // Measured in UTF-8 bytes, the unit in which the writer cuts the name.
    if (utf8Size(*name) > MaxAttachmentNameSize)
        return r.fail(QCoreApplication::translate("BodyCodec", "an attached file's name is too long"));
    sink.attachment(*name, *data);
    return true;
}

// The items only version 2 has.
template <typename Sink> bool readItem2(Reader &r, quint16 version, quint8 tag, int styleCount, Sink &sink)
{
    switch (tag) {
    case bodytext::WebLinkItem: {
        // readRun() has the sink append the run first; the address read after it is then attached
        // to that run. Nothing else may be handed to the sink in between.
        if (!readRun(r, styleCount, sink))
            return false;
        const auto address = r.bytes();
        if (!address)
            return false;
        if (!bodytext::isValidLinkAddress(*address))
            return r.fail(QCoreApplication::translate("BodyCodec", "a link's address is not a web address"));
        sink.webLink(QString::fromUtf8(*address));
        return true;
    }
    case bodytext::NoteLinkItem: {
        if (!readRun(r, styleCount, sink))
            return false;
        const auto target = r.identity();
        if (!target)
            return false;
        // A null target would make the run look like one without a link to writeRun(), so it is
        // refused instead of being lost at the next save.
        if (target->isNull())
            return r.fail(QCoreApplication::translate("BodyCodec", "a link to a note names no note"));
        sink.noteLink(*target);
        return true;
    }
    case bodytext::SizedPictureItem: {
        const auto width = r.u32();
        const auto height = width ? r.u32() : std::nullopt;
        return height && readPicture(r, sink, clamped(*width, 1, MaxPictureSide), clamped(*height, 1, MaxPictureSide));
    }
    default:
        // The version is passed down so that a tag belonging to a newer version is refused in an
        // older body, even though this program could read it.
        if (version >= bodyformat::Version3)
            return readItem3(r, tag, sink);
        return r.fail(QCoreApplication::translate("BodyCodec", "unknown item kind %1").arg(tag));
    }
}

template <typename Sink> bool readItem(Reader &r, quint16 version, int styleCount, Sink &sink)
{
    const auto tag = r.u8();
    if (!tag)
        return false;
    switch (*tag) {
    case bodytext::TextItem:
        return readRun(r, styleCount, sink);
    case bodytext::SeparatorItem: {
        const auto width = r.u8();
        const auto color = width ? r.color() : std::nullopt;
        if (!color)
            return false;
        if (*width == 0)
            return r.fail(QCoreApplication::translate("BodyCodec", "a separator line has no width"));
        sink.separator(int(*width), *color);
        return true;
    }
    case bodytext::PictureItem:
        return readPicture(r, sink, 0, 0);
    default:
        if (version >= bodyformat::Version2)
            return readItem2(r, version, *tag, styleCount, sink);
        return r.fail(QCoreApplication::translate("BodyCodec", "unknown item kind %1").arg(*tag));
    }
}

// The list table of version 2.
template <typename Sink> std::optional<quint32> readLists(Reader &r, Sink &sink)
{
    const auto count = r.count(bodytext::ListSize, "lists");
    // The loop also ends at once when the count itself could not be read; the empty `count` is
    // then returned and tells the caller of the failure.
    for (quint32 i = 0; count && i < *count; ++i) {
        const auto kind = r.u8();
        const auto level = kind ? r.u8() : std::nullopt;
        const auto start = level ? r.u32() : std::nullopt;
        if (!start)
            return std::nullopt;
        // Kinds run from 1 to ListKindCount. A wrong kind or a level of 0 fails the body, while
        // the level and start are passed through clamping functions below.
        if (*kind == 0 || *kind > bodytext::ListKindCount) {
            r.fail(QCoreApplication::translate("BodyCodec", "list kind %1 does not exist").arg(*kind));
            return std::nullopt;
        }
        if (*level == 0) {
            r.fail(QCoreApplication::translate("BodyCodec", "a list has level 0"));
            return std::nullopt;
        }
        sink.list(ListFormat{ListKind(*kind), bodytext::clampedListLevel(*level), bodytext::clampedListStart(*start)});
    }
    return count;
}

// The paragraph's style and, in version 2, its heading, list and check box.
std::optional<ParagraphHead> readParagraphHead(Reader &r, quint16 version, quint32 listCount)
{
    const auto paraStyle = r.u8();
    if (!paraStyle)
        return std::nullopt;
    ParagraphHead head;
    head.paraStyle = *paraStyle;
    // A version 1 head ends after this one byte; reading on would take the item count for a
    // heading.
    if (version < bodyformat::Version2)
        return head;
    const auto heading = r.u8();
    const auto list = heading ? r.u32() : std::nullopt;
    const auto checked = list ? r.u8() : std::nullopt;
    if (!checked)
        return std::nullopt;
    if (*heading > MaxHeadingLevel) {
        r.fail(QCoreApplication::translate("BodyCodec", "heading level %1 does not exist").arg(*heading));
        return std::nullopt;
    }
    // The list is stored as index + 1, with 0 for none. With 2 lists in the table, 0, 1 and 2 are
    // accepted and 3 is refused; in the head they become -1, 0 and 1.
    if (*list > listCount) {
        r.fail(QCoreApplication::translate("BodyCodec", "list %1 is not in the list table").arg(*list));
        return std::nullopt;
    }
    if (*checked > 1) {
        r.fail(QCoreApplication::translate("BodyCodec", "a check box is neither ticked nor clear"));
        return std::nullopt;
    }
    head.heading = *heading;
    head.list = int(*list) - 1;
    head.checked = *checked != 0;
    if (version >= bodyformat::Version3) {
        const auto block = r.u32();
        const auto cell = block ? r.u32() : std::nullopt;
        if (!cell)
            return std::nullopt;
        // Left in stored form, because BlockRuns checks them that way; BodyBuilder turns the block
        // into an index afterwards.
        head.block = *block;
        head.cell = *cell;
    }
    return head;
}

// The version 3 block table, read by the reader the text scan uses.
std::optional<std::vector<BlockFormat>> readBlockTable(Reader &r)
{
    std::vector<BlockFormat> blocks;
    bodytext::NativeReader native(r.rest());
    const bodyblocks::Fault fault = bodyblocks::readBlocks(native, blocks);
    // Both readers end at the same byte, so the difference in what they have left is what the
    // table took: 100 left here and 70 there moves on by 30. Done before the fault is looked at,
    // so that the message names the byte where reading stopped.
    r.advance(r.left() - native.left());
    if (fault != bodyblocks::Fault::None) {
        r.fail(bodyblocks::faultText(fault));
        return std::nullopt;
    }
    return blocks;
}

// What the paragraphs may refer to besides the styles.
struct ParagraphContext {
    quint16 version = 0;
    int styleCount = 0;
    quint32 listCount = 0;
    // Must be set for every version: readParagraphs() asks it for the paragraph count even when
    // there is no block table.
    bodyblocks::BlockRuns *runs = nullptr;
};

template <typename Sink> bool readParagraphs(Reader &r, const ParagraphContext &context, Sink &sink)
{
    const quint16 version = context.version;
    const auto paragraphs = r.count(bodytext::minParagraphSize(version), "paragraphs");
    if (!paragraphs)
        return false;
    // Without blocks there are no cells to carry, so this passes for versions 1 and 2.
    if (const bodyblocks::Fault fault = context.runs->paragraphCount(*paragraphs); fault != bodyblocks::Fault::None)
        return r.fail(bodyblocks::faultText(fault));
    for (quint32 p = 0; p < *paragraphs; ++p) {
        const auto head = readParagraphHead(r, version, context.listCount);
        // Asked once for each paragraph and in body order, since BlockRuns judges a paragraph by
        // those before it.
        if (head && version >= bodyformat::Version3) {
            if (const bodyblocks::Fault fault = context.runs->paragraph(head->block, head->cell);
                fault != bodyblocks::Fault::None)
                return r.fail(bodyblocks::faultText(fault));
        }
        const auto items = head ? r.count(MinItemSize, "items") : std::nullopt;
        if (!items)
            return false;
        if (head->paraStyle >= bodytext::ParagraphStyleCount)
            return r.fail(
                QCoreApplication::translate("BodyCodec", "paragraph style %1 does not exist").arg(head->paraStyle));
        // Opens the paragraph before its items are read: the builder appends each item to the last
        // paragraph it has.
        sink.paragraph(*head, *items);
        for (quint32 i = 0; i < *items; ++i) {
            if (!readItem(r, version, context.styleCount, sink))
                return false;
        }
        // Compiled in only for a sink that has enough(), such as BeginningBuilder. It is asked
        // after a whole paragraph, so a body is not cut within one.
        if constexpr (requires { sink.enough(r); }) {
            if (sink.enough(r))
                return true;
        }
    }
    return true;
}

template <typename Sink> bool readNative(Reader &r, Sink &sink)
{
    r.u32(); // the signature, checked by the caller
    const auto version = r.u16();
    // Must be present, but its value is not looked at.
    const auto reserved = version ? r.u16() : std::nullopt;
    if (!reserved)
        return false;
    // Has to come before the fields below, whose presence and meaning depend on the version.
    if (!bodytext::isKnownVersion(*version))
        return r.fail(
            QCoreApplication::translate("BodyCodec", "format version %1 is not known to this program").arg(*version));
    if (*version >= bodyformat::Version2) {
        const auto identity = r.identity();
        if (!identity)
            return false;
        sink.identity(*identity);
    }

    const auto styleCount = r.count(MinStyleSize, "text styles");
    if (!styleCount)
        return false;
    if (*styleCount == 0)
        return r.fail(QCoreApplication::translate("BodyCodec", "the text style table is empty"));
    const quint8 knownFlags = bodytext::knownStyleFlags(*version);
    for (quint32 i = 0; i < *styleCount; ++i) {
        if (!sink.style(r, knownFlags))
            return false;
    }
    // Version 1 has no list table; a count of 0 stands in for it, while an empty optional means
    // that reading failed.
    const auto listCount = *version >= bodyformat::Version2 ? readLists(r, sink) : std::optional<quint32>(0);
    if (!listCount)
        return false;
    std::vector<BlockFormat> blocks;
    if (*version >= bodyformat::Version3) {
        auto table = readBlockTable(r);
        if (!table)
            return false;
        blocks = std::move(*table);
    }
    bodyblocks::BlockRuns runs(blocks);
    const ParagraphContext context{*version, int(*styleCount), *listCount, &runs};
    const bool read = readParagraphs(r, context, sink);
    // Moved out only now, because `runs` holds a reference to `blocks` and looks into it for each
    // paragraph. Done before the result is tested, so a reading that stopped early gets its blocks
    // as well.
    sink.blocks(std::move(blocks));
    if (!read)
        return false;
    // A sink that stopped on purpose leaves the rest of the body unread, which must not be taken
    // for stray bytes.
    if constexpr (requires { sink.stopped; }) {
        if (sink.stopped)
            return true;
    }
    if (r.left() != 0)
        return r.fail(QCoreApplication::translate("BodyCodec", "%1 stray bytes follow the body").arg(r.left()));
    return true;
}

// Builds the whole body.
class BodyBuilder {
public:
    NoteBody body;

    BodyBuilder() { body.styles = TextStyleSheet(); }

    void identity(const QUuid &id) { body.identity = id; }
    bool style(Reader &r, quint8 knownFlags)
    {
        const auto style = readStyle(r, knownFlags);
        // Appended in stored order, which keeps the style numbers in the runs valid as indexes.
        if (style)
            body.styles.append(*style);
        return style.has_value();
    }
    void list(const ListFormat &format) { body.lists.push_back(format); }
    void blocks(std::vector<BlockFormat> blocks) { body.blocks = std::move(blocks); }
    void paragraph(const ParagraphHead &head, quint32 items)
    {
        Paragraph &p = body.paragraphs.emplace_back();
        p.paraStyle = head.paraStyle;
        p.heading = head.heading;
        p.list = head.list;
        p.checked = head.checked;
        // From the stored form to an index: 0 becomes -1, no block, and 1 becomes 0.
        p.block = int(head.block) - 1;
        p.cell = int(head.cell);
        // The reserve is bounded, as Reader::count() accepted the number only if that many items
        // could fit in what was left.
        p.items.reserve(items);
    }
    bool text(Reader &r, int style, QByteArrayView utf8)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, DecoderFlags);
        QString s = decoder(utf8);
        if (decoder.hasError())
            return r.fail(QCoreApplication::translate("BodyCodec", "a text is not valid UTF-8"));
        body.paragraphs.back().items.push_back(TextRun{style, std::move(s), {}, {}});
        return true;
    }
    void webLink(QString address) { lastRun().webLink = std::move(address); }
    void noteLink(const QUuid &target) { lastRun().noteLink = target; }
    void separator(int width, const QColor &color)
    {
        body.paragraphs.back().items.push_back(SeparatorLine{width, color});
    }
    void picture(QByteArrayView format, QByteArrayView data, int width, int height)
    {
        // Both views are copied, so the finished body does not depend on the input bytes. The
        // fields are filled data first, though the format is stored first.
        body.paragraphs.back().items.push_back(Picture{data.toByteArray(), format.toByteArray(), width, height});
    }
    void attachment(QString name, QByteArrayView data)
    {
        body.paragraphs.back().items.push_back(Attachment{std::move(name), data.toByteArray()});
    }

private:
    // Valid only straight after text(), when the last item is a run; with another kind of item
    // std::get would throw.
    TextRun &lastRun() { return std::get<TextRun>(body.paragraphs.back().items.back()); }
};

// Builds the paragraphs that end within the first `budget` bytes.
class BeginningBuilder : public BodyBuilder {
public:
    explicit BeginningBuilder(qsizetype budget) : m_budget(budget) {}

    bool stopped = false;

    // With a budget of 1000, a paragraph ending at byte 980 or exactly at 1000 is kept; the next,
    // ending at 1040, is removed again and reading stops. The position counts from the start of
    // the body, so the tables before the paragraphs use up budget too.
    bool enough(const Reader &r)
    {
        if (r.pos() <= m_budget)
            return false;
        body.paragraphs.pop_back(); // it ends past the budget
        stopped = true;
        return true;
    }

private:
    qsizetype m_budget;
};

} // namespace

bool hasNativeSignature(QByteArrayView bytes)
{
    // The size is tested first so that memcmp does not read past a short input.
    return bytes.size() >= bodyformat::MagicSize &&
        std::memcmp(bytes.data(), bodyformat::Magic, bodyformat::MagicSize) == 0;
}

// Returns the version as stored, which may be one readNative() refuses. 0 means there is no native
// signature or the header is cut short.
quint16 storedBodyVersion(QByteArrayView bytes)
{
    if (!hasNativeSignature(bytes) || bytes.size() < bodytext::HeaderSize)
        return 0;
    return qFromLittleEndian<quint16>(bytes.data() + bodyformat::MagicSize);
}

namespace {

bool needsVersion3(const NoteBody &body)
{
    // A block counts even if no paragraph stands in it, because the table itself exists only in
    // version 3.
    return !body.blocks.empty() || std::any_of(body.paragraphs.begin(), body.paragraphs.end(), [](const Paragraph &p) {
        return std::any_of(p.items.begin(), p.items.end(),
                           [](const BodyItem &item) { return std::holds_alternative<Attachment>(item); });
    });
}

bool needsVersion2(const Paragraph &paragraph)
{
    if (paragraph.heading != 0 || paragraph.list >= 0 || paragraph.checked)
        return true;
    return std::any_of(paragraph.items.begin(), paragraph.items.end(), [](const BodyItem &item) {
        const auto *run = std::get_if<TextRun>(&item);
        const auto *picture = std::get_if<Picture>(&item);
        return (run && run->isLink()) || (picture && picture->isSized());
    });
}

template <typename Out> void writeLists(Writer<Out> &w, const NoteBody &body)
{
    w.u32(quint32(body.lists.size()));
    for (const ListFormat &list : body.lists) {
        w.u8(quint8(list.kind));
        // Brought into range on the way out: a level of 0 would make readLists() refuse the body
        // that was just saved.
        w.u8(quint8(std::clamp(list.level, 1, MaxListLevel)));
        w.u32(quint32(std::clamp(list.start, 1, MaxListStart)));
    }
}

template <typename Out> void writeTable(Writer<Out> &w, const TableFormat &table)
{
    // readTable() refuses a table without cells, so at least one row and one column are written.
    // The loop below uses the same `columns`, as the reader expects exactly that many widths.
    const int rows = std::max(table.rows, 1), columns = std::max(table.columns, 1);
    w.u32(quint32(rows));
    w.u32(quint32(columns));
    w.u32(quint32(std::clamp(table.headerRows, 0, rows)));
    for (int column = 0; column < columns; ++column)
        w.u32(quint32(std::clamp(table.widthOf(column), 0, MaxColumnWidth)));
    w.u32(quint32(table.merged.size()));
    for (const CellSpan &span : table.merged) {
        w.u32(quint32(span.row));
        w.u32(quint32(span.column));
        w.u32(quint32(std::max(span.rows, 1)));
        w.u32(quint32(std::max(span.columns, 1)));
    }
}

template <typename Out> void writeBlocks(Writer<Out> &w, const NoteBody &body)
{
    w.u32(quint32(body.blocks.size()));
    for (const BlockFormat &block : body.blocks) {
        if (const auto *code = std::get_if<CodeBlock>(&block)) {
            w.u8(bodyblocks::CodeBlockKind);
            w.bytes(bodyblocks::boundedUtf8(code->language, MaxCodeLanguageSize));
        } else if (const auto *table = std::get_if<TableFormat>(&block)) {
            w.u8(bodyblocks::TableKind);
            writeTable(w, *table);
        }
    }
}

template <typename Out>
void writeParagraphHead(Writer<Out> &w, const NoteBody &body, const Paragraph &paragraph, quint16 version)
{
    w.u8(quint8(paragraph.paraStyle));
    if (version >= bodyformat::Version2) {
        w.u8(quint8(std::clamp(paragraph.heading, 0, MaxHeadingLevel)));
        // Stored as index + 1 if listOf() finds a list, otherwise 0, so an index that leads
        // nowhere does not reach the file, where it would fail the whole body.
        w.u32(body.listOf(paragraph) ? quint32(paragraph.list + 1) : 0u);
        w.u8(paragraph.checked ? 1 : 0);
    }
    if (version >= bodyformat::Version3) {
        w.u32(body.blockOf(paragraph) ? quint32(paragraph.block + 1) : 0u);
        // 0 outside a table, since BlockRuns refuses a cell number there.
        w.u32(body.tableOf(paragraph) ? quint32(std::max(paragraph.cell, 0)) : 0u);
    }
}

template <typename Out> void writeBody(Writer<Out> &w, const NoteBody &body)
{
    // Decided once for the whole walk: it governs which sections are written as well as the number
    // in the header.
    const quint16 version = bodyVersion(body);
    for (int i = 0; i < bodyformat::MagicSize; ++i)
        w.u8(quint8(bodyformat::Magic[i]));
    w.u16(version);
    w.u16(0);
    if (version >= bodyformat::Version2)
        w.identity(body.identity);
    w.u32(quint32(body.styles.count()));
    for (int i = 0; i < body.styles.count(); ++i)
        writeStyle(w, body.styles.at(i));
    if (version >= bodyformat::Version2)
        writeLists(w, body);
    if (version >= bodyformat::Version3)
        writeBlocks(w, body);
    w.u32(quint32(body.paragraphs.size()));
    for (const Paragraph &paragraph : body.paragraphs) {
        writeParagraphHead(w, body, paragraph, version);
        w.u32(quint32(paragraph.items.size()));
        for (const BodyItem &item : paragraph.items)
            writeItem(w, item);
    }
}

} // namespace

// Picks the lowest version that can hold the body, so a note without newer features stays readable
// where only version 1 is known. A single attachment is enough for version 3; an identity, a list,
// a code style, a heading, a check box, a link or a sized picture asks for version 2.
quint16 bodyVersion(const NoteBody &body)
{
    if (needsVersion3(body))
        return bodyformat::Version3;
    bool second = !body.identity.isNull() || !body.lists.empty();
    for (int i = 0; !second && i < body.styles.count(); ++i)
        second = body.styles.at(i).has(ffCode);
    second = second || std::any_of(body.paragraphs.begin(), body.paragraphs.end(), [](const Paragraph &p) {
                 return needsVersion2(p);
             });
    return second ? bodyformat::Version2 : bodyformat::Version;
}

QByteArray encodeBody(const NoteBody &body)
{
    Writer<ByteOut> w;
    writeBody(w, body);
    return std::move(w.out().bytes);
}

// Goes through the same writeBody() as encodeBody(), so a new field is counted without any change
// here.
qint64 encodedBodySize(const NoteBody &body)
{
    Writer<CountOut> w;
    writeBody(w, body);
    return w.out().count;
}

// Tries the encodings from the surest sign to the weakest: a UTF-16 mark, then valid UTF-8 with or
// without its mark, and last Windows-1252. A lone byte E9 is not valid UTF-8 and so becomes "é".
// UTF-16 without a mark is not recognised as such.
QString decodeTextBytes(QByteArrayView bytes)
{
    const auto startsWith = [&bytes](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        // Compared as unsigned, because a plain char may be signed and would then hold 0xFF as -1.
        return std::equal(mark.begin(), mark.end(), bytes.begin(),
                          [](unsigned char m, char b) { return m == static_cast<unsigned char>(b); });
    };
    if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) {
        QStringDecoder utf16(startsWith({0xFF, 0xFE}) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             DecoderFlags);
        // The mark is cut off by hand, since DecoderFlags would keep it as a character of the
        // text.
        QString text = utf16(bytes.sliced(2));
        // The decoder lets unpaired surrogates through. No UTF-8 can hold
        // them, so a save would turn them into something else: they become
        // U+FFFD here, as any other undecodable input does.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A proper pair is stepped over as a whole; otherwise its second half would be taken
            // for an unpaired one in the next round.
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            else if (text.at(i).isSurrogate())
                text[i] = QChar::ReplacementCharacter;
        }
        return text;
    }
    const QByteArrayView text = startsWith({0xEF, 0xBB, 0xBF}) ? bytes.sliced(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, DecoderFlags);
    QString decoded = utf8(text);
    if (!utf8.hasError())
        return decoded;
    return decodeCp1252(text);
}

// Tells three cases apart: no bytes give an empty note, bytes without the signature are read as
// text, and the rest must decode completely. If that fails the result is an empty body with the
// error, not the part read so far.
DecodedBody decodeBody(QByteArrayView bytes)
{
    DecodedBody result;
    if (bytes.isEmpty()) {
        result.body = NoteBody::empty();
        return result;
    }
    if (!hasNativeSignature(bytes)) {
        result.source = DecodedBody::PlainText;
        result.body = NoteBody::fromPlainText(decodeTextBytes(bytes));
        return result;
    }
    Reader reader(bytes);
    BodyBuilder builder;
    if (readNative(reader, builder)) {
        result.body = std::move(builder.body);
    } else {
        result.source = DecodedBody::Failed;
        result.error = reader.error();
        result.body = NoteBody::empty();
    }
    return result;
}

// Makes a body of the paragraphs or lines that fit in `budget` bytes. Returns nullopt when the
// whole is no longer than that, when nothing complete fits or when the bytes cannot be read, so
// the caller must be ready to decode the whole.
std::optional<NoteBody> decodeBodyBeginning(QByteArrayView bytes, qsizetype budget)
{
    if (bytes.size() <= budget)
        return std::nullopt;
    if (hasNativeSignature(bytes)) {
        Reader reader(bytes);
        BeginningBuilder builder(budget);
        // A body without paragraphs never sets `stopped`; one whose first paragraph already ends
        // past the budget stops with none left. Neither gives a beginning to show.
        if (!readNative(reader, builder) || !builder.stopped || builder.body.paragraphs.empty())
            return std::nullopt;
        return std::move(builder.body);
    }
    // Text: the lines before the last line end in reach, read by the rule
    // for the whole (which may yet differ: the caller compares). A line end
    // in UTF-16 is two bytes, so such text is not cut here.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    // Cuts before the line end, CR included: "one", CR LF, "two", CR LF, "three" with a budget of
    // 10 finds the LF at 9, steps back over the CR and keeps the first 8 bytes. A line feed is
    // never part of a longer UTF-8 character, so no character is split.
    qsizetype cut = bytes.first(budget).lastIndexOf('\n');
    if (cut > 0 && bytes[cut - 1] == '\r')
        --cut;
    // -1 means no line end within the budget, 0 that the text before the first one is empty.
    if (cut <= 0)
        return std::nullopt;
    return NoteBody::fromPlainText(decodeTextBytes(bytes.first(cut)));
}

namespace {

// Text that is not UTF-8 (UTF-16, Windows-1252): decoded, then handed on a
// line at a time as UTF-8.
void scanDecodedPlainText(QByteArrayView bytes, BodyTextSink &sink)
{
    const NoteBody body = NoteBody::fromPlainText(decodeTextBytes(bytes));
    int index = 0;
    for (const Paragraph &paragraph : body.paragraphs) {
        sink.paragraph(index++);
        for (const BodyItem &item : paragraph.items) {
            // A run decoded from the file holds valid text: its UTF-8 is
            // too. Only the converted run itself may be read.
            if (const auto *run = std::get_if<TextRun>(&item)) {
                // Held in a local so that the bytes live until the sink returns; the view and the
                // end pointer both point into it.
                const QByteArray utf8 = run->text.toUtf8();
                sink.text(utf8, utf8.constData() + utf8.size());
            }
        }
    }
}

} // namespace

// Hands plain text to the sink line by line, numbering paragraphs from 0. Returns false when the
// sink asks to stop at a line of the UTF-8 text.
bool scanPlainBodyText(QByteArrayView bytes, BodyTextSink &sink)
{
    // Most text is UTF-8, whose lines are handed on where they lie: no
    // string, no body and no re-encoding, which made notes held as text
    // many times slower to search than formatted ones. Lines end as
    // NoteBody::fromPlainText() ends them.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    if (utf16 || !isValidUtf8(text)) {
        // Gets the bytes with their mark, since decodeTextBytes() needs it to choose the encoding
        // and removes it itself.
        scanDecodedPlainText(bytes, sink);
        return true;
    }
    const char *p = text.data();
    const char *const end = p + text.size();
    for (int index = 0;; ++index) {
        const auto *newline = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *lineEnd = newline ? newline : end;
        // Looked for only up to the line feed. A CR found there ends the line earlier, whether or
        // not a line feed follows it.
        if (const auto *cr = static_cast<const char *>(std::memchr(p, '\r', size_t(lineEnd - p))))
            lineEnd = cr;
        sink.paragraph(index);
        // An empty line still counts as a paragraph but passes no text. `end` tells the sink how
        // far the bytes behind the line may be read.
        if (lineEnd > p && !sink.text(QByteArrayView(p, lineEnd - p), end))
            return false;
        // Tested after the line was handed on, so text that ends with a line end gives one more,
        // empty paragraph: "a", CR LF, "b", LF gives "a", "b" and an empty one, numbered 0, 1 and
        // 2.
        if (lineEnd == end)
            return true;
        // CR LF is passed as one line end; stepping by 1 there would add an empty paragraph
        // between the two lines.
        p = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
    }
}

} // namespace corvanta
