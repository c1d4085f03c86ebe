/*
 * Draws the tree's pictures in code and hands them out as icons. treeIcon() runs a drawing
 * function through paint() once for each entry in Sizes, so an icon holds a separately drawn
 * pixmap per size instead of one stretched picture. The drawing functions work in a 16 by 16
 * coordinate space and know nothing of the final size.
 */
#include "tree/TreeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace corvanta {
namespace {

constexpr int Sizes[] = {16, 32};

template <typename Draw> QPixmap paint(int size, Draw draw)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 16-unit space onto the pixmap: at size 32 the factor is 2, so a pen of 0.8 comes
    // out 1.6 pixels wide.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return pixmap;
}

void drawNotebook(QPainter &p, bool open)
{
    const QColor cover(0x2f, 0x6d, 0xb5), spine(0x1d, 0x4a, 0x80), paper(0xfb, 0xf8, 0xee);
    p.setPen(QPen(spine, 0.8));
    if (open) {
        // Two pages spread apart.
        p.setBrush(paper);
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {7.8, 4.5}, {7.8, 14}, {1.5, 13}}));
        p.drawPolygon(QPolygonF({{14.5, 3.5}, {8.2, 4.5}, {8.2, 14}, {14.5, 13}}));
        p.setPen(QPen(QColor(0x9a, 0xa8, 0xbb), 0.6));
        // Three lines a page, at 6.5, 8.5 and 10.5; the ends by the fold sit 0.4 lower, following
        // the slant of the pages.
        for (double y = 6.5; y < 12.5; y += 2) {
            p.drawLine(QPointF(3, y), QPointF(6.7, y + 0.4));
            p.drawLine(QPointF(9.3, y + 0.4), QPointF(13, y));
        }
    } else {
        p.setBrush(cover);
        p.drawRoundedRect(QRectF(3, 1.5, 10.5, 13), 1.2, 1.2);
        p.setBrush(spine);
        p.drawRect(QRectF(3, 1.5, 2, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(paper);
        p.drawRect(QRectF(7, 4.5, 5, 2.5));
    }
}

void drawNote(QPainter &p, bool selected)
{
    const QColor edge = selected ? QColor(0xb0, 0x6a, 0x00) : QColor(0x70, 0x78, 0x80);
    QPainterPath sheet;
    sheet.moveTo(3, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13, 4.5);
    sheet.lineTo(13, 14.5);
    sheet.lineTo(3, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(edge, 0.8));
    p.setBrush(selected ? QColor(0xff, 0xf1, 0xb8) : QColor(Qt::white));
    p.drawPath(sheet);
    // Closes the cut corner into a triangle, the folded-down edge of the sheet.
    p.drawLine(QPointF(10, 1.5), QPointF(10, 4.5));
    p.drawLine(QPointF(10, 4.5), QPointF(13, 4.5));
    p.setPen(QPen(selected ? QColor(0xc0, 0x80, 0x10) : QColor(0x8a, 0xa0, 0xc0), 0.7));
    for (double y = 7; y < 14; y += 2)
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

} // namespace

QIcon treeIcon(TreeIcon which)
{
    QIcon icon;
    for (int size : Sizes) {
        switch (which) {
        case TreeIcon::ClosedNotebook:
            icon.addPixmap(paint(size, [](QPainter &p) { drawNotebook(p, false); }));
            break;
        case TreeIcon::OpenNotebook:
            icon.addPixmap(paint(size, [](QPainter &p) { drawNotebook(p, true); }));
            break;
        case TreeIcon::Note:
            icon.addPixmap(paint(size, [](QPainter &p) { drawNote(p, false); }), QIcon::Normal);
            // Without a pixmap for the Selected mode, QIcon would have the style derive one from
            // the normal picture, as happens for the notebooks.
            icon.addPixmap(paint(size, [](QPainter &p) { drawNote(p, true); }), QIcon::Selected);
            break;
        }
    }
    return icon;
}

} // namespace corvanta
