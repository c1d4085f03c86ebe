#include "editor/NoteEditor.h"

#include "editor/BridgeLists.h"
#include "editor/CodeBlocks.h"
#include "editor/CodeHighlighter.h"
#include "editor/DisplayBlocks.h"
#include "editor/EditorClipboard.h"
#include "editor/NoteLoader.h"
#include "editor/SpellingMarks.h"
#include "notebody/WordDelimiters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>

#include <unordered_map>
#include <utility>

namespace corvanta {
namespace {

// Files only: a dragged web address or text goes in as text, as before.
bool hasLocalFiles(const QMimeData *source)
{
    if (!source || !source->hasUrls() || source->urls().isEmpty())
        return false;
    for (const QUrl &url : source->urls()) {
        if (!url.isLocalFile())
            return false;
    }
    return true;
}

constexpr int MaxSpacesInTab = 1000;

// Alt held without Ctrl (AltGr may arrive as Ctrl+Alt) on a key that would
// type a character.
bool typesWithAlt(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString text = event.text();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !text.isEmpty() &&
        text.front().isPrint();
}

// Space, Enter or Tab typed after a word ends it.
bool endsTypedWord(const QKeyEvent &event, Qt::KeyboardModifiers commandKeys)
{
    const int key = event.key();
    return !(event.modifiers() & commandKeys) &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab);
}

} // namespace

NoteEditor::NoteEditor(QWidget *parent) : QTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Without a horizontal scroll bar a word longer than the line must wrap
    // too, or its end could not be seen.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(false);
    // The note's page is paper whatever the window's theme: text stored in
    // black stays readable on a dark desktop.
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    page.setColor(QPalette::Link, pageLinkColour());
    page.setColor(QPalette::LinkVisited, pageLinkColour());
    setPalette(page);

    m_spelling = new SpellingMarks(*this);
    connect(this, &NoteEditor::zoomChanged, m_spelling, &SpellingMarks::layoutChanged);
    m_loader = new NoteLoader(*this, m_sheet, m_formats);
    connect(m_loader, &NoteLoader::documentAdopted, this, &NoteEditor::watchChanges);
    connect(m_loader, &NoteLoader::documentAdopted, this, &NoteEditor::applyZoom);
    connect(m_loader, &NoteLoader::filled, this, &NoteEditor::startNote);
    connect(m_loader, &NoteLoader::progressed, this, &NoteEditor::selectPendingParagraph);
    connect(m_loader, &NoteLoader::loaded, this, &NoteEditor::loadFinished);
    connect(m_loader, &NoteLoader::unreadable, this, &NoteEditor::unreadable);
    connect(m_loader, &NoteLoader::tooLargeForMemory, this, &NoteEditor::tooLargeForMemory);
    m_loader->adopt(document());
    connect(this, &QTextEdit::cursorPositionChanged, this, &NoteEditor::stepOutOfBandJoint);
    connect(this, &QTextEdit::cursorPositionChanged, this, &NoteEditor::followCaret);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &NoteEditor::followCaret);
    clearNote();
}

void NoteEditor::watchChanges(QTextDocument *doc)
{
    m_highlighter = new CodeHighlighter(doc);
    m_highlighter->setColouring(m_codeColouring);
    connect(doc, &QTextDocument::contentsChange, this, [this, doc](int position, int removed, int added) {
        if (m_loader->isFilling())
            return;
        m_spelling->contentsChanged(position, removed, added);
        if (doc == document())
            m_counts.changed(*doc, position, removed, added);
        m_changedSinceLoad = true;
        emit noteChanged();
    });
    // Undo and redo of a paragraph style move no caret and change no caret
    // format, yet the caret's paragraph may have another style afterwards.
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        if (!m_loader->isFilling())
            followCaret();
    });
}

DecodedBody NoteEditor::loadBody(QByteArrayView content)
{
    DecodedBody decoded = decodeBody(content);
    setBody(std::move(decoded.body)); // a failure's body is the empty note
    decoded.body = NoteBody::empty();
    return decoded;
}

