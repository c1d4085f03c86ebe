// The letters that reach menu items from the keyboard: Alt and a menu's
// letter opens it, a letter then reaches an item. The items this program
// adds have letters of their own, none shared within a menu; the items of
// the window's original design keep their captions exactly, without one.

#include "app/MainForm.h"
#include "ui/WindowDriver.h"
#include "TestFiles.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// The items whose captions the window's design gives: shown as written.
const QSet<QString> DesignItems{"NewCorvantaFile1",
                                "OpenaCorvantafile1",
                                "Save1",
                                "Saveas1",
                                "Makeabackuptextversion1",
                                "Search1",
                                "Exportnotetoafile1",
                                "Printersetup1",
                                "Printnote1",
                                "ExitCorvanta1",
                                "Undo1",
                                "Redo1",
                                "Cut1",
                                "Copy1",
                                "Paste1",
                                "Selectalltext1",
                                "Deleteselected1",
                                "Settings1",
                                "Addanewfolder1",
                                "Addanewsubfolder1",
                                "Renameselectedfolder1",
                                "Deleteselectedfolder1",
                                "Addanewnote1",
                                "Addanewsubnote1",
                                "Renameselectednote1",
                                "Deleteselectednote1",
                                "Changefont1",
                                "Fontcolour1",
                                "Notesbackgroundcolour1",
                                "Inserttodaysdate1",
                                "Insertcurrenttime1",
                                "Insertdateandtime1",
                                "Insertabreakline1",
                                "Thinline1",
                                "Mediumline1",
                                "Thickline1",
                                "Insertanimage1",
                                "Insertatextfile1",
                                "AddatextfiletoCorvanta1",
                                "Horizontalview1",
                                "Verticalview1",
                                "GettingstartedwithCorvanta1",
                                "HelponCorvanta1",
                                "CustomerSupport1",
                                "OtherKeluproducts1",
                                "AboutCorvanta1",
                                "Cut2",
                                "Copy2",
                                "Paste2",
                                "Bold1",
                                "Italic1",
                                "Underline1",
                                "Left1",
                                "Centred1",
                                "Rightjustify1",
                                "Fulljustify1",
                                "Selectall1"};

// An item's name: its action's, or for a submenu the menu's.
QString nameOf(const QAction *item)
{
    // A submenu appears in its parent as an action, but its name is set on the QMenu.
    // Insertabreakline1 is such a case: it is listed above as an item and holds Thinline1 and
    // others itself.
    return item->menu() ? item->menu()->objectName() : item->objectName();
}

} // namespace

