#include "editor/PictureCache.h"

#include "notebody/PictureDecoder.h"

#include <QTimer>

#include <algorithm>
#include <memory>
#include <new>

namespace corvanta {
namespace {

// Painting converts other alpha formats to this one on every draw, and a
// screen shows no more than eight bits a channel.
QImage readyToDraw(QImage image)
{
    if (image.hasAlphaChannel() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    else if (image.depth() > 32)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

} // namespace

PictureCache &PictureCache::shared()
{
    static PictureCache cache;
    return cache;
}

PictureCache::PictureCache() : m_images(DefaultBudget)
{
    m_worker.setMaxThreadCount(1);
}

qsizetype PictureCache::costOf(QSize size)
{
    // What is kept takes four bytes a pixel at most (see readyToDraw()).
    return qsizetype(std::max(0, size.width())) * std::max(0, size.height()) * 4;
}

PictureCache::Lookup PictureCache::find(const QString &key, const Picture &picture, QSize size, Use use)
{
    if (const QImage *image = m_images.object(key)) {
        if (use == Use::Screen)
            markOnShow(key, image->sizeInBytes());
        return {Outcome::Decoded, *image};
    }
    if (m_unreadable.contains(key))
        return {};
    const qsizetype expected = costOf(size);
    if (expected > budget())
        return {Outcome::TooLarge, {}};
    if (use == Use::Screen) {
        // Making room must not drop a picture on show: two that do not fit
        // together would otherwise push each other out on every paint.
        if (m_onShowCost + expected > budget())
            return {Outcome::NoRoom, {}};
        // One at a time: the pictures still wanted when it is done are asked
        // for again by the drawing that decoded() brings.
        if (expected > SmallPicture) {
            if (m_decoding.isEmpty())
                startDecoding(key, picture, expected);
            return {Outcome::Pending, {}};
        }
    }
    makeRoom(expected);
    Lookup lookup = keep(key, readyToDraw(decodePicture(picture)));
    if (use == Use::Screen && lookup.outcome == Outcome::Decoded)
        markOnShow(key, lookup.image.sizeInBytes());
    return lookup;
}

void PictureCache::markOnShow(const QString &key, qsizetype cost)
{
    // What one turn of the event loop draws is what is on show; the mark
    // goes at the next turn.
    if (m_onShow.isEmpty())
        QTimer::singleShot(0, this, [this] {
            m_onShow.clear();
            m_onShowCost = 0;
        });
    if (!m_onShow.contains(key)) {
        m_onShow.insert(key);
        m_onShowCost += cost;
    }
}

void PictureCache::startDecoding(const QString &key, const Picture &picture, qsizetype cost)
{
    makeRoom(cost);
    m_decoding = key;
    const quint64 generation = m_generation;
    m_worker.start([this, key, picture, generation] {
        // Memory running short must not end the program from this thread:
        // the picture is then drawn as one that does not decode.
        QImage image;
        try {
            image = readyToDraw(decodePicture(picture));
        } catch (const std::bad_alloc &) {
        }
        QMetaObject::invokeMethod(
            this,
            [this, key, generation, image = std::move(image)]() mutable {
                if (generation != m_generation)
                    return; // cleared meanwhile
                m_decoding.clear();
                keep(key, image);
                emit decoded();
            },
            Qt::QueuedConnection);
    });
}

PictureCache::Lookup PictureCache::keep(const QString &key, const QImage &image)
{
    if (image.isNull()) {
        m_unreadable.insert(key);
        return {};
    }
    // The header may have understated the size; the cost is what was decoded.
    const qsizetype cost = image.sizeInBytes();
    if (!m_images.insert(key, new QImage(image), cost))
        return {Outcome::TooLarge, {}};
    return {Outcome::Decoded, image};
}

void PictureCache::makeRoom(qsizetype cost)
{
    // Lowering the limit drops the pictures drawn longest ago; done before
    // decoding, the old pictures and the new one are never held together
    // beyond the budget.
    const qsizetype budget = m_images.maxCost();
    m_images.setMaxCost(std::max<qsizetype>(0, budget - cost));
    m_images.setMaxCost(budget);
}

void PictureCache::clear()
{
    m_worker.waitForDone();
    ++m_generation;
    m_images.clear();
    m_onShow.clear();
    m_onShowCost = 0;
    m_unreadable.clear();
    m_decoding.clear();
}

} // namespace corvanta
