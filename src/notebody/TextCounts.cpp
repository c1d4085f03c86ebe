#include "notebody/TextCounts.h"

namespace corvanta {
namespace {

// Line and paragraph ends as Qt's text hands them out; pictures and other
// objects stand in the text as U+FFFC and are not text.
bool isBreakOrObject(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xFFFC;
}

} // namespace

TextCounts countText(QStringView text)
{
    TextCounts counts;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The second half of a surrogate pair belongs to the character before.
        if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
            continue;
        const bool breakOrObject = isBreakOrObject(c.unicode());
        if (!breakOrObject)
            ++counts.characters;
        const bool space = breakOrObject || c.isSpace();
        if (!space && !inWord)
            ++counts.words;
        inWord = !space;
    }
    return counts;
}

} // namespace corvanta
