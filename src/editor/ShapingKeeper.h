#pragma once

#include <functional>

class QTextBlock;
class QTextDocument;

namespace corvanta {

// Qt shapes the text of a document's block again each time it paints it,
// unless the block's layout keeps its shaping. For blocks that cost much to
// shape at every repaint (code shaped in as many runs as it has colours, the
// many small cells of a table) the layout keeps it while the view stands
// still, so that typing repaints them quickly; lines that a scroll only
// passes by keep none.
class ShapingKeeper {
public:
    // Called before each frame with the blocks on screen [first, last]
    // (block numbers): on a frame that shows what the one before showed,
    // the blocks `wanted` answers yes for are laid out once more, keeping
    // their shaping from then on.
    void frame(QTextDocument &document, int first, int last, const std::function<bool(const QTextBlock &)> &wanted);

private:
    int m_first = -1;
    int m_last = -2;
};

// Makes the block's layout keep its shaping from its next layout on.
void keepShaping(const QTextBlock &block);

} // namespace corvanta
