/*
 * Merges two changed versions of a node tree against their common base. The trees are flattened
 * and matched to the base, and each node found in ours or theirs becomes one entry of a list,
 * which then gets a parent, a decision whether it stays, and its fields. Parents are held as
 * indexes into that list, so places in different versions can be compared directly. Bodies that
 * both sides changed and that do not merge leave ours in place and add theirs as a second node.
 * Only at the end are real nodes made and hung together; copyTree stands apart and duplicates a
 * tree.
 */
#include "merge/TreeMerge.h"

#include "merge/BodyMerge.h"
#include "merge/NodeMatching.h"

#include <QCoreApplication>

#include <unordered_map>

namespace corvanta {

QString MergeSummary::text() const
{
    // The count goes in for %n during translation, while %1 is filled afterwards with the first
    // sentence. With 3 changed and 1 copy the untranslated text is "3 notes changed elsewhere, 1
    // kept as a copy".
    QString changed = QCoreApplication::translate("TreeMerge", "%n notes changed elsewhere", nullptr, changedElsewhere);
    if (copiesKept == 0)
        return changed;
    return QCoreApplication::translate("TreeMerge", "%1, %n kept as a copy", nullptr, copiesKept).arg(changed);
}

namespace {

// One node of the result, with the node it is in each version (-1: none).
struct Merged {
    int b = -1;
    int o = -1;
    int t = -1;
    // An index into the merged list, not into any tree; 0 is the root.
    int parent = -1;
    bool parentFromTheirs = false; // a move of theirs, or a node only theirs has
    bool oursKeptBody = false;     // ours has the base's body bytes
    bool theirsKeptBody = false;
    bool alive = false;
    bool copy = false;
    TNodeRec rec;
    QByteArray content;
    bool expanded = false;
};

// The name of theirs kept beside ours: "NAME (changed elsewhere, DATE)",
// the name shortened so that the whole fits a record.
QString copyName(QString name, const QString &date)
{
    const auto full = [&date](const QString &n) {
        return QCoreApplication::translate("TreeMerge", "%1 (changed elsewhere, %2)").arg(n, date);
    };
    // The whole translated text is measured, so the room left for the name follows the language
    // and the date. An empty name ends the loop even if the rest alone is too long.
    while (full(name).size() > TNodeRec::MaxNameLength && !name.isEmpty())
        name.chop(1);
    return full(name);
}

class TreeMerger {
public:
    TreeMerger(const NodeTree &base, const NodeTree &ours, const NodeTree &theirs, const MergeOptions &options)
        : m_base(base),
          m_ours(ours),
          m_theirs(theirs),
          m_options(options),
          m_toOurs(matchNodes(m_base, m_ours)),
          m_toTheirs(matchNodes(m_base, m_theirs)),
          m_ofB(size_t(m_base.size()), -1),
          m_ofO(size_t(m_ours.size()), -1),
          m_ofT(size_t(m_theirs.size()), -1)
    {
    }

    // The order matters: parents need the index tables gather fills, loops must be gone before
    // anything is hung under a parent, and decideAlive reads the flags compareBodies sets. Fields
    // are chosen last, for kept nodes only.
    MergedNotes run(const Node *oursFocus)
    {
        gather();
        for (size_t i = 1; i < m_merged.size(); ++i)
            chooseParent(m_merged[i]);
        breakCycles();
        compareBodies();
        decideAlive();
        // chooseFields can append copies to the list. They are complete already and belong to no
        // version, so the loop stops at the size from before.
        const size_t original = m_merged.size();
        for (size_t i = 1; i < original; ++i) {
            if (m_merged[i].alive)
                chooseFields(int(i));
        }
        return build(oursFocus);
    }

private:
    const Node &baseNode(const Merged &m) const { return m_base.node(m.b); }

