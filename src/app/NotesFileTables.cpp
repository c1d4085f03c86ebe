// The controller's table dialogs.
#include "app/NotesFileController.h"

#include "CorvantaVersion.h"
#include "contracts/Prompts.h"
#include "editor/NoteEditor.h"

namespace corvanta {

void NotesFileController::insertTable()
{
    // Without a note open for editing, or with a read-only one, there is nowhere to put a table.
    if (!m_noteEditing || m_rve->isReadOnly())
        return;
    if (m_rve->caretTable()) {
        m_prompts->inform(QString::fromLatin1(Caption), tr("A table cannot be put inside another table."));
        return;
    }
    const std::optional<QSize> size = m_prompts->askTableSize();
    // The height goes first: a size 3 wide and 2 high becomes insertTable(2, 3).
    if (size)
        m_rve->insertTable(size->height(), size->width());
}

void NotesFileController::setColumnWidths()
{
    if (!m_noteEditing || m_rve->isReadOnly() || !m_rve->caretTable())
        return;
    // The dialog starts from the present widths; with no answer they stay as they are.
    if (const auto widths = m_prompts->askColumnWidths(m_rve->caretTableColumnWidths()))
        m_rve->setCaretTableColumnWidths(*widths);
}

} // namespace corvanta
