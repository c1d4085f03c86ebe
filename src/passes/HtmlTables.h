#pragma once

#include "notebody/NoteBody.h"

#include <QString>

#include <functional>
#include <vector>

namespace corvanta {

// A note's table as an HTML table, for the exports and the clipboard: a
// colgroup with the set column widths, the header rows in a thead of th
// cells, the rest in a tbody; merged cells span with colspan and rowspan.
// The caller writes each shown cell's paragraphs.
struct HtmlTableWriting {
    // Cells are styled by the classes of htmlTableStyleSheet() instead of
    // style attributes.
    bool classes = false;
    std::function<void(QString &out, const std::vector<size_t> &paragraphs)> writeCell;
};

// Writes the table whose first paragraph is `first`; answers the index of
// the first paragraph after it.
size_t writeHtmlTable(QString &out, const NoteBody &body, size_t first, const HtmlTableWriting &writing);

// The style sheet rules for the classes the tables use.
QLatin1StringView htmlTableStyleSheet();

} // namespace corvanta
