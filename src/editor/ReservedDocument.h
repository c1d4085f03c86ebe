#pragma once

#include "notebody/NoteBody.h"

class QTextDocument;
class QThread;

namespace corvanta {

// A document with room for a large body, made on the thread that decoded
// the body and handed to `owner`'s thread; null for a body that needs no
// room made. Qt keeps a document's blocks and fragments in arrays that
// double by realloc as it grows. In a heap that holds the freed memory of an
// earlier huge note the C library grows them by copying into fresh pages:
// 100 to 220 ms at a time on the window's thread at two million paragraphs.
// Here they reach their size off that thread, and the document keeps the
// room once its text is removed. Loading into it must not clear() it,
// which gives the room back.
QTextDocument *reservedDocument(const NoteBody &body, QThread *owner);

} // namespace corvanta
