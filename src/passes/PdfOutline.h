#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace corvanta {

// One bookmark of a PDF's outline: its title, the page it leads to (from 0)
// and its depth (0 at the top; an item is below the last one before it of a
// smaller depth).
struct PdfOutlineItem {
    QString title;
    int page = 0;
    int depth = 0;
};

// Adds an outline to a PDF that Qt's QPdfWriter wrote, as an incremental
// update: the original bytes stay as they are and new objects (the outline's
// items, the catalog again with the outline and the page mode that shows
// it), a new cross-reference section and a trailer pointing back to the
// first follow them. Only a classic file is touched (one cross-reference
// table, no streams of objects, a flat tree of pages); anything else, or an
// item leading to a page the file does not have, leaves `pdf` as it was and
// answers false.
bool appendPdfOutline(QByteArray &pdf, const std::vector<PdfOutlineItem> &items);

} // namespace corvanta