DecodedBody NoteEditor::openBody(const QByteArray &content)
{
    m_pendingSelection = {};
    return m_loader->open(content);
}

void NoteEditor::setBody(const NoteBody &body)
{
    m_pendingSelection = {};
    m_loader->show(std::make_shared<const NoteBody>(body));
}

void NoteEditor::setBody(NoteBody &&body)
{
    m_pendingSelection = {};
    m_loader->show(std::make_shared<const NoteBody>(std::move(body)));
}

void NoteEditor::startNote()
{
    m_changedSinceLoad = false;
    // Another note's style sheet: the same index may be another style, so the
    // formatting controls hear about the caret's style in any case.
    m_caretStyle = -1;
    m_caretParaStyle = -1;
    followCaret();
    m_spelling->restart();
    m_counts.reset(*document());
}

void NoteEditor::loadFinished()
{
    QTextEdit::setReadOnly(m_readOnly);
    selectPendingParagraph();
    m_spelling->checkSoon();
    m_counts.reset(*document());
    emit loaded();
}

bool NoteEditor::isLoading() const
{
    return m_loader->isLoading();
}

void NoteEditor::finishLoading()
{
    m_loader->finish();
}

void NoteEditor::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    QTextEdit::setReadOnly(readOnly || isLoading() || m_loader->isUnreadable());
}

void NoteEditor::selectInParagraph(int paragraph, int offset, int length)
{
    m_pendingSelection = {paragraph, offset, length};
    selectPendingParagraph();
}