// Checks the captions as text, menu by menu, and then presses real keys to see that the letters
// work. DesignItems decides which rule applies to an item: no mark at all, or a letter that no
// other checked item in its menu has.
class TestMenuMnemonics : public QObject, private WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Tries the object name first, which finds submenus such as Table1, and then the titles in the
    // menu bar. Gives null if neither matches, so callers check the result.
    QMenu *menuNamed(const QString &name)
    {
        if (QMenu *menu = form().findChild<QMenu *>(name))
            return menu;
        for (QAction *title : form().menuBar()->actions()) {
            // The mark is taken out of a copy, so the real title is untouched. Format is opened by
            // O, so its title reads "F&ormat" and equals "Format" only without the mark.
            if (title->menu() && QString(title->text()).remove(u'&') == name)
                return title->menu();
        }
        return nullptr;
    }

    // The menu open now, waited for.
    QMenu *openMenu()
    {
        // Waits until the topmost popup is a QMenu. With submenus open that is the innermost one.
        // If the wait times out the result is null, and the caller reports which letter was due.
        QMenu *menu = nullptr;
        const bool open = QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; });
        return open ? menu : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first window is opened by init().
        prepareRun();
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        // Written anew for each test and data row, with a page holding "alpha". The page has to be
        // open, as items of the Format menu are expected to be enabled later.
        const QString file = m_dir.filePath(QStringLiteral("notes.qvn"));
        writeFile(file, bookWithPage(QStringLiteral("alpha")));
        openPageOf(file);
    }
    void cleanup() { m_form.reset(); }

    void noTwoItemsOfAMenuShareALetter_data()
    {
        QTest::addColumn<QString>("menu");
        // The list mixes menu bar titles with object names; menuNamed() accepts both. A submenu
        // gets its own row because letters have to differ only within one menu, so a submenu may
        // use a letter of its parent again.
        for (const char *menu : {"File", "Edit", "Format", "View", "Help", "Lists1", "Paragraphkind1", "Table1",
                                 "Theme1", "Insertabreakline1", "PopupMenu1"})
            QTest::newRow(menu) << QString::fromLatin1(menu);
    }
    void noTwoItemsOfAMenuShareALetter()
    {
        QFETCH(QString, menu);
        QMenu *shown = menuNamed(menu);
        QVERIFY(shown);
        // Maps a letter to the item that took it first, so that a clash can be reported with both
        // names.
        QHash<int, QString> letters;
        for (QAction *item : shown->actions()) {
            // Hidden items are passed over, so a letter may be shared with an item that is not on
            // show.
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QString name = nameOf(item);
            // Gives Alt plus the marked letter as one number, in upper case, so "&a" and "&A"
            // count as the same. A caption without a mark gives 0.
            const int letter = QKeySequence::mnemonic(item->text())[0].toCombined();
            if (DesignItems.contains(name)) {
                QVERIFY2(!item->text().contains(u'&'), qPrintable(name + QStringLiteral(": ") + item->text()));
                // Leaves before the checks for a letter: design items have none, and their zeros
                // would otherwise be reported as missing letters.
                continue;
            }
            QVERIFY2(letter != 0, qPrintable(name + QStringLiteral(" has no letter: ") + item->text()));
            QVERIFY2(!letters.contains(letter),
                     qPrintable(QStringLiteral("%1 and %2 share a letter").arg(letters.value(letter), name)));
            letters.insert(letter, name);
        }
    }

    // The hints keep the captions as they read: no "&" shows there.
    void hintsShowNoMarks()
    {
        for (const char *name : {"Findall1", "Codeblock1", "Saveattachmentas1"}) {
            QAction *item = form().action(QString::fromLatin1(name));
            // Makes sure the caption does have a mark; without one, the next check would pass
            // without proving anything.
            QVERIFY(item->text().contains(u'&'));
            QVERIFY2(!item->statusTip().contains(u'&') && !item->toolTip().contains(u'&'), name);
        }
    }

    // Alt and the menu's letter, then the letters down to the item, as keys.
    void lettersReachTheItems_data()
    {
        QTest::addColumn<QString>("keys"); // the menu's letter, then an item's at each level
        QTest::addColumn<QString>("item");
        QTest::newRow("Format, Lists, Bulleted list") << "OLB"
                                                      << "Bulletedlist1";
        QTest::newRow("Format, Paragraph kind, Heading 2") << "OK2"
                                                           << "Heading21";
        QTest::newRow("Format, Inline code") << "OC"
                                             << "Inlinecode1";
        QTest::newRow("File, Find all") << "FA"
                                        << "Findall1";
    }
    void lettersReachTheItems()
    {
        QFETCH(QString, keys);
        QFETCH(QString, item);
        QAction *action = form().action(item);
        // A disabled item would ignore its letter, and the failure would look like a wrong letter,
        // so this is ruled out first.
        QVERIFY(action && action->isEnabled());
        QSignalSpy triggered(action, &QAction::triggered);
        // Qt's key codes for capital letters and digits equal their character codes, so "O"
        // converts straight to Qt::Key_O. The letters in the data must therefore be capitals. The
        // key goes to the editor, as it would while someone is writing.
        QTest::keyClick(form().rve(), Qt::Key(keys.at(0).unicode()), Qt::AltModifier);
        // For "OLB", Alt+O has already opened Format. The first round presses L there and waits
        // for Lists to open, and the second presses B in Lists, which triggers Bulletedlist1.
        // Without that wait, openMenu() could return Format again and B would go to the wrong
        // menu.
        for (qsizetype i = 1; i < keys.size(); ++i) {
            QMenu *menu = openMenu();
            QVERIFY2(menu, qPrintable(QStringLiteral("no menu open before \"%1\"").arg(keys.at(i))));
            QTest::keyClick(menu, Qt::Key(keys.at(i).unicode()));
            if (i + 1 < keys.size()) // a submenu opens: wait until it is the one on top
                QTRY_VERIFY(QApplication::activePopupWidget() != menu);
        }
        // Exactly one trigger is expected, and after it no menu may stay open; a letter shared by
        // two items would only move the highlight between them.
        QTRY_COMPARE(triggered.size(), 1);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
};

// The slots run in a QApplication made by this macro. The moc output is included below because the
// class is declared in this .cpp.
QTEST_MAIN(TestMenuMnemonics)
#include "test_menu_mnemonics.moc"
