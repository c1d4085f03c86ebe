/*
 * Turns a body into a list of numbers by looking each paragraph up in a hash table that grows from
 * call to call, so bodies numbered by one object can be compared number by number.
 */
#include "merge/ParagraphKeys.h"

namespace corvanta {
namespace {

// The seed is the hash of what came before, so the order of items counts; the leading number keeps
// the kinds apart.
size_t hashItem(const BodyItem &item, size_t seed)
{
    if (const auto *run = std::get_if<TextRun>(&item))
        return qHashMulti(seed, 1, run->style, run->text, run->webLink, run->noteLink);
    if (const auto *line = std::get_if<SeparatorLine>(&item))
        return qHashMulti(seed, 2, line->width, line->color.rgba());
    if (const auto *picture = std::get_if<Picture>(&item))
        return qHashMulti(seed, 3, picture->data, picture->format, picture->shownWidth, picture->shownHeight);
    if (const auto *attached = std::get_if<Attachment>(&item))
        return qHashMulti(seed, 4, attached->name, attached->data);
    return qHashMulti(seed, 5, item.index());
}

size_t hashParagraph(const Paragraph &paragraph)
{
    size_t h = qHashMulti(QHashSeed::globalSeed(), paragraph.paraStyle, paragraph.heading, paragraph.checked,
                          paragraph.list, paragraph.block, paragraph.cell);
    for (const BodyItem &item : paragraph.items)
        h = hashItem(item, h);
    return h;
}

} // namespace

std::uint32_t ParagraphKeys::keyOf(const Paragraph &paragraph)
{
    // Different paragraphs can share a hash, so the bucket is searched with full equality and each
    // of them still gets its own key.
    std::vector<Known> &bucket = m_known[hashParagraph(paragraph)];
    for (const Known &known : bucket) {
        if (*known.paragraph == paragraph)
            return known.key;
    }
    bucket.push_back({&paragraph, m_next});
    return m_next++;
}

// In a fresh object paragraphs A, B, A give 0, 1, 0, and a later body B, C gives 1, 2.
Sequence ParagraphKeys::keysOf(const NoteBody &body)
{
    Sequence keys;
    keys.reserve(body.paragraphs.size());
    for (const Paragraph &paragraph : body.paragraphs)
        keys.push_back(keyOf(paragraph));
    return keys;
}

} // namespace corvanta
