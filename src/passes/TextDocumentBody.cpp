/*
 * Walks a QTextDocument block by block and builds a NoteBody from it. Each block becomes a
 * paragraph whose fragments turn into styled runs, links and pictures, while tables, code blocks
 * and lists are stored once in the body and named by index from the paragraphs. A br inside a
 * block, or a table over the cell limit, changes how many paragraphs come out. The resolver's
 * callbacks decide what links and pictures lead to and receive a line about what was left out. One
 * converter serves one document, since its state builds up over the walk and the body is moved out
 * at the end.
 */
#include "notebody/BodyTextScan.h"
#include "notebody/QtTextKinds.h"
#include "passes/ImportParts.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

// Keeps the brush's red, green and blue and drops its transparency, so a half-transparent red
// comes out as full red rather than as a blend with what lies behind it.
QColor opaque(const QBrush &brush)
{
    QColor color = brush.color();
    color.setAlpha(255);
    return color;
}

// Holds the body under construction with the indexes needed to extend it. Blocks must arrive in
// document order, because whether a code line joins the block before it depends on what was added
// last.
class DocumentConverter {
public:
    DocumentConverter(const DocumentResolver &resolver, bool tablesHaveHeader)
        : m_resolver(resolver),
          m_tablesHaveHeader(tablesHaveHeader)
    {
    }

    NoteBody convert(const QTextDocument &document)
    {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // The whole table is handled at once, then the walk jumps to its last block, so that
            // the loop's next() lands on the first block after it and no cell is added a second
            // time.
            if (QTextTable *table = outermostTable(block)) {
                addTable(table);
                block = table->lastCursorPosition().block();
                continue;
            }
            addBlock(block);
        }
        // The body handed out has at least one paragraph, even when nothing was added.
        if (m_body.paragraphs.empty())
            m_body.paragraphs.emplace_back(paLeft);
        // Leaves m_body moved from, so convert() can be called only once on a converter.
        return std::move(m_body);
    }

