#pragma once

#include "document/ByteBuffer.h"

#include <future>

class QIODevice;

namespace corvanta {

// Writes a long stream to a device one large piece at a time on a second
// thread, while the caller makes the next piece: making the bytes and the
// system's copying of them then overlap.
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
    ByteBuffer waitForPending();
    void writeNow();

    QIODevice &m_out;
    bool m_failed = false;
    // The piece being written, and the task writing it; the piece is
    // given back for reuse once the task is done.
    ByteBuffer m_writing;
    std::future<void> m_pending;
};

} // namespace corvanta
