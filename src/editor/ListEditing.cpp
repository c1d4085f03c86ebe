// The editor's lists, check lists and headings: the commands and keys that
// make, nest, end and tick list items and turn paragraphs into headings.
#include "editor/BridgeLists.h"
#include "editor/CodeBlocks.h"
#include "editor/DisplayBlocks.h"
#include "editor/NoteEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextList>

#include <algorithm>
#include <unordered_map>

namespace corvanta {
namespace {

// The first block of each paragraph from `first` to `last`: a list item's
// kind lives on the block that starts its paragraph.
std::vector<QTextBlock> paragraphStarts(const QTextBlock &first, const QTextBlock &last)
{
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = paragraphFirstBlock(first); block.isValid() && block.position() <= last.position();
         block = block.next()) {
        if (!continuesParagraph(block))
            blocks.push_back(block);
    }
    return blocks;
}

void setFormat(const QTextBlock &block, const QTextBlockFormat &format)
{
    QTextCursor(block).setBlockFormat(format);
}

// The block taken out of its list: no box, no indent left behind (a note
// has no indents), its other formats kept.
void leaveList(const QTextBlock &block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setObjectIndex(-1);
    format.clearProperty(QTextFormat::BlockMarker);
    format.clearProperty(QTextFormat::BlockIndent);
    setFormat(block, format);
}

QTextBlockFormat::MarkerType boxOf(ListKind kind, const QTextBlockFormat &format)
{
    if (kind != ListKind::Check)
        return QTextBlockFormat::MarkerType::NoMarker;
    return format.marker() == QTextBlockFormat::MarkerType::Checked ? QTextBlockFormat::MarkerType::Checked
                                                                    : QTextBlockFormat::MarkerType::Unchecked;
}

void joinList(const QTextBlock &block, const QTextList &list)
{
    QTextBlockFormat format = block.blockFormat();
    format.setObjectIndex(list.objectIndex());
    format.clearProperty(QTextFormat::BlockIndent);
    format.setMarker(boxOf(listFormatOf(list, block).kind, format));
    setFormat(block, format);
}

// A new list of `list`'s look for the block.
QTextList *startList(const QTextBlock &block, const ListFormat &list)
{
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setObjectIndex(-1);
    format.clearProperty(QTextFormat::BlockIndent);
    format.setMarker(boxOf(list.kind, format));
    cursor.setBlockFormat(format);
    return cursor.createList(textListFormat(list));
}

// The list a block at `level` continues: the nearest one of that level
// above it, among the list items right before it that are no shallower.
QTextList *listAbove(const QTextBlock &block, int level)
{
    for (QTextBlock above = block.previous(); above.isValid(); above = above.previous()) {
        if (continuesParagraph(above))
            continue;
        QTextList *list = above.textList();
        if (!list)
            return nullptr;
        const int aboveLevel = list->format().indent();
        if (aboveLevel == level)
            return list;
        if (aboveLevel < level)
            return nullptr;
    }
    return nullptr;
}

ListFormat bodyListOf(const QTextBlock &block)
{
    return listFormatOf(*block.textList(), block);
}

// The whole text of the paragraph that starts at `first`.
QTextCursor paragraphRange(const QTextBlock &first)
{
    const QTextBlock last = paragraphLastBlock(first);
    QTextCursor range(first);
    range.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    return range;
}

// The list that a mark and a space typed as the first thing in a paragraph
// begin. Only these exact marks count, so that sentences ("I am", "a.m.",
// "i.e. ", "A.B. ") and marks later in a paragraph stay text as typed.
std::optional<ListKind> listKindOfTypedMark(const QString &typed)
{
    static const std::pair<QLatin1String, ListKind> marks[] = {
        {QLatin1String("* "), ListKind::Bullet},       {QLatin1String("- "), ListKind::Bullet},
        {QLatin1String("1. "), ListKind::Decimal},     {QLatin1String("a. "), ListKind::LowerLetter},
        {QLatin1String("A. "), ListKind::UpperLetter}, {QLatin1String("i. "), ListKind::LowerRoman},
        {QLatin1String("I. "), ListKind::UpperRoman},
    };
    for (const auto &[mark, kind] : marks) {
        if (typed == mark)
            return kind;
    }
    return std::nullopt;
}

// Heading sizes, in points, for headings 1 to 3.
constexpr int HeadingSizes[] = {18, 14, 12};

} // namespace

