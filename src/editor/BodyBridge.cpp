/*
 * Turns a note's paragraphs into the blocks and fragments of a QTextDocument, and reads them back.
 * On the way in, insertBody() and BodyAppender go through insertParagraphs(), which lets the table
 * binder place the cursor, cuts a long paragraph into display parts and has insertParagraph()
 * write them. The formats carry the note's own data as properties, such as the style index and a
 * picture's bytes, and readParagraphs() goes by these first. Text without a valid style tag is
 * matched by its looks instead, which can add styles to the sheet. itemAtPosition() walks the same
 * segments to find the item at a document position.
 */
#include "editor/BodyBridge.h"

#include "editor/BridgeCode.h"
#include "editor/AttachmentObject.h"
#include "editor/BridgeLists.h"
#include "editor/BridgeLinks.h"
#include "editor/BridgeTables.h"
#include "editor/DisplayBlocks.h"
#include "notebody/PictureDecoder.h"
#include "notebody/QtTextKinds.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace corvanta {
namespace {

constexpr QChar ObjectChar = QChar::ObjectReplacementCharacter;

// Fonts refuse sizes outside this; the style keeps its own value regardless.
constexpr int MaxShownPointSize = 1000;

// Drops the alpha. An invalid colour comes out as valid black, so a caller for whom "no colour"
// matters has to test for it first.
QColor opaque(const QColor &color)
{
    return QColor::fromRgb(color.rgb());
}

// The name is derived from the content, so equal pictures share one resource name and a changed
// picture gets a new one. The format is hashed too, with a slash to keep it apart from the data.
QString pictureResourceName(const Picture &picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(picture.format);
    hash.addData(QByteArrayView("/"));
    hash.addData(picture.data);
    return QStringLiteral("corvanta-picture:") + QString::fromLatin1(hash.result().toHex());
}

// A picture of a foreign document (pasted HTML) from its image resource: the
// file's own bytes when the resource is a file, else the image as PNG.
std::optional<Picture> pictureFromResource(const QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.typeId() == QMetaType::QByteArray) {
        QByteArray bytes = resource.toByteArray();
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        // The format is found from the bytes themselves, not from the resource's name; bytes that
        // no image plugin recognises give no picture.
        if (!format.isEmpty() && reader.canRead())
            return Picture{bytes, format};
        return std::nullopt;
    }
    QImage image;
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Picture{png, QByteArrayLiteral("png")};
}

bool isPictureChar(const QTextCharFormat &format)
{
    return format.isImageFormat();
}

bool isSeparatorChar(const QTextCharFormat &format)
{
    return format.objectType() == noteprops::SeparatorObject;
}

// What a visited piece is. A separator, picture or attachment is always visited as exactly one
// character, while text comes in runs.
enum class Segment { Text, Separator, Picture, Attachment };

// Calls visit(kind, fragment, text) for the pieces of `block` inside
// [from, to): text, and each separator, picture or attachment on its own.
template <typename Visit> void forEachSegment(const QTextBlock &block, int from, int to, Visit &&visit)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position();
        const int end = start + fragment.length();
        if (end <= from || start >= to)
            continue;
        const QString text = fragment.text();
        // Both are offsets into the fragment: one at position 10 with length 5, read for [12, 14),
        // gives 2 and 4. An empty range inside a text fragment passes the test above and is
        // visited as an empty text.
        const int first = std::max(start, from) - start;
        const int last = std::min(end, to) - start;
        const QTextCharFormat format = fragment.charFormat();
        const Segment objectKind = isPictureChar(format) ? Segment::Picture
            : isSeparatorChar(format)                    ? Segment::Separator
            : isAttachmentFormat(format)                 ? Segment::Attachment
                                                         : Segment::Text;
        if (objectKind == Segment::Text) {
            visit(Segment::Text, fragment, QStringView(text).sliced(first, last - first));
            continue;
        }
        // Only the object character itself is the object: other characters
        // inserted with an object's format are text of its style.
        int runStart = first;
        // Neighbouring objects of one format can share a fragment, so the characters are looked at
        // one by one. A fragment of "a", an object character and "b" is visited as text, object,
        // text.
        for (int i = first; i < last; ++i) {
            if (text.at(i) != ObjectChar)
                continue;
            if (i > runStart)
                visit(Segment::Text, fragment, QStringView(text).sliced(runStart, i - runStart));
            visit(objectKind, fragment, QStringView(text).sliced(i, 1));
            runStart = i + 1;
        }
        if (last > runStart)
            visit(Segment::Text, fragment, QStringView(text).sliced(runStart, last - runStart));
    }
}

