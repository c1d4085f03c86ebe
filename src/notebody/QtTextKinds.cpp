/*
 * Translates Qt's list styles, alignments and tables into the values a note body stores. The
 * functions keep no state and only read the document; the table's row and column counts are
 * settled first, as they bound the header rows and widths read after them.
 */
#include "notebody/QtTextKinds.h"

#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace corvanta {

ListKind listKindOfStyle(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return ListKind::Decimal;
    case QTextListFormat::ListLowerAlpha:
        return ListKind::LowerLetter;
    case QTextListFormat::ListUpperAlpha:
        return ListKind::UpperLetter;
    case QTextListFormat::ListLowerRoman:
        return ListKind::LowerRoman;
    case QTextListFormat::ListUpperRoman:
        return ListKind::UpperRoman;
    default:
        return ListKind::Bullet;
    }
}

int paraStyleOfAlignment(Qt::Alignment alignment)
{
    // The vertical flags are masked off; an alignment with no horizontal flag falls through to
    // left.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return paCenter;
    if (horizontal & Qt::AlignJustify)
        return paJustify;
    if (horizontal & Qt::AlignRight)
        return paRight;
    return paLeft;
}

TableFormat tableFormatOf(const QTextTable &table)
{
    TableFormat shape;
    shape.rows = std::max(table.rows(), 1);
    shape.columns = std::max(table.columns(), 1);
    const QTextTableFormat format = table.format();
    shape.headerRows = std::clamp(format.headerRowCount(), 0, shape.rows);
    const QList<QTextLength> widths = format.columnWidthConstraints();
    // 0 stands for an automatic column, and columns without a constraint keep it.
    shape.columnWidths.assign(size_t(shape.columns), 0);
    for (int column = 0; column < shape.columns && column < widths.size(); ++column) {
        const QTextLength &width = widths.at(column);
        // At least 1, so that a fixed width of 0.3 does not round to 0 and turn automatic.
        if (width.type() == QTextLength::FixedLength)
            shape.columnWidths[size_t(column)] = std::clamp(int(std::lround(width.rawValue())), 1, MaxColumnWidth);
    }
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // cellAt() returns a merged cell for every place it covers. A 2 by 2 cell at row 1,
            // column 1 is met four times but recorded only at its top left place.
            if (cell.row() == row && cell.column() == column && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
                shape.merged.push_back(CellSpan{row, column, cell.rowSpan(), cell.columnSpan()});
        }
    }
    return shape;
}

QTextTable *outermostTable(const QTextBlock &block)
{
    QTextTable *found = nullptr;
    // Walks from the innermost frame outwards, so the last table met is the outermost.
    for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            found = table;
    }
    return found;
}

} // namespace corvanta
