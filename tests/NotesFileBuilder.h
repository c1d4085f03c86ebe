#pragma once

// Builds notes files byte by byte for tests, independently of the program's
// own writer, so that the reader and writer are checked against the layout
// itself rather than against each other.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace testing {

struct EntrySpec {
    QByteArray name; // raw 8-bit bytes
    std::int32_t level = 0;
    std::int32_t kind = 0; // 0 notebook, 2 note page
    std::uint8_t expanded = 0;
    std::int32_t id = 0;
    QByteArray body;
    std::int32_t reserved2 = 50;
    std::int32_t createdKind = -1; // -1: same as kind
    std::int32_t caretItem = -1;
    std::int32_t caretOffset = -1;
    std::int32_t topItem = -1;
    QByteArray nameTail;          // bytes after the name inside the 80-byte field
    int lengthByte = -1;          // -1: the name's length
    std::int32_t bodyLength = -1; // -1: body.size()
};

inline void putInt(QByteArray &out, int offset, std::int32_t value)
{
    qToLittleEndian<std::int32_t>(value, out.data() + offset);
}

inline QByteArray recordImage(const EntrySpec &e)
{
    QByteArray image(124, '\0');
    image[0] = char(e.expanded);
    putInt(image, 4, e.id);
    image[8] = char(e.lengthByte >= 0 ? e.lengthByte : int(e.name.size()));
    std::memcpy(image.data() + 9, e.name.constData(), size_t(e.name.size()));
    std::memcpy(image.data() + 9 + e.name.size(), e.nameTail.constData(), size_t(e.nameTail.size()));
    putInt(image, 92, e.level);
    putInt(image, 96, 0);
    putInt(image, 100, e.reserved2);
    putInt(image, 104, e.kind);
    putInt(image, 108, e.createdKind >= 0 ? e.createdKind : e.kind);
    putInt(image, 112, e.caretItem);
    putInt(image, 116, e.caretOffset);
    putInt(image, 120, e.topItem);
    return image;
}

class NotesFileBuilder {
public:
    explicit NotesFileBuilder(std::int32_t focusIndex = -1)
    {
        m_bytes = QByteArray("Kelu - Corvanta v1.0 - ");
        m_bytes.append(4, '\0');
        putInt(m_bytes, 23, focusIndex);
    }

    NotesFileBuilder &entry(const EntrySpec &e)
    {
        m_bytes.append(recordImage(e));
        QByteArray length(4, '\0');
        putInt(length, 0, e.bodyLength >= 0 ? e.bodyLength : std::int32_t(e.body.size()));
        m_bytes.append(length);
        m_bytes.append(e.body);
        return *this;
    }

    NotesFileBuilder &notebook(const QByteArray &name, int level, bool expanded = true)
    {
        EntrySpec e;
        e.name = name;
        e.level = level;
        e.expanded = expanded ? 1 : 0;
        return entry(e);
    }

    NotesFileBuilder &note(const QByteArray &name, int level, const QByteArray &body = {})
    {
        EntrySpec e;
        e.name = name;
        e.level = level;
        e.kind = 2;
        e.body = body;
        return entry(e);
    }

    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace testing
