#include "texts/EnglishPlurals.h"

#include <algorithm>
#include <iterator>

namespace corvanta {
namespace {

// Where the word counted by "%n" (or "%Ln") begins, or -1.
qsizetype countedWordAt(const QString &text)
{
    for (const QStringView count : {QStringView(u"%n "), QStringView(u"%Ln ")}) {
        if (const qsizetype at = text.indexOf(count); at >= 0)
            return at + count.size();
    }
    return -1;
}

// How many letters make a plural's ending: "entries" ends in "ies" (made
// "y"), "matches" and "boxes" in "es", "notes" in "s"; "class" is no plural.
qsizetype pluralEnding(QStringView word)
{
    // Words after a count that end in "s" without being plurals.
    static const QStringView notPlural[] = {u"is", u"was", u"has", u"its", u"as", u"plus", u"this"};
    if (word.size() < 2 || !word.endsWith(u's') || word.endsWith(u"ss") ||
        std::find(std::begin(notPlural), std::end(notPlural), word) != std::end(notPlural))
        return 0;
    if (word.endsWith(u"ies") && word.size() > 3)
        return 3;
    for (const QStringView ending : {u"ches", u"shes", u"sses", u"xes", u"zes"}) {
        if (word.endsWith(ending))
            return 2;
    }
    return 1;
}

} // namespace

QString singularOf(const QString &text)
{
    const qsizetype begin = countedWordAt(text);
    if (begin < 0)
        return {};
    qsizetype end = begin;
    while (end < text.size() && text[end].isLetter())
        ++end;
    const qsizetype ending = pluralEnding(QStringView(text).sliced(begin, end - begin));
    if (ending == 0)
        return {};
    QString singular = text;
    singular.replace(end - ending, ending, ending == 3 ? QStringLiteral("y") : QString());
    return singular;
}

QString EnglishPlurals::translate(const char *, const char *sourceText, const char *, int n) const
{
    if (n != 1 || !sourceText)
        return {};
    return singularOf(QString::fromUtf8(sourceText));
}

} // namespace corvanta
