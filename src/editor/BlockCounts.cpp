/*
 * Keeps m_total equal to the sum of m_blocks at every step: an entry is subtracted before it is
 * replaced, and a block that awaits counting stands there as zero or with its old value. changed()
 * reads no text; it lines the entries up with the new block numbers and widens the one dirty
 * range. total() then reads the blocks of that range and empties it.
 */
#include "editor/BlockCounts.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace corvanta {
namespace {

TextCounts &operator-=(TextCounts &counts, const TextCounts &less)
{
    counts.words -= less.words;
    counts.characters -= less.characters;
    return counts;
}

TextCounts &operator+=(TextCounts &counts, const TextCounts &more)
{
    counts.words += more.words;
    counts.characters += more.characters;
    return counts;
}

int blockNumberAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    return block.isValid() ? block.blockNumber() : document.blockCount() - 1;
}

} // namespace

void BlockCounts::reset(const QTextDocument &document)
{
    m_blocks.assign(size_t(document.blockCount()), TextCounts{});
    m_total = {};
    m_dirtyFrom = 0;
    m_dirtyTo = document.blockCount() - 1;
}

void BlockCounts::markDirty(int from, int to)
{
    if (m_dirtyFrom > m_dirtyTo) {
        m_dirtyFrom = from;
        m_dirtyTo = to;
    } else {
        m_dirtyFrom = std::min(m_dirtyFrom, from);
        m_dirtyTo = std::max(m_dirtyTo, to);
    }
}

void BlockCounts::changed(const QTextDocument &document, int position, int removed, int added)
{
    Q_UNUSED(removed);
    // The blocks [first, last] now stand where [first, oldLast] stood; the
    // blocks before are the same, those after the same but renumbered.
    const int first = blockNumberAt(document, position);
    const int last = blockNumberAt(document, position + added);
    const int shift = document.blockCount() - int(m_blocks.size());
    // The change in the block count gives the old end. Enter typed in block 3 of 10 gives first 3,
    // last 4 and shift 1, so oldLast is 3 and one entry makes way for two. An oldLast that fits no
    // range of the old entries leads to a full recount.
    const int oldLast = last - shift;
    if (oldLast < first - 1 || oldLast >= int(m_blocks.size())) {
        reset(document);
        return;
    }
    const auto begin = m_blocks.begin() + first;
    for (auto it = begin; it != m_blocks.begin() + oldLast + 1; ++it)
        m_total -= *it;
    if (shift == 0) {
        std::fill(begin, begin + (last - first + 1), TextCounts{});
    } else {
        m_blocks.erase(begin, m_blocks.begin() + oldLast + 1);
        m_blocks.insert(m_blocks.begin() + first, size_t(last) - size_t(first) + 1, TextCounts{});
    }
    if (m_dirtyFrom <= m_dirtyTo) {
        // Numbers behind the replaced blocks move along with them. One inside them falls to first,
        // which is enough because markDirty() then adds the whole of [first, last].
        const auto moved = [&](int number) {
            return number < first ? number : number > oldLast ? number + shift : first;
        };
        m_dirtyFrom = moved(m_dirtyFrom);
        m_dirtyTo = moved(m_dirtyTo);
    }
    markDirty(first, last);
}

TextCounts BlockCounts::total(const QTextDocument &document)
{
    // This is also the way in for an object that was never reset: m_blocks starts out empty, while
    // a document has at least one block.
    if (int(m_blocks.size()) != document.blockCount())
        reset(document);
    if (m_dirtyFrom <= m_dirtyTo) {
        QTextBlock block = document.findBlockByNumber(m_dirtyFrom);
        for (int number = m_dirtyFrom; number <= m_dirtyTo && block.isValid(); ++number, block = block.next()) {
            TextCounts &counted = m_blocks[size_t(number)];
            m_total -= counted;
            counted = countText(block.text());
            m_total += counted;
        }
        m_dirtyTo = m_dirtyFrom - 1;
    }
    return m_total;
}

} // namespace corvanta
