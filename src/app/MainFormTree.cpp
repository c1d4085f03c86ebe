// The tree's handlers, note switching, the information panel and the
// notebook and note page commands.

#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "tree/TreePane.h"
#include "widgets/HelpTopics.h"

#include <QMenu>

namespace corvanta {

void TMainForm::connectTree()
{
    connect(m_vst, &NotebookTreeView::focusChanging, this, &TMainForm::vstFocusChanging);
    connect(m_vst, &NotebookTreeView::focusChanged, this, &TMainForm::vstFocusChanged);
    connect(m_vst->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TMainForm::vstChange);
    connect(m_vst, &NotebookTreeView::nodeMenuRequested, this, [this](const QPoint &at) {
        RefreshStatus();
        m_commands->treePopup()->exec(at);
    });
    connect(m_model, &NodeTreeModel::renameRequested, this, &TMainForm::vstNewText);
    connect(m_vst, &NotebookTreeView::deleteRequested, this, [this] {
        if (const Node *node = focusedNode())
            node->rec.isNote() ? Deleteselectednote1Click() : Deleteselectedfolder1Click();
    });
    connect(m_vst, &NotebookTreeView::nodeDropped, this,
            [this](Node *, Node *target, NotebookTreeView::DropPlace place) { vstDragDrop(target, place); });
    connect(m_treePane, &TreePane::headerStripClicked, this, &TMainForm::RzPanel2Click);
    connect(m_vst, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (Node *node = m_model->nodeAt(index))
            m_doc.setExpanded(node, true);
    });
    connect(m_vst, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (Node *node = m_model->nodeAt(index))
            m_doc.setExpanded(node, false);
    });
}

Node *TMainForm::focusedNode() const
{
    return m_vst->currentNode();
}

void TMainForm::showTree(Node *focus)
{
    // The focus handlers stay silent: the document has just been replaced.
    m_doc.InTreeWalk = true;
    // Notebooks too deep to be shown open keep their stored state for the next save.
    m_vst->openStoredExpanded();
    if (focus)
        m_vst->setCurrentNode(focus);
    m_doc.InTreeWalk = false;
}

void TMainForm::storeEditedNoteInto(Node *copy)
{
    if (m_doc.NoteEditing && copy->rec.isNote())
        m_notePane->storeInto(copy);
}

void TMainForm::StoreCurrentNote()
{
    // Everything that reads the document comes through here first, so a
    // name still being typed is committed as Enter would commit it.
    m_vst->commitRename();
    Node *node = focusedNode();
    if (!node || !m_doc.NoteEditing || !node->rec.isNote())
        return;
    m_notePane->storeInto(node);
}

void TMainForm::vstFocusChanging(Node *oldNode, Node *)
{
    if (m_doc.InTreeWalk || !oldNode || !m_doc.NoteEditing)
        return;
    m_notePane->storeInto(oldNode);
    SetNoteEditing(false);
}

void TMainForm::vstFocusChanged(Node *node)
{
    if (m_doc.InTreeWalk || !node)
        return;
    m_notePane->clear();
    QString error;
    if (!node->rec.isNote()) {
        SetNoteEditing(false);
        ShowNodeInfo(2);
    } else if (m_notePane->showNote(node, &error)) {
        SetNoteEditing(true);
        ShowNodeInfo(0);
    } else {
        // Shown read-only and never stored, so its bytes stay exactly as they are.
        SetNoteEditing(false);
        m_notePane->showUnreadableNotice(error);
        ShowNodeInfo(0);
    }
    m_rve->viewport()->update();
    RefreshStatus();
}

void TMainForm::SetNoteEditing(bool value)
{
    m_doc.NoteEditing = value;
    m_notePane->setEditing(value, focusedNode() == nullptr);
    RefreshStatus();
}

