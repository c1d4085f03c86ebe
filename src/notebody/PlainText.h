#pragma once

#include "notebody/NoteBody.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace corvanta {

// The text of a separator line of `width`: 80 '-' when thin, else 80 '='.
QLatin1StringView separatorText(int width);

// The number of each list item as the list counts it (a list's first item
// has its start number, wherever the list's items stand), 0 for a paragraph
// that is not a list item: one entry per paragraph.
std::vector<int> listItemNumbers(const NoteBody &body);

// The text a list item starts with: "• " for a bullet, "[ ] " or "[x] "
// for a check item, "3. ", "c. ", "C. ", "iii. " or "III. " for a number
// (roman numbers past 3999 are written as decimal ones).
QString listItemMarker(const ListFormat &list, int number, bool checked);

// Where the line breaks of a body's plain text go: between paragraphs, and
// around a separator line, which stands on a line of its own also between
// text of one paragraph. Each call says whether a break goes before the
// piece it names; empty text is not a piece. Every rendering of a body as
// text (bodyToPlainText, the text version) follows this one rule.
class PlainTextBreaks {
public:
    bool beforeParagraph()
    {
        const bool breaks = !m_first;
        m_first = false;
        m_lineHasText = false;
        m_afterSeparator = false;
        return breaks;
    }
    bool beforeText()
    {
        const bool breaks = m_afterSeparator;
        m_afterSeparator = false;
        m_lineHasText = true;
        return breaks;
    }
    bool beforeSeparator()
    {
        const bool breaks = m_lineHasText || m_afterSeparator;
        m_lineHasText = false;
        m_afterSeparator = true;
        return breaks;
    }

private:
    bool m_first = true;
    bool m_lineHasText = false;
    bool m_afterSeparator = false;
};

// An attached file as text: "[attached: NAME]".
QString attachmentText(const QString &name);

// The note as plain text: paragraphs joined by `newline`, a thin separator
// line as 80 '-', a wider one as 80 '=', always on a line of its own.
// Pictures have no text. A list item starts with its marker, indented by
// four spaces for each level below the first; a heading is its text; a web
// link is its text and " <address>" (the text alone where it is the
// address); a link to a note is its text; an attached file is
// attachmentText() of its name.
QString bodyToPlainText(const NoteBody &body, QStringView newline = u"\n");

// The note as the text version of a whole document holds it: as
// bodyToPlainText() with CR LF.
QString bodyToTextVersion(const NoteBody &body);

// The text files a note is exported as: every paragraph a line ended by
// CR LF. The 8-bit file is Windows-1252 ('?' for characters the code page
// lacks, and `lossy` tells); the Unicode one is UTF-16 little-endian with its
// byte-order mark.
QByteArray bodyToText8(const NoteBody &body, bool *lossy = nullptr);
QByteArray bodyToUnicodeText(const NoteBody &body);

} // namespace corvanta
