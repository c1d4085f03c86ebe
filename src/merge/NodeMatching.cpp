#include "merge/NodeMatching.h"

#include "merge/SequenceMerge.h"

#include <QHash>

#include <deque>
#include <unordered_map>

namespace corvanta {

FlatTree::FlatTree(const NodeTree &tree)
{
    entries.reserve(size_t(tree.nodeCount()) + 1);
    entries.push_back({tree.root(), -1, 1, tree.root()->childCount()});
    for (size_t i = 0; i < entries.size(); ++i) {
        const Node *node = entries[i].node;
        entries[i].firstChild = int(entries.size());
        entries[i].childCount = node->childCount();
        for (const auto &child : node->children())
            entries.push_back({child.get(), int(i), 0, 0});
    }
    m_hashes.resize(entries.size());
    m_hashed.resize(entries.size());
}

size_t FlatTree::contentHash(int i) const
{
    if (!m_hashed[size_t(i)]) {
        m_hashes[size_t(i)] = qHash(node(i).Content, QHashSeed::globalSeed());
        m_hashed[size_t(i)] = true;
    }
    return m_hashes[size_t(i)];
}

namespace {

// What a step of the matching compares.
enum Parts { Name = 1, Id = 2, Content = 4, Size = 8 };

struct Step {
    int parts = 0;
    bool onlyUnique = false; // pair only a key found once on each side
};

size_t keyHash(const FlatTree &tree, int i, int parts)
{
    const Node &node = tree.node(i);
    size_t h = qHash(node.rec.Kind, QHashSeed::globalSeed());
    if (parts & Name)
        h = qHashMulti(h, node.rec.nameBytes());
    if (parts & Id)
        h = qHashMulti(h, node.rec.Id);
    if (parts & Content)
        h = qHashMulti(h, tree.contentHash(i));
    if (parts & Size)
        h = qHashMulti(h, node.Content.size());
    return h;
}

bool sameKey(const Node &a, const Node &b, int parts)
{
    return a.rec.Kind == b.rec.Kind && (!(parts & Name) || a.rec.nameBytes() == b.rec.nameBytes()) &&
        (!(parts & Id) || a.rec.Id == b.rec.Id) && (!(parts & Content) || a.Content == b.Content);
}

class Matcher {
public:
    Matcher(const FlatTree &base, const FlatTree &side) : m_base(base), m_side(side)
    {
        m_result.toSide.assign(size_t(base.size()), -1);
        m_result.toBase.assign(size_t(side.size()), -1);
    }

    NodeMatching run()
    {
        pair(0, 0);
        static constexpr Step Local[] = {{Name | Id | Content}, {Name | Id}, {Id | Content}, {Id, true}};
        static constexpr Step Across[] = {{Name | Id | Content}, {Id | Content}, {Name | Id}};
        // Each round after the first only starts from pairs found across
        // the tree; a handful covers moves within moves.
        for (int round = 0; round < 4; ++round) {
            while (!m_queue.empty()) {
                const auto [b, s] = m_queue.front();
                m_queue.pop_front();
                const FlatTree::Entry &be = m_base.entries[size_t(b)];
                const FlatTree::Entry &se = m_side.entries[size_t(s)];
                alignChildren(be.firstChild, be.childCount, se.firstChild, se.childCount);
                for (const Step &step : Local)
                    matchStep(step, be.firstChild, be.firstChild + be.childCount, se.firstChild,
                              se.firstChild + se.childCount);
            }
            const size_t before = m_pairs;
            for (const Step &step : Across)
                matchStep(step, 1, m_base.size(), 1, m_side.size());
            if (m_pairs == before)
                break;
        }
        return std::move(m_result);
    }

private:
    void pair(int b, int s)
    {
        m_result.toSide[size_t(b)] = s;
        m_result.toBase[size_t(s)] = b;
        m_queue.emplace_back(b, s);
        ++m_pairs;
    }