// Gives every text fragment a style index: its tag, else an entry found or
// appended for its looks.
class StyleResolver {
public:
    // The base style fills in what an untagged format leaves unset; an index the sheet does not
    // have falls back to style 0.
    StyleResolver(TextStyleSheet &sheet, int baseStyle)
        : m_sheet(sheet),
          m_baseStyle(sheet.isValidIndex(baseStyle) ? baseStyle : 0)
    {
    }

    // A valid tag wins over the looks, even where the two differ. The result for an untagged
    // format is kept by its format index, so the sheet is searched once per format. These indexes
    // belong to one document, so a resolver must not be used across documents.
    int resolve(const QTextFragment &fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        const int tagged = taggedTextStyle(format, m_sheet);
        if (tagged >= 0)
            return tagged;
        const int formatIndex = fragment.charFormatIndex();
        const auto known = m_untagged.find(formatIndex);
        if (known != m_untagged.end())
            return known->second;
        const int style = m_sheet.findOrAppend(styleFromCharFormat(format, m_sheet.at(m_baseStyle)));
        m_untagged.emplace(formatIndex, style);
        return style;
    }

private:
    // Held by reference because resolve() can append to it: the caller sees the new styles in its
    // own sheet.
    TextStyleSheet &m_sheet;
    int m_baseStyle;
    std::unordered_map<int, int> m_untagged; // format index -> style
};

// Removes the marks QTextDocument puts at the borders of frames and table cells (U+FDD0 and
// U+FDD1) as well as paragraph separators, none of which are text. Line separators stay, since
// appendForeignText() splits at them.
QString cleanForeignText(QStringView text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c != QChar(0xFDD0) && c != QChar(0xFDD1) && c != QChar::ParagraphSeparator)
            clean.append(c);
    }
    return clean;
}

} // namespace

// The index stored at the end is what taggedTextStyle() reads back, so what the look cannot hold,
// such as a size above the cap, is not lost. A size of 0 or less sets none and leaves it to the
// document's font. The anchor gets no address here, so styleFromCharFormat() would not take it for
// a jump by itself.
QTextCharFormat charFormatForStyle(const TextStyle &style, int index)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{style.FontName});
    if (style.Size > 0)
        format.setFontPointSize(std::min(style.Size, MaxShownPointSize));
    format.setFontWeight(style.has(ffBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.has(ffItalic));
    format.setFontUnderline(style.has(ffUnderline));
    format.setFontStrikeOut(style.has(ffStrikeOut));
    format.setForeground(style.Color);
    if (style.BackColor.isValid())
        format.setBackground(style.BackColor);
    if (style.Jump)
        format.setAnchor(true);
    format.setProperty(noteprops::TextStyle, index);
    return format;
}

QTextBlockFormat blockFormatForParaStyle(int paraStyle)
{
    // Built once, on the first call, and then copied from. A number outside 0 to 3 gets the
    // left-aligned format, tagged as style 0.
    static const auto formats = [] {
        std::vector<QTextBlockFormat> list;
        const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        for (int i = 0; i < 4; ++i) {
            QTextBlockFormat format;
            format.setAlignment(alignments[i]);
            format.setProperty(noteprops::ParaStyle, i);
            list.push_back(format);
        }
        return list;
    }();
    return formats[size_t(paraStyle >= 0 && paraStyle < 4 ? paraStyle : 0)];
}

// The tag counts before the alignment, so a paragraph style is told even where the alignment alone
// would give another. A block without a tag, or with one outside the known styles, is judged by
// its alignment.
int paraStyleOfBlock(const QTextBlockFormat &format)
{
    const QVariant tag = format.property(noteprops::ParaStyle);
    if (tag.isValid()) {
        const int style = tag.toInt();
        if (style >= 0 && style < int(paragraphStyles().size()))
            return style;
    }
    return paraStyleOfAlignment(format.alignment());
}

