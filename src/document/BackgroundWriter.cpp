/*
 * Hands pieces to a worker thread one at a time, with m_busy marking whose turn it is. write()
 * waits for the piece before, leaves the new one in m_writing and wakes run(), which writes it and
 * clears the flag.
 */
#include "document/BackgroundWriter.h"

#include <QIODevice>

#include <system_error>

namespace corvanta {

BackgroundWriter::BackgroundWriter(QIODevice &out) : m_out(out)
{
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: each piece is written when it is handed over.
    }
}

BackgroundWriter::~BackgroundWriter()
{
    // The device must not be written to after its owner has gone on.
    takeWritten();
    if (m_thread.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
}

void BackgroundWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_busy || m_stopping; });
        // The piece is looked at before the stop flag, so one still in hand is written before the
        // thread ends.
        if (!m_busy)
            return;
        lock.unlock();
        writeNow();
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void BackgroundWriter::writeNow()
{
    if (m_failed)
        return;
    // A short write counts as a failure too, and later pieces are then dropped rather than written
    // after a gap.
    m_failed = m_out.write(m_writing.data(), m_writing.size()) != m_writing.size();
}

ByteBuffer BackgroundWriter::takeWritten()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    ByteBuffer done = std::move(m_writing);
    done.clear();
    return done;
}

ByteBuffer BackgroundWriter::write(ByteBuffer &&piece)
{
    ByteBuffer spare = takeWritten();
    // Without a thread m_busy stays false, so takeWritten() above does not block.
    if (!m_thread.joinable()) {
        m_writing = std::move(piece);
        writeNow();
        return spare;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_writing = std::move(piece);
        m_busy = true;
    }
    m_changed.notify_all();
    return spare;
}

bool BackgroundWriter::finish()
{
    takeWritten();
    return !m_failed;
}

} // namespace corvanta