void NoteEditor::selectPendingParagraph()
{
    const ParagraphSelection wanted = m_pendingSelection;
    if (wanted.paragraph < 0 || (isLoading() && size_t(wanted.paragraph) >= m_loader->loadedParagraphs()))
        return;
    m_pendingSelection = {};
    const int start = paragraphPosition(*document(), wanted.paragraph, wanted.offset, true);
    if (start < 0)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(paragraphPosition(*document(), wanted.paragraph, wanted.offset + wanted.length, false),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void NoteEditor::clearNote()
{
    setBody(NoteBody::empty());
}

NoteBody NoteEditor::body() const
{
    if (std::optional<NoteBody> decoding = m_loader->decodingBody())
        return std::move(*decoding);
    NoteBody body;
    BodyReadOptions whole;
    whole.lists = &body.lists;
    whole.blocks = &body.blocks;
    body.paragraphs = readParagraphs(*document(), m_sheet, whole);
    // While loading, what is not in the document yet follows unchanged.
    m_loader->appendRest(body.paragraphs, body.lists, body.blocks);
    body.styles = m_sheet;
    body.identity = m_loader->identity();
    return body;
}

QUuid NoteEditor::noteIdentity() const
{
    return m_loader->identity();
}

void NoteEditor::setNoteIdentity(const QUuid &identity)
{
    m_loader->setIdentity(identity);
}

QByteArray NoteEditor::storeBody() const
{
    return encodeBody(body());
}

const TextStyleSheet &NoteEditor::textStyles() const
{
    return m_sheet;
}

int NoteEditor::caretItem() const
{
    return itemAtPosition(*document(), m_sheet, textCursor().position()).item;
}

int NoteEditor::caretOffset() const
{
    return itemAtPosition(*document(), m_sheet, textCursor().position()).offset;
}

int NoteEditor::topItem() const
{
    // A point inside the text: in the margin above the first line, a document
    // that is not laid out to its end yet answers with a position far below.
    const int scrolled = verticalScrollBar()->value();
    const int margin = int(document()->documentMargin());
    const QPoint topLeft(margin + 1, std::max(1, margin + 1 - scrolled));
    return itemAtPosition(*document(), m_sheet, cursorForPosition(topLeft).position()).item;
}

int NoteEditor::styleAt(int position) const
{
    QTextCursor probe(document());
    probe.setPosition(position);
    const int style = taggedTextStyle(probe.charFormat(), m_sheet);
    return style >= 0 ? style : 0;
}

int NoteEditor::caretTextStyle() const
{
    const int style = taggedTextStyle(textCursor().charFormat(), m_sheet);
    return style >= 0 ? style : 0;
}

int NoteEditor::caretParaStyle() const
{
    return paraStyleOfBlock(textCursor().blockFormat());
}

const TextStyle &NoteEditor::caretStyle() const
{
    return m_sheet.at(caretTextStyle());
}

int NoteEditor::spacesInTab() const
{
    return m_spacesInTab;
}

void NoteEditor::setSpacesInTab(int spaces)
{
    m_spacesInTab = std::clamp(spaces, 1, MaxSpacesInTab);
}

// Typing takes the caret's format. Next to a separator or a picture that is
// the object's format, which has the style index but also the object's
// properties; and text may arrive untagged from outside. Either way the caret
// gets the plain format of its style before a key inserts anything.
void NoteEditor::tidyCaretFormat()
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return;
    const QTextCharFormat format = cursor.charFormat();
    int style = taggedTextStyle(format, m_sheet);
    if (style >= 0 && !isObjectFormat(format))
        return;
    if (style < 0)
        style = m_sheet.findOrAppend(styleFromCharFormat(format, m_sheet.at(0)));
    setCurrentCharFormat(lookIn(cursor.block(), m_formats.format(m_sheet, style)));
}

int NoteEditor::appendTextStyle(const TextStyle &style)
{
    return m_sheet.append(style);
}

int NoteEditor::findOrAppendTextStyle(const TextStyle &style)
{
    return m_sheet.findOrAppend(style);
}

void NoteEditor::applyStyleConversion(const std::function<int(int)> &convert)
{
    if (isReadOnly())
        return;
    QTextCursor selection = textCursor();
    const int caretStyle = convert(caretTextStyle());
    if (!selection.hasSelection()) {
        setCurrentCharFormat(lookIn(selection.block(), m_formats.format(m_sheet, caretStyle)));
        return;
    }
    // The runs first, then the changes: a change splits the fragments that
    // are being walked.
    struct Run {
        int from;
        int to;
        TextRun run; // its style, and where it leads: a link stays a link
    };
    std::vector<Run> runs;
    BodyReadOptions range;
    range.from = selection.selectionStart();
    range.to = selection.selectionEnd();
    range.joinDisplayBlocks = false; // positions count every block break
    int position = range.from;
    for (const Paragraph &paragraph : readParagraphs(*document(), m_sheet, range)) {
        for (const BodyItem &item : paragraph.items) {
            const auto *run = std::get_if<TextRun>(&item);
            const int length = run ? int(run->text.size()) : 1;
            if (run)
                runs.push_back({position, position + length, TextRun{run->style, {}, run->webLink, run->noteLink}});
            position += length;
        }
        ++position; // the paragraph break
    }
    selection.beginEditBlock();
    for (const Run &run : runs) {
        const int style = convert(run.run.style);
        if (style == run.run.style)
            continue;
        QTextCursor part(document());
        part.setPosition(run.from);
        part.setPosition(run.to, QTextCursor::KeepAnchor);
        part.setCharFormat(
            linkedFormat(lookIn(document()->findBlock(run.from), m_formats.format(m_sheet, style)), run.run));
    }
    selection.endEditBlock();
    followCaret();
}

void NoteEditor::applyStyleConversion(const StyleConversion &conversion)
{
    // Runs of one style convert alike; each style is looked up once.
    std::unordered_map<int, int> converted;
    applyStyleConversion([this, &conversion, &converted](int style) {
        const auto known = converted.find(style);
        if (known != converted.end())
            return known->second;
        const int result = convertStyle(m_sheet, style, conversion);
        converted.emplace(style, result);
        return result;
    });
}

void NoteEditor::insertText(const QString &text)
{
    if (isReadOnly())
        return;
    const int style = caretTextStyle();
    const int paraStyle = caretParaStyle();
    NoteBody lines = NoteBody::fromPlainText(
        text.contains(u'\t') ? QString(text).replace(u'\t', QString(m_spacesInTab, u' ')) : text);
    for (Paragraph &paragraph : lines.paragraphs) {
        paragraph.paraStyle = paraStyle;
        for (BodyItem &item : paragraph.items)
            std::get<TextRun>(item).style = style;
    }
    insertParagraphs(lines.paragraphs, style);
}

void NoteEditor::insertSeparator(int width, const QColor &color)
{
    if (isReadOnly())
        return;
    const QTextCursor selection = textCursor();
    const int paraStyle = caretParaStyle();
    // Text before the line stays in its paragraph, text after it moves to
    // a new one, so the line has a paragraph of its own.
    std::vector<Paragraph> paragraphs;
    if (!atParagraphStart(*document(), selection.selectionStart()))
        paragraphs.push_back(Paragraph{paraStyle, {}});
    paragraphs.push_back(Paragraph{paraStyle, {SeparatorLine{width, color}}});
    if (!atParagraphEnd(*document(), selection.selectionEnd()))
        paragraphs.push_back(Paragraph{paraStyle, {}});
    insertParagraphs(paragraphs, caretTextStyle());
}

void NoteEditor::insertPicture(const Picture &picture)
{
    if (isReadOnly())
        return;
    insertParagraphs({Paragraph{caretParaStyle(), {picture}}}, caretTextStyle());
}

void NoteEditor::insertParagraphs(const std::vector<Paragraph> &paragraphs, int style)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Separators and pictures take the format of the text before them.
    cursor.setCharFormat(m_formats.format(m_sheet, style));
    insertBody(cursor, paragraphs, m_sheet, m_formats, false);
    cursor.endEditBlock();
    showInserted(cursor);
}

