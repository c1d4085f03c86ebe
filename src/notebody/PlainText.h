#pragma once

#include "notebody/NoteBody.h"

#include <QByteArray>
#include <QString>

namespace corvanta {

// The text of a separator line of `width`: 80 '-' when thin, else 80 '='.
QLatin1StringView separatorText(int width);

// The note as plain text: paragraphs joined by `newline`, a thin separator
// line as 80 '-', a wider one as 80 '=', always on a line of its own.
// Pictures have no text.
QString bodyToPlainText(const NoteBody &body, QStringView newline = u"\n");

// The text files a note is exported as: every paragraph a line ended by
// CR LF. The 8-bit file is Windows-1252 ('?' for characters the code page
// lacks, and `lossy` tells); the Unicode one is UTF-16 little-endian with its
// byte-order mark.
QByteArray bodyToText8(const NoteBody &body, bool *lossy = nullptr);
QByteArray bodyToUnicodeText(const NoteBody &body);

} // namespace corvanta
