#pragma once

#include "notebody/NoteBody.h"

#include <optional>

class QMimeData;

namespace corvanta {

// The clipboard formats of the note editor. Our own format is a note body of
// the selection with its style table, so that a copy between notes keeps
// every style; HTML and plain text go along for other programs.
namespace clipboardformat {
inline constexpr char NoteMimeType[] = "application/x-corvanta-note";
}

// The selection as clipboard data: our own format, HTML and plain text, and
// the image itself when the selection is one picture alone.
QMimeData *mimeDataFromBody(const NoteBody &selection);

// Whether the data holds something a paste can use.
bool canPasteMimeData(const QMimeData *data);

// What a paste inserts, as paragraphs whose run styles are indices of
// `sheet`: our own format first (its styles found or appended in `sheet`),
// then HTML (styles for its looks found or appended, starting from the
// caret's style), then RTF (read by rtfToBody, its styles found or appended
// likewise), then text (in the caret's style and paragraph style), then an
// image (a PNG picture). Nothing usable gives no value.
// The lists the paragraphs are items of go to `lists` (see BodyReadOptions),
// the code blocks they stand in (from our own format) to `blocks`.
std::optional<std::vector<Paragraph>> pasteParagraphs(const QMimeData *data, TextStyleSheet &sheet, int caretStyle,
                                                      int caretParaStyle, std::vector<ListFormat> *lists = nullptr,
                                                      std::vector<BlockFormat> *blocks = nullptr);

// The body as HTML for other programs: inline styles, separators as rules,
// pictures as data URLs, lists as ul and ol (check-list items with a check
// box), headings as h1 to h3.
QString bodyToClipboardHtml(const NoteBody &body);

} // namespace corvanta
