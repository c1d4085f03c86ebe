#pragma once

// Reading back what the HTML writers put out, by the rules a browser reads
// it with, apart from the writers' own code: the text of a CSS string
// literal, of an HTML attribute, and whether a page holds markup that a note
// could only have planted.

#include <QString>
#include <QStringView>

#include <optional>

namespace testing {

// The text of the CSS string literal at the start of `css` (quoted with ' or
// "), as CSS reads it: a backslash and one to six hex digits (and one white
// space after them) is that character, a backslash and another character is
// that character. Nothing when the string is not closed or holds a raw line
// end, which would end it early.
inline std::optional<QString> cssStringValue(QStringView css, qsizetype *length = nullptr)
{
    if (css.isEmpty() || (css[0] != u'\'' && css[0] != u'"'))
        return std::nullopt;
    const QChar quote = css[0];
    QString text;
    for (qsizetype i = 1; i < css.size(); ++i) {
        const QChar c = css[i];
        if (c == quote) {
            if (length)
                *length = i + 1;
            return text;
        }
        if (c == u'\n' || c == u'\r' || c == u'\f')
            return std::nullopt;
        if (c != u'\\') {
            text += c;
            continue;
        }
        if (++i == css.size())
            return std::nullopt;
        qsizetype digits = 0;
        while (digits < 6 && i + digits < css.size() &&
               QStringView(u"0123456789abcdefABCDEF").contains(css[i + digits]))
            ++digits;
        if (digits == 0) {
            text += css[i];
            continue;
        }
        const char32_t code = css.mid(i, digits).toUInt(nullptr, 16);
        text += QString::fromUcs4(&code, 1);
        i += digits;
        if (i < css.size() && (css[i] == u' ' || css[i] == u'\t' || css[i] == u'\n'))
            ++i;
        --i;
    }
    return std::nullopt;
}

// The text of an attribute value written with the character references the
// writers use.
inline QString htmlAttributeText(QString value)
{
    value.replace(QLatin1StringView("&lt;"), QLatin1StringView("<"));
    value.replace(QLatin1StringView("&gt;"), QLatin1StringView(">"));
    value.replace(QLatin1StringView("&quot;"), QLatin1StringView("\""));
    value.replace(QLatin1StringView("&#39;"), QLatin1StringView("'"));
    return value.replace(QLatin1StringView("&amp;"), QLatin1StringView("&"));
}

// Where a page holds an element no note text may make: a script, or a style
// element other than the one the style-sheet export writes. Empty when none.
inline QString plantedMarkup(QStringView html, bool styleSheet)
{
    if (html.contains(u"<script", Qt::CaseInsensitive))
        return QStringLiteral("a script element");
    const qsizetype styles = html.count(u"<style", Qt::CaseInsensitive);
    const qsizetype ends = html.count(u"</style", Qt::CaseInsensitive);
    if (styles != (styleSheet ? 1 : 0) || ends != styles)
        return QStringLiteral("%1 style elements opened and %2 closed").arg(styles).arg(ends);
    return {};
}

} // namespace testing
