/*
 * Turns on shaping caches for wanted blocks once two frames in a row show the same block range,
 * then marks that stretch dirty so that it is laid out again with the cache on.
 */
#include "editor/ShapingKeeper.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace corvanta {

void keepShaping(const QTextBlock &block)
{
    block.layout()->setCacheEnabled(true);
}

void ShapingKeeper::frame(QTextDocument &document, int first, int last,
                          const std::function<bool(const QTextBlock &)> &wanted)
{
    const bool still = first == m_first && last == m_last;
    m_first = first;
    m_last = last;
    if (!still)
        return;
    int from = -1, to = -1;
    for (QTextBlock block = document.findBlockByNumber(first); block.isValid() && block.blockNumber() <= last;
         block = block.next()) {
        // Blocks that already keep their shaping are skipped, so the repaint this causes finds
        // nothing new to mark and does not cause another.
        if (block.layout()->cacheEnabled() || !wanted(block))
            continue;
        keepShaping(block);
        if (from < 0)
            from = block.position();
        to = block.position() + block.length();
    }
    if (from >= 0)
        document.markContentsDirty(from, std::min(to, document.characterCount()) - from);
}

} // namespace corvanta
