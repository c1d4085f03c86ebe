#pragma once

#include "notebody/NoteBody.h"

#include <QByteArrayView>

namespace corvanta {

// An RTF document as a note body, for a paste of rich text: what
// bodyToRtf() writes comes back as it was written (text runs with their
// font, size, bold, italic, underline, strike-out, colour and background
// colour; the four alignments; an empty paragraph with a bottom border as a
// separator line; PNG and JPEG pictures), and of other programs' RTF the same
// subset is read. Tables of other kinds, headers, footnotes, fields'
// instructions and every group marked ignorable are skipped; their text is
// left out, never shown as code. Each run's style starts from `base` (the
// caret's), so what the RTF does not say stays as the caret has it; the
// styles are those of the body's own table, appended after its initial ones.
// Bytes that are not RTF give a body without paragraphs.
NoteBody rtfToBody(QByteArrayView rtf, const TextStyle &base);

} // namespace corvanta
