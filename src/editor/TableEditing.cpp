// The editor's tables: inserting one, adding and removing rows and
// columns at the caret's cell, merging and splitting cells, the header rows,
// the column widths (by a dialog or by dragging a border), and Tab and
// Shift+Tab from cell to cell.
#include "editor/BridgeTables.h"
#include "editor/NoteEditor.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace corvanta {
namespace {

// How near a column's border the pointer takes hold of it, in pixels.
constexpr int BorderGrip = 3;
// A column dragged narrower than this stops there.
constexpr int MinDraggedWidth = 16;

} // namespace

QTextTable *NoteEditor::caretTable() const
{
    return textCursor().currentTable();
}

bool NoteEditor::insertTable(int rows, int columns)
{
    if (isReadOnly() || caretTable() || rows < 1 || columns < 1 || qint64(rows) * columns > MaxTableCells)
        return false;
    TableFormat shape;
    shape.rows = rows;
    shape.columns = columns;
    const QTextCharFormat style = m_formats.format(m_sheet, caretTextStyle());
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Made as a note's table is shown, a long one in bands.
    const std::vector<BlockFormat> blocks{shape};
    Paragraph first(paLeft);
    first.block = 0;
    first.cell = 0;
    TableBinder binder(blocks);
    binder.place(cursor, first);
    // The cells' text continues the style the caret had.
    for (QTextTable *band : binder.bands()) {
        for (int row = 0; row < band->rows(); ++row) {
            for (int column = 0; column < columns; ++column) {
                QTextCursor cell = band->cellAt(row, column).firstCursorPosition();
                cell.mergeBlockCharFormat(style);
                cell.setCharFormat(style);
            }
        }
    }
    cursor.endEditBlock();
    setTextCursor(binder.bands().front()->cellAt(0, 0).firstCursorPosition());
    return true;
}

void NoteEditor::changeTable(TableChange change)
{
    QTextTable *table = caretTable();
    if (isReadOnly() || !table)
        return;
    const QTextTableCell cell = table->cellAt(textCursor());
    // Looked up before the edit: inside it Qt finds no frame by position.
    QList<QPointer<QTextTable>> bands;
    for (QTextTable *band : bandsOf(table))
        bands.append(band);
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    switch (change) {
    case TableChange::RowAbove:
        table->insertRows(cell.row(), 1);
        break;
    case TableChange::RowBelow:
        table->insertRows(cell.row() + cell.rowSpan(), 1);
        break;
    case TableChange::ColumnLeft:
        for (QTextTable *band : bands)
            band->insertColumns(cell.column(), 1);
        break;
    case TableChange::ColumnRight:
        for (QTextTable *band : bands)
            band->insertColumns(cell.column() + cell.columnSpan(), 1);
        break;
    case TableChange::RemoveRow:
        table->removeRows(cell.row(), 1);
        break;
    case TableChange::RemoveColumn:
        for (QTextTable *band : bands)
            band->removeColumns(cell.column(), 1);
        break;
    case TableChange::Merge:
        if (textCursor().hasComplexSelection())
            table->mergeCells(textCursor());
        else if (textCursor().hasSelection())
            break;
        else if (cell.column() + cell.columnSpan() < table->columns())
            table->mergeCells(cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan() + 1);
        break;
    case TableChange::Split:
        table->splitCell(cell.row(), cell.column(), 1, 1);
        break;
    case TableChange::HeaderRow: {
        // The header rows are the first band's.
        QTextTable *first = bands.first();
        QTextTableFormat format = first->format();
        format.setHeaderRowCount(format.headerRowCount() > 0 ? 0 : 1);
        first->setFormat(format);
        shadeHeaderRows(*first);
        break;
    }
    }
    for (QTextTable *band : bands) {
        if (band)
            fitColumnWidths(*band);
    }
    edit.endEditBlock();
}

// A table keeps one width for each column as columns come and go; a new
// column is automatic.
void NoteEditor::fitColumnWidths(QTextTable &table)
{
    QTextTableFormat format = table.format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    if (widths.isEmpty() || widths.size() == table.columns())
        return;
    std::vector<int> kept = tableFormatOf(table).columnWidths;
    kept.resize(size_t(table.columns()), 0);
    setColumnWidths(table, kept);
}

bool NoteEditor::caretInHeaderRow() const
{
    const QTextTable *table = caretTable();
    return table && table->cellAt(textCursor()).row() < table->format().headerRowCount();
}

bool NoteEditor::caretTableHasHeaderRow() const
{
    QTextTable *table = caretTable();
    return table && bandsOf(table).first()->format().headerRowCount() > 0;
}

std::vector<int> NoteEditor::caretTableColumnWidths() const
{
    const QTextTable *table = caretTable();
    return table ? tableFormatOf(*table).columnWidths : std::vector<int>();
}

void NoteEditor::setCaretTableColumnWidths(const std::vector<int> &widths)
{
    QTextTable *table = caretTable();
    if (isReadOnly() || !table)
        return;
    std::vector<int> shape = tableFormatOf(*table).columnWidths;
    for (size_t column = 0; column < shape.size() && column < widths.size(); ++column)
        shape[column] = std::clamp(widths[column], 0, MaxColumnWidth);
    const QList<QTextTable *> bands = bandsOf(table);
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    for (QTextTable *band : bands)
        setColumnWidths(*band, shape);
    edit.endEditBlock();
}

