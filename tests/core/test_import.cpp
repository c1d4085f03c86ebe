#include "cli/CliCommands.h"
#include "document/Document.h"
#include "document/NotesFile.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "passes/ExportAll.h"
#include "passes/ImportParts.h"
#include "passes/NoteImport.h"
#include "passes/NoteLinks.h"
#include "passes/TextFileText.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace corvanta;
using namespace ::testing;

namespace {

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray bigEndian(quint32 value)
{
    const quint32 big = qToBigEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&big), 4);
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray typed = type + data;
    quint32 crc = 0xFFFFFFFF;
    for (const char c : typed) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return bigEndian(quint32(data.size())) + typed + bigEndian(~crc);
}

// A PNG whose header claims `side` x `side` pixels and holds none of them:
// tiny on disk, huge once decoded.
QByteArray pictureBomb(quint32 side)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
        pngChunk("IHDR", bigEndian(side) + bigEndian(side) + QByteArray("\x08\x02\x00\x00\x00", 5)) +
        pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

// A CherryTree document of one node "Top" holding `inner` (rich text,
// objects and child nodes).
QByteArray ctd(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cherrytree>\n<bookmarks list=\"\"/>\n"
           "<node name=\"Top\" unique_id=\"1\">" +
        inner + "</node>\n</cherrytree>\n";
}

NoteBody bodyOf(const Node *node)
{
    const DecodedBody decoded = decodeBody(node->Content);
    return decoded.body;
}

QString textOf(const Node *node)
{
    return bodyToPlainText(bodyOf(node));
}

// "name" lines of the tree, indented by depth, notebooks marked with "/".
QStringList outline(const Node &root)
{
    QStringList lines;
    std::function<void(const Node &, int)> walk = [&](const Node &node, int depth) {
        for (const auto &child : node.children()) {
            lines << QString(depth * 2, u' ') + child->rec.name() + (child->rec.isNote() ? "" : "/");
            walk(*child, depth + 1);
        }
    };
    walk(root, 0);
    return lines;
}

Node *childNamed(const Node &parent, const QString &name, bool note = true)
{
    for (const auto &child : parent.children()) {
        if (child->rec.name() == name && child->rec.isNote() == note)
            return child.get();
    }
    return nullptr;
}

const TextRun *runWithText(const NoteBody &body, const QString &text)
{
    for (const Paragraph &paragraph : body.paragraphs) {
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item); run && run->text == text)
                return run;
        }
    }
    return nullptr;
}

// Whether the run of `text` is there and its style has `flag`.
bool runHas(const NoteBody &body, const QString &text, FontFlag flag)
{
    const TextRun *run = runWithText(body, text);
    return run && body.styles.at(run->style).has(flag);
}

const Paragraph *paragraphStarting(const NoteBody &body, const QString &text)
{
    for (const Paragraph &paragraph : body.paragraphs) {
        if (!paragraph.items.empty() && std::holds_alternative<TextRun>(paragraph.items.front()) &&
            std::get<TextRun>(paragraph.items.front()).text.startsWith(text))
            return &paragraph;
    }
    return nullptr;
}

int pictureCount(const NoteBody &body)
{
    int count = 0;
    for (const Paragraph &paragraph : body.paragraphs)
        count += int(std::count_if(paragraph.items.begin(), paragraph.items.end(),
                                   [](const BodyItem &item) { return std::holds_alternative<Picture>(item); }));
    return count;
}

// The note the body's link on `text` leads to, within `root`.
const Node *linkTarget(const Node &root, const NoteBody &body, const QString &text)
{
    const TextRun *run = runWithText(body, text);
    if (!run || run->noteLink.isNull())
        return nullptr;
    for (const Node *node = &root; node; node = node->nextInWalk(&root)) {
        if (node->rec.isNote() && noteIdentityOf(node->Content) == run->noteLink)
            return node;
    }
    return nullptr;
}

// A Markdown folder of every kind of content, with hostile links beside.
void writeMarkdownFolder(const QString &root)
{
    QVERIFY(QDir().mkpath(root + "/Sub/Deeper"));
    writeFile(root + "/pic.png", pngBytes(3, 2));
    writeFile(root + "/bomb.png", pictureBomb(60000));
    writeFile(root + "/Home.md",
              "# Title\n\nSome **bold**, *italic* and `code`.\n\n"
              "- one\n- two\n\n1. first\n2. second\n\n- [ ] open\n- [x] done\n\n"
              "```\nint x = 1;\n```\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n"
              "See [other](Sub/Other.md) and [[Deep note]] and [[Nowhere]], "
              "[web](https://example.org), [pw](/etc/passwd), [up](../../x).\n\n"
              "![pic](pic.png) ![bomb](bomb.png) ![out](../outside.png)\n");
    writeFile(root + "/Sub/Other.md", "Back [home](../Home.md#top).\n");
    writeFile(root + "/Sub/Deeper/Deep note.md", "deep\n");
    writeFile(root + "/Sub/ignored.txt", "not markdown\n");
}

// A generated document of `notebooks` notebooks, each holding notes with a
// heading, bold text, a bulleted list and a web link, and a notebook inside.
NodeTree generatedDocument(int notebooks, int notesEach)
{
    NodeTree tree;
    int id = 0;
    for (int n = 0; n < notebooks; ++n) {
        Node *book = tree.root()->appendChild(makeImportedNode(nkNotebook, QStringLiteral("Book %1").arg(n)));
        Node *inner = book->appendChild(makeImportedNode(nkNotebook, QStringLiteral("Inner %1").arg(n)));
        for (int i = 0; i < notesEach; ++i) {
            NoteBody body = NoteBody::empty();
            TextStyle bold = body.styles.at(0);
            bold.set(ffBold, true);
            const int boldStyle = body.styles.findOrAppend(bold);
            body.paragraphs[0].items = {TextRun(0, QStringLiteral("Note %1 of book %2 ").arg(i).arg(n)),
                                        TextRun(boldStyle, QStringLiteral("bold %1").arg(++id))};
            body.lists.push_back(ListFormat{ListKind::Bullet, 1, 1});
            for (const char *item : {"first", "second"}) {
                Paragraph paragraph(paLeft, {TextRun(0, QString::fromLatin1(item))});
                paragraph.list = 0;
                body.paragraphs.push_back(paragraph);
            }
            body.paragraphs.emplace_back(
                paLeft,
                std::vector<BodyItem>{TextRun(0, QStringLiteral("see ")),
                                      TextRun(0, QStringLiteral("site"), QStringLiteral("https://example.org/"))});
            Node *parent = i % 2 ? inner : book;
            parent->appendChild(makeImportedNode(nkNote, QStringLiteral("Note %1").arg(i)))->Content = encodeBody(body);
        }
    }
    tree.sortAll();
    return tree;
}

