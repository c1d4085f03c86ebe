// Attached files: the commands, files dropped on the note, and a double
// click on an attachment, handed to Insertions and the open file's controller.
#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "editor/Insertions.h"
#include "editor/NoteEditor.h"

#include <QAction>
#include <QMenu>

namespace corvanta {

void TMainForm::connectAttachments()
{
    connect(m_rve, &NoteEditor::filesDropped, this, [this](const QList<QUrl> &files) {
        if (m_file->isEditing())
            m_insertions->dropFiles(files, *m_prompts);
    });
    connect(m_rve, &NoteEditor::attachmentActivated, this, [this](int position) { m_file->openAttachment(position); });
    // The editor's popup offers an attachment's commands at an attachment.
    connect(m_commands->editorPopup(), &QMenu::aboutToShow, this, [this] {
        const bool at = m_file->isEditing() && m_rve->attachmentAtCaret() >= 0;
        for (Command command : {Command::Openattachment1, Command::Saveattachmentas1, Command::Renameattachment1})
            action(command)->setVisible(at);
    });
}

void TMainForm::Attachfile1Click()
{
    if (!m_file->isEditing())
        return;
    const Document &doc = m_file->document();
    m_insertions->chooseAttachment(*m_prompts, doc.isUntitled() ? QString() : doc.fileName());
}

void TMainForm::Openattachment1Click()
{
    m_file->openAttachment();
}

void TMainForm::Saveattachmentas1Click()
{
    m_file->saveAttachmentAs();
}

void TMainForm::Renameattachment1Click()
{
    m_file->renameAttachment();
}

} // namespace corvanta
