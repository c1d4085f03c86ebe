/*
 * Builds small note trees in memory and checks their text version twice over: as bytes rendered
 * into a buffer, and as a file written into a folder. The rendering tests compare with literal
 * bytes, or with the plain text of the same body after decoding, so both the format and its
 * agreement with the decoder are held. The writing tests put something at the target name first,
 * then look at the result, the file and the folder's entries. They use either writeTextBackup() in
 * one call or TextBackupWrite, whose render() comes before commit().
 */
#include "passes/TextBackup.h"

#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"

#include "NoteTreeFixture.h"
#include "NotesFileBuilder.h"
#include "StructuredBody.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

namespace {

// The title line carries the notes file's name as it was given, and the rule is 67 dashes. The
// name here has to equal the default of render() below, or the comparisons with literal bytes
// fail. Previous is built from this constant and so must stay after it: objects of one source file
// are initialised in the order of their definitions.
const QByteArray Header = "Kelu - Corvanta v1.0 - /notes/My notes.qvn\r\n" + QByteArray(67, '-') + "\r\n";
// An earlier text version, the only kind of file a text version replaces
// (of any notes file: its first two lines decide).
const QByteArray Previous = Header + "=====Earlier\\\r\n\r\n";

// Gives the text version as bytes without touching the disk. Tests of the written file use it too,
// passing the same name they gave the writer, because the name is part of the first line.
QByteArray render(const NodeTree &tree, const QString &fileName = QStringLiteral("/notes/My notes.qvn"))
{
    QBuffer out;
    // Opened without the Text flag, so the CR LF pairs reach the buffer just as the renderer wrote
    // them.
    out.open(QIODevice::WriteOnly);
    renderTextBackup(out, tree, fileName);
    return out.data();
}

// "Notebook 1" holding "Note 1" with one line of text.
void addExample(NodeTree &tree)
{
    Node *notebook = addNode(tree.root(), nkNotebook, "Notebook 1");
    addNode(notebook, nkNote, "Note 1", textBody({"Hello there"}));
}

// `body` with each marker replaced by bytes of the same length (which need
// not be UTF-8): a way to bodies that no editor would store.
QByteArray withBytes(QByteArray body, std::initializer_list<std::pair<QByteArray, QByteArray>> replacements)
{
    // Replacements are made in turn, each at the first place its marker is found, so a marker must
    // not occur earlier in the encoded bytes or in an earlier replacement. Equal lengths mean that
    // nothing behind the marker moves: "QQ" becomes the two bytes 'a' and C3, and the rest of the
    // encoding stays where it was.
    for (const auto &[marker, bytes] : replacements) {
        const qsizetype at = body.indexOf(marker);
        Q_ASSERT(at >= 0 && marker.size() == bytes.size());
        body.replace(at, marker.size(), bytes);
    }
    return body;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests that write share m_dir, but each takes a subfolder of its own name, since
// they compare the folder's whole list of entries. A new test needs an unused name, and "missing"
// must not be created by any of them.
class TestTextBackup : public QObject {
    Q_OBJECT
private slots:
    // Runs before the other slots; if it fails, Qt Test runs none of them, so they need not check
    // the directory again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A node's line is "=====" and its full path, with a backslash after every name, the last
    // included. The note therefore repeats its notebook's name. Its text is followed by two line
    // ends: one closes the last line, the other makes the empty line after the note.
    void theExampleByteForByte()
    {
        NodeTree tree;
        addExample(tree);
        QCOMPARE(render(tree),
                 Header +
                     "=====Notebook 1\\\r\n"
                     "=====Notebook 1\\Note 1\\\r\n"
                     "Hello there\r\n"
                     "\r\n");
    }

    // What each kind of node gives, after the two header lines.
    void nodes_data()
    {
        // Holds what follows the header; nodes() puts Header in front of it.
        QTest::addColumn<QByteArray>("expected");
        // Must match a case of the switch in nodes(). A number without a case would leave the tree
        // empty, and the row would fail for want of any node.
        QTest::addColumn<int>("kind"); // the tree built below

        QTest::newRow("a notebook: its line only") << QByteArray("=====Empty\\\r\n") << 0;
        // One line end after the path, where the note that does not decode has two: a note with an
        // empty body has no text line at all, while a damaged one keeps the line end of a text
        // that came out empty.
        QTest::newRow("a note never edited: its line and an empty line") << QByteArray("=====Blank\\\r\n\r\n") << 1;
        QTest::newRow("collapsed notebooks, with everything inside")
            << QByteArray("=====Closed\\\r\n=====Closed\\Inner\\\r\n=====Closed\\Inner\\deep\\\r\ndeep text\r\n\r\n")
            << 2;
        // The three line ends after "two" are one before the empty last paragraph and the two that
        // close every note with a body. The picture between the separator line and "two" leaves no
        // trace.
        QTest::newRow("paragraphs and separator lines end in CR LF")
            << QByteArray("=====Lines\\\r\none\r\n" + QByteArray(80, '-') + "\r\n" + QByteArray(80, '=') +
                          "\r\ntwo\r\n\r\n\r\n")
            << 3;
        // The body mixes a bare LF with a CR LF; each must come out as a single CR LF, not as CR
        // CR LF.
        QTest::newRow("a plain-text note: its lines in CR LF")
            << QByteArray("=====Plain\\\r\na\r\nb\r\nc\r\n\r\n") << 4;
        QTest::newRow("a note that does not decode: no text") << QByteArray("=====Broken\\\r\n\r\n\r\n") << 5;
        QTest::newRow("names and text beyond ASCII, in UTF-8")
            << QByteArray("=====Caf\xC3\xA9\\\r\n=====Caf\xC3\xA9\\M\xC3\xBCller\\\r\n\xE2\x82\xAC 5\r\n\r\n") << 6;
        // The parent's own text and its empty line come before the child's line, so a child never
        // stands inside its parent's text.
        QTest::newRow("a note page holding a note page")
            << QByteArray("=====Top\\\r\ntop\r\n\r\n=====Top\\Child\\\r\nchild\r\n\r\n") << 7;
        // Each run must be UTF-8 by itself, as the body decoder reads it.
        QTest::newRow("a character split between two runs: no text") << QByteArray("=====Split\\\r\n\r\n\r\n") << 8;
        QTest::newRow("a character cut before a separator line: no text") << QByteArray("=====Cut\\\r\n\r\n\r\n") << 9;
    }
    void nodes()
    {
        // Each case adds its nodes below the root of a fresh tree, and the comparison after the
        // switch is common to them all.
        QFETCH(QByteArray, expected);
        QFETCH(int, kind);
        NodeTree tree;
        Node *root = tree.root();
        switch (kind) {
        case 0:
            addNode(root, nkNotebook, "Empty");
            break;
        case 1:
            addNode(root, nkNote, "Blank");
            break;
        case 2:
            // Read from the inside out: addNode() returns the new node, which is the parent for
            // the call around it. The last argument, false, makes the two notebooks collapsed, and
            // what they hold must be written all the same.
            addNode(addNode(addNode(root, nkNotebook, "Closed", {}, false), nkNotebook, "Inner", {}, false), nkNote,
                    "deep", textBody({"deep text"}));
            break;
        case 3:
            // A separator line of 1 comes out as 80 dashes and one of 6 as 80 equals signs. The
            // second shares its paragraph with a picture and a run, yet still gets a line of its
            // own.
            addNode(root, nkNote, "Lines",
                    bodyOf({paragraphOf({TextRun{0, "one"}}), paragraphOf({SeparatorLine{1, QColor(0, 0, 0)}}),
                            paragraphOf({SeparatorLine{6, QColor(0, 0, 0)}, Picture{"x", "png"}, TextRun{1, "two"}}),
                            paragraphOf({})}));
            break;
        case 4:
            addNode(root, nkNote, "Plain", "a\nb\r\nc");
            break;
        case 5:
            // The length is given because the bytes hold NULs: made from the literal alone, the
            // array would stop after five bytes instead of eight.
            addNode(root, nkNote, "Broken", QByteArray("CVNB\x02\x00\x00\x00", 8));
            break;
        case 6:
            addNode(addNode(root, nkNotebook, "Caf\u00E9"), nkNote, "M\u00FCller", textBody({"\u20AC 5"}));
            break;
        case 7:
            addNode(addNode(root, nkNote, "Top", textBody({"top"})), nkNote, "Child", textBody({"child"}));
            break;
        case 8:
            addNode(root, nkNote, "Split",
                    withBytes(bodyOf({paragraphOf({TextRun{0, "QQ"}, TextRun{1, "ZZ"}})}),
                              {{"QQ", "a\xC3"}, {"ZZ", "\xA9z"}}));
            break;
        case 9:
            // The same cut character, now with a separator line after it instead of a run. The
            // whole note loses its text, the separator line included.
            addNode(root, nkNote, "Cut",
                    withBytes(bodyOf({paragraphOf({TextRun{0, "QQ"}, SeparatorLine{1, QColor(0, 0, 0)}})}),
                              {{"QQ", "a\xC3"}}));
            break;
        }
        QCOMPARE(render(tree), Header + expected);
    }

    // A note with lists, headings and links reads as its plain text does;
    // one that does not decode has no text, as in version 1.
    void listsHeadingsAndLinks()
    {
        NodeTree tree;
        addNode(tree.root(), nkNote, "Plans", encodeBody(structuredBody()));
        QByteArray damaged = encodeBody(structuredBody());
        // One byte missing at the very end is enough: the expected output has no line of the list
        // before it, so the damage must be noticed before any of the note's text is given out.
        damaged.chop(1);
        addNode(tree.root(), nkNote, "Damaged", damaged);
        // Each list level indents by four spaces. The number goes on after a nested item, from "3.
        // apples" past "a. x = 1" to "4. pears". A link whose text differs from its address is
        // followed by the address in angle brackets.
        QCOMPARE(render(tree),
                 Header +
                     "=====Plans\\\r\n"
                     "Plans\r\n\xE2\x80\xA2 fruit\r\n    3. apples\r\n        a. x = 1\r\n    4. pears\r\n"
                     "\xE2\x80\xA2 bread\r\nRead\r\nIV. see the docs <https://example.org/a%20b> now\r\nTo do\r\n"
                     "[x] call\r\n[ ] write to Ann\r\n\xE2\x80\xA2 another list\r\n\r\n\r\n"
                     "=====Damaged\\\r\n\r\n\r\n");
    }

    // The text version reads each note straight from its bytes; its lines
    // are those of the note's plain text (the editor's and the command
    // line's): a separator line stands on a line of its own wherever it is
    // in its paragraph.
    void readsAsTheDecodedNote_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A run with a link address as its third part. The text is read as UTF-8 and the address
        // as Latin-1, so addresses in these rows should stay ASCII.
        const auto linked = [](const char *text, const char *address) {
            return TextRun(0, QString::fromUtf8(text), QString::fromLatin1(address));
        };
        // For rows that need list formats beside their paragraphs; the result is already encoded,
        // as the "body" column expects.
        const auto paragraphs = [](std::vector<Paragraph> list, std::vector<ListFormat> lists = {}) {
            NoteBody body;
            body.lists = std::move(lists);
            body.paragraphs = std::move(list);
            return encodeBody(body);
        };
        const QColor grey(0x80, 0x80, 0x80);
        QTest::newRow("separator, then text")
            << bodyOf({paragraphOf({TextRun{0, "abc"}}), paragraphOf({SeparatorLine{1, grey}, TextRun{0, "def"}})});
        QTest::newRow("text, separator, text")
            << bodyOf({paragraphOf({TextRun{0, "abc"}, SeparatorLine{3, grey}, TextRun{0, "def"}})});
        QTest::newRow("two separators and an empty run")
            << bodyOf({paragraphOf({SeparatorLine{1, grey}, TextRun{0, ""}, SeparatorLine{6, grey}}),
                       paragraphOf({TextRun{0, "end"}})});
        QTest::newRow("a picture between separator and text")
            << bodyOf({paragraphOf({SeparatorLine{1, grey}, Picture{"x", "png"}, TextRun{0, "after"}})});
        QTest::newRow("every new kind") << encodeBody(structuredBody());
        // Three runs share one address, but a separator line and a picture stand between them.
        // Whether the address is written once or several times is for the decoded note's plain
        // text to say; the renderer must do the same.
        QTest::newRow("a link around a separator line and a picture")
            << paragraphs({paragraphOf({linked("a", "http://a"), SeparatorLine{1, QColor(0, 0, 0)},
                                        linked("b", "http://a"), Picture{"x", "png"}, linked("c", "http://a")})});
        // Empty runs, one of them with another address, lie between runs linked to the same place.
        // They test where a reader of the raw bytes takes a link to end.
        QTest::newRow("empty link runs") << paragraphs(
            {paragraphOf({linked("", "http://a"), linked("x", "http://a"), linked("", "http://b"),
                          linked("y", "http://a"), TextRun{0, ""}, linked("z", "http://a")})});
        QTest::newRow("text that is its address, over two runs") << paragraphs(
            {paragraphOf({linked("http://", "http://a.b"), linked("a.b", "http://a.b"), linked("\u00E9", "http://x")}),
             paragraphOf({linked("http://a.b", "http://a.b")})});
        QTest::newRow("two lists in turns, numbered each on its own")
            << paragraphs({listItem(0, {TextRun{0, "a"}}), listItem(1, {TextRun{0, "b"}}), listItem(0, {}),
                           paragraphOf({TextRun{0, "between"}}), listItem(1, {TextRun{0, "c"}}, true)},
                          {ListFormat{ListKind::UpperLetter, 2, 25}, ListFormat{ListKind::Check, 9, 1}});
    }
    // The expected text is computed from the decoded body, so this shows that the two ways agree,
    // not that either is right; the literal bytes in nodes() and listsHeadingsAndLinks() fix the
    // format itself.
    void readsAsTheDecodedNote()
    {
        QFETCH(QByteArray, body);
        NodeTree tree;
        addNode(tree.root(), nkNote, "N", body);
        const DecodedBody decoded = decodeBody(body);
        // Makes sure that the row was read as an encoded body. Taken for another kind, it would
        // compare something else than its name says.
        QCOMPARE(decoded.source, DecodedBody::Native);
        const QByteArray text = bodyToPlainText(decoded.body, u"\r\n").toUtf8();
        QCOMPARE(render(tree), Header + "=====N\\\r\n" + text + "\r\n\r\n");
    }

    // An attached file is its name, as in the note's plain text; a link
    // beside it ends at it.
    void attachmentsReadAsTheDecodedNote_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The content holds a NUL, hence the explicit length of 6. The name goes beyond ASCII, so
        // its way to UTF-8 is tested as well.
        const Attachment report{QStringLiteral("r\u00E9port.pdf"), QByteArray("%PDF\0\xFF", 6)};
        QTest::newRow("between text") << bodyOf({paragraphOf({TextRun{0, "see "}, report, TextRun{0, " now"}})});
        QTest::newRow("alone, then beside a separator")
            << bodyOf({paragraphOf({report}), paragraphOf({SeparatorLine{1, QColor(0, 0, 0)}, report})});
        QTest::newRow("after a link") << bodyOf(
            {paragraphOf({TextRun(0, QStringLiteral("site"), QStringLiteral("http://a")), report, report})});
    }
    // Qt Test finds rows by the slot's name, so this slot exists to run the same check on the
    // attachment rows. They must keep the column name "body", which the called test fetches.
    void attachmentsReadAsTheDecodedNote() { readsAsTheDecodedNote(); }

