/*
 * Shows one page of a laid-out document by sliding the whole layout up under a clip one page high.
 */
#include "passes/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace corvanta {

void drawDocumentPage(QPainter &painter, QTextDocument &document, int number)
{
    const QSizeF page = document.pageSize();
    // With pages 800 high, page 3 covers 1600 to 2400 of the layout.
    const QRectF shown(0, (number - 1) * page.height(), page.width(), page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = shown;
    painter.save();
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace corvanta
