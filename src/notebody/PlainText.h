#pragma once

#include "notebody/NoteBody.h"

#include <QString>

namespace corvanta {

// The note as plain text: paragraphs joined by `newline`, a thin separator
// line as 80 '-', a wider one as 80 '='. Pictures have no text.
// The text of a separator line of `width`: 80 '-' when thin, else 80 '='.
QLatin1StringView separatorText(int width);

QString bodyToPlainText(const NoteBody &body, QStringView newline = u"\n");

} // namespace corvanta
