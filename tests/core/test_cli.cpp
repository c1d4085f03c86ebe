/*
 * Runs the commands of the command line and checks exit codes, both output streams and the files
 * written. Most tests go through runCommand(), which calls cli::runCli() inside the test process
 * with string-backed streams; the PDF and memory tests start the real program instead. The tests
 * share one temporary folder and the sample.qvn that initTestCase() puts there, so a test that
 * changes a notes file works on a copy or a file of its own. Node numbers in the tests are lines
 * of the sorted tree of sampleFile(), counted from 0; a change to that sample shifts expected
 * numbers, sizes and hits in many tests at once.
 */
#include "cli/CliCommands.h"
#include "document/FileCheck.h"
#include "document/NotesFile.h"
#include "notebody/BodyCodec.h"
#include "passes/NoteExport.h"
#include "passes/TextBackup.h"
#include "texts/Translations.h"

#include "MergeFixtures.h"
#include "NotesFileBuilder.h"
#include "ProgramRun.h"
#include "StructuredBody.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

namespace {

// What one run left behind. The code starts at -1, which no test expects, so a run that set
// nothing could not pass for a success.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// nativeArguments holds the same arguments as raw bytes, position by position, for names a QString
// cannot carry; most callers leave it empty.
CliRun runCommand(const QStringList &arguments, const QList<QByteArray> &nativeArguments = {})
{
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = cli::runCli(arguments, {out, err}, nativeArguments);
    // The streams write into the strings of run and are destroyed only after the return value has
    // been made. Flushing here puts whatever they still hold into the strings before those are
    // handed back.
    out.flush();
    err.flush();
    return run;
}

QByteArray richNoteBody()
{
    NoteBody body;
    Paragraph first;
    first.items = {TextRun{0, QStringLiteral("Line one")}};
    Paragraph rule;
    rule.items = {SeparatorLine{1, QColor(0, 0, 0)}};
    Paragraph last;
    last.paraStyle = paCenter;
    last.items = {TextRun{1, QStringLiteral("Line ")}, TextRun{0, QStringLiteral("tw\u00F6")}};
    body.paragraphs = {first, rule, last};
    return encodeBody(body);
}

// Written out of order on purpose: the commands show the sorted tree.
// Sorted pre-order: 0 Café, 1 broken, 2 plain, 3 rich, 4 sub, 5 empty,
// 6 Zeta, 7 z note.
QByteArray sampleFile()
{
    return NotesFileBuilder(0)
        .notebook("Zeta", 0, false)
        .note("z note", 1, "zz")
        .notebook("Caf\xE9", 0, true)
        .note("rich", 1, richNoteBody())
        .note("plain", 1, "plain\r\nsecond")
        .note("broken", 1, QByteArray("CVNB\x02\x00\x00\x00", 8))
        .notebook("sub", 1, true)
        .note("empty", 2)
        .bytes();
}

} // namespace

