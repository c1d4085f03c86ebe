/*
 * Turns the pieces read from a CherryTree node into a note body, and the tree of read nodes into
 * notebooks and notes. A reader calls buildBody for a node, which puts objects at their character
 * offsets, adds text, tables and code as paragraphs, and then looks for list marks. A link gets an
 * identity for its target id as its text is added, so it may name a node not yet read. finish
 * comes last, when the ids are known: it drops links to absent nodes and encodes the bodies. What
 * cannot be carried over becomes a report line, and failures go to m_error.
 */
#include "passes/CherryTreeParts.h"

#include "document/TextImport.h"
#include "passes/AttachmentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

namespace corvanta::cherrytree {

namespace {

// The marks CherryTree types at the start of a line for its lists: the
// bullets of its levels, and the boxes of its to-do lists.
const QString Bullets = QStringLiteral(u"•◇▪-→⇒");
const QString OpenBoxes = QStringLiteral(u"☐");
// Both marks make a checked item, so the difference between ☑ and ☒ is not kept.
const QString TickedBoxes = QStringLiteral(u"☑☒");

int alignmentOf(QStringView justification)
{
    if (justification == u"center")
        return paCenter;
    if (justification == u"right")
        return paRight;
    if (justification == u"fill")
        return paJustify;
    return paLeft;
}

// A code box's language; CherryTree names plain text as a syntax too.
QString languageOf(const QString &syntax)
{
    return isCodeSyntax(syntax) ? syntax : QString();
}

} // namespace

bool isCodeSyntax(QStringView syntax)
{
    return !syntax.isEmpty() && syntax != u"custom-colors" && syntax != u"plain-text";
}

Piece readRichText(QXmlStreamReader &xml)
{
    Piece piece;
    // The attributes belong to the start tag, so they are taken before readElementText moves the
    // reader to the end tag.
    piece.attributes = xml.attributes();
    piece.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return piece;
}

void readTableRows(QXmlStreamReader &xml, Piece &piece)
{
    piece.kind = Piece::Table;
    // The widths sit on the start tag and must be read before the loop below moves on. A value
    // that is no number becomes 0, and a negative one is raised to 0.
    for (const QStringView width : xml.attributes().value(QLatin1String("col_widths")).tokenize(u','))
        piece.widths.push_back(std::clamp(width.toInt(), 0, MaxColumnWidth));
    while (xml.readNextStartElement()) {
        if (xml.name() != u"row") {
            // Skipped whole, so that cells or rows nested in an unknown element are not taken for
            // this table's.
            xml.skipCurrentElement();
            continue;
        }
        QStringList cells;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"cell")
                cells << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                xml.skipCurrentElement();
        }
        piece.rows.push_back(cells);
    }
    // The last row moves to the front and the others keep their order: rows A, B, H become H, A,
    // B. The check is needed because end() - 1 does not exist for an empty vector.
    if (!piece.rows.empty())
        std::rotate(piece.rows.begin(), piece.rows.end() - 1, piece.rows.end());
}

bool Builder::fail(const QString &reason)
{
    // The first reason wins, so a caller further up that fails in turn does not hide where the
    // trouble began.
    if (m_error.isEmpty())
        m_error = tr("The file %1 cannot be imported: %2.").arg(QDir::toNativeSeparators(m_path), reason);
    return false;
}

bool Builder::cancel()
{
    m_cancelled = true;
    m_error = tr("The import was cancelled.");
    return false;
}

ImportResult Builder::failure() const
{
    ImportResult result;
    result.error = m_error;
    result.cancelled = m_cancelled;
    return result;
}

void Builder::noteNode(const QString &id, const NodeLooks &looks)
{
    // Kept even when nothing links to the node yet; finish compares these ids with those the links
    // named. The report is a set, so a hundred nodes with icons give one line.
    m_ids.insert(id);
    if (looks.icon)
        report(tr("Node icons were left out: tree entries here carry the program's own pictures."));
    if (looks.tags)
        report(tr("Node tags were left out: nodes here have no tags."));
    if (looks.boldOrColoured)
        report(tr("Bold and coloured node names were left out: names in the tree have one look."));
}