// Only properties the format really has replace those of the base; everything else is inherited.
// That is why each one is tested with hasProperty() before its value is read, as a missing
// property would read as 0 or false.
TextStyle styleFromCharFormat(const QTextCharFormat &format, const TextStyle &base)
{
    TextStyle style = base;
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            style.FontName = families.first();
    }
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        style.Size = int(std::lround(format.fontPointSize()));
    } else if (format.hasProperty(QTextFormat::FontPixelSize)) {
        // Pixels are taken at 96 to the inch and points at 72, so 16 pixels become 12 points.
        style.Size = int(std::lround(format.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0));
    } else if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        // The scale steps of HTML's size keywords (small .. xx-large).
        static const double steps[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        // Adjustments run from -2 to 4 and are moved to the table's 0 to 6. With a base of 10
        // points, -1 picks 0.8 and gives 8, and 3 picks 2.0 and gives 20.
        const int step = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6);
        style.Size = int(std::lround(base.Size * steps[step]));
    }
    if (format.hasProperty(QTextFormat::FontWeight))
        style.set(ffBold, format.fontWeight() >= QFont::DemiBold);
    if (format.hasProperty(QTextFormat::FontItalic))
        style.set(ffItalic, format.fontItalic());
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        style.set(ffUnderline, format.fontUnderline());
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        style.set(ffStrikeOut, format.fontStrikeOut());
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QBrush brush = format.foreground();
        if (brush.style() != Qt::NoBrush)
            style.Color = opaque(brush.color());
    }
    // Unlike the foreground, where an empty brush keeps the base's colour, an empty background
    // brush that was set clears the base's background.
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        const QBrush brush = format.background();
        style.BackColor = brush.style() != Qt::NoBrush ? opaque(brush.color()) : QColor();
    }
    // An anchor that only names a place has no address and is no jump.
    if (format.hasProperty(QTextFormat::IsAnchor))
        style.Jump = format.isAnchor() && !format.anchorHref().isEmpty();
    return style;
}

// Answers -1 both for a missing tag and for one that is no index of this sheet, so callers can
// treat the two alike and fall back to the looks or to a default.
int taggedTextStyle(const QTextCharFormat &format, const TextStyleSheet &sheet)
{
    const QVariant tag = format.property(noteprops::TextStyle);
    if (!tag.isValid())
        return -1;
    const int index = tag.toInt();
    return sheet.isValidIndex(index) ? index : -1;
}

// Wider than the tests used for reading: an image name, picture bytes or a separator width counts
// even when the object type is gone, so a format with such remains is not taken for plain text.
bool isObjectFormat(const QTextCharFormat &format)
{
    return format.isImageFormat() || format.hasProperty(QTextFormat::ImageName) ||
        format.hasProperty(noteprops::PictureData) || format.hasProperty(noteprops::SeparatorWidth) ||
        format.objectType() != QTextFormat::NoObject;
}

// The first call fills the cache for the whole sheet. Later calls with the same sheet add nothing,
// so references handed out before stay good while a paragraph is inserted. Entries once built are
// not compared with the sheet again here. The sheet must hold at least one style, since index 0 is
// the fallback.
const QTextCharFormat &StyleFormats::format(const TextStyleSheet &sheet, int index)
{
    if (!sheet.isValidIndex(index))
        index = 0;
    while (int(m_formats.size()) < sheet.count()) {
        const int next = int(m_formats.size());
        m_formats.push_back(charFormatForStyle(sheet.at(next), next));
    }
    return m_formats[size_t(index)];
}

// Starts from the format of the surrounding text, so the object character also carries that text's
// style tag.
QTextCharFormat separatorFormat(const SeparatorLine &line, const QTextCharFormat &textFormat)
{
    QTextCharFormat format = textFormat;
    format.setObjectType(noteprops::SeparatorObject);
    format.setProperty(noteprops::SeparatorWidth, line.width);
    format.setProperty(noteprops::SeparatorColor, opaque(line.color));
    return format;
}

