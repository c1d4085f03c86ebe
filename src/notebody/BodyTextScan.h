#pragma once

#include "document/Utf8.h"
#include "notebody/BodyBlocks.h"
#include "notebody/BodyCodec.h"
#include "notebody/TextStyleSheet.h"

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>

namespace corvanta {

// What a reader of a body's text meets, in order. The runs of a native body
// arrive as their stored UTF-8 bytes, not yet checked; a sink that needs
// valid text checks it and answers false for bytes that are not.
//
// A run's bytes lie in memory that may be read on up to `readableEnd` (the
// end of the body for a native body, the run's own end for text made from a
// plain-text body), so a sink may copy a run in whole chunks that end there.
class BodyTextSink {
public:
    virtual ~BodyTextSink() = default;
    virtual void paragraph(int index) = 0;
    virtual bool text(QByteArrayView utf8, const char *readableEnd) = 0;
    virtual void separator(int width) = 0;
    virtual void picture() = 0;
    // After paragraph(): the paragraph is an item of the list with this
    // index in the body's list table, in `format` (as decodeBody() reads it).
    virtual void listItem(quint32 list, const ListFormat &format, bool checked)
    {
        Q_UNUSED(list);
        Q_UNUSED(format);
        Q_UNUSED(checked);
    }
    // Before the text of a run that links to a web address: the address,
    // checked as decodeBody() checks it.
    virtual void webLink(QByteArrayView address) { Q_UNUSED(address); }
    // After the text of a run that links to another note: the target's
    // identity, 16 bytes in RFC 4122 order.
    virtual void noteLink(QByteArrayView identity) { Q_UNUSED(identity); }
    // After paragraph(), before listItem(): the paragraph stands in the block
    // with this index in the body's block table, in `cell` of a table.
    virtual void blockParagraph(quint32 block, const BlockFormat &format, quint32 cell)
    {
        Q_UNUSED(block);
        Q_UNUSED(format);
        Q_UNUSED(cell);
    }
    // A file attached to the note: its name as stored (valid UTF-8); its
    // bytes are not handed over.
    virtual void attachment(QByteArrayView name) { Q_UNUSED(name); }
};

// The text of a body that carries no signature, read as decodeBody() reads
// it; false when the sink's text() answered false.
bool scanPlainBodyText(QByteArrayView bytes, BodyTextSink &sink);

namespace bodytext {

// Sizes of the native format's parts (see docs/note-body-format.md).
inline constexpr qsizetype HeaderSize = bodyformat::MagicSize + 2 + 2; // signature, version, reserved
inline constexpr qsizetype IdentitySize = 16;                          // version 2, after the header
inline constexpr qsizetype StyleFixedSize = 4 + 1 + 4 + 1 + 4 + 4 + 1; // after the two names
inline constexpr qsizetype MinStyleSize = 4 + 4 + StyleFixedSize;
inline constexpr qsizetype ListSize = 1 + 1 + 4; // kind, level, start
inline constexpr qsizetype MinParagraphSize = 1 + 4;
inline constexpr qsizetype ParagraphHeadSize2 = 1 + 1 + 4 + 1; // version 2: style, heading, list, checked
inline constexpr qsizetype MinParagraphSize2 = ParagraphHeadSize2 + 4;
inline constexpr qsizetype ParagraphHeadSize3 = ParagraphHeadSize2 + 4 + 4; // version 3: and block, cell
inline constexpr qsizetype MinParagraphSize3 = ParagraphHeadSize3 + 4;
inline constexpr qsizetype MinItemSize = 1 + 1 + 4;
inline constexpr quint8 TextItem = 1, SeparatorItem = 2, PictureItem = 3;
// Version 2 only.
inline constexpr quint8 WebLinkItem = 4, NoteLinkItem = 5, SizedPictureItem = 6;
// Version 3 only.
inline constexpr quint8 AttachmentItem = 7;
inline constexpr quint8 KnownStyleFlags = ffBold | ffItalic | ffUnderline | ffStrikeOut;
inline constexpr quint8 KnownStyleFlags2 = KnownStyleFlags | ffCode;
inline constexpr quint8 ParagraphStyleCount = paJustify + 1;
inline constexpr quint8 ListKindCount = quint8(ListKind::Check);
// A web address is at most this many bytes.
inline constexpr qsizetype MaxLinkAddressSize = 8192;

inline bool isKnownVersion(quint16 version)
{
    return version >= bodyformat::Version && version <= bodyformat::Version3;
}

// The smallest paragraph of a version.
inline qsizetype minParagraphSize(quint16 version)
{
    return version >= bodyformat::Version3 ? MinParagraphSize3
        : version >= bodyformat::Version2  ? MinParagraphSize2
                                           : MinParagraphSize;
}

// An attachment's name as stored: valid UTF-8 of at most MaxAttachmentNameSize bytes.
inline bool isValidAttachmentName(QByteArrayView name)
{
    return name.size() <= MaxAttachmentNameSize && (isAscii(name) || isValidUtf8(name));
}

inline quint8 knownStyleFlags(quint16 version)
{
    return version >= bodyformat::Version2 ? KnownStyleFlags2 : KnownStyleFlags;
}

// What a stored web address must be: a scheme ("https", "mailto", ...: a
// letter, then letters, digits, '+', '-' or '.') and a colon, then no space
// and no control character, in valid UTF-8, up to MaxLinkAddressSize bytes.
// That it is only an address, never run, is for whoever opens it.
inline bool isValidLinkAddress(QByteArrayView address)
{
    if (address.isEmpty() || address.size() > MaxLinkAddressSize)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(address.data());
    const auto *end = p + address.size();
    const auto isAlpha = [](uchar c) { return uchar((c | 0x20) - 'a') < 26; };
    if (!isAlpha(*p))
        return false;
    for (++p; p < end && *p != ':'; ++p) {
        if (!isAlpha(*p) && uchar(*p - '0') >= 10 && *p != '+' && *p != '-' && *p != '.')
            return false;
    }
    if (p == end)
        return false;
    // The rest in one sweep without branches, which the compiler widens.
    uchar bad = 0, high = 0;
    for (; p < end; ++p) {
        bad |= uchar(*p <= 0x20) | uchar(*p == 0x7F);
        high |= *p;
    }
    return !bad && ((high & 0x80) == 0 || isValidUtf8(address));
}

// A list's level and start as they are read: brought into range (a level
// of 0 is refused before).
inline int clampedListLevel(quint32 level)
{
    return int(std::min<quint32>(level, MaxListLevel));
}
inline int clampedListStart(quint32 start)
{
    return int(std::clamp<quint32>(start, 1, MaxListStart));
}

// One entry of the list table (kind, level, start), already checked.
inline ListFormat listFormatAt(const uchar *entry)
{
    return ListFormat{ListKind(entry[0]), clampedListLevel(entry[1]),
                      clampedListStart(qFromLittleEndian<quint32>(entry + 2))};
}

inline bool isNullIdentity(const uchar *identity)
{
    // Two words rather than sixteen bytes: every note link of a body is asked.
    return (qFromUnaligned<quint64>(identity) | qFromUnaligned<quint64>(identity + 8)) == 0;
}

// Reads a native body's structure with no error text and no copy: the
// reader that every search and every text version runs over each body, so
// it keeps its place in a register and lets a final sink's calls be inlined.
// It refuses exactly what decodeBody() refuses; the full decoder tells why.
class NativeReader {
public:
    explicit NativeReader(QByteArrayView bytes)
        : m_p(reinterpret_cast<const uchar *>(bytes.data())),
          m_end(m_p + bytes.size())
    {
    }

