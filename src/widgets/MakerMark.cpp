/*
 * Paints the badge in logical units on a pixmap sized for the screen's pixel density.
 */
#include "widgets/MakerMark.h"
#include "CorvantaVersion.h"

#include <QFont>
#include <QPainter>

namespace corvanta {

QPixmap makerMark(qreal devicePixelRatio)
{
    QPixmap mark(QSize(56, 22) * devicePixelRatio);
    // Must precede the painter: at ratio 2 the pixmap is 112 x 44 pixels, yet drawing coordinates
    // stay 56 x 22.
    mark.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined until filled.
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x6d, 0xb5));
    p.drawRoundedRect(QRectF(1, 3, 54, 16), 4, 4);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 3, 54, 16), Qt::AlignCenter, QString::fromLatin1(corvanta::Maker));
    return mark;
}

} // namespace corvanta