std::vector<QTextBlock> NoteEditor::selectedParagraphStarts() const
{
    const QTextCursor selection = textCursor();
    return paragraphStarts(document()->findBlock(selection.selectionStart()),
                           document()->findBlock(selection.selectionEnd()));
}

std::optional<ListKind> NoteEditor::caretListKind() const
{
    const QTextBlock block = paragraphFirstBlock(textCursor().block());
    if (!block.textList())
        return std::nullopt;
    return bodyListOf(block).kind;
}

int NoteEditor::caretHeading() const
{
    return std::clamp(paragraphFirstBlock(textCursor().block()).blockFormat().headingLevel(), 0, MaxHeadingLevel);
}

NoteEditor::CheckCount NoteEditor::checkCount() const
{
    // Blocks of one format are all boxes or none: each format is asked once.
    std::unordered_map<int, QTextBlockFormat::MarkerType> markers;
    CheckCount count;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        auto marker = markers.find(block.blockFormatIndex());
        if (marker == markers.end()) {
            const QTextBlockFormat format = block.blockFormat();
            const bool box = block.textList() && !continuesParagraph(block);
            marker =
                markers
                    .emplace(block.blockFormatIndex(), box ? format.marker() : QTextBlockFormat::MarkerType::NoMarker)
                    .first;
        }
        if (marker->second == QTextBlockFormat::MarkerType::NoMarker)
            continue;
        ++count.items;
        count.ticked += marker->second == QTextBlockFormat::MarkerType::Checked ? 1 : 0;
    }
    return count;
}

void NoteEditor::applyList(ListKind kind)
{
    if (isReadOnly())
        return;
    const std::vector<QTextBlock> blocks = selectedParagraphStarts();
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    takeOutOfCode(blocks);
    const bool allOfKind = std::all_of(blocks.begin(), blocks.end(), [kind](const QTextBlock &block) {
        return block.textList() && bodyListOf(block).kind == kind;
    });
    if (allOfKind) {
        for (const QTextBlock &block : blocks)
            leaveList(block);
    } else if (QTextList *current = blocks.front().textList(); current && blocks.size() == 1) {
        // The caret's whole list changes its kind, as one list.
        ListFormat look = bodyListOf(blocks.front());
        look.kind = kind;
        current->setFormat(textListFormat(look));
        for (int i = 0; i < current->count(); ++i)
            joinList(current->item(i), *current);
    } else {
        ListFormat look{kind, blocks.front().textList() ? bodyListOf(blocks.front()).level : 1, 1};
        QTextList *list = startList(blocks.front(), look);
        for (size_t i = 1; list && i < blocks.size(); ++i)
            joinList(blocks[i], *list);
    }
    edit.endEditBlock();
    emit listStateChanged();
}

bool NoteEditor::changeListLevel(int steps)
{
    if (isReadOnly())
        return false;
    const std::vector<QTextBlock> blocks = selectedParagraphStarts();
    if (!blocks.front().textList())
        return false;
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    for (const QTextBlock &block : blocks) {
        if (!block.textList())
            continue;
        ListFormat look = bodyListOf(block);
        look.level = std::min(look.level + steps, MaxListLevel);
        if (look.level < 1) {
            leaveList(block);
        } else if (QTextList *above = listAbove(block, look.level)) {
            joinList(block, *above);
        } else {
            look.start = 1;
            startList(block, look);
        }
    }
    edit.endEditBlock();
    emit listStateChanged();
    return true;
}

void NoteEditor::toggleChecked()
{
    if (isReadOnly())
        return;
    std::vector<QTextBlock> items;
    for (const QTextBlock &block : selectedParagraphStarts()) {
        if (block.textList() && bodyListOf(block).kind == ListKind::Check)
            items.push_back(block);
    }
    // A selection of ticked and open items is ticked as a whole first.
    const bool tick = std::any_of(items.begin(), items.end(), [](const QTextBlock &block) {
        return block.blockFormat().marker() != QTextBlockFormat::MarkerType::Checked;
    });
    setChecked(items, tick);
}

void NoteEditor::setChecked(const std::vector<QTextBlock> &items, bool tick)
{
    if (items.empty())
        return;
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    for (const QTextBlock &block : items) {
        QTextBlockFormat format = block.blockFormat();
        format.setMarker(tick ? QTextBlockFormat::MarkerType::Checked : QTextBlockFormat::MarkerType::Unchecked);
        setFormat(block, format);
        if (m_strikeTicked)
            strikeParagraph(block, tick);
    }
    edit.endEditBlock();
    emit listStateChanged();
}

