#include "document/NodeTree.h"
#include "document/SafeFileWriter.h"
#include "notebody/NoteBody.h"
#include "passes/DocumentPages.h"
#include "passes/HtmlWriter.h"
#include "passes/PdfOutline.h"
#include "passes/WholeExportWriters.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace corvanta {
namespace {

constexpr int Resolution = 300; // dots per inch of the layout
constexpr qreal MarginMm = 15;
// Each note's heading carries this anchor with the note's number, for its
// page to be found once the document is laid out.
const QString NoteAnchor = QStringLiteral("corvanta-note-");

// The part of a page between <body> and </body>.
QString bodyPart(const QByteArray &html)
{
    const QString page = QString::fromUtf8(html);
    const qsizetype start = page.indexOf(QLatin1StringView("<body>"));
    const qsizetype end = page.lastIndexOf(QLatin1StringView("</body>"));
    return start < 0 || end < start ? QString() : page.mid(start + 6, end - start - 6);
}

// Every note in one document: its path as a heading that starts a page,
// then its text; its pictures as the document's resources.
bool fillDocument(ExportRun &run, QTextDocument &document)
{
    QString html;
    int page = 0;
    const bool going = forEachNote(run, [&](const PlannedNode &planned, const NoteBody &body) {
        HtmlOptions options;
        options.pictureStem = QString::number(++page) + u'-';
        const HtmlPage note = bodyToHtml(body, options);
        for (const HtmlPicture &picture : note.pictures)
            document.addResource(QTextDocument::ImageResource, QUrl(picture.fileName), QImage::fromData(picture.png));
        const QString breakBefore = page > 1 ? QStringLiteral(" style=\"page-break-before:always\"") : QString();
        html += QStringLiteral("<h2") + breakBefore + QStringLiteral("><a name=\"") + NoteAnchor +
            QString::number(page) + QStringLiteral("\">") +
            namesFromTop(planned.node, run.plan.top()).join(QStringLiteral(" / ")).toHtmlEscaped() +
            QStringLiteral("</a></h2>\n") + bodyPart(note.html);
        return true;
    });
    document.setHtml(html);
    return going;
}

// Draws the laid-out document a page at a time, with its number under it.
bool drawPages(QTextDocument &document, QPdfWriter &writer, qreal footer)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QSizeF page = document.pageSize();
    for (int number = 1; number <= document.pageCount(); ++number) {
        if (number > 1 && !writer.newPage())
            return false;
        drawDocumentPage(painter, document, number);
        painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignCenter, QString::number(number));
    }
    return painter.end();
}

// The page (from 0) each note starts on, by its number (from 1; 0 unused).
std::vector<int> notePages(QTextDocument &document, int notes)
{
    std::vector<int> pages(size_t(notes) + 1, 0);
    const qreal height = document.pageSize().height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.begin().atEnd())
            continue;
        for (const QString &name : block.begin().fragment().charFormat().anchorNames()) {
            const int number = name.startsWith(NoteAnchor) ? name.mid(NoteAnchor.size()).toInt() : 0;
            // A block put on a new page starts at its top: a pixel more
            // keeps the rounding on that page.
            if (number > 0 && number <= notes)
                pages[size_t(number)] = int((document.documentLayout()->blockBoundingRect(block).top() + 1) / height);
        }
    }
    return pages;
}

// The tree as bookmarks: a note leads to its first page, a notebook to the
// first page of the first note below it (a notebook without notes below
// it has none).
std::vector<PdfOutlineItem> outlineItems(const ExportPlan &plan, const std::vector<int> &pages)
{
    std::vector<PdfOutlineItem> items;
    std::vector<bool> keep;
    std::vector<size_t> waiting; // notebooks whose first note is still to come
    int note = 0;
    for (const PlannedNode &planned : plan.nodes()) {
        while (!waiting.empty() && items[waiting.back()].depth >= planned.depth)
            waiting.pop_back();
        const bool isNote = planned.node->rec.isNote();
        items.push_back({planned.title, isNote ? pages[size_t(++note)] : 0, planned.depth});
        keep.push_back(isNote);
        if (!isNote) {
            waiting.push_back(items.size() - 1);
            continue;
        }
        for (const size_t notebook : waiting) {
            items[notebook].page = items.back().page;
            keep[notebook] = true;
        }
        waiting.clear();
    }
    std::vector<PdfOutlineItem> kept;
    for (size_t i = 0; i < items.size(); ++i) {
        if (keep[i])
            kept.push_back(std::move(items[i]));
    }
    return kept;
}

} // namespace

bool writePdf(ExportRun &run, const QString &target, QString &error)
{
    SafeFileWriter out(target, {.followChosenLink = true, .permissionsOf = run.options.notesFile});
    if (!out.open()) {
        error = out.errorString();
        return false;
    }
    // Made in memory first, for the outline to go after what Qt writes.
    QBuffer made;
    made.open(QIODevice::WriteOnly);
    QPdfWriter writer(&made);
    writer.setResolution(Resolution);
    writer.setTitle(run.options.title);
    writer.setCreator(QStringLiteral("Corvanta"));
    writer.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setDocumentMargin(0);
    if (!fillDocument(run, document))
        return false;
    const QRectF page = writer.pageLayout().paintRectPixels(Resolution);
    // The bottom of each page's text area holds its number.
    const qreal footer = Resolution / 3.0;
    document.setPageSize(QSizeF(page.width(), page.height() - footer));
    const bool drawn = drawPages(document, writer, footer);
    made.close();
    QByteArray pdf = std::move(made.buffer());
    // A file the outline cannot be added to is kept as Qt made it.
    if (drawn)
        appendPdfOutline(pdf, outlineItems(run.plan, notePages(document, run.notes)));
    if (!drawn || out.device()->write(pdf) != pdf.size() || !out.commit()) {
        error = out.errorString().isEmpty() ? QCoreApplication::translate("ExportAll", "the PDF could not be made")
                                            : out.errorString();
        return false;
    }
    return true;
}

} // namespace corvanta