// Every note's path and its non-empty lines of text, in the tree's walk.
QStringList pathsAndText(const Node &top)
{
    QStringList lines;
    std::function<void(const Node &, const QString &)> walk = [&](const Node &node, const QString &path) {
        for (const auto &child : node.children()) {
            const QString here = path + u'/' + child->rec.name();
            lines << here;
            if (child->rec.isNote()) {
                for (const QString &line : textOf(child.get()).split(u'\n')) {
                    if (!line.trimmed().isEmpty())
                        lines << line;
                }
            }
            walk(*child, here);
        }
    };
    walk(top, QString());
    return lines;
}

// A CherryTree SQLite document written with CherryTree's own schema (as
// cherrytree 0.99 creates it), a row at a time.
class CtbWriter {
public:
    // `uniqueChildren` false makes the table of children as a crafted file
    // may, letting one node have two parents.
    explicit CtbWriter(const QString &path, bool uniqueChildren = true) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", m_name);
        database.setDatabaseName(path);
        QVERIFY(database.open());
        const QString unique = uniqueChildren ? " UNIQUE" : "";
        for (const QString &statement :
             {QStringLiteral("CREATE TABLE node (node_id INTEGER UNIQUE,name TEXT,txt TEXT,syntax TEXT,tags TEXT,"
                             "is_ro INTEGER,is_richtxt INTEGER,has_codebox INTEGER,has_table INTEGER,has_image "
                             "INTEGER,level INTEGER,ts_creation INTEGER,ts_lastsave INTEGER)"),
              QStringLiteral("CREATE TABLE codebox (node_id INTEGER,offset INTEGER,justification TEXT,txt TEXT,"
                             "syntax TEXT,width INTEGER,height INTEGER,is_width_pix INTEGER,do_highl_bra INTEGER,"
                             "do_show_linenum INTEGER)"),
              QStringLiteral("CREATE TABLE grid (node_id INTEGER,offset INTEGER,justification TEXT,txt TEXT,"
                             "col_min INTEGER,col_max INTEGER)"),
              QStringLiteral("CREATE TABLE image (node_id INTEGER,offset INTEGER,justification TEXT,anchor TEXT,"
                             "png BLOB,filename TEXT,link TEXT,time INTEGER)"),
              QStringLiteral("CREATE TABLE children (node_id INTEGER%1,father_id INTEGER,sequence INTEGER)")
                  .arg(unique),
              QStringLiteral("CREATE TABLE bookmark (node_id INTEGER UNIQUE,sequence INTEGER)")})
            exec(statement);
    }
    ~CtbWriter()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    void exec(const QString &statement, const QVariantList &values = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        QVERIFY2(query.prepare(statement), qPrintable(query.lastError().text()));
        for (const QVariant &value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // A node and its place. `isRichText` packs CherryTree's flags (1 rich
    // text, 2 bold, 4 coloured) and `isReadOnly` the icon (id << 1).
    void node(qint64 id, qint64 father, int sequence, const QString &name, const QString &txt,
              const QString &syntax = "custom-colors", int isRichText = 1, int isReadOnly = 0, const QString &tags = {})
    {
        exec("INSERT INTO node VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {id, name, txt, syntax, tags, isReadOnly, isRichText, 0, 0, 0, 0, 1700000000, 1700000000});
        child(id, father, sequence);
    }
    void child(qint64 id, qint64 father, int sequence)
    {
        exec("INSERT INTO children (node_id, father_id, sequence) VALUES(?,?,?)", {id, father, sequence});
    }
    void image(qint64 node, int offset, const QByteArray &bytes, const QString &fileName = {},
               const QString &anchor = {})
    {
        exec("INSERT INTO image VALUES(?,?,?,?,?,?,?,?)", {node, offset, "left", anchor, bytes, fileName, "", 0});
    }
    void grid(qint64 node, int offset, const QString &tableXml)
    {
        exec("INSERT INTO grid VALUES(?,?,?,?,?,?)",
             {node, offset, "left", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + tableXml, 40, 400});
    }
    void codebox(qint64 node, int offset, const QString &code, const QString &syntax)
    {
        exec("INSERT INTO codebox VALUES(?,?,?,?,?,?,?,?,?,?)",
             {node, offset, "left", code, syntax, 300, 100, 1, 1, 0});
    }

private:
    QString m_name;
};

// A node's rich text as CherryTree stores it in its SQLite document.
QString richText(const QString &inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<node>" + inner + "</node>\n";
}

// The same small document twice, as cherrytree saved it once as XML and
// once as SQLite: rich text with a heading, bold text and a link to a child,
// a table, a code box, a picture, an embedded file and an anchor; a child
// with an icon, tags and a coloured bold name; a node of Python code and one
// of plain text.
const char SampleText[] = "<rich_text scale=\"h1\">Head</rich_text><rich_text>\nplain </rich_text>"
                          "<rich_text weight=\"heavy\">bold</rich_text><rich_text> and a table:\n\n</rich_text>"
                          "<rich_text>code:\n</rich_text><rich_text link=\"node 2\">to child</rich_text>"
                          "<rich_text>\npic  end</rich_text>";
const char SampleRows[] = "<row><cell>r1a</cell><cell>r1b</cell></row><row><cell>h1</cell><cell>h2</cell></row>";

void writeSampleCtb(const QString &path, const QByteArray &png)
{
    CtbWriter ctb(path);
    ctb.node(1, 0, 1, "Top", richText(SampleText));
    ctb.grid(1, 30, QStringLiteral("<table col_widths=\"0,0\">%1</table>").arg(SampleRows));
    ctb.codebox(1, 37, "print(1)\nprint(2)", "python3");
    ctb.image(1, 52, png);
    ctb.image(1, 53, "hi", "notes/attached.pdf");
    ctb.image(1, 54, {}, {}, "here");
    ctb.node(2, 1, 1, "Child", richText("<rich_text>child text</rich_text>"), "custom-colors",
             1 | 2 | 4 | (0xFF0000 << 3), 3 << 1, "t1");
    ctb.node(3, 1, 2, "Code node", "x = 1\ny = 2", "python3", 0);
    ctb.node(4, 0, 2, "Second", "just plain", "plain-text", 0);
}

QByteArray sampleCtd(const QByteArray &png)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cherrytree><bookmarks list=\"\"/>"
           "<node name=\"Top\" unique_id=\"1\" prog_lang=\"custom-colors\">" +
        QByteArray(SampleText) + "<table char_offset=\"30\">" + SampleRows +
        "</table>"
        "<codebox char_offset=\"37\" syntax_highlighting=\"python3\">print(1)\nprint(2)</codebox>"
        "<encoded_png char_offset=\"52\">" +
        png.toBase64() +
        "</encoded_png><encoded_png char_offset=\"53\" filename=\"notes/attached.pdf\">aGk=</encoded_png>"
        "<encoded_png char_offset=\"54\" anchor=\"here\"></encoded_png>"
        "<node name=\"Child\" unique_id=\"2\" prog_lang=\"custom-colors\" tags=\"t1\" custom_icon_id=\"3\" "
        "is_bold=\"1\" foreground=\"#ff0000\"><rich_text>child text</rich_text></node>"
        "<node name=\"Code node\" unique_id=\"3\" prog_lang=\"python3\"><rich_text>x = 1\ny = 2</rich_text></node>"
        "</node><node name=\"Second\" unique_id=\"4\" prog_lang=\"plain-text\"><rich_text>just plain</rich_text>"
        "</node></cherrytree>\n";
}

QString runsText(const Paragraph &paragraph)
{
    QString text;
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item))
            text += run->text;
        else if (const auto *file = std::get_if<Attachment>(&item))
            text += "[file " + file->name + "]";
        else if (std::holds_alternative<Picture>(item))
            text += "[picture]";
    }
    return text;
}

