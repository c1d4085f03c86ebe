#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace corvanta {

// Items of a sequence stand as numbers: equal numbers are equal items.
using Sequence = std::vector<std::uint32_t>;

// For each item of `a`, the index of the item of `b` it stays as, or -1 where
// it was removed or changed: a longest common subsequence, by Myers' method
// after the common beginning and end are set aside, in O((N + M) D) time for
// D differences. Past `maxDifferences` the middle is taken as replaced whole,
// so two unrelated long sequences cost O((N + M) maxDifferences), not N x M.
std::vector<int> matchSequences(const Sequence &a, const Sequence &b, int maxDifferences = 1000);

// One stretch of a three-way merge: the items to write, taken from one side,
// or a place where both sides changed the same stretch differently.
struct MergedStretch {
    enum Source { Base, Ours, Theirs, Conflict };
    Source source = Base;
    int begin = 0; // in the side it is taken from (Ours for a conflict)
    int end = 0;
};

// Merges the changes from `base` to `ours` and from `base` to `theirs`:
// where only one side changed a stretch, its change is taken; where both made
// the same change, it is taken once; anything else is a conflict. The
// stretches, written in order, give the merged sequence.
std::vector<MergedStretch> mergeSequences(const Sequence &base, const Sequence &ours, const Sequence &theirs);

} // namespace corvanta
