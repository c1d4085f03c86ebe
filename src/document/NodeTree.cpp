#include "document/NodeTree.h"

#include "document/Cp1252.h"

#include <QList>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace corvanta {

// Room for up to `capacity` nodes behind a small header, handed out in order.
// It counts its holders: the nodes made in it and, while filling it, the
// arena; the last one to let go frees it.
class NodeBlock {
public:
    static NodeBlock *create(int capacity)
    {
        // A block of a large page's worth of nodes takes exactly one large
        // page, aligned to it: one page fault instead of five hundred.
        const bool large = capacity == largePageCapacity();
        const std::size_t bytes = large ? LargePage : HeaderSize + std::size_t(capacity) * sizeof(Node);
        const std::size_t alignment = large ? LargePage : HeaderSize;
        void *memory = ::operator new(bytes, std::align_val_t(alignment));
#if defined(MADV_HUGEPAGE)
        if (large)
            ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        return new (memory) NodeBlock(capacity, alignment);
    }

    static int largePageCapacity()
    {
        return int((LargePage - HeaderSize) / sizeof(Node));
    }

    bool isFull() const
    {
        return m_used == m_capacity;
    }

    // Raw room for the next node, which becomes a holder; the caller
    // constructs the node there.
    void *take()
    {
        ++m_holders;
        return reinterpret_cast<char *>(this) + HeaderSize + std::size_t(m_used++) * sizeof(Node);
    }

    void release()
    {
        if (--m_holders > 0)
            return;
        const std::size_t alignment = m_alignment;
        this->~NodeBlock();
        ::operator delete(static_cast<void *>(this), std::align_val_t(alignment));
    }

private:
    static constexpr std::size_t LargePage = std::size_t(2) << 20;
    static constexpr std::size_t HeaderSize = 64;

    NodeBlock(int capacity, std::size_t alignment) : m_alignment(alignment), m_capacity(capacity) {}

    std::size_t m_alignment;
    int m_capacity;
    int m_used = 0;
    int m_holders = 1; // the arena, until the block is full or the arena is gone
};
static_assert(sizeof(NodeBlock) <= 64 && alignof(Node) <= 64);

void Node::operator delete(Node *node, std::destroying_delete_t)
{
    NodeBlock *block = node->m_block;
    node->~Node();
    if (block)
        block->release();
    else
        ::operator delete(static_cast<void *>(node));
}

NodeArena::~NodeArena()
{
    if (m_block)
        m_block->release();
}

std::unique_ptr<Node> NodeArena::make()
{
    if (!m_block || m_block->isFull()) {
        // Let go of the full block before asking for the next: should that
        // fail, the arena holds no block to let go of a second time.
        if (NodeBlock *full = std::exchange(m_block, nullptr))
            full->release();
        m_block = NodeBlock::create(m_nextCapacity);
        m_nextCapacity = std::min(m_nextCapacity * 2, NodeBlock::largePageCapacity());
    }
    auto node = std::unique_ptr<Node>(new (m_block->take()) Node);
    node->m_block = m_block;
    return node;
}

int compareNodeNames(QByteArrayView a, QByteArrayView b)
{
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 'a' && byte <= 'z') ? byte - ('a' - 'A') : int(byte);
    };
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int diff = fold(a[i]) - fold(b[i]);
        if (diff != 0)
            return diff;
    }
    return int(a.size() - b.size());
}

namespace {

// A name's characters as the tree's order weighs them: ASCII letters folded,
// a Windows-1252 character as its byte, any other after all bytes.
std::vector<char32_t> nameWeights(const QString &name)
{
    std::vector<char32_t> weights;
    weights.reserve(size_t(name.size()));
    for (char32_t c : name.toUcs4()) {
        const int byte = c < 0x10000 ? cp1252Byte(char16_t(c)) : -1;
        if (byte >= 'a' && byte <= 'z')
            weights.push_back(char32_t(byte - ('a' - 'A')));
        else
            weights.push_back(byte >= 0 ? char32_t(byte) : 0x100 + c);
    }
    return weights;
}

} // namespace

int compareNodeNames(const TNodeRec &a, const TNodeRec &b)
{
    if (a.FullName.isEmpty() && b.FullName.isEmpty())
        return compareNodeNames(a.nameBytes(), b.nameBytes());
    const std::vector<char32_t> left = nameWeights(a.name());
    const std::vector<char32_t> right = nameWeights(b.name());
    const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    if (l != left.end() && r != right.end())
        return *l < *r ? -1 : 1;
    return int(left.size()) - int(right.size());
}

