#include "notebody/BodyCodec.h"
#include "notebody/BodyTextScan.h"

#include "document/Cp1252.h"
#include "document/Utf8.h"

#include <QStringDecoder>
#include <QtEndian>

#include <cstring>
#include <optional>
#include <type_traits>
#include <QCoreApplication>

namespace corvanta {
namespace {

using bodytext::MinItemSize;
using bodytext::MinParagraphSize;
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

struct CountOut {
    void append(const char *, qsizetype size) { count += size; }
    qint64 count = 0;
};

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
        if constexpr (std::is_same_v<Out, CountOut>) {
            u32(0);
            m_out.count += utf8Size(s);
        } else {
            bytes(s.toUtf8());
        }
    }
    void color(const QColor &c) { u32(c.isValid() ? (c.rgb() & 0xFFFFFFu) : 0u); }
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

class Reader {
public:
    explicit Reader(QByteArrayView in) : m_in(in) {}

    qsizetype left() const { return m_in.size() - m_pos; }
    qsizetype pos() const { return m_pos; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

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

    Q_ALWAYS_INLINE std::optional<QByteArrayView> bytes()
    {
        const auto size = u32();
        if (!size)
            return std::nullopt;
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

    // The next `size` bytes, which the caller has checked are there.
    QByteArrayView skip(qsizetype size)
    {
        const QByteArrayView view = m_in.sliced(m_pos, size);
        m_pos += size;
        return view;
    }

    std::optional<QColor> color()
    {
        const auto rgb = u32();
        if (!rgb)
            return std::nullopt;
        return QColor::fromRgb(QRgb(0xFF000000u | (*rgb & 0xFFFFFFu)));
    }

    // A count of records of at least `minSize` bytes each must fit in what is left.
    Q_ALWAYS_INLINE std::optional<quint32> count(qsizetype minSize, const char *what)
    {
        const auto n = u32();
        if (n && qsizetype(*n) > left() / minSize) {
            fail(QCoreApplication::translate("BodyCodec", "a count of %1 %2 cannot fit in the body").arg(*n).arg(QLatin1StringView(what)));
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
        const T v = qFromLittleEndian<T>(m_in.data() + m_pos);
        m_pos += sizeof(T);
        return v;
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    QString m_error;
};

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

std::optional<TextStyle> readStyle(Reader &r)
{
    TextStyle s;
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
    if (*flags > bodytext::KnownStyleFlags || *hasBack > 1 || *jump > 1) {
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

template <typename Out> void writeItem(Writer<Out> &w, const BodyItem &item)
{
    if (const auto *run = std::get_if<TextRun>(&item)) {
        w.u8(bodytext::TextItem);
        w.u32(quint32(run->style));
        w.text(run->text);
    } else if (const auto *line = std::get_if<SeparatorLine>(&item)) {
        w.u8(bodytext::SeparatorItem);
        w.u8(quint8(line->width));
        w.color(line->color);
    } else if (const auto *picture = std::get_if<Picture>(&item)) {
        w.u8(bodytext::PictureItem);
        w.bytes(picture->format);
        w.bytes(picture->data);
    }
}

// One pass over the structure of a native body. The sink decides what an
// item becomes: the decoder builds the body, a text scan only looks at the
// runs' bytes and skips styles and pictures without copying them.
//   bool style(Reader &)                         reads or skips one text style
//   void paragraph(int paraStyle, quint32 items)
//   bool text(Reader &, int style, QByteArrayView utf8)   false: stop (the reader tells why)
//   void separator(int width, const QColor &)
//   void picture(QByteArrayView format, QByteArrayView data)
template <typename Sink> bool readItem(Reader &r, int styleCount, Sink &sink)
{
    const auto tag = r.u8();
    if (!tag)
        return false;
    switch (*tag) {
    case bodytext::TextItem: {
        const auto style = r.u32();
        const auto raw = style ? r.bytes() : std::nullopt;
        if (!raw)
            return false;
        if (*style >= quint32(styleCount))
            return r.fail(QCoreApplication::translate("BodyCodec", "text style %1 is not in the style table").arg(*style));
        return sink.text(r, int(*style), *raw);
    }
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
    case bodytext::PictureItem: {
        const auto format = r.bytes();
        const auto data = format ? r.bytes() : std::nullopt;
        if (!data)
            return false;
        sink.picture(*format, *data);
        return true;
    }
    default:
        return r.fail(QCoreApplication::translate("BodyCodec", "unknown item kind %1").arg(*tag));
    }
}

template <typename Sink> bool readParagraphs(Reader &r, int styleCount, Sink &sink)
{
    const auto paragraphs = r.count(MinParagraphSize, "paragraphs");
    if (!paragraphs)
        return false;
    for (quint32 p = 0; p < *paragraphs; ++p) {
        const auto paraStyle = r.u8();
        const auto items = paraStyle ? r.count(MinItemSize, "items") : std::nullopt;
        if (!items)
            return false;
        if (*paraStyle >= bodytext::ParagraphStyleCount)
            return r.fail(QCoreApplication::translate("BodyCodec", "paragraph style %1 does not exist").arg(*paraStyle));
        sink.paragraph(*paraStyle, *items);
        for (quint32 i = 0; i < *items; ++i) {
            if (!readItem(r, styleCount, sink))
                return false;
        }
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
    const auto reserved = version ? r.u16() : std::nullopt;
    if (!reserved)
        return false;
    if (*version != bodyformat::Version)
        return r.fail(QCoreApplication::translate("BodyCodec", "format version %1 is not known to this program").arg(*version));

    const auto styleCount = r.count(MinStyleSize, "text styles");
    if (!styleCount)
        return false;
    if (*styleCount == 0)
        return r.fail(QCoreApplication::translate("BodyCodec", "the text style table is empty"));
    for (quint32 i = 0; i < *styleCount; ++i) {
        if (!sink.style(r))
            return false;
    }
    if (!readParagraphs(r, int(*styleCount), sink))
        return false;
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

    bool style(Reader &r)
    {
        const auto style = readStyle(r);
        if (style)
            body.styles.append(*style);
        return style.has_value();
    }
    void paragraph(int paraStyle, quint32 items)
    {
        Paragraph &p = body.paragraphs.emplace_back();
        p.paraStyle = paraStyle;
        p.items.reserve(items);
    }
    bool text(Reader &r, int style, QByteArrayView utf8)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, DecoderFlags);
        QString s = decoder(utf8);
        if (decoder.hasError())
            return r.fail(QCoreApplication::translate("BodyCodec", "a text is not valid UTF-8"));
        body.paragraphs.back().items.push_back(TextRun{style, std::move(s)});
        return true;
    }
    void separator(int width, const QColor &color)
    {
        body.paragraphs.back().items.push_back(SeparatorLine{width, color});
    }
    void picture(QByteArrayView format, QByteArrayView data)
    {
        body.paragraphs.back().items.push_back(Picture{data.toByteArray(), format.toByteArray()});
    }
};

// Builds the paragraphs that end within the first `budget` bytes.
class BeginningBuilder : public BodyBuilder {
public:
    explicit BeginningBuilder(qsizetype budget) : m_budget(budget) {}

    bool stopped = false;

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
    return bytes.size() >= bodyformat::MagicSize
        && std::memcmp(bytes.data(), bodyformat::Magic, bodyformat::MagicSize) == 0;
}

namespace {

template <typename Out> void writeBody(Writer<Out> &w, const NoteBody &body)
{
    for (int i = 0; i < bodyformat::MagicSize; ++i)
        w.u8(quint8(bodyformat::Magic[i]));
    w.u16(bodyformat::Version);
    w.u16(0);
    w.u32(quint32(body.styles.count()));
    for (int i = 0; i < body.styles.count(); ++i)
        writeStyle(w, body.styles.at(i));
    w.u32(quint32(body.paragraphs.size()));
    for (const Paragraph &paragraph : body.paragraphs) {
        w.u8(quint8(paragraph.paraStyle));
        w.u32(quint32(paragraph.items.size()));
        for (const BodyItem &item : paragraph.items)
            writeItem(w, item);
    }
}

} // namespace

QByteArray encodeBody(const NoteBody &body)
{
    Writer<ByteOut> w;
    writeBody(w, body);
    return std::move(w.out().bytes);
}

qint64 encodedBodySize(const NoteBody &body)
{
    Writer<CountOut> w;
    writeBody(w, body);
    return w.out().count;
}

QString decodeTextBytes(QByteArrayView bytes)
{
    const auto startsWith = [&bytes](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        return std::equal(mark.begin(), mark.end(), bytes.begin(),
                          [](unsigned char m, char b) { return m == static_cast<unsigned char>(b); });
    };
    if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) {
        QStringDecoder utf16(startsWith({0xFF, 0xFE}) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             DecoderFlags);
        QString text = utf16(bytes.sliced(2));
        // The decoder lets unpaired surrogates through. No UTF-8 can hold
        // them, so a save would turn them into something else: they become
        // U+FFFD here, as any other undecodable input does.
        for (qsizetype i = 0; i < text.size(); ++i) {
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

std::optional<NoteBody> decodeBodyBeginning(QByteArrayView bytes, qsizetype budget)
{
    if (bytes.size() <= budget)
        return std::nullopt;
    if (hasNativeSignature(bytes)) {
        Reader reader(bytes);
        BeginningBuilder builder(budget);
        if (!readNative(reader, builder) || !builder.stopped || builder.body.paragraphs.empty())
            return std::nullopt;
        return std::move(builder.body);
    }
    // Text: the lines before the last line end in reach, read by the rule
    // for the whole (which may yet differ: the caller compares). A line end
    // in UTF-16 is two bytes, so such text is not cut here.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    qsizetype cut = bytes.first(budget).lastIndexOf('\n');
    if (cut > 0 && bytes[cut - 1] == '\r')
        --cut;
    if (cut <= 0)
        return std::nullopt;
    return NoteBody::fromPlainText(decodeTextBytes(bytes.first(cut)));
}

void scanPlainBodyText(QByteArrayView bytes, BodyTextSink &sink)
{
    const NoteBody body = NoteBody::fromPlainText(decodeTextBytes(bytes));
    int index = 0;
    for (const Paragraph &paragraph : body.paragraphs) {
        sink.paragraph(index++);
        for (const BodyItem &item : paragraph.items) {
            // A run decoded from the file holds valid text: its UTF-8 is
            // too. Only the converted run itself may be read.
            if (const auto *run = std::get_if<TextRun>(&item)) {
                const QByteArray utf8 = run->text.toUtf8();
                sink.text(utf8, utf8.constData() + utf8.size());
            }
        }
    }
}

} // namespace corvanta