QTextImageFormat pictureFormat(const Picture &picture, const QTextCharFormat &textFormat)
{
    // Only the header is read here: the picture is decoded when it is drawn.
    QTextImageFormat format;
    // The merge comes first so that nothing in the text's format can replace the object type, name
    // or picture data set after it.
    format.merge(textFormat);
    format.setObjectType(QTextFormat::ImageObject);
    format.setName(pictureResourceName(picture));
    format.setProperty(noteprops::PictureData, picture.data);
    format.setProperty(noteprops::PictureFormat, picture.format);
    format.setProperty(noteprops::PictureSize, pictureSize(picture));
    setShownSize(format, picture);
    return format;
}

namespace {

// How a paragraph gets its block. JoinsBlock writes into the cursor's block and leaves its format
// alone; StylesBlock and StylesCell format that block, the latter merging the character format.
// NewBlock and ContinuesBlock insert a block, the latter marked as a further part of the paragraph
// before it.
enum class BlockStart { JoinsBlock, StylesBlock, StylesCell, NewBlock, ContinuesBlock };

// Inserts one paragraph (or a part of a long one) and answers the style
// that typing after it continues.
int insertParagraph(QTextCursor &cursor, const Paragraph &paragraph, const TextStyleSheet &sheet, StyleFormats &formats,
                    ListBinder &lists, CodeBinder &code, BlockStart start, int lastStyle)
{
    // An empty paragraph's block format is what typing there will use:
    // continue the style that came before, as pressing Enter would.
    int leadStyle = lastStyle;
    for (const BodyItem &item : paragraph.items) {
        // The first text run decides, even behind a picture or separator. A paragraph of objects
        // alone keeps the style that came before.
        if (const auto *run = std::get_if<TextRun>(&item)) {
            leadStyle = run->style;
            break;
        }
    }
    const bool isCode = code.codeOf(paragraph);
    // Text in code shows in code's look; the style it is tagged with stays.
    const auto look = [&](int style) -> const QTextCharFormat & {
        const QTextCharFormat &format = formats.format(sheet, style);
        return isCode ? code.look(format, style) : format;
    };
    const QTextCharFormat &lead = look(leadStyle);
    // Only a paragraph with a block of its own goes through the list binder. Joined text lands in
    // a block that already has its format, and the later parts of a long paragraph would otherwise
    // be handed over as further paragraphs.
    const bool ownBlock = start != BlockStart::JoinsBlock && start != BlockStart::ContinuesBlock;
    QTextBlockFormat blockFormat =
        ownBlock ? lists.blockFormat(paragraph) : blockFormatForParaStyle(paragraph.paraStyle);
    code.addParagraphKind(blockFormat, paragraph);
    switch (start) {
    case BlockStart::JoinsBlock:
        break;
    case BlockStart::StylesBlock:
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(lead);
        break;
    case BlockStart::StylesCell:
        cursor.setBlockFormat(blockFormat);
        // Merged, not set, so that properties already in the cell's block character format
        // survive.
        cursor.mergeBlockCharFormat(lead);
        break;
    case BlockStart::ContinuesBlock:
        // The mark has to be in the format before the shared insertBlock() below; without it the
        // part would look like a paragraph of its own.
        blockFormat.setProperty(noteprops::ContinuesParagraph, true);
        [[fallthrough]];
    case BlockStart::NewBlock:
        cursor.insertBlock(blockFormat, lead);
        break;
    }
    const QString objectChar(ObjectChar);
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item)) {
            // An index the sheet lacks is replaced here already, so that lastStyle, and with it
            // the objects and paragraphs that follow, continues a valid style.
            const int style = sheet.isValidIndex(run->style) ? run->style : 0;
            cursor.insertText(run->text, linkedFormat(look(style), *run));
            lastStyle = style;
        } else if (const auto *line = std::get_if<SeparatorLine>(&item)) {
            // Objects take the style of the text before them and never the code look: a picture
            // after a run of style 3 is tagged 3.
            cursor.insertText(objectChar, separatorFormat(*line, formats.format(sheet, lastStyle)));
        } else if (const auto *picture = std::get_if<Picture>(&item)) {
            cursor.insertText(objectChar, pictureFormat(*picture, formats.format(sheet, lastStyle)));
        } else if (const auto *attachment = std::get_if<Attachment>(&item)) {
            cursor.insertText(objectChar, attachmentFormat(*attachment, formats.format(sheet, lastStyle)));
        }
    }
    if (ownBlock)
        lists.makeList(cursor, paragraph);
    return lastStyle;
}

