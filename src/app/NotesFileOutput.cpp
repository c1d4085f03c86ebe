// The focused note sent out: exported to a file or printed.

#include "app/NotesFileController.h"

#include "editor/NoteOutput.h"

namespace corvanta {

// Built on the first call and then reused, so setUpPrinter() and a later printFocusedNote() work
// on the same object.
NoteOutput &NotesFileController::noteOutput()
{
    if (!m_output)
        m_output = std::make_unique<NoteOutput>();
    return *m_output;
}

void NotesFileController::exportFocusedNote()
{
    // The export is given the node, not the editor, so the text being edited has to be stored in
    // it first.
    storeCurrentNote();
    if (!plainOutputAllowed())
        return;
    noteOutput().exportNode(focusedNode(), m_doc.isUntitled() ? QString() : m_doc.fileName(), *m_prompts);
}

void NotesFileController::setUpPrinter()
{
    noteOutput().setUpPrinter(*m_prompts);
}

void NotesFileController::printFocusedNote()
{
    storeCurrentNote();
    if (!plainOutputAllowed())
        return;
    noteOutput().printNode(focusedNode(), *m_prompts);
}

} // namespace corvanta
