// Exporting and printing the shown note from the window: the dialogs asked
// for, what they keep from one use to the next, what is written or printed,
// and what the user is told when there is nothing to send out or it fails.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "editor/NoteOutput.h"
#include "notebody/BodyCodec.h"
#include "passes/NoteExport.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "ImageBytes.h"
#include "PdfTools.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvanta;
using namespace testing;

namespace {

const QStringList ExportTypes{"RTF Files (*.rtf)", "Text (*.txt)", "Unicode Text (*.txt)", "Plain HTML (*.htm *.html)",
                              "HTML with stylesheet (*.htm *.html)"};

QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

} // namespace

class TestNoteOutput : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        writeFile(path("notes.qvn"),
                  NotesFileBuilder(-1)
                      .notebook("Work", 0)
                      .note("Ideas", 1, bodyOf(QStringLiteral("first idea")))
                      .note("Broken", 1, QByteArray("CVNB\x02\x00\x00\x00", 8))
                      .bytes());
        QVERIFY(openWindow({path("notes.qvn"), QStringLiteral("nosplash")}));
    }

    void cleanup()
    {
        m_form.reset();
        emptyFolder(m_dir.path());
    }

    void exportKeepsTypeAndFolderFromTheLastExport()
    {
        focus("Ideas");
        QTextCursor cursor = form().rve()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" and more"));

        // The first export starts in the notes file's folder with the first type.
        m_prompts->saveAnswers = {path("idea.txt")};
        m_prompts->saveFilterAnswers = {ExportTypes[1]};
        form().action("Exportnotetoafile1")->trigger();
        QCOMPARE(m_log.saveDialogs.size(), 1);
        const FileDialogRequest &request = m_log.saveDialogs[0];
        QCOMPARE(request.title, QStringLiteral("Save note as"));
        QCOMPARE(request.filter.split(QStringLiteral(";;")), ExportTypes);
        QCOMPARE(request.folder, m_dir.path());
        QCOMPARE(m_log.selectedFilters[0], ExportTypes[0]);
        // The note as it is in the editor, typing included.
        QCOMPARE(readFile(path("idea.txt")), QByteArray("first idea and more\r\n"));

        QVERIFY(QDir().mkpath(path("web")));
        m_prompts->saveAnswers = {path("web/idea.html")};
        m_prompts->saveFilterAnswers = {ExportTypes[3]};
        form().action("Exportnotetoafile1")->trigger();
        QVERIFY(readFile(path("web/idea.html")).contains("first idea and more"));

        // The next dialog shows that type and folder; cancelling writes nothing.
        const QStringList before = entriesOf(m_dir.path());
        form().action("Exportnotetoafile1")->trigger();
        QCOMPARE(m_log.saveDialogs.size(), 3);
        QCOMPARE(m_log.selectedFilters[2], ExportTypes[3]);
        QCOMPARE(m_log.saveDialogs[2].folder, path("web"));
        QCOMPARE(entriesOf(m_dir.path()), before);
        QCOMPARE(m_log.messages, QStringList());

        // Save as keeps its own title.
        form().action("Saveas1")->trigger();
        QCOMPARE(m_log.saveDialogs.last().title, QStringLiteral("Save as"));
    }

    void everyTypeWritesWhatTheCoreWrites()
    {
        focus("Ideas");
        const NoteBody stored = decodeBody(node("Ideas")->Content).body;
        for (const ExportFormatInfo &info : exportFormats()) {
            const QString file = path("out.") + info.name;
            m_prompts->saveAnswers = {file};
            m_prompts->saveFilterAnswers = {NoteOutput::filterOf(info.format)};
            form().action("Exportnotetoafile1")->trigger();
            const QString direct = path("direct.") + info.name;
            QVERIFY(exportNote(stored, info.format, direct).ok);
            QCOMPARE(readFile(file), readFile(direct));
        }
        QCOMPARE(m_log.messages, QStringList());
    }

    // The window's export is the command line's, byte for byte, pictures
    // converted to PNG included: they once carried the screen's 96 dpi from
    // the window and QImage's 100 from the command line.
    void theWindowExportsWhatTheCommandLineExports()
    {
        focus("Ideas");
        // A bitmap that says nothing of its density (its pixels per metre 0),
        // as many programs write them: QImage then makes one up.
        QByteArray bitmap = imageBytes(QSize(4, 3), Qt::red, "BMP");
        bitmap.replace(38, 8, QByteArray(8, '\0'));
        form().rve()->insertPicture(Picture{bitmap, "bmp"});
        form().action("Save1")->trigger();
        QVERIFY(!form().controller().document().isModified());
        QVERIFY(QDir().mkpath(path("window")));
        QVERIFY(QDir().mkpath(path("cli")));
        for (const auto &[name, format] : {std::pair{"html", ExportFormat::Html}, {"rtf", ExportFormat::Rtf}}) {
            const QString file = QStringLiteral("idea.") + QLatin1StringView(name);
            m_prompts->saveAnswers = {path("window/") + file};
            m_prompts->saveFilterAnswers = {NoteOutput::filterOf(format)};
            form().action("Exportnotetoafile1")->trigger();
            const ProgramRun cli = runProgram(QStringLiteral(CORVANTA_CLI),
                                              {QStringLiteral("export"), path("notes.qvn"), QStringLiteral("2"),
                                               QLatin1StringView(name), path("cli/") + file});
            QVERIFY2(cli.code == 0, qPrintable(cli.err));
        }
        const QStringList written = entriesOf(path("window"));
        QCOMPARE(written, (QStringList{"idea.html", "idea.rtf", "img-idea-1.png"}));
        QCOMPARE(entriesOf(path("cli")), written);
        for (const QString &file : written)
            QVERIFY2(readFile(path("window/") + file) == readFile(path("cli/") + file), qPrintable(file));
        // 96 dpi, the screen a note's pixels are drawn for, whatever screen
        // (or none) the program runs on.
        const QImage picture(path("cli/img-idea-1.png"));
        QCOMPARE(picture.size(), QSize(4, 3));
        QCOMPARE(picture.dotsPerMeterX(), 3780);
        QCOMPARE(picture.dotsPerMeterY(), 3780);
        QCOMPARE(m_log.messages, QStringList());
    }

    // The export of a private notes file is private, whatever the umask, in
    // every type (an HTML page's pictures too: the core's tests).
    void anExportTakesTheNotesFilePermissions()
    {
        QCOMPARE(::chmod(QFile::encodeName(path("notes.qvn")).constData(), 0600), 0);
        focus("Ideas");
        const mode_t previous = ::umask(0022);
        for (const ExportFormatInfo &info : exportFormats()) {
            m_prompts->saveAnswers = {path("out.") + info.name};
            m_prompts->saveFilterAnswers = {NoteOutput::filterOf(info.format)};
            form().action("Exportnotetoafile1")->trigger();
        }
        ::umask(previous);
        QCOMPARE(m_log.messages, QStringList());
        QStringList written;
        for (const QString &name : entriesOf(m_dir.path())) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(m_dir.filePath(name)).constData(), &st), 0);
            written << QStringLiteral("%1 %2").arg(name, QString::number(st.st_mode & 0777, 8));
        }
        QCOMPARE(written,
                 (QStringList{"notes.qvn 600", "out.css-html 600", "out.html 600", "out.rtf 600", "out.txt 600",
                              "out.utf16 600"}));
    }

    void anUntitledDocumentExportsFromTheDocumentsFolder()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        focus("Note 1");
        form().action("Exportnotetoafile1")->trigger();
        QCOMPARE(m_log.saveDialogs.size(), 1);
        QCOMPARE(m_log.saveDialogs[0].folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    void aFailedExportSaysWhichFileAndWhy()
    {
        focus("Ideas");
        m_prompts->saveAnswers = {path("gone/idea.rtf")};
        form().action("Exportnotetoafile1")->trigger();
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages[0].contains(path("gone/idea.rtf")), qPrintable(m_log.messages[0]));
        QVERIFY2(m_log.messages[0].contains(QStringLiteral("does not exist")), qPrintable(m_log.messages[0]));
    }

    void nothingToSendOut_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("told");
        QTest::newRow("a notebook") << "Work"
                                    << "Please choose a note page";
        QTest::newRow("a note that cannot be read") << "Broken"
                                                    << "cannot be read";
    }
    void nothingToSendOut()
    {
        QFETCH(QString, focused);
        QFETCH(QString, told);
        focus(focused);
        form().action("Exportnotetoafile1")->trigger();
        // The print commands are disabled for a notebook; the handler still refuses.
        form().Printnote1Click();
        QCOMPARE(m_log.messages.size(), 2);
        for (const QString &message : m_log.messages)
            QVERIFY2(message.contains(told), qPrintable(message));
        QCOMPARE(m_log.saveDialogs.size(), 0);
        QCOMPARE(m_log.printDialogs, 0);
    }

    void printsThroughThePageSetupAndPrintDialogs()
    {
        if (!havePdfTools())
            QSKIP("poppler-utils is not installed (scripts/deps installs it)");
        focus("Ideas");
        const QString pdf = path("idea.pdf");
        m_prompts->pageSetupAnswers = {[](QPrinter &printer) {
            printer.setPageSize(QPageSize(QPageSize::Letter));
            return true;
        }};
        form().action("Printersetup1")->trigger();
        m_prompts->printAnswers = {[&pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setCopyCount(2);
            return true;
        }};
        form().action("ToolButton23")->trigger();
        QCOMPARE(m_log.messages, QStringList());
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("612 x 792 pts (letter)"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Corvanta Printing"));
        // Both copies, whole ("fi" may come out as its ligature).
        for (int page : {1, 2})
            QVERIFY2(pdfPageText(pdf, page).contains(QStringLiteral("rst idea")), qPrintable(pdfPageText(pdf, page)));

        // A cancelled print dialog prints nothing.
        const QByteArray printed = readFile(pdf);
        QFile::remove(pdf);
        form().action("Printnote1")->trigger();
        QCOMPARE(m_log.printDialogs, 2);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!printed.isEmpty());
    }

private:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestNoteOutput)
#include "test_noteoutput.moc"
