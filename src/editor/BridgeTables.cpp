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
// The end of frame character that ends a table's last cell.
constexpr QChar EndOfFrame(0xFDD1);

// A band number not used before in this run: the bands of a table made at
// another time never join it.
int newBandNumber()
{
    static int last = 0;
    return ++last;
}

// In a band automatic columns take equal shares of the width, so that the
// columns of all bands line up (Qt sizes an automatic column by the cells of
// its own table alone); they read back as automatic.
QList<QTextLength> bandWidths(QList<QTextLength> widths)
{
    for (QTextLength &width : widths) {
        if (width.type() == QTextLength::VariableLength)
            width = QTextLength(QTextLength::PercentageLength, 100.0 / double(widths.size()));
    }
    return widths;
}

// The format of one band; the header rows are the first band's.
QTextTableFormat bandFormat(const TableFormat &table, int band, bool first)
{
    QTextTableFormat format = textTableFormat(table);
    format.setColumnWidthConstraints(bandWidths(format.columnWidthConstraints()));
    if (!first)
        format.setHeaderRowCount(0);
    format.setProperty(tableprops::Band, band);
    return format;
}

int bandNumber(const QTextTable &table)
{
    return table.format().intProperty(tableprops::Band);
}

QTextTable *tableAt(QTextDocument *document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    return cursor.currentTable();
}

} // namespace

QTextTableFormat textTableFormat(const TableFormat &table)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(128, 128, 128));
    // Each cell draws its own border, and a spacing of -1 lays each cell's
    // border over its neighbour's and over the table's: one thin grid, as
    // collapsed borders look. Qt paints collapsed borders by weighing every
    // edge against its neighbours', several times slower (a repaint of a
    // screenful of cells took longer than typing into them).
    format.setBorderCollapse(false);
    format.setCellSpacing(-1);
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

void setColumnWidths(QTextTable &table, const std::vector<int> &widths)
{
    TableFormat shape;
    shape.columns = table.columns();
    shape.columnWidths = widths;
    QList<QTextLength> lengths = textTableFormat(shape).columnWidthConstraints();
    QTextTableFormat format = table.format();
    format.setColumnWidthConstraints(bandNumber(table) != 0 ? bandWidths(lengths) : lengths);
    table.setFormat(format);
}

bool isBandJoint(const QTextBlock &block)
{
    return block.length() == 1 && block.blockFormat().boolProperty(tableprops::Joint);
}

QTextTable *nextBand(const QTextTable &band)
{
    const int number = bandNumber(band);
    QTextDocument *document = band.document();
    const int joint = band.lastPosition() + 1;
    if (number == 0 || joint + 1 >= document->characterCount() || !isBandJoint(document->findBlock(joint)))
        return nullptr;
    QTextTable *next = tableAt(document, joint + 1);
    return next && next->firstPosition() == joint + 1 && bandNumber(*next) == number ? next : nullptr;
}

QTextTable *previousBand(const QTextTable &band)
{
    const int number = bandNumber(band);
    QTextDocument *document = band.document();
    const int joint = band.firstPosition() - 1;
    if (number == 0 || joint < 1 || !isBandJoint(document->findBlock(joint)) ||
        document->characterAt(joint - 1) != EndOfFrame)
        return nullptr;
    QTextTable *previous = tableAt(document, joint - 1);
    return previous && previous->lastPosition() + 1 == joint && bandNumber(*previous) == number ? previous : nullptr;
}

QList<QTextTable *> bandsOf(QTextTable *band)
{
    QList<QTextTable *> bands;
    if (!band)
        return bands;
    QTextTable *first = band;
    while (QTextTable *previous = previousBand(*first))
        first = previous;
    for (QTextTable *next = first; next; next = nextBand(*next))
        bands.append(next);
    return bands;
}

std::vector<int> bandStarts(const TableFormat &table)
{
    std::vector<int> starts{0};
    if (table.rows <= BandRows)
        return starts;
    const auto crossing = [&table](int cut) {
        int end = cut;
        if (table.headerRows > 0 && cut < table.headerRows)
            end = table.headerRows;
        for (const CellSpan &span : table.merged) {
            if (span.row < cut && span.row + span.rows > cut)
                end = std::max(end, span.row + span.rows);
        }
        return end;
    };
    for (int cut = BandRows; cut < table.rows;) {
        // A cut inside a merged cell moves down below it, and again while
        // that lands in another.
        for (int moved = crossing(cut); moved != cut; moved = crossing(cut))
            cut = moved;
        if (cut >= table.rows)
            break;
        starts.push_back(cut);
        cut += BandRows;
    }
    return starts;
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
        makeBands(cursor, *shape);
        m_block = paragraph.block;
        m_row = m_column = -1;
    }
    const int columns = m_table->columns();
    const auto [band, firstRow] = bandOfRow(paragraph.cell / columns);
    const QTextTableCell cell = band->cellAt(paragraph.cell / columns - firstRow, paragraph.cell % columns);
    if (firstRow + cell.row() == m_row && cell.column() == m_column) {
        cursor = cell.lastCursorPosition();
        return Into::NewBlock;
    }
    m_row = firstRow + cell.row();
    m_column = cell.column();
    cursor = cell.firstCursorPosition();
    return Into::CellBlock;
}

