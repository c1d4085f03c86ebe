// The editor's code blocks: making and leaving them, their language, and
// the keys that behave otherwise inside code (Tab, Enter, Ctrl+Enter).
#include "editor/NoteEditor.h"

#include "editor/CodeBlocks.h"
#include "editor/CodeHighlighter.h"
#include "editor/DisplayBlocks.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace corvanta {
namespace {

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The spaces and tabs a line starts with, up to `end` characters.
QString leadingSpace(const QString &line, int end)
{
    // The caller passes the caret's place as `end`, so no more indent is copied than stands before
    // the caret. With the caret at column 2 of a line indented by 4, two spaces are copied and the
    // two after the caret move down with the text: the new line is indented by 4, not 6.
    int length = 0;
    while (length < end && length < line.size() && (line[length] == u' ' || line[length] == u'\t'))
        ++length;
    return line.left(length);
}

} // namespace

bool NoteEditor::caretInCode() const
{
    return isCodeLine(textCursor().block());
}

QString NoteEditor::caretCodeLanguage() const
{
    return caretInCode() ? codeLanguageOf(textCursor().block()) : QString();
}

void NoteEditor::setTabsInCode(bool tabs)
{
    m_tabsInCode = tabs;
}

void NoteEditor::setCodeColouring(bool on)
{
    m_codeColouring = on;
    m_highlighter->setColouring(on);
}

CodeHighlighter &NoteEditor::codeHighlighter() const
{
    return *m_highlighter;
}

QTextCharFormat NoteEditor::lookIn(const QTextBlock &block, const QTextCharFormat &format) const
{
    return isCodeLine(block) ? codeCharFormat(format) : format;
}

// Takes back only the font: the families come from the style the text is tagged with (style 0 when
// the tag gives a negative index), and the fixed pitch and style hint are cleared. The text's
// other properties stay as they are.
QTextCharFormat NoteEditor::normalLook(const QTextCharFormat &code) const
{
    QTextCharFormat format = code;
    const QTextCharFormat &style = m_formats.format(m_sheet, std::max(0, taggedTextStyle(code, m_sheet)));
    format.setProperty(QTextFormat::FontFamilies, style.property(QTextFormat::FontFamilies));
    format.clearProperty(QTextFormat::FontFixedPitch);
    format.clearProperty(QTextFormat::FontStyleHint);
    return format;
}

void NoteEditor::toggleCodeBlock()
{
    if (isReadOnly())
        return;
    const std::vector<QTextBlock> starts = selectedParagraphStarts();
    if (starts.empty())
        return;
    const QTextBlock &first = starts.front();
    const QTextCursor caret = textCursor();
    QTextBlock last = document()->findBlock(caret.selectionEnd());
    // One plain paragraph among the selected ones is enough to make them all code; they leave it
    // only when each is code already.
    const bool allCode = std::all_of(starts.begin(), starts.end(), [](const QTextBlock &b) { return isCodeLine(b); });
    QTextCursor edit(document());
    edit.beginEditBlock();
    if (allCode)
        leaveCodeBlock(first, last, [this](const QTextCharFormat &format) { return normalLook(format); });
    else
        makeCodeBlock(first, last, m_lastCodeLanguage);
    edit.endEditBlock();
    setTextCursor(caret); // formats the caret's text takes from its new place
    setCurrentCharFormat(textCursor().charFormat());
    emit listStateChanged();
}

void NoteEditor::takeOutOfCode(const std::vector<QTextBlock> &paragraphs)
{
    // A list item or a heading is no line of code: the lines leave their
    // block (in the caller's edit block).
    for (const QTextBlock &block : paragraphs) {
        if (isCodeLine(block))
            leaveCodeBlock(block, block, [this](const QTextCharFormat &format) { return normalLook(format); });
    }
}

void NoteEditor::setCodeLanguage(const QString &language)
{
    if (isReadOnly() || !caretInCode())
        return;
    // Remembered for the next block that toggleCodeBlock makes.
    m_lastCodeLanguage = language;
    QTextCursor edit(document());
    edit.beginEditBlock();
    // The namespace is needed: inside the class the plain name finds this method, which takes one
    // argument.
    corvanta::setCodeLanguage(textCursor().block(), language);
    edit.endEditBlock();
    emit listStateChanged();
}

