// File › Restore an earlier version through the real window: the versions
// each save keeps, the dialog that lists them driven by keys, and the one
// chosen opened as a new untitled document, sealed still when the file was.

#include "app/MainForm.h"
#include "app/NotesFileController.h"
#include "core/MergeFixtures.h"
#include "dialogs/VersionsDialog.h"
#include "document/EarlierVersions.h"
#include "document/NotesFile.h"
#include "document/ProtectedNotes.h"
#include "editor/NoteEditor.h"
#include "ui/WindowDriver.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace corvanta;
using namespace testing;

namespace {

// The slash parts the page's two lines. With the caret at the end of the first, typing " first"
// makes the outline read "one first/two".
const QString Base = QStringLiteral("B#1:Work\n  N#2:Page = one/two\n");

// Made-up entries, newest first, in the order the dialog is expected to show them. The last number
// is the count of notes: 3, 2 and 1, so a row out of place would show. No file is made at these
// paths here.
std::vector<EarlierVersion> threeVersions()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return {{"/a", now, 2048, 1, 3}, {"/b", now.addSecs(-3600), 1024, 1, 2}, {"/c", now.addDays(-2), 10, 1, 1}};
}

} // namespace

// m_dir lasts for the whole run, so every test works at the same path. What one test saves would
// be seen by the next, were it not for cleanup().
class TestEarlierVersionsWindow : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareProtectedRun(); }
    // Runs before every test and data row. The file is written directly, not by the window's Save,
    // so a test starts with no versions. End puts the caret after "one", where the tests go on
    // typing.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeNotesFile(path(), treeOf(Base), nullptr, {}).ok);
        openPageOf(path());
        QTest::keyClick(form().rve(), Qt::Key_End);
    }
    // The window goes first, then the versions folder belonging to the path. Left in place, the
    // folder would spoil the next test's exact counts, such as the one version expected after the
    // first save.
    void cleanup()
    {
        m_form.reset();
        QDir(EarlierVersions().folderFor(path())).removeRecursively();
    }

    // "chosen" is a row counted from 0. Escape after Down still expects 1: rejecting the dialog
    // does not move the choice back, so a caller has to look at the result before it uses
    // chosen().
    void theDialogIsDrivenByKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("chosen");
        QTest::newRow("Enter takes the newest") << QList<int>{Qt::Key_Return} << int(QDialog::Accepted) << 0;
        QTest::newRow("Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << int(QDialog::Accepted) << 1;
        QTest::newRow("End, Enter") << QList<int>{Qt::Key_End, Qt::Key_Return} << int(QDialog::Accepted) << 2;
        QTest::newRow("Escape") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << int(QDialog::Rejected) << 1;
    }
    void theDialogIsDrivenByKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, result);
        QFETCH(int, chosen);
        // Shown with show() rather than exec(), so the test keeps control, sends the keys itself
        // and reads result() afterwards.
        VersionsDialog dialog(threeVersions(), &form());
        // The date, size and counts of each, newest first.
        QCOMPARE(dialog.list()->topLevelItemCount(), 3);
        // Column 3 holds the notes count and column 1 the size. The size is formatted by the same
        // QLocale call as expected here, so the check holds in any language.
        QCOMPARE(dialog.list()->topLevelItem(0)->text(3), QString("3"));
        QCOMPARE(dialog.list()->topLevelItem(1)->text(1), QLocale().formattedDataSize(1024));
        QVERIFY(!dialog.list()->topLevelItem(2)->text(0).isEmpty());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (int key : keys)
            QTest::keyClick(dialog.list(), Qt::Key(key));
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialog.chosen(), chosen);
    }

    void eachSaveKeepsAVersionThatOpensUntitled()
    {
        QTest::keyClicks(form().rve(), " first");
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        // Polled, since the version need not be there the moment the key press returns.
        QTRY_COMPARE(EarlierVersions().list(path()).size(), size_t(1));
        // Lets the clock move on between the saves, so the two versions differ in time and "newest
        // first" has one answer.
        QTest::qWait(2);
        QTest::keyClicks(form().rve(), " second");
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(EarlierVersions().list(path()).size(), size_t(2));
        const QByteArray saved = readFile(path());
        // Row 1 is the older of the two versions. Row 0 would hold "one first second", so the
        // outline "one first/two" below proves that the first save's text was opened.
        m_prompts->versionAnswers = {1};
        form().action("Restoreanearlierversion1")->trigger();
        QCOMPARE(m_log.versionLists.size(), 1);
        QCOMPARE(m_log.versionLists.first().size(), size_t(2));
        QCOMPARE(m_log.versionLists.first().front().notes, 1);
        Document &doc = form().controller().document();
        // The restored text belongs to no file yet and counts as unsaved.
        QVERIFY(doc.isUntitled());
        QVERIFY(doc.isModified());
        QCOMPARE(bodyOutline(node("Page")->Content), QString("one first/two"));
        // The notes file itself is as it was saved last.
        QCOMPARE(readFile(path()), saved);
    }

    void aProtectedFileSVersionsStaySealed()
    {
        QString typed = QStringLiteral("versions");
        // The key has to be set before the save, as the version is checked to be sealed with the
        // file.
        form().controller().document().setProtection(
            ProtectionKey::create(*SecretBytes::fromPassword(typed), smallestKeyCost()));
        QTest::keyClicks(form().rve(), " sealed words");
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(EarlierVersions().list(path()).size(), size_t(1));
        const EarlierVersion version = EarlierVersions().list(path()).front();
        QVERIFY(isProtectedFile(version.path));
        QVERIFY(!readFile(version.path).contains("sealed words"));
        // Opened with the key held: no password asked, and still protected.
        m_prompts->versionAnswers = {0};
        form().action("Restoreanearlierversion1")->trigger();
        QVERIFY(m_log.passwordPrompts.isEmpty());
        QVERIFY(form().controller().document().isUntitled());
        QVERIFY(form().controller().document().isProtected());
        QCOMPARE(bodyOutline(node("Page")->Content), QString("one sealed words/two"));
    }

    void saysSoWhenThereIsNothingToRestore()
    {
        // Nothing has been saved through the window in this test, so the command gives a message,
        // shows no list and leaves the open document in place.
        form().action("Restoreanearlierversion1")->trigger();
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.first().contains("No earlier version"), qPrintable(m_log.messages.first()));
        QVERIFY(m_log.versionLists.isEmpty());
        QCOMPARE(form().controller().document().fileName(), path());
    }

private:
    QString path() const { return m_dir.filePath("notes.qvn"); }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestEarlierVersionsWindow)
#include "test_earlierversions_window.moc"
