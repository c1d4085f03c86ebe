#pragma once

#include "notebody/NoteBody.h"
#include "notebody/QtTextKinds.h"

#include <QTextFormat>

#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextList;

namespace corvanta {

// The paragraph side of a note body in a QTextDocument: a body's list is a
// QTextList, a heading the block's heading level and a check-list item's box
// the block's marker. The list's kind and start travel as properties of its
// format, because Qt's own list styles cannot tell a check list from a
// bulleted one, and Qt before 6.6 cannot show numbering that starts
// elsewhere than 1.
namespace listprops {
inline constexpr int Kind = QTextFormat::UserProperty + 20;  // int, ListKind, list formats
inline constexpr int Start = QTextFormat::UserProperty + 21; // int, list formats
} // namespace listprops

// The list format that shows a body's list.
QTextListFormat textListFormat(const ListFormat &list);
// The body list a QTextList shows; a foreign list (pasted HTML) is read from
// its style, and is a check list when `firstItem` carries a box.
ListFormat listFormatOf(const QTextList &list, const QTextBlock &firstItem);
// A Qt list style from a body list kind (the other way round is
// listKindOfStyle()).
QTextListFormat::Style styleOfListKind(ListKind kind);

// `format` with the list, box and heading level of `from`.
QTextBlockFormat withParagraphKind(QTextBlockFormat format, const QTextBlockFormat &from);

// Gives the blocks of the paragraphs put into one document their heading,
// box and list: the lists of one body are made once each, as the body's
// paragraphs first name them, and the blocks after the first go into their
// list by their format as they are made.
class ListBinder {
public:
    explicit ListBinder(std::span<const ListFormat> lists) : m_lists(lists) {}
    // The format the paragraph's block is made with: its alignment and kind.
    // The items of one list share one format object, which the document
    // then finds again by its kept hash rather than hashing a new copy.
    QTextBlockFormat blockFormat(const Paragraph &paragraph);
    // The paragraph's block, where the cursor stands, starts its list when
    // the list is not made yet.
    void makeList(QTextCursor &cursor, const Paragraph &paragraph);

private:
    const ListFormat *listOf(const Paragraph &paragraph) const;
    void addParagraphKind(QTextBlockFormat &format, const Paragraph &paragraph) const;
    // The paragraph's alignment, heading, list and tick in one number.
    quint64 formatKey(const Paragraph &paragraph) const;

    std::span<const ListFormat> m_lists;
    std::unordered_map<int, int> m_made;                     // body list index -> object index
    std::unordered_map<quint64, QTextBlockFormat> m_formats; // see blockFormat()
    // Lists of one look share their format object too.
    std::map<std::tuple<ListKind, int, int>, QTextListFormat> m_listFormats;
};

// Reads the kinds of the blocks of one document back: the QTextLists become
// the body's list table in the order the paragraphs first meet them.
class ListReader {
public:
    explicit ListReader(std::vector<ListFormat> *lists) : m_lists(lists ? lists : &m_own) {}
    void readParagraphKind(const QTextBlock &block, Paragraph &paragraph);

private:
    struct Kind {
        int heading = 0;
        int list = -1;
        bool checked = false;
    };
    Kind kindOf(const QTextBlock &block);

    std::vector<ListFormat> m_own;
    std::vector<ListFormat> *m_lists;
    // A list's object index -> its index in the table, -1 for a group that
    // is no list: the list is asked for once, not for every format.
    std::unordered_map<int, int> m_seen;
    // Blocks of one format are of one kind: a note's many blocks are read
    // by their format's index, without asking the document for their list.
    std::unordered_map<int, Kind> m_kinds;
};

} // namespace corvanta
