// The window keeps a recovery copy of a modified document and offers it
// back when the file is opened again, as after a crash; a copy another
// running instance holds is left alone.

#include "app/MainForm.h"
#include "app/RecoveryKeeper.h"
#include "dialogs/DynaMess.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "RecoveryOwner.h"
#include "TestFiles.h"

#include <QPushButton>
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

// The text of the note called `name` in a recovery copy.
QString textInCopy(const RecoveryInfo &copy, const QString &name)
{
    const LoadedNotes loaded = RecoveryStore::read(copy);
    QString text;
    loaded.tree.forEach([&](Node *n) {
        if (n->rec.name() == name)
            text = textOf(n);
    });
    return text;
}

const QString DeleteAnswer = QStringLiteral("Delete the recovery copy");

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
            m_form->controller().recovery().store().remove(path());
        m_form.reset();
        m_owner.reset();
        // What a test left of the file's copies is not offered to the next.
        removeLeftCopies(path());
    }

    // The copy holds the text being typed; the document, what a save would
    // write and the notes file stay exactly as they were.
    void copyHoldsTheTypedTextAndTouchesNothingElse()
    {
        typeAndKeepACopy(QStringLiteral(" typed"));
        QVERIFY(form().controller().document().isModified());
        QCOMPARE(textOf(node("Ideas")), QStringLiteral("first")); // not stored into the document
        QCOMPARE(readFile(path()), m_file);
        QCOMPARE(textInCopy(*ownCopy(), QStringLiteral("Ideas")), QStringLiteral("first typed"));
    }

    // Opening the file again after the instance that kept the copy was
    // killed: Yes opens the copy under the file's name, modified, as the
    // window's own copy from now on; No, Cancel (the close box) and a
    // deletion not confirmed open the file and keep the copy; only "Delete
    // the recovery copy", confirmed, deletes it. The copy is offered once.
    void copyIsOfferedWhenTheFileOpensAgain_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Yes") << QList<int>{mrYes} << true << true;
        QTest::newRow("No") << QList<int>{mrNo} << false << true;
        QTest::newRow("Cancel or the close box") << QList<int>{mrCancel} << false << true;
        QTest::newRow("Delete, confirmed") << QList<int>{mrOther, mrYes} << false << false;
        QTest::newRow("Delete, then No") << QList<int>{mrOther, mrNo, mrNo} << false << true;
        QTest::newRow("Delete, confirmation closed, then Yes") << QList<int>{mrOther, mrCancel, mrYes} << true << true;
    }
    void copyIsOfferedWhenTheFileOpensAgain()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, opened);
        QFETCH(bool, kept);
        leaveACopyBehind();
        QVERIFY(reopenWithAnswers(answers));
        QCOMPARE(m_log.questions.size(), answers.size());
        QVERIFY2(m_log.questions.first().contains(QStringLiteral("recovery copy")),
                 qPrintable(m_log.questions.first()));
        QCOMPARE(m_log.otherAnswers.first(), DeleteAnswer);
        if (answers.first() == mrOther)
            QVERIFY2(m_log.questions.at(1).contains(QStringLiteral("lost for good")),
                     qPrintable(m_log.questions.at(1)));
        QCOMPARE(form().controller().document().fileName(), path());
        QCOMPARE(form().rve()->toPlainText(), opened ? QStringLiteral("first typed") : QStringLiteral("first"));
        QCOMPARE(form().controller().document().isModified(), opened);
        QCOMPARE(QFileInfo::exists(m_owner->copyPath()), kept);
        QCOMPARE(bool(ownCopy()), opened);
        if (opened)
            QCOMPARE(ownCopy()->copyPath, m_owner->copyPath());
        QCOMPARE(readFile(path()), m_file);
    }

    // Two instances on the file were killed: each copy is offered in turn,
    // newest first, each question saying which it is; the one answered Yes
    // opens, and the other stays for later.
    void everyLeftCopyIsOfferedInTurn()
    {
        RecoveryOwner older, newer;
        const QString folder = form().controller().recovery().store().folder();
        QVERIFY(older.start(folder, path(), typedSource()));
        QTest::qWait(20); // the copies' times differ
        QVERIFY(newer.start(folder, path()));
        older.kill();
        newer.kill();
        QVERIFY(reopenWithAnswers({mrNo, mrYes}));
        QCOMPARE(m_log.questions.size(), 2);
        QVERIFY2(m_log.questions[0].contains(QStringLiteral("copy 1 of the 2")), qPrintable(m_log.questions[0]));
        QVERIFY2(m_log.questions[1].contains(QStringLiteral("copy 2 of the 2")), qPrintable(m_log.questions[1]));
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first typed"));
        QCOMPARE(ownCopy()->copyPath, older.copyPath());
        QVERIFY(QFileInfo::exists(newer.copyPath()));
    }

    // The untitled document's copy, kept with No at start-up, is still there
    // once the new document has been started.
    void untitledCopyKeptWithNoStays()
    {
        removeLeftCopies(Document::Untitled);
        m_owner = std::make_unique<RecoveryOwner>();
        QVERIFY(m_owner->start(form().controller().recovery().store().folder(), Document::Untitled, typedSource()));
        m_owner->kill();
        QVERIFY(reopenWithAnswers({mrNo}, QStringList{}));
        QCOMPARE(m_log.questions.size(), 1);
        QCOMPARE(form().controller().document().fileName(), Document::Untitled);
        QVERIFY(QFileInfo::exists(m_owner->copyPath()));
        removeLeftCopies(Document::Untitled);
    }

    // The real question: it names the deleting answer on a button of its
    // own, its close box keeps the copy, and the button deletes it only
    // once the second question is answered Yes.
    void theQuestionsCloseBoxKeepsTheCopy_data()
    {
        QTest::addColumn<QStringList>("clicks"); // a button per question; "close": the close box
        QTest::addColumn<bool>("kept");
        QTest::newRow("close box") << QStringList{"close"} << true;
        QTest::newRow("Cancel") << QStringList{"Button3"} << true;
        QTest::newRow("delete, confirmation closed, close box") << QStringList{"OtherAnswer", "close", "close"} << true;
        QTest::newRow("delete, Yes") << QStringList{"OtherAnswer", "Button2"} << false;
    }
    void theQuestionsCloseBoxKeepsTheCopy()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, kept);
        leaveACopyBehind();
        m_form.reset();
        m_form = std::make_unique<TMainForm>(QStringList{path()}); // with the real dialogs
        QStringList buttons;
        QTimer answering;
        QPointer<QWidget> answered;
        connect(&answering, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<TDynaMess *>(QApplication::activeModalWidget());
            if (!dialog || dialog == answered)
                return;
            answered = dialog;
            if (clicks.isEmpty()) { // a question more than expected: fails below, never hangs
                buttons << QStringLiteral("(unexpected)");
                dialog->close();
                return;
            }
            auto *other = dialog->findChild<QPushButton *>(QStringLiteral("OtherAnswer"));
            buttons << (other->isVisibleTo(dialog) ? other->text() : QString());
            const QString click = clicks.takeFirst();
            if (click == u"close")
                dialog->close();
            else
                QTest::mouseClick(dialog->findChild<QPushButton *>(click), Qt::LeftButton);
        });
        answering.start(20);
        QVERIFY(testing::showAndOpen(*m_form));
        answering.stop();
        QVERIFY(clicks.isEmpty());
        QVERIFY(!buttons.contains(QStringLiteral("(unexpected)")));
        QCOMPARE(buttons.first(), DeleteAnswer);
        if (buttons.size() > 1)
            QCOMPARE(buttons.at(1), QString()); // the confirmation is a plain Yes or No
        QCOMPARE(QFileInfo::exists(m_owner->copyPath()), kept);
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first"));
        QVERIFY(!form().controller().document().isModified());
    }

    // Another instance running on the same file holds its copy: that copy is
    // not offered, and this window's typing goes to a copy of its own. The
    // other's copy is never replaced or removed, and once that instance has
    // been killed its typed text is offered back.
    void anotherRunningInstancesCopyIsLeftAlone()
    {
        m_owner = std::make_unique<RecoveryOwner>();
        QVERIFY(m_owner->start(form().controller().recovery().store().folder(), path(), typedSource()));
        const QByteArray others = readFile(m_owner->copyPath());
        QVERIFY(reopenWithAnswers({}));
        QVERIFY2(m_log.questions.isEmpty(), qPrintable(m_log.questions.join(u'|')));
        typeAndKeepACopy(QStringLiteral(" mine"));
        QVERIFY(ownCopy()->copyPath != m_owner->copyPath());
        QCOMPARE(textInCopy(*ownCopy(), QStringLiteral("Ideas")), QStringLiteral("first mine"));
        QCOMPARE(readFile(m_owner->copyPath()), others);
        m_prompts->answers = {mrNo}; // closed without saving: this window's copy goes
        QVERIFY(form().close());
        QCOMPARE(readFile(m_owner->copyPath()), others);

        m_owner->kill();
        QVERIFY(reopenWithAnswers({mrYes}));
        QCOMPARE(m_log.questions.size(), 1);
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first typed"));
    }

    // A copy that cannot be written (the recovery folder's parent is a
    // file) is told once in the status bar and tried again at the next
    // interval without any further typing; once the folder can be made the
    // copy is written.
    void aCopyThatCannotBeWrittenIsToldOnceAndTriedAgain()
    {
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        writeFile(blocker, "a file where the folder should be");
        form().controller().recovery().store() = RecoveryStore(blocker + QStringLiteral("/recovery"));
        form().controller().recovery().setTiming(0, 300);
        QSignalSpy written(&form().controller().recovery(), &RecoveryKeeper::copyWritten);
        QSignalSpy failed(&form().controller().recovery(), &RecoveryKeeper::copyFailed);
        form().rve()->setFocus();
        form().rve()->moveCursor(QTextCursor::End);
        QTest::keyClicks(form().rve(), QStringLiteral(" unsaved"));
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 5000);
        QVERIFY(!written.first().first().toBool());
        QVERIFY2(status(StatusPanels::Message).contains(QStringLiteral("No recovery copy could be written")),
                 qPrintable(status(StatusPanels::Message)));
        QVERIFY2(status(StatusPanels::Message).contains(QStringLiteral("blocker")),
                 qPrintable(status(StatusPanels::Message)));
        QTRY_VERIFY_WITH_TIMEOUT(written.size() >= 2, 5000); // no key pressed since
        QVERIFY(!written.last().first().toBool());
        QCOMPARE(failed.size(), 1);

        QVERIFY(QFile::remove(blocker));
        QTRY_VERIFY_WITH_TIMEOUT(written.last().first().toBool(), 5000);
        QVERIFY(ownCopy());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(textInCopy(*ownCopy(), QStringLiteral("Ideas")), QStringLiteral("first unsaved"));
        form().controller().recovery().store().remove(path());
        QDir(blocker).removeRecursively();
    }

    // Saving removes the copy, and a normal close never leaves one behind.
    void saveAndCloseLeaveNoCopy()
    {
        typeAndKeepACopy(QStringLiteral(" a"));
        form().action("Save1")->trigger();
        QVERIFY(!ownCopy());
        typeAndKeepACopy(QStringLiteral(" b"));
        m_prompts->answers = {mrNo};
        form().close();
        QVERIFY(!ownCopy());
    }

    // Turning copies off in the settings dialog stops them at once; turning
    // them on again with another interval brings them back.
    void settingsTurnCopiesOffAndOn()
    {
        m_prompts->settingsAnswers = {[](SettingsChoices &choices) { choices.KeepRecoveryCopy = false; }};
        form().action("Settings1")->trigger();
        QSignalSpy written(&form().controller().recovery(), &RecoveryKeeper::copyWritten);
        form().rve()->setFocus();
        QTest::keyClicks(form().rve(), QStringLiteral(" lost"));
        form().controller().recovery().writeNow();
        QVERIFY(!written.wait(300));
        QVERIFY(!ownCopy());

        m_prompts->settingsAnswers = {[](SettingsChoices &choices) {
            QVERIFY(!choices.KeepRecoveryCopy);
            choices.KeepRecoveryCopy = true;
            choices.RecoveryIntervalSeconds = 1;
        }};
        form().action("Settings1")->trigger();
        QTest::keyClicks(form().rve(), QStringLiteral(" kept"));
        QVERIFY(written.wait(5000)); // the pause before a copy is at most the interval
        QVERIFY(ownCopy());
    }

    // A large tree is copied a slice at a time; when its shape changes
    // between slices the copy starts again, so it never holds nodes that
    // were already gone, nor walks into freed ones.
    void copyTakenInSlicesStartsAgainWhenTheTreeChanges()
    {
        Document doc;
        doc.makeNew();
        Node *early = doc.addNode(doc.tree().root(), doc.newNode(nkNotebook, QStringLiteral("A early")));
        for (int i = 0; i < 10; ++i)
            early->appendChild(doc.newNode(nkNote, QStringLiteral("e%1").arg(i)));
        Node *bulk = doc.tree().root()->child(1);
        for (int i = 0; i < 300000; ++i)
            bulk->appendChild(std::make_unique<Node>());
        const int before = doc.tree().nodeCount();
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
        const LoadedNotes copy = RecoveryStore::read(*keeper.store().ownCopy(Document::Untitled));
        QCOMPARE(copy.tree.nodeCount(), before - 11);
        QVERIFY(copy.tree.first()->rec.name() != QStringLiteral("A early"));
        keeper.store().remove(Document::Untitled);
    }

    // A copy given up while it is still being written (the window closing
    // at that moment) does not stay behind to be offered at the next start,
    // even though the keeper goes before it hears the write end.
    void copyGivenUpWhileWrittenIsNotLeftBehind()
    {
        removeLeftCopies(Document::Untitled);
        Document doc;
        QString folder;
        {
            RecoveryKeeper keeper(doc, {[] { return nullptr; }, [](Node *) {}});
            folder = keeper.store().folder();
            startALongWrite(doc, keeper);
            keeper.discard(Document::Untitled);
        }
        QVERIFY(RecoveryStore(folder).leftBehind(Document::Untitled).empty());
    }

    // A left copy opened while this window's own copy is being written: the
    // write ends first, and the own copy it wrote goes whole; the opened
    // copy is the window's copy from then on.
    void openingACopyWhileOneIsWrittenReplacesTheOwnCopy()
    {
        removeLeftCopies(Document::Untitled);
        Document doc;
        RecoveryKeeper keeper(doc, {[] { return nullptr; }, [](Node *) {}});
        RecoveryOwner owner;
        QVERIFY(owner.start(keeper.store().folder(), Document::Untitled));
        owner.kill();
        startALongWrite(doc, keeper);
        QString error;
        const QString ownPath = keeper.store().claim(Document::Untitled, &error);
        const std::vector<RecoveryInfo> left = keeper.store().leftBehind(Document::Untitled);
        QCOMPARE(left.size(), std::size_t(1));
        QVERIFY(keeper.store().hold(left.front()));
        keeper.adopt(left.front());
        QVERIFY(!keeper.isWriting());
        QCOMPARE(keeper.store().ownCopy(Document::Untitled)->copyPath, owner.copyPath());
        QVERIFY(!QFileInfo::exists(ownPath));
        QTest::qWait(50); // the write's own report of its end comes and is ignored
        QVERIFY(!QFileInfo::exists(ownPath));
        keeper.discard(Document::Untitled);
        QVERIFY(!QFileInfo::exists(owner.copyPath()));
    }

