// The open file's tree and note panes: note switching, the information
// panel and the notebook and note page commands.

#include "app/NotesFileController.h"

#include "app/FindAll.h"
#include "app/Options.h"
#include "contracts/HelpTopics.h"
#include "contracts/Prompts.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "tree/TreePane.h"

#include <utility>

namespace corvanta {

void NotesFileController::buildPanes()
{
    m_model = new NodeTreeModel(m_window);
    m_model->setDocument(&m_doc);
    m_treePane = new TreePane(m_model, m_window);
    m_vst = m_treePane->view();
    m_notePane = new NotePane(m_window);
    m_rve = m_notePane->editor();
    m_findAll = std::make_unique<FindAll>(*this, m_window);
    connectTree();
}

void NotesFileController::connectTree()
{
    // The node menu is the window's: it connects it itself.
    connect(m_vst, &NotebookTreeView::focusChanging, this, &NotesFileController::focusChanging);
    connect(m_vst, &NotebookTreeView::focusChanged, this, &NotesFileController::focusChanged);
    connect(m_vst->selectionModel(), &QItemSelectionModel::selectionChanged, this, &NotesFileController::announce);
    connect(m_model, &NodeTreeModel::renameRequested, this, &NotesFileController::rename);
    connect(m_vst, &NotebookTreeView::deleteRequested, this, [this] {
        if (const Node *node = focusedNode())
            node->rec.isNote() ? deleteNote() : deleteNotebook();
    });
    connect(m_vst, &NotebookTreeView::nodeDropped, this,
            [this](Node *, Node *target, NotebookTreeView::DropPlace place) { dropFocused(target, place); });
    connect(m_treePane, &TreePane::headerStripClicked, this, &NotesFileController::showFileInfo);
    connect(m_rve, &NoteEditor::backtabPressed, this, [this] { m_vst->setFocus(Qt::BacktabFocusReason); });
    connect(m_rve, &NoteEditor::linkActivated, this, &NotesFileController::followLink);
    connect(m_vst, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (Node *node = m_model->nodeAt(index))
            m_doc.setExpanded(node, true);
    });
    connect(m_vst, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (Node *node = m_model->nodeAt(index))
            m_doc.setExpanded(node, false);
    });
}

Node *NotesFileController::focusedNode() const
{
    // Nothing is focused before the panes are built.
    return m_vst ? m_vst->currentNode() : nullptr;
}

void NotesFileController::showTree(Node *focus)
{
    // The focus handlers stay silent: the document has just been replaced.
    inTreeWalk([this, focus] {
        // Notebooks too deep to be shown open keep their stored state for the next save.
        m_vst->openStoredExpanded();
        if (focus)
            m_vst->setCurrentNode(focus);
    });
    m_findAll->documentReplaced();
}

void NotesFileController::storeEditedNoteInto(Node *copy)
{
    if (m_noteEditing && copy->rec.isNote())
        m_notePane->storeInto(copy);
}

void NotesFileController::storeCurrentNote()
{
    // Everything that reads the document comes through here first, so a
    // name still being typed is committed as Enter would commit it.
    m_vst->commitRename();
    Node *node = focusedNode();
    if (!node || !m_noteEditing || !node->rec.isNote())
        return;
    m_notePane->storeInto(node);
    m_findAll->noteStored(node);
}

void NotesFileController::focusChanging(Node *oldNode, Node *)
{
    if (m_inTreeWalk || !oldNode || !m_noteEditing)
        return;
    m_notePane->storeInto(oldNode);
    m_findAll->noteStored(oldNode);
    // Leaving one note page for another is one change: the window hears of
    // it once the next node is shown, not of the moment between.
    m_switching = true;
    setEditing(false);
}

void NotesFileController::focusChanged(Node *node)
{
    const bool wasSwitching = std::exchange(m_switching, false);
    if (m_inTreeWalk || !node) {
        if (wasSwitching)
            announce();
        return;
    }
    m_switching = true;
    m_notePane->clear();
    QString error;
    if (!node->rec.isNote()) {
        setEditing(false);
        showNodeInfo(2);
    } else if (m_notePane->showNote(node, &error)) {
        setEditing(true);
        showNodeInfo(0);
        showBacklinks();
    } else {
        // Shown read-only and never stored, so its bytes stay exactly as they are.
        setEditing(false);
        m_notePane->showUnreadableNotice(error);
        showNodeInfo(0);
    }
    m_switching = false;
    m_findAll->noteShown(node);
    m_rve->viewport()->update();
    announce();
}