// Qt Test runs the private slots in the order they stand here and takes the rows for a test from
// the slot of the same name ending in _data. Helpers belong in the private section below, or they
// would be run as tests themselves.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As corvanta-cli starts: the counted texts' English singulars.
        installTranslations(*QCoreApplication::instance());
        // When a check in initTestCase() fails, Qt Test runs none of the tests, so no test has to
        // ask again whether the folder and the sample exist.
        QVERIFY(m_tempDir.isValid());
        writeFile(path("sample.qvn"), sampleFile());
    }

    void treeListsTheSortedTree()
    {
        const CliRun run = runCommand({"tree", path("sample.qvn")});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, QString());
        // The columns are depth, 0 for a notebook or 2 for a note, the notebook's flag, body size
        // in bytes, and name. The size is that of the stored body: "plain\r\nsecond" counts 5 + 2
        // + 6 = 13, and the undecodable body still shows its 8. The rich note's size is computed,
        // so a change to the encoding does not break this test.
        const QString expected = QStringLiteral("0\t0\t1\t0\tCaf\u00E9\n"
                                                "1\t2\t0\t8\tbroken\n"
                                                "1\t2\t0\t13\tplain\n"
                                                "1\t2\t0\t%1\trich\n"
                                                "1\t0\t1\t0\tsub\n"
                                                "2\t2\t0\t0\tempty\n"
                                                "0\t0\t0\t0\tZeta\n"
                                                "1\t2\t0\t2\tz note\n")
                                     .arg(richNoteBody().size());
        QCOMPARE(run.out, expected);
    }

    // A document without nodes is a success with nothing to print, not an error.
    void treeOfAnEmptyDocumentIsEmpty()
    {
        const QString file = path("empty.qvn");
        writeFile(file, NotesFileBuilder().bytes());
        const CliRun run = runCommand({QStringLiteral("tree"), file});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());
    }

    void exitCodes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<int>("code");

        const QByteArray good = sampleFile();
        // One changed byte near the start makes the file no notes file at all (2), while losing
        // only the last byte leaves a recognised but damaged one (1). The two must stay apart.
        QByteArray wrongHeader = good;
        wrongHeader[5] = '_';
        const QByteArray cut = good.left(good.size() - 1);
        for (const char *command : {"check", "tree"}) {
            const QString c = QString::fromLatin1(command);
            QTest::addRow("%s good", command) << c << good << 0;
            QTest::addRow("%s cut short", command) << c << cut << 1;
            // The entry claims a body of 4 bytes but holds the 3 of "abc", so the body would run
            // past the end of the file. The reader has to notice this from the length alone.
            QTest::addRow("%s body past the end", command) << c
                                                           << NotesFileBuilder()
                                                                  .entry([] {
                                                                      testing::EntrySpec e;
                                                                      e.name = "n";
                                                                      e.body = "abc";
                                                                      e.bodyLength = 4;
                                                                      return e;
                                                                  }())
                                                                  .bytes()
                                                           << 1;
            QTest::addRow("%s missing", command) << c << QByteArray() << 2;
            // 150 bytes are too few to be taken for a notes file, hence 2 as for a missing one.
            // The cut at 300 bytes in resaveFailures() gets past that point and counts as damage,
            // 1.
            QTest::addRow("%s too short", command) << c << good.left(150) << 2;
            // No nodes at all: the file reads, `check` has something to say, `tree` nothing.
            if (c == QLatin1String("check"))
                QTest::addRow("%s empty document", command) << c << NotesFileBuilder().bytes() << 0;
            QTest::addRow("%s wrong header", command) << c << wrongHeader << 2;
        }
    }
    void exitCodes()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        const QString file = path("exit code.qvn");
        // The rows share one file name. Without the removal, the "missing" row would find the file
        // of the row before it.
        QFile::remove(file);
        // isNull() and not isEmpty(): a null array means that no file is to be made, while an
        // empty one would still make a file of zero bytes.
        if (!bytes.isNull())
            writeFile(file, bytes);
        const CliRun run = runCommand({command, file});
        QCOMPARE(run.code, code);
        if (code == 0) {
            QVERIFY(!run.out.isEmpty());
            QCOMPARE(run.err, QString());
        } else {
            // A failing command prints nothing on standard output, so a damaged file never yields
            // half a tree that a script could take for the whole. The message has to name the
            // file.
            QCOMPARE(run.out, QString());
            QVERIFY2(run.err.contains(QStringLiteral("exit code.qvn")), qPrintable(run.err));
        }
    }

    void checkSummarises()
    {
        const CliRun run = runCommand({"check", path("sample.qvn")});
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.contains(QStringLiteral("good: 3 notebooks, 5 note pages, %1 bytes").arg(sampleFile().size())),
                 qPrintable(run.out));
    }

    void resaveOfAWrittenFileIsIdentical()
    {
        // A file as the program writes it: read and write the sample once.
        const LoadedNotes sample = readNotesFile(path("sample.qvn"));
        // The sample's nodes are out of order, so its own bytes are no measure for a resave. One
        // pass through reader and writer gives a file in the writer's form, and only from there
        // must another pass change nothing.
        QVERIFY2(!sample.error, qPrintable(sample.error.message));
        const QString written = path("written.qvn");
        QVERIFY(writeNotesFile(written, sample.tree, sample.focus, {}).ok);

        const QString again = path("resaved.qvn");
        const CliRun run = runCommand({"resave", written, again});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(readFile(again), readFile(written));
    }

    void resaveFailures()
    {
        // Damaged input: nothing written.
        const QString cut = path("cut.qvn");
        writeFile(cut, sampleFile().left(300));
        const QString out = path("not written.qvn");
        CliRun run = runCommand({"resave", cut, out});
        QCOMPARE(run.code, 1);
        QVERIFY(!QFile::exists(out));

        // Output that cannot be written.
        const QString folder = path("a folder.qvn");
        // A folder already sitting under the output's name cannot be opened for writing, whatever
        // rights the user running the tests has. The input is good, so 4 can only come from the
        // output.
        QVERIFY(QDir().mkpath(folder));
        run = runCommand({"resave", path("sample.qvn"), folder});
        QCOMPARE(run.code, 4);
        QVERIFY2(run.err.contains(QStringLiteral("a folder.qvn")), qPrintable(run.err));
    }

    void textOfANote_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("errorMentions");

        // Node 3 is the rich note. The rule becomes 80 hyphens on a line of its own, the two runs
        // of the last paragraph join without a gap, and the centring leaves no trace.
        QTest::newRow("native body") << "3" << 0
                                     << QStringLiteral("Line one\n") + QString(80, u'-') +
                QStringLiteral("\nLine tw\u00F6\n")
                                     << QString();
        // The stored \r\n comes out as \n, and the last line gets a line end it did not have. By
        // the same rule a note without a body prints one empty line rather than nothing.
        QTest::newRow("plain text body") << "2" << 0 << "plain\nsecond\n" << QString();
        QTest::newRow("note without a body") << "5" << 0 << "\n" << QString();
        QTest::newRow("last node") << "7" << 0 << "zz\n" << QString();
        // A body that cannot be decoded is damage in the file (1); an index that names no note
        // page is a wrong argument (3).
        QTest::newRow("damaged body") << "1" << 1 << QString() << "broken";
        QTest::newRow("a notebook") << "0" << 3 << QString() << "notebook";
        QTest::newRow("a notebook inside") << "4" << 3 << QString() << "notebook";
        // The sample has eight nodes, 0 to 7, so 8 is the first index past the end.
        QTest::newRow("past the last node") << "8" << 3 << QString() << "8";
        QTest::newRow("negative") << "-1" << 3 << QString() << "-1";
        QTest::newRow("not a number") << "x" << 3 << QString() << "\"x\"";
    }
    void textOfANote()
    {
        QFETCH(QString, index);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, errorMentions);
        const CliRun run = runCommand({"text", path("sample.qvn"), index});
        QCOMPARE(run.code, code);
        QCOMPARE(run.out, out);
        if (errorMentions.isEmpty())
            QCOMPARE(run.err, QString());
        else
            QVERIFY2(run.err.contains(errorMentions), qPrintable(run.err));
    }

    // A name that is not valid UTF-8 is opened by its bytes; given only as
    // text, the reason is its name, never that the file is missing.
    void namesThatAreNotText()
    {
        // A lone \xE9 followed by a dot is not valid UTF-8. The path is put together as bytes,
        // because going through QString would lose exactly the byte this test is about.
        const QByteArray native = QFile::encodeName(m_tempDir.path()) + "/caf\xE9.qvn";
        QVERIFY(!nameIsRepresentable(native));
        QFile file;
        // The file is created with the system call, since QFile would take its name as a QString.
        // QFile then adopts the descriptor, and AutoCloseHandle makes file.close() close it as
        // well.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write(sampleFile());
        file.close();

        const QString shown = QFile::decodeName(native);
        // The native list repeats "check" so that its entries line up with the text arguments. The
        // text form of the name cannot lead back to the file; the bytes can.
        const CliRun run = runCommand({"check", shown}, {"check", native});
        QCOMPARE(run.code, int(cli::ExitOk));
        QVERIFY2(run.out.contains(QStringLiteral("good: 3 notebooks")), qPrintable(run.out));

        const CliRun asText = runCommand({"check", shown});
        QCOMPARE(asText.code, int(cli::ExitNotNotesFile));
        QVERIFY2(asText.err.contains(QStringLiteral("its name holds characters that cannot be read")),
                 qPrintable(asText.err));
        QVERIFY(!asText.err.contains(QStringLiteral("does not exist")));
        ::unlink(native.constData());
    }

    void exportWritesWhatTheWriterWrites()
    {
        // The expected files come from exportNote() itself, so this checks that the command picks
        // the right note, format and output, not what each format looks like. Going over
        // exportFormats() brings a newly added format into the test without a change here.
        const NoteBody rich = decodeBody(richNoteBody()).body;
        for (const ExportFormatInfo &info : exportFormats()) {
            const QString out = path("exported.") + info.name;
            const CliRun run = runCommand({"export", path("sample.qvn"), "3", info.name, out});
            QCOMPARE(run.code, 0);
            QCOMPARE(run.err, QString());
            const QString direct = path("direct.") + info.name;
            QVERIFY(exportNote(rich, info.format, direct).ok);
            QCOMPARE(readFile(out), readFile(direct));
        }
        // A body without the signature is exported as its text.
        const QString out = path("plain.txt");
        QCOMPARE(runCommand({"export", path("sample.qvn"), "2", "txt", out}).code, 0);
        // The exported text file has \r\n line ends, also after the last line, whereas `text`
        // prints the same note with \n.
        QCOMPARE(readFile(out), QByteArray("plain\r\nsecond\r\n"));
    }

    // Lists, headings and links go out of the command line as the window
    // writes them, each format byte for byte.
    void exportWritesVersion2AsTheWriterDoes()
    {
        const NoteBody structured = structuredBody();
        writeFile(path("structured.qvn"),
                  NotesFileBuilder(0).notebook("Book", 0, true).note("structured", 1, encodeBody(structured)).bytes());
        for (const ExportFormatInfo &info : exportFormats()) {
            const QString out = path("structured-out.") + info.name;
            const CliRun run = runCommand({"export", path("structured.qvn"), "1", info.name, out});
            QCOMPARE(run.code, 0);
            const QString direct = path("structured-direct.") + info.name;
            QVERIFY(exportNote(structured, info.format, direct).ok);
            QCOMPARE(readFile(out), readFile(direct));
            // Two empty files would compare equal too; the size rules out that both sides wrote
            // nothing.
            QVERIFY(readFile(out).size() > 100);
        }
    }

    // Attached files from the command line: text names them, search finds
    // their names, an HTML export writes them beside the page.
    void attachedFiles()
    {
        NoteBody body = NoteBody::fromPlainText(QStringLiteral("minutes "));
        body.paragraphs[0].items.push_back(
            Attachment{QStringLiteral("budget.ods"), QByteArray("PK\x03\x04 sheet", 10)});
        writeFile(path("attached.qvn"),
                  NotesFileBuilder(0).notebook("Book", 0, true).note("page", 1, encodeBody(body)).bytes());
        const CliRun text = runCommand({"text", path("attached.qvn"), "1"});
        QCOMPARE(text.code, 0);
        QCOMPARE(text.out, QStringLiteral("minutes [attached: budget.ods]\n"));
        // "minutes " is 8 characters long, so the attachment stands at offset 8, and that is what
        // a hit at the start of its name reports. The offset counts in the note, not in the output
        // of `text`, where "budget" would begin at 19 after "[attached: ".
        QCOMPARE(runCommand({"search", path("attached.qvn"), "budget"}).out, QStringLiteral("1\tBook\\page\\\t0\t8\n"));
        // Only the name of an attachment is searched. "sheet" occurs in its contents alone and so
        // is not found.
        QCOMPARE(runCommand({"search", path("attached.qvn"), "sheet"}).code, 5);
        const CliRun html = runCommand({"export", path("attached.qvn"), "1", "html", path("attached.html")});
        QCOMPARE(html.code, 0);
        // The attachment is written under the page's base name, a hyphen and its own name, and the
        // page links to it by that relative name.
        QCOMPARE(readFile(path("attached-budget.ods")), QByteArray("PK\x03\x04 sheet", 10));
        QVERIFY(readFile(path("attached.html")).contains("href=\"attached-budget.ods\""));
    }

    void exportFailures_data()
    {
        QTest::addColumn<QStringList>("operands"); // after FILE
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("errorMentions");
        QTest::newRow("unknown format") << QStringList{"3", "pdf", "out.pdf"} << 3 << "\"pdf\"";
        QTest::newRow("a notebook") << QStringList{"0", "rtf", "out.rtf"} << 3 << "notebook";
        QTest::newRow("damaged body") << QStringList{"1", "rtf", "out.rtf"} << 1 << "broken";
        QTest::newRow("past the last node") << QStringList{"8", "txt", "out.txt"} << 3 << "8";
        // The folder in this path is never created, so opening the output fails although note and
        // format are fine.
        QTest::newRow("unwritable output") << QStringList{"3", "html", "no folder/out.html"} << 4 << "no folder";
    }
    void exportFailures()
    {
        QFETCH(QStringList, operands);
        QFETCH(int, code);
        QFETCH(QString, errorMentions);
        // path() takes a C string. The temporary from toUtf8() lives until the end of this
        // statement, long enough for path() to make its own string from it.
        const QString out = path(operands[2].toUtf8().constData());
        const CliRun run = runCommand({"export", path("sample.qvn"), operands[0], operands[1], out});
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(errorMentions), qPrintable(run.err));
        // Holds for every row, whether the refusal came from the arguments, the note's body or the
        // output itself.
        QVERIFY(!QFile::exists(out));
    }

    void help()
    {
        // Help that was asked for goes to standard output with 0; wrongUsage() expects the usage
        // text on standard error with 3.
        const CliRun run = runCommand({"--help"});
        QCOMPARE(run.code, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("Usage:")));
        for (const char *command : {"tree", "check", "resave", "text", "export"})
            QVERIFY2(run.out.contains(QLatin1String(command)), command);
        QCOMPARE(run.err, QString());
    }

    // Every hit in walk order: tree line, path, paragraph, offset.
    void search_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");

        // Found in paragraph 2 of the rich note, across the border between its two runs. The rule
        // counts as paragraph 1, so the text after it is not 1 but 2.
        QTest::newRow("any case, across formats") << QStringList{} << "LINE TW" << 0 << "3\tCaf\u00E9\\rich\\\t2\t0\n";
        QTest::newRow("every hit") << QStringList{} << "line" << 0
                                   << "3\tCaf\u00E9\\rich\\\t0\t0\n3\tCaf\u00E9\\rich\\\t2\t0\n";
        QTest::newRow("match case") << QStringList{"--match-case"} << "Line" << 0
                                    << "3\tCaf\u00E9\\rich\\\t0\t0\n3\tCaf\u00E9\\rich\\\t2\t0\n";
        QTest::newRow("match case, other case") << QStringList{"--match-case"} << "LINE" << 5 << "";
        // The only z's in a body are in "zz", which is no whole word "z". The note called "z note"
        // gives no hit either: names of notes are not searched.
        QTest::newRow("whole word") << QStringList{"--whole-word"} << "z" << 5 << "";
        QTest::newRow("a plain-text note, whole word and case")
            << QStringList{"--whole-word", "--match-case"} << "zz" << 0 << "7\tZeta\\z note\\\t0\t0\n";
        QTest::newRow("second line of an imported note")
            << QStringList{} << "second" << 0 << "2\tCaf\u00E9\\plain\\\t1\t0\n";
        QTest::newRow("not found") << QStringList{} << "absent" << 5 << "";
        // ^ matches at the start of each paragraph, not just of the note, so "plain" and "second"
        // are separate hits in paragraphs 0 and 1.
        QTest::newRow("a regular expression") << QStringList{"--regex"} << "^[ps]\\w+" << 0
                                              << "2\tCaf\u00E9\\plain\\\t0\t0\n2\tCaf\u00E9\\plain\\\t1\t0\n";
        QTest::newRow("a regular expression, match case") << QStringList{"--regex", "--match-case"} << "L.ne" << 0
                                                          << "3\tCaf\u00E9\\rich\\\t0\t0\n3\tCaf\u00E9\\rich\\\t2\t0\n";
        QTest::newRow("the count") << QStringList{"--count"} << "e" << 0 << "4\n";
        QTest::newRow("the count of a regular expression") << QStringList{"--count", "--regex"} << "z+" << 0 << "1\n";
        // The count is printed even when it is 0, yet the exit code still says that nothing was
        // found.
        QTest::newRow("the count of nothing") << QStringList{"--count"} << "absent" << 5 << "0\n";
    }

    // A pattern that can never be found is wrong arguments, said before the file is read.
    void searchRefusesBadPatterns_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("errorMentions");
        // missing.qvn does not exist, and a missing file alone would give 2, so the 3 expected
        // here shows that the pattern was judged first. Both broken patterns are two characters
        // long and fail at their end, which counted from 1 is place 3.
        QTest::newRow("search, not compiled") << QStringList{"search", "missing.qvn", "(a", "--regex"} << "at 3";
        QTest::newRow("replace, not compiled")
            << QStringList{"replace", "missing.qvn", "a[", "b", "--regex", "out.qvn"} << "at 3";
        QTest::newRow("unknown option") << QStringList{"search", "missing.qvn", "a", "--regexp"} << "Usage";
        QTest::newRow("replace without OUT") << QStringList{"replace", "missing.qvn", "a", "b"} << "Usage";
    }
    void searchRefusesBadPatterns()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errorMentions);
        const CliRun run = runCommand(arguments);
        QCOMPARE(run.code, 3);
        QVERIFY2(run.err.contains(errorMentions), qPrintable(run.err));
    }

    // Replace writes OUT with every hit replaced, leaves FILE and the notes
    // that cannot be read, and goes over FILE itself only as a save does.
    void replaceWritesANewFile()
    {
        const QString in = path("replace-in.qvn");
        writeFile(in, sampleFile());
        const QString out = path("replace-out.qvn");
        CliRun run = runCommand({"replace", in, "line", "row", out});
        QCOMPARE(run.code, 0);
        // Without an option the case is ignored, so "line" finds "Line" in paragraphs 0 and 2 of
        // the rich note: two hits, one note. The undecodable note is reported, but the command
        // still succeeds.
        QCOMPARE(run.out, QStringLiteral("2 hits replaced in 1 note\n1 note could not be read (left unchanged)\n"));
        QCOMPARE(readFile(in), sampleFile());
        QCOMPARE(runCommand({"text", out, "3"}).out,
                 QStringLiteral("row one\n%1\nrow tw\u00F6\n").arg(QString(80, u'-')));
        QCOMPARE(runCommand({"search", out, "line", "--count"}).out, QStringLiteral("0\n"));
        QCOMPARE(runCommand({"check", out}).code, 0);

        // FILE and OUT are the same here. $ matches at the end of every paragraph, so both lines
        // of the plain note are wrapped, with \1 putting the captured word back.
        run = runCommand({"replace", in, "(\\w+)\\r?$", "<\\1>", "--regex", in});
        QCOMPARE(run.code, 0);
        QCOMPARE(runCommand({"text", in, "2"}).out, QStringLiteral("<plain>\n<second>\n"));

        // With no hit there is nothing to write: the code is that of an unsuccessful search, and
        // OUT is not created as a mere copy.
        run = runCommand({"replace", in, "absent", "x", out + "2"});
        QCOMPARE(run.code, 5);
        QVERIFY(!QFile::exists(out + "2"));
    }
    // The rows are those of search_data() further up; the two are paired by name, not by where
    // they stand.
    void search()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QString, out);
        const CliRun run = runCommand(QStringList{"search", path("sample.qvn"), text} + options);
        QCOMPARE(run.code, code);
        QCOMPARE(run.out, out);
        // Also true although the sample holds a note that cannot be decoded: `search` passes over
        // it without a message.
        QCOMPARE(run.err, QString());
    }

    // export-all writes the whole document or the notebook on a tree line,
    // and refuses what it cannot do without writing anything.
    void exportAllWritesTheDocumentOrANotebook_data()
    {
        QTest::addColumn<QStringList>("operands");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("site") << QStringList{"site"} << 0 << QStringList{"Café/rich.html", "index.html"};
        QTest::newRow("a notebook as Markdown")
            << QStringList{"markdown", "0"} << 0 << QStringList{"broken.md", "plain.md", "rich.md", "sub/empty.md"};
        QTest::newRow("an unknown format") << QStringList{"epub"} << 3 << QStringList{};
        QTest::newRow("a note page's line") << QStringList{"markdown", "1"} << 3 << QStringList{};
        QTest::newRow("no such line") << QStringList{"markdown", "99"} << 3 << QStringList{};
        QTest::newRow("not a line number") << QStringList{"markdown", "x"} << 3 << QStringList{};
    }
    void exportAllWritesTheDocumentOrANotebook()
    {
        QFETCH(QStringList, operands);
        QFETCH(int, code);
        QFETCH(QStringList, files);
        // The output is named after the row, so no row meets a folder left by another, which would
        // be refused as already there.
        const QString out = path("all-" + QByteArray(QTest::currentDataTag()).replace(' ', '-'));
        QStringList arguments{"export-all", operands.first(), path("sample.qvn")};
        // The tree line is optional and goes between FILE and OUT; with only a format given,
        // mid(1) is empty and adds nothing.
        arguments << operands.mid(1) << out;
        const CliRun run = runCommand(arguments);
        QCOMPARE(run.code, code);
        QCOMPARE(run.err.isEmpty(), code == 0);
        for (const QString &file : files)
            QVERIFY2(QFileInfo(out + u'/' + file).isFile(), qPrintable(file));
        QCOMPARE(QFileInfo::exists(out), code == 0);
        if (code != 0)
            return;
        // A second run finds the folder there and leaves it alone.
        const CliRun again = runCommand(arguments);
        QCOMPARE(again.code, 4);
        QVERIFY(again.err.contains(QStringLiteral("already there")));
    }

    // The PDF needs fonts: the program starts what lays out text itself.
    void exportAllWritesAPdf()
    {
        const QString out = path("all.pdf");
        const ProgramRun run = runProgram(QStringLiteral(CORVANTA_CLI), {"export-all", "pdf", path("sample.qvn"), out});
        QCOMPARE(run.code, 0);
        QVERIFY(readFile(out).startsWith("%PDF"));
    }

    void textBackupIsWhatTheCoreRenders()
    {
        const QString out = path("backup.txt");
        CliRun run = runCommand({"text-backup", path("sample.qvn"), out});
        QCOMPARE(run.code, 0);
        const LoadedNotes sample = readNotesFile(path("sample.qvn"));
        // Rendered in memory from the same tree and the same path. The path matters because the
        // first line of the backup contains it.
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        renderTextBackup(expected, sample.tree, path("sample.qvn"));
        QCOMPARE(readFile(out), expected.data());
        QVERIFY(expected.data().startsWith("Kelu - Corvanta v1.0 - " + QFile::encodeName(path("sample.qvn")) + "\r\n"));

        run = runCommand({"text-backup", path("sample.qvn"), path("no such folder/backup.txt")});
        QCOMPARE(run.code, 4);
        QVERIFY(run.err.contains("no such folder"));
    }

    // OUT never names the notes file the version is made of, nor its .bak:
    // a slip of the keyboard must not turn the notes into plain text.
    void textBackupNeverReplacesItsNotesFile()
    {
        const QByteArray notes = readFile(path("sample.qvn"));
        writeFile(path("sample.bak"), notes);
        // The third spelling leads to the same file by a different string, so comparing the paths
        // as text would not be enough to protect it.
        for (const QString &out : {path("sample.qvn"), path("sample.bak"), path("./sample.qvn")}) {
            const CliRun run = runCommand({"text-backup", path("sample.qvn"), out});
            QCOMPARE(run.code, 4);
            QVERIFY2(run.err.contains("would take the place of the notes file"), qPrintable(run.err));
        }
        QCOMPARE(readFile(path("sample.qvn")), notes);
        QCOMPARE(readFile(path("sample.bak")), notes);
        QFile::remove(path("sample.bak"));
    }

    // The version comes from the project() line of the build, the one place
    // it is written down.
    void version()
    {
        for (const char *option : {"--version", "-V"}) {
            const CliRun run = runCommand({option});
            QCOMPARE(run.code, 0);
            QCOMPARE(run.out, QStringLiteral("corvanta-cli (Corvanta) " CORVANTA_PROJECT_VERSION "\n"));
            QCOMPARE(run.err, QString());
        }
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Where a.qvn is named, it is never opened: the arguments are refused before any file
        // matters, or a missing file would turn the 3 into 2.
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("no file") << QStringList{"tree"};
        QTest::newRow("one too many") << QStringList{"tree", "a.qvn", "b.qvn"};
        QTest::newRow("unknown command") << QStringList{"show", "a.qvn"};
        QTest::newRow("resave without OUT") << QStringList{"resave", "a.qvn"};
        QTest::newRow("text without INDEX") << QStringList{"text", "a.qvn"};
        QTest::newRow("export without OUT") << QStringList{"export", "a.qvn", "1", "rtf"};
        QTest::newRow("help with more") << QStringList{"--help", "tree"};
        QTest::newRow("search without TEXT") << QStringList{"search", "a.qvn"};
        QTest::newRow("search with a third operand") << QStringList{"search", "a.qvn", "x", "y"};
        QTest::newRow("text-backup without OUT") << QStringList{"text-backup", "a.qvn"};
        QTest::newRow("version with more") << QStringList{"--version", "a.qvn"};
    }
    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        const CliRun run = runCommand(arguments);
        QCOMPARE(run.code, 3);
        QCOMPARE(run.out, QString());
        QVERIFY(run.err.contains(QStringLiteral("Usage:")));
    }

    // The real program under a limit on its memory (ulimit -v), from just
    // enough to start up to enough for the whole file: at every limit it
    // either does its work or says memory ran short and exits as for a file
    // it cannot read, never aborting; and nothing half written is left.
    void runningShortOfMemory_data()
    {
        // FILE and OUT are replaced by real paths in the test, each as part of whole arguments.
        QTest::addColumn<QStringList>("command");
        QTest::newRow("check") << QStringList{"check", "FILE"};
        QTest::newRow("search") << QStringList{"search", "FILE", "needle"};
        QTest::newRow("text-backup") << QStringList{"text-backup", "FILE", "OUT"};
    }
    void runningShortOfMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer's shadow memory does not fit under a memory limit");
