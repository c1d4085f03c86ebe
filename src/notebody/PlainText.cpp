#include "notebody/PlainText.h"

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
    bool first = true;
    for (const Paragraph &paragraph : body.paragraphs) {
        if (!first)
            out += newline;
        first = false;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item))
                out += run->text;
            else if (const auto *line = std::get_if<SeparatorLine>(&item))
                out += separatorText(line->width);
        }
    }
    return out;
}

} // namespace corvanta