private:
    // A block as a paragraph; in a table's cell when `table` is one.
    void addBlock(const QTextBlock &block, int table = -1, int cell = 0)
    {
        const QTextBlockFormat format = block.blockFormat();
        Paragraph paragraph(paraStyleOfAlignment(format.alignment()));
        // Only the upper end is capped; level 0, Qt's value for ordinary text, passes through.
        paragraph.heading = std::min(format.headingLevel(), MaxHeadingLevel);
        if (QTextList *list = block.textList()) {
            paragraph.list = listIndex(list, format);
            paragraph.checked = format.marker() == QTextBlockFormat::MarkerType::Checked;
        }
        paragraph.block = table;
        paragraph.cell = cell;
        // A rule's paragraph holds the separator line alone; any text of the block is not read.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            paragraph.items.emplace_back(SeparatorLine{});
            m_body.paragraphs.push_back(std::move(paragraph));
            return;
        }
        // A code block's text is code whatever font its fragments name; a
        // cell holds no code block, only its text as code.
        const bool code = isCodeLine(format);
        // In a table paragraph.block already names the table, so there code shows only in the
        // runs' style. Outside one it names the code block, and list and heading are cleared.
        if (code && table < 0) {
            paragraph.block = codeBlockFor(format.stringProperty(QTextFormat::BlockCodeLanguage));
            paragraph.list = -1;
            paragraph.heading = 0;
        } else if (table < 0) {
            // Ordinary text ends the run of code, so code after it starts a new block even in the
            // same language.
            m_codeBlock = -1;
        }
        addFragments(block, paragraph, code);
        m_body.paragraphs.push_back(std::move(paragraph));
    }

    // Markdown's fenced and indented code, and HTML's <pre>.
    static bool isCodeLine(const QTextBlockFormat &format)
    {
        return format.hasProperty(QTextFormat::BlockCodeFence) || format.hasProperty(QTextFormat::BlockCodeLanguage) ||
            format.nonBreakableLines();
    }

    // Lines of code one after the other in one language are one block.
    int codeBlockFor(const QString &language)
    {
        // m_codeBlock is only ever set to the index of a CodeBlock, which is what makes std::get
        // valid here. Two "cpp" lines followed by a "python" line give two blocks.
        if (m_codeBlock >= 0 && std::get<CodeBlock>(m_body.blocks[size_t(m_codeBlock)]).language == language)
            return m_codeBlock;
        m_body.blocks.push_back(CodeBlock{language});
        m_codeBlock = int(m_body.blocks.size()) - 1;
        return m_codeBlock;
    }

    // A table as the note's own, its cells' blocks as the cells'
    // paragraphs (a table inside a cell as more of them); an empty cell
    // holds none.
    void addTable(QTextTable *table)
    {
        m_codeBlock = -1;
        TableFormat shape = tableFormatOf(*table);
        // The limit is for all the document's tables together. A table turned into text adds
        // nothing to the count, so a smaller one after it may still fit.
        if (m_tableCells + shape.cellCount() > MaxTableCells) {
            addTableAsText(table);
            return;
        }
        m_tableCells += shape.cellCount();
        if (m_tablesHaveHeader)
            shape.headerRows = std::max(shape.headerRows, 1);
        m_body.blocks.push_back(std::move(shape));
        // The index stays right while the cells are filled: addBlock() creates no code block when
        // given a table, and tables within cells are not added as blocks.
        const int index = int(m_body.blocks.size()) - 1;
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // Qt returns the same cell for every position a merged cell covers, with the row
                // and column of its top left corner. One spanning columns 0 and 1 is taken at
                // column 0 and skipped at column 1.
                if (cell.row() != row || cell.column() != column)
                    continue; // covered by a merged cell
                forEachCellBlock(cell, [&](const QTextBlock &block) {
                    // Cells are numbered row by row: with 3 columns, row 2 and column 1 give cell
                    // 7. A block holding just a picture isn't empty, as its text has the object
                    // replacement character.
                    if (!block.text().isEmpty())
                        addBlock(block, index, row * table->columns() + column);
                });
            }
        }
    }

    // Visits the blocks from the cell's first to its last, both included; those of a table nested
    // in the cell lie between them and are visited too.
    template <typename Visit> static void forEachCellBlock(const QTextTableCell &cell, Visit visit)
    {
        const QTextBlock last = cell.lastCursorPosition().block();
        for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid(); block = block.next()) {
            visit(block);
            if (block == last)
                break;
        }
    }

    // A table larger than a note's tables may be: each row a paragraph with
    // its cells' text separated by tabs.
    void addTableAsText(QTextTable *table)
    {
        for (int row = 0; row < table->rows(); ++row) {
            Paragraph paragraph(paLeft);
            for (int column = 0; column < table->columns(); ++column) {
                // Tabs go between columns even when cells are empty, so a row of 3 columns has 2
                // tabs and its texts keep their places.
                if (column > 0)
                    paragraph.appendRun(0, u"\t");
                bool first = true;
                forEachCellBlock(table->cellAt(row, column), [&](const QTextBlock &block) {
                    if (block.text().trimmed().isEmpty())
                        return;
                    // A space goes before each block with text but the first, so the cell's blocks
                    // "a" and "b" read "a b". A line break within a block still splits the row
                    // into more paragraphs.
                    if (!std::exchange(first, false))
                        paragraph.appendRun(0, u" ");
                    addFragments(block, paragraph, false);
                });
            }
            m_body.paragraphs.push_back(std::move(paragraph));
        }
        tell(QCoreApplication::translate("NoteImport",
                                         "A table too large for a note was brought in as rows of text separated "
                                         "by tabs."));
    }

    void addFragments(const QTextBlock &block, Paragraph &paragraph, bool code)
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                addPicture(format.toImageFormat(), paragraph);
                continue;
            }
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            // A line break inside a paragraph (<br>) ends the paragraph here.
            const QStringList lines = text.split(QChar::LineSeparator);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Splitting between the pieces keeps empty lines: "a", two line breaks and "b"
                // give three paragraphs, the middle one without a run.
                if (i > 0)
                    splitParagraph(paragraph);
                addRun(format, lines[i], paragraph, code);
            }
        }
    }

    void splitParagraph(Paragraph &paragraph)
    {
        Paragraph next(paragraph.paraStyle);
        next.heading = paragraph.heading;
        next.block = paragraph.block;
        next.cell = paragraph.cell;
        // The finished part goes into the body and the caller's variable becomes its continuation,
        // which the caller must still push. Block and cell are carried over to keep it in the same
        // table cell or code block; list and check mark are not, so it is no new list item.
        m_body.paragraphs.push_back(std::exchange(paragraph, std::move(next)));
    }

    void addRun(const QTextCharFormat &format, const QString &text, Paragraph &paragraph, bool code)
    {
        if (text.isEmpty())
            return;
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        QUuid noteLink;
        QString webLink;
        if (!href.isEmpty()) {
            // The resolver is asked first, so an address it knows as a note becomes a note link
            // even if it would pass as a web address. An address refused by both costs only the
            // link: the text stays as an ordinary run.
            const std::optional<QUuid> note = m_resolver.resolveLink ? m_resolver.resolveLink(href) : std::nullopt;
            if (note)
                noteLink = *note;
            else if (isKeptWebAddress(href))
                webLink = href;
            else
                tell(QCoreApplication::translate("NoteImport",
                                                 "The link to %1 was left out: it leads "
                                                 "nowhere this program can follow.")
                         .arg(href.left(200)));
        }
        const bool link = !webLink.isEmpty() || !noteLink.isNull();
        const int style = m_body.styles.findOrAppend(styleFor(format, link, code));
        if (link)
            paragraph.items.emplace_back(TextRun(style, text, webLink, noteLink));
        else
            paragraph.appendRun(style, text);
    }

    // Starts from the body's style 0 and changes what the format states, so unstated sizes and
    // colours stay those of style 0. Code comes first, which lets a stated size still apply to it.
    TextStyle styleFor(const QTextCharFormat &format, bool link, bool code) const
    {
        TextStyle style = m_body.styles.at(0);
        style.StyleName.clear();
        if (code || format.fontFixedPitch() || format.fontFamilies().toStringList().contains(u"monospace"_qs)) {
            makeCodeStyle(style);
        }
        // A stated point size wins over a relative step and is rounded, 10.5 to 11. Each step
        // counts 2 points: from size 10, +3 gives 16, while -3 gives 4, raised to 6.
        if (format.hasProperty(QTextFormat::FontPointSize))
            style.Size = std::clamp(int(std::lround(format.fontPointSize())), 1, 1638);
        else if (format.hasProperty(QTextFormat::FontSizeAdjustment))
            style.Size = std::clamp(style.Size + 2 * format.intProperty(QTextFormat::FontSizeAdjustment), 6, 40);
        style.set(ffBold, format.fontWeight() >= QFont::DemiBold);
        style.set(ffItalic, format.fontItalic());
        style.set(ffUnderline, format.fontUnderline() || link);
        style.set(ffStrikeOut, format.fontStrikeOut());
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            style.Color = opaque(format.foreground());
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            style.BackColor = opaque(format.background());
        style.Jump = link;
        return style;
    }

    void addPicture(const QTextImageFormat &format, Paragraph &paragraph)
    {
        // Without a resolver, or when it has no bytes for the name, the picture is dropped without
        // a report; only bytes of an unusable format are reported.
        if (!m_resolver.resolvePicture)
            return;
        const std::optional<QByteArray> bytes = m_resolver.resolvePicture(format.name());
        if (!bytes)
            return;
        QString reason;
        const QByteArray type = importedPictureFormat(*bytes, reason);
        if (type.isEmpty()) {
            tell(QCoreApplication::translate("NoteImport", "The picture %1 was left out: it %2.")
                     .arg(format.name().left(200), reason));
            return;
        }
        // A size is kept only when both sides are above zero: 200 by 0 is stored as 0 by 0, never
        // as half a size.
        const auto side = [](double length) { return std::clamp(int(std::lround(length)), 0, MaxPictureSide); };
        const int width = side(format.width()), height = side(format.height());
        paragraph.items.emplace_back(
            Picture(*bytes, type, width > 0 && height > 0 ? width : 0, width > 0 && height > 0 ? height : 0));
    }

    int listIndex(QTextList *list, const QTextBlockFormat &itemFormat)
    {
        // Blocks of one QTextList share one entry, made when its first block is met. That block's
        // marker decides whether the whole list is a check list.
        const auto found = m_lists.constFind(list);
        if (found != m_lists.constEnd())
            return *found;
        const QTextListFormat format = list->format();
        ListFormat entry;
        entry.kind = itemFormat.marker() != QTextBlockFormat::MarkerType::NoMarker ? ListKind::Check
                                                                                   : listKindOfStyle(format.style());
        entry.level = std::clamp(format.indent(), 1, MaxListLevel);
        m_body.lists.push_back(entry);
        const int index = int(m_body.lists.size()) - 1;
        m_lists.insert(list, index);
        return index;
    }

    void tell(const QString &line) const
    {
        if (m_resolver.report)
            m_resolver.report(line);
    }

    // Held by reference, so the resolver must outlive the converter.
    const DocumentResolver &m_resolver;
    bool m_tablesHaveHeader; // Markdown's tables have one, whatever Qt reads
    NoteBody m_body;
    int m_codeBlock = -1;    // the code block the paragraph before stands in
    qint64 m_tableCells = 0; // in all the tables so far
    // The pointers serve as keys only and hold while the document lives.
    QHash<const QTextList *, int> m_lists;
};

} // namespace

// Sets the font and the code flag and leaves size, colours and the rest of the style alone.
void makeCodeStyle(TextStyle &style)
{
    style.FontName = QStringLiteral("Courier New"); // not a text
    style.set(ffCode, true);
}

// The scheme is compared without regard to case, so "HTTPS:" passes, while a relative address such
// as "page.html" has none and is refused.
bool isKeptWebAddress(const QString &address)
{
    static const char *const schemes[] = {"http:", "https:", "mailto:", "ftp:", "file:"};
    return std::any_of(
               std::begin(schemes), std::end(schemes),
               [&](const char *scheme) { return address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive); }) &&
        bodytext::isValidLinkAddress(address.toUtf8());
}

NoteBody textDocumentToBody(const QTextDocument &document, const DocumentResolver &resolver, bool tablesHaveHeader)
{
    DocumentConverter converter(resolver, tablesHaveHeader);
    return converter.convert(document);
}

} // namespace corvanta
