/*
 * Reads the block table of a native body, where code blocks and tables are described, and holds
 * its paragraphs to that table. readBlocks() walks the stored records in order, stops at the first
 * broken rule and returns it as a Fault. BlockRuns then needs the filled table: paragraphCount()
 * is asked once with the stored count, and paragraph() for one paragraph after another in body
 * order, as it remembers where the last one stood. faultText() turns a Fault into words, and
 * boundedUtf8() serves the writing side by cutting names to the limit that reading enforces.
 */
#include "notebody/BodyBlocks.h"
#include "notebody/BodyTextScan.h"

#include "document/Utf8.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>

namespace corvanta::bodyblocks {
namespace {

using bodytext::NativeReader;

// A name as the decoder reads every text: every character kept, a leading
// U+FEFF too.
Fault readName(NativeReader &r, qsizetype maxBytes, QString &name)
{
    QByteArrayView raw;
    if (!r.bytes(raw))
        return Fault::EndsEarly;
    // The limit counts stored UTF-8 bytes, not characters, and is tested before anything is
    // decoded.
    if (raw.size() > maxBytes)
        return Fault::LongLanguage;
    if (!isAscii(raw) && !isValidUtf8(raw))
        return Fault::NotUtf8;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    name = utf8(raw);
    return Fault::None;
}

// Brings a stored span into 1..room: a span of 0 becomes 1, and 9 rows starting at row 1 of a
// 3-row table become 2. `room` must be at least 1, which readSpans() ensures by refusing a start
// outside the table first.
int clampedSpan(quint32 span, int room)
{
    return int(std::clamp<quint32>(span, 1, quint32(room)));
}

// Merged cells may not overlap: each marks the cells it covers. The cells
// of all tables together are bounded, so this is too.
Fault checkOverlap(const TableFormat &table)
{
    if (table.merged.empty())
        return Fault::None;
    std::vector<bool> covered(size_t(table.cellCount()), false);
    for (const CellSpan &span : table.merged) {
        for (int row = span.row; row < span.row + span.rows; ++row) {
            for (int column = span.column; column < span.column + span.columns; ++column) {
                // Cells are numbered row by row: row 1, column 2 of a 4-column table is cell 6.
                // The index stays inside `covered` because the spans were clamped to the table.
                const size_t at = size_t(row) * size_t(table.columns) + size_t(column);
                if (covered[at])
                    return Fault::SpansOverlap;
                covered[at] = true;
            }
        }
    }
    return Fault::None;
}

Fault readSpans(NativeReader &r, TableFormat &table)
{
    quint32 count = 0;
    // Tested apart from the count itself, so that a body cut off here is reported as ending early
    // and not as having too many spans.
    if (!r.has(4))
        return Fault::EndsEarly;
    if (!r.count(CellSpanSize, count))
        return Fault::TooManySpans;
    table.merged.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        // No length check is needed per span: the count was accepted only if that many spans of
        // CellSpanSize bytes fit in what is left.
        const quint32 row = r.u32(), column = r.u32(), rows = r.u32(), columns = r.u32();
        if (row >= quint32(table.rows) || column >= quint32(table.columns))
            return Fault::SpanOutside;
        table.merged.push_back(CellSpan{int(row), int(column), clampedSpan(rows, table.rows - int(row)),
                                        clampedSpan(columns, table.columns - int(column))});
    }
    return checkOverlap(table);
}

// `cellsSoFar` runs on through the tables of one body, so the limit on cells holds for their sum
// and many small tables cannot get past it.
Fault readTable(NativeReader &r, qint64 &cellsSoFar, TableFormat &table)
{
    if (!r.has(TableHeadSize))
        return Fault::EndsEarly;
    const quint32 rows = r.u32(), columns = r.u32(), headerRows = r.u32();
    if (rows == 0 || columns == 0)
        return Fault::NoCells;
    // Each side is bounded before the product is taken and before the casts to int, so neither can
    // overflow.
    if (rows > MaxTableCells || columns > MaxTableCells)
        return Fault::TooManyCells;
    cellsSoFar += qint64(rows) * qint64(columns);
    if (cellsSoFar > MaxTableCells)
        return Fault::TooManyCells;
    table.rows = int(rows);
    table.columns = int(columns);
    // More header rows than rows is tolerated and cut down: 5 header rows in a 3-row table are
    // read as 3.
    table.headerRows = int(std::min(headerRows, rows));
    // Checked before the resize, so the widths are allocated only when their bytes are really
    // there.
    if (!r.has(qsizetype(columns) * 4))
        return Fault::EndsEarly;
    table.columnWidths.resize(columns);
    for (int &width : table.columnWidths)
        width = int(std::min<quint32>(r.u32(), MaxColumnWidth));
    return readSpans(r, table);
}

} // namespace

Fault readBlocks(NativeReader &r, std::vector<BlockFormat> &blocks)
{
    blocks.clear();
    quint32 count = 0;
    if (!r.has(4))
        return Fault::EndsEarly;
    // The count is held against the bytes left before it sizes the reserve: 3 blocks need at least
    // 3 * 5 = 15 bytes.
    if (!r.count(MinBlockSize, count))
        return Fault::TooManyBlocks;
    blocks.reserve(count);
    qint64 cells = 0;
    for (quint32 i = 0; i < count; ++i) {
        if (!r.has(1))
            return Fault::EndsEarly;
        const quint8 kind = r.u8();
        // Stays in force when neither branch below takes the kind. On any fault `blocks` is left
        // partly filled, so it may be used only after Fault::None.
        Fault fault = Fault::UnknownKind;
        if (kind == CodeBlockKind) {
            CodeBlock code;
            fault = readName(r, MaxCodeLanguageSize, code.language);
            blocks.emplace_back(std::move(code));
        } else if (kind == TableKind) {
            TableFormat table;
            fault = readTable(r, cells, table);
            blocks.emplace_back(std::move(table));
        }
        if (fault != Fault::None)
            return fault;
    }
    return Fault::None;
}

