// The settings store, the screen fit of a stored position, the view switches'
// memory and the settings dialog's rules, each without the main window.

#include "app/SettingsStore.h"
#include "app/ViewModes.h"
#include "contracts/HelpTopics.h"
#include "dialogs/HelpRouting.h"
#include "dialogs/SettingsForm.h"
#include "platform/ScreenFit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvanta;

namespace {

// Every value a close in the horizontal view, not maximised, writes.
const QStringList HorizontalCloseKeys = {"AlwaysExportPath",
                                         "AlwaysExportTxt",
                                         "AlwaysMakeBak",
                                         "AlwaysOnTop",
                                         "AssocQvn",
                                         "Height",
                                         "LastHClientHeight",
                                         "LastHClientWidth",
                                         "LastVstHeight",
                                         "LastVstWidth",
                                         "Left",
                                         "LoadLastTime",
                                         "LoadMinimised",
                                         "Maximized",
                                         "MinimiseToTray",
                                         "OpenFilename",
                                         "PositionMode",
                                         "RunAtStartup",
                                         "ShowHint",
                                         "SpacesInTab",
                                         "Top",
                                         "Width",
                                         "treeheight",
                                         "treewidth",
                                         "KeepRecoveryCopy",
                                         "RecoveryIntervalSeconds",
                                         "ListsAsYouType",
                                         "StrikeTickedItems",
                                         "LinkTypedAddresses",
                                         "Zoom",
                                         "Theme",
                                         "FindAllShown",
                                         "FindAllArea",
                                         "FindAllSize",
                                         "TabsInCode"};

// Builds the plain horizontal, non-maximised window most tests start from. What it leaves alone
// keeps its default, such as ViewMode 0 and the 632 by 414 client size that later checks rely on.
Options windowAt(int left, int top)
{
    Options options;
    // The braces fill Top, Left, Width, Height in that order, the reverse of this function's left
    // and top. windowAt(10, 20) must therefore end as Left 10 and Top 20, which the raw file is
    // checked for below.
    options.Placement = {top, left, 700, 500};
    options.TreePanelSize = QSize(250, 180);
    options.TreeSize = QSize(250, 180);
    options.OpenFilename = QStringLiteral("/notes/a.qvn");
    return options;
}

} // namespace

