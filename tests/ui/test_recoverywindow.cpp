// The window keeps a recovery copy of a modified document and offers it
// back when the file is opened again, as after a crash.

#include "app/MainForm.h"
#include "app/RecoveryKeeper.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

QString textOf(const Node *node)
{
    return bodyToPlainText(decodeBody(node->Content).body);
}

} // namespace

class TestRecoveryWindow : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = NotesFileBuilder(1).notebook("Work", 0).note("Aster", 1).note("Ideas", 1, bodyOf("first")).bytes();
        writeFile(path(), m_file);
        QVERIFY(openWindow({path()}));
        QCOMPARE(form().focusedNode(), node("Ideas"));
    }
    void cleanup()
    {
        if (m_form)
            m_form->recovery().store().remove(path());
        m_form.reset();
    }

    // The copy holds the text being typed; the document, what a save would
    // write and the notes file stay exactly as they were.
    void copyHoldsTheTypedTextAndTouchesNothingElse()
    {
        typeAndKeepACopy(QStringLiteral(" typed"));
        QVERIFY(form().document().Modified);
        QCOMPARE(textOf(node("Ideas")), QStringLiteral("first")); // not stored into the document
        QCOMPARE(readFile(path()), m_file);
        const LoadedNotes copy = form().recovery().store().read(path());
        QVERIFY(!copy.error);
        QString copied;
        copy.tree.forEach([&](Node *n) {
            if (n->rec.name() == u"Ideas")
                copied = textOf(n);
        });
        QCOMPARE(copied, QStringLiteral("first typed"));
    }

    // Opening the file again, as after a crash: Yes opens the copy under the
    // file's name, modified; No opens the file and keeps the copy; Cancel
    // deletes it.
    void copyIsOfferedWhenTheFileOpensAgain_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(mrYes);
        QTest::newRow("No") << int(mrNo);
        QTest::newRow("Cancel") << int(mrCancel);
    }
    void copyIsOfferedWhenTheFileOpensAgain()
    {
        QFETCH(int, answer);
        typeAndKeepACopy(QStringLiteral(" typed"));
        abandonWindow();
        m_log = {};
        m_form = std::make_unique<TMainForm>(QStringList{path()});
        auto prompts = std::make_unique<ScriptedPrompts>(&m_log);
        prompts->answers = {answer};
        m_form->setPrompts(std::move(prompts));
        QVERIFY(testing::showAndOpen(*m_form));
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY2(m_log.questions.first().contains(QStringLiteral("recovery copy")), qPrintable(m_log.questions.first()));
        QCOMPARE(form().document().FileName, path());
        QCOMPARE(form().rve()->toPlainText(), answer == mrYes ? QStringLiteral("first typed") : QStringLiteral("first"));
        QCOMPARE(form().document().Modified, answer == mrYes);
        QCOMPARE(bool(form().recovery().store().find(path())), answer != mrCancel);
        QCOMPARE(readFile(path()), m_file);
    }

    // Saving removes the copy, and a normal close never leaves one behind.
    void saveAndCloseLeaveNoCopy()
    {
        typeAndKeepACopy(QStringLiteral(" a"));
        form().action("Save1")->trigger();
        QVERIFY(!form().recovery().store().find(path()));
        typeAndKeepACopy(QStringLiteral(" b"));
        m_prompts->answers = {mrNo};
        form().close();
        QVERIFY(!form().recovery().store().find(path()));
    }

    // Turning copies off in the settings dialog stops them at once; turning
    // them on again with another interval brings them back.
    void settingsTurnCopiesOffAndOn()
    {
        m_prompts->settingsAnswers = {[](SettingsChoices &choices) { choices.KeepRecoveryCopy = false; }};
        form().action("Settings1")->trigger();
        QSignalSpy written(&form().recovery(), &RecoveryKeeper::copyWritten);
        form().rve()->setFocus();
        QTest::keyClicks(form().rve(), QStringLiteral(" lost"));
        form().recovery().writeNow();
        QVERIFY(!written.wait(300));
        QVERIFY(!form().recovery().store().find(path()));

        m_prompts->settingsAnswers = {[](SettingsChoices &choices) {
            QVERIFY(!choices.KeepRecoveryCopy);
            choices.KeepRecoveryCopy = true;
            choices.RecoveryIntervalSeconds = 1;
        }};
        form().action("Settings1")->trigger();
        QTest::keyClicks(form().rve(), QStringLiteral(" kept"));
        QVERIFY(written.wait(5000)); // the pause before a copy is at most the interval
        QVERIFY(form().recovery().store().find(path()));
    }

    // A large tree is copied a slice at a time; when its shape changes
    // between slices the copy starts again, so it never holds nodes that
    // were already gone, nor walks into freed ones.
    void copyTakenInSlicesStartsAgainWhenTheTreeChanges()
    {
        Document doc;
        doc.makeNew();
        Node *early = doc.addNode(doc.tree.root(), doc.newNode(nkNotebook, QStringLiteral("A early")));
        for (int i = 0; i < 10; ++i)
            early->appendChild(doc.newNode(nkNote, QStringLiteral("e%1").arg(i)));
        Node *bulk = doc.tree.root()->child(1);
        for (int i = 0; i < 300000; ++i)
            bulk->appendChild(std::make_unique<Node>());
        const int before = doc.tree.nodeCount();
        RecoveryKeeper keeper(doc, {[] { return nullptr; }, [](Node *) {}});
        keeper.store().remove(Document::Untitled);
        keeper.setTiming(0, 0);
        QSignalSpy written(&keeper, &RecoveryKeeper::copyWritten);
        doc.markModified(); // the document tells the keeper
        keeper.writeNow();
        QVERIFY(keeper.isWriting());
        QVERIFY(written.isEmpty()); // the first slice did not take the whole tree
        doc.removeSubtree(early);
        QVERIFY(written.wait(60000));
        QVERIFY(written.first().first().toBool());
        const LoadedNotes copy = keeper.store().read(Document::Untitled);
        QCOMPARE(copy.tree.nodeCount(), before - 11);
        QVERIFY(copy.tree.first()->rec.name() != QStringLiteral("A early"));
        keeper.store().remove(Document::Untitled);
    }

private:
    void typeAndKeepACopy(const QString &text)
    {
        form().recovery().setTiming(0, 0);
        QSignalSpy written(&form().recovery(), &RecoveryKeeper::copyWritten);
        form().rve()->setFocus();
        form().rve()->moveCursor(QTextCursor::End);
        QTest::keyClicks(form().rve(), text);
        QVERIFY(written.wait(5000));
        QVERIFY(written.first().first().toBool());
        QVERIFY(form().recovery().store().find(path()));
    }
    // The window goes the way a killed program goes: no question, no
    // clean-up, not even its destructor (so it is left behind, hidden).
    void abandonWindow()
    {
        m_form->hide();
        m_abandoned.push_back(m_form.release());
    }
    QString path() const { return m_dir.filePath(QStringLiteral("rec.qvn")); }

    QTemporaryDir m_dir;
    QByteArray m_file;
    std::vector<TMainForm *> m_abandoned;
};

QTEST_MAIN(TestRecoveryWindow)
#include "test_recoverywindow.moc"
