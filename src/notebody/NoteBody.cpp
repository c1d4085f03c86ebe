/*
 * Builds note bodies that hold at least one paragraph, empty or split from plain text, and extends
 * a paragraph's last run where the style allows.
 */
#include "notebody/NoteBody.h"

namespace corvanta {

void Paragraph::appendRun(int style, QStringView text)
{
    if (!items.empty()) {
        if (auto *run = std::get_if<TextRun>(&items.back()); run && run->style == style) {
            run->text.append(text);
            return;
        }
    }
    items.push_back(TextRun{style, text.toString()});
}

NoteBody NoteBody::empty()
{
    NoteBody body;
    body.paragraphs.emplace_back();
    return body;
}

NoteBody NoteBody::fromPlainText(const QString &text)
{
    NoteBody body;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // Lines end at CR LF, LF or CR alike.
    while (true) {
        qsizetype end = start;
        while (end < size && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        Paragraph paragraph;
        if (end > start)
            paragraph.items.push_back(TextRun{0, text.mid(start, end - start)});
        body.paragraphs.push_back(std::move(paragraph));
        // Tested after the push, so empty text still gives one paragraph and "a\n" gives two, the
        // last without runs.
        if (end >= size)
            break;
        // In "a\r\nb" end is 1 and start becomes 3; stepping by 1 would add an empty paragraph
        // between.
        start = end + ((text.at(end) == u'\r' && end + 1 < size && text.at(end + 1) == u'\n') ? 2 : 1);
    }
    return body;
}

} // namespace corvanta
