// A protected notes file changed by another program while the window shows
// it: read with the key the window holds, then reloaded or merged as a plain
// file is; with a password changed elsewhere, asked for once.

#include "app/MainForm.h"
#include "app/NotesFileController.h"
#include "core/MergeFixtures.h"
#include "document/NotesFile.h"
#include "document/ProtectedNotes.h"
#include "editor/NoteEditor.h"
#include "ui/WindowDriver.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// In these outlines indentation gives the depth and a slash parts two paragraphs, so Page shows in
// the editor as "one\ntwo". Theirs differs from Base only in Other, so it never overlaps the "ly"
// the tests type into Page.
const QString Base = QStringLiteral("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x\n");
const QString Theirs = QStringLiteral("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x2\n");
const QString Password = QStringLiteral("first password");
const QString NewPassword = QStringLiteral("changed elsewhere");

SharedKey keyFor(const QString &password)
{
    QString typed = password;
    return ProtectionKey::create(*SecretBytes::fromPassword(typed), smallestKeyCost());
}

} // namespace

class TestFollowProtected : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }
    // The file is written before anything opens it, and both answers are queued before Ctrl+O,
    // because the open asks for the path and the password. The window starts without a file so
    // that the open goes through those prompts.
    void init()
    {
        QVERIFY(m_dir.isValid());
        write(Base, keyFor(Password));
        QVERIFY(openWindow({}));
        m_prompts->passwordAnswers = {Password};
        m_prompts->openAnswers = {path()};
        QTest::keyClick(form().vst(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(document().isProtected());
        focus("Page");
        form().rve()->setFocus();
        // Start and then EndOfBlock puts the caret after "one", at position 3, so typing "ly"
        // gives "onely".
        form().rve()->moveCursor(QTextCursor::Start);
        form().rve()->moveCursor(QTextCursor::EndOfBlock);
        // Cleared last, so that the password prompt answered while opening does not count in the
        // tests.
        m_log = {};
    }
    void cleanup() { m_form.reset(); }

    // The same password elsewhere: nothing asked, nothing derived again.
    void followsAChangeSealedWithTheKeyHeld_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("reloaded") << false;
        QTest::newRow("merged") << true;
    }
    void followsAChangeSealedWithTheKeyHeld()
    {
        QFETCH(bool, unsaved);
        // Taken before the file changes: it seals the new version, and is compared later to show
        // that the document still holds the same key.
        const SharedKey held = document().protection();
        if (unsaved)
            QTest::keyClicks(form().rve(), "ly");
        write(Theirs, held);
        QTRY_COMPARE(bodyOutline(node("Other")->Content), QString("x2"));
        QVERIFY(m_log.passwordPrompts.isEmpty());
        QCOMPARE(document().protection(), held);
        // A plain reload leaves nothing to save; a merge leaves the typed "ly" unsaved.
        QCOMPARE(document().isModified(), unsaved);
        QCOMPARE(form().rve()->toPlainText(), QString(unsaved ? "onely\ntwo" : "one\ntwo"));
        // Saved protected, with both sides' edits.
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!document().isModified());
        QVERIFY(isProtectedFile(path()));
        const LoadedNotes saved = readNotesFile(path(), held);
        QVERIFY2(!saved.error, qPrintable(saved.error.message));
        QCOMPARE(outlineOf(saved.tree),
                 outlineOf(treeOf(unsaved ? "B#1:Work\n  N#2:Page = onely/two\n  N#3:Other = x2\n" : Theirs)));
    }

    // Another password elsewhere: asked for; the document takes it.
    void asksForAPasswordChangedElsewhere()
    {
        // Kept in a variable because the save at the end must open with this very key.
        const SharedKey fresh = keyFor(NewPassword);
        m_prompts->passwordAnswers = {NewPassword};
        write(Theirs, fresh);
        QTRY_COMPARE(bodyOutline(node("Other")->Content), QString("x2"));
        QCOMPARE(m_log.passwordPrompts.size(), 1);
        QVERIFY(document().isProtected());
        QTest::keyClicks(form().rve(), "ly");
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!document().isModified());
        QVERIFY2(!readNotesFile(path(), fresh).error, "the save is sealed with the new password");
    }

    void keepsTheDocumentWhenThatPasswordIsNotGiven()
    {
        const QString before = outlineOf(document().tree());
        // An empty optional answers the prompt without a password.
        m_prompts->passwordAnswers = {std::nullopt};
        write(Theirs, keyFor(NewPassword));
        // Waited for first: the tree would also equal its earlier state before the change was
        // noticed, and the comparison below would prove nothing.
        QTRY_VERIFY(status(StatusPanels::Message).contains("now has another password"));
        QCOMPARE(outlineOf(document().tree()), before);
        QVERIFY(document().isProtected());
        QVERIFY(m_log.messages.isEmpty());
    }

private:
    QString path() const { return m_dir.filePath("notes.qvn"); }
    Document &document() { return form().controller().document(); }
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
    // runs on.
    void write(const QString &outline, const SharedKey &key)
    {
        SaveOptions options;
        options.protection = key;
        QVERIFY(writeNotesFile(path(), treeOf(outline), nullptr, options).ok);
    }

    // Shared by all the tests of the run; init() writes the same path afresh each time.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFollowProtected)
#include "test_followprotected.moc"
