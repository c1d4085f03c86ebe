#pragma once

#include "document/NodeTree.h"
#include "document/NotesFile.h"

#include <QString>
#include <QStringList>

namespace corvanta {

struct MergeOptions {
    // Said in the name of a note kept as a copy: when the other version was
    // written, say.
    QString copyDate;
    // Sorted by name, or left in this side's order with the other's
    // additions after (the user's own order).
    SiblingOrder order = SiblingOrder::ByName;
};

struct MergeSummary {
    int changedElsewhere = 0; // nodes the other version added, removed, renamed, moved or edited
    int copiesKept = 0;       // notes edited on both sides where the edits overlap
    int namesKept = 0;        // nodes renamed differently on both sides: this side's name stays
    QStringList copyNames;    // the names the copies were given

    bool clean() const { return copiesKept == 0; }
    // "4 notes changed elsewhere, 1 kept as a copy", for the status bar and the command line.
    QString text() const;
};

struct MergedNotes {
    NodeTree tree;
    Node *focus = nullptr; // where `oursFocus` went, or null
    MergeSummary summary;
};

// A copy of the tree's records and shape; the bodies' bytes are shared
// (copied only when one side changes them). Made without recursion, so a
// tree nested thousands deep is copied too. When `mark` is a node of the
// tree, `markCopy` is set to its copy.
NodeTree copyTree(const NodeTree &tree, const Node *mark = nullptr, Node **markCopy = nullptr);

// Merges the changes from `base` to `ours` and from `base` to `theirs` into
// a new tree (see NodeMatching for how nodes are recognised). Every change of
// either side is taken: nodes added, removed, renamed, moved and edited, the
// Kind and Id of a record. A note edited on both sides is merged paragraph by
// paragraph (mergeBodies); where the edits overlap ours stays, and theirs is
// kept beside it as "NAME (changed elsewhere, DATE)". A node one side
// removed that the other changed (or put something under) is kept. Where
// both sides moved or renamed the same node differently, ours wins. What is
// view state (expanded, caret, top line) is ours. merge(A, A, A) is A.
// The trees are only read; the result shares their bodies' bytes.
MergedNotes mergeNotes(const NodeTree &base, const NodeTree &ours, const Node *oursFocus, const NodeTree &theirs,
                       const MergeOptions &options);

} // namespace corvanta
