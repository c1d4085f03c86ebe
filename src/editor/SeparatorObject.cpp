#include "editor/SeparatorObject.h"

#include "editor/BodyBridge.h"
#include "editor/NoteObjects.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace corvanta {
namespace {

// Room above and below the line, so that it does not touch the text.
constexpr qreal Padding = 4;
// Used when the document has no text width (it is not wrapped anywhere).
constexpr qreal UnwrappedWidth = 400;

int thicknessOf(const QTextFormat &format)
{
    return std::clamp(format.intProperty(noteprops::SeparatorWidth), 1, 255);
}

} // namespace

QSizeF SeparatorObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const qreal textWidth = document->textWidth() > 0 ? document->textWidth() : UnwrappedWidth;
    // A little short of the full width: a line that is exactly as wide as the
    // text area may be pushed to a line of its own and leave an empty one.
    const qreal width = std::max<qreal>(1, textWidth - 2 * document->documentMargin() - 2);
    return QSizeF(width, (thicknessOf(format) + 2 * Padding) * deviceScale(document));
}

void SeparatorObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                 const QTextFormat &format)
{
    const qreal thickness = thicknessOf(format) * deviceScale(document);
    const QRectF line(rect.left(), rect.top() + (rect.height() - thickness) / 2, rect.width(), thickness);
    painter->fillRect(line, format.colorProperty(noteprops::SeparatorColor));
}

} // namespace corvanta
