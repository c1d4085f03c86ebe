#pragma once

#include "notebody/NoteBody.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace corvanta {

namespace bodytext {
class NativeReader;
}

// The block table of a version 3 body and the rules its paragraphs follow,
// read alike by the full decoder and by the text scan, so that both refuse
// exactly the same bodies (see docs/note-body-format.md).
namespace bodyblocks {

inline constexpr quint8 CodeBlockKind = 1, TableKind = 2;
inline constexpr qsizetype MinBlockSize = 1 + 4;      // a code block without a language name
inline constexpr qsizetype TableHeadSize = 4 + 4 + 4; // rows, columns, header rows
inline constexpr qsizetype CellSpanSize = 4 * 4;

// What is wrong with a block table or with where a paragraph stands.
enum class Fault {
    None,
    EndsEarly,
    TooManyBlocks, // the count cannot fit in the body
    UnknownKind,
    LongLanguage,
    NotUtf8,
    NoCells,      // no rows or no columns
    TooManyCells, // all tables together above MaxTableCells
    TooManySpans, // the count cannot fit in the body
    SpanOutside,  // a merged cell starts outside its table
    SpansOverlap,
    NoSuchBlock,
    CellOutsideTable, // a cell number on a paragraph that is in no table
    CellPastTable,
    CellsOutOfOrder,
    BlockSplit,     // a block's paragraphs do not stand together, in table order
    CellsUncarried, // more cells than CellsWithoutParagraphs and the paragraphs carry
};

// Reads the block table into `blocks` (emptied first).
Fault readBlocks(bodytext::NativeReader &r, std::vector<BlockFormat> &blocks);

// A text for the fault, for the decoder's message.
QString faultText(Fault fault);

// Follows the paragraphs in their order and checks where each stands:
// `block` as stored (0 none, else the index + 1), `cell` its cell number.
class BlockRuns {
public:
    explicit BlockRuns(const std::vector<BlockFormat> &blocks) : m_blocks(blocks) {}

    Fault paragraph(quint32 block, quint32 cell);
    // The count of paragraphs as stored, before any is read: past the first
    // CellsWithoutParagraphs, every cell (a merged cell counting once) needs
    // a paragraph to carry it. The editor gives every cell one.
    Fault paragraphCount(quint32 paragraphs) const;

private:
    const std::vector<BlockFormat> &m_blocks;
    quint32 m_current = 0; // the block of the paragraph before, stored form
    quint32 m_last = 0;    // the last block that had paragraphs
    quint32 m_cell = 0;
};

// The UTF-8 of `text`, cut at a character boundary to at most `maxBytes`:
// what the writer stores for a name that has a limit.
QByteArray boundedUtf8(const QString &text, qsizetype maxBytes);

} // namespace bodyblocks
} // namespace corvanta
