#pragma once

#include <QIcon>

namespace corvanta {

enum class TreeIcon {
    ClosedNotebook,
    OpenNotebook,
    Note, // its selected form is a different picture
};

// The tree's pictures, taken from the program's picture list.
QIcon treeIcon(TreeIcon which);

} // namespace corvanta
