#pragma once

#include "notebody/NoteBody.h"

#include <QString>

#include <vector>

namespace corvanta {

// Lists, check boxes and headings of the clipboard's HTML, both ways.

// Opens and closes ul and ol elements around list items as the paragraphs'
// lists and levels go.
class HtmlListNesting {
public:
    explicit HtmlListNesting(QString &html) : m_html(html) {}
    // Before `paragraph`: the lists it is not in are closed, its own opened.
    void moveTo(const NoteBody &body, const Paragraph &paragraph);
    void closeAll();

private:
    struct Open {
        int list; // -1: a level only passed through
        QString tag;
    };
    QString &m_html;
    std::vector<Open> m_open;
};

// The element a paragraph is written as: li, h1 to h3 or p.
QString paragraphTag(const NoteBody &body, const Paragraph &paragraph);
// For a check-list item, the class attribute Qt reads its box from, and a
// check box for browsers; otherwise nothing.
QString checkClass(const NoteBody &body, const Paragraph &paragraph);
QString checkBoxHtml(const NoteBody &body, const Paragraph &paragraph);

// Check boxes of pasted HTML (<input type="checkbox">), which Qt's reader
// leaves out, as marks at the start of their item's text; and the marks
// taken out again, making their lists check lists and their items ticked
// as the boxes were.
QString markCheckBoxes(const QString &html);
void takeCheckBoxMarks(std::vector<Paragraph> &paragraphs, std::vector<ListFormat> &lists);

} // namespace corvanta