void TMainForm::ShowNodeInfo(int mode)
{
    m_treePane->setHeaderStripSelected(mode == 1);
    if (mode == 1) {
        m_notePane->showFileInfo(m_doc.FileName, m_doc.Modified, m_doc.NotebookCount, m_doc.NoteCount);
        m_vst->clearCurrent();
        RefreshStatus();
    } else if (mode == 2) {
        m_notePane->showNotebookInfo(focusedNode());
        RefreshStatus();
    }
}

void TMainForm::RzPanel2Click()
{
    StoreCurrentNote();
    SetNoteEditing(false);
    ShowNodeInfo(1);
}

void TMainForm::vstNewText(Node *node, const QString &text)
{
    if (text.isEmpty() || !node)
        return;
    const QString name = text.left(TNodeRec::MaxNameLength);
    if (!m_doc.rename(node, name)) {
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"),
                          QStringLiteral("Some characters of \"%1\" cannot be kept in a Corvanta notes file; "
                                         "they have been replaced by \"?\".")
                              .arg(name));
    }
    // The information panel follows a renamed notebook it is showing.
    if (node == focusedNode() && !node->rec.isNote())
        ShowNodeInfo(2);
    RefreshStatus();
}

void TMainForm::vstChange()
{
    RefreshStatus();
}

void TMainForm::Addanewfolder1Click()
{
    m_doc.markModified();
    Node *focused = focusedNode();
    if (focused && focused->rec.Kind != nkNotebook)
        return;
    // Beside the focused notebook, or inside it; with nothing focused the
    // new notebook goes to the top level.
    addNumberedNode(!focused ? m_doc.tree.root() : senderTag() == 1 ? focused->parent() : focused, nkNotebook);
}

void TMainForm::Addanewnote1Click()
{
    Node *focused = focusedNode();
    if (!focused)
        return;
    addNumberedNode(focused->rec.isNote() ? focused->parent() : focused, nkNote);
}

void TMainForm::addNumberedNode(Node *parent, TNodeKind kind)
{
    Node *added = m_doc.addNumberedNode(parent, kind);
    // A new node is always shown with its rename box, never inside a
    // collapsed notebook where the next keys would rename it unseen.
    m_vst->revealNode(added);
    m_vst->startRename(added);
    RefreshStatus();
}

void TMainForm::Renameselectedfolder1Click()
{
    if (Node *node = focusedNode())
        m_vst->startRename(node);
}

void TMainForm::Renameselectednote1Click()
{
    Renameselectedfolder1Click();
}

void TMainForm::Deleteselectedfolder1Click()
{
    deleteFocusedNode(QStringLiteral("Are you sure you want to delete the notebook, "),
                      QString::fromLatin1(helptopic::DeletingNotebook));
}

void TMainForm::Deleteselectednote1Click()
{
    deleteFocusedNode(QStringLiteral("Are you sure you want to delete the note, "),
                      QString::fromLatin1(helptopic::DeletingNote));
}

void TMainForm::deleteFocusedNode(const QString &question, const QString &topic)
{
    Node *node = focusedNode();
    if (!node)
        return;
    const int answer = m_prompts->askYesNo(mkConfirmation, question + node->rec.name(), m_options.HelpFile + topic);
    if (answer == mrYes) {
        m_vst->clearCurrent();
        m_doc.removeSubtree(node);
        // The editor must not go on showing a note that no longer exists.
        m_notePane->clear();
        SetNoteEditing(false);
        ShowNodeInfo(1);
    }
    RefreshStatus();
}

void TMainForm::vstDragDrop(Node *target, NotebookTreeView::DropPlace place)
{
    Node *node = focusedNode();
    if (!node || !target || node == target)
        return;
    // Above or below a node makes a sibling of it, on a node a child; the
    // sort then decides the place among the new siblings.
    Node *newParent = place == NotebookTreeView::DropPlace::On ? target : target->parent();
    // A moved tree must be saved like any other change.
    if (m_doc.moveNode(node, newParent))
        RefreshStatus();
}

} // namespace corvanta