private:
    void typeAndKeepACopy(const QString &text)
    {
        form().controller().recovery().setTiming(0, 0);
        QSignalSpy written(&form().controller().recovery(), &RecoveryKeeper::copyWritten);
        form().rve()->setFocus();
        form().rve()->moveCursor(QTextCursor::End);
        QTest::keyClicks(form().rve(), text);
        QVERIFY(written.wait(5000));
        QVERIFY(written.first().first().toBool());
        QVERIFY(ownCopy());
    }
    static void removeLeftCopies(const QString &notesFile)
    {
        RecoveryStore store;
        for (const RecoveryInfo &copy : store.leftBehind(notesFile)) {
            if (store.hold(copy))
                store.removeCopy(copy.copyPath);
        }
    }
    // An untitled document of four hundred megabytes (one in memory), and
    // its copy being written by `keeper`: once its temporary file is there.
    static void startALongWrite(Document &doc, RecoveryKeeper &keeper)
    {
        doc.makeNew();
        const QByteArray body(1 << 20, 'x');
        Node *bulk = doc.tree().root()->child(0);
        for (int i = 0; i < 400; ++i)
            bulk->appendChild(std::make_unique<Node>())->Content = body;
        keeper.setTiming(0, 0);
        doc.markModified();
        keeper.writeNow();
        const QDir folder(keeper.store().folder());
        QTRY_VERIFY_WITH_TIMEOUT(!folder.entryList({QStringLiteral(".cvsave-*")}, QDir::Files | QDir::Hidden).isEmpty(),
                                 20000);
    }
    std::optional<RecoveryInfo> ownCopy() { return form().controller().recovery().store().ownCopy(path()); }
    // The note as it would be after typing " typed" into it.
    QString typedSource()
    {
        const QString source = m_dir.filePath(QStringLiteral("typed.qvn"));
        writeFile(source,
                  NotesFileBuilder(1)
                      .notebook("Work", 0)
                      .note("Aster", 1)
                      .note("Ideas", 1, bodyOf(QStringLiteral("first typed")))
                      .bytes());
        return source;
    }
    // A copy of the file with " typed" in it, left by an instance that was
    // killed.
    void leaveACopyBehind()
    {
        m_owner = std::make_unique<RecoveryOwner>();
        QVERIFY(m_owner->start(form().controller().recovery().store().folder(), path(), typedSource()));
        m_owner->kill();
    }
    // The window started again on the file (or with `arguments`), the
    // questions answered from `answers`.
    bool reopenWithAnswers(const QList<int> &answers, std::optional<QStringList> arguments = std::nullopt)
    {
        m_form.reset();
        m_log = {};
        m_form = std::make_unique<TMainForm>(arguments.value_or(QStringList{path()}));
        auto prompts = std::make_unique<ScriptedPrompts>(&m_log);
        prompts->answers = answers;
        m_prompts = prompts.get();
        m_form->setPrompts(std::move(prompts));
        return testing::showAndOpen(*m_form);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("rec.qvn")); }

    QTemporaryDir m_dir;
    QByteArray m_file;
    std::unique_ptr<RecoveryOwner> m_owner;
};

QTEST_MAIN(TestRecoveryWindow)
#include "test_recoverywindow.moc"
