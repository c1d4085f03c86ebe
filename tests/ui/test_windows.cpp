// Several windows in one program: File > New window, a file another window
// already has open brought to the front instead of read twice, Exit closing
// one window alone, and the settings written by the last window closed.

#include "app/MainForm.h"
#include "app/ProgramWindows.h"
#include "editor/NoteEditor.h"
#include "platform/TrayIcon.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QApplication>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

class TestWindows : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        // Each window New window makes gets scripted answers of its own.
        ProgramWindows::instance().setPrepareNew([this](TMainForm &window) {
            auto prompts = std::make_unique<ScriptedPrompts>(&m_newLog);
            m_newPrompts = prompts.get();
            window.setPrompts(std::move(prompts));
            window.setShellIntegration(std::make_unique<RecordingShell>(&m_shellLog));
        });
    }

    void init()
    {
        writeFile(path("a.qvn"), bookWithPage("first file"));
        writeFile(path("b.qvn"), bookWithPage("second file"));
        QVERIFY(openWindow({path("a.qvn"), "nosplash"}));
        m_newLog = {};
    }

    void cleanup()
    {
        // A window a test left open goes without its questions.
        for (TMainForm *window : ProgramWindows::instance().windows()) {
            if (window != m_form.get())
                delete window;
        }
        m_form.reset();
        emptyFolder(m_dir.path());
    }

    // The menu item's keys open another window with a new document of its
    // own and a caption of its own; Open works in it.
    void newWindowByKeys()
    {
        QTest::keyClick(&form(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        TMainForm *second = newWindow();
        QVERIFY(second);
        QVERIFY(QTest::qWaitForWindowActive(second));
        QVERIFY(second->controller().document().isUntitled());
        QVERIFY(second->windowTitle().contains("untitled.qvn"));
        QVERIFY(form().windowTitle().contains("a.qvn"));
        QCOMPARE(form().controller().document().fileName(), path("a.qvn"));

        m_newPrompts->openAnswers << path("b.qvn");
        QTest::keyClick(second, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(second->controller().document().fileName(), path("b.qvn"));
        QVERIFY(second->windowTitle().contains("b.qvn"));
        QCOMPARE(form().controller().document().fileName(), path("a.qvn"));
    }

    // Opening in the second window the file the first has open brings the
    // first to the front; the second keeps its own document, unread over.
    void theSameFileComesToTheFront()
    {
        TMainForm *second = ProgramWindows::instance().openNew();
        QVERIFY(QTest::qWaitForWindowActive(second));
        m_newPrompts->openAnswers << path("a.qvn");
        QTest::keyClick(second, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QVERIFY(second->controller().document().isUntitled());
        QCOMPARE(m_newLog.messages, QStringList());

        // The same through the recent files, by another name of the file.
        ProgramWindows::instance().bringToFront(second);
        QVERIFY(QTest::qWaitForWindowActive(second));
        QVERIFY(second->controller().openRecent(m_dir.path() + "/./a.qvn"));
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QVERIFY(second->controller().document().isUntitled());
        QCOMPARE(ProgramWindows::instance().holding(path("a.qvn")), &form());
    }

    // Exit closes only its own window, after the save question for its own
    // document; the settings are written by the last window closed, with
    // its file.
    void exitClosesOneWindowAndTheLastWritesTheSettings()
    {
        TMainForm *second = ProgramWindows::instance().openNew();
        QVERIFY(QTest::qWaitForWindowActive(second));
        m_newPrompts->openAnswers << path("b.qvn");
        QTest::keyClick(second, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(second->controller().document().fileName(), path("b.qvn"));
        second->controller().document().markModified();
        QPointer<TMainForm> watched(second);
        m_newPrompts->answers << mrNo;
        QTest::keyClick(second, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_newLog.questions.size(), 1);
        QVERIFY(m_newLog.questions[0].contains("b.qvn"));
        QTRY_VERIFY(!watched);
        QVERIFY(form().isVisible());
        QVERIFY(m_log.questions.isEmpty());
        QVERIFY(!QFile::exists(settingsFile()));

        QVERIFY(form().close());
        QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value("Main/OpenFilename").toString(), path("a.qvn"));
        // The recent files are the program's: the second window's file is on the list.
        QCOMPARE(stored.value("Main/RecentFile1").toString(), path("b.qvn"));
        QCOMPARE(stored.value("Main/RecentFile2").toString(), path("a.qvn"));
    }

    // One notification-area icon for the program: the first window's, then,
    // once that closes, the next one's.
    void oneTrayIcon()
    {
        TMainForm *second = ProgramWindows::instance().openNew();
        QVERIFY(!second->tray().icon());
        const bool tray = QSystemTrayIcon::isSystemTrayAvailable();
        QCOMPARE(bool(form().tray().icon()), tray);
        QVERIFY(form().close());
        QVERIFY(!form().tray().icon());
        QCOMPARE(bool(second->tray().icon()), tray);
    }

private:
    TMainForm *newWindow() const
    {
        for (TMainForm *window : ProgramWindows::instance().windows()) {
            if (window != m_form.get())
                return window;
        }
        return nullptr;
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    ScriptedPrompts::Log m_newLog;
    ScriptedPrompts *m_newPrompts = nullptr;
};

QTEST_MAIN(TestWindows)
#include "test_windows.moc"
