// The tree's handlers, note switching, the information panel and the
// notebook and note page commands.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "editor/NodeInfoPanel.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"

#include "app/CommandTable.h"
#include "document/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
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
    const auto followExpansion = [this](const QModelIndex &index, bool expanded) {
        if (Node *node = m_model->nodeAt(index)) {
            node->expanded = expanded;
            m_model->nodeChanged(node); // the notebook's picture opens or closes
        }
    };
    connect(m_vst, &QTreeView::expanded, this, [followExpansion](const QModelIndex &i) { followExpansion(i, true); });
    connect(m_vst, &QTreeView::collapsed, this, [followExpansion](const QModelIndex &i) { followExpansion(i, false); });
}

Node *TMainForm::focusedNode() const
{
    return m_vst->currentNode();
}

LoadError TMainForm::LoadNotesFile(const QString &fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadedNotes notes = readNotesFile(fileName);
    QApplication::restoreOverrideCursor();
    if (notes.error)
        return notes.error;
    showLoadedNotes(std::move(notes));
    return {};
}

void TMainForm::showLoadedNotes(LoadedNotes &&notes)
{
    Node *focus = notes.focus;
    replaceTree([this, &notes, focus] {
        m_doc.adopt(std::move(notes));
        return focus;
    });
    if (focus) {
        vstFocusChanged(focus);
    } else {
        SetNoteEditing(false);
        ShowNodeInfo(1);
    }
}

void TMainForm::replaceTree(const std::function<Node *()> &fill)
{
    // The old tree goes without its focus handlers running: the editor's
    // content is not stored into a tree that is being thrown away.
    m_doc.InTreeWalk = true;
    m_model->setTree(nullptr);
    Node *focus = fill();
    m_model->setTree(&m_doc.tree);
    showTree(focus);
    m_doc.InTreeWalk = false;
}

void TMainForm::showTree(Node *focus)
{
    // The view lays out expanded levels recursively; a crafted file expanded
    // tens of thousands deep would exhaust the stack. Deeper notebooks are
    // shown collapsed, and their records keep the stored state for the next save.
    m_doc.tree.forEachWithDepth([this](Node *node, int depth) {
        if (node->expanded && node->childCount() > 0 && depth < MaxShownExpandedDepth)
            m_vst->setExpanded(m_model->indexOf(node), true);
    });
    if (focus)
        m_vst->setCurrentNode(focus);
}

void TMainForm::StoreCurrentNote()
{
    Node *node = focusedNode();
    if (!node || !m_doc.NoteEditing || !node->rec.isNote())
        return;
    storeEditorInto(node);
}

void TMainForm::storeEditorInto(Node *node)
{
    node->rec.CaretItem = m_rve->caretItem();
    node->rec.CaretOffset = m_rve->caretOffset();
    node->rec.TopItem = m_rve->topItem();
    node->Content = m_rve->storeBody();
}

void TMainForm::vstFocusChanging(Node *oldNode, Node *)
{
    if (m_doc.InTreeWalk || !oldNode || !m_doc.NoteEditing)
        return;
    storeEditorInto(oldNode);
    SetNoteEditing(false);
}

void TMainForm::vstFocusChanged(Node *node)
{
    if (m_doc.InTreeWalk || !node)
        return;
    m_rve->clearNote();
    m_noteUnreadable = false;
    m_noteNotice->hide();
    if (node->rec.isNote()) {
        const DecodedBody decoded = m_rve->loadBody(node->Content);
        if (decoded.ok()) {
            SetNoteEditing(true);
            ShowNodeInfo(0);
        } else {
            showUnreadableNote(decoded.error);
        }
    } else {
        SetNoteEditing(false);
        ShowNodeInfo(2);
    }
    m_rve->viewport()->update();
    RefreshStatus();
}

void TMainForm::showUnreadableNote(const QString &error)
{
    // Shown read-only and never stored, so its bytes stay exactly as they are.
    SetNoteEditing(false);
    m_noteUnreadable = true;
    m_noteNotice->setText(QStringLiteral("This note page cannot be shown: its content is damaged or was made by a "
                                         "newer version of Corvanta (%1). It is kept unchanged.")
                              .arg(error));
    m_noteNotice->show();
    m_panel1Welcome->hide();
    m_panel1->show();
    ShowNodeInfo(0);
}

