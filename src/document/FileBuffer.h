#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace corvanta {

class PageTaker;

// Reads from `in` into `into` until `size` bytes came, the device ends or it
// fails. Returns the bytes that came.
qint64 readFully(QIODevice &in, char *into, qint64 size);

// One block of memory that the note bodies of a file are laid into one after
// the other, as they are read. The notes reader keeps each body as a slice of
// it instead of copying each body into a block of its own.
class FileBuffer {
public:
    // Reserves `capacity` bytes. Their pages are taken as the bytes arrive:
    // for a large block, by a second thread just ahead of them (PageTaker).
    explicit FileBuffer(qint64 capacity);
    FileBuffer(const FileBuffer &) = delete;
    FileBuffer &operator=(const FileBuffer &) = delete;
    ~FileBuffer();

    // False when the system had no room for the block; errorString() says so.
    bool isAllocated() const { return !m_block.isNull(); }
    const QString &errorString() const { return m_error; }

    // The bytes laid in so far.
    qint64 size() const { return m_size; }
    // Lays `size` bytes in after those held; the block must have room.
    void append(const char *data, qint64 size);
    // Reads up to `size` more bytes from `in` straight into the block (see
    // readFully); errorString() has the reason when fewer came. Returns the
    // bytes that came.
    qint64 appendFrom(QIODevice &in, qint64 size);

    // Bytes [offset, offset + length), which must lie within size(), as a
    // QByteArray sharing the block: no copy is made, every slice and every
    // copy of one keeps the block alive, and changing a slice copies it out
    // first (or, once nothing else uses the block, changes it in place). The
    // bytes are not followed by '\0': use size(), never a C-string function.
    // Appending goes on after slices were taken: it only writes past them.
    QByteArray slice(qint64 offset, qint64 length);

private:
    QByteArray m_block;
    // Taken while the block is not yet shared: the block is filled through
    // it, as QByteArray::data() would copy a block that slices share.
    char *m_data = nullptr;
    qint64 m_capacity = 0;
    qint64 m_size = 0;
    QString m_error;
    std::unique_ptr<PageTaker> m_taker;
};

} // namespace corvanta
