#include "merge/SequenceMerge.h"

#include <algorithm>

namespace corvanta {
namespace {

// An item's place in a vector, from the int arithmetic the walk does (a
// place is never negative).
size_t place(int i)
{
    return size_t(i);
}

// The diagonal a round of the walk came from to reach diagonal `k` in the
// furthest x of the round before (`before`, `offset` its diagonal 0).
bool cameDown(const std::vector<int> &before, int offset, int k, int round)
{
    return k == -round || (k != round && before[place(offset + k - 1)] < before[place(offset + k + 1)]);
}

// Back along the walk that reached (n, m) in round `rounds`, from the
// furthest x of each round: each snake's diagonal run is a match of
// a[aBegin + x] with b[bBegin + y].
void traceBack(const std::vector<std::vector<int>> &trace, int offset, int n, int m, int rounds, int aBegin, int bBegin,
               std::vector<int> &match)
{
    int cx = n;
    int cy = m;
    const auto snakeDownTo = [&](int sx) {
        while (cx > sx) {
            --cx;
            --cy;
            match[place(aBegin + cx)] = bBegin + cy;
        }
    };
    for (int back = rounds; back > 0; --back) {
        const std::vector<int> &prev = trace[size_t(back)];
        const int ck = cx - cy;
        const bool down = cameDown(prev, offset, ck, back);
        const int pk = down ? ck + 1 : ck - 1;
        const int px = prev[place(offset + pk)];
        snakeDownTo(down ? px : px + 1); // where the snake starts
        cx = px;
        cy = px - pk;
    }
    // The first snake, from the start of both (cx and cy end together).
    snakeDownTo(std::max(cx - cy, 0));
}

// Myers' greedy walk over the middle part a[aBegin, aEnd) against
// b[bBegin, bEnd); fills `match` for the items on the path's diagonals.
// False when more than `maxDifferences` edits would be needed.
bool myersMatch(const Sequence &a, int aBegin, int aEnd, const Sequence &b, int bBegin, int bEnd, int maxDifferences,
                std::vector<int> &match)
{
    const int n = aEnd - aBegin;
    const int m = bEnd - bBegin;
    const int limit = std::min(n + m, maxDifferences);
    const int offset = limit + 1;
    std::vector<int> v(place(2 * limit + 3), 0);
    // The furthest x on each diagonal after each round, for the way back.
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= limit; ++d) {
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            int x = cameDown(v, offset, k, d) ? v[place(offset + k + 1)] : v[place(offset + k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && a[place(aBegin + x)] == b[place(bBegin + y)]) {
                ++x;
                ++y;
            }
            v[place(offset + k)] = x;
            if (x >= n && y >= m) {
                traceBack(trace, offset, n, m, d, aBegin, bBegin, match);
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::vector<int> matchSequences(const Sequence &a, const Sequence &b, int maxDifferences)
{
    std::vector<int> match(a.size(), -1);
    int aBegin = 0;
    int bBegin = 0;
    int aEnd = int(a.size());
    int bEnd = int(b.size());
    while (aBegin < aEnd && bBegin < bEnd && a[size_t(aBegin)] == b[size_t(bBegin)]) {
        match[size_t(aBegin)] = bBegin;
        ++aBegin;
        ++bBegin;
    }
    while (aEnd > aBegin && bEnd > bBegin && a[place(aEnd - 1)] == b[place(bEnd - 1)]) {
        --aEnd;
        --bEnd;
        match[size_t(aEnd)] = bEnd;
    }
    if (aBegin < aEnd && bBegin < bEnd)
        myersMatch(a, aBegin, aEnd, b, bBegin, bEnd, maxDifferences, match);
    return match;
}

namespace {

// Walks the three sequences side by side, a stable item or a changed
// stretch at a time.
class SequenceMerger {
public:
    SequenceMerger(const Sequence &base, const Sequence &ours, const Sequence &theirs)
        : m_base(base),
          m_ours(ours),
          m_theirs(theirs),
          m_toOurs(matchSequences(base, ours)),
          m_toTheirs(matchSequences(base, theirs))
    {
    }

    std::vector<MergedStretch> merge()
    {
        while (m_b < int(m_base.size()) || m_o < int(m_ours.size()) || m_t < int(m_theirs.size())) {
            if (stableHere()) {
                add(MergedStretch::Base, m_b, m_b + 1);
                moveTo(m_b + 1, m_o + 1, m_t + 1);
                continue;
            }
            const int next = nextStable();
            const int oEnd = next < int(m_base.size()) ? m_toOurs[size_t(next)] : int(m_ours.size());
            const int tEnd = next < int(m_base.size()) ? m_toTheirs[size_t(next)] : int(m_theirs.size());
            if (next > m_b && next - m_b == oEnd - m_o && next - m_b == tEnd - m_t)
                mergeItemByItem(next - m_b);
            else
                mergeStretch(next, oEnd, tEnd);
            moveTo(next, oEnd, tEnd);
        }
        return std::move(m_out);
    }

private:
    // A base item both sides keep, right where both sides stand.
    bool stableHere() const
    {
        return m_b < int(m_base.size()) && m_toOurs[size_t(m_b)] == m_o && m_toTheirs[size_t(m_b)] == m_t;
    }

    // The next base item both sides keep: it ends the changed stretch.
    int nextStable() const
    {
        int next = m_b;
        while (next < int(m_base.size()) && (m_toOurs[size_t(next)] < 0 || m_toTheirs[size_t(next)] < 0))
            ++next;
        return next;
    }

    // Both sides changed items in place: neighbouring paragraphs edited one
    // on each side still merge, item by item.
    void mergeItemByItem(int count)
    {
        for (int i = 0; i < count; ++i) {
            const auto bi = m_base[place(m_b + i)], oi = m_ours[place(m_o + i)], ti = m_theirs[place(m_t + i)];
            if (oi == ti || ti == bi)
                add(MergedStretch::Ours, m_o + i, m_o + i + 1);
            else if (oi == bi)
                add(MergedStretch::Theirs, m_t + i, m_t + i + 1);
            else
                add(MergedStretch::Conflict, m_o + i, m_o + i + 1);
        }
    }

    void mergeStretch(int next, int oEnd, int tEnd)
    {
        if (sameItems(m_base, m_b, next, m_ours, m_o, oEnd))
            add(MergedStretch::Theirs, m_t, tEnd);
        else if (sameItems(m_base, m_b, next, m_theirs, m_t, tEnd) || sameItems(m_ours, m_o, oEnd, m_theirs, m_t, tEnd))
            add(MergedStretch::Ours, m_o, oEnd);
        else
            add(MergedStretch::Conflict, m_o, oEnd);
    }

    static bool sameItems(const Sequence &x, int xb, int xe, const Sequence &y, int yb, int ye)
    {
        return xe - xb == ye - yb && std::equal(x.begin() + xb, x.begin() + xe, y.begin() + yb);
    }

    // Neighbouring stretches from one side join; conflicts stay apart, even
    // empty ones, since each is shown on its own.
    void add(MergedStretch::Source source, int begin, int end)
    {
        const bool conflict = source == MergedStretch::Conflict;
        if (begin == end && !conflict)
            return;
        if (!conflict && !m_out.empty() && m_out.back().source == source && m_out.back().end == begin)
            m_out.back().end = end;
        else
            m_out.push_back({source, begin, end});
    }

    void moveTo(int b, int o, int t)
    {
        m_b = b;
        m_o = o;
        m_t = t;
    }

    const Sequence &m_base;
    const Sequence &m_ours;
    const Sequence &m_theirs;
    const std::vector<int> m_toOurs;
    const std::vector<int> m_toTheirs;
    std::vector<MergedStretch> m_out;
    int m_b = 0;
    int m_o = 0;
    int m_t = 0;
};

} // namespace

std::vector<MergedStretch> mergeSequences(const Sequence &base, const Sequence &ours, const Sequence &theirs)
{
    return SequenceMerger(base, ours, theirs).merge();
}

} // namespace corvanta
