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

std::vector<MergedStretch> mergeSequences(const Sequence &base, const Sequence &ours, const Sequence &theirs)
{
    const std::vector<int> toOurs = matchSequences(base, ours);
    const std::vector<int> toTheirs = matchSequences(base, theirs);
    const auto sameItems = [](const Sequence &x, int xb, int xe, const Sequence &y, int yb, int ye) {
        return xe - xb == ye - yb && std::equal(x.begin() + xb, x.begin() + xe, y.begin() + yb);
    };
    std::vector<MergedStretch> out;
    const auto add = [&out](MergedStretch::Source source, int begin, int end) {
        if (begin == end && source != MergedStretch::Conflict)
            return;
        if (!out.empty() && out.back().source == source && out.back().end == begin && source != MergedStretch::Conflict)
            out.back().end = end;
        else
            out.push_back({source, begin, end});
    };
    const int baseSize = int(base.size());
    int b = 0;
    int o = 0;
    int t = 0;
    while (b < baseSize || o < int(ours.size()) || t < int(theirs.size())) {
        // A base item both sides keep, right where both sides stand: stable.
        if (b < baseSize && toOurs[size_t(b)] == o && toTheirs[size_t(b)] == t) {
            add(MergedStretch::Base, b, b + 1);
            ++b;
            ++o;
            ++t;
            continue;
        }
        // The next base item both sides keep ends the changed stretch.
        int next = b;
        while (next < baseSize && (toOurs[size_t(next)] < 0 || toTheirs[size_t(next)] < 0))
            ++next;
        const int oEnd = next < baseSize ? toOurs[size_t(next)] : int(ours.size());
        const int tEnd = next < baseSize ? toTheirs[size_t(next)] : int(theirs.size());
        if (next - b == oEnd - o && next - b == tEnd - t && next > b) {
            // Both sides changed items in place: neighbouring paragraphs
            // edited one on each side still merge, item by item.
            for (int i = 0; i < next - b; ++i) {
                const auto bi = base[place(b + i)], oi = ours[place(o + i)], ti = theirs[place(t + i)];
                if (oi == ti || ti == bi)
                    add(MergedStretch::Ours, o + i, o + i + 1);
                else if (oi == bi)
                    add(MergedStretch::Theirs, t + i, t + i + 1);
                else
                    add(MergedStretch::Conflict, o + i, o + i + 1);
            }
            b = next;
            o = oEnd;
            t = tEnd;
            continue;
        }
        const bool oursSame = sameItems(base, b, next, ours, o, oEnd);
        const bool theirsSame = sameItems(base, b, next, theirs, t, tEnd);
        if (oursSame)
            add(MergedStretch::Theirs, t, tEnd);
        else if (theirsSame || sameItems(ours, o, oEnd, theirs, t, tEnd))
            add(MergedStretch::Ours, o, oEnd);
        else
            add(MergedStretch::Conflict, o, oEnd);
        b = next;
        o = oEnd;
        t = tEnd;
    }
    return out;
}

} // namespace corvanta
