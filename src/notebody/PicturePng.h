#pragma once

#include "notebody/NoteBody.h"

#include <QByteArray>
#include <QSize>

#include <optional>

namespace corvanta {

// A picture as PNG bytes with its size in pixels, as the export formats
// embed or write it.
struct PngPicture {
    QByteArray png;
    QSize size;
};

// How hard the encoder works at a PNG it makes: zlib's usual level for the
// export of a note, its fastest for an export of thousands of notes (the
// files a little larger, made several times faster).
enum class PngEffort { Small, Quick };

// PNG pictures keep their bytes; other formats are decoded and encoded as
// PNG. A picture whose bytes do not decode gives no value.
std::optional<PngPicture> pictureAsPng(const Picture &picture, PngEffort effort = PngEffort::Small);

} // namespace corvanta