// Where a paragraph starts, once its table (if any) has placed the cursor.
BlockStart startIn(TableBinder::Into into, BlockStart usual)
{
    switch (into) {
    case TableBinder::Into::NewBlock:
        return BlockStart::NewBlock;
    case TableBinder::Into::CursorBlock:
        return BlockStart::StylesBlock;
    case TableBinder::Into::CellBlock:
        return BlockStart::StylesCell;
    case TableBinder::Into::Unchanged:
        break;
    }
    // No table has moved the cursor, so the start the caller had in mind stands.
    return usual;
}

// The binders of one body's lists, code blocks and tables.
struct BodyBinders {
    // These are references so that BodyAppender can hand in the binders it keeps, and the same
    // ones serve all its calls.
    ListBinder &lists;
    CodeBinder &code;
    TableBinder &tables;
};

// Inserts the paragraphs, each long one as its display parts, and answers
// the style that typing after them continues. `lastStyle` < 0: the style at
// the cursor.
int insertParagraphs(QTextCursor &cursor, std::span<const Paragraph> paragraphs, const TextStyleSheet &sheet,
                     StyleFormats &formats, BodyBinders binders, BlockStart firstStart, int lastStyle)
{
    ListBinder &lists = binders.lists;
    CodeBinder &code = binders.code;
    // An untagged cursor answers -1, which becomes style 0, so from here on the style is never
    // negative.
    if (lastStyle < 0)
        lastStyle = std::max(0, taggedTextStyle(cursor.charFormat(), sheet));
    BlockStart start = firstStart;
    for (const Paragraph &paragraph : paragraphs) {
        // The table comes first because it may move the cursor into a cell or behind the table,
        // which decides the block that the paragraph, or its first part, is written to.
        start = startIn(binders.tables.place(cursor, paragraph), start);
        const std::vector<Paragraph> parts = displayParts(paragraph);
        if (parts.empty()) {
            lastStyle = insertParagraph(cursor, paragraph, sheet, formats, lists, code, start, lastStyle);
        } else {
            markDisplayBlocks(*cursor.document());
            // Only the first part uses the paragraph's own start. Three parts of a new paragraph
            // go in as NewBlock, ContinuesBlock, ContinuesBlock, each taking on the style the one
            // before ended with.
            for (size_t i = 0; i < parts.size(); ++i)
                lastStyle = insertParagraph(cursor, parts[i], sheet, formats, lists, code,
                                            i == 0 ? start : BlockStart::ContinuesBlock, lastStyle);
        }
        start = BlockStart::NewBlock;
    }
    return lastStyle;
}

} // namespace

// The binders live for this call only, so two calls share no list, code or table binding;
// BodyAppender is the way to insert a body in pieces. Without styleFirstBlock the first
// paragraph's items flow into the cursor's block, unless a table places them elsewhere. The -1
// asks for the style at the cursor.
void insertBody(QTextCursor &cursor, std::span<const Paragraph> paragraphs, const TextStyleSheet &sheet,
                StyleFormats &formats, bool styleFirstBlock, std::span<const ListFormat> lists,
                std::span<const BlockFormat> blocks, TableBands bands)
{
    ListBinder binder(lists);
    CodeBinder code(blocks, *cursor.document());
    TableBinder tables(blocks, bands == TableBands::Banded);
    insertParagraphs(cursor, paragraphs, sheet, formats, {binder, code, tables},
                     styleFirstBlock ? BlockStart::StylesBlock : BlockStart::JoinsBlock, -1);
}

// The code binder is not made here because it needs the document, which is known only once a
// cursor is passed in.
BodyAppender::BodyAppender(const TextStyleSheet &sheet, StyleFormats &formats, std::span<const ListFormat> lists,
                           std::span<const BlockFormat> blocks)
    : m_sheet(sheet),
      m_formats(formats),
      m_lists(std::make_unique<ListBinder>(lists)),
      m_tables(std::make_unique<TableBinder>(blocks)),
      m_blocks(blocks)
{
}

// Defined in this file because the unique_ptr members can delete the binders only where their
// types are complete.
BodyAppender::~BodyAppender() = default;

