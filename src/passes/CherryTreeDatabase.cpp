#include "document/FileCheck.h"
#include "document/UserFileRead.h"
#include "passes/CherryTreeParts.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QXmlStreamReader>

namespace corvanta {

using namespace cherrytree;

namespace {

const QByteArray SqliteMagic("SQLite format 3\0", 16);

// The statements the reader runs, in CherryTree's own names.
const char CountNodes[] = "SELECT count(*) FROM node"; // not a text
const char SelectChildren[] =
    "SELECT node_id, father_id FROM children ORDER BY father_id, sequence, node_id";                       // not a text
const char SelectImages[] = "SELECT node_id, offset, anchor, png, filename FROM image";                    // not a text
const char SelectGrids[] = "SELECT node_id, offset, txt FROM grid";                                        // not a text
const char SelectCodeBoxes[] = "SELECT node_id, offset, txt, syntax FROM codebox";                         // not a text
const char SelectNode[] = "SELECT name, txt, syntax, tags, is_ro, is_richtxt FROM node WHERE node_id = ?"; // not a text

// One connection of Qt's SQLite driver to the file, read-only and under a
// name of its own, so that imports never share one and the file is never
// written; removed again when the import is done.
class ReadOnlyConnection {
public:
    explicit ReadOnlyConnection(const QString &path)
        : m_name(QStringLiteral("corvanta-import-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        // A file another program holds locked is told at once, not after
        // the driver's five seconds of waiting.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=500"));
        if (!database.open())
            m_error = database.lastError().text();
    }
    ~ReadOnlyConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ReadOnlyConnection(const ReadOnlyConnection &) = delete;
    ReadOnlyConnection &operator=(const ReadOnlyConnection &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    const QString &error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// A picture or an embedded file as the image table holds it, made a piece
// once its node's name is known (for the report).
struct StoredImage {
    qint64 offset = 0;
    QByteArray data;
    QString fileName;
    bool anchor = false;
};

// CherryTree's SQLite document (.ctb): a table of nodes (each node's rich
// text the same XML as in the .ctd), one of who is whose child in which
// order, and the objects in tables of their own by node and offset.
class CherryTreeDatabase {
    Q_DECLARE_TR_FUNCTIONS(NoteImport)

public:
    CherryTreeDatabase(const QString &path, const ProgressCallback &progress) : m_builder(path), m_progress(progress) {}

    ImportResult run()
    {
        if (!checkFile())
            return m_builder.failure();
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
            m_builder.fail(tr("the SQLite driver of Qt (package libqt6sql6-sqlite) is not installed"));
            return m_builder.failure();
        }
        const ReadOnlyConnection connection(m_builder.path());
        return read(connection);
    }

private:
    bool checkFile()
    {
        QFile file;
        const QString &path = m_builder.path();
        if (const OpenRefusal refusal = openRegular(file, QFile::encodeName(path), QDir::toNativeSeparators(path)))
            return m_builder.fail(refusal.reason);
        const ReadLimit limit{MaxImportFileBytes, tr("an import reads from one file")};
        if (file.size() > limit.bytes)
            return m_builder.fail(overLimitReason(file.size(), limit));
        if (file.read(SqliteMagic.size()) != SqliteMagic)
            return m_builder.fail(tr("it is not an SQLite database, as CherryTree's .ctb documents are"));
        return true;
    }

    bool damaged(const QSqlError &error)
    {
        return m_builder.fail(tr("it cannot be read as CherryTree's SQLite document (%1)").arg(error.text()));
    }

    ImportResult read(const ReadOnlyConnection &connection)
    {
        if (!connection.error().isEmpty()) {
            m_builder.fail(tr("it cannot be opened as an SQLite database (%1)").arg(connection.error()));
            return m_builder.failure();
        }
        QSqlDatabase database = connection.database();
        ReadNode top;
        if (readTables(database) && readTree(database, top))
            return m_builder.finish(top);
        return m_builder.failure();
    }

    bool readTables(QSqlDatabase &database)
    {
        QSqlQuery count(database);
        if (!count.exec(QLatin1String(CountNodes)) || !count.next()) {
            if (!database.tables().contains(QStringLiteral("node")))
                return m_builder.fail(tr("it is not a CherryTree document: it has no table of nodes"));
            return damaged(count.lastError());
        }
        m_total = count.value(0).toLongLong();
        const QStringList tables = database.tables();
        if (!tables.contains(QStringLiteral("children")))
            return m_builder.fail(tr("it is not a CherryTree document: it has no table of children"));
        return readChildren(database) && (!tables.contains(QStringLiteral("image")) || readImages(database)) &&
            (!tables.contains(QStringLiteral("grid")) || readGrids(database)) &&
            (!tables.contains(QStringLiteral("codebox")) || readCodeBoxes(database));
    }

    // Runs `statement` and hands each row to `row`, which may stop the
    // walk by failing.
    template <typename Row> bool forEachRow(QSqlDatabase &database, const char *statement, Row row)
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(QLatin1String(statement)))
            return damaged(query.lastError());
        while (query.next()) {
            if (!row(query))
                return false;
        }
        return query.lastError().type() == QSqlError::NoError || damaged(query.lastError());
    }

    bool readChildren(QSqlDatabase &database)
    {
        return forEachRow(database, SelectChildren, [&](const QSqlQuery &query) {
            m_children[query.value(1).toLongLong()].push_back(query.value(0).toLongLong());
            return true;
        });
    }

    bool readImages(QSqlDatabase &database)
    {
        return forEachRow(database, SelectImages, [&](const QSqlQuery &query) {
            StoredImage image;
            image.offset = query.value(1).toLongLong();
            image.anchor = !query.value(2).toString().isEmpty();
            image.data = query.value(3).toByteArray();
            image.fileName = query.value(4).toString();
            m_images[query.value(0).toLongLong()].push_back(std::move(image));
            return true;
        });
    }

