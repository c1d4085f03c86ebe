#pragma once

#include "notebody/NoteBody.h"

#include <vector>

namespace corvanta {

// A table's cells as they are shown: a merged cell is one shown cell that
// covers others, the paragraphs of a covered cell are the merged cell's.
// Every writer of a table (exports, clipboard, printing) reads it so.
class TableGrid {
public:
    explicit TableGrid(const TableFormat &table);

    const TableFormat &table() const { return m_table; }
    // The shown cell that holds `cell` (itself unless a merged cell covers it).
    int ownerOf(int cell) const;
    bool isShown(int cell) const { return ownerOf(cell) == cell; }
    // The rows and columns a shown cell spans (1 by 1 unless merged).
    CellSpan spanOf(int cell) const;

private:
    const TableFormat &m_table;
    std::vector<int> m_owner;  // per cell
    std::vector<int> m_spanOf; // per cell: index into merged, -1 none
};

// The paragraphs of the table whose first paragraph is `first` in the body:
// each shown cell's paragraph indices, and where the table's paragraphs end.
struct TableParagraphs {
    std::vector<std::vector<size_t>> cells; // by cell number; empty for covered and empty cells
    size_t end = 0;                         // the first paragraph after the table
};
TableParagraphs tableParagraphs(const NoteBody &body, size_t first, const TableGrid &grid);

// The widths of the columns across `totalWidth`: set widths as they are,
// automatic columns an equal share of what is left (at least `minimum`).
std::vector<int> shownColumnWidths(const TableFormat &table, int totalWidth, int minimum);

} // namespace corvanta