// Blocks must come in rising order and in one piece, though some may be left out. The stored
// blocks 1, 1, 0, 3 pass; 1, 0, 1 fails at the last, since m_last is already 1 although a
// paragraph outside any block stood between.
Fault BlockRuns::paragraph(quint32 block, quint32 cell)
{
    if (block > m_blocks.size())
        return Fault::NoSuchBlock;
    if (block != m_current && block != 0) {
        if (block <= m_last)
            return Fault::BlockSplit;
        m_last = block;
        m_cell = 0;
    }
    m_current = block;
    // Null for a paragraph in no block and for one in a code block; both must then carry cell 0.
    const TableFormat *table = block == 0 ? nullptr : std::get_if<TableFormat>(&m_blocks[block - 1]);
    if (!table)
        return cell == 0 ? Fault::None : Fault::CellOutsideTable;
    if (qint64(cell) >= table->cellCount())
        return Fault::CellPastTable;
    // Several paragraphs may share a cell and cells may be skipped, but the number may not fall
    // within a table: 0, 0, 2 passes, 2, 1 does not.
    if (cell < m_cell)
        return Fault::CellsOutOfOrder;
    m_cell = cell;
    return Fault::None;
}

namespace {

// The cells of a table that stand on their own: those a merged cell covers
// count once, as the merged cell. Merged cells never overlap.
qint64 ownCells(const TableFormat &table)
{
    qint64 cells = table.cellCount();
    // A merged cell takes away all it covers but one: a 3 by 4 table with one 2 by 2 merged cell
    // has 12 - 3 = 9 cells of its own.
    for (const CellSpan &span : table.merged)
        cells -= qint64(span.rows) * span.columns - 1;
    return cells;
}

} // namespace

Fault BlockRuns::paragraphCount(quint32 paragraphs) const
{
    qint64 cells = 0;
    for (const BlockFormat &block : m_blocks) {
        if (const auto *table = std::get_if<TableFormat>(&block))
            cells += ownCells(*table);
    }
    // Compared in 64 bits, so adding the allowance to a large paragraph count cannot wrap.
    return cells > qint64(paragraphs) + CellsWithoutParagraphs ? Fault::CellsUncarried : Fault::None;
}

QString faultText(Fault fault)
{
    // There is no default case: a Fault added to the enum without a case here would give an empty
    // text.
    switch (fault) {
    case Fault::None:
        break;
    case Fault::EndsEarly:
        return QCoreApplication::translate("BodyCodec", "the body ends early");
    case Fault::TooManyBlocks:
        return QCoreApplication::translate("BodyCodec", "the count of blocks cannot fit in the body");
    case Fault::UnknownKind:
        return QCoreApplication::translate("BodyCodec", "a block of an unknown kind");
    case Fault::LongLanguage:
        return QCoreApplication::translate("BodyCodec", "a code block's language name is too long");
    case Fault::NotUtf8:
        return QCoreApplication::translate("BodyCodec", "a text is not valid UTF-8");
    case Fault::NoCells:
        return QCoreApplication::translate("BodyCodec", "a table has no rows or no columns");
    case Fault::TooManyCells:
        return QCoreApplication::translate("BodyCodec", "the tables have more than %1 cells").arg(MaxTableCells);
    case Fault::TooManySpans:
        return QCoreApplication::translate("BodyCodec", "the count of merged cells cannot fit in the body");
    case Fault::SpanOutside:
        return QCoreApplication::translate("BodyCodec", "a merged cell starts outside its table");
    case Fault::SpansOverlap:
        return QCoreApplication::translate("BodyCodec", "merged cells overlap");
    case Fault::NoSuchBlock:
        return QCoreApplication::translate("BodyCodec", "a paragraph names a block that is not in the block table");
    case Fault::CellOutsideTable:
        return QCoreApplication::translate("BodyCodec", "a paragraph outside a table names a cell");
    case Fault::CellPastTable:
        return QCoreApplication::translate("BodyCodec", "a paragraph names a cell past the end of its table");
    case Fault::CellsOutOfOrder:
        return QCoreApplication::translate("BodyCodec", "a table's cells are not in order");
    case Fault::BlockSplit:
        return QCoreApplication::translate("BodyCodec", "a block's paragraphs do not stand together in order");
    case Fault::CellsUncarried:
        return QCoreApplication::translate("BodyCodec",
                                           "the tables have more cells than the body's paragraphs can carry");
    }
    return {};
}

QByteArray boundedUtf8(const QString &text, qsizetype maxBytes)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes)
        return utf8;
    // The string is longer than maxBytes here, so the byte at `cut` exists. With "aé" (61 C3 A9)
    // and a limit of 2, byte 2 is a continuation byte, cut moves to 1 and "a" remains.
    qsizetype cut = maxBytes;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (uchar(utf8.at(cut)) & 0xC0) == 0x80)
        --cut;
    utf8.truncate(cut);
    return utf8;
}

} // namespace corvanta::bodyblocks
