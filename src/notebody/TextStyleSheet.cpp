/*
 * Builds and searches the list of text styles that note text refers to by index. A document starts
 * from initial(), and findOrAppend() adds an entry only when find() meets no equal one, so indexes
 * already handed out keep their meaning.
 */
#include "notebody/TextStyleSheet.h"

namespace corvanta {

TextStyleSheet TextStyleSheet::initial()
{
    // BackColor and Charset are not set here and keep the defaults of TextStyle.
    const auto style = [](const char *name, const char *font, int size, std::uint8_t flags, QColor color, bool jump) {
        TextStyle s;
        s.StyleName = QString::fromLatin1(name);
        s.FontName = QString::fromLatin1(font);
        s.Size = size;
        s.Style = flags;
        s.Color = color;
        s.Jump = jump;
        return s;
    };
    const QColor blue(0, 0, 255), navy(0, 0, 128), maroon(128, 0, 0), green(0, 128, 0);
    TextStyleSheet sheet;
    sheet.m_styles = {
        style("Normal text", "Verdana", 10, 0, QColor(0, 0, 0), false),
        style("Heading", "Arial", 10, ffBold, blue, false),
        style("Subheading", "Arial", 8, ffBold, navy, false),
        style("Keywords", "Arial", 8, ffItalic, maroon, false),
        style("Jump 1", "Arial", 8, ffUnderline, green, true),
        style("Jump 2", "Arial", 8, ffUnderline, green, true),
    };
    return sheet;
}

int TextStyleSheet::append(const TextStyle &style)
{
    m_styles.push_back(style);
    return count() - 1;
}

// Equality takes in every field, the name too: "Jump 1" and "Jump 2" look alike but stay separate
// entries, 4 and 5.
int TextStyleSheet::find(const TextStyle &style) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_styles[size_t(i)] == style)
            return i;
    }
    return -1;
}

int TextStyleSheet::findOrAppend(const TextStyle &style)
{
    const int found = find(style);
    return found >= 0 ? found : append(style);
}

const std::vector<ParaStyle> &paragraphStyles()
{
    // The order must follow the values of ParaAlignment. Built on the first call; the reference
    // stays good afterwards.
    static const std::vector<ParaStyle> styles = {
        {QStringLiteral("Left"), paLeft},
        {QStringLiteral("Centered"), paCenter},
        {QStringLiteral("Right"), paRight},
        {QStringLiteral("Fulljustify"), paJustify},
    };
    return styles;
}

} // namespace corvanta
