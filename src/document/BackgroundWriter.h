#pragma once

#include "document/ByteBuffer.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class QIODevice;

namespace corvanta {

// Writes a long stream to a device one piece at a time on a second thread,
// while the caller makes the next piece: making the bytes and the system's
// copying of them then overlap. One thread serves every piece, so pieces
// can be small enough to stay in the processors' caches.
//
// The device is used by one thread at a time: the caller must leave it alone
// until finish() has returned.
class BackgroundWriter {
public:
    explicit BackgroundWriter(QIODevice &out);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // Takes `piece` to be written after the pieces before it, and gives back
    // an empty buffer (one written earlier, with its memory) to fill next.
    ByteBuffer write(ByteBuffer &&piece);
    // Waits until every piece is written; false when a write failed (the
    // device tells why).
    bool finish();

private:
    void run();
    void writeNow();
    // Waits until the piece in hand is written and gives its buffer back.
    ByteBuffer takeWritten();

    QIODevice &m_out;
    bool m_failed = false;
    // Only one piece is written at a time, and the next waits for it: the
    // piece and the flags are the writer's while `m_busy` holds.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    ByteBuffer m_writing;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread; // not running where no thread could be had
};

} // namespace corvanta
