#include "editor/PictureCache.h"

#include "notebody/PictureDecoder.h"

#include <algorithm>
#include <memory>

namespace corvanta {

PictureCache &PictureCache::shared()
{
    static PictureCache cache;
    return cache;
}

qsizetype PictureCache::costOf(QSize size)
{
    // What is kept takes four bytes a pixel at most (see find()).
    return qsizetype(std::max(0, size.width())) * std::max(0, size.height()) * 4;
}

PictureCache::Lookup PictureCache::find(const QString &key, const Picture &picture, QSize size)
{
    if (const QImage *image = m_images.object(key))
        return {Outcome::Decoded, *image};
    if (m_unreadable.contains(key))
        return {};
    const qsizetype expected = costOf(size);
    if (expected > budget())
        return {Outcome::TooLarge, {}};
    makeRoom(expected);
    auto image = std::make_unique<QImage>(decodePicture(picture));
    if (image->isNull()) {
        m_unreadable.insert(key);
        return {};
    }
    // Painting converts other alpha formats to this one on every draw, and a
    // screen shows no more than eight bits a channel.
    if (image->hasAlphaChannel() && image->format() != QImage::Format_ARGB32_Premultiplied)
        image->convertTo(QImage::Format_ARGB32_Premultiplied);
    else if (image->depth() > 32)
        image->convertTo(QImage::Format_RGB32);
    const QImage shown = *image;
    // The header may have understated the size; the cost is what was decoded.
    const qsizetype cost = image->sizeInBytes();
    if (!m_images.insert(key, image.release(), cost))
        return {Outcome::TooLarge, {}};
    return {Outcome::Decoded, shown};
}

void PictureCache::makeRoom(qsizetype cost)
{
    // Lowering the limit drops the pictures drawn longest ago; done before
    // decoding, the old pictures and the new one are never held together
    // beyond the budget.
    const qsizetype budget = m_images.maxCost();
    m_images.setMaxCost(budget - cost);
    m_images.setMaxCost(budget);
}

void PictureCache::clear()
{
    m_images.clear();
    m_unreadable.clear();
}

} // namespace corvanta
