/*
 * Cuts over-long paragraphs into parts for display and maps between paragraphs and the blocks that
 * show them. displayParts flattens a paragraph to one character per position, picks cuts in that
 * text and deals the items out to match. The mapping rests on two marks: a block format property
 * on continuing blocks and a property on the whole document. Both must be set together, because
 * paragraph lookup trusts the document's mark and takes block numbers for paragraph numbers
 * without it.
 */
#include "editor/DisplayBlocks.h"

#include "editor/BodyBridge.h"

#include <QTextDocument>

#include <algorithm>

namespace corvanta {
namespace {

constexpr QChar ObjectChar = QChar::ObjectReplacementCharacter;
constexpr char DisplayBlocksProperty[] = "corvantaDisplayBlocks";

bool endsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

// Where a part that starts before `low` ends, at most at `high`: after the
// last sentence in reach, else after the last space, else at `high` (never
// between the halves of a surrogate pair).
qsizetype chooseCut(const QString &text, qsizetype low, qsizetype high)
{
    // Searching backwards finds the latest cut, so parts come out as long as they can. The space
    // stays at the end of the earlier part, hence i + 1.
    for (qsizetype i = high - 1; i > low; --i) {
        if (text.at(i) == u' ' && endsSentence(text.at(i - 1)))
            return i + 1;
    }
    for (qsizetype i = high - 1; i >= low; --i) {
        if (text.at(i).isSpace())
            return i + 1;
    }
    // A high surrogate just before the cut moves to the next part with its low half. The cut still
    // lies past the part's start, so displayParts always advances.
    return text.at(high - 1).isHighSurrogate() ? high - 1 : high;
}

// The paragraph's characters, an object as U+FFFC.
QString flatText(const Paragraph &paragraph, qsizetype length)
{
    QString text;
    text.reserve(length);
    // One character per object keeps indices here equal to the offsets paragraphLength counts,
    // which displayParts relies on.
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item))
            text += run->text;
        else
            text += ObjectChar;
    }
    return text;
}

// The block at paragraph `paragraph`, counting only blocks that start one.
QTextBlock firstBlockOfParagraph(const QTextDocument &document, int paragraph)
{
    if (!hasDisplayBlocks(document))
        return document.findBlockByNumber(paragraph);
    int index = -1;
    // The index grows only at blocks that start a paragraph. With blocks A, A continued, B,
    // paragraph 1 is B, the third block.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!continuesParagraph(block) && ++index == paragraph)
            return block;
    }
    return {};
}

} // namespace

qsizetype paragraphLength(const Paragraph &paragraph)
{
    qsizetype length = 0;
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item))
            length += run->text.size();
        else
            ++length;
    }
    return length;
}

BodyExtent bodyExtent(const NoteBody &body)
{
    BodyExtent extent;
    for (const Paragraph &paragraph : body.paragraphs) {
        const qsizetype length = paragraphLength(paragraph);
        extent.characters += length;
        // An upper bound: each part but the last holds at least 4096 characters, so 20000
        // characters count as 20000 / 4096 + 1 = 5 blocks.
        extent.blocks += length > LongParagraphCharacters ? length / (DisplayPartCharacters / 2) + 1 : 1;
    }
    return extent;
}

std::vector<Paragraph> displayParts(const Paragraph &paragraph)
{
    const qsizetype length = paragraphLength(paragraph);
    if (length <= LongParagraphCharacters)
        return {};
    const QString text = flatText(paragraph, length);
    std::vector<Paragraph> parts;
    size_t itemIndex = 0;
    qsizetype itemOffset = 0; // characters of that item already in earlier parts
    for (qsizetype start = 0; start < length;) {
        // A rest that fits becomes the last part, however short: 16385 characters without a space
        // give parts of 8192, 8192 and 1.
        const qsizetype end = length - start <= DisplayPartCharacters
            ? length
            : chooseCut(text, start + DisplayPartCharacters / 2, start + DisplayPartCharacters);
        Paragraph part{paragraph.paraStyle, {}};
        for (qsizetype wanted = end - start; wanted > 0;) {
            const BodyItem &item = paragraph.items[itemIndex];
            if (const auto *run = std::get_if<TextRun>(&item)) {
                const qsizetype take = std::min(wanted, run->text.size() - itemOffset);
                if (take > 0)
                    part.items.push_back(TextRun{run->style, run->text.mid(itemOffset, take)});
                itemOffset += take;
                wanted -= take;
                // Text left in the run means the part is full, so the loop ends here and the next
                // part resumes the same item at itemOffset.
                if (itemOffset < run->text.size())
                    continue;
            } else {
                part.items.push_back(item);
                --wanted;
            }
            ++itemIndex;
            itemOffset = 0;
        }
        parts.push_back(std::move(part));
        start = end;
    }
    return parts;
}

bool continuesParagraph(const QTextBlock &block)
{
    // The first block always starts a paragraph, whatever its format says.
    return block.isValid() && block.position() > 0 && block.blockFormat().boolProperty(noteprops::ContinuesParagraph);
}

void markDisplayBlocks(QTextDocument &document)
{
    document.setProperty(DisplayBlocksProperty, true);
}

bool hasDisplayBlocks(const QTextDocument &document)
{
    return document.property(DisplayBlocksProperty).toBool();
}

QTextBlock paragraphFirstBlock(QTextBlock block)
{
    // Ends at the document's first block at the latest, since that one never continues a
    // paragraph.
    while (continuesParagraph(block))
        block = block.previous();
    return block;
}

QTextBlock paragraphLastBlock(QTextBlock block)
{
    while (continuesParagraph(block.next()))
        block = block.next();
    return block;
}

bool atParagraphStart(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    return block.position() == position && !continuesParagraph(block);
}

bool atParagraphEnd(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    // A block's length counts its separator: a block at 10 with 5 characters has length 6 and ends
    // at 15.
    return block.position() + block.length() - 1 == position && !continuesParagraph(block.next());
}

int paragraphPosition(const QTextDocument &document, int paragraph, int offset, bool preferNextBlock)
{
    QTextBlock block = firstBlockOfParagraph(document, paragraph);
    if (!block.isValid())
        return -1;
    offset = std::max(0, offset);
    while (true) {
        const int length = block.length() - 1;
        const QTextBlock next = block.next();
        // Separators between parts take a document position but no offset. With parts of 8192 and
        // 100 characters from position 0, offset 8192 gives 8192, or 8193 with preferNextBlock;
        // offset 8200 gives 8201.
        if (!continuesParagraph(next) || offset < length || (offset == length && !preferNextBlock))
            return block.position() + std::min(offset, length);
        offset -= length;
        block = next;
    }
}

} // namespace corvanta
