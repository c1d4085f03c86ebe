#include "document/BackgroundWriter.h"

#include <QFileDevice>

#include <system_error>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace corvanta {
namespace {

// Starts the disk writes of a range of a file without waiting for them.
void startDiskWrites(QIODevice &out, qint64 offset, qint64 size)
{
#ifdef Q_OS_LINUX
    auto *file = qobject_cast<QFileDevice *>(&out);
    // QFile keeps small writes in a buffer of its own: they go to the system first.
    if (file && file->flush() && file->handle() >= 0)
        ::sync_file_range(file->handle(), offset, size, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(out);
    Q_UNUSED(offset);
    Q_UNUSED(size);
#endif
}

} // namespace

BackgroundWriter::BackgroundWriter(QIODevice &out, DiskWrites disk) : m_out(out), m_disk(disk) {}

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
    if (!m_failed && m_disk == DiskWrites::StartAtOnce)
        startDiskWrites(m_out, m_written, m_writing.size());
    m_written += m_writing.size();
}

bool BackgroundWriter::finish()
{
    waitForPending();
    return !m_failed;
}

} // namespace corvanta
