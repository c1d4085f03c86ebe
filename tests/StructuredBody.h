#pragma once

#include "notebody/NoteBody.h"

#include <QUuid>

namespace testing {

using namespace corvanta;

// The identity of the note that structuredBody() links to.
inline QUuid linkedNoteIdentity()
{
    return QUuid(QStringLiteral("{6f1c2a0e-3b4d-4e5f-8a9b-0c1d2e3f4a5b}"));
}

inline Paragraph listItem(int list, std::vector<BodyItem> items, bool checked = false)
{
    Paragraph p(paLeft, std::move(items));
    p.list = list;
    p.checked = checked;
    return p;
}

inline Paragraph heading(int level, int paraStyle, QString text)
{
    Paragraph p(paraStyle, {TextRun(0, std::move(text))});
    p.heading = level;
    return p;
}

// A note with each kind body version 2 adds: headings, nested bulleted,
// numbered and check lists, two lists side by side, inline code, a web
// link split over two styles, a note link, a sized picture and an identity
// of its own.
inline NoteBody structuredBody()
{
    NoteBody body;
    body.identity = QUuid(QStringLiteral("{01234567-89ab-4cde-8f01-23456789abcd}"));
    TextStyle code = body.styles.at(0);
    code.StyleName = QStringLiteral("Code");
    code.FontName = QStringLiteral("Courier New");
    code.BackColor = QColor(240, 240, 240);
    code.Style = ffCode;
    const int codeStyle = body.styles.append(code);
    body.lists = {
        ListFormat{ListKind::Bullet, 1, 1},      ListFormat{ListKind::Decimal, 2, 3},
        ListFormat{ListKind::LowerLetter, 3, 1}, ListFormat{ListKind::UpperRoman, 1, 4},
        ListFormat{ListKind::Check, 1, 1},       ListFormat{ListKind::Bullet, 1, 1},
    };
    body.paragraphs = {
        heading(1, paCenter, QStringLiteral("Plans")),
        listItem(0, {TextRun(0, QStringLiteral("fruit"))}),
        listItem(1, {TextRun(0, QStringLiteral("apples"))}),
        listItem(2, {TextRun(codeStyle, QStringLiteral("x = 1"))}),
        listItem(1, {TextRun(0, QStringLiteral("pears"))}),
        listItem(0, {TextRun(0, QStringLiteral("bread"))}),
        heading(2, paLeft, QStringLiteral("Read")),
        listItem(3,
                 {TextRun(0, QStringLiteral("see ")),
                  TextRun(1, QStringLiteral("the "), QStringLiteral("https://example.org/a%20b")),
                  TextRun(2, QStringLiteral("docs"), QStringLiteral("https://example.org/a%20b")),
                  TextRun(0, QStringLiteral(" now"))}),
        heading(3, paRight, QStringLiteral("To do")),
        listItem(4, {TextRun(0, QStringLiteral("call"))}, true),
        listItem(
            4, {TextRun(0, QStringLiteral("write to ")), TextRun(4, QStringLiteral("Ann"), {}, linkedNoteIdentity())}),
        listItem(5, {TextRun(0, QStringLiteral("another list"))}),
        Paragraph(paLeft, {Picture(QByteArray("\x89PNG\r\n\x1A\n", 8), "png", 640, 480)}),
    };
    return body;
}

// A paragraph in block `block`, in `cell` of a table (0 otherwise).
inline Paragraph inBlock(int block, int cell, std::vector<BodyItem> items)
{
    Paragraph p(paLeft, std::move(items));
    p.block = block;
    p.cell = cell;
    return p;
}

// A note with each kind version 3 adds: a table of three rows and three
// columns with a header row, set and automatic widths, a merged cell, an
// empty cell, a cell of two paragraphs, a list and a link in cells; a code
// block of two lines; and an attached file.
inline NoteBody blocksBody()
{
    NoteBody body;
    body.lists = {ListFormat{ListKind::Bullet, 1, 1}};
    TableFormat table;
    table.rows = 3;
    table.columns = 3;
    table.headerRows = 1;
    table.columnWidths = {120, 0, 80};
    table.merged = {CellSpan{1, 1, 2, 2}};
    body.blocks = {table, CodeBlock{QStringLiteral("cpp")}};
    Paragraph bullet = inBlock(0, 3, {TextRun(0, QStringLiteral("milk"))});
    bullet.list = 0;
    body.paragraphs = {
        Paragraph(paLeft, {TextRun(0, QStringLiteral("Before"))}),
        inBlock(0, 0, {TextRun(1, QStringLiteral("Name"))}),
        inBlock(0, 1, {TextRun(1, QStringLiteral("Kind"))}),
        inBlock(0, 2, {TextRun(1, QStringLiteral("Size"))}),
        bullet,
        inBlock(0, 3, {TextRun(0, QStringLiteral("tea"))}),
        inBlock(0, 4,
                {TextRun(0, QStringLiteral("see ")),
                 TextRun(0, QStringLiteral("the shop"), QStringLiteral("https://example.org/"))}),
        inBlock(0, 7, {TextRun(0, QStringLiteral("covered, kept in the merged cell"))}),
        inBlock(1, 0, {TextRun(0, QStringLiteral("int main()"))}),
        inBlock(1, 0, {TextRun(0, QStringLiteral("{\treturn 0; }"))}),
        Paragraph(paLeft,
                  {TextRun(0, QStringLiteral("Attached: ")),
                   Attachment{QStringLiteral("r\u00E9sum\u00E9.pdf"), QByteArray("%PDF-1.4\0\x01\xFF", 12)}}),
    };
    return body;
}

} // namespace testing
