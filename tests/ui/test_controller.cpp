/*
 * Drives a real main window by keys, actions and node focus, and uses QSignalSpy to count what its
 * file controller emits and with which arguments. Each test gets a new window, which is dropped
 * afterwards, so the spies start empty once start-up is over. Counts add up within a test: each
 * check gives the total so far, and at(n) picks out the emission of one step. Answers to prompts
 * are queued before the action that asks for them.
 */
#include "app/MainForm.h"
#include "app/NotesFileController.h"
#include "editor/NoteEditor.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

// The open file's controller tells the window what changed through its
// signals, each once per change and none while nothing it names changed;
// driven through the window's commands and keys as a user drives them.
class TestController : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        // No file is named here, so each test starts from the same small tree; the totals in
        // addingAndDeletingTellTheCounts() depend on it.
        QVERIFY(openWindow(QStringList{QStringLiteral("nosplash")}));
        QCOMPARE(form().controller().focusedNode(), node(QStringLiteral("Note 1")));
    }

    void cleanup() { m_form.reset(); }

    void typingMarksModifiedOnceAndSavingAsNamesTheFile()
    {
        NotesFileController &file = form().controller();
        QSignalSpy modified(&file, &NotesFileController::modifiedChanged);
        QSignalSpy named(&file, &NotesFileController::fileNameChanged);
        QSignalSpy focus(&file, &NotesFileController::focusedNodeChanged);
        form().rve()->setFocus();
        QTest::keyClicks(form().rve(), QStringLiteral("ab"));
        // Two keys but one signal: the second key finds the document already modified.
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.at(0).at(0).toBool(), true);
        QCOMPARE(named.count(), 0);
        QCOMPARE(focus.count(), 0);

        const QString saved = m_dir.filePath(QStringLiteral("named.qvn"));
        m_prompts->saveAnswers = {saved};
        form().action(QStringLiteral("Saveas1"))->trigger();
        QCOMPARE(named.count(), 1);
        QCOMPARE(named.at(0).at(0).toString(), saved);
        // Typing gave the first emission, true; saving adds the second, false.
        QCOMPARE(modified.count(), 2);
        QCOMPARE(modified.at(1).at(0).toBool(), false);
    }

    void switchingNodesTellsTheFocusAndTheEditing()
    {
        NotesFileController &file = form().controller();
        QSignalSpy focus(&file, &NotesFileController::focusedNodeChanged);
        QSignalSpy editing(&file, &NotesFileController::editingChanged);
        QVERIFY(file.isEditing());

        // The local spy named focus hides the driver's function of the same name, hence this->.
        this->focus(QStringLiteral("Notebook 1"));
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.at(0).at(0).value<const Node *>(), node(QStringLiteral("Notebook 1")));
        QCOMPARE(focus.at(0).at(1).toInt(), int(nkNotebook));
        QCOMPARE(editing.count(), 1);
        QCOMPARE(editing.at(0).at(0).toBool(), false);

        this->focus(QStringLiteral("Note 1"));
        QCOMPARE(focus.count(), 2);
        QCOMPARE(focus.at(1).at(1).toInt(), int(nkNote));
        QCOMPARE(editing.count(), 2);
        QCOMPARE(editing.at(1).at(0).toBool(), true);

        // The file's information: no node focused.
        form().RzPanel2Click();
        QCOMPARE(focus.count(), 3);
        QCOMPARE(focus.at(2).at(0).value<const Node *>(), nullptr);
        // With no node there is no kind to report, so -1 takes its place.
        QCOMPARE(focus.at(2).at(1).toInt(), -1);
        // Note 1 was being edited, so leaving it emits a third time.
        QCOMPARE(editing.count(), 3);
    }

    void addingAndDeletingTellTheCounts()
    {
        NotesFileController &file = form().controller();
        QSignalSpy counts(&file, &NotesFileController::countsChanged);
        form().action(QStringLiteral("Addanewnote1"))->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(counts.count(), 1);
        // Notebooks come first, then notes: one note added to the starting 1 and 1 gives 1 and 2.
        QCOMPARE(counts.at(0), (QVariantList{1, 2}));

        this->focus(QStringLiteral("Note 2"));
        // Moving the focus changes no count, so the total stays at one until the deletion.
        QCOMPARE(counts.count(), 1);
        m_prompts->answers = {mrYes};
        form().action(QStringLiteral("Deleteselectednote1"))->trigger();
        QCOMPARE(counts.count(), 2);
        QCOMPARE(counts.at(1), (QVariantList{1, 1}));
    }

private:
    // Shared by all the tests and removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestController)
#include "test_controller.moc"
