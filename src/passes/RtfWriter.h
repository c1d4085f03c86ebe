#pragma once

#include "notebody/NoteBody.h"

#include <QByteArray>

namespace corvanta {

// The note as an RTF document for word processors: a font table and a colour
// table of what the text uses, each run with its font, size, attributes and
// colours, the four alignments, separator lines as paragraph rules and
// pictures embedded as PNG. Characters beyond ASCII are \uN escapes followed
// by a Windows-1252 fallback ('?' when the code page has none).
QByteArray bodyToRtf(const NoteBody &body);

} // namespace corvanta