void BodyAppender::append(QTextCursor &cursor, std::span<const Paragraph> paragraphs)
{
    // Returning before m_lastStyle is set keeps the next call the first one, so the cursor's
    // initial block is still used and not left empty above the text.
    if (paragraphs.empty())
        return;
    // A negative style means nothing has been inserted yet. insertParagraphs() answers 0 or more,
    // so just the first call that has paragraphs formats the existing block and the later ones
    // open new blocks.
    const bool first = m_lastStyle < 0;
    m_lastStyle = insertParagraphs(cursor, paragraphs, m_sheet, m_formats, {*m_lists, codeBinder(cursor), *m_tables},
                                   first ? BlockStart::StylesBlock : BlockStart::NewBlock, m_lastStyle);
}

// Made at the first use and then kept, bound to that cursor's document; all calls on one appender
// must therefore work on the same document.
CodeBinder &BodyAppender::codeBinder(const QTextCursor &cursor)
{
    if (!m_code)
        m_code = std::make_unique<CodeBinder>(m_blocks, *cursor.document());
    return *m_code;
}

// For a paragraph that arrives in pieces: the first piece comes with `continues` false and takes
// the normal way through append(). The others skip the placing of a new paragraph, resume the
// table at the cursor and add a block marked as a continuation.
void BodyAppender::appendPart(QTextCursor &cursor, const Paragraph &part, bool continues)
{
    if (!continues) {
        append(cursor, std::span<const Paragraph>(&part, 1));
        return;
    }
    markDisplayBlocks(*cursor.document());
    m_tables->resume(cursor);
    m_lastStyle = insertParagraph(cursor, part, m_sheet, m_formats, *m_lists, codeBinder(cursor),
                                  BlockStart::ContinuesBlock, m_lastStyle);
}

namespace {

// A line break inside a foreign paragraph starts a new one.
void appendForeignText(std::vector<Paragraph> &paragraphs, int style, QStringView text, const LinkTarget &link)
{
    const QString clean = cleanForeignText(text);
    qsizetype start = 0;
    while (true) {
        const qsizetype brk = clean.indexOf(QChar::LineSeparator, start);
        const qsizetype end = brk < 0 ? clean.size() : brk;
        appendLinkedRun(paragraphs.back(), style, QStringView(clean).sliced(start, end - start), link);
        if (brk < 0)
            return;
        // `before` points into the vector, so all that is needed from it is copied before
        // push_back() may move the elements. The new paragraph stays in the same block and cell:
        // "a", a line separator and "b" in a table cell become two paragraphs of that cell.
        const Paragraph &before = paragraphs.back();
        Paragraph next(before.paraStyle);
        next.block = before.block;
        next.cell = before.cell;
        paragraphs.push_back(std::move(next));
        start = brk + 1;
    }
}

SeparatorLine separatorOf(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    SeparatorLine line;
    // A missing width reads as 0 and becomes 1; a missing colour becomes black through opaque().
    line.width = std::clamp(format.intProperty(noteprops::SeparatorWidth), 1, 255);
    line.color = opaque(format.colorProperty(noteprops::SeparatorColor));
    return line;
}

std::optional<Picture> pictureOf(const QTextDocument &document, const QTextFragment &fragment)
{
    const QTextImageFormat format = fragment.charFormat().toImageFormat();
    // A picture inserted by pictureFormat() has its bytes in the format and needs no resource.
    // Others are looked up by name, and may not be found.
    if (format.hasProperty(noteprops::PictureData)) {
        const QSize shown = shownSizeOf(format).expandedTo(QSize(0, 0)); // none: 0 by 0
        return Picture{format.property(noteprops::PictureData).toByteArray(),
                       format.property(noteprops::PictureFormat).toByteArray(), shown.width(), shown.height()};
    }
    std::optional<Picture> picture = pictureFromResource(document, format.name());
    // A picture pasted with a size (an <img> with width and height) keeps it.
    if (picture && format.width() >= 1 && format.height() >= 1) {
        // Taken only when both sides are at least 1, then rounded and capped: 120.6 wide becomes
        // 121.
        picture->shownWidth = std::min(int(std::lround(format.width())), MaxPictureSide);
        picture->shownHeight = std::min(int(std::lround(format.height())), MaxPictureSide);
    }
    return picture;
}

// The last block read for [from, to).
QTextBlock lastBlockRead(const QTextDocument &document, int from, int to, bool foreign)
{
    // The block of `from` is never given up for the one before it: readParagraphs() walks forward
    // until it meets the last block, and would run on to the end of the document if that lay
    // before its start.
    const QTextBlock last = document.findBlock(to);
    // A table in HTML leaves an empty block behind it that the HTML never had.
    if (foreign && last.length() == 1 && last.position() > 0 && last != document.findBlock(from) &&
        document.characterAt(last.position() - 1) == QChar(0xFDD1))
        return last.previous();
    return last;
}

// Reads the blocks of a document into paragraphs, a segment at a time.
class ParagraphReader {
public:
    // The options are kept by reference and must outlive the reader.
    ParagraphReader(const QTextDocument &document, TextStyleSheet &sheet, const BodyReadOptions &options)
        : m_document(document),
          m_styles(sheet, options.baseStyle),
          m_options(options),
          m_lists(options.lists),
          m_code(options.blocks),
          m_tables(document, options.blocks)
    {
    }