    qsizetype left() const { return m_end - m_p; }
    const char *end() const { return reinterpret_cast<const char *>(m_end); }
    bool has(qsizetype n) const { return left() >= n; }
    quint8 u8() { return *m_p++; }
    quint32 u32()
    {
        const quint32 v = qFromLittleEndian<quint32>(m_p);
        m_p += 4;
        return v;
    }
    // A length and as many bytes; false when they run past the end.
    bool bytes(QByteArrayView &out)
    {
        if (!has(4))
            return false;
        const quint32 size = u32();
        if (qsizetype(size) > left())
            return false;
        out = QByteArrayView(m_p, qsizetype(size));
        m_p += size;
        return true;
    }
    // A count of records of at least `minSize` bytes each that fit in what is left.
    bool count(qsizetype minSize, quint32 &out)
    {
        if (!has(4))
            return false;
        out = u32();
        return qsizetype(out) <= left() / minSize;
    }
    const uchar *skip(qsizetype n)
    {
        const uchar *at = m_p;
        m_p += n;
        return at;
    }

private:
    const uchar *m_p;
    const uchar *m_end;
};

inline bool skipStyle(NativeReader &r, quint8 knownFlags)
{
    QByteArrayView name, font;
    if (!r.bytes(name) || !r.bytes(font) || !r.has(StyleFixedSize))
        return false;
    const uchar *rest = r.skip(StyleFixedSize);
    // size, flags, colour, background flag and colour, charset, link flag
    return rest[4] <= knownFlags && rest[9] <= 1 && rest[18] <= 1 && (isAscii(name) || isValidUtf8(name)) &&
        (isAscii(font) || isValidUtf8(font));
}

// A run's style and text; true when they are there and the style exists.
inline bool scanRun(NativeReader &r, quint32 styleCount, QByteArrayView &text)
{
    if (!r.has(4))
        return false;
    const quint32 style = r.u32();
    return r.bytes(text) && style < styleCount;
}

// Whether the scan checks web addresses for `Sink`. A sink that only sifts
// bodies for ones that a full read then confirms (the search's first look)
// says `static constexpr bool ChecksAddresses = false;` and is handed the
// runs of a body whose only fault is an address: checking every address
// made that look a sixth slower over notes full of links.
template <typename Sink> constexpr bool checksAddresses()
{
    if constexpr (requires { Sink::ChecksAddresses; })
        return Sink::ChecksAddresses;
    else
        return true;
}

// A link's text, handed to the sink's linkText() where it has one (a sink
// that copies runs may copy a link's few words more cheaply), else to text().
template <typename Sink> Q_ALWAYS_INLINE bool linkText(Sink &sink, QByteArrayView text, const char *readableEnd)
{
    if constexpr (requires { sink.linkText(text, readableEnd); })
        return sink.linkText(text, readableEnd);
    else
        return sink.text(text, readableEnd);
}

// The items only version 3 has.
template <typename Sink> Q_NEVER_INLINE bool scanItem3(NativeReader &r, quint8 kind, Sink &sink)
{
    QByteArrayView name, data;
    if (kind != AttachmentItem || !r.bytes(name) || !r.bytes(data) || !isValidAttachmentName(name))
        return false;
    sink.attachment(name);
    return true;
}

// A link's run: its text, then its target. Read in line, as a plain run is:
// a link cuts a run in three, so notes full of links have many, and each
// was a call of its own out of the scan's loop.
template <typename Sink> Q_ALWAYS_INLINE bool scanLink(NativeReader &r, quint8 kind, quint32 styleCount, Sink &sink)
{
    QByteArrayView text;
    if (!scanRun(r, styleCount, text))
        return false;
    if (kind == WebLinkItem) {
        QByteArrayView address;
        if (!r.bytes(address))
            return false;
        if (checksAddresses<Sink>() && !isValidLinkAddress(address))
            return false;
        sink.webLink(address);
        return linkText(sink, text, r.end());
    }
    if (!r.has(IdentitySize))
        return false;
    const uchar *identity = r.skip(IdentitySize);
    if (isNullIdentity(identity) || !linkText(sink, text, r.end()))
        return false;
    sink.noteLink(QByteArrayView(identity, IdentitySize));
    return true;
}

// The rare items of version 2, and those of the versions after it.
template <typename Sink> Q_NEVER_INLINE bool scanItem2(NativeReader &r, quint16 version, quint8 kind, Sink &sink)
{
    switch (kind) {
    case SizedPictureItem: {
        QByteArrayView format, data;
        if (!r.has(8))
            return false;
        r.skip(8); // the shown width and height, clamped when read
        if (!r.bytes(format) || !r.bytes(data))
            return false;
        sink.picture();
        return true;
    }
    default:
        return version >= bodyformat::Version3 && scanItem3(r, kind, sink);
    }
}

template <typename Sink> bool scanItem(NativeReader &r, quint16 version, quint32 styleCount, Sink &sink)
{
    if (!r.has(1))
        return false;
    const quint8 kind = r.u8();
    // Runs, plain or linked, are nearly every item: they are told apart
    // first, before the jump to the rarer kinds.
    if (kind == TextItem) [[likely]] {
        QByteArrayView text;
        return scanRun(r, styleCount, text) && sink.text(text, r.end());
    }
    if (kind == WebLinkItem || kind == NoteLinkItem)
        return version >= bodyformat::Version2 && scanLink(r, kind, styleCount, sink);
    switch (kind) {
    case SeparatorItem: {
        if (!r.has(1 + 4))
            return false;
        const int width = r.u8();
        r.skip(4); // the colour
        if (width == 0)
            return false;
        sink.separator(width);
        return true;
    }
    case PictureItem: {
        QByteArrayView format, data;
        if (!r.bytes(format) || !r.bytes(data))
            return false;
        sink.picture();
        return true;
    }
    default:
        return version >= bodyformat::Version2 && scanItem2(r, version, kind, sink);
    }
}

// The list table of version 2: kinds and levels checked, nothing copied.
inline bool skipLists(NativeReader &r, quint32 &count, const uchar *&table)
{
    if (!r.count(ListSize, count))
        return false;
    table = r.skip(0);
    for (quint32 i = 0; i < count; ++i) {
        const uchar *list = r.skip(ListSize);
        if (list[0] == 0 || list[0] > ListKindCount || list[1] == 0)
            return false;
    }
    return true;
}

// A version 2 paragraph's heading, list (its index + 1, 0 for none) and check box.
inline bool skipParagraphHead2(NativeReader &r, quint32 listCount, quint32 &list, bool &checked)
{
    if (!r.has(ParagraphHeadSize2 - 1))
        return false;
    const uchar *head = r.skip(ParagraphHeadSize2 - 1);
    list = qFromLittleEndian<quint32>(head + 1);
    checked = head[5] == 1;
    return head[0] <= MaxHeadingLevel && list <= listCount && head[5] <= 1;
}

// The style table: how many styles, each one checked against `version`.
inline bool skipStyles(NativeReader &r, quint16 version, quint32 &styleCount)
{
    if (!r.count(MinStyleSize, styleCount) || styleCount == 0)
        return false;
    const quint8 knownFlags = knownStyleFlags(version);
    for (quint32 i = 0; i < styleCount; ++i) {
        if (!skipStyle(r, knownFlags))
            return false;
    }
    return true;
}

// What a paragraph's items may refer to: the styles, the list table and,
// in version 3, the blocks and where the paragraphs before stood.
struct ParagraphContext {
    quint16 version = 0;
    quint32 styleCount = 0;
    quint32 listCount = 0;
    const uchar *listTable = nullptr;
    const std::vector<BlockFormat> *blocks = nullptr;
    bodyblocks::BlockRuns *runs = nullptr;
};

template <typename Sink> bool scanParagraph(NativeReader &r, const ParagraphContext &context, quint32 index, Sink &sink)
{
    if (!r.has(1))
        return false;
    const quint8 paraStyle = r.u8();
    quint32 list = 0, block = 0, cell = 0;
    bool checked = false;
    if (context.version >= bodyformat::Version2 && !skipParagraphHead2(r, context.listCount, list, checked))
        return false;
    if (context.version >= bodyformat::Version3) {
        // The block and the cell, checked against where the paragraphs before stood.
        if (!r.has(8))
            return false;
        block = r.u32();
        cell = r.u32();
        if (context.runs->paragraph(block, cell) != bodyblocks::Fault::None)
            return false;
    }
    quint32 items = 0;
    if (!r.count(MinItemSize, items) || paraStyle >= ParagraphStyleCount)
        return false;
    sink.paragraph(int(index));
    if (block != 0)
        sink.blockParagraph(block - 1, (*context.blocks)[block - 1], cell);
    if (list != 0)
        sink.listItem(list - 1, listFormatAt(context.listTable + (list - 1) * ListSize), checked);
    for (quint32 i = 0; i < items; ++i) {
        if (!scanItem(r, context.version, context.styleCount, sink))
            return false;
    }
    return true;
}

template <typename Sink> bool scanNative(QByteArrayView bytes, Sink &sink)
{
    NativeReader r(bytes);
    if (!r.has(HeaderSize))
        return false;
    const uchar *header = r.skip(HeaderSize);
    ParagraphContext context;
    context.version = qFromLittleEndian<quint16>(header + bodyformat::MagicSize);
    if (!isKnownVersion(context.version))
        return false;
    const bool second = context.version >= bodyformat::Version2;
    if (second) {
        if (!r.has(IdentitySize))
            return false;
        r.skip(IdentitySize);
    }
    if (!skipStyles(r, context.version, context.styleCount))
        return false;
    if (second && !skipLists(r, context.listCount, context.listTable))
        return false;
    std::vector<BlockFormat> blocks;
    bodyblocks::BlockRuns runs(blocks);
    if (context.version >= bodyformat::Version3 && bodyblocks::readBlocks(r, blocks) != bodyblocks::Fault::None)
        return false;
    context.blocks = &blocks;
    context.runs = &runs;
    quint32 paragraphs = 0;
    if (!r.count(minParagraphSize(context.version), paragraphs) ||
        (context.version >= bodyformat::Version3 && runs.paragraphCount(paragraphs) != bodyblocks::Fault::None))
        return false;
    for (quint32 p = 0; p < paragraphs; ++p) {
        if (!scanParagraph(r, context, p, sink))
            return false;
    }
    return r.left() == 0;
}

} // namespace bodytext

// Walks the text of a body without building it: text styles and pictures
// are skipped, not decoded. Plain-text and empty bodies are read as
// decodeBody() reads them. False for a body that decodeBody() refuses, or
// when the sink's text() answered false; the sink may have seen part of it.
// A sink of a final class has its calls made directly.
template <typename Sink> bool scanBodyText(QByteArrayView bytes, Sink &sink)
{
    if (bytes.isEmpty()) {
        sink.paragraph(0);
        return true;
    }
    if (!hasNativeSignature(bytes))
        return scanPlainBodyText(bytes, sink);
    return bodytext::scanNative(bytes, sink);
}

} // namespace corvanta
