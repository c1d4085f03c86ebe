#pragma once

#include "document/NodeTree.h"

#include <vector>

namespace corvanta {

// A tree laid out level by level: entry 0 is the invisible root, and the
// children of an entry stand next to each other in their order, so a node's
// place is an index and its children a range.
struct FlatTree {
    struct Entry {
        const Node *node = nullptr;
        int parent = -1;
        int firstChild = 0;
        int childCount = 0;
    };
    std::vector<Entry> entries;

    explicit FlatTree(const NodeTree &tree);
    int size() const { return int(entries.size()); }
    const Node &node(int i) const { return *entries[size_t(i)].node; }
    int parent(int i) const { return entries[size_t(i)].parent; }
    // The hash of a node's body, worked out the first time it is asked
    // for: most nodes are matched without it, and hashing every body costs
    // as much as reading the file.
    size_t contentHash(int i) const;

private:
    mutable std::vector<size_t> m_hashes;
    mutable std::vector<bool> m_hashed;
};

// Whether two bodies hold the same bytes; a body shared by both versions
// (unchanged since it was copied) is not compared byte by byte.
inline bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Which node of one version is which node of the other. Node Ids repeat in
// a notes file, so a node is known by its place, name and content together:
// under parents already matched, the children that kept their place are
// found as the longest common run of (kind, name, Id, body size) and paired
// (an edit in place at most), then children
// are paired by kind, name and Id with the same body, then the same name and Id (an edit), the same Id
// and body (a rename), the same name (a new Id), and an Id found once on
// each side (a rename and an edit). What is left is paired across the whole
// tree, by name, Id and body, by Id and body, then by name and Id (a move,
// a move and a rename, a move and an edit), and the children of each such
// pair are matched again under it. Ties go in tree order. Every step is a
// hash lookup per node, and there are at most a few rounds; the common run
// costs O(N D) for D changed children of one notebook, given up past 200
// (then the hash steps alone pair them). So matching takes time in
// proportion to the number of nodes (and to the bytes of the bodies, hashed
// once), never to their square.
struct NodeMatching {
    std::vector<int> toSide; // for each entry of the base, the side's entry, or -1
    std::vector<int> toBase; // for each entry of the side, the base's entry, or -1
};

NodeMatching matchNodes(const FlatTree &base, const FlatTree &side);

} // namespace corvanta