Piece Builder::object(QByteArray data, const QString &fileName, bool anchor, const QString &nodeName)
{
    Piece piece;
    // Starting as Left means that the early returns below still give a piece, which inOrder counts
    // as one character. The caller sets the offset afterwards.
    piece.kind = Piece::Left;
    if (anchor) {
        report(tr("Anchors were left out: a link leads to a whole note."));
        return piece;
    }
    // With a file name the bytes are embedded as they are, without the picture check. Folders in
    // the name are cut off.
    if (!fileName.isEmpty()) {
        piece.kind = Piece::File;
        piece.name = safeAttachmentName(QFileInfo(fileName).fileName());
        piece.data = std::move(data);
        return piece;
    }
    QString reason;
    const QByteArray format = importedPictureFormat(data, reason);
    if (format.isEmpty()) {
        report(tr("A picture in the node %1 was left out: it %2.").arg(nodeName, reason));
        return piece;
    }
    piece.kind = Piece::Picture;
    // For a picture the name field holds the format, which addPiece hands on to Picture.
    piece.name = QString::fromLatin1(format);
    piece.data = std::move(data);
    return piece;
}

// Objects stand after the text, each with the offset of the character it
// takes in the node's text: put them in their places.
std::vector<Piece> Builder::inOrder(std::vector<Piece> pieces)
{
    // Most nodes hold text alone, already in its order.
    if (std::all_of(pieces.begin(), pieces.end(), [](const Piece &piece) { return piece.kind == Piece::Text; }))
        return pieces;
    std::vector<Piece> texts, objects, ordered;
    for (Piece &piece : pieces)
        (piece.kind == Piece::Text ? texts : objects).push_back(std::move(piece));
    // The walk below needs ascending offsets; a stable sort keeps objects with the same offset in
    // the order they were read.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const Piece &a, const Piece &b) { return a.offset < b.offset; });
    // Counts the characters of the node's text, objects included. With the text "abcd" and an
    // object at 2, "ab" is taken first, the object goes in at position 2 and moves it to 3, and
    // "cd" follows.
    qint64 position = 0;
    size_t next = 0;
    const auto placeObjects = [&] {
        // Each object placed moves position on by one, so objects at 4 and 5 with no text between
        // them go in during one call.
        for (; next < objects.size() && objects[next].offset <= position; ++position)
            ordered.push_back(std::move(objects[next++]));
    };
    for (Piece &text : texts) {
        while (!text.text.isEmpty()) {
            placeObjects();
            // placeObjects has just run, so a waiting object lies beyond position and room is at
            // least 1; without that the loop would not end.
            const qint64 room = next < objects.size() ? objects[next].offset - position : text.text.size();
            const qsizetype take = qsizetype(std::min<qint64>(room, text.text.size()));
            Piece part;
            part.text = text.text.left(take);
            part.attributes = text.attributes;
            text.text.remove(0, take);
            position += take;
            ordered.push_back(std::move(part));
        }
    }
    placeObjects();
    // An offset beyond the end of the text is not reached above, so such objects are appended
    // rather than lost.
    for (; next < objects.size(); ++next)
        ordered.push_back(std::move(objects[next]));
    return ordered;
}

void Builder::buildBody(ReadNode &node, std::vector<Piece> pieces)
{
    m_body = &node.body;
    // The body starts with one empty paragraph because addPiece and addText write to the last one.
    // The flag and the cell count describe a single body, so they are reset with it.
    m_body->paragraphs.clear();
    m_body->paragraphs.emplace_back(paLeft);
    m_afterBlock = false;
    m_tableCells = 0;
    if (isCodeSyntax(node.syntax)) {
        // A node of code is its text in one code block.
        QString code;
        // Objects add nothing to the code. An empty text still splits into one empty line, so such
        // a node gets a block with one blank line.
        for (const Piece &piece : pieces)
            code += piece.kind == Piece::Text ? piece.text : QString();
        addCode(code.split(u'\n'), node.syntax);
    } else {
        for (const Piece &piece : inOrder(std::move(pieces)))
            addPiece(piece);
    }
    // Done after the pieces are in, when a line's first run is complete, and from top to bottom,
    // so that makeListItem finds the list of the line above already settled. Lines in a block are
    // left alone: a "- " in code stays text.
    for (Paragraph &paragraph : m_body->paragraphs) {
        if (paragraph.block < 0)
            makeListItem(paragraph);
    }
    node.hasText = m_body->paragraphs.size() > 1 || !m_body->paragraphs.front().items.empty();
}