    // A document of several megabytes, which goes to the file in several
    // pieces: every byte is there, in order, both rendered and written.
    void aLargeDocument()
    {
        NodeTree tree;
        Node *notebook = addNode(tree.root(), nkNotebook, "Big \u00C4rger");
        QByteArray expected = Header + "=====Big \xC3\x84rger\\\r\n";
        // Characters of one to four UTF-8 bytes, 21 bytes in all and 3150 after repeating, so that
        // a border between two pieces can fall inside a character.
        const QString line = QStringLiteral("caf\u00E9 \u20AC \U0001F600 words ").repeated(150);
        for (int i = 0; i < 1000; ++i) {
            const QString name = QStringLiteral("n%1 \u20AC").arg(i);
            const QString paragraph = QString::number(i) + line;
            // True for notes 5, 102, 199 and so on, eleven of the thousand, so that notes without
            // text lie between long ones in the stream.
            const bool broken = i % 97 == 5;
            QByteArray body = textBody({paragraph, paragraph, paragraph});
            if (broken)
                body[body.size() - 1] = '\xFF'; // the last byte of the last run's text
            addNode(notebook, nkNote, name, body);
            expected += "=====Big \xC3\x84rger\\" + name.toUtf8() + "\\\r\n";
            // A broken note keeps its path line and the two line ends, and nothing of its two
            // undamaged paragraphs.
            if (!broken)
                expected += (paragraph + "\r\n" + paragraph + "\r\n" + paragraph).toUtf8();
            expected += "\r\n\r\n";
        }
        // 989 readable notes of three paragraphs, each a little over 3150 bytes, make about 9.3
        // million bytes against a limit of 8,388,608. Should the text above be shortened, this
        // fails instead of letting the test quietly cover less.
        QVERIFY(expected.size() > 8 * 1024 * 1024); // many pieces
        QCOMPARE(render(tree), expected);

        const QString folder = m_dir.filePath("large");
        QVERIFY(QDir().mkpath(folder));
        const TextBackupResult result = writeTextBackup(folder, tree, "/notes/My notes.qvn");
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readFile(result.path), expected);
    }

    // The last part of the path is taken and only its last extension gives way to .txt, so
    // "notes.2024.qvn" keeps its ".2024". A backslash parts folders as a slash does, whatever
    // system the test runs on.
    void fileNames_data()
    {
        QTest::addColumn<QString>("notesFile");
        QTest::addColumn<QString>("textFile");
        QTest::newRow("untitled") << "untitled.qvn"
                                  << "untitled.txt";
        QTest::newRow("full path") << "/home/me/Notes.qvn"
                                   << "Notes.txt";
        QTest::newRow("two dots") << "/home/me/notes.2024.qvn"
                                  << "notes.2024.txt";
        QTest::newRow("no extension") << "/home/me/notes"
                                      << "notes.txt";
        QTest::newRow("dot in the folder only") << "/home/me.d/notes"
                                                << "notes.txt";
        QTest::newRow("Windows path") << "C:\\Notes\\work.qvn"
                                      << "work.txt";
    }
    void fileNames()
    {
        QFETCH(QString, notesFile);
        QFETCH(QString, textFile);
        QCOMPARE(textBackupFileName(notesFile), textFile);
    }

    void writesIntoTheFolderAndReplacesTheOldFile()
    {
        NodeTree tree;
        addExample(tree);
        const QString folder = m_dir.filePath("written");
        QVERIFY(QDir().mkpath(folder));
        // Previous names another notes file in its title line than the one written now; it is
        // replaced nonetheless.
        writeFile(folder + "/untitled.txt", Previous);
        const TextBackupResult result = writeTextBackup(folder, tree, "untitled.qvn");
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.path, folder + "/untitled.txt");
        const QByteArray text = readFile(result.path);
        QVERIFY(text.startsWith("Kelu - Corvanta v1.0 - untitled.qvn\r\n"));
        QCOMPARE(text, render(tree, "untitled.qvn"));
        // The one entry shows that no working file is left beside the finished one.
        QCOMPARE(entriesOf(folder), QStringList{"untitled.txt"});
    }

    // Two failures with different names in the message: a folder that is not there is reported
    // itself and is not created, while in an existing folder the target file is reported.
    void failuresNameTheFolderOrFile()
    {
        NodeTree tree;
        addExample(tree);
        const QString missing = m_dir.filePath("missing");
        TextBackupResult result = writeTextBackup(missing, tree, "/x/notes.qvn");
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(missing)), qPrintable(result.error));
        QVERIFY(!QFileInfo::exists(missing));

        // A folder where the file should go cannot be replaced.
        const QString folder = m_dir.filePath("blocked");
        QVERIFY(QDir().mkpath(folder + "/notes.txt"));
        result = writeTextBackup(folder, tree, "/x/notes.qvn");
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(folder + "/notes.txt")), qPrintable(result.error));
        QCOMPARE(entriesOf(folder), QStringList{"notes.txt"});
    }

    // The text version replaces only an earlier text version: never its own
    // notes file, however it is named or reached, nor its .bak, a recovery
    // copy, a symbolic link or a file of the user's that has the name. The
    // refusal names the file and says why; everything stays as it was.
    void replacesOnlyAnEarlierTextVersion_data()
    {
        // The value is a key that the test compares by its exact words to prepare the folder. Keys
        // that begin with "notes file" also make notes.txt the notes file's own name, so other
        // keys must not begin that way.
        QTest::addColumn<QString>("there"); // what is at notes.txt
        QTest::addColumn<QString>("reason");
        QTest::newRow("the notes file itself") << "notes file"
                                               << "the notes file";
        QTest::newRow("the notes file, before its first save") << "notes file to come"
                                                               << "the notes file";
        QTest::newRow("a second hard link of the notes file") << "hard link to notes.qvn"
                                                              << "the notes file";
        QTest::newRow("a symbolic link to the notes file") << "link to notes.qvn"
                                                           << "the notes file";
        QTest::newRow("a second name of the .bak") << "hard link to notes.bak"
                                                   << "backup";
        QTest::newRow("a second name of the recovery copy") << "hard link to recovery copy"
                                                            << "the recovery copy";
        QTest::newRow("a file of the user's") << "user's text"
                                              << "not a text version made by Corvanta";
        QTest::newRow("an empty file") << "empty"
                                       << "not a text version made by Corvanta";
        QTest::newRow("the title line without the rule") << "title only"
                                                         << "not a text version made by Corvanta";
        QTest::newRow("a symbolic link to a file elsewhere") << "link elsewhere"
                                                             << "symbolic link";
        QTest::newRow("a FIFO") << "fifo"
                                << "not a file";
    }
    void replacesOnlyAnEarlierTextVersion()
    {
        QFETCH(QString, there);
        QFETCH(QString, reason);
        // Both directories are new for each row and vanish after it, so a link or FIFO from one
        // row cannot meet the next.
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString folder = dir.path();
        const QString target = folder + "/notes.txt";
        const QString victim = elsewhere.filePath("precious.txt");
        writeFile(victim, "precious");
        const QByteArray notes = NotesFileBuilder(-1).notebook("Work", 0).note("Ideas", 1, "idea").bytes();
        const bool namedAsText = there.startsWith("notes file");
        const QString notesFile = namedAsText ? target : folder + "/notes.qvn";
        // The writer is told of this copy through its last argument. In the rows where the notes
        // file is itself notes.txt the copy is not created, so a listed copy may be absent from
        // the disk.
        const QString recoveryCopy = folder + "/recovery/0123456789abcdef-notes.qvn";
        // For "notes file to come" neither branch runs: the folder stays empty, and the refusal
        // can rest only on the two paths being the same.
        if (there == "notes file") {
            writeFile(target, notes);
        } else if (!namedAsText) {
            writeFile(notesFile, notes);
            writeFile(folder + "/notes.bak", notes);
            QVERIFY(QDir().mkpath(folder + "/recovery"));
            writeFile(recoveryCopy, notes);
        }
        // A hard link is the same file under a second name, equal in rank to the first. Comparing
        // paths cannot reveal it, which is why these rows exist beside the symbolic links.
        const auto hardLink = [&](const QString &file) {
            QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()), 0);
        };
        if (there == "hard link to notes.qvn")
            hardLink(notesFile);
        else if (there == "hard link to notes.bak")
            hardLink(folder + "/notes.bak");
        else if (there == "hard link to recovery copy")
            hardLink(recoveryCopy);
        else if (there == "link to notes.qvn")
            QVERIFY(QFile::link(notesFile, target));
        else if (there == "link elsewhere")
            QVERIFY(QFile::link(victim, target));
        else if (there == "user's text")
            writeFile(target, "my own words\r\n");
        else if (there == "empty")
            writeFile(target, "");
        else if (there == "title only")
            writeFile(target, "Kelu - Corvanta v1.0 - " + QFile::encodeName(notesFile) + "\r\nmy own words\r\n");
        else if (there == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        // Lists each entry with its bytes in hex, so a changed, added or lost file shows in the
        // comparison. Only regular files are read: opening the FIFO for reading would wait for a
        // writer that never comes.
        const auto contents = [&folder] {
            QStringList files;
            for (const QString &name : entriesOf(folder)) {
                const QString file = folder + '/' + name;
                files << name + ": " + (QFileInfo(file).isFile() ? readFile(file).toHex() : QByteArray());
            }
            return files;
        };
        // Taken after the folder is prepared and before the write; moved either way, it would no
        // longer show what the write changed.
        const QStringList before = contents();

        NodeTree tree;
        addExample(tree);
        // The empty fourth argument is the progress callback, which is not needed here.
        const TextBackupResult result = writeTextBackup(folder, tree, notesFile, {}, {recoveryCopy});
        QVERIFY(!result.ok && !result.cancelled);
        QVERIFY2(result.error.startsWith(QStringLiteral("The text version %1 was not written: ").arg(target)) &&
                     result.error.contains(reason),
                 qPrintable(result.error));
        QCOMPARE(contents(), before);
        // The victim lies outside the folder, so contents() does not cover it when no link leads
        // there. A write that followed the link would have changed it.
        QCOMPARE(readFile(victim), QByteArray("precious"));
    }

    // Checked again at the commit: a file that came to the name while the
    // version waited for its second step is kept.
    void theCommitLooksAgain()
    {
        NodeTree tree;
        addExample(tree);
        const QString folder = m_dir.filePath("looked again");
        QVERIFY(QDir().mkpath(folder));
        // Nothing is at the target when render() runs, so it succeeds; the refusal can come only
        // from the look taken by commit().
        TextBackupWrite write(folder, "/x/notes.qvn");
        QVERIFY(write.render(tree));
        writeFile(folder + "/notes.txt", "came meanwhile");
        QVERIFY(!write.commit());
        QVERIFY2(write.result().error.contains("not a text version made by Corvanta"),
                 qPrintable(write.result().error));
        QCOMPARE(readFile(folder + "/notes.txt"), QByteArray("came meanwhile"));
        // The write object is still alive here, so the failed commit itself must have cleared away
        // the version it had ready.
        QCOMPARE(entriesOf(folder), QStringList{"notes.txt"});
    }

    // Made first, put in place later (the window leaves the second step to a
    // worker): until the commit the previous file stays as it was, and a
    // version dropped before it leaves nothing behind.
    void theVersionTakesThePlaceOfThePreviousOneOnlyAtItsCommit_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::newRow("committed") << true;
        QTest::newRow("dropped") << false;
    }
    void theVersionTakesThePlaceOfThePreviousOneOnlyAtItsCommit()
    {
        QFETCH(bool, committed);
        NodeTree tree;
        addExample(tree);
        const QString folder = m_dir.filePath(committed ? "committed" : "dropped");
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "/notes.txt", Previous);
        {
            // The inner block matters: leaving it destroys the object, and for the "dropped" row
            // that is the whole of the dropping. The checks after the block need it gone.
            TextBackupWrite write(folder, "/x/notes.qvn");
            QVERIFY(write.render(tree));
            QCOMPARE(readFile(folder + "/notes.txt"), Previous);
            if (committed) {
                QVERIFY2(write.commit(), qPrintable(write.result().error));
                QVERIFY(write.result().ok);
            }
        }
        QCOMPARE(readFile(folder + "/notes.txt"), committed ? render(tree, "/x/notes.qvn") : Previous);
        QCOMPARE(entriesOf(folder), QStringList{"notes.txt"});
    }

    // The callback refuses at its first call. The tree holds one short note, so the callback has
    // to be asked even for a text this small. A cancel is told apart from a failure by its own
    // flag, with ok false in both.
    void aCancelLeavesThePreviousFile()
    {
        NodeTree tree;
        addExample(tree);
        const QString folder = m_dir.filePath("cancelled");
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "/notes.txt", Previous);
        const TextBackupResult result =
            writeTextBackup(folder, tree, "/x/notes.qvn", [](qint64, qint64) { return false; });
        QVERIFY(!result.ok);
        QVERIFY(result.cancelled);
        QCOMPARE(readFile(folder + "/notes.txt"), Previous);
        QCOMPARE(entriesOf(folder), QStringList{"notes.txt"});
    }

    // The root adds nothing to a path, and a notebook's path ends in a backslash just as a note's
    // does. These are the strings that stand after "=====" in the text version.
    void nodePaths()
    {
        NodeTree tree;
        Node *top = addNode(tree.root(), nkNotebook, "Top");
        Node *leaf = addNode(addNode(top, nkNotebook, "Mid"), nkNote, "Leaf");
        QCOMPARE(nodePath(top), QString("Top\\"));
        QCOMPARE(nodePath(leaf), QString("Top\\Mid\\Leaf\\"));
    }

private:
    // Removed with all its subfolders when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Starts a core application without a display, which is enough here: QColor needs no GUI
// application. The moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestTextBackup)
#include "test_textbackup.moc"
