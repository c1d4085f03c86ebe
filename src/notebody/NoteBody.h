#pragma once

#include "notebody/TextStyleSheet.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QUuid>

#include <variant>
#include <vector>

namespace corvanta {

// A run of text in one text style. It never holds a paragraph break. A run
// may lead to one place: a web address (the anchor of Qt's char format), or
// another note, named by the identity that note's body carries. When both
// are set the note link is the one stored.
struct TextRun {
    TextRun() = default;
    TextRun(int style, QString text, QString webLink = {}, QUuid noteLink = {})
        : style(style),
          text(std::move(text)),
          webLink(std::move(webLink)),
          noteLink(noteLink)
    {
    }

    int style = 0;
    QString text;
    QString webLink; // empty: none; an address with its scheme ("https://...")
    QUuid noteLink;  // null: none
    bool operator==(const TextRun &) const = default;

    bool isLink() const { return !webLink.isEmpty() || !noteLink.isNull(); }
};

// A horizontal rule across the note; width 1 is thin, 3 medium, 6 thick.
struct SeparatorLine {
    int width = 1;
    QColor color = QColor(0, 0, 0);
    bool operator==(const SeparatorLine &) const = default;
};

// A picture, kept as the image file's bytes as chosen, with their type
// ("jpg", "bmp", "ico", "png", ...). It is shown at its own size unless both
// shown sides are set (pixels, 1 to MaxPictureSide); the bytes stay as they
// are either way.
struct Picture {
    Picture() = default;
    Picture(QByteArray data, QByteArray format, int shownWidth = 0, int shownHeight = 0)
        : data(std::move(data)),
          format(std::move(format)),
          shownWidth(shownWidth),
          shownHeight(shownHeight)
    {
    }

    QByteArray data;
    QByteArray format;
    int shownWidth = 0;
    int shownHeight = 0;
    bool operator==(const Picture &) const = default;

    bool isSized() const { return shownWidth > 0 && shownHeight > 0; }
};

inline constexpr int MaxPictureSide = 16384;

// A file attached to the note: its name as it was (only a name, never a
// path) and its bytes exactly.
struct Attachment {
    QString name;
    QByteArray data;
    bool operator==(const Attachment &) const = default;
};

// An attachment's name is at most this many bytes of UTF-8.
inline constexpr qsizetype MaxAttachmentNameSize = 1024;

using BodyItem = std::variant<TextRun, SeparatorLine, Picture, Attachment>;

// How a list numbers or marks its items, as QTextListFormat's styles do; a
// check list is a bulleted one whose items carry a box (Qt's block marker).
enum class ListKind : std::uint8_t {
    Bullet = 1,
    Decimal = 2,
    LowerLetter = 3,
    UpperLetter = 4,
    LowerRoman = 5,
    UpperRoman = 6,
    Check = 7,
};
inline constexpr int MaxListLevel = 16;      // deeper nesting is read as this level
inline constexpr int MaxListStart = 1000000; // numbers start from 1 up to this

// One list, as one QTextList: items of one list are numbered one after the
// other from `start`, wherever they stand in the note, so two lists side by
// side stay two lists. A list nested in an item of another is a list of its
// own one level deeper.
struct ListFormat {
    ListKind kind = ListKind::Bullet;
    int level = 1; // 1 to MaxListLevel
    int start = 1; // the first item's number, 1 to MaxListStart
    bool operator==(const ListFormat &) const = default;
};

// A code block: paragraphs of code, one after the other, in one language
// (empty: none named).
struct CodeBlock {
    QString language;
    bool operator==(const CodeBlock &) const = default;
};

// A language name is at most this many bytes of UTF-8.
inline constexpr qsizetype MaxCodeLanguageSize = 100;

// Cells merged into one: the top left cell and how many rows and columns
// the merged cell spans (each at least 1, within the table).
struct CellSpan {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
    bool operator==(const CellSpan &) const = default;
};

// A column is at most this wide (pixels at 96 per inch); 0 is automatic.
inline constexpr int MaxColumnWidth = 10000;
// All the tables of one note together have at most this many cells: a
// note's body is read whole before it shows, and every cell costs the
// editor and the exports work whether it holds text or not.
inline constexpr qint64 MaxTableCells = 200000;
// How many cells of a body's tables (a merged cell counting once) may go
// without a paragraph of their own: past these, each cell needs one, so a
// few bytes never declare a table that every export writes out cell by cell.
inline constexpr qint64 CellsWithoutParagraphs = 1024;

// A table's shape. Its paragraphs stand cell by cell in row-major order,
// each naming its cell (row * columns + column); a cell without paragraphs
// is empty. A paragraph in a cell that a merged cell covers belongs to that
// merged cell, as in QTextTable. Merged cells never overlap.
struct TableFormat {
    int rows = 1;
    int columns = 1;
    int headerRows = 0;            // the first rows, repeated on each printed page
    std::vector<int> columnWidths; // one per column: 0 automatic, else pixels
    std::vector<CellSpan> merged;  // in no particular order
    bool operator==(const TableFormat &) const = default;

