// Attached files of the note shown: opening one with the desktop's program
// from a private copy, saving one where the user chooses, renaming one.
#include "app/NotesFileController.h"

#include "dialogs/ExternalAddress.h"
#include "editor/NoteEditor.h"
#include "passes/AttachmentFiles.h"

#include <QDir>
#include <QUrl>

namespace corvanta {

// Opens, saves and renames the files attached to the note being edited. Each command finds its
// attachment through attachmentFor() and ends quietly if there is none. Opening works on a copy
// written by m_attachmentCopies, so the desktop's program gets a file of its own and not the
// note's data.
int NotesFileController::attachmentFor(int position) const
{
    if (!m_noteEditing)
        return -1;
    // A negative position means the caret: 42 asks about position 42, -1 about the attachment at
    // the caret.
    return position >= 0 ? m_rve->attachmentAt(position) : m_rve->attachmentAtCaret();
}

void NotesFileController::openAttachment(int position)
{
    const std::optional<Attachment> attached = m_rve->attachment(attachmentFor(position));
    if (!attached)
        return;
    // The name stored in the note is not used for a file directly; the question, the copy and the
    // messages all use this result.
    const QString name = safeAttachmentName(attached->name);
    // The desktop's opener may run a program or a script rather than show it.
    if (attachmentMayRun(name, attached->data) &&
        m_prompts->askYesNo(mkWarning,
                            tr("\"%1\" is a program or a script: opening it may run it, with everything you may "
                               "do on this computer.\n\nOpen it only if you trust where it came from. Open it?")
                                .arg(name),
                            QString()) != mrYes)
        return;
    // Made at the first opening and then kept by the controller, so later openings share it.
    if (!m_attachmentCopies)
        m_attachmentCopies = std::make_unique<AttachmentCopies>();
    QString error;
    const QString copy = m_attachmentCopies->write(name, attached->data, error);
    // An empty path means the copy failed, with the reason in error.
    if (copy.isEmpty()) {
        m_prompts->inform(tr("Open attachment"),
                          tr("\"%1\" could not be written to a temporary folder to be "
                             "opened: %2")
                              .arg(name, error));
        return;
    }
    openAddress(QUrl::fromLocalFile(copy), m_window);
}

void NotesFileController::saveAttachmentAs()
{
    const std::optional<Attachment> attached = m_rve->attachment(attachmentFor(-1));
    if (!attached)
        return;
    const QString name = safeAttachmentName(attached->name);
    // An untitled document has no folder to offer, so an empty name is passed in its place.
    const QString folder = startFolder(m_lastAttachmentFolder, m_doc.isUntitled() ? QString() : m_doc.fileName());
    const QString path =
        m_prompts->saveFileName({folder, tr("All files (*)"), QString(), tr("Save attachment as"), name});
    if (path.isEmpty())
        return;
    // Remembered before writing, so the folder is kept even if the write fails; cancelling the
    // dialog leaves the earlier one.
    m_lastAttachmentFolder = QFileInfo(path).absolutePath();
    const QString error = saveAttachmentTo(path, attached->data);
    if (!error.isEmpty())
        m_prompts->inform(tr("Save attachment as"),
                          tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), error));
}

void NotesFileController::renameAttachment()
{
    // Found once, before the name is asked for, so the attachment read and the one renamed are at
    // the same position.
    const int position = attachmentFor(-1);
    const std::optional<Attachment> attached = m_rve->attachment(position);
    if (!attached || m_rve->isReadOnly())
        return;
    const std::optional<QString> name = m_prompts->askAttachmentName(attached->name);
    // A cancelled dialog or a name of blanks changes nothing; " plan.txt " becomes "plan.txt".
    if (name && !name->trimmed().isEmpty())
        m_rve->renameAttachment(position, name->trimmed());
}

} // namespace corvanta
