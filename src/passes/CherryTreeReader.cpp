#include "document/TextImport.h"
#include "passes/ImportParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

namespace corvanta {

namespace {

// The marks CherryTree types at the start of a line for its lists: the
// bullets of its levels, and the boxes of its to-do lists.
const QString Bullets = QStringLiteral(u"•◇▪-→⇒");
const QString OpenBoxes = QStringLiteral(u"☐");
const QString TickedBoxes = QStringLiteral(u"☑☒");

// One CherryTree node read: its own text as a body, and its children.
struct ReadNode {
    QString name;
    QString id;
    NoteBody body;
    bool hasText = false;
    std::vector<std::unique_ptr<ReadNode>> children;
};

// A piece of a node's text in the order it stands: a run of text with its
// attributes, or an object CherryTree anchors at a character offset.
struct Piece {
    // Left: an object left out, which still takes its character.
    enum Kind { Text, Picture, Table, Code, Left } kind = Text;
    QString text;
    QXmlStreamAttributes attributes;
    std::vector<QStringList> rows; // a table's cells
    QByteArray picture;
};

class CherryTreeReader {
    Q_DECLARE_TR_FUNCTIONS(NoteImport)

public:
    CherryTreeReader(const QString &path, const ProgressCallback &progress) : m_path(path), m_progress(progress) {}

    ImportResult run(const QByteArray &bytes)
    {
        m_total = bytes.size();
        m_xml.addData(bytes);
        ReadNode top;
        if (!readDocument(top))
            return failed();
        ImportResult result;
        result.notebook = makeImportedNode(nkNotebook, noteNameForFile(m_path));
        if (!addChildren(top, *result.notebook))
            return failed();
        result.report = m_report.values();
        result.report.sort();
        return result;
    }

private:
    ImportResult failed()
    {
        ImportResult result;
        result.error = m_error;
        result.cancelled = m_cancelled;
        return result;
    }

    bool fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = tr("The file %1 cannot be imported: %2.").arg(QDir::toNativeSeparators(m_path), reason);
        return false;
    }

    bool xmlFailed()
    {
        if (m_cancelled || !m_error.isEmpty())
            return false;
        return fail(tr("it is not well-formed XML (line %1, column %2: %3)")
                        .arg(m_xml.lineNumber())
                        .arg(m_xml.columnNumber())
                        .arg(m_xml.errorString()));
    }

    bool readDocument(ReadNode &top)
    {
        if (!m_xml.readNextStartElement())
            return m_xml.hasError() ? xmlFailed() : fail(tr("it holds no CherryTree document"));
        if (m_xml.name() != u"cherrytree")
            return fail(tr("it is not a CherryTree document"));
        if (!readChildren(top, 1))
            return false;
        while (!m_xml.atEnd())
            m_xml.readNext();
        return m_xml.hasError() ? xmlFailed() : true;
    }

    // Reads the elements inside the current one up to its end: nodes into
    // `node`'s children, its text and objects into its body.
    bool readChildren(ReadNode &node, int depth)
    {
        std::vector<Piece> pieces;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == u"node") {
                if (depth > MaxImportDepth)
                    return fail(tr("its nodes nest more than %1 deep").arg(MaxImportDepth));
                auto child = std::make_unique<ReadNode>();
                const QXmlStreamAttributes attributes = m_xml.attributes();
                child->name = attributes.value(QLatin1String("name")).toString();
                child->id = attributes.value(QLatin1String("unique_id")).toString();
                m_ids.insert(child->id);
                noteAttributes(attributes);
                if (!readChildren(*child, depth + 1))
                    return false;
                node.children.push_back(std::move(child));
                if (!tick())
                    return false;
            } else if (name == u"rich_text") {
                Piece piece{Piece::Text, {}, m_xml.attributes(), {}, {}};
                piece.text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
                pieces.push_back(std::move(piece));
            } else if (name == u"encoded_png") {
                if (!readObject(pieces, node))
                    return false;
            } else if (name == u"table") {
                if (!readTable(pieces))
                    return false;
            } else if (name == u"codebox") {
                Piece piece{Piece::Code, {}, m_xml.attributes(), {}, {}};
                piece.text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
                pieces.push_back(std::move(piece));
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (m_xml.hasError())
            return xmlFailed();
        buildBody(node, std::move(pieces));
        return true;
    }

