/*
 * Keeps code blocks as runs of neighbouring text blocks that share a group number in their block
 * format, with the language stored on each line. Membership is worked out from those properties on
 * demand, so there is no separate list of code blocks to maintain. Making or leaving a block
 * changes the block formats first and then the character formats, while changing the language
 * touches the block formats alone.
 */
#include "editor/CodeBlocks.h"

#include "editor/BodyBridge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <vector>

namespace corvanta {
namespace {

// Calls visit(block) for the blocks [first, last].
template <typename Visit> void forEachLine(const QTextBlock &first, const QTextBlock &last, Visit &&visit)
{
    // The last block is visited before the test, so equal ends give one visit. It must not come
    // before the first, or the walk runs on to the document's end.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        visit(block);
        if (block == last)
            break;
    }
}

// Applies `change` to the char format of each fragment of the blocks
// [first, last] and to their block char formats (what typing in an empty
// line takes).
void reformatText(const QTextBlock &first, const QTextBlock &last,
                  const std::function<QTextCharFormat(const QTextCharFormat &)> &change)
{
    forEachLine(first, last, [&change](const QTextBlock &block) {
        QTextCursor line(block);
        line.setBlockCharFormat(change(block.charFormat()));
        // Fragments are gathered before any is changed, because setting a char format can split or
        // merge them under the iterator.
        std::vector<QTextFragment> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
        for (const QTextFragment &fragment : fragments) {
            if (isObjectFormat(fragment.charFormat()))
                continue;
            line.setPosition(fragment.position());
            line.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // This replaces the format instead of merging into it, so whatever the change function
            // leaves out is lost.
            line.setCharFormat(change(fragment.charFormat()));
        }
    });
}

} // namespace

QColor codeBackground()
{
    return QColor(0xF2, 0xF4, 0xF7);
}

bool isCodeBlock(const QTextBlockFormat &format)
{
    // The group alone decides, so a code block may have an empty language.
    return format.hasProperty(codeprops::Group);
}

bool isCodeLine(const QTextBlock &block)
{
    return block.isValid() && isCodeBlock(block.blockFormat());
}

QString codeLanguageOf(const QTextBlock &block)
{
    return block.blockFormat().stringProperty(codeprops::Language);
}

// Both must be code lines before the groups are compared: a missing group reads as 0, which would
// make two plain lines look alike. An invalid neighbour at either end of the document gives false,
// which stops the walks below.
bool sameCodeBlock(const QTextBlock &a, const QTextBlock &b)
{
    return isCodeLine(a) && isCodeLine(b) &&
        a.blockFormat().intProperty(codeprops::Group) == b.blockFormat().intProperty(codeprops::Group);
}

bool startsCodeBlock(const QTextBlock &block)
{
    return isCodeLine(block) && !sameCodeBlock(block.previous(), block);
}

// Only direct neighbours are followed, so a plain line ends the block even if the same group
// number appears again beyond it. A line that is not code is returned as it is.
QTextBlock firstCodeLine(const QTextBlock &line)
{
    QTextBlock first = line;
    while (sameCodeBlock(first.previous(), line))
        first = first.previous();
    return first;
}

QTextBlock lastCodeLine(const QTextBlock &line)
{
    QTextBlock last = line;
    while (sameCodeBlock(last.next(), line))
        last = last.next();
    return last;
}

// Heading, list membership and check marker are cleared because a code line has none of them, and
// zero margins leave no gap between lines. Properties not named here, such as indent, pass
// through.
QTextBlockFormat codeBlockFormat(QTextBlockFormat format, const QString &language, int group)
{
    format.setProperty(codeprops::Language, language);
    format.setProperty(codeprops::Group, group);
    format.setBackground(codeBackground());
    format.setHeadingLevel(0);
    format.clearProperty(QTextFormat::ObjectIndex); // no list
    format.clearProperty(QTextFormat::BlockMarker);
    format.setTopMargin(0);
    format.setBottomMargin(0);
    return format;
}

// Undoes only the code properties and the background; the heading, list and margins that
// codeBlockFormat cleared do not come back.
QTextBlockFormat plainBlockFormat(QTextBlockFormat format)
{
    format.clearProperty(codeprops::Language);
    format.clearProperty(codeprops::Group);
    format.clearBackground();
    return format;
}

QTextCharFormat codeCharFormat(const QTextCharFormat &format)
{
    // The system's monospace font first, then the best-known ones.
    static const QStringList families = {QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono"), // not a text
                                         QStringLiteral("Courier New")};                                  // not a text
    QTextCharFormat code = format;
    code.setFontFamilies(families);
    code.setFontFixedPitch(true);
    code.setFontStyleHint(QFont::Monospace);
    return code;
}

// One above the highest group in use: groups 2 and 5 give 6, and a document without code gives 1.
// Callers may therefore also count upwards from the result.
int freshCodeGroup(const QTextDocument &document)
{
    int highest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (isCodeLine(block))
            highest = std::max(highest, block.blockFormat().intProperty(codeprops::Group));
    }
    return highest + 1;
}

// The group is taken once, before the loop, so that the lines share it and do not join a code
// block next to them. The first block must be valid, as its document is dereferenced.
void makeCodeBlock(const QTextBlock &first, const QTextBlock &last, const QString &language)
{
    const int group = freshCodeGroup(*first.document());
    forEachLine(first, last, [&](const QTextBlock &block) {
        // Leaving the list comes first, so that the block format read below is the one after
        // removal.
        if (QTextList *list = block.textList())
            list->remove(block);
        QTextCursor(block).setBlockFormat(codeBlockFormat(block.blockFormat(), language, group));
    });
    reformatText(first, last, codeCharFormat);
}

void leaveCodeBlock(const QTextBlock &first, const QTextBlock &last,
                    const std::function<QTextCharFormat(const QTextCharFormat &)> &normalLook)
{
    forEachLine(first, last, [](const QTextBlock &block) {
        QTextCursor(block).setBlockFormat(plainBlockFormat(block.blockFormat()));
    });
    reformatText(first, last, normalLook);
}

// Expects a code line; the language goes on every line of its block, and the groups stay as they
// are, so the block keeps its extent.
void setCodeLanguage(const QTextBlock &line, const QString &language)
{
    forEachLine(firstCodeLine(line), lastCodeLine(line), [&language](const QTextBlock &block) {
        QTextBlockFormat format = block.blockFormat();
        format.setProperty(codeprops::Language, language);
        QTextCursor(block).setBlockFormat(format);
    });
}

} // namespace corvanta
