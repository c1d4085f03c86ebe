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
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextTable *table = cursor.insertTable(rows, columns, textTableFormat(shape));
    // The cells' text continues the style the caret had.
    const QTextCharFormat style = m_formats.format(m_sheet, caretTextStyle());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
            cell.mergeBlockCharFormat(style);
            cell.setCharFormat(style);
        }
    }
    cursor.endEditBlock();
    setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    return true;
}

void NoteEditor::changeTable(TableChange change)
{
    QTextTable *table = caretTable();
    if (isReadOnly() || !table)
        return;
    const QTextTableCell cell = table->cellAt(textCursor());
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
        table->insertColumns(cell.column(), 1);
        break;
    case TableChange::ColumnRight:
        table->insertColumns(cell.column() + cell.columnSpan(), 1);
        break;
    case TableChange::RemoveRow:
        table->removeRows(cell.row(), 1);
        break;
    case TableChange::RemoveColumn:
        table->removeColumns(cell.column(), 1);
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
        QTextTableFormat format = table->format();
        format.setHeaderRowCount(format.headerRowCount() > 0 ? 0 : 1);
        table->setFormat(format);
        shadeHeaderRows(*table);
        break;
    }
    }
    fitColumnWidths(*table);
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
    widths.resize(table.columns(), QTextLength(QTextLength::VariableLength, 0));
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);
}

bool NoteEditor::caretInHeaderRow() const
{
    const QTextTable *table = caretTable();
    return table && table->cellAt(textCursor()).row() < table->format().headerRowCount();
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
    TableFormat shape = tableFormatOf(*table);
    for (size_t column = 0; column < shape.columnWidths.size() && column < widths.size(); ++column)
        shape.columnWidths[column] = std::clamp(widths[column], 0, MaxColumnWidth);
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(textTableFormat(shape).columnWidthConstraints());
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    table->setFormat(format);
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
    if (row < 0)
        return true; // the first cell: Shift+Tab stays
    if (row >= table->rows()) {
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
            QTextTableFormat format = m_columnDrag->table->format();
            TableFormat shape = tableFormatOf(*m_columnDrag->table);
            shape.columnWidths = widths;
            format.setColumnWidthConstraints(textTableFormat(shape).columnWidthConstraints());
            m_columnDrag->table->setFormat(format);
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

} // namespace corvanta
