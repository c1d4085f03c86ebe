#pragma once

#include "notebody/NoteBody.h"

#include <QTextFormat>

class QTextBlock;
class QTextTable;

namespace corvanta {

// The body's kinds read from Qt's text formats, shared by the editor's
// bridge and the importers that convert a QTextDocument.

// A body list kind from a Qt list style (every kind of bullet is a bullet).
ListKind listKindOfStyle(QTextListFormat::Style style);
// A paragraph style (alignment) from a block's alignment.
int paraStyleOfAlignment(Qt::Alignment alignment);

// The body's table shape of a QTextTable: percentages and other lengths
// that are not pixels read as automatic columns.
TableFormat tableFormatOf(const QTextTable &table);
// The outermost table that holds the block, or null: tables are not nested
// in a note, so a table inside a cell is read as paragraphs of the outer
// cell.
QTextTable *outermostTable(const QTextBlock &block);

} // namespace corvanta
