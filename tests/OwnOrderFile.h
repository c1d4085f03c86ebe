#pragma once

// A notes file whose siblings are not in name order, for the tests of the
// user's own order: Work holds Charlie, alpha and Bravo in that order (by
// name: alpha, Bravo, Charlie); Home after Work holds Garden.

#include "document/NodeTree.h"
#include "NotesFileBuilder.h"

#include <QStringList>

namespace testing {

inline QByteArray ownOrderFile(std::int32_t focusIndex = -1)
{
    return NotesFileBuilder(focusIndex)
        .notebook("Work", 0)
        .note("Charlie", 1)
        .note("alpha", 1)
        .note("Bravo", 1)
        .notebook("Home", 0)
        .note("Garden", 1)
        .bytes();
}

// A tree's names in its walk, each after a space per level.
inline QStringList captionsByLevel(const corvanta::NodeTree &tree)
{
    QStringList names;
    tree.forEachWithDepth(
        [&names](corvanta::Node *node, int depth) { names << QString(depth, u' ') + node->rec.name(); });
    return names;
}

// Its tree as read in file order and sorted by name, a space per level.
inline const QStringList OwnFileOrder{"Work", " Charlie", " alpha", " Bravo", "Home", " Garden"};
inline const QStringList OwnNameOrder{"Home", " Garden", "Work", " alpha", " Bravo", " Charlie"};

} // namespace testing
