#pragma once

class QPainter;
class QTextDocument;

namespace corvanta {

// Draws page `number` (from 1) of `document`, laid out in pages of its page
// size, at the painter's origin, its text black: what printing a note and
// the PDF of many notes put on each sheet.
void drawDocumentPage(QPainter &painter, QTextDocument &document, int number);

} // namespace corvanta
