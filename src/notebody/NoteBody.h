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

using BodyItem = std::variant<TextRun, SeparatorLine, Picture>;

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
    bool operator==(const Paragraph &) const = default;

    // Adds text at the end: to the last run when it has the same style,
    // else as a run of its own (even when empty).
    void appendRun(int style, QStringView text);
};

// A note's formatted content: its own text style table, its lists and its
// paragraphs. A note that other notes link to carries an identity of its
// own (see docs/note-body-format.md): node Ids are not unique in a notes
// file, and the identity moves with the body through renames, moves, saves
// and text versions alike.
struct NoteBody {
    TextStyleSheet styles = TextStyleSheet::initial();
    std::vector<ListFormat> lists;
    std::vector<Paragraph> paragraphs;
    QUuid identity; // null: no note links here

    // The list a paragraph is an item of, or null.
    const ListFormat *listOf(const Paragraph &paragraph) const
    {
        return paragraph.list >= 0 && size_t(paragraph.list) < lists.size() ? &lists[size_t(paragraph.list)] : nullptr;
    }

    // An empty note: the initial styles and one empty paragraph.
    static NoteBody empty();
    // Text as paragraphs of style 0, one per line.
    static NoteBody fromPlainText(const QString &text);

    bool operator==(const NoteBody &) const = default;
};

} // namespace corvanta