#endif
        QFETCH(QStringList, command);
        const QString big = path("big.qvn");
        // Built once and kept for the other rows, as the file is large and the commands only read
        // it.
        if (!QFile::exists(big))
            writeFile(big, manyNotes());
        const QString out = path("big.txt");
        command.replaceInStrings(QStringLiteral("FILE"), big).replaceInStrings(QStringLiteral("OUT"), out);
        const qint64 startUp = smallestLimitToStart();
        QVERIFY(startUp > 0);
        const qint64 fileKb = QFileInfo(big).size() / 1024;
        QFile::remove(out);
        // Taken after OUT is removed and before the first limited run. A refused run must leave
        // exactly this list, so a partial OUT or a forgotten temporary file in the folder shows
        // up.
        const QStringList entries = entriesOf(m_tempDir.path());
        int refused = 0;
        int done = 0;
        // The limit climbs from bare start-up by a quarter of the file's size each time, up to
        // four times that size on top: about 17 runs, dense enough to hit failures at different
        // stages of the work.
        for (qint64 limit = startUp; limit <= startUp + 4 * fileKb; limit += fileKb / 4) {
            QFile::remove(out);
            const ProgramRun run = runLimited(limit, command);
            const QString at = QStringLiteral("at %1 KiB: exit %2, %3").arg(limit).arg(run.code).arg(run.err);
            if (run.code == cli::ExitNotNotesFile) {
                QVERIFY2(run.err.contains(QStringLiteral("not enough memory"), Qt::CaseInsensitive), qPrintable(at));
                QCOMPARE(entriesOf(m_tempDir.path()), entries);
                ++refused;
            } else {
                // ExitNotFound counts as work done: "needle" is in none of the notes, so a search
                // that gets through the file ends with it.
                QVERIFY2(run.code == cli::ExitOk || run.code == cli::ExitNotFound, qPrintable(at));
                ++done;
            }
        }
        // Both kinds of outcome must occur. Otherwise the limits all lay on one side of the edge
        // and the loop proved nothing about the other.
        QVERIFY(refused > 0);
        QVERIFY(done > 0);
    }

    // The merge as a git merge driver: 0 when clean, 1 when a copy was
    // kept, more on failure; OUT is written in every case but the last.
    void mergeExitCodes_data()
    {
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("merged");
        const auto file = [](const char *outline) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            writeNotes(buffer, treeOf(QString::fromUtf8(outline)), nullptr);
            return buffer.data();
        };
        // The base is a/b/c and ours a2/b/c. Theirs changes a different line, so both changes fit
        // together; in the next row both sides change the first line, ours stays in place and
        // theirs is kept as a copy.
        QTest::newRow("clean") << file("N#1:Plan = a/b/c2\n") << 0 << "N#1:Plan = a2/b/c2\n";
        QTest::newRow("a copy kept") << file("N#1:Plan = a3/b/c\n") << 1 << "N#1:Plan = a2/b/c\n";
        QTest::newRow("not a notes file") << QByteArray("plain text") << 2 << QString();
        QTest::newRow("damaged") << file("N#1:Plan = a/b/c2\n").chopped(3) << 2 << QString();
    }
    void mergeExitCodes()
    {
        QFETCH(QByteArray, theirs);
        QFETCH(int, code);
        QFETCH(QString, merged);
        QVERIFY(writeNotesFile(path("base.qvn"), treeOf("N#1:Plan = a/b/c"), nullptr, {}).ok);
        QVERIFY(writeNotesFile(path("ours.qvn"), treeOf("N#1:Plan = a2/b/c"), nullptr, {}).ok);
        writeFile(path("theirs.qvn"), theirs);
        // The rows share their file names. An OUT left by an earlier row would make the failing
        // rows look as if they had written one.
        QFile::remove(path("out.qvn"));
        const CliRun run =
            runCommand({"merge", path("base.qvn"), path("ours.qvn"), path("theirs.qvn"), path("out.qvn")});
        QCOMPARE(run.code, code);
        if (merged.isEmpty()) {
            QVERIFY(!run.err.isEmpty());
            QVERIFY(!QFile::exists(path("out.qvn")));
            return;
        }
        const LoadedNotes out = readNotesFile(path("out.qvn"));
        QVERIFY(!out.error);
        // Only the first line of the outline is compared, as a kept copy adds a further note whose
        // name is not fixed.
        QCOMPARE(outlineOf(out.tree).section(u'\n', 0, 0), merged.trimmed());
        QCOMPARE(run.out.startsWith(QStringLiteral("1 note changed elsewhere")), true);
        QCOMPARE(run.out.contains(QStringLiteral("kept as a copy: Plan (changed elsewhere, ")), code == 1);
    }

    void diffListsWhatChanged()
    {
        QVERIFY(writeNotesFile(path("a.qvn"),
                               treeOf("B#1:Work\n  N#2:Plan = a/b/c\n  N#3:Todo = x\n  N#4:Old = o\nB#5:Home\n"),
                               nullptr, {})
                    .ok);
        QVERIFY(writeNotesFile(path("b.qvn"),
                               treeOf("B#1:Work\n  N#2:Goals = a/b2/c\n  N#6:New = n\nB#5:Home\n  N#3:Todo = x\n"),
                               nullptr, {})
                    .ok);
        // Notes are matched by number, not name: 2 is reported as renamed and then edited under
        // its new name, 3 as moved, while 4 exists only before and 6 only after. Notebook 5 is
        // unchanged and not listed.
        const QString expected = "removed\tWork\\Old\\\n"
                                 "renamed\tWork\\Plan\\\tGoals\n"
                                 "edited\tWork\\Goals\\\n"
                                 "\t- b\n"
                                 "\t+ b2\n"
                                 "moved\tWork\\Todo\\\tHome\\Todo\\\n"
                                 "added\tWork\\New\\\n";
        QCOMPARE(runCommand({"diff", path("a.qvn"), path("b.qvn")}).out, expected);
        // As git calls a diff command: path, then name, hash and mode of each side.
        const CliRun asGit =
            runCommand({"diff", "notes.qvn", path("a.qvn"), "0", "100644", path("b.qvn"), "1", "100644"});
        QCOMPARE(asGit.code, 0);
        QCOMPARE(asGit.out, expected);
        // git gives /dev/null for a side that does not exist. It has to be read as a document
        // without notes, not refused as no notes file.
        QVERIFY(runCommand({"diff", "/dev/null", path("b.qvn")}).out.startsWith("added\tHome\\\n"));
    }