void Builder::addPiece(const Piece &piece)
{
    if (piece.kind == Piece::Text) {
        addText(piece);
    } else if (piece.kind == Piece::Picture || piece.kind == Piece::File) {
        std::vector<BodyItem> &items = m_body->paragraphs.back().items;
        if (piece.kind == Piece::Picture)
            items.emplace_back(Picture(piece.data, piece.name.toLatin1()));
        else
            items.emplace_back(Attachment{piece.name, piece.data});
        // The line now has something on it, so the next line break is a real one and addText must
        // not swallow it.
        m_afterBlock = false;
    } else if (piece.kind == Piece::Table) {
        addTable(piece);
    } else if (piece.kind == Piece::Code) {
        addCode(piece.text.split(u'\n'), piece.name);
    }
}

void Builder::addText(const Piece &piece)
{
    const QXmlStreamAttributes &a = piece.attributes;
    // Starts from style 0, so what the attributes do not set, such as an unreadable colour, stays
    // as in that style.
    TextStyle style = m_body->styles.at(0);
    style.StyleName.clear();
    style.set(ffBold, a.value(QLatin1String("weight")) == u"heavy");
    style.set(ffItalic, a.value(QLatin1String("style")) == u"italic");
    style.set(ffUnderline,
              !a.value(QLatin1String("underline")).isEmpty() && a.value(QLatin1String("underline")) != u"none");
    style.set(ffStrikeOut, a.value(QLatin1String("strikethrough")) == u"true");
    if (const QColor color = QColor::fromString(a.value(QLatin1String("foreground"))); color.isValid())
        style.Color = color;
    if (const QColor color = QColor::fromString(a.value(QLatin1String("background"))); color.isValid())
        style.BackColor = color;
    if (a.value(QLatin1String("family")) == u"monospace") {
        makeCodeStyle(style);
    }
    const QStringView scale = a.value(QLatin1String("scale"));
    // "h2" gives heading 2 at size 15; "h4" and deeper are clamped to 3, size 12. Slot 0 of the
    // sizes only fills the place of "no heading".
    const int heading = scale.size() == 2 && scale[0] == u'h' ? std::clamp(scale[1].digitValue(), 1, 3) : 0;
    static const int headingSizes[] = {0, 18, 15, 12};
    if (heading > 0)
        style.Size = headingSizes[heading];
    else if (scale == u"small")
        style.Size = 8;
    else if (scale == u"sup" || scale == u"sub")
        report(tr("Superscript and subscript were brought in as normal text."));
    QString webLink;
    QUuid noteLink;
    if (const QStringView link = a.value(QLatin1String("link")); !link.isEmpty())
        readLink(link.toString(), webLink, noteLink);
    // Decided after readLink, which may refuse a link and leave both targets empty; the run then
    // comes in as ordinary text.
    style.Jump = !webLink.isEmpty() || !noteLink.isNull();
    if (style.Jump)
        style.set(ffUnderline, true);
    const int index = m_body->styles.findOrAppend(style);
    const int paraStyle = alignmentOf(a.value(QLatin1String("justification")));
    QStringView text = piece.text;
    // The exchange clears the flag whether or not a line break follows, so it touches just the
    // first text after a block. For "\nnext" after a table, "next" lands in the paragraph endBlock
    // opened, with no blank line between.
    if (std::exchange(m_afterBlock, false) && text.startsWith(u'\n'))
        text = text.sliced(1);
    const bool justified = a.hasAttribute(QLatin1String("justification"));
    // The first line continues the open paragraph, and each line break starts another. For "a\n",
    // start ends up equal to the size, so the loop runs once more and leaves an empty paragraph
    // for the next piece to write into.
    for (qsizetype start = 0; start <= text.size();) {
        if (start > 0)
            m_body->paragraphs.emplace_back(paLeft);
        const qsizetype end = std::max(text.indexOf(u'\n', start), qsizetype(-1));
        const QStringView line = text.sliced(start, (end < 0 ? text.size() : end) - start);
        start = end < 0 ? text.size() + 1 : end + 1;
        if (line.isEmpty())
            continue;
        Paragraph &paragraph = m_body->paragraphs.back();
        // Alignment and heading belong to the whole paragraph, so the last run that names one
        // decides; a run without them leaves what an earlier one set.
        if (justified)
            paragraph.paraStyle = paraStyle;
        if (heading > 0)
            paragraph.heading = heading;
        if (style.Jump)
            paragraph.items.emplace_back(TextRun(index, line.toString(), webLink, noteLink));
        else
            paragraph.appendRun(index, line);
    }
}

