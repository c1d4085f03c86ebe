/*
 * Builds a pane with two panels in one layout, an editor panel and an information panel, and
 * switches between them. Node content comes in through showNote and goes back through storeInto,
 * while setEditing decides which panel is visible and whether the editor can be written in. A
 * notice line and a backlinks line sit above the editor, hidden until they have something to say.
 * setEditing hides the notice or the whole editor panel, so a notice has to be raised after it to
 * stay on view.
 */
#include "editor/NotePane.h"

#include "document/NodeTree.h"
#include "editor/NodeInfoPanel.h"
#include "editor/NoteEditor.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace corvanta {

NotePane::NotePane(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto *editorLayout = new QVBoxLayout(m_panel1);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);

    m_noteNotice = new QLabel(m_panel1);
    m_noteNotice->setObjectName(QStringLiteral("NoteNotice"));
    m_noteNotice->setWordWrap(true);
    m_noteNotice->setMargin(6);
    m_noteNotice->setStyleSheet(QStringLiteral("background:#fff4ce;color:#5c4400;border-bottom:1px solid #e0c060;"));
    m_noteNotice->hide();
    editorLayout->addWidget(m_noteNotice);
    // The notes that link to this one (backlinks), above the note itself.
    m_backlinks = new QLabel(m_panel1);
    m_backlinks->setObjectName(QStringLiteral("NoteBacklinks"));
    m_backlinks->setWordWrap(true);
    m_backlinks->setMargin(4);
    m_backlinks->setTextFormat(Qt::PlainText);
    m_backlinks->hide();
    editorLayout->addWidget(m_backlinks);

    m_rve = new NoteEditor(m_panel1);
    m_rve->setObjectName(QStringLiteral("rve"));
    m_rve->setReadOnly(true);
    // Qt then emits customContextMenuRequested instead of opening the text editor's own menu.
    m_rve->setContextMenuPolicy(Qt::CustomContextMenu);
    editorLayout->addWidget(m_rve, 1);
    // A large note decodes while the window goes on; it may turn out damaged.
    connect(m_rve, &NoteEditor::unreadable, this, &NotePane::showUnreadableNotice);
    connect(m_rve, &NoteEditor::tooLargeForMemory, this,
            [this] { showNotice(tr("There is not enough memory to show this note page. It is kept unchanged.")); });

    m_panel1Welcome = new NodeInfoPanel(this);
    m_panel1Welcome->hide();
    // Both get the same stretch; a hidden widget takes no room in the layout, so whichever is
    // visible fills the pane.
    layout->addWidget(m_panel1, 1);
    layout->addWidget(m_panel1Welcome, 1);
}

void NotePane::setFormatToolBar(QToolBar *bar)
{
    bar->setParent(m_panel1);
    // Index 0 puts the bar above the notice and the backlinks as well, and it hides with the
    // editor panel. The cast holds because the constructor gave m_panel1 a QVBoxLayout.
    static_cast<QVBoxLayout *>(m_panel1->layout())->insertWidget(0, bar);
}

bool NotePane::showNote(const Node *note, QString *error)
{
    m_noteNotice->hide();
    const DecodedBody decoded = m_rve->openBody(note->Content);
    // Written only on failure. A large body can still fail after true was returned; the unreadable
    // signal then brings the notice.
    if (!decoded.ok())
        *error = decoded.error;
    return decoded.ok();
}

void NotePane::selectText(int paragraph, int offset, int length)
{
    m_rve->selectInParagraph(paragraph, offset, length);
}

void NotePane::clear()
{
    m_rve->clearNote();
    m_noteNotice->hide();
    m_backlinks->hide();
}

void NotePane::showBacklinks(const QStringList &notes)
{
    m_backlinks->setVisible(!notes.isEmpty());
    m_backlinks->setText(notes.isEmpty() ? QString() : tr("Linked from: %1").arg(notes.join(QStringLiteral("; "))));
}

void NotePane::storeInto(Node *node) const
{
    // The caret and scroll place are written even for an unchanged note; only the content depends
    // on a change.
    node->rec.CaretItem = m_rve->caretItem();
    node->rec.CaretOffset = m_rve->caretOffset();
    node->rec.TopItem = m_rve->topItem();
    // A note that was only looked at keeps its bytes exactly: re-encoding
    // would turn a plain-text body into a native one and may change bytes
    // another version of the program wrote.
    if (m_rve->isChangedSinceLoad())
        node->Content = m_rve->storeBody();
}

void NotePane::showUnreadableNotice(const QString &error)
{
    showNotice(tr("This note page cannot be shown: its content is damaged or was made by a "
                  "newer version of Corvanta (%1). It is kept unchanged.")
                   .arg(error));
}

void NotePane::showNotice(const QString &text)
{
    m_noteNotice->setText(text);
    m_noteNotice->show();
    m_panel1Welcome->hide();
    m_panel1->show();
}

void NotePane::setEditing(bool editing, bool showInfo)
{
    m_rve->setReadOnly(!editing);
    m_panel1->setVisible(editing);
    if (editing) {
        m_noteNotice->hide();
        m_panel1Welcome->hide();
    } else {
        // With showInfo false both panels end up hidden and the pane is empty.
        m_panel1Welcome->setVisible(showInfo);
    }
}

void NotePane::showFileInfo(const QString &fileName, bool modified, int notebooks, int notes)
{
    // The counts come from the caller, and only the information panel changes here: hiding the
    // editor panel is left to setEditing.
    m_panel1Welcome->showFileLogo(true);
    m_panel1Welcome->show();
    m_panel1Welcome->clearHeading();
    m_panel1Welcome->setTexts(fileInfoTexts(fileName, modified, notebooks, notes));
}

void NotePane::showNotebookInfo(const Node *notebook)
{
    m_panel1Welcome->showFileLogo(false);
    m_panel1Welcome->show();
    m_panel1Welcome->clearHeading();
    if (!notebook)
        return;
    int notebooks = 0;
    int notes = 0;
    // Only direct children count: a notebook holding two notes and one notebook with five notes
    // inside gives 1 notebook and 2 notes.
    for (const auto &child : notebook->children()) {
        notebooks += child->rec.Kind == nkNotebook ? 1 : 0;
        notes += child->rec.Kind == nkNote ? 1 : 0;
    }
    m_panel1Welcome->setTexts(notebookInfoTexts(notebook->rec.name(), notebooks, notes));
}

} // namespace corvanta