void NotesFileController::setEditing(bool value)
{
    m_noteEditing = value;
    m_notePane->setEditing(value, focusedNode() == nullptr);
    if (!m_switching)
        announce();
}

void NotesFileController::focusShownNode()
{
    if (m_noteEditing)
        m_rve->setFocus(Qt::OtherFocusReason);
    else
        m_vst->setFocus(Qt::OtherFocusReason);
}

void NotesFileController::showNodeInfo(int mode)
{
    m_treePane->setHeaderStripSelected(mode == 1);
    if (mode == 1) {
        m_notePane->showFileInfo(m_doc.fileName(), m_doc.isModified(), m_doc.notebookCount(), m_doc.noteCount());
        m_vst->clearCurrent();
        announce();
    } else if (mode == 2) {
        m_notePane->showNotebookInfo(focusedNode());
        announce();
    }
}

void NotesFileController::showFileInfo()
{
    storeCurrentNote();
    setEditing(false);
    showNodeInfo(1);
}

void NotesFileController::rename(Node *node, const QString &text)
{
    if (text.isEmpty() || !node)
        return;
    // Any name is kept whole (the notes file's name extension holds what
    // the record cannot); only one past the longest name is cut.
    m_doc.rename(node, text);
    // The information panel follows a renamed notebook it is showing.
    if (node == focusedNode() && !node->rec.isNote())
        showNodeInfo(2);
    announce();
}

void NotesFileController::noteChanged()
{
    m_findAll->noteEdited(focusedNode());
    m_doc.markModified();
    announce();
}

void NotesFileController::addNotebook(bool besideFocused)
{
    Node *notebook = focusedNode();
    if (notebook && notebook->rec.Kind != nkNotebook) {
        // A sub notebook needs a notebook to go in. A new notebook is always
        // possible: without a notebook to stand beside, it goes to the top
        // level, so a tree of note pages alone is never a dead end.
        if (!besideFocused)
            return;
        notebook = nullptr;
    }
    addNumberedNode(!notebook           ? m_doc.tree().root()
                        : besideFocused ? notebook->parent()
                                        : notebook,
                    nkNotebook, notebook);
}

void NotesFileController::addNote()
{
    Node *focused = focusedNode();
    if (!focused)
        return;
    addNumberedNode(focused->rec.isNote() ? focused->parent() : focused, nkNote, focused);
}

void NotesFileController::addNumberedNode(Node *parent, TNodeKind kind, const Node *after)
{
    // In the own order a node made beside the focused one comes right after it.
    Node *added = m_doc.addNumberedNode(parent, kind, after);
    // A new node is always shown with its rename box, never inside a
    // collapsed notebook where the next keys would rename it unseen.
    m_vst->revealNode(added);
    m_vst->startRename(added);
    announce();
}

void NotesFileController::renameFocused()
{
    if (Node *node = focusedNode())
        m_vst->startRename(node);
}

void NotesFileController::deleteNotebook()
{
    deleteFocusedNode(tr("Are you sure you want to delete the notebook, "),
                      QString::fromLatin1(helptopic::DeletingNotebook));
}

void NotesFileController::deleteNote()
{
    deleteFocusedNode(tr("Are you sure you want to delete the note, "), QString::fromLatin1(helptopic::DeletingNote));
}

void NotesFileController::deleteFocusedNode(const QString &question, const QString &topic)
{
    Node *node = focusedNode();
    if (!node)
        return;
    const int answer = m_prompts->askYesNo(mkConfirmation, question + node->rec.name(), m_options.HelpFile + topic);
    if (answer == mrYes) {
        m_vst->clearCurrent();
        m_doc.removeSubtree(node);
        m_findAll->nodesRemoved();
        // The editor must not go on showing a note that no longer exists.
        m_notePane->clear();
        setEditing(false);
        showNodeInfo(1);
    }
    announce();
}

void NotesFileController::dropFocused(Node *target, NotebookTreeView::DropPlace place)
{
    Node *node = focusedNode();
    if (!node || !target || node == target)
        return;
    // Above or below a node makes a sibling of it, on a node a child; the
    // sort then decides the place among the new siblings, or in the own
    // order the drop mark does.
    const bool on = place == NotebookTreeView::DropPlace::On;
    Node *newParent = on ? target : target->parent();
    const int before = on ? -1 : target->position() + (place == NotebookTreeView::DropPlace::Below ? 1 : 0);
    // A moved tree must be saved like any other change.
    if (m_doc.moveNode(node, newParent, before))
        announce();
}

} // namespace corvanta
