/*
 * Gives paragraphs going into a document their heading, list and tick, and works these out again
 * from the blocks. For each paragraph the binder's blockFormat() is needed first, to make the
 * block, and makeList() after it, with the cursor in that block. The first item of a list creates
 * the QTextList, and later items join it through the object index in their format. The reader goes
 * the other way, filling the list table as it meets new object indexes. Both keep what they have
 * worked out, so one binder or reader serves one document only.
 */
#include "editor/BridgeLists.h"

#include "editor/BodyBridge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace corvanta {

QTextListFormat::Style styleOfListKind(ListKind kind)
{
    switch (kind) {
    case ListKind::Decimal:
        return QTextListFormat::ListDecimal;
    case ListKind::LowerLetter:
        return QTextListFormat::ListLowerAlpha;
    case ListKind::UpperLetter:
        return QTextListFormat::ListUpperAlpha;
    case ListKind::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListKind::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    // Bullet and Check look alike to Qt; the Kind property set in textListFormat() is what tells
    // them apart on the way back.
    case ListKind::Bullet:
    case ListKind::Check:
        break;
    }
    return QTextListFormat::ListDisc;
}

QTextListFormat textListFormat(const ListFormat &list)
{
    QTextListFormat format;
    format.setStyle(styleOfListKind(list.kind));
    format.setIndent(std::clamp(list.level, 1, MaxListLevel));
    format.setProperty(listprops::Kind, int(list.kind));
    // Kept on every Qt version, as listFormatOf() takes the start from here and not from Qt's own
    // setting.
    format.setProperty(listprops::Start, std::clamp(list.start, 1, MaxListStart));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.4's lists always count from 1 (and neither the number's prefix
    // nor its suffix can move the count): only a later Qt shows the start.
    format.setStart(std::clamp(list.start, 1, MaxListStart));
#endif
    return format;
}

ListFormat listFormatOf(const QTextList &list, const QTextBlock &firstItem)
{
    const QTextListFormat format = list.format();
    ListFormat body;
    const int kind = format.intProperty(listprops::Kind);
    // The range test relies on Bullet being the first and Check the last of ListKind; a kind added
    // outside them would not be read back.
    if (kind >= int(ListKind::Bullet) && kind <= int(ListKind::Check))
        body.kind = ListKind(kind);
    else if (firstItem.blockFormat().marker() != QTextBlockFormat::MarkerType::NoMarker)
        body.kind = ListKind::Check;
    else
        body.kind = listKindOfStyle(format.style());
    body.level = std::clamp(format.indent(), 1, MaxListLevel);
    // Without the property the start keeps the default of ListFormat.
    if (format.hasProperty(listprops::Start))
        body.start = std::clamp(format.intProperty(listprops::Start), 1, MaxListStart);
    return body;
}

QTextBlockFormat withParagraphKind(QTextBlockFormat format, const QTextBlockFormat &from)
{
    for (const int property :
         {int(QTextFormat::ObjectIndex), int(QTextFormat::BlockMarker), int(QTextFormat::HeadingLevel)}) {
        // What `from` lacks is left as `format` has it: a heading level in `format` survives when
        // `from` has none.
        if (from.hasProperty(property))
            format.setProperty(property, from.property(property));
    }
    return format;
}

const ListFormat *ListBinder::listOf(const Paragraph &paragraph) const
{
    // An index outside the table counts as no list. The pointer leads into the caller's lists,
    // which must outlive the binder.
    return paragraph.list >= 0 && size_t(paragraph.list) < m_lists.size() ? &m_lists[size_t(paragraph.list)] : nullptr;
}

void ListBinder::addParagraphKind(QTextBlockFormat &format, const Paragraph &paragraph) const
{
    if (paragraph.heading > 0)
        format.setHeadingLevel(std::min(paragraph.heading, MaxHeadingLevel));
    const ListFormat *list = listOf(paragraph);
    if (!list)
        return;
    // A block joins a list made before by its format as it goes in, rather
    // than being moved into the list afterwards.
    const auto made = m_made.find(paragraph.list);
    // Not found for a list's first item, which goes in without a list and gets it from makeList().
    if (made != m_made.end())
        format.setObjectIndex(made->second);
    if (list->kind == ListKind::Check)
        format.setMarker(paragraph.checked ? QTextBlockFormat::MarkerType::Checked
                                           : QTextBlockFormat::MarkerType::Unchecked);
}

