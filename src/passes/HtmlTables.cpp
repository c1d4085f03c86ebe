/*
 * Writes one table of a note body as HTML, leaving the content of each cell to the caller's
 * callback. A grid worked out from the table's format tells which cells are shown and how far they
 * span, and the rows are then written in order, header rows first. Looks come from style
 * attributes or from the style sheet given here.
 */
#include "passes/HtmlTables.h"

#include "notebody/TableLayout.h"

namespace corvanta {
namespace {

// The same declarations stand in htmlTableStyleSheet(); change both together.
constexpr char CellStyle[] = "border:1px solid #808080; padding:4px; vertical-align:top; text-align:left";

QString cellOpening(const CellSpan &span, bool header, bool classes)
{
    QString tag = header ? QStringLiteral("<th") : QStringLiteral("<td");
    if (span.columns > 1)
        tag += QStringLiteral(" colspan=\"%1\"").arg(span.columns);
    if (span.rows > 1)
        tag += QStringLiteral(" rowspan=\"%1\"").arg(span.rows);
    if (!classes)
        tag += QStringLiteral(" style=\"") + QLatin1StringView(CellStyle) + u'"';
    return tag + u'>';
}

void writeColumns(QString &out, const TableFormat &table)
{
    out += QStringLiteral("<colgroup>");
    // A column without a set width still gets a bare col, so later widths stay on their own
    // columns.
    for (int column = 0; column < table.columns; ++column) {
        const int width = table.widthOf(column);
        out += width > 0 ? QStringLiteral("<col style=\"width:%1px\">").arg(width) : QStringLiteral("<col>");
    }
    out += QStringLiteral("</colgroup>\n");
}

} // namespace

size_t writeHtmlTable(QString &out, const NoteBody &body, size_t first, const HtmlTableWriting &writing)
{
    // The paragraph at `first` must belong to a table, as the result is used unchecked.
    const TableFormat &table = *body.tableOf(body.paragraphs[first]);
    const TableGrid grid(table);
    const TableParagraphs cells = tableParagraphs(body, first, grid);
    out += writing.classes ? QStringLiteral("<table class=\"note\">\n")
                           : QStringLiteral("<table style=\"border-collapse:collapse\">\n");
    writeColumns(out, table);
    // With 3 rows and 1 header row, the thead closes before row 1; with 3 header rows there is no
    // tbody.
    const int header = std::clamp(table.headerRows, 0, table.rows);
    for (int row = 0; row < table.rows; ++row) {
        if (row == 0)
            out += header > 0 ? QStringLiteral("<thead>\n") : QStringLiteral("<tbody>\n");
        else if (row == header)
            out += QStringLiteral("</thead>\n<tbody>\n");
        out += QStringLiteral("<tr>");
        for (int column = 0; column < table.columns; ++column) {
            const int cell = row * table.columns + column;
            // A cell covered by a merged one gets no tag, since the span already fills its place.
            if (!grid.isShown(cell))
                continue;
            const bool isHeader = row < header;
            out += cellOpening(grid.spanOf(cell), isHeader, writing.classes);
            writing.writeCell(out, cells.cells[size_t(cell)]);
            out += isHeader ? QStringLiteral("</th>") : QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += header >= table.rows ? QStringLiteral("</thead>\n</table>\n") : QStringLiteral("</tbody>\n</table>\n");
    return cells.end;
}

QLatin1StringView htmlTableStyleSheet()
{
    return QLatin1StringView("table.note { border-collapse:collapse }\n"
                             "table.note td, table.note th { border:1px solid #808080; padding:4px; "
                             "vertical-align:top; text-align:left }\n");
}

} // namespace corvanta
