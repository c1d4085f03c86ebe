/*
 * Lists the differences between two trees by flattening both, matching their nodes and walking
 * each tree once. The first walk reports the older tree's nodes without a partner as removed and
 * compares name, parent and body of the others. The second reports the newer tree's unmatched
 * nodes as added. Bodies that differ are decoded and compared as sequences of paragraph numbers.
 */
#include "merge/TreeDiff.h"

#include "merge/NodeMatching.h"
#include "merge/ParagraphKeys.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"

namespace corvanta {
namespace {

QString paragraphText(const Paragraph &paragraph)
{
    NoteBody one;
    one.paragraphs.push_back(paragraph);
    return bodyToPlainText(one);
}

// The paragraphs only one of two bodies has, by the longest common run.
void changedParagraphs(const Node &before, const Node &after, NodeChange &change)
{
    const DecodedBody a = decodeBody(before.Content);
    const DecodedBody b = decodeBody(after.Content);
    if (!a.ok() || !b.ok())
        return;
    // One table numbers both bodies, so a number means the same in each. The two calls may run in
    // either order, since the numbers are only tested for equality.
    ParagraphKeys keys;
    const std::vector<int> kept = matchSequences(keys.keysOf(a.body), keys.keysOf(b.body));
    std::vector<bool> stays(b.body.paragraphs.size(), false);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] < 0)
            change.removedParagraphs.append(paragraphText(a.body.paragraphs[i]));
        else
            stays[size_t(kept[i])] = true;
    }
    for (size_t i = 0; i < stays.size(); ++i) {
        if (!stays[i])
            change.addedParagraphs.append(paragraphText(b.body.paragraphs[i]));
    }
}

QHash<const Node *, int> indexesOf(const FlatTree &tree)
{
    QHash<const Node *, int> indexes;
    indexes.reserve(tree.size());
    for (int i = 0; i < tree.size(); ++i)
        indexes.insert(&tree.node(i), i);
    return indexes;
}

} // namespace

std::vector<NodeChange> diffNotes(const NodeTree &beforeTree, const NodeTree &afterTree)
{
    const FlatTree before(beforeTree);
    const FlatTree after(afterTree);
    const NodeMatching matching = matchNodes(before, after);
    // In the tree's order, as the user sees it.
    std::vector<NodeChange> changes;
    // The walk goes in tree order while the entries lie level by level, so a node's address has to
    // lead to its entry.
    const QHash<const Node *, int> indexOf = indexesOf(before);
    for (const Node *node = beforeTree.first(); node; node = beforeTree.next(node)) {
        const int b = indexOf.value(node);
        const int s = matching.toSide[size_t(b)];
        if (s < 0) {
            changes.push_back({NodeChange::Removed, node, nullptr, {}, {}});
            continue;
        }
        const Node &now = after.node(s);
        if (now.rec.nameBytes() != node->rec.nameBytes())
            changes.push_back({NodeChange::Renamed, node, &now, {}, {}});
        // Parents are compared through the matching: if the parent's entry 2 became 5, a child
        // under 5 has not moved, even when its parent has. A removed parent gives -1, so a child
        // that outlives it counts as moved.
        if (matching.toSide[size_t(before.parent(b))] != after.parent(s))
            changes.push_back({NodeChange::Moved, node, &now, {}, {}});
        if (now.Content != node->Content) {
            NodeChange edited{NodeChange::Edited, node, &now, {}, {}};
            changedParagraphs(*node, now, edited);
            changes.push_back(std::move(edited));
        }
    }
    const QHash<const Node *, int> sideIndexOf = indexesOf(after);
    for (const Node *node = afterTree.first(); node; node = afterTree.next(node)) {
        if (matching.toBase[size_t(sideIndexOf.value(node))] < 0)
            changes.push_back({NodeChange::Added, nullptr, node, {}, {}});
    }
    return changes;
}

} // namespace corvanta