// "webs URL", "node ID [anchor]", "file PATH" or "fold PATH" (the path in
// Base64).
void Builder::readLink(const QString &link, QString &webLink, QUuid &noteLink)
{
    const QString kind = link.section(u' ', 0, 0);
    const QString target = link.section(u' ', 1);
    if (kind == u"webs" && !target.isEmpty()) {
        webLink = target;
    } else if (kind == u"node") {
        // "node 12 top" asks for the identity of node 12; "top" is the anchor, which is reported
        // and dropped.
        noteLink = identityFor(target.section(u' ', 0, 0));
        if (!target.section(u' ', 1).isEmpty())
            report(tr("Anchors were left out: a link leads to a whole note."));
    } else if (kind == u"file" || kind == u"fold") {
        const QString path = QString::fromUtf8(QByteArray::fromBase64(target.toLatin1()));
        if (QDir::isAbsolutePath(path))
            webLink = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        else
            report(tr("Links to files named by a relative path were left out."));
    }
    // Checks file addresses as well as "webs" links, since both end up in webLink.
    if (!webLink.isEmpty() && !isKeptWebAddress(webLink)) {
        report(tr("The link to %1 was left out: it leads nowhere this program can follow.").arg(webLink.left(200)));
        webLink.clear();
    }
}

QUuid Builder::identityFor(const QString &id)
{
    // An id not met before is added with a null identity and then filled, so links to one id share
    // it. addChildren looks ids up with value() instead, which adds nothing and gives null for a
    // node no link names.
    QUuid &identity = m_identities[id];
    if (identity.isNull())
        identity = QUuid::createUuid();
    return identity;
}

// A table or a code box stands on lines of its own: the empty line it was
// put on is its own, and what follows starts a line of its own.
void Builder::startBlock()
{
    std::vector<Paragraph> &paragraphs = m_body->paragraphs;
    // Two blocks in a row meet here too: the empty paragraph endBlock left after the first is
    // removed, so no blank line comes between them.
    if (!paragraphs.empty() && paragraphs.back().items.empty() && paragraphs.back().block < 0)
        paragraphs.pop_back();
}

void Builder::endBlock()
{
    // addText writes into the last paragraph, so without a new one later text would carry on the
    // last cell or code line.
    m_body->paragraphs.emplace_back(paLeft);
    // The line break right after the object only ended the object's line.
    m_afterBlock = true;
}

