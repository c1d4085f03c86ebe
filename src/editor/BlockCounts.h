#pragma once

#include "notebody/TextCounts.h"

#include <vector>

class QTextDocument;

namespace corvanta {

// The words and characters of a document kept block by block, so that a
// count after an edit reads only the blocks the edits since the last count
// touched, not the whole note: the status bar's counts cost what the typing
// did, whatever the note's size. Every change of the document must be told
// (contentsChange); anything else, such as another document, is a reset.
class BlockCounts {
public:
    // Everything is counted again at the next total().
    void reset(const QTextDocument &document);
    // The document changed as QTextDocument::contentsChange tells.
    void changed(const QTextDocument &document, int position, int removed, int added);
    // The whole document's counts.
    TextCounts total(const QTextDocument &document);

private:
    void markDirty(int from, int to);

    std::vector<TextCounts> m_blocks; // by block number; those in the dirty range may be stale
    TextCounts m_total;               // the sum of m_blocks
    int m_dirtyFrom = 0;              // [m_dirtyFrom, m_dirtyTo] waits to be counted
    int m_dirtyTo = -1;
};

} // namespace corvanta
