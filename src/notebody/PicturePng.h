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

// PNG pictures keep their bytes; other formats are decoded and encoded as
// PNG. A picture whose bytes do not decode gives no value.
std::optional<PngPicture> pictureAsPng(const Picture &picture);

} // namespace corvanta
