#include "merge/BodyMerge.h"

#include "merge/ParagraphKeys.h"
#include "notebody/BodyCodec.h"

#include <algorithm>

namespace corvanta {
namespace {

// The three-way rule for one value: a change of one side is taken, the same
// change of both once; none when both changed it differently.
template <typename T> std::optional<T> mergeValue(const T &base, const T &ours, const T &theirs)
{
    if (ours == theirs || theirs == base)
        return ours;
    if (ours == base)
        return theirs;
    return std::nullopt;
}

// Of two tables that only grow (text styles, lists), the one that begins
// with the other; none when they went apart.
template <typename Table, typename Size, typename At>
std::optional<Table> longerOf(const Table &a, const Table &b, Size size, At at)
{
    const Table &shorter = size(a) <= size(b) ? a : b;
    const Table &longer = size(a) <= size(b) ? b : a;
    for (int i = 0; i < size(shorter); ++i) {
        if (!(at(shorter, i) == at(longer, i)))
            return std::nullopt;
    }
    return longer;
}

std::optional<TextStyleSheet> commonStyles(const NoteBody &base, const NoteBody &ours, const NoteBody &theirs)
{
    const auto size = [](const TextStyleSheet &sheet) { return sheet.count(); };
    const auto at = [](const TextStyleSheet &sheet, int i) { return sheet.at(i); };
    const std::optional<TextStyleSheet> sides = longerOf(ours.styles, theirs.styles, size, at);
    return sides ? longerOf(base.styles, *sides, size, at) : std::nullopt;
}

std::optional<std::vector<ListFormat>> commonLists(const NoteBody &base, const NoteBody &ours, const NoteBody &theirs)
{
    const auto size = [](const std::vector<ListFormat> &lists) { return int(lists.size()); };
    const auto at = [](const std::vector<ListFormat> &lists, int i) { return lists[size_t(i)]; };
    const std::optional<std::vector<ListFormat>> sides = longerOf(ours.lists, theirs.lists, size, at);
    return sides ? longerOf(base.lists, *sides, size, at) : std::nullopt;
}

} // namespace

std::optional<QByteArray> mergeBodies(QByteArrayView baseBytes, QByteArrayView oursBytes, QByteArrayView theirsBytes)
{
    const DecodedBody base = decodeBody(baseBytes);
    const DecodedBody ours = decodeBody(oursBytes);
    const DecodedBody theirs = decodeBody(theirsBytes);
    if (!base.ok() || !ours.ok() || !theirs.ok())
        return std::nullopt;
    NoteBody merged;
    std::optional<TextStyleSheet> styles = commonStyles(base.body, ours.body, theirs.body);
    std::optional<std::vector<ListFormat>> lists = commonLists(base.body, ours.body, theirs.body);
    const std::optional<QUuid> identity = mergeValue(base.body.identity, ours.body.identity, theirs.body.identity);
    // Tables and code blocks are merged only where no side changed their
    // table: a cell's paragraphs name their table by its place there.
    const bool sameBlocks = base.body.blocks == ours.body.blocks && ours.body.blocks == theirs.body.blocks;
    if (!styles || !lists || !identity || !sameBlocks)
        return std::nullopt;
    merged.blocks = ours.body.blocks;
    merged.styles = std::move(*styles);
    merged.lists = std::move(*lists);
    merged.identity = *identity;

    ParagraphKeys keys;
    const Sequence baseKeys = keys.keysOf(base.body);
    const Sequence oursKeys = keys.keysOf(ours.body);
    const Sequence theirsKeys = keys.keysOf(theirs.body);
    const std::vector<MergedStretch> stretches = mergeSequences(baseKeys, oursKeys, theirsKeys);
    for (const MergedStretch &stretch : stretches) {
        const NoteBody *from = nullptr;
        switch (stretch.source) {
        case MergedStretch::Conflict:
            return std::nullopt;
        case MergedStretch::Base:
            from = &base.body;
            break;
        case MergedStretch::Ours:
            from = &ours.body;
            break;
        case MergedStretch::Theirs:
            from = &theirs.body;
            break;
        }
        std::copy(from->paragraphs.begin() + stretch.begin, from->paragraphs.begin() + stretch.end,
                  std::back_inserter(merged.paragraphs));
    }
    QByteArray bytes = encodeBody(merged);
    // A table's cells stand in order, each once: a merge of two sides'
    // paragraphs that broke that is no merge, and both sides are kept.
    if (!decodeBody(bytes).ok())
        return std::nullopt;
    return bytes;
}

} // namespace corvanta