    void add(int b, int o, int t)
    {
        Merged m;
        m.b = b;
        m.o = o;
        m.t = t;
        const int index = int(m_merged.size());
        if (m.b >= 0)
            m_ofB[size_t(m.b)] = index;
        if (m.o >= 0)
            m_ofO[size_t(m.o)] = index;
        if (m.t >= 0)
            m_ofT[size_t(m.t)] = index;
        m_merged.push_back(std::move(m));
    }

    // One result node per node of ours, then per node only theirs has; a
    // node both sides added alike, under the same parent, is one node.
    void gather()
    {
        // The three roots share entry 0, so a parent of 0 means the top level in every version.
        add(0, 0, 0);
        std::unordered_map<size_t, std::vector<int>> oursAdded;
        const auto addedKey = [](int parent, const Node &node, size_t contentHash) {
            return qHashMulti(size_t(parent), node.rec.Kind, node.rec.Id, node.rec.nameBytes(), contentHash);
        };
        // Entries lie level by level, so a parent has its place in the list before its children
        // ask for it. A base node that neither side has gets no entry at all.
        for (int o = 1; o < m_ours.size(); ++o) {
            const int b = m_toOurs.toBase[size_t(o)];
            add(b, o, b >= 0 ? m_toTheirs.toSide[size_t(b)] : -1);
            if (b < 0) {
                const int parent = m_ofO[size_t(m_ours.parent(o))];
                oursAdded[addedKey(parent, m_ours.node(o), m_ours.contentHash(o))].push_back(int(m_merged.size()) - 1);
            }
        }
        for (int t = 1; t < m_theirs.size(); ++t) {
            if (m_ofT[size_t(t)] >= 0)
                continue;
            const int b = m_toTheirs.toBase[size_t(t)];
            if (b < 0 && takeSameAddition(oursAdded, addedKey, t))
                continue;
            add(b, -1, t);
        }
    }

    template <typename Key>
    bool takeSameAddition(std::unordered_map<size_t, std::vector<int>> &oursAdded, const Key &key, int t)
    {
        const Node &node = m_theirs.node(t);
        // The parent of theirs was handled earlier and may itself have joined an addition of ours.
        // If both sides added the same notebook and it is entry 7, its pages are looked up under 7
        // on both sides, so a whole added branch joins level by level.
        const int parent = m_ofT[size_t(m_theirs.parent(t))];
        const auto found = oursAdded.find(key(parent, node, m_theirs.contentHash(t)));
        if (found == oursAdded.end())
            return false;
        for (const int candidate : found->second) {
            Merged &m = m_merged[size_t(candidate)];
            const Node &mine = m_ours.node(m.o);
            // An entry that already has a node of theirs is not taken again: of three identical
            // additions in theirs, two join the two in ours and the third stays a node of its own.
            if (m.t < 0 && mine.rec.nameBytes() == node.rec.nameBytes() && sameBytes(mine.Content, node.Content) &&
                mine.rec.Kind == node.rec.Kind) {
                m.t = t;
                m_ofT[size_t(t)] = candidate;
                return true;
            }
        }
        return false;
    }

    // The result's node for the base's parent of `m`: -2 for none (a node
    // the base lacks), -3 for a parent both sides removed.
    int baseParent(const Merged &m) const
    {
        // Neither value can equal a side's parent, which is 0 or more, or -1 where the side lacks
        // the node. So a node that outlives a parent both sides removed counts as moved.
        if (m.b < 0)
            return -2;
        const int p = m_ofB[size_t(m_base.parent(m.b))];
        return p >= 0 ? p : -3;
    }
    int oursParent(const Merged &m) const { return m.o >= 0 ? m_ofO[size_t(m_ours.parent(m.o))] : -1; }
    int theirsParent(const Merged &m) const { return m.t >= 0 ? m_ofT[size_t(m_theirs.parent(m.t))] : -1; }

    // Ours decides unless it lacks the node or left it where the base had it while theirs moved
    // it. With base 2, ours 2 and theirs 5 the parent is 5; with base 2, ours 3 and theirs 5 it is
    // 3.
    void chooseParent(Merged &m)
    {
        const int pB = baseParent(m);
        const int pO = oursParent(m);
        const int pT = theirsParent(m);
        m.parent = pO;
        if (pO < 0 || (pO == pB && pT >= 0 && pT != pB)) {
            m.parent = pT;
            m.parentFromTheirs = true;
        }
    }

