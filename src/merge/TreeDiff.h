#pragma once

#include "document/NodeTree.h"

#include <QStringList>

#include <vector>

namespace corvanta {

// One difference between two versions of a notes file, nodes matched as
// the merge matches them.
struct NodeChange {
    enum Kind { Added, Removed, Renamed, Moved, Edited };
    Kind kind = Added;
    const Node *before = nullptr; // null for Added
    const Node *after = nullptr;  // null for Removed
    // Edited: the paragraphs' plain text that went and came; both empty
    // when a body does not decode (then its bytes differ).
    QStringList removedParagraphs;
    QStringList addedParagraphs;
};

// What changed from `before` to `after`, in the order of `before`'s tree
// (removed, renamed, moved, edited), then the nodes `after` added. A node
// both renamed and moved is listed once for each.
std::vector<NodeChange> diffNotes(const NodeTree &before, const NodeTree &after);

} // namespace corvanta