bool NoteEditor::moveToNextCell(bool forward)
{
    QTextTable *table = caretTable();
    if (!table || isReadOnly())
        return false;
    const QTextTableCell cell = table->cellAt(textCursor());
    int row = cell.row(), column = forward ? cell.column() + cell.columnSpan() : cell.column() - 1;
    if (column >= table->columns()) {
        column = 0;
        row = cell.row() + cell.rowSpan();
    } else if (column < 0) {
        column = table->columns() - 1;
        row = cell.row() - 1;
    }
    if (row < 0) {
        // The first cell of a band: Shift+Tab goes on in the band above, and
        // stays in the table's first cell.
        if (QTextTable *above = previousBand(*table)) {
            QTextCursor target = above->cellAt(above->rows() - 1, above->columns() - 1).firstCursorPosition();
            target.movePosition(QTextCursor::EndOfBlock);
            setTextCursor(target);
        }
        return true;
    }
    if (row >= table->rows() && nextBand(*table)) {
        table = nextBand(*table);
        row = column = 0;
    } else if (row >= table->rows()) {
        // Tab in the last cell adds a row.
        QTextCursor edit = textCursor();
        edit.beginEditBlock();
        table->appendRows(1);
        edit.endEditBlock();
    }
    QTextCursor target = table->cellAt(row, column).firstCursorPosition();
    target.movePosition(QTextCursor::EndOfBlock);
    setTextCursor(target);
    return true;
}

// The border between the cell under the viewport point and the cell to its
// left, within the grip: the column left of it is what a drag sizes. A
// cell's left edge is its first caret place less the padding.
std::optional<NoteEditor::ColumnBorder> NoteEditor::columnBorderAt(const QPoint &viewportPoint) const
{
    const QTextCursor under = cursorForPosition(viewportPoint);
    QTextTable *table = under.currentTable();
    if (!table)
        return std::nullopt;
    const qreal padding = table->format().cellPadding() + table->format().border();
    const auto leftEdge = [&](const QTextTableCell &cell) {
        return int(std::lround(cursorRect(cell.firstCursorPosition()).left() - padding));
    };
    QTextTableCell cell = table->cellAt(under.position());
    // Just right of a border the caret place found may be the cell before.
    const QTextTableCell next = cell.column() + cell.columnSpan() < table->columns()
        ? table->cellAt(cell.row(), cell.column() + cell.columnSpan())
        : QTextTableCell();
    if (next.isValid() && std::abs(viewportPoint.x() - leftEdge(next)) <= BorderGrip + padding)
        cell = next;
    if (cell.column() == 0 || std::abs(viewportPoint.x() - leftEdge(cell)) > BorderGrip + padding)
        return std::nullopt;
    const QTextTableCell before = table->cellAt(cell.row(), cell.column() - 1);
    return ColumnBorder{table, before.column() + before.columnSpan() - 1, leftEdge(before)};
}

bool NoteEditor::dragColumnBorder(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton || isReadOnly())
            return false;
        m_columnDrag = columnBorderAt(point);
        return m_columnDrag.has_value();
    case QEvent::MouseMove:
        if (m_columnDrag && m_columnDrag->table) {
            std::vector<int> widths = tableFormatOf(*m_columnDrag->table).columnWidths;
            widths[size_t(m_columnDrag->column)] = std::max(MinDraggedWidth, point.x() - m_columnDrag->left);
            for (QTextTable *band : bandsOf(m_columnDrag->table))
                setColumnWidths(*band, widths);
            return true;
        }
        if (event->buttons() == Qt::NoButton) {
            const bool over = columnBorderAt(point).has_value();
            if (over != std::exchange(m_overColumnBorder, over))
                viewport()->setCursor(over ? Qt::SplitHCursor : Qt::IBeamCursor);
            return over;
        }
        return false;
    case QEvent::MouseButtonRelease:
        return std::exchange(m_columnDrag, std::nullopt).has_value();
    default:
        return false;
    }
}

// The joint between two bands is no place for the caret (typing there
// would cut the table in two): the caret goes on into the band it was
// heading for, in the column it came from.
void NoteEditor::stepOutOfBandJoint()
{
    QTextCursor caret = textCursor();
    const int from = std::exchange(m_lastCaretPosition, caret.position());
    const QTextBlock block = caret.block();
    if (!isBandJoint(block))
        return;
    QTextDocument *doc = document();
    QTextCursor around(doc);
    around.setPosition(from);
    const QTextTable *cameFrom = around.currentTable();
    const int column = cameFrom ? cameFrom->cellAt(from).column() : 0;
    const bool down = from <= block.position();
    around.setPosition(down ? block.position() + 1 : block.position() - 1);
    QTextTable *band = around.currentTable();
    if (!band)
        return;
    const QTextTableCell cell = band->cellAt(down ? 0 : band->rows() - 1, std::clamp(column, 0, band->columns() - 1));
    const QTextCursor target = down ? cell.firstCursorPosition() : cell.lastCursorPosition();
    caret.setPosition(target.position(), caret.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(caret);
}

} // namespace corvanta
