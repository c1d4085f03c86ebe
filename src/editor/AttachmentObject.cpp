#include "editor/AttachmentObject.h"

#include "editor/NoteObjects.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextDocument>

#include <algorithm>

namespace corvanta {
namespace {

constexpr int IconSide = 32;
constexpr qreal Margin = 4;

// The attachment's text in the format's font, as the document would show it.
QFont captionFont(const QTextDocument *document, const QTextFormat &format)
{
    QFont font = document->defaultFont();
    const QTextCharFormat chars = format.toCharFormat();
    if (chars.hasProperty(QTextFormat::FontFamilies))
        font = chars.font().resolve(font);
    return font;
}

QFont scaledFont(QFont font, qreal scale)
{
    if (scale == 1)
        return font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    return font;
}

// The caption is laid out for the document's paint device (the zoom's, or
// a printer's) but drawn by a painter of its own device: on the screen at a
// zoom the painter keeps the screen's size, so the font itself is made
// larger or smaller. Measured at 100% and the box then scaled, the text
// kept its size and was cut off at the box's edge below 100%.
qreal fontScaleFor(const QTextDocument *document, const QPainter *painter)
{
    const QPaintDevice *laidOut = document->documentLayout()->paintDevice();
    const QPaintDevice *drawn = painter->device();
    if (!laidOut || !drawn || drawn->logicalDpiY() <= 0)
        return 1;
    return qreal(laidOut->logicalDpiY()) / drawn->logicalDpiY();
}

// A long name is shown with its middle left out, so the box stays within
// a line; its start and its extension stay in sight.
QString shownName(const QString &name)
{
    constexpr qsizetype Longest = 60;
    if (name.size() <= Longest)
        return name;
    qsizetype head = 40;
    qsizetype tail = name.size() - 16;
    if (name.at(head - 1).isHighSurrogate())
        --head;
    if (name.at(tail).isLowSurrogate())
        ++tail;
    return name.left(head) + QChar(0x2026) + name.mid(tail);
}

QString captionOf(const QTextFormat &format)
{
    return attachmentCaption(shownName(format.stringProperty(noteprops::AttachmentName)),
                             format.property(noteprops::AttachmentData).toByteArray().size());
}

// A plain paper clip, for a file type without an icon of the desktop's.
QPixmap paperClip()
{
    QPixmap pixmap(IconSide, IconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath clip;
    clip.moveTo(20, 9);
    clip.lineTo(20, 24);
    clip.arcTo(11, 19, 9, 9, 0, -180);
    clip.lineTo(11, 7);
    clip.arcTo(11, 2, 13, 10, 180, -180);
    clip.lineTo(24, 26);
    clip.arcTo(7, 18, 17, 13, 0, -180);
    clip.lineTo(7, 10);
    painter.drawPath(clip);
    return pixmap;
}

} // namespace

QTextCharFormat attachmentFormat(const Attachment &attachment, const QTextCharFormat &textFormat)
{
    QTextCharFormat format = textFormat;
    format.setObjectType(noteprops::AttachmentObject);
    format.setProperty(noteprops::AttachmentName, attachment.name);
    format.setProperty(noteprops::AttachmentData, attachment.data);
    format.setToolTip(attachmentCaption(attachment.name, attachment.data.size()));
    return format;
}

bool isAttachmentFormat(const QTextFormat &format)
{
    return format.objectType() == noteprops::AttachmentObject;
}

Attachment attachmentOfFormat(const QTextFormat &format)
{
    return Attachment{format.stringProperty(noteprops::AttachmentName),
                      format.property(noteprops::AttachmentData).toByteArray()};
}

QString attachmentCaption(const QString &name, qint64 size)
{
    return QStringLiteral("%1 (%2)").arg(name,
                                         QLocale().formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat));
}

QIcon attachmentIcon(const QString &name)
{
    static const QIcon clip(paperClip());
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (QIcon::hasThemeIcon(type.iconName()))
        return QIcon::fromTheme(type.iconName());
    if (QIcon::hasThemeIcon(type.genericIconName()))
        return QIcon::fromTheme(type.genericIconName());
    return clip;
}

QSizeF AttachmentObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const qreal scale = deviceScale(document);
    const QFontMetricsF metrics(scaledFont(captionFont(document, format), scale));
    const qreal width =
        (Margin + IconSide + Margin + 2 * Margin) * scale + metrics.horizontalAdvance(captionOf(format));
    const qreal height = std::max<qreal>(IconSide * scale, metrics.height()) + 2 * Margin * scale;
    return QSizeF(width, height);
}

void AttachmentObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                  const QTextFormat &format)
{
    const qreal scale = deviceScale(document);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QColor(0xb0, 0xb0, 0xb0));
    painter->setBrush(QColor(0xf4, 0xf6, 0xfa));
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3 * scale, 3 * scale);
    const qreal side = IconSide * scale;
    const QRectF iconRect(rect.left() + Margin * scale, rect.top() + (rect.height() - side) / 2, side, side);
    const QString name = format.stringProperty(noteprops::AttachmentName);
    painter->drawPixmap(iconRect.toRect(), attachmentIcon(name).pixmap(IconSide, IconSide));
    painter->setFont(scaledFont(captionFont(document, format), fontScaleFor(document, painter)));
    // The text in the colour of the text style it stands in.
    const QBrush text = format.toCharFormat().foreground();
    painter->setPen(text.style() != Qt::NoBrush ? text.color() : QColor(Qt::black));
    const QRectF textRect(iconRect.right() + Margin * scale, rect.top(),
                          rect.right() - iconRect.right() - Margin * scale, rect.height());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, captionOf(format));
    painter->restore();
}

} // namespace corvanta
