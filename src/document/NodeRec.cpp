/*
 * Converts a node record to and from its 124-byte little-endian image and keeps the two forms of
 * its name in step. setName fills the record's bytes and, when they cannot give the name back,
 * FullName as well, which name() then prefers. fromImage leaves FullName empty, since the image
 * has no room for it.
 */
#include "document/NodeRec.h"

#include "document/Cp1252.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace corvanta {
namespace {

// Byte offsets of the fields in the record image.
constexpr int OffExpanded = 0;
constexpr int OffId = 4;
// The 81 name bytes end before offset 89, which leaves three bytes of padding up to the level at
// 92.
constexpr int OffName = 8;
constexpr int OffLevel = 92;

void putInt(char *out, int offset, std::int32_t value)
{
    qToLittleEndian<std::int32_t>(value, out + offset);
}

std::int32_t getInt(const char *in, int offset)
{
    return qFromLittleEndian<std::int32_t>(in + offset);
}

} // namespace

QByteArrayView TNodeRec::nameBytes() const
{
    // NameBytes can be written directly, so the length is capped here too; a length byte of 200
    // would reach past the array.
    const int length = std::min<int>(NameBytes[0], MaxNameLength);
    return QByteArrayView(reinterpret_cast<const char *>(NameBytes.data()) + 1, length);
}

QString TNodeRec::name() const
{
    return FullName.isEmpty() ? decodeCp1252(nameBytes()) : FullName;
}

QString TNodeRec::cappedName(const QString &name)
{
    if (name.size() <= MaxFullNameLength)
        return name;
    // When the 1,000th unit is a high surrogate, its partner would be cut off, so only 999 units
    // are kept.
    const bool splitsPair = name.at(MaxFullNameLength - 1).isHighSurrogate();
    return name.left(MaxFullNameLength - (splitsPair ? 1 : 0));
}

QByteArray TNodeRec::recordNameBytes(const QString &name)
{
    return encodeCp1252(name.left(MaxNameLength));
}

bool TNodeRec::recordHolds(const QString &name)
{
    return name.size() <= MaxNameLength && fitsCp1252(name);
}

bool TNodeRec::setName(const QString &name)
{
    const QString capped = cappedName(name);
    setNameBytes(recordNameBytes(capped));
    // This has to come after setNameBytes, which clears FullName.
    if (!recordHolds(capped))
        FullName = capped;
    return capped.size() == name.size();
}

void TNodeRec::setNameBytes(QByteArrayView bytes)
{
    FullName.clear();
    const auto length = std::min<qsizetype>(bytes.size(), MaxNameLength);
    NameBytes[0] = std::uint8_t(length);
    std::memcpy(NameBytes.data() + 1, bytes.data(), size_t(length));
}

void TNodeRec::toImage(char *out) const
{
    // Gives the gaps at 1 to 3 and 89 to 91 a fixed value; the overload below passes uninitialized
    // memory.
    std::memset(out, 0, ImageSize);
    out[OffExpanded] = char(Expanded);
    putInt(out, OffId, Id);
    std::memcpy(out + OffName, NameBytes.data(), NameBytes.size());
    // Eight fields of four bytes from 92 end exactly at 124; fromImage must list them in the same
    // order.
    const std::int32_t tail[] = {Level, Reserved1, Reserved2, Kind, CreatedKind, CaretItem, CaretOffset, TopItem};
    for (int i = 0; i < 8; ++i)
        putInt(out, OffLevel + 4 * i, tail[i]);
}

QByteArray TNodeRec::toImage() const
{
    QByteArray image(ImageSize, Qt::Uninitialized);
    toImage(image.data());
    return image;
}

TNodeRec TNodeRec::fromImage(const char *image)
{
    TNodeRec rec;
    rec.Expanded = std::uint8_t(image[OffExpanded]);
    rec.Id = getInt(image, OffId);
    std::memcpy(rec.NameBytes.data(), image + OffName, rec.NameBytes.size());
    rec.NameBytes[0] = std::min<std::uint8_t>(rec.NameBytes[0], MaxNameLength);
    std::int32_t *tail[] = {&rec.Level,       &rec.Reserved1, &rec.Reserved2,   &rec.Kind,
                            &rec.CreatedKind, &rec.CaretItem, &rec.CaretOffset, &rec.TopItem};
    for (int i = 0; i < 8; ++i)
        *tail[i] = getInt(image, OffLevel + 4 * i);
    return rec;
}

} // namespace corvanta
