#include "document/NodeTree.h"
#include "document/SafeFileWriter.h"
#include "notebody/NoteBody.h"
#include "passes/DocumentPages.h"
#include "passes/HtmlWriter.h"
#include "passes/WholeExportWriters.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace corvanta {
namespace {

constexpr int Resolution = 300; // dots per inch of the layout
constexpr qreal MarginMm = 15;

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
        html += QStringLiteral("<h2") + breakBefore + u'>' +
            namesFromTop(planned.node, run.plan.top()).join(QStringLiteral(" / ")).toHtmlEscaped() +
            QStringLiteral("</h2>\n") + bodyPart(note.html);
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

} // namespace

bool writePdf(ExportRun &run, const QString &target, QString &error)
{
    SafeFileWriter out(target, {.followChosenLink = true, .permissionsOf = run.options.notesFile});
    if (!out.open()) {
        error = out.errorString();
        return false;
    }
    QPdfWriter writer(out.device());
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
    if (!drawPages(document, writer, footer) || !out.commit()) {
        error = out.errorString().isEmpty() ? QCoreApplication::translate("ExportAll", "the PDF could not be made")
                                            : out.errorString();
        return false;
    }
    return true;
}

} // namespace corvanta