Node::~Node()
{
    // A crafted file can nest nodes a hundred thousand deep; free such a chain
    // without recursing once per level. Should memory for the list run short
    // (a destructor must not throw), what is left is freed as it goes out of
    // scope, recursing where the list could not grow; the children already
    // listed have left empty places behind.
    std::vector<std::unique_ptr<Node>> pending = std::move(m_children);
    try {
        while (!pending.empty()) {
            std::unique_ptr<Node> node = std::move(pending.back());
            pending.pop_back();
            if (!node)
                continue;
            for (auto &child : node->m_children)
                pending.push_back(std::move(child));
            node->m_children.clear();
        }
    } catch (const std::bad_alloc &) {
    }
}

void Node::renumberFrom(int index)
{
    for (size_t i = size_t(index); i < m_children.size(); ++i)
        m_children[i]->m_row = int(i);
}

int Node::depth() const
{
    int depth = -1;
    for (const Node *node = m_parent; node; node = node->m_parent)
        ++depth;
    return depth;
}

Node *Node::appendChild(std::unique_ptr<Node> child)
{
    return insertChild(childCount(), std::move(child));
}

void Node::adoptChildren(std::vector<std::unique_ptr<Node>> &children)
{
    m_children.reserve(m_children.size() + children.size());
    for (std::unique_ptr<Node> &child : children) {
        child->m_parent = this;
        child->m_row = int(m_children.size());
        m_children.push_back(std::move(child));
    }
    children.clear();
}

Node *Node::insertChild(int index, std::unique_ptr<Node> child)
{
    child->m_parent = this;
    Node *raw = child.get();
    m_children.insert(m_children.begin() + index, std::move(child));
    renumberFrom(index);
    return raw;
}

std::unique_ptr<Node> Node::takeChild(int index)
{
    std::unique_ptr<Node> child = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    renumberFrom(index);
    child->m_parent = nullptr;
    child->m_row = 0;
    return child;
}

void Node::clearChildren()
{
    m_children.clear();
}

void Node::sortChildren()
{
    const auto before = [](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) {
        return compareNodeNames(a->rec, b->rec) < 0;
    };
    // Files are saved in this order, so a loaded sibling group is nearly
    // always sorted already: one pass says so without the merge buffer a
    // stable sort allocates.
    if (std::is_sorted(m_children.begin(), m_children.end(), before))
        return;
    std::stable_sort(m_children.begin(), m_children.end(), before);
    renumberFrom(0);
}

Node *Node::nextInWalk(const Node *root) const
{
    if (!m_children.empty())
        return m_children.front().get();
    for (const Node *node = this; node && node != root; node = node->m_parent) {
        const Node *parent = node->m_parent;
        if (!parent)
            break;
        if (node->m_row + 1 < parent->childCount())
            return parent->child(node->m_row + 1);
    }
    return nullptr;
}

NodeTree::NodeTree() : m_root(std::make_unique<Node>()) {}

void NodeTree::forEach(const std::function<void(Node *)> &visit) const
{
    for (Node *node = first(); node; node = next(node))
        visit(node);
}

void NodeTree::forEachWithDepth(const std::function<void(Node *, int)> &visit) const
{
    std::vector<const Node *> ancestors{m_root.get()};
    for (Node *node = first(); node; node = next(node)) {
        while (ancestors.back() != node->parent())
            ancestors.pop_back();
        visit(node, int(ancestors.size()) - 1);
        ancestors.push_back(node);
    }
}

int NodeTree::nodeCount() const
{
    int count = 0;
    forEach([&count](Node *) { ++count; });
    return count;
}

void NodeTree::sortAll()
{
    m_root->sortChildren();
    forEach([](Node *node) { node->sortChildren(); });
}

NodeTree::Counts NodeTree::count() const
{
    Counts counts;
    forEach([&counts](Node *node) { node->rec.isNote() ? ++counts.notes : ++counts.notebooks; });
    return counts;
}

NodeTree::Counts NodeTree::countSubtree(const Node *node)
{
    Counts counts;
    node->rec.isNote() ? ++counts.notes : ++counts.notebooks;
    for (const Node *walk = node->nextInWalk(node); walk; walk = walk->nextInWalk(node))
        walk->rec.isNote() ? ++counts.notes : ++counts.notebooks;
    return counts;
}

} // namespace corvanta