void Builder::addTable(const Piece &piece)
{
    // The widest row sets the column count; shorter rows leave their last cells without
    // paragraphs.
    int columns = 0;
    for (const QStringList &row : piece.rows)
        columns = std::max(columns, int(row.size()));
    if (columns == 0)
        return;
    // Added up over the whole body, not per table, and in 64 bits because the product could
    // overflow an int. A table turned into text does not count, so a smaller one after it can
    // still fit.
    const qint64 cells = qint64(piece.rows.size()) * columns;
    if (m_tableCells + cells > MaxTableCells) {
        addTableAsText(piece);
        return;
    }
    m_tableCells += cells;
    TableFormat table;
    table.rows = int(piece.rows.size());
    table.columns = columns;
    table.headerRows = 1; // CherryTree's tables always have one
    table.columnWidths.assign(size_t(columns), 0);
    // Surplus widths are ignored, and columns without one keep 0.
    std::copy_n(piece.widths.begin(), std::min(piece.widths.size(), size_t(columns)), table.columnWidths.begin());
    startBlock();
    m_body->blocks.push_back(std::move(table));
    const int block = int(m_body->blocks.size()) - 1;
    for (int row = 0; row < int(piece.rows.size()); ++row) {
        for (int column = 0; column < int(piece.rows[size_t(row)].size()); ++column) {
            const QString &text = piece.rows[size_t(row)][column];
            if (text.isEmpty())
                continue;
            for (const QString &line : text.split(u'\n')) {
                Paragraph &paragraph = m_body->paragraphs.emplace_back(paLeft);
                paragraph.block = block;
                // Cells are numbered row by row: with 3 columns, row 1 and column 2 give 5. The
                // lines of one cell share its number.
                paragraph.cell = row * columns + column;
                if (!line.isEmpty())
                    paragraph.appendRun(0, line);
            }
        }
    }
    endBlock();
}

// A table larger than a note's tables may be comes in as its rows' text.
void Builder::addTableAsText(const Piece &piece)
{
    report(tr("Tables too large for a note were brought in as rows of text separated by tabs."));
    // No block is pushed, so the rows become ordinary paragraphs of the body.
    startBlock();
    for (const QStringList &row : piece.rows)
        m_body->paragraphs.emplace_back(paLeft).appendRun(0, row.join(u'\t'));
    endBlock();
}

void Builder::addCode(const QStringList &lines, const QString &language)
{
    // Monospace too, as Markdown's code comes in, for readers that show
    // the lines without their block.
    TextStyle code = m_body->styles.at(0);
    code.StyleName.clear();
    makeCodeStyle(code);
    const int style = m_body->styles.findOrAppend(code);
    startBlock();
    m_body->blocks.push_back(CodeBlock{languageOf(language)});
    const int block = int(m_body->blocks.size()) - 1;
    for (const QString &line : lines) {
        // An empty line gets its paragraph too, or blank lines would vanish from the code.
        Paragraph &paragraph = m_body->paragraphs.emplace_back(paLeft);
        paragraph.block = block;
        if (!line.isEmpty())
            paragraph.appendRun(style, line);
    }
    endBlock();
}