void NoteEditor::showInserted(const QTextCursor &end)
{
    setTextCursor(end);
    ensureCursorVisible();
    // Qt repaints what the layout reports as changed, cut to the view as it
    // stood before scrolling to the caret; pasted lines were seen left
    // blank, so the whole view is drawn anew (one paint).
    viewport()->update();
}

void NoteEditor::applyParagraphStyle(int paraStyle)
{
    if (isReadOnly() || paraStyle < 0 || paraStyle >= int(paragraphStyles().size()))
        return;
    // Every block of a paragraph shown in parts takes the style, and the
    // parts after the first stay its continuations.
    const QTextCursor selection = textCursor();
    const QTextBlock first = paragraphFirstBlock(document()->findBlock(selection.selectionStart()));
    const QTextBlock last = paragraphLastBlock(document()->findBlock(selection.selectionEnd()));
    std::vector<QTextBlock> continuations;
    for (QTextBlock block = first.next(); block.isValid() && block.position() <= last.position();
         block = block.next()) {
        if (continuesParagraph(block))
            continuations.push_back(block);
    }
    QTextCursor cursor(document());
    cursor.setPosition(first.position());
    cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    // A list item or a heading stays one: only the alignment changes.
    for (QTextBlock block = first; block.isValid() && block.position() <= last.position(); block = block.next())
        QTextCursor(block).setBlockFormat(withParagraphKind(blockFormatForParaStyle(paraStyle), block.blockFormat()));
    QTextBlockFormat continues;
    continues.setProperty(noteprops::ContinuesParagraph, true);
    for (const QTextBlock &block : continuations)
        QTextCursor(block).mergeBlockFormat(continues);
    cursor.endEditBlock();
    followCaret();
}

void NoteEditor::followCaret()
{
    const int style = caretTextStyle();
    if (style != m_caretStyle) {
        m_caretStyle = style;
        emit caretTextStyleChanged(style);
    }
    const int paraStyle = caretParaStyle();
    if (paraStyle != m_caretParaStyle) {
        m_caretParaStyle = paraStyle;
        emit caretParaStyleChanged(paraStyle);
    }
}

void NoteEditor::inputMethodEvent(QInputMethodEvent *event)
{
    if (!isReadOnly() && !event->commitString().isEmpty())
        tidyCaretFormat();
    QTextEdit::inputMethodEvent(event);
}

bool NoteEditor::focusNextPrevChild(bool next)
{
    // Asked for Shift+Tab (either way the keyboard sends it) before the key
    // would reach keyPressEvent, read-only or not.
    if (next)
        return QTextEdit::focusNextPrevChild(next);
    // In a table it goes to the cell before; in a list item it takes the
    // item out a level.
    if (!isReadOnly() && (moveToNextCell(false) || changeListLevel(-1)))
        return true;
    emit backtabPressed();
    return true;
}