private:
    // Only forms the name, taken as UTF-8; nothing is created.
    QString path(const char *name) const
    {
        return m_tempDir.filePath(QString::fromUtf8(name));
    }

    // Forty megabytes in forty thousand notes, in notebooks of a hundred.
    static QByteArray manyNotes()
    {
        NotesFileBuilder file;
        // The line is 41 bytes long, so a body has 41 * 24 = 984 bytes and the 400 * 100 notes
        // hold 39,360,000 in all.
        const QByteArray body = QByteArray("a line of a note with a few words in it\r\n").repeated(24);
        for (int notebook = 0; notebook < 400; ++notebook) {
            file.notebook("Notebook " + QByteArray::number(notebook), 0);
            for (int note = 0; note < 100; ++note)
                file.note("Note " + QByteArray::number(note), 1, body);
        }
        return file.bytes();
    }

    // corvanta-cli COMMAND under `ulimit -v limitKb`.
    static ProgramRun runLimited(qint64 limitKb, const QStringList &command)
    {
        // The shell sets the limit for itself alone and then becomes the program through exec, so
        // the test process is unaffected and the exit code is the program's own. The path arrives
        // as $0 and the arguments as "$@", which keeps names with spaces whole. && stops the
        // program from running without a limit if ulimit fails.
        const QString limited = QStringLiteral("ulimit -v %1 && exec \"$0\" \"$@\"").arg(limitKb);
        return runProgram(QStringLiteral("/bin/sh"),
                          QStringList{QStringLiteral("-c"), limited, QStringLiteral(CORVANTA_CLI)} + command);
    }

    // The least memory (in KiB, to within 4 MiB) the program starts up in.
    static qint64 smallestLimitToStart()
    {
        // In KiB: from 1 MiB to 4 GiB. If the program does not start even at the upper end, -1
        // tells the caller that no limit can be found.
        qint64 low = 1024, high = 4 << 20;
        if (runLimited(high, {QStringLiteral("--version")}).code != 0)
            return -1;
        // Halves the range while keeping one rule: the program has been seen to start at high.
        // From a gap of 4,193,280 this takes ten rounds to reach 4,095. Returning high and not low
        // gives the caller a limit that really worked.
        while (high - low > 4096) {
            const qint64 middle = (low + high) / 2;
            (runLimited(middle, {QStringLiteral("--version")}).code == 0 ? high : low) = middle;
        }
        return high;
    }

    // Deleted with all its contents when the test object goes, so tests need to remove files only
    // where a later row or test would trip over them.
    QTemporaryDir m_tempDir;
};

// Creates a QCoreApplication without any GUI, which is the instance initTestCase() hands to
// installTranslations().
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