    // Moves of the two sides can make a loop (ours put A under B, theirs B
    // under A); a node of theirs in it goes back where ours has it, or to
    // the top level.
    void breakCycles()
    {
        std::vector<char> state(m_merged.size(), 0); // 0 not seen, 1 on the walk, 2 known to reach the root
        std::vector<int> walk;
        // Each pass walks up from one node until it meets the root, a node known to reach it, or a
        // node of this same walk, which is a loop. After a loop the marks are cleared and the walk
        // is repeated, since the parents have changed. This ends because each repair uses up one
        // parent taken from theirs, and parents from ours alone cannot form a loop.
        for (size_t i = 1; i < m_merged.size(); ++i) {
            for (;;) {
                walk.clear();
                int x = int(i);
                while (x > 0 && state[size_t(x)] == 0) {
                    state[size_t(x)] = 1;
                    walk.push_back(x);
                    x = m_merged[size_t(x)].parent;
                }
                const bool loop = x > 0 && state[size_t(x)] == 1;
                for (const int w : walk)
                    state[size_t(w)] = loop ? 0 : 2;
                if (!loop)
                    break;
                // The walk may enter the loop from outside: 4, 7, 9 and then 7 again has its loop
                // from 7 on, so 4 keeps its parent.
                for (auto w = std::find(walk.begin(), walk.end(), x); w != walk.end(); ++w) {
                    Merged &m = m_merged[size_t(*w)];
                    if (m.parentFromTheirs) {
                        // oursParent gives -1 for a node ours lacks, which becomes 0, the top
                        // level.
                        m.parent = std::max(oursParent(m), 0);
                        m.parentFromTheirs = false;
                        break;
                    }
                }
            }
        }
    }

    // Each body is compared with the base's once: they are most of the bytes.
    void compareBodies()
    {
        for (Merged &m : m_merged) {
            if (m.b < 0)
                continue;
            const QByteArray &base = baseNode(m).Content;
            m.oursKeptBody = m.o >= 0 && sameBytes(m_ours.node(m.o).Content, base);
            m.theirsKeptBody = m.t >= 0 && sameBytes(m_theirs.node(m.t).Content, base);
        }
    }

    bool sameBodies(const Merged &m) const
    {
        // If just one side kept the base's body, the two must differ; if both did, they are equal.
        // Bytes are compared only when both changed. The node must exist on both sides.
        if (m.oursKeptBody || m.theirsKeptBody)
            return m.oursKeptBody == m.theirsKeptBody;
        return sameBytes(m_ours.node(m.o).Content, m_theirs.node(m.t).Content);
    }

    // Whether the side's node differs from the base's: name, kind, body or parent.
    bool changedBySide(const Merged &m, const Node &side, bool keptBody, int sideParent) const
    {
        const Node &base = baseNode(m);
        return side.rec.nameBytes() != base.rec.nameBytes() || side.rec.Kind != base.rec.Kind || !keptBody ||
            sideParent != baseParent(m);
    }

