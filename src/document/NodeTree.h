#pragma once

#include "document/NodeRec.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace corvanta {

class NodeBlock;

// One notebook or note page. A node owns its record, its body bytes and its
// children; the tree's invisible root owns the top-level nodes.
class Node {
public:
    Node() = default;
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;
    ~Node();
    // A node made by a NodeArena gives its place back to its block; any other
    // goes back to the heap.
    static void operator delete(Node *node, std::destroying_delete_t);

    TNodeRec rec;
    bool expanded : 1 = false; // the tree's expanded state, refreshed into rec on save
private:
    // Shares four bytes with `expanded` right after the record: a loaded file
    // has a hundred thousand nodes, and this keeps each node smaller.
    int m_row : 31 = 0;

public:
    // The note body, opaque here. A body read from a file shares the reader's
    // buffer (see FileBuffer): its bytes are not followed by '\0'.
    QByteArray Content;

    Node *parent() const { return m_parent; }
    const std::vector<std::unique_ptr<Node>> &children() const { return m_children; }
    int childCount() const { return int(m_children.size()); }
    Node *child(int i) const { return m_children[size_t(i)].get(); }
    // Position among its siblings (0 for a first child or first top-level node).
    int position() const { return m_row; }
    // 0 for a top-level node; the root itself is -1.
    int depth() const;
    bool isRoot() const { return m_parent == nullptr; }

    Node *appendChild(std::unique_ptr<Node> child);
    // Appends `children` in their order with one allocation for the list;
    // `children` is left empty, its room kept for the next use.
    void adoptChildren(std::vector<std::unique_ptr<Node>> &children);
    Node *insertChild(int index, std::unique_ptr<Node> child);
    std::unique_ptr<Node> takeChild(int index);
    void clearChildren();
    // Sorts the children (not deeper) in the tree's name order.
    void sortChildren();

    // The next node of the depth-first pre-order walk below `root`, or null.
    Node *nextInWalk(const Node *root) const;

private:
    void renumberFrom(int index);

    friend class NodeArena;

    Node *m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    NodeBlock *m_block = nullptr; // the arena block holding this node, or null
};

// Makes the many nodes of a file being read in a few large blocks instead of
// one heap block each: a small fraction of the allocations and page faults.
// The nodes are owned like any other (std::unique_ptr<Node>) and may outlive
// the arena; a block is freed with the last of its nodes.
class NodeArena {
public:
    NodeArena() = default;
    NodeArena(const NodeArena &) = delete;
    NodeArena &operator=(const NodeArena &) = delete;
    ~NodeArena();

    std::unique_ptr<Node> make();

private:
    NodeBlock *m_block = nullptr; // the block being filled
    int m_nextCapacity = 32;      // nodes in the next block; grows to a large page's worth
};

// The tree's order of sibling names: ASCII letters folded to capitals, then a
// byte comparison; of two names equal over the shorter length, the shorter
// comes first. Bytes above 127 are compared as they are.
int compareNodeNames(QByteArrayView a, QByteArrayView b);
// The same order over whole names: a character of Windows-1252 counts as its
// byte (so names the record holds keep the order above), any other character
// after every byte, by its code point.
int compareNodeNames(const TNodeRec &a, const TNodeRec &b);

class NodeTree {
public:
    NodeTree();
    NodeTree(NodeTree &&) noexcept = default;
    NodeTree &operator=(NodeTree &&) noexcept = default;

    Node *root() const { return m_root.get(); }
    bool isEmpty() const { return m_root->childCount() == 0; }
    Node *first() const { return isEmpty() ? nullptr : m_root->child(0); }
    Node *next(const Node *node) const { return node->nextInWalk(m_root.get()); }
    void clear() { m_root->clearChildren(); }

    // Pre-order walk over every node, collapsed ones included.
    void forEach(const std::function<void(Node *)> &visit) const;
    // The same walk with each node's depth (0 for the top level), worked out
    // along the way so a file nested thousands deep is still one pass.
    void forEachWithDepth(const std::function<void(Node *, int depth)> &visit) const;
    int nodeCount() const;
    // Sorts every sibling list, stably, in the tree's name order.
    void sortAll();

    // Counts by the reader's rule: Kind 2 is a note page, anything else a notebook.
    struct Counts {
        int notebooks = 0;
        int notes = 0;
    };
    Counts count() const;
    static Counts countSubtree(const Node *node);

private:
    std::unique_ptr<Node> m_root;
};

} // namespace corvanta
