#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace corvanta {

enum TNodeKind : std::int32_t {
    nkNotebook = 0,
    nkNote = 2,
};

// The per-node record. Its first 124 bytes, as written by toImage(), are the
// node record of the notes file; Content (the note body) is kept beside it.
struct TNodeRec {
    static constexpr int ImageSize = 124;
    static constexpr int MaxNameLength = 80;

    std::uint8_t Expanded = 0;
    std::int32_t Id = 0;
    // The length byte and the 80 character bytes exactly as stored. Bytes past
    // the length may hold the tail of an earlier, longer name; they are kept so
    // that a record survives a read and a write unchanged.
    std::array<std::uint8_t, 1 + MaxNameLength> NameBytes{};
    std::int32_t Level = 0;
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = 0;
    std::int32_t Kind = nkNotebook;
    std::int32_t CreatedKind = nkNotebook;
    std::int32_t CaretItem = 0;
    std::int32_t CaretOffset = 0;
    std::int32_t TopItem = 0;

    bool isNote() const { return Kind == nkNote; }

    // The name's significant bytes (the length byte, capped at 80, decides).
    QByteArrayView nameBytes() const;
    QString name() const;
    // Stores the name as Windows-1252, cut to 80 characters. Characters that
    // the code page cannot hold become '?'; returns false when that happened.
    bool setName(const QString &name);
    void setNameBytes(QByteArrayView bytes);

    void toImage(char *out) const;
    QByteArray toImage() const;
    // Reads a 124-byte image. The name's length byte is cut to 80 here, as
    // the reader of the notes file does.
    static TNodeRec fromImage(const char *image);
};

} // namespace corvanta
