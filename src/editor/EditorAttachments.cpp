// The note editor's attached files: putting one in, finding one, renaming
// it, and files dropped from the file manager.
#include "editor/AttachmentObject.h"
#include "editor/NoteEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace corvanta {
namespace {

// A cursor reports the format of the character before it, so it is set one past `position`, which
// must therefore not be the document's last position.
QTextCharFormat formatAfter(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

void NoteEditor::insertAttachment(const Attachment &attachment)
{
    if (isReadOnly())
        return;
    insertParagraphs({Paragraph{caretParaStyle(), {attachment}}}, caretTextStyle());
}

int NoteEditor::attachmentAt(int position) const
{
    // The last character is the final block's separator; leaving it out also keeps position + 1
    // valid for formatAfter. Pictures are the same object character, so the format decides.
    if (position < 0 || position >= document()->characterCount() - 1 ||
        document()->characterAt(position) != QChar::ObjectReplacementCharacter)
        return -1;
    return isAttachmentFormat(formatAfter(*document(), position)) ? position : -1;
}

int NoteEditor::attachmentAtCaret() const
{
    const QTextCursor cursor = textCursor();
    const int position = cursor.hasSelection() ? cursor.selectionStart() : cursor.position();
    // An attachment after the caret wins over one before it. With a selection only its first
    // character counts. At position 0 the look back asks for -1, which attachmentAt refuses.
    if (attachmentAt(position) >= 0)
        return position;
    return cursor.hasSelection() ? -1 : attachmentAt(position - 1);
}

std::optional<Attachment> NoteEditor::attachment(int position) const
{
    if (attachmentAt(position) < 0)
        return std::nullopt;
    return attachmentOfFormat(formatAfter(*document(), position));
}

void NoteEditor::renameAttachment(int position, const QString &name)
{
    if (isReadOnly() || attachmentAt(position) < 0 || name.isEmpty())
        return;
    QTextCharFormat format = formatAfter(*document(), position);
    Attachment renamed = attachmentOfFormat(format);
    renamed.name = name;
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    // Only the format of the one object character is replaced, so the text and all positions stay
    // as they were.
    cursor.setCharFormat(attachmentFormat(renamed, format));
}

int NoteEditor::attachmentUnder(const QPoint &viewportPoint) const
{
    const QPointF point = viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int hit = document()->documentLayout()->hitTest(point, Qt::ExactHit);
    if (hit < 0)
        return -1;
    // A hit on the right half of an object gives the position after it: for one at 7 that is 8, so
    // the character before is tried too.
    return attachmentAt(hit) >= 0 ? hit : attachmentAt(hit - 1);
}

} // namespace corvanta
