#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace corvanta {

// Decodes the UTF-8 character at `p`; returns its length, or 0 when the bytes
// are not one (overlong forms, surrogates and values past U+10FFFF included).
inline int decodeUtf8(const unsigned char *p, const unsigned char *end, char32_t &c)
{
    const unsigned char lead = *p;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    int length;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// The bytes QString::toUtf8() makes of `text`, counted without making them.
qint64 utf8Size(QStringView text);

inline int utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes `c` as UTF-8 at `out`; returns the length.
inline int encodeUtf8(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// Whether `bytes` are all ASCII, and so valid UTF-8: for the many short
// texts (names) that are, told in place without a call.
inline bool isAscii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// Whether `bytes` are valid UTF-8 by decodeUtf8()'s rule, which is also
// Qt's. Fast on text that is mostly but not all ASCII.
bool isValidUtf8(QByteArrayView bytes);

// The ways of checking, one byte, sixteen or thirty-two bytes at a time;
// isValidUtf8() takes the widest this processor has that the text fills.
enum class Utf8Check { Scalar, Ssse3, Avx2 };
bool hasUtf8Check(Utf8Check check);
// By one way, which the processor must have.
bool isValidUtf8(QByteArrayView bytes, Utf8Check check);

} // namespace corvanta
