#pragma once

#include "notebody/NoteBody.h"
#include "notebody/QtTextKinds.h"

#include <QPointer>
#include <QTextTable>
#include <QTextTableFormat>

#include <span>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace corvanta {

// The table side of a note body in a QTextDocument: a body's table is a
// QTextTable, its cells' paragraphs the blocks of the QTextTable's cells.
// Tables are not nested in a note: a table inside a cell (pasted HTML) is
// read as paragraphs of the outer cell.
//
// A long table is shown as bands: consecutive QTextTables of about
// BandRows rows each, one below the other with only an empty joint block
// between them (which Qt's layout hides inside the table border). Qt lays a
// table out again whole, every cell twice, for each change inside it; a key
// typed in a band costs that band alone. The bands of one table carry one
// band number in their format, the same columns and column widths, and the
// header rows in the first band only; they are read back as one table.
namespace tableprops {
inline constexpr int Band = QTextFormat::UserProperty + 70;  // int, table formats: shared by one table's bands
inline constexpr int Joint = QTextFormat::UserProperty + 71; // bool, block formats: the block between two bands
} // namespace tableprops

// A table of more rows than this is shown in bands of about this many rows.
inline constexpr int BandRows = 10;

// The frame format that shows a table: one thin grid of borders, the header
// rows and the column widths.
QTextTableFormat textTableFormat(const TableFormat &table);
// Header cells are shaded so that the header row shows as one.
void shadeHeaderRows(QTextTable &table);

// Whether the block is the empty joint between two bands.
bool isBandJoint(const QTextBlock &block);
// The band just after or before `band` of the same table, or null.
QTextTable *nextBand(const QTextTable &band);
QTextTable *previousBand(const QTextTable &band);
// The bands of the table that `band` belongs to, from the first; just the
// table itself when it is not banded.
QList<QTextTable *> bandsOf(QTextTable *band);
// Gives one table or band these column widths (0 automatic, else pixels),
// as its band shows an automatic column.
void setColumnWidths(QTextTable &table, const std::vector<int> &widths);
// Where a table of `rows` rows is cut into bands: the first row of each
// band, the first 0. A merged cell or the header rows never cross a cut.
std::vector<int> bandStarts(const TableFormat &table);

// Puts the paragraphs of a body's tables into their cells, as they come in
// order: the first paragraph of a table makes it at the cursor.
class TableBinder {
public:
    // Where a paragraph goes: into a new block after the cursor's, into
    // the block where the cursor now stands (the block after a table), which
    // it then styles, or into a cell's first block, whose char format is the
    // cell's own (its spans and shade) and is only added to.
    enum class Into { NewBlock, CursorBlock, CellBlock, Unchanged };

    // `banded`: a long table goes in as bands.
    explicit TableBinder(std::span<const BlockFormat> blocks, bool banded = true) : m_blocks(blocks), m_banded(banded)
    {
    }
    // Moves the cursor to where `paragraph` goes: into its cell, making its
    // table first, or out of the table the paragraphs before stood in.
    Into place(QTextCursor &cursor, const Paragraph &paragraph);
    // Moves the cursor back to the end of the cell last filled, for a
    // paragraph that goes on there; nothing outside a table.
    void resume(QTextCursor &cursor) const;
    // The bands of the table last made, from the first (Qt finds no table
    // by position while the edit that made it goes on).
    QList<QTextTable *> bands() const;

private:
    const TableFormat *tableOf(const Paragraph &paragraph) const;
    void makeBands(QTextCursor &cursor, const TableFormat &shape);
    // The band holding the table's row `row`, with the band's first row.
    std::pair<QTextTable *, int> bandOfRow(int row) const;

    std::span<const BlockFormat> m_blocks;
    bool m_banded;
    int m_block = -1;
    QPointer<QTextTable> m_table;                              // the last band
    std::vector<std::pair<QPointer<QTextTable>, int>> m_bands; // with the first row of each
    int m_row = -1;
    int m_column = -1;
};

// Reads the tables of one document back: each QTextTable becomes a table of
// the body's block table as the paragraphs meet it, and each paragraph in
// it names its cell. A table that would take the note past MaxTableCells is
// read as plain paragraphs.
class TableReader {
public:
    TableReader(const QTextDocument &document, std::vector<BlockFormat> *blocks);
    void readParagraphPlace(const QTextBlock &block, Paragraph &paragraph);

private:
    std::vector<BlockFormat> *m_blocks;
    bool m_hasFrames = false;
    // Whether `table` is the band after the one read last.
    bool continuesBands(const QTextTable &table) const;

    const QTextTable *m_table = nullptr;
    int m_block = -1;   // -1: the table is read as plain paragraphs
    int m_firstRow = 0; // the table's row at the top of m_table (a band)
    qint64 m_cells = 0;
};

} // namespace corvanta