// All bands at once, each below the joint after the one before: the cells
// then fill in any order.
void TableBinder::makeBands(QTextCursor &cursor, const TableFormat &shape)
{
    const int rows = std::max(shape.rows, 1), columns = std::max(shape.columns, 1);
    const std::vector<int> starts = m_banded ? bandStarts(shape) : std::vector<int>{0};
    const bool banded = starts.size() > 1;
    const int number = banded ? newBandNumber() : 0;
    m_bands.clear();
    for (size_t i = 0; i < starts.size(); ++i) {
        const int first = starts[i], end = i + 1 < starts.size() ? starts[i + 1] : rows;
        if (i > 0) {
            cursor.setPosition(m_table->lastPosition() + 1);
            QTextBlockFormat joint = cursor.blockFormat();
            joint.setProperty(tableprops::Joint, true);
            cursor.setBlockFormat(joint);
        }
        m_table = cursor.insertTable(end - first, columns,
                                     banded ? bandFormat(shape, number, i == 0) : textTableFormat(shape));
        for (const CellSpan &span : shape.merged) {
            if (span.row >= first && span.row < end)
                m_table->mergeCells(span.row - first, span.column, std::min(span.rows, end - span.row), span.columns);
        }
        if (i == 0 && shape.headerRows > 0)
            shadeHeaderRows(*m_table);
        m_bands.emplace_back(m_table, first);
    }
}

std::pair<QTextTable *, int> TableBinder::bandOfRow(int row) const
{
    auto band = std::upper_bound(m_bands.begin(), m_bands.end(), row,
                                 [](int r, const std::pair<QPointer<QTextTable>, int> &b) { return r < b.second; });
    if (band != m_bands.begin())
        --band;
    return {band->first.data(), band->second};
}

QList<QTextTable *> TableBinder::bands() const
{
    QList<QTextTable *> bands;
    for (const auto &[band, firstRow] : m_bands)
        bands.append(band);
    return bands;
}

void TableBinder::resume(QTextCursor &cursor) const
{
    if (m_table) {
        const auto [band, firstRow] = bandOfRow(m_row);
        cursor = band->cellAt(m_row - firstRow, m_column).lastCursorPosition();
    }
}

TableReader::TableReader(const QTextDocument &document, std::vector<BlockFormat> *blocks)
    : m_blocks(blocks),
      m_hasFrames(!document.rootFrame()->childFrames().isEmpty())
{
}

namespace {

// The rows of a band added below the table read so far.
void appendBand(TableFormat &table, const TableFormat &band, int firstRow)
{
    table.rows += band.rows;
    for (CellSpan span : band.merged) {
        span.row += firstRow;
        table.merged.push_back(span);
    }
}

} // namespace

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
        const qint64 cells = qint64(table->rows()) * table->columns();
        const bool continues = continuesBands(*table);
        if (continues) {
            m_firstRow += m_table->rows();
        } else {
            m_firstRow = 0;
            m_block = -1;
        }
        m_table = table;
        if (continues && m_block >= 0 && m_cells + cells <= MaxTableCells) {
            m_cells += cells;
            appendBand(std::get<TableFormat>((*m_blocks)[size_t(m_block)]), tableFormatOf(*table), m_firstRow);
        } else if (!continues && m_cells + cells <= MaxTableCells) {
            m_cells += cells;
            m_blocks->push_back(tableFormatOf(*table));
            m_block = int(m_blocks->size()) - 1;
        } else {
            m_block = -1;
        }
    }
    if (m_block < 0)
        return;
    paragraph.block = m_block;
    const QTextTableCell cell = table->cellAt(block.position());
    paragraph.cell = cell.isValid() ? (m_firstRow + cell.row()) * table->columns() + cell.column() : 0;
}

bool TableReader::continuesBands(const QTextTable &table) const
{
    return m_table && previousBand(table) == m_table && table.columns() == m_table->columns();
}

} // namespace corvanta
