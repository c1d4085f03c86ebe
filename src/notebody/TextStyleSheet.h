#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

namespace corvanta {

// Font style flags of a text style.
enum FontFlag : std::uint8_t {
    ffBold = 1,
    ffItalic = 2,
    ffUnderline = 4,
    ffStrikeOut = 8,
    // Inline code: shown in a monospace font on a light background (body
    // version 2; the font and colour are the look, the flag what it is).
    ffCode = 16,
};

struct TextStyle {
    QString StyleName;
    QString FontName = QStringLiteral("Arial");
    std::int32_t Size = 10;         // points
    std::uint8_t Style = 0;         // FontFlag bits
    QColor Color = QColor(0, 0, 0); // text colour
    QColor BackColor;               // invalid: no background colour
    std::int32_t Charset = 1;       // the platform's "default" character set
    bool Jump = false;              // the text is a link

    bool has(FontFlag flag) const { return (Style & flag) != 0; }
    void set(FontFlag flag, bool on) { Style = on ? (Style | flag) : (Style & ~flag); }
    bool operator==(const TextStyle &) const = default;
};

enum ParaAlignment : std::uint8_t {
    paLeft = 0,
    paCenter = 1,
    paRight = 2,
    paJustify = 3,
};

struct ParaStyle {
    QString StyleName;
    ParaAlignment Alignment;
};

// The text styles of a note. The list starts with six entries and only grows:
// text refers to its style by index, so an entry is never changed or removed.
class TextStyleSheet {
public:
    // The six styles every document starts with.
    static TextStyleSheet initial();

    int count() const { return int(m_styles.size()); }
    const TextStyle &at(int index) const { return m_styles[size_t(index)]; }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }
    int append(const TextStyle &style);
    // The lowest index of an equal entry; a copy is appended when none is equal.
    int findOrAppend(const TextStyle &style);
    int find(const TextStyle &style) const;

    bool operator==(const TextStyleSheet &) const = default;

private:
    std::vector<TextStyle> m_styles;
};

// The four paragraph styles; the index is the alignment code 0 to 3.
const std::vector<ParaStyle> &paragraphStyles();

} // namespace corvanta