    // The first block always opens a paragraph, even when it is a later part of a long one,
    // because readSegment() writes to the last paragraph and needs one to be there. List, code and
    // table places are read only from the block that opens the paragraph.
    void readBlock(const QTextBlock &block, bool first, int from, int to)
    {
        // The joint between two bands of a table is no paragraph.
        if (!first && isBandJoint(block))
            return;
        if (m_options.foreign && block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            m_paragraphs.push_back(Paragraph{paLeft, {SeparatorLine{}}});
            return;
        }
        // Without joinDisplayBlocks each display part is returned as a paragraph of its own.
        if (first || !m_options.joinDisplayBlocks || !continuesParagraph(block)) {
            m_paragraphs.emplace_back();
            m_paragraphs.back().paraStyle = paraStyleOfBlock(block.blockFormat());
            m_lists.readParagraphKind(block, m_paragraphs.back());
            m_code.readParagraphKind(block, m_paragraphs.back());
            m_tables.readParagraphPlace(block, m_paragraphs.back());
        }
        forEachSegment(block, from, to, [this](Segment kind, const QTextFragment &fragment, QStringView text) {
            readSegment(kind, fragment, text);
        });
    }

    std::vector<Paragraph> take() { return std::move(m_paragraphs); }

private:
    void readSegment(Segment kind, const QTextFragment &fragment, QStringView text)
    {
        // Fetched anew for each segment: appendForeignText() can add paragraphs, which may move
        // the elements and changes which one is last. For the same reason it is given the vector,
        // not this reference.
        Paragraph &paragraph = m_paragraphs.back();
        switch (kind) {
        case Segment::Text: {
            const LinkTarget link = linkOf(fragment.charFormat(), m_options.foreign);
            if (m_options.foreign)
                appendForeignText(m_paragraphs, m_styles.resolve(fragment), text, link);
            else
                appendLinkedRun(paragraph, m_styles.resolve(fragment), text, link);
            break;
        }
        case Segment::Separator:
            paragraph.items.push_back(separatorOf(fragment));
            break;
        case Segment::Picture:
            // A picture whose resource cannot be read is left out, and the text around it stays.
            if (std::optional<Picture> picture = pictureOf(m_document, fragment))
                paragraph.items.push_back(std::move(*picture));
            break;
        case Segment::Attachment:
            paragraph.items.push_back(attachmentOfFormat(fragment.charFormat()));
            break;
        }
    }

    const QTextDocument &m_document;
    StyleResolver m_styles;
    const BodyReadOptions &m_options;
    ListReader m_lists;
    CodeReader m_code;
    TableReader m_tables;
    // The last one is the paragraph being filled.
    std::vector<Paragraph> m_paragraphs;
};

} // namespace

