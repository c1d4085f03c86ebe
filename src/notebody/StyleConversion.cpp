/*
 * Applies a formatting command to text styles. The static functions pack a code with its values,
 * convertedStyle() works out the resulting style without touching the sheet, and convertStyle()
 * turns that into a sheet index, adding an entry only when none matches.
 */
#include "notebody/StyleConversion.h"

namespace corvanta {
namespace {

// Colours are compared and stored as plain RGB, whatever way they were made.
QColor plain(const QColor &color)
{
    // Alpha is dropped as well: the result is opaque.
    return QColor::fromRgb(color.rgb());
}

} // namespace

StyleConversion StyleConversion::flag(FontFlag flag, bool on)
{
    StyleConversion conversion;
    switch (flag) {
    case ffBold:
        conversion.code = on ? scBoldOn : scBoldOff;
        break;
    case ffItalic:
        conversion.code = on ? scItalicOn : scItalicOff;
        break;
    case ffUnderline:
        conversion.code = on ? scUnderlineOn : scUnderlineOff;
        break;
    case ffStrikeOut: // no code of its own; only the font dialog sets it
    case ffCode:      // nor inline code, which is a text style of its own
        break;
    }
    return conversion;
}

StyleConversion StyleConversion::withFont(const FontValues &font)
{
    StyleConversion conversion;
    conversion.code = scFont;
    conversion.font = font;
    return conversion;
}

StyleConversion StyleConversion::withSize(int size)
{
    StyleConversion conversion;
    conversion.code = scFontSize;
    conversion.fontSize = size;
    return conversion;
}

StyleConversion StyleConversion::withColor(const QColor &color)
{
    StyleConversion conversion;
    conversion.code = scTextColor;
    conversion.textColor = color;
    return conversion;
}

std::optional<TextStyle> convertedStyle(const TextStyle &style, const StyleConversion &conversion)
{
    // Works on a copy, so whatever the code does not name is carried over.
    TextStyle target = style;
    switch (conversion.code) {
    case scBoldOn:
        target.set(ffBold, true);
        break;
    case scItalicOn:
        target.set(ffItalic, true);
        break;
    case scUnderlineOn:
        target.set(ffUnderline, true);
        break;
    case scBoldOff:
        target.set(ffBold, false);
        break;
    case scItalicOff:
        target.set(ffItalic, false);
        break;
    case scUnderlineOff:
        target.set(ffUnderline, false);
        break;
    case scFont: {
        const FontValues &font = conversion.font;
        // An empty name keeps the run's own font name, while size and character set are replaced
        // in any case.
        if (!font.FontName.isEmpty())
            target.FontName = font.FontName;
        target.Size = font.Size;
        // The flags are replaced, not merged: bold text given a font with Style 0 loses its bold.
        // Only these four bits are taken from the font.
        target.Style = font.Style & (ffBold | ffItalic | ffUnderline | ffStrikeOut);
        target.Charset = font.Charset;
        if (font.Color.isValid())
            target.Color = plain(font.Color);
        break;
    }
    case scFontSize:
        target.Size = conversion.fontSize;
        break;
    case scTextColor:
        // Here an invalid colour means there is nothing to convert; under scFont it only leaves
        // the colour alone.
        if (!conversion.textColor.isValid())
            return std::nullopt;
        target.Color = plain(conversion.textColor);
        break;
    default:
        return std::nullopt;
    }
    return target;
}

int convertStyle(TextStyleSheet &sheet, int style, const StyleConversion &conversion)
{
    if (!sheet.isValidIndex(style))
        return style;
    const std::optional<TextStyle> target = convertedStyle(sheet.at(style), conversion);
    // Checked before the sheet is searched, so text keeps its own index even if the sheet holds an
    // equal entry lower down: with entries 2 and 5 equal, style 5 stays 5.
    if (!target || *target == sheet.at(style))
        return style;
    // The target is a copy of its own, not a reference into the sheet that may grow here.
    return sheet.findOrAppend(*target);
}

} // namespace corvanta
