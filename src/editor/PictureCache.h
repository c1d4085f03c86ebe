#pragma once

#include "notebody/NoteBody.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

namespace corvanta {

// The decoded pictures of the notes on show, within a memory budget. A note
// keeps its pictures as the files' bytes and they are decoded only when they
// are drawn, so a note full of huge pictures costs what its bytes cost plus
// at most the budget. The pictures drawn last are kept; a picture larger than
// the whole budget is never decoded.
//
// Large pictures may be decoded on a worker thread, one at a time, so that
// the window keeps answering while a photograph of many megapixels decodes:
// the caller draws a stand-in and draws again on decoded().
class PictureCache : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype DefaultBudget = qsizetype(192) << 20;
    // Pictures up to this size decode in a few milliseconds: always at once.
    static constexpr qsizetype SmallPicture = qsizetype(4) << 20;

    // The one cache of the program: every document draws through it, so the
    // budget bounds them all together.
    static PictureCache &shared();

    enum class Outcome { Decoded, Unreadable, TooLarge, NoRoom, Pending };
    struct Lookup {
        Outcome outcome = Outcome::Unreadable;
        QImage image; // when decoded
    };
    // Where the picture is drawn. A page is drawn once: its pictures are
    // decoded at once. On the screen a large picture not yet decoded is
    // Pending: its decoding is started unless another is under way, and
    // decoded() follows. A picture that would push out one on show is
    // NoRoom.
    enum class Use { Screen, Page };

    // The picture decoded, from the cache or now. `key` names its bytes (the
    // same bytes, the same key); `size` is its size from the header.
    Lookup find(const QString &key, const Picture &picture, QSize size, Use use);

    qsizetype budget() const { return m_images.maxCost(); }
    // Drops the pictures drawn longest ago until the rest fit.
    void setBudget(qsizetype bytes) { m_images.setMaxCost(bytes); }
    qsizetype used() const { return m_images.totalCost(); }
    bool isDecoding() const { return !m_decoding.isEmpty(); }
    // Forgets every picture (waits for a decoding under way).
    void clear();

    // What a decoded picture of that size takes.
    static qsizetype costOf(QSize size);

signals:
    // A picture started by find() is decoded (or found unreadable): what is
    // drawn from the cache should be drawn again.
    void decoded();

private:
    PictureCache();
    void makeRoom(qsizetype cost);
    void markOnShow(const QString &key, qsizetype cost);
    void startDecoding(const QString &key, const Picture &picture, qsizetype cost);
    Lookup keep(const QString &key, const QImage &image);

    QCache<QString, QImage> m_images;
    QSet<QString> m_unreadable; // tried once; not decoded on every paint
    QSet<QString> m_onShow;     // drawn on the screen in this turn of the event loop
    qsizetype m_onShowCost = 0;
    QString m_decoding;       // the key being decoded on the worker
    quint64 m_generation = 0; // raised by clear(): a decoding started before is dropped
    QThreadPool m_worker;     // last: waits for the worker before the rest goes
};

} // namespace corvanta
