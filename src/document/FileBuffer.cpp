#include "document/FileBuffer.h"

#include "document/PageTaker.h"

#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <QCoreApplication>
#endif

namespace corvanta {
namespace {

// Asks for large pages over the part of a fresh block that spans whole ones:
// a 200 MB file then costs a hundred page faults instead of fifty thousand.
// It is advice only; where the system has no such thing, nothing changes.
void adviseLargePages([[maybe_unused]] char *data, [[maybe_unused]] qint64 size)
{
#if defined(MADV_HUGEPAGE)
    constexpr quintptr LargePage = quintptr(2) << 20;
    const quintptr begin = (quintptr(data) + LargePage - 1) & ~(LargePage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(LargePage - 1);
    if (end > begin)
        ::madvise(data + (begin - quintptr(data)), end - begin, MADV_HUGEPAGE);
#endif
}

constexpr qint64 TakenAheadFrom = qint64(16) << 20;

} // namespace

qint64 readFully(QIODevice &in, char *into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 got = in.read(into + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

FileBuffer::FileBuffer(qint64 capacity)
{
    try {
        m_block = QByteArray(qsizetype(capacity), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        m_error = QCoreApplication::translate("FileBuffer", "there is not enough memory to read it");
        return;
    }
    m_data = m_block.data();
    m_capacity = capacity;
    adviseLargePages(m_data, capacity);
    // A small block is not worth a thread.
    if (capacity >= TakenAheadFrom)
        m_taker = std::make_unique<PageTaker>(m_data, capacity);
}

FileBuffer::~FileBuffer()
{
    if (m_taker)
        m_taker->finish(m_size);
}

void FileBuffer::append(const char *data, qint64 size)
{
    Q_ASSERT(size >= 0 && m_size + size <= m_capacity);
    if (m_taker)
        m_taker->writingUpTo(m_size + size);
    if (size > 0)
        std::memcpy(m_data + m_size, data, size_t(size));
    m_size += size;
}

qint64 FileBuffer::appendFrom(QIODevice &in, qint64 size)
{
    Q_ASSERT(size >= 0 && m_size + size <= m_capacity);
    if (m_taker)
        m_taker->writingUpTo(m_size + size);
    const qint64 got = readFully(in, m_data + m_size, size);
    if (got < size)
        m_error = in.errorString();
    m_size += got;
    return got;
}

QByteArray FileBuffer::slice(qint64 offset, qint64 length)
{
    Q_ASSERT(offset >= 0 && length >= 0 && offset + length <= m_size);
    // A copy of the block's data pointer takes a reference on the block; it is
    // then narrowed to the slice. QByteArray copies out before any change
    // while the block is shared.
    QByteArray::DataPointer shared = m_block.data_ptr();
    shared.setBegin(shared.data() + offset);
    shared.size = qsizetype(length);
    return QByteArray(std::move(shared));
}

} // namespace corvanta
