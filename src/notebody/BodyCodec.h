#pragma once

#include "notebody/NoteBody.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvanta {

// The native note body: a signature and a version, then the text style table
// and the paragraphs. The layout is described in docs/note-body-format.md.
namespace bodyformat {
inline constexpr char Magic[] = "CVNB";
inline constexpr int MagicSize = 4;
inline constexpr quint16 Version = 1;
// Lists, headings, links, inline code, picture sizes and a note's identity.
// A body that has none of them is written as version 1.
inline constexpr quint16 Version2 = 2;
// Tables, code blocks and attached files, with all of version 2. A body
// that has none of them is written as version 2 or 1.
inline constexpr quint16 Version3 = 3;
} // namespace bodyformat

// The version encodeBody() writes the body in.
quint16 bodyVersion(const NoteBody &body);

QByteArray encodeBody(const NoteBody &body);
// encodeBody(body).size(), counted without making the bytes: the size the
// note would be stored with.
qint64 encodedBodySize(const NoteBody &body);

struct DecodedBody {
    enum Source {
        Native,    // the native format
        PlainText, // bytes without the signature, read as text
        Failed,    // the signature is there but the rest does not decode
    };
    Source source = Native;
    NoteBody body;
    QString error; // Failed: what is wrong, with the byte offset

    bool ok() const { return source != Failed; }
};

// Total: any bytes give a body or an error, never a crash or an allocation
// larger than the input. Empty bytes are an empty note. Bytes without the
// signature are plain text: UTF-8 when valid (or marked by a byte-order mark),
// else Windows-1252.
DecodedBody decodeBody(QByteArrayView bytes);

bool hasNativeSignature(QByteArrayView bytes);
// The version a native body says it is in; 0 for other bytes.
quint16 storedBodyVersion(QByteArrayView bytes);

// The first whole paragraphs of a body longer than `budget` bytes, those
// stored within its first `budget` bytes, decoded as decodeBody() decodes
// them: what a large note shows while the rest is decoded. None when that
// part has no whole paragraph or does not decode, and for UTF-16 text. The
// whole body may still fail to decode, and a text's encoding is chosen from
// all of it, so the caller compares this with the whole once it has it.
std::optional<NoteBody> decodeBodyBeginning(QByteArrayView bytes, qsizetype budget);

// Text of bytes that carry no signature, by the rule above.
QString decodeTextBytes(QByteArrayView bytes);

} // namespace corvanta
