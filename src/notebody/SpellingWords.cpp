#include "notebody/SpellingWords.h"

#include <QString>

namespace corvanta {
namespace {

constexpr QChar Apostrophe = u'\'';
constexpr QChar TypographicApostrophe = u'\u2019';

bool isApostrophe(QChar c)
{
    return c == Apostrophe || c == TypographicApostrophe;
}

// Letters and the marks that combine with them.
bool isLetter(QChar c)
{
    return c.isLetter() || c.isMark();
}

// What joins letters into a token that is no word of a language.
bool isWordlike(QChar c)
{
    return isLetter(c) || c.isDigit() || c == u'_';
}

// A piece of text between white space that is an address as a whole.
bool isAddress(QStringView piece)
{
    if (piece.contains(u'@') || piece.contains(QLatin1String("://")))
        return true;
    if (piece.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return true;
    // mailto:, file:, tel: and the like: letters and a colon with more after it.
    const qsizetype colon = piece.indexOf(u':');
    if (colon <= 0 || colon + 1 >= piece.size())
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        if (!piece[i].isLetter() || piece[i].unicode() > 0x7f)
            return false;
    }
    return !piece[colon + 1].isSpace();
}

// The words of a piece without white space that is no address.
void wordsOfPiece(QStringView text, qsizetype from, qsizetype to, std::vector<TextSpan> &words)
{
    qsizetype i = from;
    while (i < to) {
        if (!isWordlike(text[i])) {
            ++i;
            continue;
        }
        // A run of letters, digits and underscores, apostrophes joining
        // two letters.
        const qsizetype start = i;
        bool onlyLetters = true;
        while (i < to) {
            if (isWordlike(text[i])) {
                onlyLetters = onlyLetters && isLetter(text[i]);
                ++i;
            } else if (isApostrophe(text[i]) && i + 1 < to && isLetter(text[i + 1]) && isLetter(text[i - 1])) {
                ++i;
            } else {
                break;
            }
        }
        if (onlyLetters)
            words.push_back({start, i});
    }
}

} // namespace

std::vector<TextSpan> spellingWords(QStringView text)
{
    std::vector<TextSpan> words;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size && !text[i].isSpace())
            ++i;
        if (!isAddress(text.sliced(start, i - start)))
            wordsOfPiece(text, start, i, words);
    }
    return words;
}

QString dictionaryForm(QStringView word)
{
    QString plain = word.toString();
    plain.replace(TypographicApostrophe, Apostrophe);
    return plain;
}

} // namespace corvanta
