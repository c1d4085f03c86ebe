#pragma once

#include "notebody/NoteBody.h"

#include <QTextFormat>

namespace corvanta {

// The body's kinds read from Qt's text formats, shared by the editor's
// bridge and the importers that convert a QTextDocument.

// A body list kind from a Qt list style (every kind of bullet is a bullet).
ListKind listKindOfStyle(QTextListFormat::Style style);
// A paragraph style (alignment) from a block's alignment.
int paraStyleOfAlignment(Qt::Alignment alignment);

} // namespace corvanta