std::vector<Paragraph> readParagraphs(const QTextDocument &document, TextStyleSheet &sheet,
                                      const BodyReadOptions &options)
{
    const int end = document.characterCount() - 1; // the final paragraph break is no content
    // The range is forced into the document and into order. "abc" has 4 characters with its final
    // break, so end is 3; a `from` of 5 becomes 3, and a `to` before `from` gives an empty range.
    // A negative `to` means the end.
    const int from = std::clamp(options.from, 0, end);
    const int to = options.to < 0 ? end : std::clamp(options.to, from, end);
    ParagraphReader reader(document, sheet, options);
    const QTextBlock last = lastBlockRead(document, from, to, options.foreign);
    const QTextBlock first = document.findBlock(from);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        reader.readBlock(block, block == first, from, to);
        if (block == last)
            break;
    }
    return reader.take();
}

namespace {

// One item of a paragraph as the editor's document shows it.
struct ShownItem {
    // The style index for tagged text, INT_MIN for an object, and -2 minus the format index for
    // untagged text: format 5 gives -7. The three ranges do not meet, so equal keys mean text of
    // one look.
    int key;
    int start;
    int end;
    int splits = 0; // block breaks inside the item, where a paragraph is shown in parts
};

// Adds a block's items to its paragraph's; text of one style on both sides
// of a split is one item. Text of one style is one item; untagged text
// counts by its format.
void addShownItems(std::vector<ShownItem> &items, const QTextBlock &block, const TextStyleSheet &sheet)
{
    const auto styleKey = [&sheet](const QTextFragment &fragment) {
        const int tagged = taggedTextStyle(fragment.charFormat(), sheet);
        return tagged >= 0 ? tagged : -2 - fragment.charFormatIndex();
    };
    // Tracks the document position by adding up the lengths; this holds because the whole block is
    // visited, in order and without gaps.
    int pos = block.position();
    // True only until the block's first segment has been handled, as only that one can touch the
    // part before.
    bool joins = continuesParagraph(block) && !items.empty();
    forEachSegment(block, block.position(), block.position() + block.length() - 1,
                   [&](Segment kind, const QTextFragment &fragment, QStringView text) {
                       const int key = kind == Segment::Text ? styleKey(fragment) : INT_MIN;
                       const int length = int(text.size());
                       // Across a split the positions do not meet, since the block break takes
                       // one. With a first part at 0 to 10 and the next starting at 11, `joins`
                       // lets the item grow and counts one split. Objects never merge, even side
                       // by side.
                       if (kind == Segment::Text && !items.empty() && items.back().key == key && key != INT_MIN &&
                           (joins || items.back().end == pos)) {
                           items.back().splits += joins ? 1 : 0;
                           items.back().end = pos + length;
                       } else {
                           items.push_back({key, pos, pos + length});
                       }
                       joins = false;
                       pos += length;
                   });
}

// The item at `position` among a paragraph's `items`, after `before` items.
ItemPosition positionAmong(const std::vector<ShownItem> &items, int before, int position)
{
    if (items.empty())
        return {before, 0};
    for (const ShownItem &item : items) {
        // A position on the border of two items belongs to the end of the earlier one. The splits
        // are taken off because breaks are no text: position 15 in an item that starts at 0 and
        // has one split is offset 14.
        if (position <= item.end)
            return {before + int(&item - items.data()), std::max(0, position - item.start - item.splits)};
    }
    // Behind all items, as in an empty last part, the answer is the end of the last item.
    return {before + int(items.size()) - 1, items.back().end - items.back().start - items.back().splits};
}

} // namespace

ItemPosition itemAtPosition(const QTextDocument &document, const TextStyleSheet &sheet, int position)
{
    const QTextBlock target = document.findBlock(position);
    if (!target.isValid())
        return {};
    int before = 0;
    std::vector<ShownItem> items; // of the paragraph being walked
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A joint between table bands is no paragraph and must not be counted as one, but it still
        // has to end the walk when the position lies in it.
        if (isBandJoint(block) && block != target)
            continue;
        if (!continuesParagraph(block)) {
            // Adds up the paragraph just left. One without items counts as one, so two items, then
            // an empty paragraph, put the third paragraph at 3. At the document's first block
            // nothing has been left yet, hence 0.
            before += items.empty() ? (block == document.begin() ? 0 : 1) : int(items.size());
            items.clear();
        }
        addShownItems(items, block, sheet);
        // The walk has to stop here: later parts would add splits to an item that spans them, and
        // these would be wrongly taken off the offset.
        if (block == target)
            break;
    }
    return positionAmong(items, before, position);
}

} // namespace corvanta
