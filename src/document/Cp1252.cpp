#include "document/Cp1252.h"

#include "document/ByteBuffer.h"
#include "document/Utf8.h"

#include <array>

namespace corvanta {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

int cp1252Byte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < int(kHighControls.size()); ++i) {
        if (kHighControls[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

QString decodeCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

void appendCp1252AsUtf8(ByteBuffer &out, QByteArrayView bytes)
{
    // Every byte becomes at most three (the code page's characters are all
    // in the Basic Multilingual Plane).
    char *to = out.grow(3 * bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        to += encodeUtf8(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte), to);
    }
    out.resize(to - out.data());
}

QByteArray encodeCp1252(const QString &text, bool *lossy)
{
    // Written straight into the buffer: a whole note goes through here.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    bool replaced = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        int byte = unit < 0x80 ? int(unit) : cp1252Byte(unit);
        if (byte < 0) {
            replaced = true;
            byte = '?';
            // A character outside the basic plane is one '?', not two.
            if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
                ++i;
        }
        *out++ = char(byte);
    }
    bytes.truncate(out - bytes.constData());
    if (lossy)
        *lossy = replaced;
    return bytes;
}

bool fitsCp1252(const QString &text)
{
    for (QChar ch : text) {
        if (cp1252Byte(ch.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace corvanta