    qint64 cellCount() const { return qint64(rows) * columns; }
    int widthOf(int column) const
    {
        return column >= 0 && size_t(column) < columnWidths.size() ? columnWidths[size_t(column)] : 0;
    }
};

// What a run of paragraphs stands in besides the note itself.
using BlockFormat = std::variant<CodeBlock, TableFormat>;

// The kinds of paragraph: normal text or a heading (QTextBlockFormat's
// heading level).
inline constexpr int MaxHeadingLevel = 3;

struct Paragraph {
    Paragraph() = default;
    Paragraph(int paraStyle, std::vector<BodyItem> items = {}) : paraStyle(paraStyle), items(std::move(items)) {}

    int paraStyle = paLeft; // index into paragraphStyles()
    std::vector<BodyItem> items;
    int heading = 0;      // 0 normal text, 1 to MaxHeadingLevel a heading
    int list = -1;        // index into NoteBody::lists, -1: not a list item
    bool checked = false; // an item of a check list whose box is ticked
    int block = -1;       // index into NoteBody::blocks, -1: in none
    int cell = 0;         // in a table: row * columns + column; else 0
    bool operator==(const Paragraph &) const = default;

    // Adds text at the end: to the last run when it has the same style,
    // else as a run of its own (even when empty).
    void appendRun(int style, QStringView text);
};

// A note's formatted content: its own text style table, its lists, its
// tables and code blocks, and its paragraphs. A note that other notes link to carries an identity of its
// own (see docs/note-body-format.md): node Ids are not unique in a notes
// file, and the identity moves with the body through renames, moves, saves
// and text versions alike.
struct NoteBody {
    TextStyleSheet styles = TextStyleSheet::initial();
    std::vector<ListFormat> lists;
    std::vector<BlockFormat> blocks; // tables and code blocks, in the order they stand
    std::vector<Paragraph> paragraphs;
    QUuid identity; // null: no note links here

    // The list a paragraph is an item of, or null.
    const ListFormat *listOf(const Paragraph &paragraph) const
    {
        return paragraph.list >= 0 && size_t(paragraph.list) < lists.size() ? &lists[size_t(paragraph.list)] : nullptr;
    }

    // The block a paragraph stands in, or null.
    const BlockFormat *blockOf(const Paragraph &paragraph) const
    {
        return paragraph.block >= 0 && size_t(paragraph.block) < blocks.size() ? &blocks[size_t(paragraph.block)]
                                                                               : nullptr;
    }
    const TableFormat *tableOf(const Paragraph &paragraph) const
    {
        const BlockFormat *block = blockOf(paragraph);
        return block ? std::get_if<TableFormat>(block) : nullptr;
    }
    const CodeBlock *codeBlockOf(const Paragraph &paragraph) const
    {
        const BlockFormat *block = blockOf(paragraph);
        return block ? std::get_if<CodeBlock>(block) : nullptr;
    }

    // An empty note: the initial styles and one empty paragraph.
    static NoteBody empty();
    // Text as paragraphs of style 0, one per line.
    static NoteBody fromPlainText(const QString &text);

    bool operator==(const NoteBody &) const = default;
};

} // namespace corvanta
