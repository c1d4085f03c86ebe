// The note editor's links and picture sizes (see BridgeLinks): making,
// editing and removing links, following them with a Ctrl+click, addresses
// typed in the text, and the shown size of pictures.
#include "editor/NoteEditor.h"

#include "editor/BridgeLinks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include <vector>

namespace corvanta {
namespace {

// Where a typed address begins: these, at the start of a word.
bool startsTypedAddress(QStringView word)
{
    static const QStringView starts[] = {u"https://", u"http://", u"mailto:", u"www."};
    for (QStringView start : starts) {
        if (word.size() > start.size() && word.startsWith(start, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A sentence's full stop or comma after an address is no part of it.
QStringView withoutTrailingPunctuation(QStringView word)
{
    // Takes off as many marks as stand at the end, so a word ending in ")." loses both. A word
    // made of such marks alone comes back empty, which startsTypedAddress() then refuses.
    while (!word.isEmpty() && QStringView(u".,;:!?)]'\"").contains(word.back()))
        word.chop(1);
    return word;
}

// Whether the character at `position` is a picture. Positions outside the text give false, so
// callers may pass position - 1 without a check of their own.
bool isPictureAt(const QTextDocument &document, int position)
{
    // characterCount() includes the last paragraph's separator; stopping before it keeps position
    // + 1 a place the cursor can go.
    if (position < 0 || position >= document.characterCount() - 1)
        return false;
    // QTextCursor takes a non-const document; nothing is changed through it here.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // A cursor's charFormat() is that of the character before it, hence the step past `position`.
    cursor.setPosition(position + 1);
    // Both tests are needed, as the replacement character also stands for inline objects that are
    // not images.
    return cursor.charFormat().isImageFormat() && document.characterAt(position) == QChar::ObjectReplacementCharacter;
}

// The caller must have made sure with isPictureAt() that a picture stands at `position`; nothing
// is checked here.
QTextImageFormat pictureFormatAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().toImageFormat();
}

} // namespace

// The link of the one character at `position`, or an empty target when the position is out of
// range or holds a paragraph's separator. The other link methods are built on this lookup.
LinkTarget NoteEditor::linkAt(int position) const
{
    if (position < 0 || position >= document()->characterCount() - 1)
        return {};
    QTextCursor cursor(document());
    cursor.setPosition(position + 1); // the format of the character at `position`
    // A block start right after the character means that the character is the separator between
    // two paragraphs, which carries no link.
    if (cursor.atBlockStart())
        return {};
    return linkOf(cursor.charFormat(), false);
}

// The half-open range of the link around `position`, found by walking outwards as long as the
// target stays equal. A change of style inside the link does not end it, but a neighbouring link
// with another target does. For a link on characters 5 to 9, asking at 7 gives {5, 10}; without a
// link the range is empty at `position`.
std::pair<int, int> NoteEditor::linkRangeAt(int position) const
{
    const LinkTarget link = linkAt(position);
    if (!link.isLink())
        return {position, position};
    const QTextBlock block = document()->findBlock(position);
    int first = position;
    while (first > block.position() && linkAt(first - 1) == link)
        --first;
    int last = position + 1;
    // The block's length counts its separator, which is left out, so a range stays within one
    // paragraph.
    const int blockEnd = block.position() + block.length() - 1;
    while (last < blockEnd && linkAt(last) == link)
        ++last;
    return {first, last};
}

// With a selection, the link of its first character. Otherwise the character after the caret is
// asked first and then the one before, so a caret just behind a link still counts as in it.
LinkTarget NoteEditor::caretLink() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return linkAt(cursor.selectionStart());
    const LinkTarget after = linkAt(cursor.position());
    return after.isLink() || cursor.atBlockStart() ? after : linkAt(cursor.position() - 1);
}

// What a link command works on: the selection as it is, else the whole link at the caret, else an
// empty range at the caret. Callers tell the last case by both ends being equal.
std::pair<int, int> NoteEditor::linkedRange() const
{
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    if (cursor.hasSelection() || !caretLink().isLink())
        return {from, cursor.selectionEnd()};
    // The caret stands in the link or just after its end.
    return linkRangeAt(linkAt(from).isLink() ? from : from - 1);
}

// Gives each text run between `from` and `to` the format that `relinked` makes of its look without
// a link. The function therefore decides alone whether a link results: removeLink() hands the look
// back unchanged.
void NoteEditor::relink(int from, int to, const std::function<QTextCharFormat(const QTextCharFormat &)> &relinked)
{
    // The pieces first: setting a format merges and splits fragments.
    struct Piece {
        int start;
        int end;
        QTextCharFormat look;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A run that reaches past the range is cut to it: a run from 10 to 20 with a range
            // from 15 to 30 gives the piece 15 to 20.
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            const QTextCharFormat format = fragment.charFormat();
            // Objects in the text, such as pictures, keep their format; a character format made
            // for text would replace it.
            if (start >= end || isObjectFormat(format))
                continue;
            // Text tagged with a style of the sheet gets its format built anew from that style.
            // Untagged text keeps its own format and has the link's properties cleared one by one.
            const int style = taggedTextStyle(format, m_sheet);
            QTextCharFormat look = style >= 0 ? m_formats.format(m_sheet, style) : format;
            if (style < 0) {
                look.setAnchor(false);
                look.clearProperty(QTextFormat::AnchorHref);
                look.clearProperty(linkprops::NoteLink);
            }
            pieces.push_back({start, end, std::move(look)});
        }
    }
    // Formatting moves no characters, so the positions collected above stay right through all the
    // pieces.
    QTextCursor cursor(document());
    for (const Piece &piece : pieces) {
        cursor.setPosition(piece.start);
        cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
        // Sets rather than merges: a merge would leave the properties of an old link in place.
        cursor.setCharFormat(relinked(piece.look));
    }
}

// Links the range from linkedRange(), or inserts `text` as a new link when that range is empty.
// With a selection or an existing link at the caret, `text` is not used and the words stay as they
// are.
void NoteEditor::setLink(const std::function<QTextCharFormat(const QTextCharFormat &)> &relinked, const QString &text)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    const auto [from, to] = linkedRange();
    // One edit block makes the whole change a single undo step; every way out below has to end it.
    cursor.beginEditBlock();
    if (from == to) {
        if (text.isEmpty()) {
            cursor.endEditBlock();
            return;
        }
        tidyCaretFormat();
        const QTextCharFormat look = textCursor().charFormat();
        cursor.insertText(text, relinked(look));
        // Typing on after the new link is plain text again.
        cursor.setCharFormat(look);
        cursor.endEditBlock();
        cursor.clearSelection();
        setTextCursor(cursor);
        // The editor is given the plain look once its caret stands behind the link, so that the
        // next key does not extend the link.
        setCurrentCharFormat(look);
        return;
    }
    relink(from, to, relinked);
    cursor.endEditBlock();
}

void NoteEditor::setWebLink(const QString &address, const QString &text)
{
    // Capturing by reference is enough, because setLink() calls the function before it returns and
    // does not keep it.
    setLink([&address](const QTextCharFormat &look) { return webLinkFormat(look, address); }, text);
}

void NoteEditor::setNoteLink(const QUuid &identity, const QString &text)
{
    setLink([&identity](const QTextCharFormat &look) { return noteLinkFormat(look, identity); }, text);
}

// With a selection only the selected part loses its link; with a bare caret the whole link around
// it does.
void NoteEditor::removeLink()
{
    if (isReadOnly())
        return;
    const auto [from, to] = linkedRange();
    if (from == to)
        return;
    // A cursor of its own leaves the user's caret and selection alone.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    relink(from, to, [](const QTextCharFormat &look) { return look; });
    cursor.endEditBlock();
}

// Links the word that ends at `position` if it looks like an address. The word reaches back to
// white space, an object or the paragraph's start. A word at offsets 4 to 14 that ends in a comma
// is linked from 4 to 13.
void NoteEditor::linkTypedAddress(int position)
{
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    const int end = position - block.position();
    int start = end;
    while (start > 0 && !text.at(start - 1).isSpace() && text.at(start - 1) != QChar::ObjectReplacementCharacter)
        --start;
    // `word` is a view into `text`, which must stay unchanged while the view is used.
    const QStringView word = withoutTrailingPunctuation(QStringView(text).sliced(start, end - start));
    // A word whose first character is already linked keeps the target it has.
    if (!startsTypedAddress(word) || linkAt(block.position() + start).isLink())
        return;
    const QString address = normalisedAddress(word.toString());
    if (address.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    relink(block.position() + start, block.position() + start + int(word.size()),
           [&address](const QTextCharFormat &look) { return webLinkFormat(look, address); });
    cursor.endEditBlock();
    // What is typed next is plain text in the caret's style.
    QTextCharFormat look = textCursor().charFormat();
    // Without a style tag the caret's format is left as it is.
    const int style = taggedTextStyle(look, m_sheet);
    if (style >= 0)
        setCurrentCharFormat(m_formats.format(m_sheet, style));
}

// Dragging a column border comes first and keeps the movement from also selecting text. Otherwise
// the cursor shape and the signal change only when the address under the mouse does, not with
// every movement.
void NoteEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (dragColumnBorder(event)) {
        event->accept();
        return;
    }
    QTextEdit::mouseMoveEvent(event);
    const QString href = anchorAt(event->position().toPoint());
    if (href == m_hoveredHref)
        return;
    m_hoveredHref = href;
    viewport()->setCursor(href.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    emit linkHovered(href);
}

// The position of the picture a command means, or -1. With a selection its first character counts;
// a bare caret between two pictures means the one after it.
int NoteEditor::pictureAtCaret() const
{
    const QTextCursor cursor = textCursor();
    const int position = cursor.hasSelection() ? cursor.selectionStart() : cursor.position();
    if (isPictureAt(*document(), position))
        return position;
    if (!cursor.hasSelection() && isPictureAt(*document(), position - 1))
        return position - 1;
    return -1;
}

// Without a picture at `position` the size is invalid.
QSize NoteEditor::pictureShownSize(int position) const
{
    return isPictureAt(*document(), position) ? shownSizeOf(pictureFormatAt(*document(), position)) : QSize();
}

QSize NoteEditor::pictureNaturalSize(int position) const
{
    if (!isPictureAt(*document(), position))
        return {};
    return pictureFormatAt(*document(), position).property(noteprops::PictureSize).toSize();
}

// An invalid or empty `size` removes the shown size from the picture's format.
void NoteEditor::setPictureShownSize(int position, const QSize &size)
{
    if (isReadOnly() || !isPictureAt(*document(), position))
        return;
    QTextImageFormat format = pictureFormatAt(*document(), position);
    // Each side is capped on its own, so a size over the limit can lose its proportions.
    if (size.isValid() && !size.isEmpty())
        format.setProperty(linkprops::PictureShown, size.boundedTo(QSize(MaxPictureSide, MaxPictureSide)));
    else
        format.clearProperty(linkprops::PictureShown);
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    // The format was read from the picture itself, so setting it whole keeps its other properties.
    cursor.setCharFormat(format);
}

} // namespace corvanta
