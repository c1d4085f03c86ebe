#include "editor/PictureObject.h"

#include "editor/BodyBridge.h"
#include "editor/BridgeLinks.h"
#include "editor/NoteObjects.h"
#include "editor/PictureCache.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextFormat>

namespace corvanta {
namespace {

// The size of a picture whose header cannot be read: room for the cross.
constexpr QSize MissingSize(32, 32);
constexpr int TextMargin = 6;

QSize naturalSize(const QTextFormat &format)
{
    const QSize size = format.property(noteprops::PictureSize).toSize();
    return size.isValid() && !size.isEmpty() ? size : MissingSize;
}

void drawFrame(QPainter *painter, const QRectF &rect)
{
    painter->setPen(Qt::gray);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

// The place of a picture not drawn (yet): a light, framed box.
void drawEmpty(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, QColor(0xf4, 0xf4, 0xf4));
    drawFrame(painter, rect);
}

void drawMissing(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, Qt::white);
    drawFrame(painter, rect);
    painter->drawLine(rect.topLeft(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.topRight());
}

// The text goes at the top of the part in view: the frame may be far taller
// than the window, and its top out of sight.
void drawNotShown(QPainter *painter, const QRectF &rect, const QRectF &inView, const QString &why)
{
    drawEmpty(painter, rect);
    painter->setPen(Qt::black);
    const QRectF textRect = inView.adjusted(TextMargin, TextMargin, -TextMargin, -TextMargin);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, why);
}

} // namespace

PictureObject::PictureObject(QAbstractTextDocumentLayout *layout) : QObject(layout)
{
    connect(&PictureCache::shared(), &PictureCache::decoded, this, [layout] { emit layout->update(); });
}

QString PictureObject::tooLargeText(QSize size)
{
    return tr("This picture (%1 x %2 pixels) is too large to show. It is kept in the note as it is.")
        .arg(size.width())
        .arg(size.height());
}

QString PictureObject::noRoomText()
{
    return tr("This picture is not shown while the pictures beside it are: together they would take "
              "more than %1 MB of memory.")
        .arg(PictureCache::shared().budget() >> 20);
}

QSizeF PictureObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    // A picture given a size of its own is shown at that size; its bytes stay.
    const QSize shown = shownSizeOf(format);
    return QSizeF(shown.isValid() ? shown : naturalSize(format)) * deviceScale(document);
}

void PictureObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format)
{
    // Only the part being painted counts: a picture outside it is neither
    // decoded nor taken to be on show.
    const QRectF inView = painter->hasClipping() ? rect & painter->clipBoundingRect() : rect;
    if (inView.isEmpty())
        return;
    const QTextImageFormat image = format.toImageFormat();
    const Picture picture{image.property(noteprops::PictureData).toByteArray(),
                          image.property(noteprops::PictureFormat).toByteArray()};
    const QSize size = naturalSize(format);
    // A printed page is drawn once: there every picture is waited for.
    const QPaintDevice *device = painter->device();
    const auto use =
        device && device->devType() == QInternal::Printer ? PictureCache::Use::Page : PictureCache::Use::Screen;
    const PictureCache::Lookup lookup = PictureCache::shared().find(image.name(), picture, size, use);
    painter->save();
    switch (lookup.outcome) {
    case PictureCache::Outcome::Decoded:
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, lookup.image);
        break;
    case PictureCache::Outcome::TooLarge:
        drawNotShown(painter, rect, inView, tooLargeText(size));
        break;
    case PictureCache::Outcome::NoRoom:
        drawNotShown(painter, rect, inView, noRoomText());
        break;
    case PictureCache::Outcome::Pending:
        drawEmpty(painter, rect);
        break;
    case PictureCache::Outcome::Unreadable:
        drawMissing(painter, rect);
        break;
    }
    painter->restore();
}

} // namespace corvanta
