#include "document/BackgroundWriter.h"

#include <QIODevice>

#include <system_error>

namespace corvanta {

BackgroundWriter::BackgroundWriter(QIODevice &out) : m_out(out) {}

BackgroundWriter::~BackgroundWriter()
{
    // The device must not be written to after its owner has gone on.
    waitForPending();
}

ByteBuffer BackgroundWriter::waitForPending()
{
    if (m_pending.valid())
        m_pending.get();
    ByteBuffer done = std::move(m_writing);
    done.clear();
    return done;
}

ByteBuffer BackgroundWriter::write(ByteBuffer &&piece)
{
    ByteBuffer spare = waitForPending();
    m_writing = std::move(piece);
    // Only one piece is written at a time, and the next one waits for it:
    // the members the task uses need no lock.
    try {
        m_pending = std::async(std::launch::async, [this] { writeNow(); });
    } catch (const std::system_error &) {
        // No thread to be had: the piece is written here and now instead.
        writeNow();
    }
    return spare;
}

void BackgroundWriter::writeNow()
{
    if (m_failed)
        return;
    m_failed = m_out.write(m_writing.data(), m_writing.size()) != m_writing.size();
}

bool BackgroundWriter::finish()
{
    waitForPending();
    return !m_failed;
}

} // namespace corvanta