bool NoteEditor::startCodeAsTyped()
{
    // A paragraph of three backquotes and a language name, as Markdown
    // fences code, becomes a code block in that language on Enter.
    static const QRegularExpression fence(QStringLiteral("^```([A-Za-z0-9_+#.-]{0,40})$"));
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    // The caret must be at the end because the selection made below runs from it back to the start
    // and has to cover the whole fence.
    if (cursor.hasSelection() || block.textList() || continuesParagraph(block) || !cursor.atBlockEnd())
        return false;
    const QRegularExpressionMatch typed = fence.match(block.text());
    if (!typed.hasMatch())
        return false;
    // For "```cpp" this is "cpp"; for bare backquotes it is empty, and rulesForLanguage has no
    // rules for an empty name, so the block stays uncoloured.
    m_lastCodeLanguage = typed.captured(1);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    makeCodeBlock(block, block, m_lastCodeLanguage);
    cursor.endEditBlock();
    setCurrentCharFormat(codeCharFormat(currentCharFormat()));
    emit listStateChanged();
    return true;
}

// True means the key is used up; false leaves it to the caller. Outside code only Enter without
// Shift, Ctrl, Alt or Meta is looked at, for a typed fence.
bool NoteEditor::codeKey(QKeyEvent *event)
{
    if (!caretInCode())
        return isEnter(*event) && !(event->modifiers() & ~Qt::KeypadModifier) && startCodeAsTyped();
    // Shift is left out of the mask, so Shift+Enter inside code works as Enter does.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Tab && !modifiers) {
        insertCodeText(m_tabsInCode ? QStringLiteral("\t") : QString(m_spacesInTab, u' '));
        return true;
    }
    if (!isEnter(*event))
        return false;
    if (modifiers == Qt::ControlModifier) {
        leaveCodeBelow();
        return true;
    }
    if (modifiers)
        return false;
    QTextCursor cursor = textCursor();
    const QTextBlock line = cursor.block();
    // All three conditions count: Enter on a blank line in the middle of the code just adds a
    // line, and Enter over a selection replaces it.
    if (line.text().trimmed().isEmpty() && !cursor.hasSelection() && lastCodeLine(line) == line) {
        // Enter on an empty last line (or one of the indent alone): the
        // line becomes a paragraph after the code.
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        leaveCodeBlock(line, line, [this](const QTextCharFormat &format) { return normalLook(format); });
        cursor.endEditBlock();
        setCurrentCharFormat(normalLook(currentCharFormat()));
        emit listStateChanged();
        return true;
    }
    // A new line of the same block, indented as this one.
    cursor.beginEditBlock();
    // The selection goes first, since the indent, the look and the block format are read where the
    // caret then stands, which can be another line than `line`.
    cursor.removeSelectedText();
    const QString indent = leadingSpace(cursor.block().text(), cursor.positionInBlock());
    const QTextCharFormat look = cursor.charFormat();
    // The copied format carries the language and the group number, which is what makes the new
    // line part of the same block.
    QTextBlockFormat format = cursor.blockFormat();
    format.clearProperty(noteprops::ContinuesParagraph);
    cursor.insertBlock(format, look);
    cursor.insertText(indent, look);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void NoteEditor::leaveCodeBelow()
{
    // Ctrl+Enter: a paragraph of normal text after the code block.
    QTextCursor cursor(lastCodeLine(textCursor().block()));
    // A cursor made from a block stands at its start; without this move the new paragraph would
    // carry off the last line's text.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.beginEditBlock();
    const QTextCharFormat look = normalLook(cursor.charFormat());
    cursor.insertBlock(plainBlockFormat(cursor.blockFormat()), look);
    cursor.endEditBlock();
    setTextCursor(cursor);
    setCurrentCharFormat(look);
    ensureCursorVisible();
    emit listStateChanged();
}

void NoteEditor::insertCodeText(const QString &text)
{
    // Text as it stands: tabs stay tabs, each line a line of the block.
    QTextCursor cursor = textCursor();
    QString lines = text;
    // Pairs go before single returns: the other way round "a\r\nb" would become "a\n\nb" and gain
    // an empty line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(u'\r', u'\n');
    cursor.beginEditBlock();
    // Selected text is replaced, and each newline starts a block with the current block's format,
    // so pasted lines stay in the code block.
    cursor.insertText(lines, cursor.charFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool NoteEditor::pasteIntoCode(const QMimeData *source)
{
    if (!caretInCode() || !source->hasText())
        return false;
    insertCodeText(source->text());
    return true;
}

void NoteEditor::colourShownCode()
{
    const QTextBlock first = cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last = cursorForPosition(QPoint(viewport()->width() - 1, viewport()->height() - 1)).block();
    m_highlighter->colourShown(first.blockNumber(), last.blockNumber());
    // Comes after colourShown, as the callback asks hasColours and lines coloured a moment ago
    // must count.
    m_shaping.frame(*document(), first.blockNumber(), last.blockNumber(), [](const QTextBlock &block) {
        return CodeHighlighter::hasColours(block) || QTextCursor(block).currentTable();
    });
}

} // namespace corvanta
