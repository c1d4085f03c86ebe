// The user's own order of notebooks and note pages: Move up, Move down and
// the setting that keeps the order instead of sorting by name.

#include "app/NotesFileController.h"

#include "app/Options.h"
#include "tree/NotebookTreeView.h"

namespace corvanta {

void NotesFileController::setKeepOwnOrder(bool own)
{
    if (own == m_doc.keepsOwnOrder())
        return;
    Node *focus = focusedNode();
    m_doc.setKeepOwnOrder(own);
    // The sort may carry the focused node far from where it was seen.
    if (focus)
        m_vst->revealNode(focus);
    announce();
}

SiblingOrder NotesFileController::readOrder() const
{
    return m_options.KeepOwnOrder ? SiblingOrder::AsInFile : SiblingOrder::ByName;
}

bool NotesFileController::canShiftFocused(int step) const
{
    return m_doc.canShift(focusedNode(), step);
}

void NotesFileController::shiftFocused(int step)
{
    Node *node = focusedNode();
    if (!m_doc.shiftNode(node, step))
        return;
    m_vst->revealNode(node);
    announce();
}

} // namespace corvanta
