#pragma once

#include "notebody/NoteBody.h"

#include <QTextCharFormat>
#include <QTextFormat>

#include <memory>
#include <span>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace corvanta {

class CodeBinder;
class ListBinder;
class TableBinder;

// Whether a long table goes into a document in bands (see BridgeTables) or whole.
enum class TableBands { Banded, Whole };

// How a note body lives inside a QTextDocument. Text fragments carry their
// text style index and blocks their paragraph style index as user properties,
// so the document converts back to a body without guessing from the looks.
namespace noteprops {
inline constexpr int TextStyle = QTextFormat::UserProperty + 1;          // int, char formats
inline constexpr int ParaStyle = QTextFormat::UserProperty + 2;          // int, block formats
inline constexpr int SeparatorWidth = QTextFormat::UserProperty + 3;     // int: 1, 3 or 6
inline constexpr int SeparatorColor = QTextFormat::UserProperty + 4;     // QColor
inline constexpr int PictureData = QTextFormat::UserProperty + 5;        // QByteArray, the file as chosen
inline constexpr int PictureFormat = QTextFormat::UserProperty + 6;      // QByteArray, "png", "jpg", ...
inline constexpr int PictureSize = QTextFormat::UserProperty + 7;        // QSize from the header; invalid if unreadable
inline constexpr int ContinuesParagraph = QTextFormat::UserProperty + 8; // bool, block formats (see DisplayBlocks)
// The object type of a separator line's U+FFFC character.
inline constexpr int SeparatorObject = QTextFormat::UserObject + 1;
} // namespace noteprops

// The look of a text style, tagged with its index.
QTextCharFormat charFormatForStyle(const TextStyle &style, int index);
// The alignment of a paragraph style, tagged with its index; no indents.
QTextBlockFormat blockFormatForParaStyle(int paraStyle);
// The paragraph style of a block: its tag, else the style of its alignment.
int paraStyleOfBlock(const QTextBlockFormat &format);
// The style that a char format shows: `base` with every property the format
// sets (family, size, bold, italic, underline, strike-out, colour,
// background, link) taken from the format. Text without formatting of its own
// therefore keeps the base style.
TextStyle styleFromCharFormat(const QTextCharFormat &format, const TextStyle &base);

// The text style index a char format is tagged with, or -1.
int taggedTextStyle(const QTextCharFormat &format, const TextStyleSheet &sheet);
// Whether a char format belongs to a separator or a picture.
bool isObjectFormat(const QTextCharFormat &format);

// Char formats of a style sheet's entries, each built once. The sheet only
// grows, so an entry's format stays right until another sheet is loaded.
class StyleFormats {
public:
    void reset() { m_formats.clear(); }
    const QTextCharFormat &format(const TextStyleSheet &sheet, int index);

private:
    std::vector<QTextCharFormat> m_formats;
};

// Puts paragraphs at the cursor in one go (the caller opens the edit
// block). The first paragraph's items join the cursor's block; each further
// paragraph starts a new block with its own paragraph style; a long one is
// shown in parts (see DisplayBlocks). With
// `styleFirstBlock` the cursor's block also takes the first paragraph's style
// (a load into an empty document). Run styles must be indices of `sheet`.
// Pictures keep their bytes in their formats; they are decoded only when
// drawn (see PictureObject).
// Paragraphs that are list items go into lists made for `lists`, the
// table their list indices name (see BridgeLists); paragraphs of a code
// block of `blocks` become its lines (see BridgeCode), and paragraphs in a
// table of `blocks` go into its cells (see BridgeTables), a long table in
// bands unless `bands` says whole (for a printed page, whose header rows
// repeat on each page).
void insertBody(QTextCursor &cursor, std::span<const Paragraph> paragraphs, const TextStyleSheet &sheet,
                StyleFormats &formats, bool styleFirstBlock, std::span<const ListFormat> lists = {},
                std::span<const BlockFormat> blocks = {}, TableBands bands = TableBands::Banded);

// The same for a body put in piece by piece: each piece is inserted at the
// end of the last, and the style that empty paragraphs continue carries over
// between pieces, so the document comes out as one insertBody would make it.
class BodyAppender {
public:
    BodyAppender(const TextStyleSheet &sheet, StyleFormats &formats, std::span<const ListFormat> lists = {},
                 std::span<const BlockFormat> blocks = {});
    ~BodyAppender();
    // The first piece goes into the cursor's (empty) block, styling it.
    void append(QTextCursor &cursor, std::span<const Paragraph> paragraphs);
    // One display part of a long paragraph (see DisplayBlocks): the first
    // starts the paragraph as append() would, the others continue it.
    void appendPart(QTextCursor &cursor, const Paragraph &part, bool continues);

private:
    CodeBinder &codeBinder(const QTextCursor &cursor);

    const TextStyleSheet &m_sheet;
    StyleFormats &m_formats;
    std::unique_ptr<ListBinder> m_lists; // one body's lists, made as its pieces name them
    std::unique_ptr<TableBinder> m_tables;
    std::span<const BlockFormat> m_blocks;
    std::unique_ptr<CodeBinder> m_code; // made with the first piece, in its document
    int m_lastStyle = -1;
};

// The format a separator line is drawn from, and a picture's.
QTextCharFormat separatorFormat(const SeparatorLine &line, const QTextCharFormat &textFormat);
QTextImageFormat pictureFormat(const Picture &picture, const QTextCharFormat &textFormat);

// Turns the part [from, to) of a document (to < 0: up to the end) back into
// paragraphs. Adjacent text of one style becomes one run. Text without a style
// tag gets one by find-or-append in `sheet`, starting from the style
// `baseStyle`; `sheet` only ever grows.
struct BodyReadOptions {
    int from = 0;
    int to = -1;
    int baseStyle = 0;
    // Foreign documents (pasted HTML) break lines inside paragraphs and have
    // horizontal rules; both become what a note has: paragraphs and separators.
    bool foreign = false;
    // The blocks of a paragraph shown in parts come back as one paragraph;
    // without this, a block is a paragraph.
    bool joinDisplayBlocks = true;
    // Where the lists that the paragraphs' list indices name go; without it
    // the indices name lists that are not kept.
    std::vector<ListFormat> *lists = nullptr;
    // Where the code blocks and tables that the paragraphs' block indices
    // name go; without it they are read as plain paragraphs.
    std::vector<BlockFormat> *blocks = nullptr;
};
std::vector<Paragraph> readParagraphs(const QTextDocument &document, TextStyleSheet &sheet,
                                      const BodyReadOptions &options = {});

// The item of a block that holds a position, counted as the body counts it:
// an empty paragraph counts as one empty item.
struct ItemPosition {
    int item = -1;   // over the whole document
    int offset = -1; // characters into a text run; 0 or 1 at a separator or picture
};
ItemPosition itemAtPosition(const QTextDocument &document, const TextStyleSheet &sheet, int position);

} // namespace corvanta
