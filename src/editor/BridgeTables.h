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

// The frame format that shows a table: thin borders, collapsed, the header
// rows and the column widths.
QTextTableFormat textTableFormat(const TableFormat &table);
// The cell number (row * columns + column) of the cell holding `position`.
int cellNumberAt(const QTextTable &table, int position);
// Header cells are shaded so that the header row shows as one.
void shadeHeaderRows(QTextTable &table);

// Puts the paragraphs of a body's tables into their cells, as they come in
// order: the first paragraph of a table makes it at the cursor.
class TableBinder {
public:
    // Where a paragraph goes: into a new block after the cursor's, into
    // the block where the cursor now stands (the block after a table), which
    // it then styles, or into a cell's first block, whose char format is the
    // cell's own (its spans and shade) and is only added to.
    enum class Into { NewBlock, CursorBlock, CellBlock, Unchanged };

    explicit TableBinder(std::span<const BlockFormat> blocks) : m_blocks(blocks) {}
    // Moves the cursor to where `paragraph` goes: into its cell, making its
    // table first, or out of the table the paragraphs before stood in.
    Into place(QTextCursor &cursor, const Paragraph &paragraph);
    // Moves the cursor back to the end of the cell last filled, for a
    // paragraph that goes on there; nothing outside a table.
    void resume(QTextCursor &cursor) const;

private:
    const TableFormat *tableOf(const Paragraph &paragraph) const;

    std::span<const BlockFormat> m_blocks;
    int m_block = -1;
    QPointer<QTextTable> m_table;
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
    const QTextTable *m_table = nullptr;
    int m_block = -1; // -1: the table is read as plain paragraphs
    qint64 m_cells = 0;
};

} // namespace corvanta