    // Children that kept their place, name and Id, in their order: a
    // longest common run, so that among children alike each keeps its place;
    // the body's size stands for the body, which is not hashed for this.
    void alignChildren(int bFirst, int bCount, int sFirst, int sCount)
    {
        if (bCount == 0 || sCount == 0)
            return;
        const int parts = Name | Id | Size;
        Sequence baseKeys(size_t(bCount), 0);
        Sequence sideKeys(size_t(sCount), 0);
        for (int i = 0; i < bCount; ++i)
            baseKeys[size_t(i)] = std::uint32_t(keyHash(m_base, bFirst + i, parts));
        for (int i = 0; i < sCount; ++i)
            sideKeys[size_t(i)] = std::uint32_t(keyHash(m_side, sFirst + i, parts));
        const std::vector<int> kept = matchSequences(baseKeys, sideKeys, 200);
        for (int i = 0; i < bCount; ++i) {
            const int b = bFirst + i;
            const int s = kept[size_t(i)] < 0 ? -1 : sFirst + kept[size_t(i)];
            if (s >= 0 && sameKey(m_base.node(b), m_side.node(s), parts))
                pair(b, s);
        }
    }

    struct Bucket {
        std::vector<int> entries;
        size_t next = 0;
        int sideCount = 0;
    };
    using Buckets = std::unordered_map<size_t, Bucket>;

    // Pairs the unmatched base entries in [bBegin, bEnd) with the unmatched
    // side entries in [sBegin, sEnd) whose keys agree, in order.
    void matchStep(const Step &step, int bBegin, int bEnd, int sBegin, int sEnd)
    {
        if (bBegin == bEnd || sBegin == sEnd)
            return;
        Buckets buckets = unmatchedBase(step, bBegin, bEnd);
        if (buckets.empty())
            return;
        if (step.onlyUnique)
            countSide(buckets, step, sBegin, sEnd);
        for (int s = sBegin; s < sEnd; ++s) {
            if (m_result.toBase[size_t(s)] >= 0)
                continue;
            const auto found = buckets.find(keyHash(m_side, s, step.parts));
            if (found == buckets.end())
                continue;
            Bucket &bucket = found->second;
            if (!step.onlyUnique || (bucket.entries.size() == 1 && bucket.sideCount == 1))
                pairFirstAlike(bucket, s, step.parts);
        }
    }

    // The unmatched base entries of [bBegin, bEnd) by their key.
    Buckets unmatchedBase(const Step &step, int bBegin, int bEnd) const
    {
        Buckets buckets;
        for (int b = bBegin; b < bEnd; ++b) {
            if (m_result.toSide[size_t(b)] < 0)
                buckets[keyHash(m_base, b, step.parts)].entries.push_back(b);
        }
        return buckets;
    }

    // How many unmatched side entries of [sBegin, sEnd) fall in each bucket.
    void countSide(Buckets &buckets, const Step &step, int sBegin, int sEnd) const
    {
        for (int s = sBegin; s < sEnd; ++s) {
            if (m_result.toBase[size_t(s)] >= 0)
                continue;
            if (auto found = buckets.find(keyHash(m_side, s, step.parts)); found != buckets.end())
                ++found->second.sideCount;
        }
    }

    // Pairs side entry `s` with the bucket's first unmatched base entry
    // whose key truly agrees (hashes may collide).
    void pairFirstAlike(Bucket &bucket, int s, int parts)
    {
        while (bucket.next < bucket.entries.size() && m_result.toSide[size_t(bucket.entries[bucket.next])] >= 0)
            ++bucket.next;
        for (size_t k = bucket.next; k < bucket.entries.size(); ++k) {
            const int b = bucket.entries[k];
            if (m_result.toSide[size_t(b)] < 0 && sameKey(m_base.node(b), m_side.node(s), parts)) {
                pair(b, s);
                return;
            }
        }
    }

    const FlatTree &m_base;
    const FlatTree &m_side;
    NodeMatching m_result;
    std::deque<std::pair<int, int>> m_queue;
    size_t m_pairs = 0;
};

} // namespace

NodeMatching matchNodes(const FlatTree &base, const FlatTree &side)
{
    return Matcher(base, side).run();
}

} // namespace corvanta
