/*
 * Works out how a table's cells, paragraphs and column widths are shown. TableGrid maps each cell
 * number, counted row by row, to the shown cell that holds it; tableParagraphs() uses that map to
 * gather the text of covered cells under their merged cell. The widths are computed apart from the
 * grid.
 */
#include "notebody/TableLayout.h"

#include <algorithm>

namespace corvanta {

// Keeps a reference to the table, which must outlive the grid and keep its shape. Even a table
// without cells gets one place, so cell 0 exists.
TableGrid::TableGrid(const TableFormat &table)
    : m_table(table),
      m_owner(size_t(std::max<qint64>(table.cellCount(), 1))),
      m_spanOf(m_owner.size(), -1)
{
    for (size_t i = 0; i < m_owner.size(); ++i)
        m_owner[i] = int(i);
    // The first merged cell to claim a place keeps it: a body read from a
    // file has none that overlap, and one made otherwise still shows.
    std::vector<bool> claimed(m_owner.size(), false);
    for (size_t s = 0; s < table.merged.size(); ++s) {
        const CellSpan &span = table.merged[s];
        // Cut off at the table's edge, so the loops below stay inside it.
        const int lastRow = std::min(span.row + span.rows, table.rows);
        const int lastColumn = std::min(span.column + span.columns, table.columns);
        const int owner = span.row * table.columns + span.column;
        // A merged cell whose top left place is already taken is dropped whole; one that overlaps
        // further on gets just the places still free.
        if (span.row < 0 || span.column < 0 || owner >= int(m_owner.size()) || claimed[size_t(owner)])
            continue;
        m_spanOf[size_t(owner)] = int(s);
        for (int row = span.row; row < lastRow; ++row) {
            for (int column = span.column; column < lastColumn; ++column) {
                // With 3 columns, a 2 by 2 cell at row 0, column 1 has owner 1 and covers cells 1,
                // 2, 4 and 5.
                const size_t at = size_t(row) * size_t(table.columns) + size_t(column);
                if (!claimed[at]) {
                    claimed[at] = true;
                    m_owner[at] = owner;
                }
            }
        }
    }
}

int TableGrid::ownerOf(int cell) const
{
    // A cell number outside the table counts as cell 0, so its paragraphs show in the first cell
    // instead of being lost.
    return cell >= 0 && size_t(cell) < m_owner.size() ? m_owner[size_t(cell)] : 0;
}

CellSpan TableGrid::spanOf(int cell) const
{
    // Keeps the division below from dividing by zero.
    const int columns = std::max(m_table.columns, 1);
    CellSpan span{cell / columns, cell % columns, 1, 1};
    const int index = cell >= 0 && size_t(cell) < m_spanOf.size() ? m_spanOf[size_t(cell)] : -1;
    if (index >= 0) {
        const CellSpan &merged = m_table.merged[size_t(index)];
        // Cut off as in the constructor: 3 rows set at row 2 of a 4-row table span 2.
        span.rows = std::clamp(merged.rows, 1, m_table.rows - span.row);
        span.columns = std::clamp(merged.columns, 1, m_table.columns - span.column);
    }
    return span;
}

TableParagraphs tableParagraphs(const NoteBody &body, size_t first, const TableGrid &grid)
{
    TableParagraphs result;
    result.cells.resize(size_t(std::max<qint64>(grid.table().cellCount(), 1)));
    // Needs `first` to be a valid index; the table runs as long as the paragraphs that follow
    // carry the same block number.
    const int block = body.paragraphs[first].block;
    size_t i = first;
    for (; i < body.paragraphs.size() && body.paragraphs[i].block == block; ++i)
        result.cells[size_t(grid.ownerOf(body.paragraphs[i].cell))].push_back(i);
    result.end = i;
    return result;
}

std::vector<int> shownColumnWidths(const TableFormat &table, int totalWidth, int minimum)
{
    std::vector<int> widths(size_t(std::max(table.columns, 1)));
    int fixed = 0, automatic = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = table.widthOf(int(c));
        fixed += widths[c];
        automatic += widths[c] == 0 ? 1 : 0;
    }
    // Without automatic columns the set widths stand, even if they do not add up to the total.
    if (automatic > 0) {
        // A total of 600 with one column set to 100 and two automatic gives each (600 - 100) / 2 =
        // 250. When the set widths use up the total, the minimum holds and the table grows wider
        // than asked.
        const int share = std::max(minimum, (totalWidth - fixed) / automatic);
        for (int &width : widths) {
            if (width == 0)
                width = share;
        }
    }
    return widths;
}

} // namespace corvanta
