// The open file changed by another program while the window shows it:
// reloaded in place, merged with unsaved edits, or kept when it can no
// longer be read.

#include "app/MainForm.h"
#include "app/NotesFileController.h"
#include "core/MergeFixtures.h"
#include "document/NotesFile.h"
#include "editor/NoteEditor.h"
#include "ui/WindowDriver.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

using namespace corvanta;
using namespace testing;

namespace {

const QString Base = QStringLiteral("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x\n");

} // namespace

class TestFollowFile : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        writeOutline(Base);
        openPageOf(path());
        // The caret after "one", typed to.
        QTest::keyClick(form().rve(), Qt::Key_End);
    }
    void cleanup() { m_form.reset(); }

    void reloadsInPlaceWhenNothingIsUnsaved()
    {
        writeOutline("B#1:Work\n  N#4:New = n\n  N#2:Page = one/two\n  N#3:Other = x2\n");
        QTRY_VERIFY(node("New"));
        QCOMPARE(outlineOf(document().tree()),
                 outlineOf(treeOf("B#1:Work\n  N#4:New = n\n  N#2:Page = one/two\n  N#3:Other = x2\n")));
        QVERIFY(!document().isModified());
        QCOMPARE(form().focusedNode()->rec.name(), QString("Page"));
        QVERIFY(form().rve()->hasFocus());
        QCOMPARE(form().rve()->textCursor().position(), 3);
        QVERIFY2(status(StatusPanels::Message).contains("has been reloaded"),
                 qPrintable(status(StatusPanels::Message)));
        QVERIFY(m_log.questions.isEmpty());
        QVERIFY(m_log.messages.isEmpty());
        // Typing goes on in the reloaded note.
        QTest::keyClicks(form().rve(), "ly");
        QCOMPARE(form().rve()->toPlainText(), QString("onely\ntwo"));
    }

    void mergesWithUnsavedEdits()
    {
        QTest::keyClicks(form().rve(), "ly");
        QVERIFY(document().isModified());
        writeOutline("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x2\n");
        QTRY_VERIFY(status(StatusPanels::Message).contains("1 notes changed elsewhere"));
        QVERIFY(document().isModified());
        QCOMPARE(form().focusedNode()->rec.name(), QString("Page"));
        QCOMPARE(form().rve()->toPlainText(), QString("onely\ntwo"));
        QCOMPARE(bodyOutline(node("Other")->Content), QString("x2"));
        QVERIFY(m_log.questions.isEmpty());
        // Saved by keys: both edits are in the file, nothing asked.
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!document().isModified());
        QCOMPARE(outlineOf(readNotesFile(path()).tree),
                 outlineOf(treeOf("B#1:Work\n  N#2:Page = onely/two\n  N#3:Other = x2\n")));
        QVERIFY(m_log.questions.isEmpty());
    }

    // Overlapping edits: the other version is kept as a copy, found by name.
    void keepsTheirsBesideOursWhereBothEditedOneParagraph()
    {
        QTest::keyClicks(form().rve(), "ly");
        writeOutline("B#1:Work\n  N#2:Page = once/two\n  N#3:Other = x\n");
        QTRY_VERIFY(status(StatusPanels::Message).contains("1 kept as a copy"));
        QCOMPARE(form().rve()->toPlainText(), QString("onely\ntwo"));
        const QStringList names = [this] {
            QStringList all;
            document().tree().forEach([&all](Node *n) { all << n->rec.name(); });
            return all;
        }();
        QCOMPARE(names.filter("Page (changed elsewhere, ").size(), 1);
    }

    void saveMergesWhatChangedElsewhere()
    {
        QTest::keyClicks(form().rve(), "ly");
        writeOutline("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x2\n");
        // Saved before the watch has told: the save merges first.
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(outlineOf(readNotesFile(path()).tree),
                     outlineOf(treeOf("B#1:Work\n  N#2:Page = onely/two\n  N#3:Other = x2\n")));
        QVERIFY(m_log.questions.isEmpty());
    }

    void keepsTheDocumentWhenTheFileCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a notes file") << QByteArray("some other program's file");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeNotes(buffer, treeOf("B#1:Work\n  N#2:Page = changed/two\n"), nullptr);
        QTest::newRow("damaged") << buffer.data().chopped(4);
    }
    void keepsTheDocumentWhenTheFileCannotBeRead()
    {
        QFETCH(QByteArray, bytes);
        const QString before = outlineOf(document().tree());
        writeFile(path() + ".new", bytes);
        QVERIFY(QFile::remove(path()));
        QVERIFY(QFile::rename(path() + ".new", path()));
        QTRY_VERIFY(status(StatusPanels::Message).contains("can no longer be read"));
        QCOMPARE(outlineOf(document().tree()), before);
        QCOMPARE(form().rve()->toPlainText(), QString("one\ntwo"));
        // Told once, not at every activation.
        form().controller().checkFileOnDisk();
        QCOMPARE(outlineOf(document().tree()), before);
    }

    void saysSoWhenTheFileIsGone()
    {
        QVERIFY(QFile::remove(path()));
        QTRY_VERIFY(status(StatusPanels::Message).contains("is no longer there"));
        QVERIFY(document().isModified());
        QCOMPARE(form().rve()->toPlainText(), QString("one\ntwo"));
        // Saved where it was, as the user asks.
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFile::exists(path()));
        QCOMPARE(outlineOf(readNotesFile(path()).tree), outlineOf(treeOf(Base)));
    }

    // A sync service's conflict copy beside the open file: offered, merged
    // into the document, moved to the trash; declined, left and not asked again.
    void mergesAConflictCopyOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("merged") << int(mrYes);
        QTest::newRow("declined") << int(mrNo);
    }
    void mergesAConflictCopyOnlyWhenAsked()
    {
        QFETCH(int, answer);
        QTest::keyClicks(form().rve(), "ly");
        m_prompts->answers = {answer};
        const QString copy = m_dir.filePath("notes.sync-conflict-20261219-223015-ABCD123.qvn");
        QVERIFY(writeNotesFile(copy, treeOf("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x2\n"), nullptr, {}).ok);
        QTRY_COMPARE(m_log.questions.size(), 1);
        QVERIFY2(m_log.questions.first().contains("conflicting copy"), qPrintable(m_log.questions.first()));
        QCOMPARE(QFile::exists(copy), answer != mrYes);
        if (answer == mrYes) {
            // In the trash (the test's own, under test mode), not deleted.
            const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
            const QString trashed = trash + "/files/" + QFileInfo(copy).fileName();
            QVERIFY(QFile::exists(trashed));
            QFile::remove(trashed);
            QFile::remove(trash + "/info/" + QFileInfo(copy).fileName() + ".trashinfo");
        }
        QCOMPARE(bodyOutline(node("Other")->Content), QString(answer == mrYes ? "x2" : "x"));
        QCOMPARE(form().rve()->toPlainText(), QString("onely\ntwo"));
        QVERIFY(document().isModified());
        // The folder changes again: a copy declined is not asked about twice.
        writeFile(m_dir.filePath("unrelated.txt"), "x");
        QTest::qWait(500);
        QCOMPARE(m_log.questions.size(), 1);
    }

    // A sync service that met two saves at once keeps this window's save as
    // a conflict copy and puts the other machine's version, made from the
    // same file, in its place: the window ends with the edits of both.
    void ourSaveKeptAsAConflictCopyIsMergedWithTheOtherMachines()
    {
        QTest::keyClicks(form().rve(), "ly");
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!document().isModified());
        m_prompts->answers = {mrYes};
        const QString copy = m_dir.filePath("notes.sync-conflict-20261220-021830-AAAAAAA.qvn");
        QVERIFY(QFile::rename(path(), copy));
        writeOutline("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x2\n");
        const QString both = outlineOf(treeOf("B#1:Work\n  N#2:Page = onely/two\n  N#3:Other = x2\n"));
        QTRY_COMPARE(outlineOf(document().tree()), both);
        QVERIFY(!QFile::exists(copy));
        // Asked once about it (a copy an earlier test declined was asked about at the opening).
        QCOMPARE(m_log.questions.filter("AAAAAAA").size(), 1);
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(outlineOf(readNotesFile(path()).tree), both);
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
        QFile::remove(trash + "/files/" + QFileInfo(copy).fileName());
        QFile::remove(trash + "/info/" + QFileInfo(copy).fileName() + ".trashinfo");
    }

private:
    QString path() const { return m_dir.filePath("notes.qvn"); }
    Document &document() { return form().controller().document(); }
    // Written as a sync service writes: a new file renamed over the old one.
    void writeOutline(const QString &outline) { QVERIFY(writeNotesFile(path(), treeOf(outline), nullptr, {}).ok); }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFollowFile)
#include "test_followfile.moc"
