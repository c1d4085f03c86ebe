// The tree's handlers, note switching, the information panel and the
// notebook and note page commands, which the open file's controller carries
// out; the node menu is the window's.

#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "tree/NotebookTreeView.h"

#include <QMenu>

namespace corvanta {

// Joins the window to the open file's controller: its state changes refresh the status, its
// reports reach the status bar, and the tree's request for a menu is answered here. The remaining
// handlers hand their work to the controller, which holds the tree and the note.
void TMainForm::connectTree()
{
    connect(m_file.get(), &NotesFileController::stateChanged, this, &TMainForm::RefreshStatus);
    connect(m_file.get(), &NotesFileController::reported, this, &TMainForm::showReport);
    // exec() returns only when the menu has closed, so the refresh has to come first for the
    // commands to match the focused node.
    connect(m_file->treeView(), &NotebookTreeView::nodeMenuRequested, this, [this](const QPoint &at) {
        RefreshStatus();
        m_commands->treePopup()->exec(at);
    });
}

// May be null when no node has the focus; callers such as showEnabledStates() test for that.
Node *TMainForm::focusedNode() const
{
    return m_file->focusedNode();
}

void TMainForm::StoreCurrentNote()
{
    m_file->storeCurrentNote();
}

void TMainForm::vstFocusChanging(Node *oldNode, Node *newNode)
{
    m_file->focusChanging(oldNode, newNode);
}

void TMainForm::vstFocusChanged(Node *node)
{
    m_file->focusChanged(node);
}

void TMainForm::SetNoteEditing(bool value)
{
    m_file->setEditing(value);
}

void TMainForm::ShowNodeInfo(int mode)
{
    m_file->showNodeInfo(mode);
}

void TMainForm::RzPanel2Click()
{
    m_file->showFileInfo();
}

void TMainForm::vstNewText(Node *node, const QString &text)
{
    m_file->rename(node, text);
}

void TMainForm::vstChange()
{
    RefreshStatus();
}

// One handler serves two commands: a tag of 1 passes true, any other tag false.
void TMainForm::Addanewfolder1Click()
{
    m_file->addNotebook(senderTag() == 1);
}

void TMainForm::Addanewnote1Click()
{
    m_file->addNote();
}

void TMainForm::Renameselectedfolder1Click()
{
    m_file->renameFocused();
}

void TMainForm::Renameselectednote1Click()
{
    m_file->renameFocused();
}

void TMainForm::Deleteselectedfolder1Click()
{
    m_file->deleteNotebook();
}

void TMainForm::Deleteselectednote1Click()
{
    m_file->deleteNote();
}

// Tag 1 shifts by 1 and any other tag by -1, the same steps showEnabledStates() tests with
// canShiftFocused().
void TMainForm::MovenodeClick()
{
    m_file->shiftFocused(senderTag() == 1 ? 1 : -1);
}

void TMainForm::vstDragDrop(Node *target, NotebookTreeView::DropPlace place)
{
    m_file->dropFocused(target, place);
}

} // namespace corvanta
