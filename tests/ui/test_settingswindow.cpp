// The real window remembers its user: the first run, a restart with the last
// file, view and placement, maximised, values stored by hand, a position off
// every screen, the settings dialog and minimising without a tray.

#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "editor/NoteEditor.h"
#include "platform/TrayIcon.h"
#include "ui/RecordingShell.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

class TestSettingsWindow : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        writeFile(notesFile(), NotesFileBuilder(1).notebook("Home", 0).note("Garden", 1).bytes());
    }
    void cleanup() { m_form.reset(); }

    // No settings: the horizontal view at 632 x 414 and the defaults; the
    // first close writes every value but the vertical client size (the
    // designed 24 and the two of the recovery copy).
    void firstRunThenFirstClose()
    {
        QVERIFY(openWindow({}));
        QCOMPARE(form().size(), QSize(632, 414));
        QVERIFY(form().action("Horizontalview1")->isChecked());
        QVERIFY(!form().action("Verticalview1")->isChecked());
        QCOMPARE(form().treePanel()->width(), 232);
        QCOMPARE(form().rve()->spacesInTab(), 4);
        QVERIFY(form().controller().document().isUntitled());
        QVERIFY(!QFile::exists(settingsFile()));

        QVERIFY(form().close());
        QSettings stored(settingsFile(), QSettings::IniFormat);
        stored.beginGroup("Main");
        // The designed values, the recovery copy's two, the three list and
        // link options, the zoom, the theme, the Find all pane's three and
        // the code blocks' Tab.
        QCOMPARE(stored.childKeys().size(), 35);
        QVERIFY(!stored.contains("LastVClientWidth") && !stored.contains("LastVClientHeight"));
        QCOMPARE(stored.value("LastHClientWidth").toInt(), 632);
        QCOMPARE(stored.value("LastHClientHeight").toInt(), 414);
        QCOMPARE(stored.value("PositionMode").toInt(), 0);
        QCOMPARE(stored.value("OpenFilename").toString(), QStringLiteral("untitled.qvn"));
        QCOMPARE(stored.value("LastVstWidth").toInt(), 232);
        QCOMPARE(stored.value("treewidth").toInt(), 232);
        QCOMPARE(stored.value("AssocQvn").toInt(), 1);
        QCOMPARE(stored.value("AlwaysExportPath").toString(), QString());
        QCOMPARE(stored.value("KeepRecoveryCopy").toInt(), 1);
        QCOMPARE(stored.value("RecoveryIntervalSeconds").toInt(), 60);
    }

    // The next start brings back the last file, the view and the placement.
    void restartBringsBackFileViewAndPlacement()
    {
        QVERIFY(openWindow({notesFile()}));
        form().action("Verticalview1")->trigger();
        // As near the remembered size as the window's contents allow.
        QCOMPARE(form().size(), QSize(350, 450).expandedTo(form().minimumSize()));
        QVERIFY(form().action("Verticalview1")->isChecked());
        form().resize(380, 600);
        form().move(300, 200);
        QTRY_COMPARE(form().pos(), QPoint(300, 200));

        QVERIFY(restartWindow({}));
        QCOMPARE(form().controller().document().fileName(), notesFile());
        QVERIFY(node("Garden"));
        QCOMPARE(form().options().ViewMode, 1);
        QVERIFY(form().action("Verticalview1")->isChecked());
        QCOMPARE(form().size(), QSize(380, 600));
        QCOMPARE(form().pos(), QPoint(300, 200));
        QVERIFY(form().treePanel()->height() <= 200);

        // Off, the last file is left alone.
        form().options().LoadLastTime = false;
        QVERIFY(restartWindow({}));
        QVERIFY(form().controller().document().isUntitled());
    }

    // Closing maximised keeps the placement stored before; the next start is maximised.
    void maximisedStaysMaximised()
    {
        QVERIFY(openWindow({}));
        form().move(150, 120);
        QTRY_COMPARE(form().pos(), QPoint(150, 120));
        QVERIFY(form().close());
        QVERIFY(restartWindow({}));
        form().showMaximized();
        QTRY_VERIFY(form().isMaximized());
        QVERIFY(form().close());
        QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value("Main/Maximized").toInt(), 1);
        QCOMPARE(stored.value("Main/Left").toInt(), 150);
        QCOMPARE(stored.value("Main/LastHClientWidth").toInt(), 632);
        QVERIFY(restartWindow({}));
        QVERIFY(form().isMaximized());
    }

    // Values stored by hand: a tab width of 8 is used and shown by the
    // dialog; unusable values keep their defaults and the rest is read; a
    // position off every screen comes back onto one.
    void valuesStoredByHand()
    {
        QVERIFY(openWindow({}));
        QVERIFY(form().close());
        {
            QSettings stored(settingsFile(), QSettings::IniFormat);
            stored.setValue("Main/SpacesInTab", 8);
            stored.setValue("Main/PositionMode", "sideways");
            stored.setValue("Main/LastHClientWidth", "wide");
            stored.setValue("Main/Left", 50000);
            stored.setValue("Main/Top", -40000);
            stored.setValue("Main/AlwaysExportPath", "/backups");
        }
        QVERIFY(restartWindow({}));
        QCOMPARE(form().rve()->spacesInTab(), 8);
        QCOMPARE(form().options().ViewMode, 0);
        QCOMPARE(form().size(), QSize(632, 414));
        QCOMPARE(form().options().AlwaysExportPath, QStringLiteral("/backups"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(form().frameGeometry().topLeft()),
                 qPrintable(QStringLiteral("at %1,%2").arg(form().x()).arg(form().y())));
        form().action("Settings1")->trigger();
        QCOMPARE(m_log.settingsShown.size(), 1);
        QCOMPARE(m_log.settingsShown.first().SpacesInTab, 8);
    }

    // Sizes stored by hand beyond any screen, in both views: the window,
    // and the tree panel inside it, come up no larger than the screen.
    void hugeStoredSizesFitTheScreen_data()
    {
        QTest::addColumn<int>("viewMode");
        QTest::newRow("horizontal") << 0;
        QTest::newRow("vertical") << 1;
    }
    void hugeStoredSizesFitTheScreen()
    {
        QFETCH(int, viewMode);
        QVERIFY(openWindow({}));
        QVERIFY(form().close());
        {
            QSettings stored(settingsFile(), QSettings::IniFormat);
            stored.setValue("Main/PositionMode", viewMode);
            for (const char *key : {"LastHClientWidth", "LastHClientHeight", "LastVClientWidth", "LastVClientHeight",
                                    "Width", "Height", "treewidth", "treeheight", "LastVstWidth", "LastVstHeight"})
                stored.setValue(QStringLiteral("Main/") + QLatin1String(key), 1000000);
        }
        QVERIFY(restartWindow({}));
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(screen.expandedTo(form().size()) == screen,
                 qPrintable(QStringLiteral("%1 x %2").arg(form().width()).arg(form().height())));
        QVERIFY(screen.expandedTo(form().treePanel()->size()) == screen);
    }

    // The same huge sizes with the window where the first run left it: the
    // whole window is on the screen (its right and bottom edges too, where
    // the status bar and the scroll bars are), not only its size.
    void hugeStoredSizesKeepTheWholeWindowOnTheScreen()
    {
        QVERIFY(openWindow({}));
        QVERIFY(form().close());
        {
            QSettings stored(settingsFile(), QSettings::IniFormat);
            stored.setValue("Main/Left", 229);
            stored.setValue("Main/Top", 106);
            for (const char *key : {"LastHClientWidth", "LastHClientHeight", "Width", "Height"})
                stored.setValue(QStringLiteral("Main/") + QLatin1String(key), 1000000);
        }
        QVERIFY(restartWindow({}));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect window = form().frameGeometry();
        QVERIFY2(screen.contains(window),
                 qPrintable(QStringLiteral("window %1,%2 %3 x %4 on a screen of %5 x %6")
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }

    // Apply takes effect at once and writes everything; Cancel writes nothing.
    void settingsDialogAppliesOrDiscards()
    {
        QVERIFY(openWindow({}));
        form().action("Settings1")->trigger(); // unscripted: cancelled
        QVERIFY(!QFile::exists(settingsFile()));
        m_prompts->settingsAnswers.append([](SettingsChoices &c) {
            c.SpacesInTab = 6;
            c.AlwaysOnTop = true;
            c.AlwaysExportPath = QStringLiteral("/backups");
        });
        form().action("ToolButton7")->trigger();
        QCOMPARE(form().rve()->spacesInTab(), 6);
        QVERIFY(form().windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(form().isVisible());
        QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value("Main/SpacesInTab").toInt(), 6);
        QCOMPARE(stored.value("Main/AlwaysOnTop").toInt(), 1);
        QCOMPARE(stored.value("Main/AlwaysExportPath").toString(), QStringLiteral("/backups"));

        m_prompts->settingsAnswers.append([](SettingsChoices &c) { c.AlwaysOnTop = false; });
        form().action("Settings1")->trigger();
        QVERIFY(!(form().windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(form().isVisible());
    }

    // Every save brings the desktop entries in line with the options; a
    // desktop that refuses them is reported once, and the settings are
    // still saved and the window still closes.
    void shellIntegrationFollowsTheOptions()
    {
        QVERIFY(openWindow({}));
        RecordingShell::Log refused;
        form().setShellIntegration(
            std::make_unique<RecordingShell>(&refused, QStringLiteral("corvanta.desktop could not be written.")));
        m_prompts->settingsAnswers.append([](SettingsChoices &c) { c.RunAtStartup = true; });
        form().action("Settings1")->trigger();
        QCOMPARE(refused.requests, (QList<std::pair<bool, bool>>{{true, true}}));
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" corvanta.desktop could not be written."));
        QVERIFY(QFile::exists(settingsFile()));

        form().ShowHintInStatus(QStringLiteral("elsewhere"));
        m_prompts->settingsAnswers.append([](SettingsChoices &c) { c.AssocQvn = false; });
        form().action("Settings1")->trigger();
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" elsewhere"));
        QCOMPARE(refused.requests.last(), (std::pair<bool, bool>{false, true}));
        QVERIFY(form().close());
        QCOMPARE(refused.requests.size(), 3);
        QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value("Main/AssocQvn").toInt(), 0);
        QCOMPARE(stored.value("Main/RunAtStartup").toInt(), 1);
    }

    // A write the desktop or the settings file refuses is told in a message
    // the user has to read, and its report stays in the status bar when the
    // window is activated again after the settings dialog.
    void failedWritesAreToldWhereTheyStay_data()
    {
        QTest::addColumn<bool>("shellRefuses");
        QTest::addColumn<QString>("told");
        QTest::newRow("desktop entries") << true << QStringLiteral("corvanta.desktop could not be written.");
        QTest::newRow("settings file") << false << QStringLiteral("The settings could not be saved in ");
    }
    void failedWritesAreToldWhereTheyStay()
    {
        QFETCH(bool, shellRefuses);
        QFETCH(QString, told);
        QVERIFY(openWindow({}));
        RecordingShell::Log requests;
        form().setShellIntegration(std::make_unique<RecordingShell>(&requests, shellRefuses ? told : QString()));
        if (!shellRefuses)
            QVERIFY(QDir().mkpath(settingsFile())); // a folder where the file should go
        m_prompts->settingsAnswers.append([](SettingsChoices &c) { c.SpacesInTab = 6; });
        clickButton("ToolButton7");
        QCOMPARE(m_prompts->settingsAnswers.size(), 0);
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.first().startsWith(told), qPrintable(m_log.messages.first()));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&form(), &activate);
        QVERIFY2(status(StatusPanels::Message).startsWith(QLatin1Char(' ') + told),
                 qPrintable(status(StatusPanels::Message)));
        if (!shellRefuses)
            QVERIFY(QDir(settingsFile()).removeRecursively());
    }

    // Without a notification area, minimising to the tray minimises as
    // usual and never hides the window where nothing could bring it back.
    void minimiseWithoutATrayKeepsTheWindowReachable()
    {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this desktop has a notification area");
        QVERIFY(openWindow({}));
        form().options().MinimiseToTray = true;
        form().tray().setMinimiseToTray(true);
        form().showMinimized();
        QTest::qWait(50);
        QVERIFY(!form().isHidden());
        form().tray().restore();
        QTRY_VERIFY(!form().isMinimized());
    }

private:
    QString notesFile() const { return m_dir.filePath(QStringLiteral("notes.qvn")); }
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settingswindow.moc"
