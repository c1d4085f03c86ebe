#include "cli/CliCommands.h"
#include "document/Document.h"
#include "document/NotesFile.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "passes/ExportAll.h"
#include "passes/ImportParts.h"
#include "passes/NoteImport.h"
#include "passes/NoteLinks.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QImage>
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

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