// A body's tables and code blocks and what stands in them, one line each,
// beside its other non-empty paragraphs: "table 2x2 header 1", "cell 3: b",
// "code python", "line: x = 1", "text: before".
QStringList blockSummary(const NoteBody &body)
{
    QStringList lines;
    int block = -1;
    for (const Paragraph &paragraph : body.paragraphs) {
        if (paragraph.block != block && paragraph.block >= 0) {
            if (const TableFormat *table = body.tableOf(paragraph)) {
                QString line =
                    QStringLiteral("table %1x%2 header %3").arg(table->rows).arg(table->columns).arg(table->headerRows);
                if (std::any_of(table->columnWidths.begin(), table->columnWidths.end(), [](int w) { return w > 0; })) {
                    QStringList widths;
                    for (const int width : table->columnWidths)
                        widths << QString::number(width);
                    line += " widths " + widths.join(u',');
                }
                for (const CellSpan &span : table->merged)
                    line += QStringLiteral(" merged %1,%2 %3x%4")
                                .arg(span.row)
                                .arg(span.column)
                                .arg(span.rows)
                                .arg(span.columns);
                lines << line;
            } else {
                lines << "code " + body.codeBlockOf(paragraph)->language;
            }
        }
        block = paragraph.block;
        const QString text = runsText(paragraph);
        if (body.tableOf(paragraph))
            lines << QStringLiteral("cell %1: %2").arg(paragraph.cell).arg(text);
        else if (body.codeBlockOf(paragraph))
            lines << "line: " + text;
        else if (!text.isEmpty())
            lines << "text: " + text;
    }
    return lines;
}

