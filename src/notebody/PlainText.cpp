#include "notebody/PlainText.h"

namespace corvanta {

QString bodyToPlainText(const NoteBody &body, QStringView newline)
{
    static const QString thin(80, u'-');
    static const QString thick(80, u'=');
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
                out += line->width <= 1 ? thin : thick;
        }
    }
    return out;
}

} // namespace corvanta
