#include "NoteStructure.h"

#include <algorithm>

namespace corvanta::bench {
namespace {

// Some runs get a word or two in the middle that links to a web page or
// a note; the runs' text joined stays as it was.
void addLinks(Paragraph &paragraph, Random &random)
{
    std::vector<BodyItem> items;
    for (BodyItem &item : paragraph.items) {
        auto *run = std::get_if<TextRun>(&item);
        const qsizetype first = run && random.chance(0.15) ? run->text.indexOf(u' ') : -1;
        const qsizetype second = first >= 0 ? run->text.indexOf(u' ', first + 1) : -1;
        if (second < 0) {
            items.push_back(std::move(item));
            continue;
        }
        TextRun link(run->style, run->text.mid(first, second - first));
        if (random.chance(0.2))
            link.noteLink = QUuid(quint32(random.between(1, 1 << 30)), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
        else
            link.webLink = QStringLiteral("https://example.org/page/%1").arg(random.between(1, 99999));
        items.push_back(TextRun(run->style, run->text.left(first)));
        items.push_back(std::move(link));
        items.push_back(TextRun(run->style, run->text.mid(second)));
    }
    paragraph.items = std::move(items);
}

} // namespace

// Lists, headings and links over the text as it is, from a stream of
// numbers of their own, so that the text stays what it is without them.
void addStructure(NoteBody &body, Random &random)
{
    int itemsLeft = 0;
    int listLevel = 1;
    int listBase = -1; // the list's entry for level 1; level n is listBase + n - 1
    for (Paragraph &paragraph : body.paragraphs) {
        if (paragraph.items.empty() || !std::holds_alternative<TextRun>(paragraph.items.front()))
            continue;
        if (itemsLeft == 0 && random.chance(0.06)) {
            paragraph.heading = random.between(1, MaxHeadingLevel);
            continue;
        }
        if (itemsLeft == 0 && random.chance(0.25)) {
            itemsLeft = random.between(2, 12);
            listBase = int(body.lists.size());
            const ListKind kind = ListKind(random.between(int(ListKind::Bullet), int(ListKind::Check)));
            for (int level = 1; level <= 3; ++level)
                body.lists.push_back(ListFormat{kind, level, 1});
            listLevel = 1;
        }
        if (itemsLeft > 0) {
            --itemsLeft;
            listLevel = std::clamp(listLevel + random.between(-1, 1), 1, 3);
            paragraph.list = listBase + listLevel - 1;
            paragraph.checked = body.lists[size_t(paragraph.list)].kind == ListKind::Check && random.chance(0.5);
        }
        addLinks(paragraph, random);
    }
}

} // namespace corvanta::bench
