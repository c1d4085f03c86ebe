// The editor's events and the Edit menu's commands.

#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "widgets/ColorPickerButton.h"
#include "editor/NoteEditor.h"

#include <QMenu>
#include <QSpinBox>

namespace corvanta {

// Carries the editor's signals to the window and the Edit commands to the editor. A change to the
// note goes on to the open file's controller, while a click, a lost focus or a new selection
// refreshes the status. Commands that change the note first ask the controller whether it is being
// edited. Cut, copy, paste and delete also need the keyboard focus in the editor, whereas undo,
// redo and select all hand the focus to it.
void TMainForm::connectEditor()
{
    connect(m_rve, &NoteEditor::noteChanged, this, &TMainForm::rveChange);
    connect(m_rve, &NoteEditor::focusLost, this, &TMainForm::rveExit);
    connect(m_rve, &NoteEditor::focusGained, this, &TMainForm::refreshStatusKeepingReport);
    connect(m_rve, &NoteEditor::clicked, this, &TMainForm::rveClick);
    connect(m_rve, &NoteEditor::linkHovered, this,
            [this](const QString &href) { ShowHintInStatus(m_file->linkHint(href)); });
    connect(m_rve, &QTextEdit::selectionChanged, this, &TMainForm::rveSelect);
    connect(m_rzMultiEdit1, &QSpinBox::valueChanged, this, &TMainForm::RzMultiEdit1Change);
    connect(m_mmGradButton12, &ColorPickerButton::colourChanged, this, &TMainForm::MMGradButton12Change);
    connect(m_rve, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // A right click outside the selection moves the caret there, as it
        // does everywhere else; inside, the selection stays for the menu.
        const QTextCursor clicked = m_rve->cursorForPosition(at);
        const QTextCursor current = m_rve->textCursor();
        // Both ends count as inside: with 5 to 9 selected, a click at 9 keeps the selection and
        // one at 10 moves the caret.
        if (!current.hasSelection() || clicked.position() < current.selectionStart() ||
            clicked.position() > current.selectionEnd())
            m_rve->setTextCursor(clicked);
        // The link items are chosen by the caret, so this comes after the click has moved it and
        // before the popup opens.
        RefreshStatus();
        showLinkItems();
        QMenu *popup = m_commands->editorPopup();
        const QList<QAction *> spelling = addSpellingItems(popup, clicked.position());
        popup->exec(m_rve->viewport()->mapToGlobal(at));
        // The popup outlives this click; its spelling items belong to one word and go once exec
        // returns, or they would pile up.
        qDeleteAll(spelling);
    });
    connect(m_commands->tableSubmenu(), &QMenu::aboutToShow, this, &TMainForm::showTableItems);
}

void TMainForm::rveChange()
{
    m_file->noteChanged();
}

void TMainForm::rveExit()
{
    RefreshStatus();
}

void TMainForm::rveClick()
{
    RefreshStatus();
}

void TMainForm::rveSelect()
{
    RefreshStatus();
}

void TMainForm::Undo1Click()
{
    if (!m_file->isEditing())
        return;
    m_rve->undoOrRedo(NoteEditor::Step::Undo);
    m_rve->setFocus();
}

void TMainForm::Redo1Click()
{
    if (!m_file->isEditing())
        return;
    m_rve->undoOrRedo(NoteEditor::Step::Redo);
    m_rve->setFocus();
}

void TMainForm::Cut1Click()
{
    if (m_file->isEditing() && m_rve->hasFocus())
        m_rve->cut();
}

void TMainForm::Copy1Click()
{
    // Copying leaves the note unchanged, so focus alone is enough here.
    if (m_rve->hasFocus())
        m_rve->copy();
}

void TMainForm::Paste1Click()
{
    if (m_file->isEditing() && m_rve->hasFocus())
        m_rve->paste();
}

void TMainForm::Deleteselected1Click()
{
    if (m_file->isEditing() && m_rve->hasFocus())
        m_rve->textCursor().removeSelectedText();
}

void TMainForm::Selectalltext1Click()
{
    if (!m_file->isEditing())
        return;
    m_rve->selectAll();
    m_rve->setFocus();
    m_rve->viewport()->update();
}

} // namespace corvanta
