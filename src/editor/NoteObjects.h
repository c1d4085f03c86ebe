#pragma once

#include <QtGlobal>

class QTextDocument;

namespace corvanta {

// Makes `document`'s layout draw a note's separator lines and pictures. A
// document laid out for printing needs this as much as the editor's does.
// Safe to call more than once.
void installNoteObjects(QTextDocument *document);

// Device pixels per screen pixel of the device the document is laid out for:
// on a printer lines and pictures keep the size they have on the screen, as
// text does.
qreal deviceScale(const QTextDocument *document);

} // namespace corvanta
