#include "editor/ClipboardCode.h"

#include "editor/CodeBlocks.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace corvanta {
namespace {

// The user states that mark a <pre>'s first line: high, so that a state
// another Qt program put into its HTML is not taken for one.
constexpr int FirstPreMark = 0x3C700000;

// The language a class attribute names the way web pages and Markdown
// converters do ("language-python", "lang-cpp"), or none.
QString languageOfClass(QStringView tag)
{
    static const QRegularExpression classes(QStringLiteral("\\bclass\\s*=\\s*([\"'])([^\"']*)\\1"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression language(QStringLiteral("(?:^|\\s)(?:language|lang)-([A-Za-z0-9_+#.-]+)"));
    const QRegularExpressionMatch names = classes.match(tag);
    if (!names.hasMatch())
        return {};
    return language.match(names.captured(2)).captured(1).toLower();
}

// The <pre> tag with the user state `mark` in its style.
QString markedTag(QStringView tag, int mark)
{
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*([\"'])"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString state = QStringLiteral("-qt-user-state:%1;").arg(mark);
    QString marked = tag.toString();
    const QRegularExpressionMatch existing = style.match(tag);
    if (existing.hasMatch())
        return marked.insert(existing.capturedEnd(), state);
    return marked.insert(4, QStringLiteral(" style=\"%1\"").arg(state));
}

} // namespace

QString markPreformatted(const QString &html, QStringList &languages)
{
    // A <pre> and, right inside it, the <code> that may name the language.
    static const QRegularExpression pre(QStringLiteral("<pre\\b[^>]*>(\\s*<code\\b[^>]*>)?"),
                                        QRegularExpression::CaseInsensitiveOption);
    languages.clear();
    if (!html.contains(QLatin1String("<pre"), Qt::CaseInsensitive))
        return html;
    QString marked;
    qsizetype last = 0;
    for (auto it = pre.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QStringView whole = match.capturedView();
        const QStringView tag = whole.first(whole.size() - match.capturedLength(1));
        QString language = languageOfClass(tag);
        if (language.isEmpty())
            language = languageOfClass(match.capturedView(1));
        marked += QStringView(html).sliced(last, match.capturedStart() - last);
        marked += markedTag(tag, FirstPreMark + int(languages.size()));
        marked += match.capturedView(1);
        last = match.capturedEnd();
        languages << language;
    }
    marked += QStringView(html).sliced(last);
    // A browser shows no line for the line end just before </pre>, and Qt would.
    static const QRegularExpression lastLineEnd(QStringLiteral("\\r?\\n((?:</code\\s*>)?</pre\\s*>)"),
                                                QRegularExpression::CaseInsensitiveOption);
    return marked.replace(lastLineEnd, QStringLiteral("\\1"));
}

void makePreformattedCode(QTextDocument &document, const QStringList &languages)
{
    if (languages.isEmpty())
        return;
    const int firstGroup = freshCodeGroup(document);
    int current = -1; // the <pre> whose lines follow, -1: none
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int pre = block.userState() - FirstPreMark;
        if (pre >= 0 && pre < languages.size())
            current = pre;
        else if (!block.blockFormat().nonBreakableLines())
            current = -1;
        // A table's cells hold no code blocks: code pasted into one stays its text.
        QTextCursor cursor(block);
        if (current < 0 || cursor.currentTable())
            continue;
        cursor.setBlockFormat(codeBlockFormat(block.blockFormat(), languages.at(current), firstGroup + current));
        block.setUserState(-1);
    }
}

} // namespace corvanta