quint64 ListBinder::formatKey(const Paragraph &paragraph) const
{
    // The list index is raised by one so that 0 can mean no list. List 2, alignment 1, no heading,
    // ticked: 3 * 256 + 1 * 16 + 0 + 1 = 785. The heading has three bits, so MaxHeadingLevel must
    // not pass 7 or it would run into the alignment.
    return quint64(quint32(listOf(paragraph) ? paragraph.list + 1 : 0)) << 8 |
        quint64(std::clamp(paragraph.paraStyle, 0, 15)) << 4 |
        quint64(std::clamp(paragraph.heading, 0, MaxHeadingLevel)) << 1 | (paragraph.checked ? 1 : 0);
}

// A format is kept only once its list exists. Were the first item's kept earlier, later items with
// the same key would get a format naming no list and stay outside it.
QTextBlockFormat ListBinder::blockFormat(const Paragraph &paragraph)
{
    const ListFormat *list = listOf(paragraph);
    if (!list && paragraph.heading <= 0)
        return blockFormatForParaStyle(paragraph.paraStyle);
    const quint64 key = formatKey(paragraph);
    if (const auto known = m_formats.find(key); known != m_formats.end())
        return known->second;
    QTextBlockFormat format = blockFormatForParaStyle(paragraph.paraStyle);
    addParagraphKind(format, paragraph);
    // The first item's format lacks the list, which is made after it.
    if (!list || m_made.count(paragraph.list))
        m_formats.emplace(key, format);
    return format;
}

void ListBinder::makeList(QTextCursor &cursor, const Paragraph &paragraph)
{
    const ListFormat *list = listOf(paragraph);
    if (!list || m_made.count(paragraph.list))
        return;
    // Two body lists of one look share this format but remain two QTextLists, since m_made goes by
    // body index.
    const auto look = std::make_tuple(list->kind, list->level, list->start);
    auto format = m_listFormats.find(look);
    if (format == m_listFormats.end())
        format = m_listFormats.emplace(look, textListFormat(*list)).first;
    // When no list comes back nothing is noted, so the next paragraph naming it tries again.
    if (QTextList *made = cursor.createList(format->second)) {
        // From here on blockFormat() can name the list. In a check list whose first item is
        // unticked, the ticked items have another key and get their format there when first met.
        m_made.emplace(paragraph.list, made->objectIndex());
        // The first item's format now names the list: the next items like
        // it take that very format.
        m_formats.emplace(formatKey(paragraph), cursor.blockFormat());
    }
}

void ListReader::readParagraphKind(const QTextBlock &block, Paragraph &paragraph)
{
    // The list's object index is part of the block format, so blocks with equal format indexes
    // share list, heading and box. The document must not change between calls, or a kept index
    // could stand for something else.
    const int formatIndex = block.blockFormatIndex();
    auto known = m_kinds.find(formatIndex);
    if (known == m_kinds.end())
        known = m_kinds.emplace(formatIndex, kindOf(block)).first;
    paragraph.heading = known->second.heading;
    paragraph.list = known->second.list;
    paragraph.checked = known->second.checked;
}

ListReader::Kind ListReader::kindOf(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    Kind kind;
    kind.heading = std::clamp(format.headingLevel(), 0, MaxHeadingLevel);
    const int object = format.objectIndex();
    // No object means no list; a heading is still reported.
    if (object < 0)
        return kind;
    // Ticked and unticked items of one list differ in format but not in object index, so they
    // reach the same table entry instead of adding the list twice.
    auto seen = m_seen.find(object);
    if (seen == m_seen.end()) {
        int index = -1;
        // Other groups have object indexes too; for these the block has no list, and -1 is
        // remembered.
        if (const QTextList *list = block.textList()) {
            m_lists->push_back(listFormatOf(*list, block));
            // Taken from the table's size after adding, so it is right even when the caller's
            // table already held lists.
            index = int(m_lists->size()) - 1;
        }
        seen = m_seen.emplace(object, index).first;
    }
    kind.list = seen->second;
    if (kind.list < 0)
        return kind;
    // A ticked box counts only in a check list; in a list of another kind the marker is ignored.
    kind.checked = (*m_lists)[size_t(seen->second)].kind == ListKind::Check &&
        format.marker() == QTextBlockFormat::MarkerType::Checked;
    return kind;
}

} // namespace corvanta