    void noteAttributes(const QXmlStreamAttributes &attributes)
    {
        if (attributes.value(QLatin1String("custom_icon_id")).toInt() != 0)
            m_report.insert(tr("Node icons were left out: tree entries here carry the program's own pictures."));
        if (!attributes.value(QLatin1String("tags")).isEmpty())
            m_report.insert(tr("Node tags were left out: nodes here have no tags."));
        if (attributes.value(QLatin1String("is_bold")).toInt() != 0 ||
            !attributes.value(QLatin1String("foreground")).isEmpty())
            m_report.insert(tr("Bold and coloured node names were left out: names in the tree have one look."));
    }

    bool readObject(std::vector<Piece> &pieces, const ReadNode &node)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QString data = m_xml.readElementText();
        if (m_xml.hasError())
            return xmlFailed();
        pieces.push_back(Piece{Piece::Left, {}, attributes, {}, {}});
        if (attributes.hasAttribute(QLatin1String("anchor"))) {
            m_report.insert(tr("Anchors were left out: a link leads to a whole note."));
            return true;
        }
        if (attributes.hasAttribute(QLatin1String("filename"))) {
            m_report.insert(tr("The embedded file %1 in the node %2 was left out: a note cannot hold files.")
                                .arg(attributes.value(QLatin1String("filename")).toString(), node.name));
            return true;
        }
        Piece &piece = pieces.back();
        piece.picture = QByteArray::fromBase64(data.toLatin1());
        QString reason;
        if (importedPictureFormat(piece.picture, reason).isEmpty()) {
            m_report.insert(tr("A picture in the node %1 was left out: it %2.").arg(node.name, reason));
            piece.picture.clear();
            return true;
        }
        piece.kind = Piece::Picture;
        return true;
    }

