#pragma once

#include "notebody/NoteBody.h"

#include <QCache>
#include <QImage>
#include <QSet>
#include <QString>

namespace corvanta {

// The decoded pictures of the notes on show, within a memory budget. A note
// keeps its pictures as the files' bytes and they are decoded only when they
// are drawn, so a note full of huge pictures costs what its bytes cost plus
// at most the budget. The pictures drawn last are kept; a picture larger than
// the whole budget is never decoded.
class PictureCache {
public:
    static constexpr qsizetype DefaultBudget = qsizetype(192) << 20;

    // The one cache of the program: every document draws through it, so the
    // budget bounds them all together.
    static PictureCache &shared();

    enum class Outcome { Decoded, Unreadable, TooLarge };
    struct Lookup {
        Outcome outcome = Outcome::Unreadable;
        QImage image; // when decoded
    };

    // The picture decoded, from the cache or now. `key` names its bytes (the
    // same bytes, the same key); `size` is its size from the header.
    Lookup find(const QString &key, const Picture &picture, QSize size);

    qsizetype budget() const { return m_images.maxCost(); }
    // Drops the pictures drawn longest ago until the rest fit.
    void setBudget(qsizetype bytes) { m_images.setMaxCost(bytes); }
    qsizetype used() const { return m_images.totalCost(); }
    void clear();

    // What a decoded picture of that size takes.
    static qsizetype costOf(QSize size);

private:
    PictureCache() : m_images(DefaultBudget) {}
    void makeRoom(qsizetype cost);

    QCache<QString, QImage> m_images;
    QSet<QString> m_unreadable; // tried once; not decoded on every paint
};

} // namespace corvanta
