#include "editor/BridgeTables.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace corvanta {
namespace {

constexpr qreal CellPadding = 4;
const QColor HeaderShade(235, 235, 235);

} // namespace

QTextTableFormat textTableFormat(const TableFormat &table)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(128, 128, 128));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(CellPadding);
    format.setHeaderRowCount(std::clamp(table.headerRows, 0, table.rows));
    QList<QTextLength> widths;
    for (int column = 0; column < table.columns; ++column) {
        const int width = std::clamp(table.widthOf(column), 0, MaxColumnWidth);
        widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, width)
                                : QTextLength(QTextLength::VariableLength, 0));
    }
    format.setColumnWidthConstraints(widths);
    return format;
}

int cellNumberAt(const QTextTable &table, int position)
{
    const QTextTableCell cell = table.cellAt(position);
    return cell.isValid() ? cell.row() * table.columns() + cell.column() : 0;
}

void shadeHeaderRows(QTextTable &table)
{
    const int header = table.format().headerRowCount();
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            if (row < header)
                format.setBackground(HeaderShade);
            else
                format.clearBackground();
            cell.setFormat(format);
        }
    }
}

const TableFormat *TableBinder::tableOf(const Paragraph &paragraph) const
{
    if (paragraph.block < 0 || size_t(paragraph.block) >= m_blocks.size())
        return nullptr;
    return std::get_if<TableFormat>(&m_blocks[size_t(paragraph.block)]);
}

TableBinder::Into TableBinder::place(QTextCursor &cursor, const Paragraph &paragraph)
{
    Into into = Into::Unchanged;
    if (m_table && paragraph.block != m_block) {
        // The table before ends: what follows goes into the block after it.
        cursor.setPosition(m_table->lastPosition() + 1);
        m_table = nullptr;
        m_block = -1;
        into = Into::CursorBlock;
    }
    const TableFormat *shape = tableOf(paragraph);
    // A table that would stand inside another goes in as its paragraphs.
    if (!shape || (!m_table && cursor.currentTable()))
        return into;
    if (!m_table) {
        m_table = cursor.insertTable(std::max(shape->rows, 1), std::max(shape->columns, 1), textTableFormat(*shape));
        for (const CellSpan &span : shape->merged)
            m_table->mergeCells(span.row, span.column, span.rows, span.columns);
        if (shape->headerRows > 0)
            shadeHeaderRows(*m_table);
        m_block = paragraph.block;
        m_row = m_column = -1;
    }
    const int columns = m_table->columns();
    const QTextTableCell cell = m_table->cellAt(paragraph.cell / columns, paragraph.cell % columns);
    if (cell.row() == m_row && cell.column() == m_column) {
        cursor = cell.lastCursorPosition();
        return Into::NewBlock;
    }
    m_row = cell.row();
    m_column = cell.column();
    cursor = cell.firstCursorPosition();
    return Into::CellBlock;
}

void TableBinder::resume(QTextCursor &cursor) const
{
    if (m_table)
        cursor = m_table->cellAt(m_row, m_column).lastCursorPosition();
}

TableReader::TableReader(const QTextDocument &document, std::vector<BlockFormat> *blocks)
    : m_blocks(blocks),
      m_hasFrames(!document.rootFrame()->childFrames().isEmpty())
{
}

void TableReader::readParagraphPlace(const QTextBlock &block, Paragraph &paragraph)
{
    if (!m_blocks || !m_hasFrames)
        return;
    const QTextTable *table = outermostTable(block);
    if (!table) {
        m_table = nullptr;
        return;
    }
    if (table != m_table) {
        m_table = table;
        const qint64 cells = qint64(table->rows()) * table->columns();
        m_block = -1;
        if (m_cells + cells <= MaxTableCells) {
            m_cells += cells;
            m_blocks->push_back(tableFormatOf(*table));
            m_block = int(m_blocks->size()) - 1;
        }
    }
    if (m_block < 0)
        return;
    paragraph.block = m_block;
    paragraph.cell = cellNumberAt(*table, block.position());
}

} // namespace corvanta
