#include "editor/NotePrinter.h"

#include "editor/BodyBridge.h"
#include "editor/BridgeLinks.h"
#include "editor/NoteObjects.h"
#include "passes/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>
#include <QCoreApplication>

namespace corvanta {
namespace {

// The order pages go out in: with collation every copy is the whole note in
// turn (1 2 3 1 2 3), without it each page is repeated (1 1 2 2 3 3). A
// printer that makes copies itself is given each page once.
std::vector<int> pageSequence(const QPrinter &printer, int pageCount)
{
    int first = 1, last = pageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(pageCount, printer.toPage() > 0 ? printer.toPage() : pageCount);
    }
    std::vector<int> pages;
    for (int page = first; page <= last; ++page)
        pages.push_back(page);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> sequence;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            sequence.insert(sequence.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            sequence.insert(sequence.end(), size_t(copies), page);
    }
    return sequence;
}

} // namespace

void NotePrinter::prepare(QPrinter &printer)
{
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
    printer.setDocName(jobTitle());
}

NotePrinter::Result NotePrinter::print(const NoteBody &body, QPrinter &printer)
{
    prepare(printer);
    Result result;
    // Laid out for the printer itself: text is shaped with its metrics, and
    // pictures and lines are scaled from screen pixels to its resolution.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    installNoteObjects(&document);
    // A word longer than the line (a line of code, an address) wraps too,
    // or its end would be cut off at the page's edge.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    QTextCursor cursor(&document);
    StyleFormats formats;
    insertBody(cursor, body.paragraphs, body.styles, formats, true, body.lists, body.blocks, TableBands::Whole);
    dropNoteLinkTargets(document);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    document.setPageSize(page.size());
    result.pages = document.pageCount();
    const std::vector<int> sequence = pageSequence(printer, result.pages);
    if (sequence.empty()) {
        result.ok = true;
        return result;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        result.error = QCoreApplication::translate("NotePrinter", "The printer could not be started.");
        return result;
    }
    bool first = true;
    for (int number : sequence) {
        if (!first && !printer.newPage()) {
            result.error = QCoreApplication::translate("NotePrinter", "The printer could not start a new page.");
            return result;
        }
        first = false;
        drawDocumentPage(painter, document, number);
    }
    result.ok = painter.end();
    if (!result.ok)
        result.error = QCoreApplication::translate("NotePrinter", "The printer did not take the pages.");
    return result;
}

} // namespace corvanta