    bool readGrids(QSqlDatabase &database)
    {
        return forEachRow(database, SelectGrids, [&](const QSqlQuery &query) {
            Piece piece;
            piece.offset = query.value(1).toLongLong();
            QXmlStreamReader xml(query.value(2).toString());
            if (xml.readNextStartElement() && xml.name() == u"table")
                readTableRows(xml, piece);
            if (xml.hasError() || piece.kind != Piece::Table)
                return m_builder.fail(tr("a table of the node %1 is damaged").arg(query.value(0).toLongLong()));
            m_objects[query.value(0).toLongLong()].push_back(std::move(piece));
            return true;
        });
    }

    bool readCodeBoxes(QSqlDatabase &database)
    {
        return forEachRow(database, SelectCodeBoxes, [&](const QSqlQuery &query) {
            Piece piece;
            piece.kind = Piece::Code;
            piece.offset = query.value(1).toLongLong();
            piece.text = query.value(2).toString();
            piece.name = query.value(3).toString();
            m_objects[query.value(0).toLongLong()].push_back(std::move(piece));
            return true;
        });
    }

    bool readTree(QSqlDatabase &database, ReadNode &top)
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.prepare(QLatin1String(SelectNode)))
            return damaged(query.lastError());
        if (!addChildren(query, top, 0, 1))
            return false;
        // A node whose parents lead back to itself never reaches the top.
        const qint64 unreached = m_total - m_reached;
        if (unreached > 0)
            m_builder.report(tr("Nodes whose parents do not lead to the top of the tree were left out: %1.")
                                 .arg(QLocale().toString(unreached)));
        return true;
    }

    bool addChildren(QSqlQuery &query, ReadNode &parent, qint64 fatherId, int depth)
    {
        const auto found = m_children.constFind(fatherId);
        if (found == m_children.constEnd())
            return true;
        if (depth > MaxImportDepth)
            return m_builder.fail(tr("its nodes nest more than %1 deep").arg(MaxImportDepth));
        for (const qint64 id : *found) {
            // Each node has one place; a table of children naming it twice
            // (a loop among them) puts it only where it came first.
            if (m_seen.contains(id))
                continue;
            m_seen.insert(id);
            auto child = std::make_unique<ReadNode>();
            bool there = false;
            if (!readNode(query, id, *child, there))
                return false;
            if (!there)
                continue;
            ++m_reached;
            if (!addChildren(query, *child, id, depth + 1))
                return false;
            parent.children.push_back(std::move(child));
            if (!tick())
                return false;
        }
        return true;
    }

    bool readNode(QSqlQuery &query, qint64 id, ReadNode &node, bool &there)
    {
        query.bindValue(0, id);
        if (!query.exec())
            return damaged(query.lastError());
        there = query.next();
        if (!there) {
            m_builder.report(tr("Entries of the table of children that name no node were left out."));
            return query.lastError().type() == QSqlError::NoError || damaged(query.lastError());
        }
        node.id = QString::number(id);
        node.name = query.value(0).toString();
        node.syntax = query.value(2).toString();
        const qint64 readOnlyAndIcon = query.value(4).toLongLong();
        const qint64 richAndLooks = query.value(5).toLongLong();
        NodeLooks looks;
        looks.icon = (readOnlyAndIcon >> 1) != 0;
        looks.tags = !query.value(3).toString().isEmpty();
        looks.boldOrColoured = (richAndLooks & 6) != 0;
        m_builder.noteNode(node.id, looks);
        std::vector<Piece> pieces = m_objects.take(id);
        for (StoredImage &image : m_images[id]) {
            Piece piece = m_builder.object(std::move(image.data), image.fileName, image.anchor, node.name);
            piece.offset = image.offset;
            pieces.push_back(std::move(piece));
        }
        m_images.remove(id);
        const QString text = query.value(1).toString();
        if ((richAndLooks & 1) == 0) {
            Piece plain;
            plain.text = text;
            pieces.push_back(std::move(plain));
        } else if (!readRichText(text, node.name, pieces)) {
            return false;
        }
        m_builder.buildBody(node, std::move(pieces));
        return true;
    }

    // A node's rich text: <node> holding <rich_text> elements, as in the
    // XML document.
    bool readRichText(const QString &text, const QString &nodeName, std::vector<Piece> &pieces)
    {
        if (text.isEmpty())
            return true;
        QXmlStreamReader xml(text);
        if (xml.readNextStartElement() && xml.name() == u"node") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"rich_text")
                    pieces.push_back(cherrytree::readRichText(xml));
                else
                    xml.skipCurrentElement();
            }
        }
        if (xml.hasError() || xml.name() != u"node")
            return m_builder.fail(tr("the text of the node %1 is not CherryTree's rich text").arg(nodeName));
        return true;
    }

    bool tick()
    {
        if (!m_progress || m_progress(m_reached, m_total))
            return true;
        return m_builder.cancel();
    }

    Builder m_builder;
    const ProgressCallback &m_progress;
    qint64 m_total = 0; // nodes in the node table
    QHash<qint64, std::vector<qint64>> m_children;
    QHash<qint64, std::vector<Piece>> m_objects; // tables and code boxes by node
    QHash<qint64, std::vector<StoredImage>> m_images;
    QSet<qint64> m_seen;  // named in the table of children and reached
    qint64 m_reached = 0; // of those, the nodes there are
};

} // namespace

ImportResult importCherryTreeDatabase(const QString &path, const ProgressCallback &progress)
{
    CherryTreeDatabase reader(path, progress);
    return reader.run();
}

} // namespace corvanta
