/*
 * Runs File › Export all in the real window and looks at what lands on disk. Every test starts
 * from a freshly written file with two notebooks of one note each, queues its answers in
 * m_prompts, triggers the command, and then checks the exported files along with the questions,
 * dialogs and messages noted in m_log. The temporary folder is shared by all tests, so each one
 * exports under a name of its own.
 */
#include "app/MainForm.h"
#include "notebody/BodyCodec.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using testing::NotesFileBuilder;

namespace {

QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

// Paths relative to the folder: "/t/out/Work/Plan.md" under "/t/out" gives "Work/Plan.md". The
// folder must come without a slash at its end, as one character more than its length is cut off.
// Sorting is needed because QDirIterator promises no order; capitals come first, so "Plan.html"
// stands before "index.html".
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

} // namespace

// File › Export all: the dialog's answers decide what is exported, as what,
// and whether what is there already is replaced.
class TestExportAllWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }
    // Writes the source file again and opens a new window for each test and data row.
    void init()
    {
        QVERIFY(m_dir.isValid());
        testing::writeFile(path(),
                           NotesFileBuilder(-1)
                               .notebook("Work", 0)
                               .note("Plan", 1, bodyOf(QStringLiteral("the plan")))
                               .notebook("Home", 0)
                               .note("Garden", 1, bodyOf(QStringLiteral("roses")))
                               .bytes());
        QVERIFY(openWindow(QStringList{path(), QStringLiteral("nosplash")}));
    }
    void cleanup() { m_form.reset(); }

    void theWholeDocumentOrTheFocusedNotebook_data()
    {
        // No to the question about the focused notebook means the whole document, Yes that
        // notebook alone. An empty "type" queues no filter, so the dialog's first entry, the web
        // site, is what gets exported.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("the whole document as Markdown") << mrNo << QStringLiteral("Markdown: a folder of .md files (*)")
                                                        << QStringList{"Home/Garden.md", "Work/Plan.md"};
        QTest::newRow("the notebook alone as a web site")
            << mrYes << QString() << QStringList{"Plan.html", "index.html", "style.css"};
    }
    void theWholeDocumentOrTheFocusedNotebook()
    {
        QFETCH(int, answer);
        QFETCH(QString, type);
        QFETCH(QStringList, files);
        // The question names the focused notebook, so "Work" has to have the focus before the
        // command runs.
        focus(QStringLiteral("Work"));
        // The row's name serves as the folder's name, which keeps one row's files out of the
        // other's listing.
        const QString out = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        m_prompts->answers = {answer};
        m_prompts->saveAnswers = {out};
        if (!type.isEmpty())
            m_prompts->saveFilterAnswers = {type};
        form().action("Exportall1")->trigger();
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY(m_log.questions.first().contains(QStringLiteral("\"Work\"")));
        // Qt parts the entries of a file dialog's filter with ";;".
        const QStringList entries = m_log.saveDialogs.first().filter.split(QStringLiteral(";;"));
        QCOMPARE(entries.size(), 3);
        QVERIFY(entries.contains(type) || type.isEmpty());
        // The dialog shows the web site first.
        QCOMPARE(m_log.selectedFilters.first(), entries.first());
        QVERIFY(m_log.messages.isEmpty());
        QCOMPARE(filesUnder(out), files);
    }

    void whatIsThereIsReplacedOnlyWhenTheUserSaysSo()
    {
        const QString out = m_dir.filePath(QStringLiteral("notes"));
        // The file already there has the suffix, while the name answered in the dialog has none.
        // The question can only come up if the export adds ".pdf" before it looks.
        testing::writeFile(out + QStringLiteral(".pdf"), "mine");
        const QString pdfEntry = QStringLiteral("PDF: one file (*.pdf)");
        m_prompts->answers = {mrNo};
        m_prompts->saveAnswers = {out};
        m_prompts->saveFilterAnswers = {pdfEntry};
        form().action("Exportall1")->trigger();
        // The one question is about replacing. Answered No, it must leave the old bytes as they
        // were.
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY(m_log.questions.first().contains(QStringLiteral("already there")));
        QCOMPARE(testing::readFile(out + QStringLiteral(".pdf")), QByteArray("mine"));

        // The same export again with Yes. The answers are assigned anew, so nothing left from the
        // first round can be taken by mistake.
        m_prompts->answers = {mrYes};
        m_prompts->saveAnswers = {out};
        m_prompts->saveFilterAnswers = {pdfEntry};
        form().action("Exportall1")->trigger();
        // A PDF file begins with "%PDF", so "mine" has been replaced by a real export.
        QVERIFY(testing::readFile(out + QStringLiteral(".pdf")).startsWith("%PDF"));
        QVERIFY(m_log.messages.isEmpty());
    }

    // The export says where it went and how many notes it wrote, once its
    // progress has closed.
    void theEndIsToldInTheStatusBar()
    {
        const QString out = m_dir.filePath(QStringLiteral("told"));
        m_prompts->answers = {mrNo};
        m_prompts->saveAnswers = {out};
        form().action("Exportall1")->trigger();
        QVERIFY(m_log.messages.isEmpty());
        const QString told = status(StatusPanels::Message);
        // Plan and Garden make two, so both notebooks were exported.
        QVERIFY2(told.contains(QStringLiteral("2 notes exported")), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(out)), qPrintable(told));
        // The list of top-level widgets includes hidden ones, so a progress dialog may still
        // exist, but must not be visible.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog *>(widget) || !widget->isVisible());
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("notes.qvn")); }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestExportAllWindow)
#include "test_exportall_window.moc"
