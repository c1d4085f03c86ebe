/*
 * Carries lists, check boxes and headings between note paragraphs and clipboard HTML. Going out, a
 * stack of open list elements is kept in step with each paragraph, while small helpers supply its
 * element name and check box markup. Coming in, boxes travel as two private-use characters:
 * markCheckBoxes has to run before the HTML is parsed, takeCheckBoxMarks on the paragraphs that
 * come out of it.
 */
#include "editor/ClipboardLists.h"

#include <QRegularExpression>

namespace corvanta {
namespace {

// Private-use characters no pasted page is expected to hold.
constexpr QChar OpenBoxMark(0xE000);
constexpr QChar TickedBoxMark(0xE001);

bool isCheckItem(const NoteBody &body, const Paragraph &paragraph)
{
    const ListFormat *list = body.listOf(paragraph);
    return list && list->kind == ListKind::Check;
}

QString listOpening(const ListFormat &list)
{
    const char *type = nullptr;
    switch (list.kind) {
    case ListKind::Decimal:
        type = "1";
        break;
    case ListKind::LowerLetter:
        type = "a";
        break;
    case ListKind::UpperLetter:
        type = "A";
        break;
    case ListKind::LowerRoman:
        type = "i";
        break;
    case ListKind::UpperRoman:
        type = "I";
        break;
    case ListKind::Bullet:
    case ListKind::Check:
        return QStringLiteral("<ul style=\"margin:0px\">");
    }
    QString open = QStringLiteral("<ol type=\"%1\" style=\"margin:0px\"").arg(QLatin1StringView(type));
    if (list.start != 1)
        open += QStringLiteral(" start=\"%1\"").arg(list.start);
    return open + u'>';
}

} // namespace

// The wanted depth is the list's level, or 0 outside a list, so a plain paragraph closes
// everything. A stack already at that depth is popped too when its top is another list, which
// gives neighbouring lists at one level separate elements.
void HtmlListNesting::moveTo(const NoteBody &body, const Paragraph &paragraph)
{
    const ListFormat *list = body.listOf(paragraph);
    const size_t depth = list ? size_t(list->level) : 0;
    while (m_open.size() > depth || (depth > 0 && m_open.size() == depth && m_open.back().list != paragraph.list)) {
        m_html += QStringLiteral("</%1>").arg(m_open.back().tag);
        m_open.pop_back();
    }
    // Only the deepest level gets the list's own type and start. From an empty stack, a numbered
    // list at level 3 opens two plain ul elements, recorded as -1, and then its ol. An item listed
    // at one of those passed levels later closes it and opens its own.
    while (m_open.size() < depth) {
        const bool own = m_open.size() + 1 == depth;
        const QString opening = own ? listOpening(*list) : QStringLiteral("<ul style=\"margin:0px\">");
        m_html += opening;
        // Characters 1 and 2 of the opening, ul or ol, are kept for the closing tag.
        m_open.push_back({own ? paragraph.list : -1, opening.mid(1, 2)});
    }
}

// Needed after the last paragraph, since moveTo closes lists only when another paragraph comes.
void HtmlListNesting::closeAll()
{
    while (!m_open.empty()) {
        m_html += QStringLiteral("</%1>").arg(m_open.back().tag);
        m_open.pop_back();
    }
}

QString paragraphTag(const NoteBody &body, const Paragraph &paragraph)
{
    // List membership wins over a heading level.
    if (body.listOf(paragraph))
        return QStringLiteral("li");
    if (paragraph.heading >= 1 && paragraph.heading <= MaxHeadingLevel)
        return QStringLiteral("h%1").arg(paragraph.heading);
    return QStringLiteral("p");
}

QString checkClass(const NoteBody &body, const Paragraph &paragraph)
{
    if (!isCheckItem(body, paragraph))
        return {};
    return paragraph.checked ? QStringLiteral(" class=\"checked\"") : QStringLiteral(" class=\"unchecked\"");
}

QString checkBoxHtml(const NoteBody &body, const Paragraph &paragraph)
{
    if (!isCheckItem(body, paragraph))
        return {};
    return paragraph.checked ? QStringLiteral("<input type=\"checkbox\" checked disabled> ")
                             : QStringLiteral("<input type=\"checkbox\" disabled> ");
}

QString markCheckBoxes(const QString &html)
{
    static const QRegularExpression input(QStringLiteral("<input\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression checkbox(QStringLiteral("\\btype\\s*=\\s*[\"']?checkbox\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression checked(QStringLiteral("\\schecked\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!html.contains(QLatin1String("<input"), Qt::CaseInsensitive))
        return html;
    QString marked;
    qsizetype last = 0;
    for (auto it = input.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString element = match.captured();
        // Other inputs are skipped without moving last, so the next copied piece still contains
        // them.
        if (!checkbox.match(element).hasMatch())
            continue;
        marked += QStringView(html).sliced(last, match.capturedStart() - last);
        marked += checked.match(element).hasMatch() ? TickedBoxMark : OpenBoxMark;
        last = match.capturedEnd();
    }
    marked += QStringView(html).sliced(last);
    return marked;
}

void takeCheckBoxMarks(std::vector<Paragraph> &paragraphs, std::vector<ListFormat> &lists)
{
    for (Paragraph &paragraph : paragraphs) {
        if (paragraph.items.empty())
            continue;
        auto *run = std::get_if<TextRun>(&paragraph.items.front());
        if (!run || run->text.isEmpty() || (run->text.front() != OpenBoxMark && run->text.front() != TickedBoxMark))
            continue;
        const bool ticked = run->text.front() == TickedBoxMark;
        // The whitespace between box and label goes with the mark: mark, space, "Milk" becomes
        // "Milk".
        qsizetype cut = 1;
        while (cut < run->text.size() && run->text.at(cut).isSpace())
            ++cut;
        run->text.remove(0, cut);
        // The erase leaves run dangling, so nothing below may use it.
        if (run->text.isEmpty())
            paragraph.items.erase(paragraph.items.begin());
        // One box turns the whole list into a check list, while its other items keep their own
        // checked value. Outside a list the mark is dropped and no tick is recorded.
        if (paragraph.list >= 0 && size_t(paragraph.list) < lists.size()) {
            lists[size_t(paragraph.list)].kind = ListKind::Check;
            paragraph.checked = ticked;
        }
    }
    // Marks left in the text (a box that was not at an item's start) are no text.
    for (Paragraph &paragraph : paragraphs) {
        for (BodyItem &item : paragraph.items) {
            if (auto *run = std::get_if<TextRun>(&item))
                run->text.remove(OpenBoxMark).remove(TickedBoxMark);
        }
    }
}

} // namespace corvanta
