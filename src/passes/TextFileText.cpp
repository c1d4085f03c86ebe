/*
 * Decodes a text file's bytes in a fixed order, a UTF-16 mark first and then UTF-8 with its mark
 * removed; where both fail, one entry point falls back to Windows-1252 and the other returns
 * nothing.
 */
#include "passes/TextFileText.h"

#include "document/Cp1252.h"
#include "document/Utf8.h"

#include <QStringDecoder>

#include <algorithm>

namespace corvanta {

namespace {

// The text after a byte order mark of UTF-16, or nothing without one.
std::optional<QString> markedUtf16(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    return std::nullopt;
}

// The view points into `bytes`, which must outlive it.
QByteArrayView withoutUtf8Mark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
}

// One NUL is enough to fail; an empty text passes, as do U+007F and above.
bool isPlainText(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f';
    });
}

} // namespace

QString textFileText(const QByteArray &bytes)
{
    if (std::optional<QString> text = markedUtf16(bytes))
        return *text;
    const QByteArrayView body = withoutUtf8Mark(bytes);
    return isValidUtf8(body) ? QString::fromUtf8(body) : decodeCp1252(body);
}

std::optional<QString> utf8TextFileText(const QByteArray &bytes)
{
    // Marked UTF-16 skips the UTF-8 check but not the one for control characters below.
    std::optional<QString> text = markedUtf16(bytes);
    if (!text) {
        const QByteArrayView body = withoutUtf8Mark(bytes);
        if (!isValidUtf8(body))
            return std::nullopt;
        text = QString::fromUtf8(body);
    }
    if (!isPlainText(*text))
        return std::nullopt;
    return text;
}

} // namespace corvanta