void TMainForm::SetNoteEditing(bool value)
{
    m_doc.NoteEditing = value;
    m_rve->setReadOnly(!value);
    m_panel1->setVisible(value);
    if (value) {
        m_noteUnreadable = false;
        m_noteNotice->hide();
    }
    RefreshStatus();
    if (!value)
        m_panel1Welcome->setVisible(focusedNode() == nullptr);
    else
        m_panel1Welcome->hide();
}

void TMainForm::setHeaderStripSelected(bool selected)
{
    QPalette strip = m_rzPanel2->palette();
    const QPalette system = QApplication::palette();
    strip.setColor(QPalette::Window, system.color(selected ? QPalette::Highlight : QPalette::Base));
    strip.setColor(QPalette::WindowText, system.color(selected ? QPalette::HighlightedText : QPalette::Text));
    m_rzPanel2->setPalette(strip);
    m_rzPanel2->setProperty("selected", selected);
}

void TMainForm::ShowNodeInfo(int mode)
{
    setHeaderStripSelected(false);
    if (mode == 1) {
        setHeaderStripSelected(true);
        m_panel1Welcome->showFileLogo(true);
        m_panel1Welcome->show();
        m_panel1Welcome->clearHeading();
        m_panel1Welcome->setTexts(fileInfoTexts(m_doc.FileName, m_doc.Modified, m_doc.NotebookCount, m_doc.NoteCount));
        m_vst->clearCurrent();
        RefreshStatus();
    } else if (mode == 2) {
        m_panel1Welcome->showFileLogo(false);
        m_panel1Welcome->show();
        m_panel1Welcome->clearHeading();
        const Node *node = focusedNode();
        if (node) {
            int notebooks = 0;
            int notes = 0;
            for (const auto &child : node->children()) {
                notebooks += child->rec.Kind == nkNotebook ? 1 : 0;
                notes += child->rec.Kind == nkNote ? 1 : 0;
            }
            m_panel1Welcome->setTexts(notebookInfoTexts(node->rec.name(), notebooks, notes));
        }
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
    if (!node->rec.setName(name)) {
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"),
                          QStringLiteral("Some characters of \"%1\" cannot be kept in a Corvanta notes file; "
                                         "they have been replaced by \"?\".")
                              .arg(name));
    }
    m_doc.Modified = true;
    RefreshStatus();
    m_model->nodeChanged(node);
    m_model->resortChildren(node->parent());
}

void TMainForm::vstChange()
{
    RefreshStatus();
}

void TMainForm::Addanewfolder1Click()
{
    m_doc.Modified = true;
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
    m_doc.Modified = true;
    addNumberedNode(focused->rec.isNote() ? focused->parent() : focused, nkNote);
}

void TMainForm::addNumberedNode(Node *parent, TNodeKind kind)
{
    Node *added = m_model->insertNode(parent, m_doc.newNumberedNode(kind));
    m_vst->setCurrentNode(added);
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
                      QStringLiteral("::/Application Dialog Messages/Deleting notebook.htm"));
}

void TMainForm::Deleteselectednote1Click()
{
    deleteFocusedNode(QStringLiteral("Are you sure you want to delete the note, "),
                      QStringLiteral("::/Application Dialog Messages/Deleting note.htm"));
}

void TMainForm::deleteFocusedNode(const QString &question, const QString &topic)
{
    Node *node = focusedNode();
    if (!node)
        return;
    const int answer = m_prompts->askYesNo(mkConfirmation, question + node->rec.name(), m_options.HelpFile + topic);
    if (answer == mrYes) {
        // Every notebook and note page of the subtree goes, so the counts
        // drop by all of them.
        const NodeTree::Counts removed = NodeTree::countSubtree(node);
        m_vst->clearCurrent();
        m_model->removeNode(node);
        m_doc.Modified = true;
        m_doc.NotebookCount -= removed.notebooks;
        m_doc.NoteCount -= removed.notes;
        // The editor must not go on showing a note that no longer exists.
        m_rve->clearNote();
        SetNoteEditing(false);
        ShowNodeInfo(1);
    }
    RefreshStatus();
}

} // namespace corvanta
