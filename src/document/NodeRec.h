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
    // The longest name a node keeps, in UTF-16 code units; a longer one is cut.
    static constexpr int MaxFullNameLength = 1000;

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
    // The whole name when the record cannot hold it (a character outside
    // Windows-1252, or more than 80 characters), else empty. It travels in
    // the file as the name extension (NameExtension.h); the record keeps the
    // name's Windows-1252 form, cut to 80, for readers of the record alone.
    QString FullName;

    bool isNote() const { return Kind == nkNote; }

    // The name's significant bytes (the length byte, capped at 80, decides).
    QByteArrayView nameBytes() const;
    // The name as the user gave it: the full name when there is one.
    QString name() const;
    // Stores the name, cut to MaxFullNameLength: the record gets its
    // Windows-1252 form cut to 80 characters ('?' for a character the code
    // page lacks), and FullName the whole name when the record cannot hold
    // it. Returns false when the name was cut.
    bool setName(const QString &name);
    // Sets the record's bytes alone; any full name is dropped.
    void setNameBytes(QByteArrayView bytes);
    // `name` cut to MaxFullNameLength, never inside a surrogate pair.
    static QString cappedName(const QString &name);
    // The record's bytes for `name`: its Windows-1252 form cut to 80.
    static QByteArray recordNameBytes(const QString &name);
    // True when the record's bytes give back `name` exactly.
    static bool recordHolds(const QString &name);

    void toImage(char *out) const;
    QByteArray toImage() const;
    // Reads a 124-byte image. The name's length byte is cut to 80 here, as
    // the reader of the notes file does.
    static TNodeRec fromImage(const char *image);
};

} // namespace corvanta