// Every node's path, and each note's blocks and text.
QStringList treeSummary(const Node &top)
{
    QStringList lines;
    for (const Node *node = top.nextInWalk(&top); node; node = node->nextInWalk(&top)) {
        lines << QString((node->depth() - top.depth() - 1) * 2, u' ') + node->rec.name() +
                (node->rec.isNote() ? "" : "/");
        if (node->rec.isNote())
            lines << blockSummary(bodyOf(node));
    }
    return lines;
}
} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // Every kind of CherryTree content lands in the body model: the tree, the
    // text formats, lists, links between nodes and to the web, pictures,
    // tables, code boxes; what has no counterpart is reported.
    void cherryTreeDocument()
    {
        const QByteArray png = pngBytes(4, 3).toBase64();
        // Objects stand after the text, placed by the character offset each
        // takes (an embedded file left out takes the first): the picture
        // after "pic: ", the table after the next line break and the code
        // box after the table's.
        const QByteArray inner = "<rich_text scale=\"h1\">Head</rich_text>"
                                 "<rich_text>\n</rich_text><rich_text weight=\"heavy\">bold</rich_text>"
                                 "<rich_text> </rich_text><rich_text style=\"italic\" foreground=\"#ff0000\">red"
                                 "</rich_text><rich_text>\npic: \n</rich_text>"
                                 "<rich_text>\n\n• one\n• two\n   ◇ nested\n☐ open\n☑ done\n1. first\n2. second\n"
                                 "</rich_text><rich_text link=\"node 2\">child</rich_text><rich_text> </rich_text>"
                                 "<rich_text link=\"webs https://example.org/\">web</rich_text>"
                                 "<rich_text justification=\"center\" family=\"monospace\">\nmid</rich_text>"
                                 "<encoded_png char_offset=\"20\">" +
            png +
            "</encoded_png>"
            "<table char_offset=\"22\"><row><cell>r1</cell><cell>r2</cell></row>"
            "<row><cell>h1</cell><cell>h2</cell></row></table>"
            "<codebox char_offset=\"24\" syntax_highlighting=\"c\">int x;\nint y;</codebox>"
            "<encoded_png char_offset=\"0\" filename=\"attached.pdf\">aGk=</encoded_png>"
            "<node name=\"Child\" unique_id=\"2\"><rich_text>child text</rich_text></node>"
            "<node name=\"Shelf\" unique_id=\"3\" custom_icon_id=\"5\">"
            "<node name=\"Leaf\" unique_id=\"4\"><rich_text>leaf</rich_text></node></node>";
        const QString path = m_dir.filePath("Notes.ctd");
        writeFile(path, ctd(inner));
        const ImportResult result = importNotes(ImportFormat::CherryTree, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.notebook->rec.name(), QStringLiteral("Notes"));
        QCOMPARE(outline(*result.notebook), QStringList({"Top/", "  Child", "  Shelf/", "    Leaf", "  Top"}));
        const Node *top = childNamed(*result.notebook->child(0), "Top");
        QVERIFY(top);
        const NoteBody body = bodyOf(top);
        QCOMPARE(body.paragraphs[0].heading, 1);
        QVERIFY(runHas(body, "bold", ffBold));
        QVERIFY(runHas(body, "red", ffItalic));
        QCOMPARE(body.styles.at(runWithText(body, "red")->style).Color, QColor(255, 0, 0));
        QCOMPARE(pictureCount(body), 1);
        const QString text = bodyToPlainText(body);
        QVERIFY2(text.contains("pic: \nh1\th2\nr1\tr2\nint x;\nint y;\n"), qPrintable(text));
        QVERIFY2(text.contains("• one\n• two\n    • nested\n[ ] open\n[x] done\n1. first\n2. second\n"),
                 qPrintable(text));
        QVERIFY(runHas(body, "int x;", ffCode));
        const Paragraph *mid = paragraphStarting(body, "mid");
        QVERIFY(mid && mid->paraStyle == paCenter);
        QCOMPARE(linkTarget(*result.notebook, body, "child"), childNamed(*result.notebook->child(0), "Child"));
        QCOMPARE(runWithText(body, "web")->webLink, QStringLiteral("https://example.org/"));
        const QString report = result.report.join(u'\n');
        QVERIFY2(report.contains("icons"), qPrintable(report));
        // The embedded file comes in as a file attached to the note.
        QCOMPARE(std::get<Attachment>(body.paragraphs[0].items.front()), (Attachment{"attached.pdf", "hi"}));
    }

    // A CherryTree link a note cannot hold keeps its text and leads nowhere,
    // and the note still decodes.
    void cherryTreeLinksLeftOut_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::newRow("web address with a space") << QByteArray("webs https://a b");
        QTest::newRow("script") << QByteArray("webs javascript:alert(1)");
        QTest::newRow("relative file") << QByteArray("file ") + QByteArray("notes/a.txt").toBase64();
        QTest::newRow("node that is not there") << QByteArray("node 99");
    }
    void cherryTreeLinksLeftOut()
    {
        QFETCH(QByteArray, link);
        const QString path = m_dir.filePath("links.ctd");
        writeFile(path, ctd("<rich_text link=\"" + link + "\">go</rich_text>"));
        const ImportResult result = importNotes(ImportFormat::CherryTree, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const DecodedBody decoded = decodeBody(result.notebook->child(0)->Content);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        const TextRun *run = runWithText(decoded.body, "go");
        QVERIFY(run);
        QVERIFY(!run->isLink());
        QVERIFY(!result.report.isEmpty());
    }

    // Names in any script, and longer than a record holds, come in whole.
    void namesKeptWhole()
    {
        const QString name = QStringLiteral(u"Τίτλος ") + QString(90, u'ж');
        const QString path = m_dir.filePath("names.ctd");
        writeFile(path, ctd("<node name=\"" + name.toUtf8() + "\" unique_id=\"2\"><rich_text>x</rich_text></node>"));
        const ImportResult result = importNotes(ImportFormat::CherryTree, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(outline(*result.notebook), QStringList({"Top/", "  " + name}));
    }

    // Bad sources: a clear sentence naming the file and the reason, and no
    // notebook at all.
    void badSources_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not well formed") << "ctd"
                                         << "broken.ctd" << ctd("<rich_text>open") << "well-formed XML";
        QTest::newRow("another XML document")
            << "ctd"
            << "other.ctd" << QByteArray("<html><body/></html>") << "not a CherryTree document";
        QByteArray deep;
        for (int i = 0; i < 300; ++i)
            deep += "<node name=\"n\">";
        QTest::newRow("nested too deep") << "ctd"
                                         << "deep.ctd" << ctd(deep) << "nest more than";
        QTest::newRow("missing") << "markdown"
                                 << "absent" << QByteArray() << "no such file or folder";
    }
    void badSources()
    {
        QFETCH(QString, format);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath(name);
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        ImportFormat chosen;
        QVERIFY(importFormatFromName(format, chosen));
        const ImportResult result = importNotes(chosen, path);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)) && result.error.contains(reason),
                 qPrintable(result.error));
    }

    // A 2 GB source (sparse, so the test writes nothing) is refused by its
    // size before a byte of it is read, in either kind of source.
    void hugeFileRefusedBySize_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("CherryTree") << "ctd"
                                    << "huge.ctd";
        QTest::newRow("Markdown folder") << "markdown"
                                         << "folder/huge.md";
        QTest::newRow("CherryTree SQLite") << "ctb"
                                           << "huge.ctb";
        QTest::newRow("text file") << "text"
                                   << "folder/huge.txt";
    }
    void hugeFileRefusedBySize()
    {
        QFETCH(QString, format);
        QFETCH(QString, name);
        QVERIFY(QDir(m_dir.path()).mkpath("folder"));
        const QString path = m_dir.filePath(name);
        writeFile(path, "# x\n");
        QVERIFY(QFile::resize(path, qint64(2) << 30));
        ImportFormat chosen;
        QVERIFY(importFormatFromName(format, chosen));
        const ImportResult result =
            importNotes(chosen, QFileInfo(path).suffix() == "md" ? m_dir.filePath("folder") : path);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)) && result.error.contains("more than"),
                 qPrintable(result.error));
    }

    // A picture whose header claims a huge image is left out before it is
    // decoded, and said so; the rest of the note comes in.
    void pictureBombLeftOut()
    {
        const QString path = m_dir.filePath("bomb.ctd");
        writeFile(path,
                  ctd("<rich_text>text</rich_text><encoded_png char_offset=\"4\">" + pictureBomb(60000).toBase64() +
                      "</encoded_png>"));
        const ImportResult result = importNotes(ImportFormat::CherryTree, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const Node *top = result.notebook->child(0);
        QCOMPARE(pictureCount(bodyOf(top)), 0);
        QCOMPARE(textOf(top), QStringLiteral("text"));
        QVERIFY2(result.report.join(u'\n').contains("60000 x 60000"), qPrintable(result.report.join(u'\n')));
    }

    // Folders become notebooks and .md files note pages; the Markdown kinds
    // become the body's; relative and wiki links become links between
    // notes, and links or pictures outside the folder are never followed.
    void markdownFolder()
    {
        const QString root = m_dir.filePath("Vault");
        writeMarkdownFolder(root);
        writeFile(m_dir.filePath("outside.png"), pngBytes(2, 2));
        // Links planted in the folder: a loop back to the top, and one out.
        QVERIFY(QFile::link(root + "/Sub", root + "/Sub/Deeper/loop"));
        QVERIFY(QFile::link(m_dir.filePath("outside.png"), root + "/Sub/planted.png"));
        writeFile(root + "/Sub/Other.md", "Back [home](../Home.md#top). ![planted](planted.png)\n");
        const ImportResult result = importNotes(ImportFormat::Markdown, root);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.notebook->rec.name(), QStringLiteral("Vault"));
        QCOMPARE(outline(*result.notebook), QStringList({"Home", "Sub/", "  Deeper/", "    Deep note", "  Other"}));
        const Node *home = childNamed(*result.notebook, "Home");
        const NoteBody body = bodyOf(home);
        QCOMPARE(body.paragraphs[0].heading, 1);
        QVERIFY(runHas(body, "bold", ffBold));
        QVERIFY(runHas(body, "code", ffCode));
        const QString text = bodyToPlainText(body);
        QVERIFY2(text.contains("• one\n• two\n1. first\n2. second\n[ ] open\n[x] done\nint x = 1;\na\tb\n1\t2"),
                 qPrintable(text));
        const Node *sub = childNamed(*result.notebook, "Sub", false);
        QCOMPARE(linkTarget(*result.notebook, body, "other"), childNamed(*sub, "Other"));
        QCOMPARE(linkTarget(*result.notebook, body, "Deep note"), sub->child(0)->child(0));
        QCOMPARE(linkTarget(*result.notebook, bodyOf(childNamed(*sub, "Other")), "home"), home);
        QCOMPARE(runWithText(body, "web")->webLink, QStringLiteral("https://example.org"));
        for (const char *text : {"pw", "up", "Nowhere"})
            QVERIFY2(!runWithText(body, text)->isLink(), text);
        QCOMPARE(pictureCount(body), 1);
        QCOMPARE(pictureCount(bodyOf(childNamed(*sub, "Other"))), 0);
        const QString report = result.report.join(u'\n');
        for (const char *expected :
             {"/etc/passwd", "../../x", "Nowhere", "loop", "../outside.png", "planted.png", "60000 x 60000"})
            QVERIFY2(report.contains(expected), expected);
    }

    // Scripts never reach a note: their text is left out, a script link is
    // not kept, and the report says so.
    void htmlScriptsLeftOut()
    {
        const QString path = m_dir.filePath("page.html");
        writeFile(path,
                  "<html><head><script>alert('head script')</script></head><body>"
                  "<h2 onclick=\"alert(2)\">Head</h2><p>Para <a href=\"javascript:alert(1)\">js</a> "
                  "<a href=\"https://x.org/\">x</a></p><ul><li>one</li></ul>"
                  "<script>document.write('body script')</script></body></html>");
        const ImportResult result = importNotes(ImportFormat::Html, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const Node *page = result.notebook->child(0);
        const NoteBody body = bodyOf(page);
        const QString text = bodyToPlainText(body);
        QVERIFY2(!text.contains("script") && !text.contains("alert"), qPrintable(text));
        QVERIFY2(text.startsWith("Head\nPara js x <https://x.org/>\n• one"), qPrintable(text));
        QCOMPARE(body.paragraphs[0].heading, 2);
        QVERIFY(!runWithText(body, "js")->isLink());
        QVERIFY(result.report.join(u'\n').contains("scripts in"));
    }

    // Cancel makes nothing.
    void cancelMakesNothing()
    {
        const QString root = m_dir.filePath("Vault");
        writeMarkdownFolder(root);
        const ImportResult result = importNotes(ImportFormat::Markdown, root, [](qint64, qint64) { return false; });
        QVERIFY(!result.ok());
        QVERIFY(result.cancelled);
    }

    // The imported notebook joins the document in one step, its nodes
    // counted and numbered as the document's own.
    void addedToTheDocumentInOneStep()
    {
        const QString root = m_dir.filePath("Vault");
        writeMarkdownFolder(root);
        ImportResult result = importNotes(ImportFormat::Markdown, root);
        QVERIFY(result.ok());
        Document document;
        document.makeNew();
        const auto before = document.tree().count();
        Node *added = document.addSubtree(document.tree().root(), std::move(result.notebook));
        QCOMPARE(added->parent(), document.tree().root());
        QCOMPARE(document.tree().count().notebooks, before.notebooks + 3);
        QCOMPARE(document.tree().count().notes, before.notes + 3);
        // Its Ids come from the document's own count, so a node added next
        // follows them.
        QSet<int> ids;
        for (const Node *node = added; node; node = node->nextInWalk(added))
            ids.insert(node->rec.Id);
        QCOMPARE(ids.size(), 6);
        QCOMPARE(document.newNode(nkNote, "next")->rec.Id, *std::max_element(ids.begin(), ids.end()) + 1);
        QVERIFY(document.isModified());
    }

    // The command line writes a new notes file holding the notebook and
    // prints the report; a bad source writes nothing.
    void commandLine()
    {
        const QString root = m_dir.filePath("Vault");
        writeMarkdownFolder(root);
        const QString out = m_dir.filePath("out.qvn");
        QString printed, errors;
        QTextStream outStream(&printed), errStream(&errors);
        QCOMPARE(cli::runCli({"import", "markdown", root, out}, {outStream, errStream}), int(cli::ExitOk));
        outStream.flush();
        QVERIFY(printed.contains("/etc/passwd"));
        const LoadedNotes notes = readNotesFile(out);
        QCOMPARE(notes.error.kind, LoadError::None);
        QCOMPARE(outline(*notes.tree.root()),
                 QStringList({"Vault/", "  Home", "  Sub/", "    Deeper/", "      Deep note", "    Other"}));
        const QString broken = m_dir.filePath("broken.ctd");
        writeFile(broken, "<cherrytree><node>");
        const QString never = m_dir.filePath("never.qvn");
        QCOMPARE(cli::runCli({"import", "ctd", broken, never}, {outStream, errStream}), int(cli::ExitImportFailed));
        QVERIFY(!QFileInfo::exists(never));
        QCOMPARE(cli::runCli({"import", "docx", root, never}, {outStream, errStream}), int(cli::ExitUsage));
        // A notes file already at OUT is never replaced by an import.
        const QByteArray before = readFile(out);
        QCOMPARE(cli::runCli({"import", "markdown", root, out}, {outStream, errStream}), int(cli::ExitWriteFailed));
        QCOMPARE(readFile(out), before);
        errStream.flush();
        QVERIFY(errors.contains("already there"));
    }

    // A generated document of a thousand nodes exported as Markdown comes
    // back with the same tree, names and text.
    void markdownRoundTrip()
    {
        const NodeTree tree = generatedDocument(50, 18);
        QCOMPARE(tree.nodeCount(), 1000);
        const QString folder = m_dir.filePath("Exported");
        const WholeExportResult exported = exportWhole(tree.root(), WholeExportFormat::Markdown, folder, {});
        QVERIFY2(exported.ok, qPrintable(exported.error));
        const ImportResult result = importNotes(ImportFormat::Markdown, folder);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(pathsAndText(*result.notebook), pathsAndText(*tree.root()));
    }

    // CherryTree's SQLite document reads as its XML one does: the same
    // tree, text, tables, code boxes, pictures, embedded files and report.
    void cherryTreeBothKindsAlike()
    {
        const QByteArray png = pngBytes(4, 3);
        const QString ctb = m_dir.filePath("Sample.ctb");
        writeSampleCtb(ctb, png);
        const QString ctdPath = m_dir.filePath("Sample.ctd");
        writeFile(ctdPath, sampleCtd(png));
        const ImportResult fromDatabase = importNotes(ImportFormat::CherryTreeDatabase, ctb);
        QVERIFY2(fromDatabase.ok(), qPrintable(fromDatabase.error));
        const ImportResult fromXml = importNotes(ImportFormat::CherryTree, ctdPath);
        QVERIFY2(fromXml.ok(), qPrintable(fromXml.error));
        const QStringList expected = {"Second",
                                      "text: just plain",
                                      "Top/",
                                      "  Child",
                                      "text: child text",
                                      "  Code node",
                                      "code python3",
                                      "line: x = 1",
                                      "line: y = 2",
                                      "  Top",
                                      "text: Head",
                                      "text: plain bold and a table:",
                                      "table 2x2 header 1",
                                      "cell 0: h1",
                                      "cell 1: h2",
                                      "cell 2: r1a",
                                      "cell 3: r1b",
                                      "text: code:",
                                      "code python3",
                                      "line: print(1)",
                                      "line: print(2)",
                                      "text: to child",
                                      "text: pic  [picture][file attached.pdf]end"};
        QCOMPARE(treeSummary(*fromDatabase.notebook), expected);
        QCOMPARE(treeSummary(*fromXml.notebook), expected);
        QCOMPARE(fromDatabase.notebook->rec.name(), QStringLiteral("Sample"));
        const Node *top = childNamed(*childNamed(*fromDatabase.notebook, "Top", false), "Top");
        const NoteBody body = bodyOf(top);
        QCOMPARE(body.paragraphs[0].heading, 1);
        QVERIFY(runHas(body, "bold", ffBold));
        QCOMPARE(linkTarget(*fromDatabase.notebook, body, "to child"),
                 childNamed(*childNamed(*fromDatabase.notebook, "Top", false), "Child"));
        QCOMPARE(fromDatabase.report, fromXml.report);
        const QString report = fromDatabase.report.join(u'\n');
        for (const char *expectedLine : {"icons", "tags", "Bold and coloured", "Anchors"})
            QVERIFY2(report.contains(expectedLine), expectedLine);
    }

    // A file that is not CherryTree's SQLite document, or cannot be read as
    // one, is refused with its name and the reason, and makes nothing.
    void cherryTreeDatabaseRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not SQLite") << "text"
                                    << "not an SQLite database";
        QTest::newRow("another program's database") << "other"
                                                    << "not a CherryTree document";
        QTest::newRow("damaged pages") << "damaged"
                                       << "malformed";
        QTest::newRow("rich text that is not XML") << "bad rich text"
                                                   << "not CherryTree's rich text";
        QTest::newRow("a table that is not XML") << "bad table"
                                                 << "table of the node 1 is damaged";
        QTest::newRow("missing") << "missing"
                                 << "cannot be imported";
    }
    void cherryTreeDatabaseRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath(kind + ".ctb");
        if (kind == "text") {
            writeFile(path, "just some text, long enough to be looked at\n");
        } else if (kind == "other") {
            CtbWriter other(path);
            other.exec("DROP TABLE node");
        } else if (kind == "damaged") {
            {
                CtbWriter ctb(path);
                for (int id = 1; id <= 20; ++id)
                    ctb.node(id, 0, id, "n", QString(2000, u'x'), "plain-text", 0);
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 3 * 4096);
            file.seek(4096);
            file.write(QByteArray(int(file.size()) - 4096, '\xAB'));
        } else if (kind == "bad rich text") {
            CtbWriter ctb(path);
            ctb.node(1, 0, 1, "Broken", "<node><rich_text>open");
        } else if (kind == "bad table") {
            CtbWriter ctb(path);
            ctb.node(1, 0, 1, "Top", richText("<rich_text>x</rich_text>"));
            ctb.grid(1, 0, "<table><row><cell>a</row>");
        }
        const ImportResult result = importNotes(ImportFormat::CherryTreeDatabase, path);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)) && result.error.contains(reason),
                 qPrintable(result.error));
        QVERIFY(!result.cancelled);
    }

    // A document another program holds locked is told at once, not waited on.
    void cherryTreeDatabaseLocked()
    {
        const QString path = m_dir.filePath("locked.ctb");
        CtbWriter ctb(path);
        ctb.node(1, 0, 1, "Top", richText("<rich_text>x</rich_text>"));
        ctb.exec("PRAGMA locking_mode = EXCLUSIVE");
        ctb.exec("BEGIN EXCLUSIVE");
        ctb.exec("UPDATE node SET name = 'changed'");
        QElapsedTimer timer;
        timer.start();
        const ImportResult result = importNotes(ImportFormat::CherryTreeDatabase, path);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)) && result.error.contains("locked"),
                 qPrintable(result.error));
        QVERIFY(timer.elapsed() < 4000);
        ctb.exec("ROLLBACK");
    }

    // A table of children with loops (nodes that are each other's parents,
    // a node named as a child of its own child) never hangs the import:
    // each node comes in once, where it is first reached from the top, and
    // the nodes that never lead to the top are told.
    void cherryTreeDatabaseLoops()
    {
        const QString path = m_dir.filePath("loops.ctb");
        {
            CtbWriter ctb(path, false);
            ctb.node(1, 0, 1, "Top", richText("<rich_text>top</rich_text>"));
            ctb.node(2, 1, 1, "Inner", richText("<rich_text>inner</rich_text>"));
            ctb.child(1, 2, 1); // Top is also Inner's child
            ctb.child(2, 2, 2); // and Inner its own
            ctb.node(3, 4, 1, "Lost A", richText("<rich_text>a</rich_text>"));
            ctb.node(4, 3, 1, "Lost B", richText("<rich_text>b</rich_text>"));
            ctb.child(99, 1, 3); // names no node
        }
        const ImportResult result = importNotes(ImportFormat::CherryTreeDatabase, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(outline(*result.notebook), QStringList({"Top/", "  Inner", "  Top"}));
        const QString report = result.report.join(u'\n');
        QVERIFY2(report.contains("top of the tree were left out: 2.") && report.contains("name no node"),
                 qPrintable(report));
    }

    // Cancel on a SQLite document makes nothing, as on any source.
    void cherryTreeDatabaseCancelled()
    {
        const QString path = m_dir.filePath("cancel.ctb");
        writeSampleCtb(path, pngBytes(2, 2));
        const ImportResult result =
            importNotes(ImportFormat::CherryTreeDatabase, path, [](qint64, qint64) { return false; });
        QVERIFY(!result.ok());
        QVERIFY(result.cancelled);
    }

    // Tables and code come in as the note's own tables and code blocks from
    // each format: CherryTree's tables (header stored last) and code boxes,
    // Markdown's pipe tables and fenced code, HTML's tables (a header, a
    // merged cell, a table inside a cell read as the cell's text) and <pre>.
    void tablesAndCode_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("CherryTree")
            << "ctd"
            << ctd("<rich_text>before\n</rich_text><table char_offset=\"7\" col_widths=\"120,0\"><row><cell>a</cell>"
                   "<cell>b\nc</cell></row>"
                   "<row><cell>H1</cell><cell></cell></row></table>"
                   "<codebox char_offset=\"8\" syntax_highlighting=\"sh\">ls\n\npwd</codebox>")
            << QStringList({"text: before", "table 2x2 header 1 widths 120,0", "cell 0: H1", "cell 2: a", "cell 3: b",
                            "cell 3: c", "code sh", "line: ls", "line: ", "line: pwd"});
        QTest::newRow("CherryTree plain code box")
            << "ctd" << ctd("<codebox char_offset=\"0\" syntax_highlighting=\"plain-text\">x</codebox>")
            << QStringList({"code ", "line: x"});
        QTest::newRow("Markdown") << "markdown"
                                  << QByteArray("before\n\n| H1 | H2 |\n|---|---|\n| a | |\n\n```python\nx = 1\n\ny = "
                                                "2\n```\n\n```\nplain\n```\n\nafter\n")
                                  << QStringList({"text: before", "table 2x2 header 1", "cell 0: H1", "cell 1: H2",
                                                  "cell 2: a", "code python", "line: x = 1", "line: ", "line: y = 2",
                                                  "code ", "line: plain", "text: after"});
        QTest::newRow("HTML") << "html"
                              << QByteArray("<p>before</p><table><thead><tr><th>H1</th><th>H2</th></tr></thead>"
                                            "<tr><td colspan=\"2\">wide</td></tr><tr><td><table><tr><td>inner</td>"
                                            "</tr></table></td><td>b</td></tr></table><pre>ls\n  pwd</pre><p>after</p>")
                              << QStringList({"text: before", "table 3x2 header 1 merged 1,0 1x2", "cell 0: H1",
                                              "cell 1: H2", "cell 2: wide", "cell 4: inner", "cell 5: b", "code ",
                                              "line: ls", "line:   pwd", "text: after"});
    }
    void tablesAndCode()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, source);
        QFETCH(QStringList, expected);
        ImportFormat chosen;
        QVERIFY(importFormatFromName(format, chosen));
        const QString path = m_dir.filePath(format == "markdown" ? "note.md" : "note." + format);
        writeFile(path, source);
        const ImportResult result = importNotes(chosen, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const Node *note = result.notebook->child(0);
        QCOMPARE(blockSummary(bodyOf(note)), expected);
        QVERIFY2(!result.report.join(u'\n').contains("table"), qPrintable(result.report.join(u'\n')));
        // What comes in is a body the notes file keeps: it decodes again.
        const DecodedBody decoded = decodeBody(note->Content);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
    }

    // HTML's monospace elements come in without a window system (this test
    // has none, as the command line): inline ones as code text, <pre> as a
    // code block.
    void htmlMonospaceWithoutWindow()
    {
        const QString path = m_dir.filePath("mono.html");
        writeFile(path, "<p>call <code class=\"x\">f()</code>, <kbd>k</kbd>, <TT>t</TT></p><PRE>a\n b</PRE>");
        const ImportResult result = importNotes(ImportFormat::Html, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const NoteBody body = bodyOf(result.notebook->child(0));
        for (const char *code : {"f()", "k", "t"})
            QVERIFY2(runHas(body, code, ffCode), code);
        QVERIFY(!runHas(body, "call ", ffCode));
        QCOMPARE(blockSummary(body).mid(1), QStringList({"code ", "line: a", "line:  b"}));
    }

    // A table with more cells than a note's tables may hold comes in as rows
    // of text separated by tabs, and the report says so.
    void tableTooLargeAsText()
    {
        QByteArray cells;
        for (int i = 0; i < 1000; ++i)
            cells += "<cell>c</cell>";
        QByteArray rows;
        for (int i = 0; i < int(MaxTableCells / 1000) + 1; ++i)
            rows += "<row>" + cells + "</row>";
        const QString path = m_dir.filePath("large.ctd");
        writeFile(path, ctd("<table char_offset=\"0\">" + rows + "</table>"));
        const ImportResult result = importNotes(ImportFormat::CherryTree, path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const NoteBody body = bodyOf(result.notebook->child(0));
        QVERIFY(body.blocks.empty());
        QVERIFY(bodyToPlainText(body).startsWith("c\tc\tc\t"));
        QVERIFY2(result.report.join(u'\n').contains("too large"), qPrintable(result.report.join(u'\n')));
    }

    // A text file's encoding, guessed as editors do: a byte order mark, else
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252; a file without
    // an extension only when it is text.
    void textFileDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withoutExtension"); // still taken without an extension
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xCE\xB1\n") << QStringLiteral(u"café α\n") << true;
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFx") << QStringLiteral("x") << true;
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80") << QStringLiteral(u"café €") << false;
        QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFEh\0i\0", 6) << QStringLiteral("hi") << true;
        QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0h\0i", 6) << QStringLiteral("hi") << true;
        QTest::newRow("tabs, page breaks, CR LF") << QByteArray("a\tb\f\r\n") << QStringLiteral("a\tb\f\r\n") << true;
        QTest::newRow("a program") << QByteArray("\x7F"
                                                 "ELF\x02\x01\x01\0\0",
                                                 9)
                                   << QStringLiteral("\x7F"
                                                     "ELF\x02\x01\x01")
                                   << false;
        QTest::newRow("an escape") << QByteArray("\x1B[31mred") << QStringLiteral("\x1B[31mred") << false;
    }
    void textFileDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, withoutExtension);
        if (!bytes.contains('\0') || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
            QCOMPARE(textFileText(bytes), text);
        const std::optional<QString> taken = utf8TextFileText(bytes);
        QCOMPARE(taken.has_value(), withoutExtension);
        if (taken)
            QCOMPARE(*taken, text);
    }

    // A folder of text files: folders become notebooks, .txt files and text
    // files without an extension notes named after them, each decoded by its
    // bytes; other files, links out of the folder and loops stay out, and a
    // folder left without notes is no notebook.
    void textFolder()
    {
        const QString root = m_dir.filePath("Texts");
        QVERIFY(QDir().mkpath(root + "/Sub/Binaries"));
        writeFile(root + "/greek.txt", "\xEF\xBB\xBF\xCE\xB1\xCE\xB2\nline 2\n");
        writeFile(root + "/Old.TXT", "caf\xE9");
        writeFile(root + "/README", "read me\n");
        writeFile(root + "/page.md", "# not text here\n");
        writeFile(root + "/.hidden", "dot file\n");
        writeFile(root + "/Sub/inner.txt", "inner\n");
        writeFile(root + "/Sub/Binaries/program",
                  QByteArray("\x7F"
                             "ELF\0\0",
                             6));
        writeFile(m_dir.filePath("secret.txt"), "outside\n");
        QVERIFY(QFile::link(m_dir.filePath("secret.txt"), root + "/Sub/secret.txt"));
        QVERIFY(QFile::link(root, root + "/Sub/loop"));
        const ImportResult result = importNotes(ImportFormat::Text, root);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.notebook->rec.name(), QStringLiteral("Texts"));
        QCOMPARE(outline(*result.notebook), QStringList({"greek", "Old", "README", "Sub/", "  inner"}));
        QCOMPARE(textOf(childNamed(*result.notebook, "greek")), QStringLiteral(u"αβ\nline 2\n"));
        QCOMPARE(textOf(childNamed(*result.notebook, "Old")), QStringLiteral(u"café"));
        QCOMPARE(textOf(childNamed(*result.notebook, "README")), QStringLiteral("read me\n"));
        const QString report = result.report.join(u'\n');
        for (const char *expected : {"secret.txt was left out: it leads outside", "loop", "program"})
            QVERIFY2(report.contains(expected), expected);
    }

    // The command line takes the new kinds by their names.
    void commandLineNewKinds_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("ctb") << "ctb"
                             << QStringList({"Sample/", "  Second", "  Top/", "    Child", "    Code node", "    Top"});
        QTest::newRow("text") << "text" << QStringList({"Folder/", "  a", "  b/", "    c"});
    }
    void commandLineNewKinds()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, tree);
        QString source;
        QVERIFY(QDir(m_dir.path()).mkpath("cli"));
        if (format == "ctb") {
            source = m_dir.filePath("cli/Sample.ctb");
            writeSampleCtb(source, pngBytes(2, 2));
        } else {
            source = m_dir.filePath("cli/Folder");
            QVERIFY(QDir().mkpath(source + "/b"));
            writeFile(source + "/a.txt", "a\n");
            writeFile(source + "/b/c.txt", "c\n");
        }
        const QString out = m_dir.filePath(format + ".qvn");
        QString printed, errors;
        QTextStream outStream(&printed), errStream(&errors);
        QCOMPARE(cli::runCli({"import", format, source, out}, {outStream, errStream}), int(cli::ExitOk));
        const LoadedNotes notes = readNotesFile(out);
        QCOMPARE(notes.error.kind, LoadError::None);
        QCOMPARE(outline(*notes.tree.root()), tree);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