bool NoteEditor::event(QEvent *event)
{
    // Ctrl+Enter in code leaves the block rather than ticking an item.
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly() && caretInCode()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void NoteEditor::paintEvent(QPaintEvent *event)
{
    // Code is coloured as it comes into view, before it is drawn.
    colourShownCode();
    QTextEdit::paintEvent(event);
    // Misspelt words are marked over the text, never in it.
    QPainter painter(viewport());
    m_spelling->paint(painter, event->rect());
}

void NoteEditor::replaceWord(int from, int to, const QString &word)
{
    if (isReadOnly())
        return;
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(word);
    setTextCursor(cursor);
}

void NoteEditor::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        undoOrRedo(event->matches(QKeySequence::Undo) ? Step::Undo : Step::Redo);
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (codeKey(event)) {
        event->accept();
        return;
    }
    if (m_linkTypedAddresses && !caretInCode() && endsTypedWord(*event, commandKeys))
        linkTypedAddress(textCursor().position());
    // In a table Tab goes to the next cell (adding a row after the last).
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & commandKeys) && moveToNextCell(true)) {
        event->accept();
        return;
    }
    if (listKey(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & commandKeys)) {
        tidyCaretFormat();
        insertPlainText(QString(m_spacesInTab, u' '));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backtab) {
        event->accept(); // no indents in a note
        return;
    }
    if (typesWithAlt(*event)) {
        // Alt with a letter is a menu's key or nothing; the text it carries
        // is not typed (AltGr, which types characters, is no Alt here).
        event->ignore();
        return;
    }
    if (!event->text().isEmpty())
        tidyCaretFormat();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & commandKeys)) {
        // Shift+Enter too: a note has no line breaks inside a paragraph.
        startParagraph();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        stepOverDisplaySplit(event->key() == Qt::Key_Delete);
    QTextEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Space)
        startListAsTyped();
}

void NoteEditor::undoOrRedo(Step step)
{
    // Qt puts the caret after the block of a format it undid or redid, so
    // the next key would land in the paragraph below; a step that changed
    // only formats leaves the caret and the selection where they were.
    const QTextCursor before = textCursor();
    bool lengthChanged = false;
    const QMetaObject::Connection watch =
        connect(document(), &QTextDocument::contentsChange, this, [&lengthChanged](int, int removed, int added) {
            if (removed != added)
                lengthChanged = true;
        });
    if (step == Step::Undo)
        undo();
    else
        redo();
    disconnect(watch);
    if (lengthChanged)
        return;
    QTextCursor caret = textCursor();
    caret.setPosition(before.anchor());
    caret.setPosition(before.position(), QTextCursor::KeepAnchor);
    setTextCursor(caret);
}

void NoteEditor::stepOverDisplaySplit(bool forward)
{
    // A split of a paragraph shown in parts is no character of the note:
    // Backspace and Delete there remove the character beyond it.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return;
    if (!forward && cursor.atBlockStart() && continuesParagraph(cursor.block()))
        cursor.movePosition(QTextCursor::PreviousCharacter);
    else if (forward && cursor.atBlockEnd() && continuesParagraph(cursor.block().next()))
        cursor.movePosition(QTextCursor::NextCharacter);
    else
        return;
    setTextCursor(cursor);
}

void NoteEditor::startParagraph()
{
    // Qt's own Enter in an empty paragraph only resets it and the caret to
    // plain formats the first time (a word processor's way out of a list);
    // here both formats carry the note's styles, so every Enter starts a
    // paragraph of the caret's paragraph style that types on in the caret's
    // text style. Enter inside a paragraph shown in parts starts a paragraph
    // of its own, not another part.
    QTextCursor cursor = textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    format.clearProperty(noteprops::ContinuesParagraph);
    // A new check-list item starts open.
    if (format.marker() == QTextBlockFormat::MarkerType::Checked)
        format.setMarker(QTextBlockFormat::MarkerType::Unchecked);
    cursor.insertBlock(format, m_formats.format(m_sheet, caretTextStyle()));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void NoteEditor::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // Another window coming to the front, or a menu or dialog opening over
    // the window, leaves the editor the window's focus: it is not an exit.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit focusLost();
}

