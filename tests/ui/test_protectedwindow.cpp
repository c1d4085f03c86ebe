// A notes file behind a password, through the real window: protecting it,
// opening it with a wrong and then the right password, its recovery copy,
// locking, and removing the password.

#include "app/FindAll.h"
#include "app/FindAllModel.h"
#include "app/FindAllPane.h"
#include "app/MainForm.h"
#include "app/RecoveryKeeper.h"
#include "app/TextVersionWriter.h"
#include "document/ProtectedNotes.h"
#include "document/SafeFileWriter.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "tree/TreePane.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

const QString Password = QStringLiteral("open sesame ✓");

QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

QByteArray plainFile()
{
    return NotesFileBuilder(0)
        .notebook("Server setup", 0)
        .note("Passwords", 1, bodyOf(QStringLiteral("root swordfish")))
        .note("Plans", 1, bodyOf(QStringLiteral("first plan")))
        .bytes();
}

PasswordChange newPassword(const QString &fresh, const QString &current = {})
{
    PasswordChange change;
    change.current = current;
    change.fresh = fresh;
    return change;
}

} // namespace

class TestProtectedWindow : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareProtectedRun(); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        writeFile(plainPath(), plainFile());
        writeProtected();
        QVERIFY(openWindow({}));
    }
    void cleanup()
    {
        if (m_form)
            m_form->controller().recovery().store().remove(lockedPath());
        m_form.reset();
        removeLeftCopies();
    }

    // Protected through the menu and saved with Ctrl+S: the file holds none
    // of the notes' text, the caption says so, and the file opens again only
    // with the password.
    void protectingAFileThroughTheMenu()
    {
        // A plain .bak beside it from an earlier save, which holds the notes.
        const QString backup = backupNameFor(plainPath());
        QVERIFY(QFile::copy(plainPath(), backup));
        openByKeys(plainPath());
        m_prompts->passwordChangeAnswers = {newPassword(Password)};
        form().action(QStringLiteral("Protectwithapassword1"))->trigger();
        QCOMPARE(m_log.passwordChanges, QList<bool>{false});
        QVERIFY(form().windowTitle().contains(QStringLiteral("(protected)")));
        QTest::keyClick(form().vst(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!QFileInfo::exists(backup)); // no plain copy is left beside it
        const QByteArray bytes = readFile(plainPath());
        QVERIFY(isProtectedFile(plainPath()));
        QVERIFY(!bytes.contains("swordfish"));
        QVERIFY(!bytes.contains("Passwords"));
        QVERIFY(!QFileInfo::exists(QFileInfo(plainPath()).absolutePath() + QStringLiteral("/notes.txt")));
        newDocumentByKeys();
        QVERIFY(!form().windowTitle().contains(QStringLiteral("(protected)")));
        m_prompts->passwordAnswers = {Password};
        openByKeys(plainPath());
        QCOMPARE(form().controller().document().fileName(), plainPath());
        QCOMPARE(form().controller().document().noteCount(), 2);
    }

    // A wrong password says so and asks again; the right one opens the file.
    void aWrongPasswordIsAskedAgain()
    {
        m_prompts->passwordAnswers = {QStringLiteral("open sesame"), QStringLiteral("Open sesame ✓"), Password};
        openByKeys(lockedPath());
        QCOMPARE(m_log.passwordPrompts.size(), 3);
        QVERIFY(!m_log.passwordPrompts.at(0).contains(QStringLiteral("wrong")));
        QVERIFY2(m_log.passwordPrompts.at(1).contains(QStringLiteral("The password is wrong")),
                 qPrintable(m_log.passwordPrompts.at(1)));
        QVERIFY(m_log.passwordPrompts.at(0).contains(QDir::toNativeSeparators(lockedPath())));
        QCOMPARE(form().controller().document().fileName(), lockedPath());
        QVERIFY(form().controller().document().isProtected());
        QVERIFY(m_log.messages.isEmpty());
    }

    // Cancel opens nothing and says nothing more: the document stays.
    void cancelOpensNothing()
    {
        m_prompts->passwordAnswers = {QStringLiteral("wrong"), std::nullopt};
        openByKeys(lockedPath());
        QCOMPARE(m_log.passwordPrompts.size(), 2);
        QVERIFY(form().controller().document().isUntitled());
        QVERIFY(m_log.messages.isEmpty());
    }

    // An edit saved stays behind the password; the text typed is in no
    // byte of the file.
    void anEditIsSavedProtected()
    {
        openLocked();
        typeInNote(QStringLiteral("Plans"), QStringLiteral(" zebracrossing"));
        QTest::keyClick(form().rve(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form().controller().document().isModified());
        QVERIFY(!readFile(lockedPath()).contains("zebracrossing"));
        SharedKey key;
        QString typed = Password;
        QVERIFY(!unlockProtectedFile(lockedPath(), *SecretBytes::fromPassword(typed), key));
        const LoadedNotes saved = readNotesFile(lockedPath(), key);
        QVERIFY(!saved.error);
        QString text;
        saved.tree.forEach([&text](Node *n) {
            if (n->rec.name() == QStringLiteral("Plans"))
                text = bodyToPlainText(decodeBody(n->Content).body);
        });
        QCOMPARE(text, QStringLiteral("first plan zebracrossing"));
    }

    // The recovery copy of a protected document is protected with its key:
    // none of the typed text is in its bytes. Left by a window that went
    // without a word (as a killed one does), it is offered at the next
    // opening, after the password, and brings the typed text back.
    void theRecoveryCopyIsProtected()
    {
        openLocked();
        form().controller().recovery().setTiming(0, 0);
        QSignalSpy written(&form().controller().recovery(), &RecoveryKeeper::copyWritten);
        typeInNote(QStringLiteral("Plans"), QStringLiteral(" zebracrossing"));
        QVERIFY(written.wait(5000));
        QVERIFY(written.first().first().toBool());
        const auto copy = form().controller().recovery().store().ownCopy(lockedPath());
        QVERIFY(copy);
        const QByteArray bytes = readFile(copy->copyPath);
        QVERIFY(isProtectedFile(copy->copyPath));
        QVERIFY(!bytes.contains("zebracrossing"));
        QVERIFY(!bytes.contains("swordfish"));
        QVERIFY(!readFile(copy->copyPath + QStringLiteral(".json")).contains("zebra"));
        // What a killed window leaves: the copy under a name no window holds.
        const QFileInfo own(copy->copyPath);
        const QString left = own.absolutePath() + u'/' + own.fileName().section(u'-', 0, 0) + QStringLiteral("-9-") +
            own.fileName().section(u'-', 1);
        QVERIFY(QFile::copy(copy->copyPath, left));
        QVERIFY(QFile::copy(copy->copyPath + QStringLiteral(".json"), left + QStringLiteral(".json")));
        m_prompts->answers = {mrNo}; // the save question
        newDocumentByKeys();

        m_prompts->passwordAnswers = {Password};
        m_prompts->answers = {mrYes}; // open the recovery copy
        openByKeys(lockedPath());
        QVERIFY2(m_log.questions.last().contains(QStringLiteral("recovery copy")), qPrintable(m_log.questions.last()));
        QCOMPARE(m_log.passwordPrompts.size(), 1); // the copy opens with the file's key
        focus(QStringLiteral("Plans"));
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first plan zebracrossing"));
        QVERIFY(form().controller().document().isProtected());
    }

    // Ctrl+L hides the tree and the note until the password comes; Cancel
    // leaves it locked, a wrong password asks again.
    void lockAndUnlock()
    {
        openLocked();
        typeInNote(QStringLiteral("Plans"), QStringLiteral(" unsaved"));
        m_prompts->passwordAnswers = {std::nullopt};
        QTest::keyClick(form().rve(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(form().controller().isLocked());
        QVERIFY(!form().controller().treePane()->isVisible());
        QVERIFY(!form().controller().notePane()->isVisible());
        QVERIFY2(m_log.passwordPrompts.last().contains(QStringLiteral("locked")),
                 qPrintable(m_log.passwordPrompts.last()));
        m_prompts->passwordAnswers = {QStringLiteral("wrong"), Password};
        QTest::keyClick(&form(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(!form().controller().isLocked());
        QVERIFY(form().controller().treePane()->isVisible());
        QVERIFY(m_log.passwordPrompts.last().contains(QStringLiteral("wrong")));
        // The changes were kept.
        QVERIFY(form().controller().document().isModified());
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first plan unsaved"));
    }

    // A locked window lists no hits: Find all asks for the password first,
    // and hits found before the lock are gone until it is typed.
    void findAllShowsNothingWhileLocked()
    {
        openLocked();
        QTest::keyClick(form().rve(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        FindAll &findAll = form().controller().findAll();
        QTest::keyClicks(findAll.pane()->box(), "plan");
        findAll.search();
        QTRY_VERIFY(!findAll.isSearching());
        QVERIFY(findAll.model().rowCount() > 0);

        m_prompts->passwordAnswers = {std::nullopt};
        QTest::keyClick(form().rve(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(form().controller().isLocked());
        QCOMPARE(findAll.model().rowCount(), 0);
        m_prompts->passwordAnswers = {std::nullopt};
        QTest::keyClick(&form(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        findAll.search();
        QCOMPARE(findAll.model().rowCount(), 0);

        m_prompts->passwordAnswers = {Password};
        QTest::keyClick(&form(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!form().controller().isLocked());
        QTRY_VERIFY(!findAll.isSearching() && findAll.model().rowCount() > 0);
    }

    // Closing a locked window asks for the password, then the save question;
    // without the password the window stays.
    void closingALockedWindow()
    {
        openLocked();
        typeInNote(QStringLiteral("Plans"), QStringLiteral(" unsaved"));
        m_prompts->passwordAnswers = {std::nullopt};
        QTest::keyClick(form().rve(), Qt::Key_L, Qt::ControlModifier);
        m_log.questions.clear();
        m_prompts->passwordAnswers = {std::nullopt};
        form().close();
        QVERIFY(form().isVisible());
        QVERIFY(m_log.questions.isEmpty());
        m_prompts->passwordAnswers = {Password};
        m_prompts->answers = {mrNo};
        form().close();
        QVERIFY(!form().isVisible());
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY(m_log.questions.first().contains(QStringLiteral("save changes")));
    }

    // Removing the password needs the current one; the next save writes
    // the plain notes file.
    void removingThePassword()
    {
        openLocked();
        PasswordChange wrong;
        wrong.current = QStringLiteral("guess");
        wrong.remove = true;
        PasswordChange right = wrong;
        right.current = Password;
        m_prompts->passwordChangeAnswers = {wrong, right};
        QAction *protect = form().action(QStringLiteral("Protectwithapassword1"));
        protect->trigger();
        QCOMPARE(m_log.passwordChanges, QList<bool>{true});
        QVERIFY2(m_log.messages.last().contains(QStringLiteral("current password is wrong")),
                 qPrintable(m_log.messages.last()));
        QVERIFY(form().controller().document().isProtected());
        protect->trigger();
        QVERIFY(!form().controller().document().isProtected());
        QVERIFY(!form().windowTitle().contains(QStringLiteral("(protected)")));
        QTest::keyClick(form().vst(), Qt::Key_S, Qt::ControlModifier);
        const LoadedNotes saved = readNotesFile(lockedPath());
        QVERIFY2(!saved.error, qPrintable(saved.error.message));
        QCOMPARE(saved.counts.notes, 2);
    }

    // Off by default; once set, a protected document left alone locks.
    void idleDocumentsLock()
    {
        QCOMPARE(SettingsChoices().LockIdleMinutes, 0);
        openLocked();
        m_prompts->passwordAnswers = {std::nullopt};
        form().controller().setIdleLockInterval(200);
        QTRY_VERIFY_WITH_TIMEOUT(form().controller().isLocked(), 5000);
        QVERIFY(!form().controller().treePane()->isVisible());
        QCOMPARE(m_log.passwordPrompts.size(), 1);
        m_prompts->passwordAnswers = {Password};
        QTest::keyClick(&form(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(!form().controller().isLocked());
        form().controller().setIdleLockInterval(0);
    }

    // The text version of a protected document is written only after the
    // user agreed (once a run), and each one is told where it went.
    void theTextVersionOnlyAfterAWarning()
    {
        openLocked();
        QAction *textVersion = form().action(QStringLiteral("Makeabackuptextversion1"));
        m_prompts->answers = {mrNo};
        textVersion->trigger();
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY2(m_log.questions.first().contains(QStringLiteral("text version")), qPrintable(m_log.questions.first()));
        const auto textFiles = [this] { return QDir(m_dir.path()).entryList({QStringLiteral("*.txt")}); };
        QVERIFY(textFiles().isEmpty());
        m_prompts->answers = {mrYes};
        textVersion->trigger();
        form().controller().textVersions().waitForAll();
        QCOMPARE(textFiles().size(), 1);
        QVERIFY2(m_log.messages.last().contains(QDir::toNativeSeparators(m_dir.filePath(textFiles().first()))),
                 qPrintable(m_log.messages.last()));
        textVersion->trigger();
        QCOMPARE(m_log.questions.size(), 2);
        QCOMPARE(m_log.messages.size(), 2);
    }

    // An export of a protected document is asked about once a run.
    void exportsAreAskedAboutOnce()
    {
        openLocked();
        focus(QStringLiteral("Plans"));
        m_prompts->answers = {mrNo};
        QTest::keyClick(form().vst(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(m_log.questions.size(), 1);
        QVERIFY(m_log.saveDialogs.isEmpty());
        m_prompts->answers = {mrYes};
        QTest::keyClick(form().vst(), Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(form().vst(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(m_log.questions.size(), 2);
        QCOMPARE(m_log.saveDialogs.size(), 2);
        // Locked, nothing goes out before the password.
        m_prompts->passwordAnswers = {std::nullopt, std::nullopt};
        QTest::keyClick(form().vst(), Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(&form(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(m_log.saveDialogs.size(), 2);
        QCOMPARE(m_log.passwordPrompts.size(), 2);
    }

private:
    QString plainPath() const { return m_dir.filePath(QStringLiteral("notes.qvn")); }
    QString lockedPath() const { return m_dir.filePath(QStringLiteral("locked.qvn")); }

    void writeProtected()
    {
        QBuffer in;
        const QByteArray plain = plainFile();
        in.setData(plain);
        in.open(QIODevice::ReadOnly);
        LoadedNotes notes = readNotes(in, plain.size());
        QString typed = Password;
        SaveOptions options;
        options.protection = ProtectionKey::create(*SecretBytes::fromPassword(typed), smallestKeyCost());
        QVERIFY(writeNotesFile(lockedPath(), notes.tree, notes.focus, options).ok);
    }
    void openByKeys(const QString &file)
    {
        m_prompts->openAnswers = {file};
        QTest::keyClick(form().vst(), Qt::Key_O, Qt::ControlModifier);
    }
    void newDocumentByKeys() { QTest::keyClick(form().vst(), Qt::Key_N, Qt::ControlModifier); }
    void openLocked()
    {
        m_prompts->passwordAnswers = {Password};
        openByKeys(lockedPath());
        QVERIFY(form().controller().document().isProtected());
        m_log = {};
    }
    void typeInNote(const QString &name, const QString &text)
    {
        focus(name);
        form().rve()->setFocus();
        form().rve()->moveCursor(QTextCursor::End);
        QTest::keyClicks(form().rve(), text);
    }
    void removeLeftCopies()
    {
        RecoveryStore store;
        for (const RecoveryInfo &copy : store.leftBehind(lockedPath())) {
            if (store.hold(copy))
                store.removeCopy(copy.copyPath);
        }
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestProtectedWindow)
#include "test_protectedwindow.moc"
