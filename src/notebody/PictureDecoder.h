#pragma once

#include "notebody/NoteBody.h"

#include <QImage>
#include <QSize>

namespace corvanta {

// Pictures keep the bytes of the file they came from; these read them. The
// stored type is a hint only: bytes that say otherwise are believed.

// The size in pixels from the file's header, without decoding the picture;
// invalid when the bytes are not a picture this program reads.
QSize pictureSize(const Picture &picture);

// The decoded picture; a null image when the bytes do not decode (or the
// picture is larger than the image reader allows).
QImage decodePicture(const Picture &picture);

} // namespace corvanta
