#pragma once

// The real main window under a test: made with every prompt scripted, and
// driven and checked by node names, as a person sees the tree.

#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "app/StatusPanels.h"
#include "tree/NotebookTreeView.h"
#include "ui/RecordingShell.h"
#include "ui/ScriptedPrompts.h"
#include "NotesFileBuilder.h"

#include <QAction>
#include <QApplication>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace testing {

// A notes file of the notebook "Book" holding the note page "Page" of `text`.
inline QByteArray bookWithPage(const QString &text)
{
    return NotesFileBuilder(-1)
        .notebook("Book", 0)
        .note("Page", 1, corvanta::encodeBody(corvanta::NoteBody::fromPlainText(text)))
        .bytes();
}

// Shows `form` and waits while it opens its start-up file, which it does at
// the end of the file's read or after its first paint. False when it never did.
inline bool showAndOpen(corvanta::TMainForm &form)
{
    form.show();
    return QTest::qWaitFor([&] { return !form.isOpeningStartupFile(); });
}

// Held by a window test class beside QObject; the test's init() opens the
// window and its cleanup() resets m_form.
class WindowDriver {
protected:
    // For initTestCase(): no real user folders, and closing the window (one
    // of the flows under test) does not end the run.
    static void prepareRun()
    {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // prepareRun() for tests of protected files: libsodium's smallest key
    // cost, the real one being the core tests' to measure.
    static void prepareProtectedRun()
    {
        prepareRun();
        qputenv("CORVANTA_TEST_KEY_COST", "cheap");
    }

    // Makes the window for the command line `arguments`, every answer
    // scripted through m_prompts and recorded in m_log, and shows it. True
    // once it is the active window.
    // Each window opened so starts with settings of its own (none stored),
    // so no test sees another's last file, view or placement.
    bool openWindow(const QStringList &arguments)
    {
        m_form.reset();
        m_settingsDir = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir->path());
        return showWindow(arguments);
    }

    // Closes the window as the user does (settings written) and starts it
    // again with the same settings, as the next run of the program would.
    bool restartWindow(const QStringList &arguments)
    {
        if (m_form && m_form->isVisible() && !m_form->close())
            return false;
        m_form.reset();
        return showWindow(arguments);
    }

    // The settings file the window reads and writes.
    QString settingsFile() const { return m_settingsDir->path() + QStringLiteral("/Corvanta/Corvanta.conf"); }

    bool showWindow(const QStringList &arguments)
    {
        m_log = {};
        m_form = std::make_unique<corvanta::TMainForm>(arguments);
        auto prompts = std::make_unique<ScriptedPrompts>(&m_log);
        m_prompts = prompts.get();
        m_form->setPrompts(std::move(prompts));
        // The desktop of the user running the tests is never touched.
        m_shellLog = {};
        m_form->setShellIntegration(std::make_unique<RecordingShell>(&m_shellLog));
        return showAndOpen(*m_form) && QTest::qWaitForWindowActive(m_form.get());
    }

    corvanta::TMainForm &form() { return *m_form; }
    QString status(corvanta::StatusPanels::Panel panel) { return form().statusPanels().text(panel); }

    // The node called `name` (the last one in tree order), or null.
    corvanta::Node *node(const QString &name)
    {
        corvanta::Node *found = nullptr;
        form().controller().document().tree().forEach([&](corvanta::Node *n) {
            if (n->rec.name() == name)
                found = n;
        });
        return found;
    }

    // Focuses the node as a click on it would.
    void focus(const QString &name)
    {
        corvanta::Node *target = node(name);
        QVERIFY2(target, qPrintable(name));
        form().vst()->setCurrentNode(target);
        QCOMPARE(form().focusedNode(), target);
    }

    // The window on `file` with its note page "Page" shown and the keyboard
    // in the editor.
    void openPageOf(const QString &file)
    {
        QVERIFY(openWindow(QStringList{file, QStringLiteral("nosplash")}));
        focus(QStringLiteral("Page"));
        form().rve()->setFocus();
        QTRY_VERIFY(form().rve()->hasFocus());
    }

    // The names of the top-level nodes, in tree order.
    QStringList topLevel()
    {
        QStringList names;
        for (const auto &child : form().controller().document().tree().root()->children())
            names << child->rec.name();
        return names;
    }

    // A real click on the button that shows the action `name` on a toolbar.
    void clickButton(const char *name)
    {
        QAction *action = form().action(QString::fromLatin1(name));
        for (QToolBar *bar : form().findChildren<QToolBar *>()) {
            if (QWidget *button = bar->widgetForAction(action); button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL(name);
    }

    // Triggers the action `name`, which must be there and enabled.
    void trigger(const char *name)
    {
        QAction *action = form().action(QString::fromLatin1(name));
        QVERIFY2(action && action->isEnabled(), name);
        action->trigger();
    }

    // Every action in `names` exists and is enabled, or every one disabled.
    void checkEnabled(const QList<const char *> &names, bool enabled)
    {
        for (const char *name : names) {
            QAction *a = form().action(QString::fromLatin1(name));
            QVERIFY2(a, name);
            QVERIFY2(a->isEnabled() == enabled,
                     qPrintable(
                         QStringLiteral("%1 should be %2").arg(QLatin1String(name), enabled ? "enabled" : "disabled")));
        }
    }

    // Declared before the window, so the window goes first: it holds the
    // prompts that write into the log.
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    ScriptedPrompts::Log m_log;
    RecordingShell::Log m_shellLog;
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<corvanta::TMainForm> m_form;
};

} // namespace testing
