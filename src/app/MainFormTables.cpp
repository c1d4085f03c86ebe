// The window's table commands: the Table menu, its button and its key.
#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "app/NotesFileController.h"
#include "editor/NoteEditor.h"

#include <QAction>

namespace corvanta {

// Passes the table commands on: inserting a table and setting column widths go to the controller,
// the other changes go to the editor, and only while a note is being edited. showTableItems() fits
// the actions to the caret's place.
void TMainForm::Inserttable1Click()
{
    m_file->insertTable();
}

// The sender's tag is cast straight to TableChange, so the tags must match that enum's values.
void TMainForm::TableChangeClick()
{
    if (m_file->isEditing())
        m_rve->changeTable(NoteEditor::TableChange(senderTag()));
}

void TMainForm::Columnwidths1Click()
{
    m_file->setColumnWidths();
}

void TMainForm::showTableItems()
{
    const bool inTable = m_file->isEditing() && !m_rve->isReadOnly() && m_rve->caretTable();
    for (Command command :
         {Command::Tablerowabove1, Command::Tablerowbelow1, Command::Tablecolumnleft1, Command::Tablecolumnright1,
          Command::Deletetablerow1, Command::Deletetablecolumn1, Command::Mergetablecells1, Command::Splittablecell1,
          Command::Columnwidths1, Command::Headerrow1})
        action(command)->setEnabled(inTable);
    // Outside a table the item is unchecked without asking the editor about a header row.
    action(Command::Headerrow1)->setChecked(inTable && m_rve->caretTableHasHeaderRow());
}

} // namespace corvanta