// Qt Test runs each private slot as a test, except init and the slots ending in _data, which
// supply the rows for the test of the same name. Tests share no stored settings: file() gives each
// function and row its own path inside m_dir, and store() opens a new store on it. A test that
// saves twice does so on purpose, to see what the second write does to the first.
class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and again before each data row, so each begins with no
    // settings file. A failed check here makes Qt Test skip the test that was about to run.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(file());
    }

    // Nothing stored: every default stands, nothing is skipped, and reading
    // leaves no file behind.
    void firstRunKeepsDefaultsAndWritesNothing()
    {
        Options options;
        // load() returns the names of the values it had to skip. A value that is simply absent is
        // not reported, so a first run gives an empty list.
        QVERIFY(store().load(options).isEmpty());
        const Options defaults;
        QCOMPARE(options.ViewMode, 0);
        QCOMPARE(options.HorizontalClientSize, QSize(632, 414));
        QCOMPARE(options.VerticalClientSize, QSize(350, 450));
        QCOMPARE(options.TreePanelSize, QSize(232, 306));
        QCOMPARE(options.SpacesInTab, 4);
        QCOMPARE(options.OpenFilename, QStringLiteral("untitled.qvn"));
        QVERIFY(options.ShowHint && options.AssocQvn && options.LoadLastTime && options.AlwaysMakeBak);
        QVERIFY(!options.AlwaysOnTop && !options.RunAtStartup && !options.LoadMinimised && !options.MinimiseToTray &&
                !options.AlwaysExportTxt && !options.Maximized);
        QVERIFY(options.AlwaysExportPath.isEmpty());
        // The placement fields are optional: an empty one means that no position was stored, which
        // differs from a stored 0.
        QVERIFY(!options.Placement.Top && !options.Placement.Width);
        QVERIFY(!QFile::exists(file()));
    }

    // A close in the horizontal view writes every value but the vertical
    // client size; booleans as 0 and 1; the tree size pair twice.
    void horizontalCloseWritesEveryValue()
    {
        Options options = windowAt(10, 20);
        options.HorizontalClientSize = QSize(640, 420);
        QVERIFY(store().save(options));
        // The file is read here with a plain QSettings, not through load(). A key misspelt alike
        // in save() and load() would survive a round trip, but not this.
        QSettings raw(file(), QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Main"));
        QStringList keys = raw.childKeys();
        // Both lists are sorted because childKeys() does not return the order of
        // HorizontalCloseKeys; what is compared is the set of names. A key written only while it
        // is off its default, such as KeepOwnOrder or LockIdleMinutes, must not be added to that
        // list, since this save leaves those at their defaults.
        keys.sort();
        QStringList expected = HorizontalCloseKeys;
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(raw.value("Maximized").toString(), QStringLiteral("0"));
        QCOMPARE(raw.value("ShowHint").toString(), QStringLiteral("1"));
        QCOMPARE(raw.value("Left").toInt(), 10);
        QCOMPARE(raw.value("Top").toInt(), 20);
        QCOMPARE(raw.value("LastHClientWidth").toInt(), 640);
        QCOMPARE(raw.value("LastVstWidth"), raw.value("treewidth"));
        QCOMPARE(raw.value("LastVstHeight"), raw.value("treeheight"));
        QCOMPARE(raw.value("OpenFilename").toString(), QStringLiteral("/notes/a.qvn"));

        // The second half reads the same file through load() into fresh options. 640 by 420
        // differs from the default client size, so a value that was never read would show.
        Options back;
        QVERIFY(store().load(back).isEmpty());
        // Comparing with a filled optional checks two things at once: that a value is present and
        // that it is 10.
        QCOMPARE(back.Placement.Left, std::optional<int>(10));
        QCOMPARE(back.Placement.Height, std::optional<int>(500));
        QCOMPARE(back.HorizontalClientSize, QSize(640, 420));
        QCOMPARE(back.TreeSize, QSize(250, 180));
        QCOMPARE(back.OpenFilename, QStringLiteral("/notes/a.qvn"));
    }

    // The list options go through the dialog and the store and come back.
    void listOptionsAreRemembered()
    {
        SettingsChoices choices;
        QVERIFY(choices.ListsAsYouType && !choices.StrikeTickedItems);
        // Both options are turned to the opposite of their defaults, so a box that ignored what
        // the dialog was given would show the wrong state.
        choices.ListsAsYouType = false;
        choices.StrikeTickedItems = true;
        TSettingsForm dialog(choices);
        QVERIFY(!dialog.checkBox("ListsAsYouTypeBox")->isChecked());
        QVERIFY(dialog.checkBox("StrikeTickedBox")->isChecked());
        // This changes the dialog's answer, not the local choices, which still say false. That
        // false is what gets saved below and expected back.
        dialog.checkBox("ListsAsYouTypeBox")->setChecked(true);
        QVERIFY(dialog.choices().ListsAsYouType);

        Options options = windowAt(10, 20);
        // Options derives from SettingsChoices. Assigning through the base reference replaces that
        // part alone and leaves the placement, tree sizes and file name from windowAt() in place.
        static_cast<SettingsChoices &>(options) = choices;
        QVERIFY(store().save(options));
        Options back;
        QVERIFY(store().load(back).isEmpty());
        QVERIFY(!back.ListsAsYouType);
        QVERIFY(back.StrikeTickedItems);
    }

    // The recent files come back in their order, one entry or ten; a
    // shorter list leaves no entry of a longer one behind.
    void recentFilesAreRemembered_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none") << QStringList();
        // The comma matters: in an INI file an unquoted comma splits a value into a list, so this
        // name comes back whole only if it was written quoted. The spaces and the ampersand check
        // that other characters pass unchanged.
        QTest::newRow("one") << QStringList{"/notes/only one, & more.qvn"};
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("/notes/%1.qvn").arg(i);
        QTest::newRow("ten") << ten;
    }
    void recentFilesAreRemembered()
    {
        QFETCH(QStringList, files);
        // Ten entries are saved first in every row, then the row's own list goes over them in the
        // same file. In the "none" row this means ten entries followed by none, and the list read
        // back has to be empty.
        Options longer = windowAt(10, 20);
        longer.RecentFiles = {"/a.qvn", "/b.qvn", "/c.qvn", "/d.qvn", "/e.qvn",
                              "/f.qvn", "/g.qvn", "/h.qvn", "/i.qvn", "/j.qvn"};
        QVERIFY(store().save(longer));
        Options options = windowAt(10, 20);
        options.RecentFiles = files;
        // Zoom and Language travel with the list, to show that storing the files does not disturb
        // the values around them.
        options.Zoom = 150;
        options.Language = QStringLiteral("fr");
        QVERIFY(store().save(options));
        Options back;
        QVERIFY(store().load(back).isEmpty());
        QCOMPARE(back.RecentFiles, files);
        QCOMPARE(back.Zoom, 150);
        QCOMPARE(back.Language, QStringLiteral("fr"));
        // Read alone at start-up, before the window.
        QCOMPARE(store().language(), QStringLiteral("fr"));
    }

    // Maximised: only "Maximized" of the placement; what an earlier close
    // stored stays, and the next start reads no placement.
    void maximisedKeepsTheEarlierPlacement()
    {
        // The first save supplies the earlier placement: Left 10 and the default client width of
        // 632. The second uses Left 0 and a width of 1900, so any overwriting would show in the
        // raw values.
        QVERIFY(store().save(windowAt(10, 20)));
        Options maximised = windowAt(0, 0);
        maximised.Maximized = true;
        maximised.HorizontalClientSize = QSize(1900, 1000);
        QVERIFY(store().save(maximised));
        QSettings raw(file(), QSettings::IniFormat);
        QCOMPARE(raw.value("Main/Maximized").toInt(), 1);
        QCOMPARE(raw.value("Main/Left").toInt(), 10);
        QCOMPARE(raw.value("Main/LastHClientWidth").toInt(), 632);
        Options back;
        store().load(back);
        QVERIFY(back.Maximized);
        // Left is still 10 in the file, yet the option is empty: once Maximized has been read as
        // true, load() leaves the placement out.
        QVERIFY(!back.Placement.Left);
        QCOMPARE(back.HorizontalClientSize, QSize(632, 414));
    }

    // The vertical view writes and reads only its own client size.
    void verticalViewUsesOnlyItsOwnClientSize()
    {
        Options vertical = windowAt(10, 20);
        vertical.ViewMode = 1;
        vertical.VerticalClientSize = QSize(360, 700);
        QVERIFY(store().save(vertical));
        QSettings raw(file(), QSettings::IniFormat);
        QVERIFY(raw.contains("Main/LastVClientWidth"));
        QVERIFY(!raw.contains("Main/LastHClientWidth"));
        // A horizontal width is planted in a file that has PositionMode 1. The 632 expected below,
        // not 999, proves that load() passes over the key rather than merely failing to find it.
        raw.setValue("Main/LastHClientWidth", 999);
        // Writes the pending value to the file at once. Otherwise it could wait until raw is
        // destroyed, which is after load() has run.
        raw.sync();
        Options back;
        store().load(back);
        QCOMPARE(back.ViewMode, 1);
        QCOMPARE(back.VerticalClientSize, QSize(360, 700));
        QCOMPARE(back.HorizontalClientSize, QSize(632, 414));
    }

    // A value that cannot be used is skipped with its default kept; every
    // value after it is still read.
    void unusableValuesAreSkipped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        // True means the stored text is accepted; false means the name must appear in the list
        // that load() returns.
        QTest::addColumn<bool>("used");
        QTest::newRow("tab 8") << "SpacesInTab"
                               << "8" << true;
        // This row and the next two fix the edges of the range: 1 to 1000 is taken, while 1001 and
        // 0 are refused.
        QTest::newRow("tab 1000") << "SpacesInTab"
                                  << "1000" << true;
        QTest::newRow("tab 1001") << "SpacesInTab"
                                  << "1001" << false;
        QTest::newRow("tab 0") << "SpacesInTab"
                               << "0" << false;
        QTest::newRow("tab text") << "SpacesInTab"
                                  << "wide" << false;
        // A fraction is refused as a whole; it is neither cut to 4 nor rounded to 5.
        QTest::newRow("tab fraction") << "SpacesInTab"
                                      << "4.5" << false;
        QTest::newRow("view 1") << "PositionMode"
                                << "1" << true;
        QTest::newRow("view 2") << "PositionMode"
                                << "2" << false;
        // A boolean need not be 0 or 1 when read: 7 and the word "true" both turn the option on,
        // while "maybe" is skipped. The store itself writes 0 and 1.
        QTest::newRow("bool number") << "AlwaysOnTop"
                                     << "7" << true;
        QTest::newRow("bool word") << "AlwaysOnTop"
                                   << "true" << true;
        QTest::newRow("bool text") << "AlwaysOnTop"
                                   << "maybe" << false;
        QTest::newRow("width negative") << "Width"
                                        << "-20" << false;
        QTest::newRow("tree zero") << "treewidth"
                                   << "0" << false;
        // QSettings reads the unquoted comma as a list of two strings, which is not a file name,
        // so the value is skipped.
        QTest::newRow("file list") << "OpenFilename"
                                   << "a,b" << false;
        QTest::newRow("recovery interval 2") << "RecoveryIntervalSeconds"
                                             << "2" << true;
        QTest::newRow("recovery interval 3600") << "RecoveryIntervalSeconds"
                                                << "3600" << true;
        QTest::newRow("recovery interval 0") << "RecoveryIntervalSeconds"
                                             << "0" << false;
        QTest::newRow("recovery interval 3601") << "RecoveryIntervalSeconds"
                                                << "3601" << false;
        QTest::newRow("recovery off") << "KeepRecoveryCopy"
                                      << "0" << true;
    }
    void unusableValuesAreSkipped()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(bool, used);
        {
            // The block ends before load() is called, so that the destructor of raw closes the
            // file and flushes its text to disk.
            QFile raw(file());
            QVERIFY(raw.open(QIODevice::WriteOnly));
            // The value under test comes first, followed by two good ones. If load() stopped at a
            // bad value, AlwaysExportPath would stay empty and LoadLastTime would keep its default
            // of true.
            raw.write(QStringLiteral("[Main]\n%1=%2\nAlwaysExportPath=/backups\nLoadLastTime=0\n")
                          .arg(name, stored)
                          .toUtf8());
        }
        Options options;
        const QStringList skipped = store().load(options);
        QCOMPARE(skipped.contains(name), !used);
        QCOMPARE(options.AlwaysExportPath, QStringLiteral("/backups"));
        QVERIFY(!options.LoadLastTime);
        // The checks from here on look at the value itself, where "used" decides between the
        // stored number and the default. Rows for Width, treewidth and OpenFilename have no such
        // check and rest on the skipped list alone.
        if (name == u"SpacesInTab")
            QCOMPARE(options.SpacesInTab, used ? stored.toInt() : 4);
        if (name == u"PositionMode")
            QCOMPARE(options.ViewMode, used ? 1 : 0);
        if (name == u"AlwaysOnTop")
            QCOMPARE(options.AlwaysOnTop, used);
        if (name == u"RecoveryIntervalSeconds")
            QCOMPARE(options.RecoveryIntervalSeconds, used ? stored.toInt() : 60);
        // The one row with this name stores 0, against a default of on, so no unused case has to
        // be told apart.
        if (name == u"KeepRecoveryCopy")
            QVERIFY(!options.KeepRecoveryCopy);
    }

    // A write that cannot go through says so and nothing else happens.
    void failedWriteIsReported()
    {
        // A folder stands where the file should be, so the write fails for any user. Taking away
        // write permission instead would not stop a run as root.
        QVERIFY(QDir().mkpath(m_dir.filePath("folder.conf")));
        SettingsStore blocked(m_dir.filePath("folder.conf"));
        QVERIFY(!blocked.save(Options{}));
    }

    // The settings name the last notes file and the folders used: the file
    // is the user's alone whatever the umask, from its first write on, and a
    // file an earlier version left open to others is closed at the next.
    void theFileIsPrivate_data()
    {
        // These numbers are octal, as the leading 0 says; dropping it would give different
        // permission bits.
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("before"); // -1: no file yet
        QTest::newRow("first write, umask 022") << 0022 << -1;
        QTest::newRow("first write, umask 000") << 0000 << -1;
        QTest::newRow("a 0644 file, umask 022") << 0022 << 0644;
        // A umask applies when a file is created, not when an existing one is rewritten. Even 077
        // would leave this file at 0666 unless the store itself sets or replaces the mode.
        QTest::newRow("a 0666 file, umask 077") << 0077 << 0666;
    }
    void theFileIsPrivate()
    {
        QFETCH(int, umask);
        QFETCH(int, before);
        const QByteArray native = QFile::encodeName(file());
        if (before >= 0) {
            // The store creates the file first and chmod then opens it to others, so the save
            // under test meets an ordinary settings file with loose permissions.
            QVERIFY(store().save(windowAt(1, 2)));
            QCOMPARE(::chmod(native.constData(), mode_t(before)), 0);
        }
        // The umask belongs to the whole process. It is put back right after the save and before
        // the result is checked, because a failing QVERIFY returns at once and would leave the
        // changed mask to the tests that follow. The calls need the leading :: because the fetched
        // column is also named umask.
        const mode_t previous = ::umask(mode_t(umask));
        const bool saved = store().save(windowAt(10, 20));
        ::umask(previous);
        QVERIFY(saved);
        struct stat st {};
        QCOMPARE(::stat(native.constData(), &st), 0);
        // The mask drops the file type bits, leaving the permissions: 0100600 & 07777 is 0600.
        // Base 8 text makes a failure read as "644" instead of 420.
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("600"));
    }

    // A stored position off every screen comes back onto the nearest one;
    // one the user can still grab stays.
    void stored_position_is_reachable_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QRect(229, 106, 640, 480) << QPoint(229, 106);
        // The frame runs from x 1800 to 2440, so 120 pixels of its title strip are on the 1920
        // wide screen. That is enough to grab, and the position stays.
        QTest::newRow("title strip partly on") << QRect(1800, 50, 640, 480) << QPoint(1800, 50);
        QTest::newRow("on the left screen") << QRect(-1000, 100, 640, 480) << QPoint(-1000, 100);
        // Moved left just until the right edge meets the screen's: 1920 - 640 = 1280. The y of 100
        // was fine and is kept.
        QTest::newRow("far right") << QRect(9000, 100, 640, 480) << QPoint(1920 - 640, 100);
        QTest::newRow("above") << QRect(300, -2000, 640, 480) << QPoint(300, 0);
        // From y -100 to 380 much of the body is visible, but the title strip is not. The strip
        // decides, so the window comes down to y 0.
        QTest::newRow("title above, body on") << QRect(300, -100, 640, 480) << QPoint(300, 0);
        QTest::newRow("far left, nearest left screen") << QRect(-9000, 300, 640, 480) << QPoint(-1280, 300);
        // At 4000 by 3000 the frame cannot fit, so aligning its far edges would push the title off
        // the screen. The top left corner of the nearest screen wins.
        QTest::newRow("larger than screen") << QRect(5000, 5000, 4000, 3000) << QPoint(0, 0);
    }
    void stored_position_is_reachable()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, expected);
        // Two screens side by side: the left one has negative x, from -1280 to 0, and is 16 pixels
        // shorter. An x below zero is therefore not off screen by itself.
        const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(-1280, 0, 1280, 1024)};
        QCOMPARE(reachablePosition(frame, screens), expected);
    }

    // A stored size no screen can show is cut to the largest screen, each
    // side on its own; a size that fits, or no screen at all, stays.
    void stored_size_fits_the_largest_screen_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("fits") << QSize(632, 414) << QSize(632, 414);
        QTest::newRow("huge") << QSize(1000000, 1000000) << QSize(1920, 1040);
        QTest::newRow("too wide only") << QSize(5000, 500) << QSize(1920, 500);
        // 1030 is more than the left screen's 1024 but less than the other's 1040, so the size is
        // kept.
        QTest::newRow("tall fits the taller screen") << QSize(800, 1030) << QSize(800, 1030);
        QTest::newRow("too tall for both") << QSize(800, 3000) << QSize(800, 1040);
    }
    void stored_size_fits_the_largest_screen()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, expected);
        const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(-1280, 0, 1280, 1024)};
        QCOMPARE(fittedSize(stored, screens), expected);
        // With no screens there is nothing to measure against, and the size must come back as it
        // was instead of being cut to nothing.
        QCOMPARE(fittedSize(stored, {}), stored);
    }

    // A window whose size was cut to fit is moved, no further than needed,
    // so that all of it lies on the screen nearest its top left corner.
    void window_cut_to_fit_lies_wholly_on_screen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("already on") << QRect(100, 100, 640, 480) << QPoint(100, 100);
        // 229 + 1920 runs past the right edge and 106 + 1040 past the bottom. A window exactly as
        // large as the screen has just one place where it fits, its corner.
        QTest::newRow("right part off") << QRect(229, 106, 1920, 1040) << QPoint(0, 0);
        QTest::newRow("bottom off") << QRect(300, 800, 640, 480) << QPoint(300, 1040 - 480);
        // The corner at x -1000 lies on the left screen, so that screen's height counts: 900 + 480
        // = 1380 is past 1024, and y becomes 544. The taller screen would have given 560.
        QTest::newRow("on the left screen") << QRect(-1000, 900, 640, 480) << QPoint(-1000, 1024 - 480);
    }
    void window_cut_to_fit_lies_wholly_on_screen()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, expected);
        const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(-1280, 0, 1280, 1024)};
        // Stricter than reachablePosition(): all of the frame must be on the screen, not just
        // enough of its title strip to grab.
        QCOMPARE(wholeOnScreen(frame, screens), expected);
        // The third argument is taken off the largest screen before the size is cut: 1920 - 10 =
        // 1910 and 1040 - 30 = 1010.
        QCOMPARE(fittedSize(QSize(5000, 5000), screens, QSize(10, 30)), QSize(1910, 1010));
    }

    // The toolbar toggle remembers the tree panel's extent of the view it
    // leaves; the menu items remember only the client size.
    void viewSwitchesRemember()
    {
        Options options;
        // Leaving the horizontal view, the client size is stored whole, but of the tree panel just
        // the width counts. 280 replaces 232, while the default height of 306 stays and the 400
        // passed in is ignored.
        toggleView(options, QSize(700, 500), QSize(280, 400));
        QCOMPARE(options.ViewMode, 1);
        QCOMPARE(options.HorizontalClientSize, QSize(700, 500));
        QCOMPARE(options.TreePanelSize, QSize(280, 306));
        // The other way round: leaving the vertical view takes the panel's height of 150 and
        // ignores its width of 330, so the 280 remembered earlier survives for the horizontal
        // view.
        toggleView(options, QSize(350, 800), QSize(330, 150));
        QCOMPARE(options.ViewMode, 0);
        QCOMPARE(options.VerticalClientSize, QSize(350, 800));
        QCOMPARE(options.TreePanelSize, QSize(280, 150));
        QCOMPARE(treeExtentOfView(options), 280);

        // No panel size is passed here, and TreePanelSize must come out of both menu switches
        // unchanged.
        switchToVerticalView(options, QSize(710, 510));
        QCOMPARE(options.ViewMode, 1);
        QCOMPARE(options.HorizontalClientSize, QSize(710, 510));
        QCOMPARE(options.TreePanelSize, QSize(280, 150));
        switchToHorizontalView(options, QSize(340, 790));
        QCOMPARE(options.VerticalClientSize, QSize(340, 790));

        // 900 is beyond the limit in both directions. treeExtentOfView() caps the width in the
        // horizontal view and the height in the vertical one.
        options.TreePanelSize = QSize(900, 900);
        QCOMPARE(treeExtentOfView(options), MaxTreeWidthHorizontal);
        options.ViewMode = 1;
        QCOMPARE(treeExtentOfView(options), MaxTreeHeightVertical);
        // For a mode that is neither 0 nor 1, clientSizeOfView() returns an invalid size, so a
        // caller can tell that there is nothing to apply.
        options.ViewMode = 2;
        QVERIFY(!clientSizeOfView(options).isValid());
    }

    // The number boxes: the tab width a whole number from 1 to 1000, the
    // seconds between recovery copies from 1 to 3600; else unchanged.
    void numberBoxRules_data()
    {
        QTest::addColumn<bool>("tab"); // else the recovery interval
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("tab 1") << true << "1" << 1;
        QTest::newRow("tab 8") << true << "8" << 8;
        QTest::newRow("tab 1000") << true << "1000" << 1000;
        QTest::newRow("tab 1001") << true << "1001" << 5;
        QTest::newRow("tab 0") << true << "0" << 5;
        QTest::newRow("tab empty") << true << "" << 5;
        QTest::newRow("tab leading zeros") << true << "007" << 7;
        // Too large for a 32-bit int, so the text does not convert at all. It is handled like any
        // other unusable entry and the 5 stays.
        QTest::newRow("tab huge") << true << "99999999999" << 5;
        QTest::newRow("interval 1") << false << "1" << 1;
        QTest::newRow("interval 3600") << false << "3600" << 3600;
        QTest::newRow("interval 3601") << false << "3601" << 90;
        QTest::newRow("interval 0") << false << "0" << 90;
        QTest::newRow("interval empty") << false << "" << 90;
    }
    void numberBoxRules()
    {
        QFETCH(bool, tab);
        QFETCH(QString, text);
        QFETCH(int, expected);
        SettingsChoices filled;
        // 5 and 90 differ from the defaults of 4 and 60. A refused entry must give back what the
        // dialog was filled with, and with these numbers a fall back to the default would be
        // noticed.
        filled.SpacesInTab = 5;
        filled.RecoveryIntervalSeconds = 90;
        TSettingsForm dialog(filled);
        (tab ? dialog.tabBox() : dialog.recoveryIntervalBox())->setText(text);
        const SettingsChoices read = dialog.choices();
        QCOMPARE(tab ? read.SpacesInTab : read.RecoveryIntervalSeconds, expected);
        // The box that was not touched must keep its own value, whichever of the two was edited.
        QCOMPARE(tab ? read.RecoveryIntervalSeconds : read.SpacesInTab, tab ? 90 : 5);
    }

    // The dialog shows what it is filled with under its designed texts and
    // gives back what the user changed.
    void dialogShowsAndCollects()
    {
        SettingsChoices filled;
        filled.RunAtStartup = true;
        filled.AlwaysExportPath = QStringLiteral("/backups");
        filled.SpacesInTab = 8;
        TSettingsForm dialog(filled);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Kelu - Corvanta / Settings"));
        // Pairs of the object name that checkBox() looks up and the caption the user sees.
        // Renaming a box in the form breaks the lookup here even when its caption stays.
        const QList<std::pair<const char *, const char *>> boxes = {
            {"RzCheckBox3", "Show mouse tooltips"},
            {"RzCheckBox1", "Load at startup"},
            {"RzCheckBox2", "Minimize to the system tray"},
            {"RzCheckBox4", "Start minimized"},
            {"RzCheckBox5", "Always on top"},
            {"RzCheckBox6", "Associate .qvn files with Corvanta"},
            {"RzCheckBox7", "Start with the last Corvanta file"},
            {"RzCheckBox8", "Create a .bak file before saving"},
            {"RzCheckBox10", "Export a .txt file after saving, in:"},
            {"RecoveryCheckBox", "Keep a recovery copy of unsaved changes"}};
        for (const auto &[name, text] : boxes) {
            QCheckBox *box = dialog.checkBox(QString::fromLatin1(name));
            QVERIFY2(box, name);
            QCOMPARE(box->text(), QString::fromLatin1(text));
        }
        // Compares the whole set of choices before anything is touched, so opening the dialog and
        // applying it at once changes no setting.
        QCOMPARE(dialog.choices(), filled);
        QCOMPARE(dialog.tabBox()->text(), QStringLiteral("8"));
        QCOMPARE(dialog.recoveryIntervalBox()->text(), QStringLiteral("60"));
        // The interval only matters while copies are kept.
        QVERIFY(dialog.recoveryIntervalBox()->isEnabled());
        dialog.checkBox("RecoveryCheckBox")->setChecked(false);
        QVERIFY(!dialog.recoveryIntervalBox()->isEnabled());
        QVERIFY(!dialog.choices().KeepRecoveryCopy);
        dialog.checkBox("RecoveryCheckBox")->setChecked(true);
        QCOMPARE(dialog.applyButton()->text(), QStringLiteral("Apply"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));

        dialog.checkBox("RzCheckBox5")->setChecked(true);
        // chooseFolder is a replaceable function, which lets the test answer for the folder
        // browser without opening one.
        dialog.chooseFolder = [] { return QStringLiteral("/elsewhere"); };
        dialog.MMButton3Click();
        QCOMPARE(dialog.folderBox()->text(), QDir::toNativeSeparators(QStringLiteral("/elsewhere")));
        dialog.chooseFolder = [] { return QString(); }; // the browser cancelled
        // An empty answer means that nothing was chosen, so the folder from the first call must
        // remain in the box.
        dialog.MMButton3Click();
        QCOMPARE(dialog.folderBox()->text(), QDir::toNativeSeparators(QStringLiteral("/elsewhere")));
        const SettingsChoices changed = dialog.choices();
        QVERIFY(changed.AlwaysOnTop);
        QCOMPARE(changed.AlwaysExportPath, QDir::toNativeSeparators(QStringLiteral("/elsewhere")));

        dialog.show();
        QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Finishing a dialog hides it, so it is shown again before the second button is clicked.
        dialog.show();
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // The help button opens the settings page.
        QStringList topics;
        setHelpTopicHandler([&topics](const QString &topic) { topics << topic; });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("MMButton4")), Qt::LeftButton);
        // The handler holds a reference to the local topics and is set outside this dialog. It is
        // cleared before the test returns, so that no later call can reach a list that is gone.
        setHelpTopicHandler({});
        QCOMPARE(topics, QStringList{QString::fromLatin1(helptopic::Settings)});
    }

    // The idle lock is off to begin with and stored only while on: turned
    // off again, it leaves no key behind that a later run would read.
    void theIdleLockIsStoredOnlyWhileOn()
    {
        Options options = windowAt(10, 20);
        QCOMPARE(options.LockIdleMinutes, 0);
        options.LockIdleMinutes = 15;
        QVERIFY(store().save(options));
        Options loaded;
        QVERIFY(store().load(loaded).isEmpty());
        QCOMPARE(loaded.LockIdleMinutes, 15);
        // Saved over the file that already holds 15. Merely not writing the key would leave the 15
        // there, so save() has to remove it.
        options.LockIdleMinutes = 0;
        QVERIFY(store().save(options));
        QVERIFY(!QSettings(file(), QSettings::IniFormat).contains(QStringLiteral("Main/LockIdleMinutes")));
        Options reloaded;
        QVERIFY(store().load(reloaded).isEmpty());
        QCOMPARE(reloaded.LockIdleMinutes, 0);
    }

    // The own order: off at first, its box in the dialog, stored only while
    // on, and back as it was.
    void theOwnOrderGoesThroughTheDialogAndTheStore()
    {
        SettingsChoices choices;
        QVERIFY(!choices.KeepOwnOrder);
        TSettingsForm dialog(choices);
        QCheckBox *box = dialog.checkBox("OwnOrderCheckBox");
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Keep my own order of notebooks and notes"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        QVERIFY(dialog.choices().KeepOwnOrder);

        Options options = windowAt(10, 20);
        QVERIFY(store().save(options));
        // With the option at its default the key is absent, rather than stored as 0 like the
        // booleans listed in HorizontalCloseKeys.
        QVERIFY(!QSettings(file(), QSettings::IniFormat).contains(QStringLiteral("Main/KeepOwnOrder")));
        options.KeepOwnOrder = true;
        QVERIFY(store().save(options));
        Options loaded;
        QVERIFY(store().load(loaded).isEmpty());
        QVERIFY(loaded.KeepOwnOrder);
        // Turned off after having been stored as on. If the old key were left in the file, the
        // next load would bring the option back as true.
        options.KeepOwnOrder = false;
        QVERIFY(store().save(options));
        Options reloaded;
        QVERIFY(store().load(reloaded).isEmpty());
        QVERIFY(!reloaded.KeepOwnOrder);
    }

    // Saving automatically is off, every five minutes, and ten versions are
    // kept, to begin with; what is stored comes back, and a number out of
    // range is skipped with the default kept.
    void theAutomaticSaveAndTheVersionsAreStored_data()
    {
        // Each row's text holds several INI lines, which are placed under [Main] as they are.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("versions");
        // The ends of two ranges: 1440 minutes is accepted, and so is 0 for EarlierVersions,
        // although 0 minutes is refused in the next row.
        QTest::newRow("in range") << "AutoSave=1\nAutoSaveOnFocusLoss=1\nAutoSaveMinutes=1440\nEarlierVersions=0"
                                  << 1440 << 0;
        QTest::newRow("out of range") << "AutoSave=1\nAutoSaveMinutes=0\nEarlierVersions=1001" << 5 << 10;
        QTest::newRow("not numbers") << "AutoSave=1\nAutoSaveMinutes=soon\nEarlierVersions=-1" << 5 << 10;
    }
    void theAutomaticSaveAndTheVersionsAreStored()
    {
        QFETCH(QString, stored);
        QFETCH(int, minutes);
        QFETCH(int, versions);
        const Options defaults;
        QVERIFY(!defaults.AutoSave && !defaults.AutoSaveOnFocusLoss);
        QCOMPARE(defaults.AutoSaveMinutes, 5);
        QCOMPARE(defaults.EarlierVersions, 10);
        {
            QFile raw(file());
            QVERIFY(raw.open(QIODevice::WriteOnly));
            raw.write(("[Main]\n" + stored + "\n").toUtf8());
        }
        Options options;
        // The list of skipped names is not checked, because the last two rows are meant to have
        // some. What counts is that AutoSave is still read and each bad number leaves its default.
        store().load(options);
        QVERIFY(options.AutoSave);
        QCOMPARE(options.AutoSaveMinutes, minutes);
        QCOMPARE(options.EarlierVersions, versions);
        QCOMPARE(options.AutoSaveOnFocusLoss, stored.contains("AutoSaveOnFocusLoss=1"));
        // Written and read back as they are.
        QVERIFY(store().save(options));
        Options back;
        // The empty list also shows that the bad text is gone from the file: in the last two rows
        // the save had to clear or replace it, or load() would skip it again.
        QVERIFY(store().load(back).isEmpty());
        // The casts limit the comparison to the SettingsChoices part of the options.
        QCOMPARE(static_cast<const SettingsChoices &>(back), static_cast<const SettingsChoices &>(options));
        // Back to what a new user has: the keys go, as for the idle lock.
        static_cast<SettingsChoices &>(back) = SettingsChoices();
        QVERIFY(store().save(back));
        QSettings raw(file(), QSettings::IniFormat);
        for (const char *key : {"AutoSave", "AutoSaveOnFocusLoss", "AutoSaveMinutes", "EarlierVersions"})
            QVERIFY2(!raw.contains(QStringLiteral("Main/") + QLatin1String(key)), key);
    }

    // In the dialog the minutes and the focus box follow the switch, and the
    // boxes give back whole numbers in range only.
    void theDialogSetsTheAutomaticSave()
    {
        SettingsChoices filled;
        // 7 is not the default of 5, so the last check can tell a return to the filled value from
        // a return to the default.
        filled.AutoSaveMinutes = 7;
        TSettingsForm dialog(filled);
        QCheckBox *on = dialog.checkBox("AutoSaveCheckBox");
        QCheckBox *focus = dialog.checkBox("AutoSaveFocusCheckBox");
        QVERIFY(on && focus);
        QVERIFY(!on->isChecked());
        QVERIFY(!dialog.autoSaveMinutesBox()->isEnabled() && !focus->isEnabled());
        QCOMPARE(dialog.earlierVersionsBox()->text(), QStringLiteral("10"));
        dialog.show();
        // A real click, aimed near the left edge where the tick box is drawn. The default target
        // is the centre of the widget, which can lie beyond the caption, where a check box does
        // not react.
        QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(5, on->height() / 2));
        QVERIFY(on->isChecked());
        QVERIFY(dialog.autoSaveMinutesBox()->isEnabled() && focus->isEnabled());
        focus->setChecked(true);
        dialog.autoSaveMinutesBox()->setText("30");
        // One above the accepted range, so choices() gives the 10 the dialog was filled with,
        // while the 30 in the other box is taken.
        dialog.earlierVersionsBox()->setText("1001");
        const SettingsChoices read = dialog.choices();
        QVERIFY(read.AutoSave && read.AutoSaveOnFocusLoss);
        QCOMPARE(read.AutoSaveMinutes, 30);
        QCOMPARE(read.EarlierVersions, 10);
        dialog.autoSaveMinutesBox()->setText("0");
        // The answer is 7, what the dialog was filled with, and not 30, the last valid text:
        // choices() works from the box as it is now and the original value.
        QCOMPARE(dialog.choices().AutoSaveMinutes, 7);
    }

private:
    // One file per test row: QSettings keeps what it read of a file and may
    // miss a rewrite of the same size within the same second.
    QString file() const
    {
        // Joins the function and the row, with spaces made underscores:
        // unusableValuesAreSkipped-tab_1000.conf. A test without rows has no tag and ends in
        // "-.conf". Row names must therefore stay unique within a test and free of slashes.
        return m_dir.filePath(QStringLiteral("%1-%2.conf")
                                  .arg(QLatin1String(QTest::currentTestFunction()),
                                       QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_')));
    }
    // A new store for each call, so a save and the load after it share the path and not a store
    // object.
    SettingsStore store() const { return SettingsStore(file()); }
    // Deletes the folder and everything in it when the test object is destroyed, the folder.conf
    // directory included.
    QTemporaryDir m_dir;
};

// Supplies main() with the application object that the dialog's widgets need. The .moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
