#pragma once

#include <QChar>
#include <QStringView>

namespace corvanta {

// The characters that end a word, for selecting a word with a double click
// and for whole-word search: space, full stop, semicolon, comma, colon, both
// parentheses, both braces, double quote, slash and backslash. Other white
// space (tabs, line and paragraph breaks, no-break spaces) ends a word too,
// so a word never runs across a line. Everything else belongs to the word:
// "well-known", "it's" and "e-mail" are one word each.
constexpr bool isWordDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'.':
    case u';':
    case u',':
    case u':':
    case u'(':
    case u')':
    case u'{':
    case u'}':
    case u'"':
    case u'/':
    case u'\\':
        return true;
    default:
        return c.isSpace();
    }
}

// Half-open range [start, end) of characters in a text.
struct TextSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    bool isEmpty() const { return start == end; }
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// The word at `position`, a caret position between characters (0 to the
// text's length): the word holding the character after it, else the word
// ending just before it (a click just past a word's last letter selects that
// word). Between two delimiters the span is empty, at `position`.
TextSpan wordAt(QStringView text, qsizetype position);

} // namespace corvanta
