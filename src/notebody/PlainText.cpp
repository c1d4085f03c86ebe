#include "notebody/PlainText.h"

#include "document/Cp1252.h"

#include <QtEndian>

namespace corvanta {

QLatin1StringView separatorText(int width)
{
    static const QByteArray thin(80, '-');
    static const QByteArray thick(80, '=');
    return QLatin1StringView(width <= 1 ? thin : thick);
}

QString bodyToPlainText(const NoteBody &body, QStringView newline)
{
    QString out;
    PlainTextBreaks breaks;
    for (const Paragraph &paragraph : body.paragraphs) {
        if (breaks.beforeParagraph())
            out += newline;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item)) {
                if (run->text.isEmpty())
                    continue;
                if (breaks.beforeText())
                    out += newline;
                out += run->text;
            } else if (const auto *line = std::get_if<SeparatorLine>(&item)) {
                if (breaks.beforeSeparator())
                    out += newline;
                out += separatorText(line->width);
            }
        }
    }
    return out;
}

namespace {

QString exportText(const NoteBody &body)
{
    QString text = bodyToPlainText(body, u"\r\n");
    if (!body.paragraphs.empty())
        text += u"\r\n";
    return text;
}

} // namespace

QByteArray bodyToText8(const NoteBody &body, bool *lossy)
{
    return encodeCp1252(exportText(body), lossy);
}

QByteArray bodyToUnicodeText(const NoteBody &body)
{
    const QString text = exportText(body);
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    *out++ = char(0xFF);
    *out++ = char(0xFE);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out);
    return bytes;
}

} // namespace corvanta
