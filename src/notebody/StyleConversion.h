#pragma once

#include "notebody/TextStyleSheet.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

namespace corvanta {

// The formatting codes a command asks the editor to apply to the caret and
// the selected text. The values are stable: they are what the commands pass.
enum TStyleConversion : std::int32_t {
    scBoldOn = 1,
    scItalicOn = 2,
    scUnderlineOn = 3,
    scFont = 5,
    scBoldOff = 6,
    scItalicOff = 7,
    scUnderlineOff = 8,
    scFontSize = 9,
    scTextColor = 16,
};

// A font as the font dialog shows and answers it.
struct FontValues {
    QString FontName;
    std::int32_t Size = 10;
    std::uint8_t Style = 0; // FontFlag bits, strike-out included
    std::int32_t Charset = 1;
    QColor Color; // invalid: the dialog offers no colour, each run keeps its own
};

// A conversion code with the values it applies.
struct StyleConversion {
    TStyleConversion code = scBoldOn;
    FontValues font;            // scFont
    std::int32_t fontSize = 10; // scFontSize
    QColor textColor;           // scTextColor

    static StyleConversion flag(FontFlag flag, bool on);
    static StyleConversion withFont(const FontValues &font);
    static StyleConversion withSize(int size);
    static StyleConversion withColor(const QColor &color);
};

// `style` with the new values the conversion names; every other property,
// the link flag and the background colour among them, stays. Nothing for a
// code that converts nothing.
std::optional<TextStyle> convertedStyle(const TextStyle &style, const StyleConversion &conversion);

// The text style that text of style `style` gets: `style` itself when it
// already has the new values, else the lowest entry equal to the converted
// style, else a new entry appended for it. So the sheet grows by at most one
// entry per distinct new style, and undoing a change by its opposite finds
// the entries the text had before. An index outside the sheet, or a code
// that converts nothing, comes back unchanged.
int convertStyle(TextStyleSheet &sheet, int style, const StyleConversion &conversion);

// The font size box's range, in points.
inline constexpr int MinFontSize = 4;
inline constexpr int MaxFontSize = 400;

} // namespace corvanta
