// libFuzzer target for the reader of CherryTree's SQLite documents.
//
// The input is cut at zero bytes into the texts of a small document written
// with CherryTree's own schema: a node's rich text, a table's XML, a code
// box, a second node's rich text, and bytes whose values name each node's
// parent and each object's offset (so loops and unknown parents come too).
// The reader answers a tree or a sentence saying why not, never both and
// never neither, and every note of a tree decodes as a note body.

#include "ImportChecks.h"
#include "passes/ImportParts.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdint>

using namespace corvanta;

namespace {

// Qt's SQL drivers are plugins, which need an application to be found.
QString documentPath()
{
    static int argc = 1;
    static char name[] = "fuzz_ctbreader";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("fuzz.ctb"));
}

const char *const Schema[] = {
    "CREATE TABLE node (node_id INTEGER UNIQUE,name TEXT,txt TEXT,syntax TEXT,tags TEXT,is_ro INTEGER,is_richtxt "
    "INTEGER,has_codebox INTEGER,has_table INTEGER,has_image INTEGER,level INTEGER,ts_creation INTEGER,ts_lastsave "
    "INTEGER)",
    "CREATE TABLE codebox (node_id INTEGER,offset INTEGER,justification TEXT,txt TEXT,syntax TEXT,width INTEGER,height "
    "INTEGER,is_width_pix INTEGER,do_highl_bra INTEGER,do_show_linenum INTEGER)",
    "CREATE TABLE grid (node_id INTEGER,offset INTEGER,justification TEXT,txt TEXT,col_min INTEGER,col_max INTEGER)",
    "CREATE TABLE image (node_id INTEGER,offset INTEGER,justification TEXT,anchor TEXT,png BLOB,filename TEXT,link "
    "TEXT,time INTEGER)",
    "CREATE TABLE children (node_id INTEGER,father_id INTEGER,sequence INTEGER)",
    "CREATE TABLE bookmark (node_id INTEGER UNIQUE,sequence INTEGER)",
};

void run(QSqlDatabase &database, const char *statement, const QVariantList &values = {})
{
    QSqlQuery query(database);
    query.prepare(QString::fromLatin1(statement));
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.exec();
}

void writeDocument(const QString &path, const QList<QByteArray> &parts)
{
    const auto part = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };
    const QByteArray numbers = parts.size() > 4 ? parts[4] : QByteArray();
    const auto number = [&](int i) { return i < numbers.size() ? int(quint8(numbers[i])) % 4 : 0; };
    QFile::remove(path);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        database.setDatabaseName(path);
        database.open();
        run(database, "PRAGMA journal_mode = OFF");
        for (const char *statement : Schema)
            run(database, statement);
        const char *insertNode = "INSERT INTO node VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)";
        const char *insertChild = "INSERT INTO children VALUES(?,?,?)";
        for (int id = 1; id <= 2; ++id) {
            run(database, insertNode,
                {id, QStringLiteral("n"), part(id == 1 ? 0 : 3), QStringLiteral("custom-colors"), QString(), 0, 1, 0, 0,
                 0, 0, 0, 0});
            run(database, insertChild, {id, id == 1 ? 0 : number(0), id});
        }
        run(database, insertChild, {number(1), number(2), 3});
        run(database, "INSERT INTO grid VALUES(?,?,?,?,?,?)", {1, number(3), QString(), part(1), 40, 400});
        run(database, "INSERT INTO codebox VALUES(?,?,?,?,?,?,?,?,?,?)",
            {number(4) % 3, number(5), QString(), part(2), QStringLiteral("c"), 300, 100, 1, 1, 0});
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = documentPath();
    writeDocument(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0'));
    const ImportResult result = importNotes(ImportFormat::CherryTreeDatabase, path);
    fuzzing::checkImport(result, "fuzz_ctbreader");
    return 0;
}
