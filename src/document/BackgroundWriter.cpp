#include "document/BackgroundWriter.h"

#include <QFileDevice>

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
    ByteBuffer done = m_pending.valid() ? m_pending.get() : ByteBuffer();
    done.clear();
    return done;
}

ByteBuffer BackgroundWriter::write(ByteBuffer &&piece)
{
    ByteBuffer spare = waitForPending();
    // Only one piece is written at a time, and the next task starts after
    // this one has been waited for: m_failed and m_written need no lock.
    m_pending = std::async(std::launch::async, [this, piece = std::move(piece)]() mutable {
        if (!m_failed) {
            m_failed = m_out.write(piece.data(), piece.size()) != piece.size();
            if (!m_failed && m_disk == DiskWrites::StartAtOnce)
                startDiskWrites(m_out, m_written, piece.size());
            m_written += piece.size();
        }
        return std::move(piece);
    });
    return spare;
}

bool BackgroundWriter::finish()
{
    waitForPending();
    return !m_failed;
}

} // namespace corvanta
