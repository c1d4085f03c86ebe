/*
 * Reads a CherryTree XML document in one forward pass and hands what it finds to a Builder. Each
 * element's children are read by recursion: text and objects are gathered as pieces, nested nodes
 * become children, and the body is built when the element ends. Once the document has been read to
 * its end, the Builder turns the tree into the result. A false return means that the Builder
 * already holds the error, so callers just pass it up.
 */
#include "passes/CherryTreeParts.h"

#include <QXmlStreamReader>

namespace corvanta {

using namespace cherrytree;

namespace {

// CherryTree's XML document (.ctd): the tree as nested <node> elements,
// each holding its rich text and then its objects.
class CherryTreeReader {
    Q_DECLARE_TR_FUNCTIONS(NoteImport)

public:
    // The callback is kept by reference, so it must outlive the reader.
    CherryTreeReader(const QString &path, const ProgressCallback &progress) : m_builder(path), m_progress(progress) {}

    ImportResult run(const QByteArray &bytes)
    {
        m_total = bytes.size();
        m_xml.addData(bytes);
        ReadNode top;
        if (!readDocument(top))
            return m_builder.failure();
        return m_builder.finish(top);
    }

private:
    bool xmlFailed()
    {
        if (m_builder.failed())
            return false;
        return m_builder.fail(tr("it is not well-formed XML (line %1, column %2: %3)")
                                  .arg(m_xml.lineNumber())
                                  .arg(m_xml.columnNumber())
                                  .arg(m_xml.errorString()));
    }

    bool readDocument(ReadNode &top)
    {
        if (!m_xml.readNextStartElement())
            return m_xml.hasError() ? xmlFailed() : m_builder.fail(tr("it holds no CherryTree document"));
        if (m_xml.name() != u"cherrytree")
            return m_builder.fail(tr("it is not a CherryTree document"));
        if (!readChildren(top, 1))
            return false;
        // readChildren stops at the root's end tag; reading on finds broken markup after it as
        // well.
        while (!m_xml.atEnd())
            m_xml.readNext();
        return m_xml.hasError() ? xmlFailed() : true;
    }

    static qint64 offsetOf(const QXmlStreamAttributes &attributes)
    {
        // A missing or unreadable offset gives 0, which puts the object at the front of the text.
        return attributes.value(QLatin1String("char_offset")).toLongLong();
    }

    // Reads the elements inside the current one up to its end: nodes into
    // `node`'s children, its text and objects into its body.
    bool readChildren(ReadNode &node, int depth)
    {
        // Local to each call, and nested nodes are built before this one's buildBody, so the
        // Builder works on one body at a time.
        std::vector<Piece> pieces;
        pieces.reserve(16);
        while (m_xml.readNextStartElement()) {
            // This view holds only until the reader moves on, so the name is compared before a
            // branch reads further.
            const QStringView name = m_xml.name();
            if (name == u"node") {
                // Nodes right under the root have depth 1, so MaxImportDepth levels are accepted
                // and the next is refused. This also bounds the recursion here and in addChildren.
                if (depth > MaxImportDepth)
                    return m_builder.fail(tr("its nodes nest more than %1 deep").arg(MaxImportDepth));
                if (!readNode(node, depth))
                    return false;
            } else if (name == u"rich_text") {
                pieces.push_back(readRichText(m_xml));
            } else if (name == u"encoded_png") {
                if (!readObject(pieces, node))
                    return false;
            } else if (name == u"table") {
                Piece piece;
                // Taken before the rows are read, because the reader then stands on another tag.
                piece.offset = offsetOf(m_xml.attributes());
                readTableRows(m_xml, piece);
                pieces.push_back(std::move(piece));
            } else if (name == u"codebox") {
                Piece piece;
                piece.kind = Piece::Code;
                piece.offset = offsetOf(m_xml.attributes());
                piece.name = m_xml.attributes().value(QLatin1String("syntax_highlighting")).toString();
                piece.text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
                pieces.push_back(std::move(piece));
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // The loop ends both at the end tag and on an error, so the two are told apart before a
        // body is built.
        if (m_xml.hasError())
            return xmlFailed();
        m_builder.buildBody(node, std::move(pieces));
        return true;
    }

    bool readNode(ReadNode &parent, int depth)
    {
        auto child = std::make_unique<ReadNode>();
        const QXmlStreamAttributes attributes = m_xml.attributes();
        child->name = attributes.value(QLatin1String("name")).toString();
        child->id = attributes.value(QLatin1String("unique_id")).toString();
        // Name and syntax must be set before readChildren: the name goes into reports about
        // pictures, and the syntax decides whether buildBody makes one code block.
        child->syntax = attributes.value(QLatin1String("prog_lang")).toString();
        NodeLooks looks;
        looks.icon = attributes.value(QLatin1String("custom_icon_id")).toInt() != 0;
        looks.tags = !attributes.value(QLatin1String("tags")).isEmpty();
        looks.boldOrColoured = attributes.value(QLatin1String("is_bold")).toInt() != 0 ||
            !attributes.value(QLatin1String("foreground")).isEmpty();
        m_builder.noteNode(child->id, looks);
        if (!readChildren(*child, depth + 1))
            return false;
        parent.children.push_back(std::move(child));
        // Asked once a node is complete with its children, so inner nodes report progress before
        // the node around them.
        return tick();
    }

    bool readObject(std::vector<Piece> &pieces, const ReadNode &node)
    {
        // A copy, because the file name, anchor and offset are still needed after readElementText
        // has moved the reader to the end tag.
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // Child elements count as an error here, unlike in text and code boxes, hence the check
        // that follows.
        const QString data = m_xml.readElementText();
        if (m_xml.hasError())
            return xmlFailed();
        Piece piece = m_builder.object(QByteArray::fromBase64(data.toLatin1()),
                                       attributes.value(QLatin1String("filename")).toString(),
                                       attributes.hasAttribute(QLatin1String("anchor")), node.name);
        piece.offset = offsetOf(attributes);
        pieces.push_back(std::move(piece));
        return true;
    }

    bool tick()
    {
        // Without a callback the import simply goes on; a false answer from one cancels it.
        if (!m_progress || m_progress(m_xml.characterOffset(), m_total))
            return true;
        return m_builder.cancel();
    }

    Builder m_builder;
    const ProgressCallback &m_progress;
    QXmlStreamReader m_xml;
    qint64 m_total = 0;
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
    // When the file cannot be read, the result goes back with no notebook and with the error
    // readImportFile was given to fill.
    const std::optional<QByteArray> bytes = readImportFile(path, result.error);
    return bytes ? readCherryTree(*bytes, path, progress) : std::move(result);
}

} // namespace corvanta
