#pragma once

#include "document/Utf8.h"
#include "notebody/BodyCodec.h"
#include "notebody/TextStyleSheet.h"

#include <QByteArrayView>
#include <QtEndian>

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
};

// The text of a body that carries no signature, read as decodeBody() reads it.
void scanPlainBodyText(QByteArrayView bytes, BodyTextSink &sink);

namespace bodytext {

// Sizes of the native format's parts (see docs/note-body-format.md).
inline constexpr qsizetype HeaderSize = bodyformat::MagicSize + 2 + 2; // signature, version, reserved
inline constexpr qsizetype StyleFixedSize = 4 + 1 + 4 + 1 + 4 + 4 + 1; // after the two names
inline constexpr qsizetype MinStyleSize = 4 + 4 + StyleFixedSize;
inline constexpr qsizetype MinParagraphSize = 1 + 4;
inline constexpr qsizetype MinItemSize = 1 + 1 + 4;
inline constexpr quint8 TextItem = 1, SeparatorItem = 2, PictureItem = 3;
inline constexpr quint8 KnownStyleFlags = ffBold | ffItalic | ffUnderline | ffStrikeOut;
inline constexpr quint8 ParagraphStyleCount = paJustify + 1;

// Reads a native body's structure with no error text and no copy: the
// reader that every search and every text version runs over each body, so
// it keeps its place in a register and lets a final sink's calls be inlined.
// It refuses exactly what decodeBody() refuses; the full decoder tells why.
class NativeReader {
public:
    explicit NativeReader(QByteArrayView bytes)
        : m_p(reinterpret_cast<const uchar *>(bytes.data())), m_end(m_p + bytes.size())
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

inline bool skipStyle(NativeReader &r)
{
    QByteArrayView name, font;
    if (!r.bytes(name) || !r.bytes(font) || !r.has(StyleFixedSize))
        return false;
    const uchar *rest = r.skip(StyleFixedSize);
    // size, flags, colour, background flag and colour, charset, link flag
    return rest[4] <= KnownStyleFlags && rest[9] <= 1 && rest[18] <= 1 && (isAscii(name) || isValidUtf8(name))
        && (isAscii(font) || isValidUtf8(font));
}

template <typename Sink> bool scanItem(NativeReader &r, quint32 styleCount, Sink &sink)
{
    if (!r.has(1))
        return false;
    switch (r.u8()) {
    case TextItem: {
        if (!r.has(4))
            return false;
        const quint32 style = r.u32();
        QByteArrayView text;
        return r.bytes(text) && style < styleCount && sink.text(text, r.end());
    }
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
        return false;
    }
}

template <typename Sink> bool scanNative(QByteArrayView bytes, Sink &sink)
{
    NativeReader r(bytes);
    if (!r.has(HeaderSize))
        return false;
    const uchar *header = r.skip(HeaderSize);
    quint32 styleCount = 0;
    if (qFromLittleEndian<quint16>(header + bodyformat::MagicSize) != bodyformat::Version
        || !r.count(MinStyleSize, styleCount) || styleCount == 0)
        return false;
    for (quint32 i = 0; i < styleCount; ++i) {
        if (!skipStyle(r))
            return false;
    }
    quint32 paragraphs = 0;
    if (!r.count(MinParagraphSize, paragraphs))
        return false;
    for (quint32 p = 0; p < paragraphs; ++p) {
        if (!r.has(1))
            return false;
        const quint8 paraStyle = r.u8();
        quint32 items = 0;
        if (!r.count(MinItemSize, items) || paraStyle >= ParagraphStyleCount)
            return false;
        sink.paragraph(int(p));
        for (quint32 i = 0; i < items; ++i) {
            if (!scanItem(r, styleCount, sink))
                return false;
        }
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
    if (!hasNativeSignature(bytes)) {
        scanPlainBodyText(bytes, sink);
        return true;
    }
    return bodytext::scanNative(bytes, sink);
}

} // namespace corvanta
