#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace corvanta {

// A whole file in one block of memory, filled with as few read calls as the
// device allows. The notes reader keeps note bodies as slices of it instead
// of copying each body into a block of its own.
class FileBuffer {
public:
    // Reserves `size` bytes. Their pages are taken as the bytes arrive.
    explicit FileBuffer(qint64 size);

    // False when the system had no room for the block; errorString() says so.
    bool isAllocated() const { return !m_block.isNull(); }
    // Reads from `in` until `upTo` bytes are held, the device ends or it fails
    // (errorString() then has its reason). Returns the bytes held. It may be
    // called again after slices were taken: it only writes past them.
    qint64 fill(QIODevice &in, qint64 upTo);

    qint64 available() const { return m_available; }
    const char *data() const { return m_data; }
    const QString &errorString() const { return m_error; }

    // Bytes [offset, offset + length), which must lie within available(), as
    // a QByteArray sharing the block: no copy is made, every slice and every
    // copy of one keeps the block alive, and changing a slice copies it out
    // first (or, once nothing else uses the block, changes it in place). The
    // bytes are not followed by '\0': use size(), never a C-string function.
    QByteArray slice(qint64 offset, qint64 length);

private:
    QByteArray m_block;
    // Taken while the block is not yet shared: the block is filled through
    // it, as QByteArray::data() would copy a block that slices share.
    char *m_data = nullptr;
    qint64 m_available = 0;
    QString m_error;
};

} // namespace corvanta