    // A node is kept when both sides have it, when it is new, when the side
    // that kept it changed it, and when anything kept lies under it.
    void decideAlive()
    {
        for (size_t i = 1; i < m_merged.size(); ++i) {
            Merged &m = m_merged[i];
            // A note that theirs removed stays if ours edited it, and goes if ours left it as it
            // was.
            if (m.b < 0 || (m.o >= 0 && m.t >= 0))
                m.alive = true;
            else if (m.o >= 0)
                m.alive = changedBySide(m, m_ours.node(m.o), m.oursKeptBody, oursParent(m));
            else if (m.t >= 0)
                m.alive = changedBySide(m, m_theirs.node(m.t), m.theirsKeptBody, theirsParent(m));
            // Counted even when the node stays because ours changed it.
            const bool removedThere = m.b >= 0 && m.o >= 0 && m.t < 0;
            const bool addedThere = m.b < 0 && m.o < 0;
            if (removedThere || addedThere || (m.b >= 0 && m.o >= 0 && m.t >= 0 && theirsChanged(m)))
                ++m_summary.changedElsewhere;
        }
        // This needs every first decision made. A notebook one side removed comes back if a kept
        // note lies under it; the climb can stop at a kept ancestor, because that one has a climb
        // of its own.
        for (size_t i = 1; i < m_merged.size(); ++i) {
            if (!m_merged[i].alive)
                continue;
            for (int p = m_merged[i].parent; p > 0 && !m_merged[size_t(p)].alive; p = m_merged[size_t(p)].parent)
                m_merged[size_t(p)].alive = true;
        }
    }

    // Theirs changed a node both sides have, other than ours did.
    bool theirsChanged(const Merged &m) const
    {
        const Node &mine = m_ours.node(m.o);
        const Node &other = m_theirs.node(m.t);
        if (!changedBySide(m, other, m.theirsKeptBody, theirsParent(m)))
            return false;
        // A change both sides made alike, such as the same new name, is not counted as coming from
        // elsewhere.
        return mine.rec.nameBytes() != other.rec.nameBytes() || mine.rec.Kind != other.rec.Kind ||
            oursParent(m) != theirsParent(m) || !sameBodies(m);
    }

    // Theirs wins only where ours left the value alone: base 1, ours 1, theirs 2 gives 2, but base
    // 1, ours 3, theirs 2 gives 3.
    template <typename T> static T pick(const T &base, const T &ours, const T &theirs)
    {
        return ours == base && theirs != base ? theirs : ours;
    }

    void chooseFields(int index)
    {
        Merged &m = m_merged[size_t(index)];
        const Node &from = m.o >= 0 ? m_ours.node(m.o) : m.t >= 0 ? m_theirs.node(m.t) : baseNode(m);
        m.rec = from.rec;
        m.content = from.Content;
        m.expanded = from.expanded;
        // Without all three versions there is nothing to weigh, so the node stays as taken from
        // the side that has it.
        if (m.b < 0 || m.o < 0 || m.t < 0)
            return;
        const Node &base = baseNode(m);
        const Node &mine = m_ours.node(m.o);
        const Node &other = m_theirs.node(m.t);
        // Names go by the same rule as pick, but when both sides chose different new names, ours
        // stays and the clash is counted.
        if (mine.rec.nameBytes() == base.rec.nameBytes())
            m.rec.NameBytes = other.rec.NameBytes;
        else if (other.rec.nameBytes() != base.rec.nameBytes() && other.rec.nameBytes() != mine.rec.nameBytes())
            ++m_summary.namesKept;
        m.rec.Kind = pick(base.rec.Kind, mine.rec.Kind, other.rec.Kind);
        m.rec.CreatedKind = pick(base.rec.CreatedKind, mine.rec.CreatedKind, other.rec.CreatedKind);
        m.rec.Id = pick(base.rec.Id, mine.rec.Id, other.rec.Id);
        // The content is already that of ours, which is right when theirs kept the base's body or
        // both bodies are equal.
        if (m.theirsKeptBody || sameBodies(m))
            return;
        if (m.oursKeptBody) {
            m.content = other.Content;
            return;
        }
        if (std::optional<QByteArray> merged = mergeBodies(base.Content, mine.Content, other.Content)) {
            m.content = std::move(*merged);
            return;
        }
        // This must stay last: it appends to the list, which may move the entries and leave the
        // reference to this one dangling.
        keepTheirsBeside(index);
    }

