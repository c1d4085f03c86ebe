#pragma once

#include "StructuredBody.h"

namespace testing {

using namespace corvanta;

// A note with one table of three rows and three columns: a header row, a
// set width, a cell merged over two columns, a cell merged over two rows,
// an empty cell, a cell of two paragraphs, bold text and a link; text
// before and after it.
inline NoteBody tableBody()
{
    NoteBody body;
    TextStyle bold = body.styles.at(0);
    bold.StyleName = QStringLiteral("Bold");
    bold.Style = ffBold;
    const int boldStyle = body.styles.append(bold);
    TableFormat table;
    table.rows = 3;
    table.columns = 3;
    table.headerRows = 1;
    table.columnWidths = {160, 0, 0};
    table.merged = {CellSpan{0, 1, 1, 2}, CellSpan{1, 2, 2, 1}};
    body.blocks = {table};
    body.paragraphs = {
        Paragraph(paLeft, {TextRun(0, QStringLiteral("Before"))}),
        inBlock(0, 0, {TextRun(boldStyle, QStringLiteral("Name"))}),
        inBlock(0, 1, {TextRun(boldStyle, QStringLiteral("Wide head"))}),
        inBlock(0, 3, {TextRun(0, QStringLiteral("apples"))}),
        inBlock(0, 4, {TextRun(0, QStringLiteral("red"))}),
        inBlock(0, 4, {TextRun(0, QStringLiteral("green"))}),
        inBlock(0, 5, {TextRun(0, QStringLiteral("tall"))}),
        inBlock(0, 6,
                {TextRun(0, QStringLiteral("see "), QStringLiteral("https://example.org/")),
                 TextRun(0, QStringLiteral("site"), QStringLiteral("https://example.org/"))}),
        Paragraph(paLeft, {TextRun(0, QStringLiteral("After"))}),
    };
    return body;
}

} // namespace testing