void NoteEditor::strikeParagraph(const QTextBlock &first, bool strike)
{
    convertRange(paragraphRange(first), [this, strike](int style) {
        TextStyle look = m_sheet.at(style);
        look.set(ffStrikeOut, strike);
        return m_sheet.findOrAppend(look);
    });
}

bool NoteEditor::tickBoxAt(const QPoint &viewportPoint)
{
    if (isReadOnly())
        return false;
    const QPointF point(viewportPoint.x() + horizontalScrollBar()->value(),
                        viewportPoint.y() + verticalScrollBar()->value());
    const QTextBlock block = document()->documentLayout()->blockWithMarkerAt(point);
    if (!block.isValid() || !block.textList())
        return false;
    setChecked({block}, block.blockFormat().marker() != QTextBlockFormat::MarkerType::Checked);
    return true;
}

void NoteEditor::applyHeading(int level)
{
    if (isReadOnly())
        return;
    level = std::clamp(level, 0, MaxHeadingLevel);
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    takeOutOfCode(selectedParagraphStarts());
    for (const QTextBlock &block : selectedParagraphStarts()) {
        QTextBlockFormat format = block.blockFormat();
        const int was = format.headingLevel();
        if (was == level)
            continue;
        format.setHeadingLevel(level);
        setFormat(block, format);
        // The look comes from the text styles, so it stays the user's to
        // change: the heading's size in bold, or back to the note's text.
        const TextStyle &normal = m_sheet.at(0);
        convertRange(paragraphRange(block), [this, level, &normal](int style) {
            TextStyle look = m_sheet.at(style);
            look.Size = level > 0 ? HeadingSizes[level - 1] : normal.Size;
            look.set(ffBold, level > 0 || normal.has(ffBold));
            return m_sheet.findOrAppend(look);
        });
    }
    edit.endEditBlock();
    emit listStateChanged();
}

void NoteEditor::convertRange(const QTextCursor &range, const std::function<int(int)> &convert)
{
    const QTextCursor caret = textCursor();
    if (!range.hasSelection()) {
        // An empty paragraph: what is typed there takes the look.
        const int style = convert(std::max(0, taggedTextStyle(range.block().charFormat(), m_sheet)));
        QTextCursor block(range);
        block.setBlockCharFormat(m_formats.format(m_sheet, style));
        if (caret.block() == range.block())
            setCurrentCharFormat(m_formats.format(m_sheet, style));
        return;
    }
    setTextCursor(range);
    applyStyleConversion(convert);
    setTextCursor(caret);
}

bool NoteEditor::listKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    QTextCursor cursor = textCursor();
    const QTextBlock block = paragraphFirstBlock(cursor.block());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        toggleChecked();
        return true;
    }
    if (!block.textList() || (event->modifiers() & commandKeys))
        return false;
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier))
        return changeListLevel(1);
    // Enter on an empty item ends the list there; Backspace at the start of
    // an item takes its bullet away before any text.
    const bool emptyItem = enter && block.length() == 1;
    const bool atItemStart =
        event->key() == Qt::Key_Backspace && !cursor.hasSelection() && cursor.position() == block.position();
    if (!emptyItem && !atItemStart)
        return false;
    cursor.beginEditBlock();
    leaveList(block);
    cursor.endEditBlock();
    emit listStateChanged();
    return true;
}

void NoteEditor::setStrikeTicked(bool strike)
{
    m_strikeTicked = strike;
}

void NoteEditor::setListsAsYouType(bool on)
{
    m_listsAsYouType = on;
}

void NoteEditor::startListAsTyped()
{
    // "* ", "- ", "1. ", "a. ", "A. ", "i. " and "I. " typed at the start of
    // a paragraph start a list:
    // a step of its own after the typing, so Ctrl+Z gives the text back.
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    if (!m_listsAsYouType || block.textList() || continuesParagraph(block) || cursor.hasSelection() ||
        isCodeLine(block))
        return;
    const QString typed = block.text().left(cursor.positionInBlock());
    const std::optional<ListKind> typedKind = listKindOfTypedMark(typed);
    if (!typedKind)
        return;
    const ListKind kind = *typedKind;
    cursor.beginEditBlock();
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + int(typed.size()), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const int level = 1;
    if (QTextList *above = listAbove(block, level); above && listFormatOf(*above, block).kind == kind)
        joinList(block, *above);
    else
        startList(block, ListFormat{kind, level, 1});
    cursor.endEditBlock();
    emit listStateChanged();
}

} // namespace corvanta
