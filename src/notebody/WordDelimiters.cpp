/*
 * Finds a word by picking a character at the caret and growing both ways until a delimiter or the
 * text's end.
 */
#include "notebody/WordDelimiters.h"

#include <algorithm>

namespace corvanta {

TextSpan wordAt(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    const auto inWord = [text](qsizetype i) { return i >= 0 && i < text.size() && !isWordDelimiter(text[i]); };
    if (!inWord(position)) {
        if (!inWord(position - 1))
            return {position, position};
        // In "ab cd", position 2 is the space, so the search starts from 'b' and gives [0, 2).
        --position;
    }
    qsizetype start = position;
    while (inWord(start - 1))
        --start;
    qsizetype end = position + 1;
    while (inWord(end))
        ++end;
    return {start, end};
}

} // namespace corvanta
