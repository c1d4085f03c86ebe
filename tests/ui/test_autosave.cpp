// Saving automatically through the real window: the file saved by itself
// after the interval and when the window loses the focus, never a document
// without a file, a failure told once and tried again, another program's
// version merged first, and a protected file sealed with the key held.

#include "app/AutoSaver.h"
#include "app/MainForm.h"
#include "app/NotesFileController.h"
#include "core/MergeFixtures.h"
#include "document/NotesFile.h"
#include "document/ProtectedNotes.h"
#include "document/SafeFileWriter.h"
#include "editor/NoteEditor.h"
#include "ui/WindowDriver.h"
#include "TestFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

const QString Base = QStringLiteral("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x\n");
const QString Password = QStringLiteral("autosave ✓");

// The text of the page "Page" as the file at `path` holds it.
QString pageInFile(const QString &path, const SharedKey &key = {})
{
    const LoadedNotes read = readNotesFile(path, key);
    if (read.error)
        return QStringLiteral("<") + read.error.message + QStringLiteral(">");
    QString text;
    read.tree.forEach([&text](Node *node) {
        if (node->rec.name() == u"Page")
            text = bodyOutline(node->Content);
    });
    return text;
}

} // namespace

class TestAutoSave : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareProtectedRun(); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeNotesFile(path(), treeOf(Base), nullptr, {}).ok);
        QFile::remove(backupNameFor(path()));
        openPageOf(path());
        QTest::keyClick(form().rve(), Qt::Key_End);
    }
    void cleanup()
    {
        QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_form.reset();
    }

    void savesByItselfAfterTheInterval()
    {
        turnOn();
        QTest::keyClicks(form().rve(), "ly");
        QTRY_VERIFY(!document().isModified());
        QCOMPARE(outlineOf(readNotesFile(path()).tree),
                 outlineOf(treeOf("B#1:Work\n  N#2:Page = onely/two\n  N#3:Other = x\n")));
        // Through the Save command's own safe save: the previous file is the .bak.
        QCOMPARE(outlineOf(readNotesFile(backupNameFor(path())).tree), outlineOf(treeOf(Base)));
        QVERIFY2(form().windowTitle().contains("(saved automatically at "), qPrintable(form().windowTitle()));
        QVERIFY(status(StatusPanels::Message).contains("saved automatically at"));
        QVERIFY(m_log.questions.isEmpty());
        QVERIFY(m_log.messages.isEmpty());
        // The next edit is saved too, and typing goes on in the same note.
        QTest::keyClicks(form().rve(), "!");
        QTRY_VERIFY(!document().isModified());
        QCOMPARE(pageInFile(path()), QString("onely!/two"));
        QCOMPARE(form().rve()->toPlainText(), QString("onely!\ntwo"));
    }

    // Off unless turned on; and a document never saved has no file to go to.
    void savesNothingWhenOffOrUntitled_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("off by default") << false;
        QTest::newRow("untitled") << true;
    }
    void savesNothingWhenOffOrUntitled()
    {
        QFETCH(bool, on);
        QVERIFY(!form().controller().autoSaver().isOn());
        const QByteArray before = readFile(path());
        if (on) {
            QTest::keyClick(form().vst(), Qt::Key_N, Qt::ControlModifier);
            QVERIFY(document().isUntitled());
            turnOn();
            form().rve()->setFocus();
        }
        QTest::keyClicks(form().rve(), "typed");
        QTest::qWait(400);
        QVERIFY(document().isModified());
        QCOMPARE(readFile(path()), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"notes.qvn"});
        QVERIFY(!form().windowTitle().contains("automatically"));
    }

    void aFailedSaveIsToldOnceAndTriedAgain()
    {
        // Marked read-only: every save refuses it, the automatic ones too.
        QVERIFY(QFile(path()).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QSignalSpy reports(&form().controller(), &NotesFileController::reported);
        turnOn();
        QTest::keyClicks(form().rve(), "ly");
        QTRY_VERIFY(form().windowTitle().contains("(not saved automatically)"));
        QTest::qWait(500); // several more intervals
        int told = 0;
        for (const QList<QVariant> &report : reports)
            told += report.first().toString().contains("could not be saved automatically") ? 1 : 0;
        QCOMPARE(told, 1);
        QVERIFY(m_log.messages.isEmpty()); // no dialog: the status bar tells
        QVERIFY(document().isModified());
        QCOMPARE(outlineOf(readNotesFile(path()).tree), outlineOf(treeOf(Base)));
        // Writable again: the next try saves, and the caption says so.
        QVERIFY(QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QTRY_VERIFY(!document().isModified());
        QCOMPARE(pageInFile(path()), QString("onely/two"));
        QVERIFY(form().windowTitle().contains("(saved automatically at "));
    }

    void savesWhenTheWindowLosesTheFocus()
    {
        form().controller().autoSaver().configure(true, 60, true);
        QTest::keyClicks(form().rve(), "ly");
        QTest::qWait(200);
        QVERIFY(document().isModified());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!document().isModified());
        QCOMPARE(pageInFile(path()), QString("onely/two"));
    }

    // Another program's version on disk is merged first, never written over:
    // the file ends with the edits of both.
    void mergesAChangeMadeElsewhereBeforeSaving()
    {
        QTest::keyClicks(form().rve(), "ly");
        QVERIFY(writeNotesFile(path(), treeOf("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x2\n"), nullptr, {}).ok);
        turnOn();
        const QString both = outlineOf(treeOf("B#1:Work\n  N#2:Page = onely/two\n  N#3:Other = x2\n"));
        QTRY_COMPARE(outlineOf(readNotesFile(path()).tree), both);
        QTRY_VERIFY(!document().isModified());
        QVERIFY(m_log.questions.isEmpty());
    }

    void sealsAProtectedFileWithTheKeyHeld()
    {
        protectFile();
        QVERIFY(document().isProtected());
        const SharedKey held = document().protection();
        turnOn();
        QTest::keyClicks(form().rve(), " secret words");
        QTRY_VERIFY(!document().isModified());
        QVERIFY(isProtectedFile(path()));
        QVERIFY(!readFile(path()).contains("secret words"));
        QCOMPARE(pageInFile(path(), held), QString("one secret words/two"));
        QCOMPARE(document().protection(), held);
    }

private:
    QString path() const { return m_dir.filePath("notes.qvn"); }
    Document &document() { return form().controller().document(); }
    void turnOn()
    {
        AutoSaver &saver = form().controller().autoSaver();
        saver.configure(true, 1, false);
        saver.setIntervalMs(50);
    }
    // The file protected with a password by another program, and opened.
    void protectFile()
    {
        QString typed = Password;
        SaveOptions options;
        options.protection = ProtectionKey::create(*SecretBytes::fromPassword(typed), smallestKeyCost());
        LoadedNotes plain = readNotesFile(path());
        QVERIFY(writeNotesFile(path(), plain.tree, nullptr, options).ok);
        m_prompts->passwordAnswers = {Password};
        m_prompts->openAnswers = {path()};
        QTest::keyClick(form().vst(), Qt::Key_O, Qt::ControlModifier);
        focus("Page");
        form().rve()->setFocus();
        form().rve()->moveCursor(QTextCursor::End);
        form().rve()->moveCursor(QTextCursor::PreviousBlock);
        form().rve()->moveCursor(QTextCursor::EndOfBlock);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestAutoSave)
#include "test_autosave.moc"