    bool readTable(std::vector<Piece> &pieces)
    {
        Piece piece{Piece::Table, {}, m_xml.attributes(), {}, {}};
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"row") {
                m_xml.skipCurrentElement();
                continue;
            }
            QStringList cells;
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"cell")
                    cells << m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else
                    m_xml.skipCurrentElement();
            }
            piece.rows.push_back(cells);
        }
        if (m_xml.hasError())
            return xmlFailed();
        // CherryTree stores the header row last.
        if (!piece.rows.empty())
            std::rotate(piece.rows.begin(), piece.rows.end() - 1, piece.rows.end());
        m_report.insert(tr("Tables were brought in as rows of text separated by tabs."));
        pieces.push_back(std::move(piece));
        return true;
    }

    bool tick()
    {
        if (!m_progress || m_progress(m_xml.characterOffset(), m_total))
            return true;
        m_cancelled = true;
        m_error = tr("The import was cancelled.");
        return false;
    }

    // Objects stand after the text in the file, each with the offset of the
    // character it takes in the node's text: put them in their places.
    static std::vector<Piece> inOrder(std::vector<Piece> pieces)
    {
        std::vector<Piece> texts, objects, ordered;
        for (Piece &piece : pieces)
            (piece.kind == Piece::Text ? texts : objects).push_back(std::move(piece));
        const auto offset = [](const Piece &piece) {
            return piece.attributes.value(QLatin1String("char_offset")).toLongLong();
        };
        std::stable_sort(objects.begin(), objects.end(),
                         [&](const Piece &a, const Piece &b) { return offset(a) < offset(b); });
        qint64 position = 0;
        size_t next = 0;
        const auto placeObjects = [&] {
            for (; next < objects.size() && offset(objects[next]) <= position; ++position)
                ordered.push_back(std::move(objects[next++]));
        };
        for (Piece &text : texts) {
            while (!text.text.isEmpty()) {
                placeObjects();
                const qint64 room = next < objects.size() ? offset(objects[next]) - position : text.text.size();
                const qsizetype take = qsizetype(std::min<qint64>(room, text.text.size()));
                Piece part{Piece::Text, text.text.left(take), text.attributes, {}, {}};
                text.text.remove(0, take);
                position += take;
                ordered.push_back(std::move(part));
            }
        }
        placeObjects();
        for (; next < objects.size(); ++next)
            ordered.push_back(std::move(objects[next]));
        return ordered;
    }

    void buildBody(ReadNode &node, std::vector<Piece> pieces)
    {
        m_body = &node.body;
        m_body->paragraphs.clear();
        m_body->paragraphs.emplace_back(paLeft);
        m_afterBlock = false;
        for (const Piece &piece : inOrder(std::move(pieces))) {
            if (piece.kind == Piece::Text)
                addText(piece);
            else if (piece.kind == Piece::Picture)
                m_body->paragraphs.back().items.emplace_back(Picture(piece.picture, "png")), m_afterBlock = false;
            else if (piece.kind != Piece::Left)
                addBlockObject(piece);
        }
        for (Paragraph &paragraph : m_body->paragraphs)
            makeListItem(paragraph);
        node.hasText = m_body->paragraphs.size() > 1 || !m_body->paragraphs.front().items.empty();
    }

    void addText(const Piece &piece)
    {
        const QXmlStreamAttributes &a = piece.attributes;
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
        const int heading = scale.size() == 2 && scale[0] == u'h' ? std::clamp(scale[1].digitValue(), 1, 3) : 0;
        static const int headingSizes[] = {0, 18, 15, 12};
        if (heading > 0)
            style.Size = headingSizes[heading];
        else if (scale == u"small")
            style.Size = 8;
        else if (scale == u"sup" || scale == u"sub")
            m_report.insert(tr("Superscript and subscript were brought in as normal text."));
        QString webLink;
        QUuid noteLink;
        readLink(a.value(QLatin1String("link")).toString(), webLink, noteLink);
        style.Jump = !webLink.isEmpty() || !noteLink.isNull();
        if (style.Jump)
            style.set(ffUnderline, true);
        const int index = m_body->styles.findOrAppend(style);
        const int paraStyle = alignmentOf(a.value(QLatin1String("justification")));
        const QStringList lines =
            (std::exchange(m_afterBlock, false) && piece.text.startsWith(u'\n') ? piece.text.mid(1) : piece.text)
                .split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                m_body->paragraphs.emplace_back(paLeft);
            Paragraph &paragraph = m_body->paragraphs.back();
            if (lines[i].isEmpty())
                continue;
            if (a.hasAttribute(QLatin1String("justification")))
                paragraph.paraStyle = paraStyle;
            if (heading > 0)
                paragraph.heading = heading;
            if (style.Jump)
                paragraph.items.emplace_back(TextRun(index, lines[i], webLink, noteLink));
            else
                paragraph.appendRun(index, lines[i]);
        }
    }

    static int alignmentOf(QStringView justification)
    {
        if (justification == u"center")
            return paCenter;
        if (justification == u"right")
            return paRight;
        if (justification == u"fill")
            return paJustify;
        return paLeft;
    }

    // "webs URL", "node ID [anchor]", "file PATH" or "fold PATH" (the path
    // in Base64).
    void readLink(const QString &link, QString &webLink, QUuid &noteLink)
    {
        const QString kind = link.section(u' ', 0, 0);
        const QString target = link.section(u' ', 1);
        if (kind == u"webs" && !target.isEmpty()) {
            webLink = target;
        } else if (kind == u"node") {
            noteLink = identityFor(target.section(u' ', 0, 0));
            if (!target.section(u' ', 1).isEmpty())
                m_report.insert(tr("Anchors were left out: a link leads to a whole note."));
        } else if (kind == u"file" || kind == u"fold") {
            const QString path = QString::fromUtf8(QByteArray::fromBase64(target.toLatin1()));
            if (QDir::isAbsolutePath(path))
                webLink = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
            else
                m_report.insert(tr("Links to files named by a relative path were left out."));
        }
        if (!webLink.isEmpty() && !isKeptWebAddress(webLink)) {
            m_report.insert(
                tr("The link to %1 was left out: it leads nowhere this program can follow.").arg(webLink.left(200)));
            webLink.clear();
        }
    }

    QUuid identityFor(const QString &id)
    {
        QUuid &identity = m_identities[id];
        if (identity.isNull())
            identity = QUuid::createUuid();
        return identity;
    }

    // A table or a code box stands on lines of its own.
    void addBlockObject(const Piece &piece)
    {
        QStringList lines;
        int style = 0;
        if (piece.kind == Piece::Table) {
            for (const QStringList &row : piece.rows)
                lines << row.join(u'\t');
        } else {
            TextStyle code = m_body->styles.at(0);
            code.StyleName.clear();
            makeCodeStyle(code);
            style = m_body->styles.findOrAppend(code);
            lines = piece.text.split(u'\n');
        }
        std::vector<Paragraph> &paragraphs = m_body->paragraphs;
        for (const QString &line : lines) {
            if (!paragraphs.back().items.empty())
                paragraphs.emplace_back(paLeft);
            paragraphs.back().appendRun(style, line);
        }
        // What follows starts a line of its own; the line break right after
        // the object only ended the object's line.
        paragraphs.emplace_back(paLeft);
        m_afterBlock = true;
    }

    // A line CherryTree starts with a bullet, a box or "N. " becomes a list
    // item; items side by side of one kind and depth share a list.
    void makeListItem(Paragraph &paragraph)
    {
        if (paragraph.items.empty() || !std::holds_alternative<TextRun>(paragraph.items.front()))
            return;
        TextRun &run = std::get<TextRun>(paragraph.items.front());
        qsizetype at = 0;
        while (at < run.text.size() && run.text[at] == u' ')
            ++at;
        ListKind kind;
        qsizetype markLength = 2;
        int number = 1;
        const QStringView rest = QStringView(run.text).mid(at);
        if (rest.size() >= 2 && rest[1] == u' ' && Bullets.contains(rest[0])) {
            kind = ListKind::Bullet;
        } else if (rest.size() >= 2 && rest[1] == u' ' &&
                   (OpenBoxes.contains(rest[0]) || TickedBoxes.contains(rest[0]))) {
            kind = ListKind::Check;
            paragraph.checked = TickedBoxes.contains(rest[0]);
        } else {
            qsizetype digits = 0;
            while (digits < rest.size() && digits < 7 && rest[digits].isDigit())
                ++digits;
            if (digits == 0 || digits + 1 >= rest.size() || (rest[digits] != u'.' && rest[digits] != u')') ||
                rest[digits + 1] != u' ')
                return;
            kind = ListKind::Decimal;
            number = rest.left(digits).toInt();
            markLength = digits + 2;
        }
        run.text.remove(0, at + markLength);
        const int level = std::clamp(int(at / 3) + 1, 1, MaxListLevel);
        const size_t index = &paragraph - m_body->paragraphs.data();
        const Paragraph *previous = index > 0 ? &m_body->paragraphs[index - 1] : nullptr;
        const ListFormat *list = previous ? m_body->listOf(*previous) : nullptr;
        if (list && list->kind == kind && list->level == level) {
            paragraph.list = previous->list;
            return;
        }
        m_body->lists.push_back(ListFormat{kind, level, std::clamp(number, 1, MaxListStart)});
        paragraph.list = int(m_body->lists.size()) - 1;
    }

    // The tree: a node with children becomes a notebook, holding a note page
    // of its own name for its text when it has any (or is linked to); a node
    // without children a note page.
    bool addChildren(ReadNode &read, Node &parent)
    {
        for (const std::unique_ptr<ReadNode> &child : read.children) {
            const QUuid identity = m_identities.value(child->id);
            const bool wantsNote = child->hasText || !identity.isNull() || child->children.empty();
            Node *notebook =
                child->children.empty() ? &parent : parent.appendChild(makeImportedNode(nkNotebook, child->name));
            if (wantsNote) {
                child->body.identity = identity;
                dropLinksToNoNode(child->body);
                const std::optional<QByteArray> content = encodeImportedBody(
                    child->body, tr("The node %1 of %2").arg(child->name, QDir::toNativeSeparators(m_path)), m_error);
                if (!content)
                    return false;
                notebook->appendChild(makeImportedNode(nkNote, child->name))->Content = *content;
            }
            child->body = NoteBody();
            if (!addChildren(*child, *notebook))
                return false;
        }
        return true;
    }

    // A link to a node id that no node of the document has leads nowhere.
    void dropLinksToNoNode(NoteBody &body)
    {
        for (Paragraph &paragraph : body.paragraphs) {
            for (BodyItem &item : paragraph.items) {
                auto *run = std::get_if<TextRun>(&item);
                if (run && !run->noteLink.isNull() && !m_ids.contains(m_identities.key(run->noteLink))) {
                    run->noteLink = QUuid();
                    m_report.insert(tr("Links to nodes that are not in the document were left out."));
                }
            }
        }
    }

    QString m_path;
    const ProgressCallback &m_progress;
    QXmlStreamReader m_xml;
    qint64 m_total = 0;
    NoteBody *m_body = nullptr;
    bool m_afterBlock = false; // a table or code box just ended its line
    QHash<QString, QUuid> m_identities;
    QSet<QString> m_ids; // every node's unique_id
    QSet<QString> m_report;
    QString m_error;
    bool m_cancelled = false;
};

} // namespace

ImportResult readCherryTree(const QByteArray &bytes, const QString &path, const ProgressCallback &progress)
{
    CherryTreeReader reader(path, progress);
    return reader.run(bytes);
}

ImportResult importCherryTree(const QString &path, const ProgressCallback &progress)
{
    ImportResult result;
    const std::optional<QByteArray> bytes = readImportFile(path, result.error);
    return bytes ? readCherryTree(*bytes, path, progress) : std::move(result);
}

} // namespace corvanta