void NoteEditor::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    emit focusGained();
}

void NoteEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click on a box ticks it again; it selects no word.
    if (event->button() == Qt::LeftButton && tickBoxAt(event->position().toPoint())) {
        m_tickPressed = true;
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (const int attached = attachmentUnder(event->position().toPoint()); attached >= 0) {
            event->accept();
            emit attachmentActivated(attached);
            return;
        }
    }
    // The base class still starts the triple click (paragraph selection);
    // only the word it picked is replaced by the note's own word rule, under
    // which "well-known" and "e-mail" are single words.
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        selectWordAt(cursorForPosition(event->position().toPoint()).position());
}

void NoteEditor::selectWordAt(int position)
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return;
    // A separator line or a picture is never part of a word.
    QString text = block.text();
    text.replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
    const TextSpan word = wordAt(text, position - block.position());
    QTextCursor cursor = textCursor();
    cursor.setPosition(block.position() + int(word.start));
    cursor.setPosition(block.position() + int(word.end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void NoteEditor::mousePressEvent(QMouseEvent *event)
{
    // A click on a check-list item's box ticks or unticks it; the caret stays.
    m_tickPressed = false; // a release that never came, say when a menu took it, is forgotten
    if (event->button() == Qt::LeftButton && tickBoxAt(event->position().toPoint())) {
        m_tickPressed = true;
        event->accept();
        return;
    }
    // A press on a table's column border takes hold of it.
    if (dragColumnBorder(event)) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void NoteEditor::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && std::exchange(m_tickPressed, false)) {
        event->accept();
        emit clicked();
        return;
    }
    if (dragColumnBorder(event)) {
        event->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
    // A Ctrl+click follows a link; a plain click places the caret in it, to
    // edit its text.
    const QString href =
        event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) && !textCursor().hasSelection()
        ? anchorAt(event->position().toPoint())
        : QString();
    emit clicked();
    if (!href.isEmpty())
        emit linkActivated(href);
}

QMimeData *NoteEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    BodyReadOptions range;
    range.from = cursor.selectionStart();
    range.to = cursor.selectionEnd();
    NoteBody selection;
    range.lists = &selection.lists;
    range.blocks = &selection.blocks;
    selection.paragraphs = readParagraphs(*document(), m_sheet, range);
    selection.styles = m_sheet;
    return mimeDataFromBody(selection);
}

bool NoteEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return hasLocalFiles(source) || canPasteMimeData(source);
}

void NoteEditor::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || pasteIntoCode(source))
        return;
    if (hasLocalFiles(source)) {
        emit filesDropped(source->urls());
        return;
    }
    QTextCursor cursor = textCursor();
    std::vector<ListFormat> lists;
    std::vector<BlockFormat> blocks;
    auto paragraphs = pasteParagraphs(source, m_sheet, styleAt(cursor.selectionStart()),
                                      paraStyleOfBlock(document()->findBlock(cursor.selectionStart()).blockFormat()),
                                      &lists, &blocks);
    if (!paragraphs || paragraphs->empty())
        return;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Into an empty paragraph, a pasted list item, heading or line of code
    // stays one.
    const Paragraph &first = paragraphs->front();
    const bool kindOfItsOwn = first.list >= 0 || first.heading > 0 || first.block >= 0;
    insertBody(cursor, *paragraphs, m_sheet, m_formats, kindOfItsOwn && cursor.block().length() == 1, lists, blocks);
    cursor.endEditBlock();
    showInserted(cursor);
}

NoteEditor::NoteCounts NoteEditor::textCounts() const
{
    NoteCounts counts;
    counts.note = m_counts.total(*document());
    if (textCursor().hasSelection())
        counts.selection = countText(textCursor().selectedText());
    return counts;
}

} // namespace corvanta
