#pragma once

#include <QIcon>

namespace corvanta {

enum class TreeIcon {
    ClosedNotebook,
    OpenNotebook,
    Note, // its selected form is a different picture
};

// Pictures of the tree, drawn by the program so they never go missing.
QIcon treeIcon(TreeIcon which);

} // namespace corvanta