    void keepTheirsBeside(int index)
    {
        const Merged &m = m_merged[size_t(index)];
        const Node &other = m_theirs.node(m.t);
        Merged copy;
        copy.parent = m.parent;
        copy.alive = true;
        copy.copy = true;
        copy.rec = other.rec;
        // The name is the one already chosen for the merged node, so the copy follows a rename
        // from either side. Theirs supplies the rest of the record.
        copy.rec.setName(copyName(m.rec.name(), m_options.copyDate));
        copy.content = other.Content;
        ++m_summary.copiesKept;
        m_summary.copyNames.append(copy.rec.name());
        m_merged.push_back(std::move(copy));
    }

    MergedNotes build(const Node *oursFocus)
    {
        MergedNotes result;
        result.summary = m_summary;
        // Nodes are made in one pass and hung in a second, because a parent can come later in the
        // list than its child, as when theirs moved a note of ours into a notebook it added. The
        // plain pointers stay good after ownership passes to the tree.
        std::vector<Node *> made(m_merged.size(), nullptr);
        std::vector<std::unique_ptr<Node>> owned(m_merged.size());
        made[0] = result.tree.root();
        for (size_t i = 1; i < m_merged.size(); ++i) {
            Merged &m = m_merged[i];
            if (!m.alive)
                continue;
            owned[i] = std::make_unique<Node>();
            owned[i]->rec = m.rec;
            owned[i]->Content = std::move(m.content);
            owned[i]->expanded = m.expanded;
            made[i] = owned[i].get();
        }
        // Children in the order they were gathered: ours first, in ours' order.
        for (size_t i = 1; i < m_merged.size(); ++i) {
            // The parent was made too, since decideAlive keeps everything above a kept node and a
            // copy shares the parent of a kept one.
            if (owned[i])
                made[size_t(m_merged[i].parent)]->appendChild(std::move(owned[i]));
        }
        if (m_options.order == SiblingOrder::ByName)
            result.tree.sortAll();
        for (int o = 1; o < m_ours.size() && oursFocus; ++o) {
            // The focus is found by address, so it must point into the given ours tree. If its
            // node was dropped, the result is null.
            if (&m_ours.node(o) == oursFocus)
                result.focus = made[size_t(m_ofO[size_t(o)])];
        }
        return result;
    }

    // Members are set up in the order they are declared: the matchings read the flat trees and the
    // index tables take their sizes from them, so the trees must come first.
    FlatTree m_base;
    FlatTree m_ours;
    FlatTree m_theirs;
    const MergeOptions &m_options;
    NodeMatching m_toOurs;
    NodeMatching m_toTheirs;
    // From an entry of each version to its place in the merged list, or -1.
    std::vector<int> m_ofB;
    std::vector<int> m_ofO;
    std::vector<int> m_ofT;
    std::vector<Merged> m_merged;
    MergeSummary m_summary;
};

} // namespace

NodeTree copyTree(const NodeTree &tree, const Node *mark, Node **markCopy)
{
    NodeTree copy;
    // A stack of pairs replaces recursion, so depth costs no call stack. Taking from the back does
    // not disturb the order of siblings, as all children of a node are appended in one go.
    std::vector<std::pair<const Node *, Node *>> open{{tree.root(), copy.root()}};
    while (!open.empty()) {
        const auto [from, to] = open.back();
        open.pop_back();
        for (const auto &child : from->children()) {
            auto node = std::make_unique<Node>();
            node->rec = child->rec;
            // QByteArray shares its data until one side is written to, so this copies no bytes,
            // and sameBytes can later tell an untouched body by its address.
            node->Content = child->Content;
            node->expanded = child->expanded;
            Node *made = to->appendChild(std::move(node));
            // The caller's pointer is written only when the mark is met below the root, so it
            // should hold a sensible value beforehand.
            if (child.get() == mark && markCopy)
                *markCopy = made;
            open.emplace_back(child.get(), made);
        }
    }
    return copy;
}

MergedNotes mergeNotes(const NodeTree &base, const NodeTree &ours, const Node *oursFocus, const NodeTree &theirs,
                       const MergeOptions &options)
{
    return TreeMerger(base, ours, theirs, options).run(oursFocus);
}

} // namespace corvanta
