#pragma once

#include "document/NodeRec.h"

#include <QByteArray>

namespace corvanta {

// A node whose name the record cannot hold (see TNodeRec::FullName) keeps the
// whole name in a short extension at the end of its stored body bytes:
//
//   name (UTF-8), u16 CRC-16/X-25 of the name, u16 name length, "\0CVNAME\x01"
//
// A reader of the record alone sees the record's Windows-1252 name and a
// longer body; this reader takes the extension off again, so the body in
// memory is the body as written. docs/notes-file-format.md has the details.
namespace nameextension {
inline constexpr char Marker[] = {'\0', 'C', 'V', 'N', 'A', 'M', 'E', '\x01'};
inline constexpr int MarkerSize = 8;
// The check, the length and the marker.
inline constexpr int FixedSize = 4 + MarkerSize;
// A capped name (1,000 UTF-16 units) is at most 3,000 bytes of UTF-8.
inline constexpr int MaxNameBytes = 3 * TNodeRec::MaxFullNameLength;
} // namespace nameextension

// The extension stored after the body of `rec`'s node, or empty when the
// record holds the name.
QByteArray nameExtension(const TNodeRec &rec);

// Looks for a name extension at the end of `stored` (a body as it is in the
// file). When there is a sound one made for the name `rec` holds, it sets
// `rec.FullName` and returns the length of the body before it; otherwise it
// returns the whole length and leaves `rec` alone. A damaged extension, one
// too long, or one left over from a rename by a reader that did not know it
// (its name no longer gives the record's bytes) is not used.
qsizetype takeNameExtension(QByteArrayView stored, TNodeRec &rec);

} // namespace corvanta