// A line CherryTree starts with a bullet, a box or "N. " becomes a list
// item; items side by side of one kind and depth share a list.
void Builder::makeListItem(Paragraph &paragraph)
{
    // The mark must open the first run; a line that starts with a picture or file stays as it is.
    if (paragraph.items.empty() || !std::holds_alternative<TextRun>(paragraph.items.front()))
        return;
    TextRun &run = std::get<TextRun>(paragraph.items.front());
    qsizetype at = 0;
    while (at < run.text.size() && run.text[at] == u' ')
        ++at;
    ListKind kind;
    qsizetype markLength = 2;
    int number = 1;
    // A view into the run's text, so kind, number and mark length must be worked out before the
    // mark is removed below.
    const QStringView rest = QStringView(run.text).mid(at);
    if (rest.size() >= 2 && rest[1] == u' ' && Bullets.contains(rest[0])) {
        kind = ListKind::Bullet;
    } else if (rest.size() >= 2 && rest[1] == u' ' && (OpenBoxes.contains(rest[0]) || TickedBoxes.contains(rest[0]))) {
        kind = ListKind::Check;
        paragraph.checked = TickedBoxes.contains(rest[0]);
    } else {
        qsizetype digits = 0;
        // Seven digits at most, so toInt stays in range. With eight, a digit follows the seventh
        // and the line remains text.
        while (digits < rest.size() && digits < 7 && rest[digits].isDigit())
            ++digits;
        // For "12. tea", digits is 2 and markLength becomes 4, leaving "tea". The size is tested
        // first so that "12." is not read past its end.
        if (digits == 0 || digits + 1 >= rest.size() || (rest[digits] != u'.' && rest[digits] != u')') ||
            rest[digits + 1] != u' ')
            return;
        kind = ListKind::Decimal;
        number = rest.left(digits).toInt();
        markLength = digits + 2;
    }
    run.text.remove(0, at + markLength);
    // Three spaces make a level: 0 to 2 give level 1, 3 to 5 give level 2, up to MaxListLevel.
    const int level = std::clamp(int(at / 3) + 1, 1, MaxListLevel);
    // The index comes from the address, so the paragraph must be an element of m_body->paragraphs,
    // not a copy.
    const size_t index = &paragraph - m_body->paragraphs.data();
    const Paragraph *previous = index > 0 ? &m_body->paragraphs[index - 1] : nullptr;
    const ListFormat *list = previous ? m_body->listOf(*previous) : nullptr;
    // A line that joins the list above loses its own number. After "1. a" and a "1. b" indented by
    // three spaces, "2. c" follows a line of another level, so it opens a new list that starts at
    // 2.
    if (list && list->kind == kind && list->level == level) {
        paragraph.list = previous->list;
        return;
    }
    m_body->lists.push_back(ListFormat{kind, level, std::clamp(number, 1, MaxListStart)});
    paragraph.list = int(m_body->lists.size()) - 1;
}

ImportResult Builder::finish(ReadNode &top)
{
    if (failed())
        return failure();
    ImportResult result;
    result.notebook = makeImportedNode(nkNotebook, noteNameForFile(m_path));
    // Needs the whole tree read, since a link may name a node further on.
    for (auto it = m_identities.cbegin(); it != m_identities.cend(); ++it) {
        if (m_ids.contains(it.key()))
            m_linkable.insert(it.value());
    }
    if (!addChildren(top, *result.notebook))
        return failure();
    result.report = m_report.values();
    // The lines come from a set, which has no fixed order.
    result.report.sort();
    return result;
}

// The tree: a node with children becomes a notebook, holding a note page
// of its own name for its text when it has any (or is linked to); a node
// without children a note page.
bool Builder::addChildren(ReadNode &read, Node &parent)
{
    for (const std::unique_ptr<ReadNode> &child : read.children) {
        const QUuid identity = m_identities.value(child->id);
        const bool wantsNote = child->hasText || !identity.isNull() || child->children.empty();
        // A node without children puts its note straight into the parent; one with children puts
        // it into its own notebook, ahead of what the children add.
        Node *notebook =
            child->children.empty() ? &parent : parent.appendChild(makeImportedNode(nkNotebook, child->name));
        if (wantsNote) {
            child->body.identity = identity;
            // Identity and links must be settled before encoding, as the note is given the encoded
            // bytes.
            dropLinksToNoNode(child->body);
            const std::optional<QByteArray> content = encodeImportedBody(
                child->body, tr("The node %1 of %2").arg(child->name, QDir::toNativeSeparators(m_path)), m_error);
            if (!content)
                return false;
            notebook->appendChild(makeImportedNode(nkNote, child->name))->Content = *content;
        }
        // Freed as it goes; the style table (the same few styles in most
        // notes) is left for the node's end.
        child->body.paragraphs = {};
        if (!addChildren(*child, *notebook))
            return false;
    }
    return true;
}

// A link to a node id that no node of the document has leads nowhere.
void Builder::dropLinksToNoNode(NoteBody &body)
{
    for (Paragraph &paragraph : body.paragraphs) {
        for (BodyItem &item : paragraph.items) {
            auto *run = std::get_if<TextRun>(&item);
            if (run && !run->noteLink.isNull() && !m_linkable.contains(run->noteLink)) {
                // The run's text stays; just its target is cleared.
                run->noteLink = QUuid();
                report(tr("Links to nodes that are not in the document were left out."));
            }
        }
    }
}

} // namespace corvanta::cherrytree
