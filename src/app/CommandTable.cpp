#include "app/CommandTable.h"

#include "widgets/ImageList.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace corvanta {

enum CommandFlag {
    cfNone = 0,
    cfHidden = 1,    // not shown; its shortcut still acts while enabled
    cfCheckable = 2,
};

struct CommandSpec {
    const char *name;
    const char *caption; // for a toolbar button: its hint
    const char *shortcut;
    const char *handler;
    int tag = -1;
    int picture = -1;
    int flags = cfNone;
};

namespace {

// Every control of the window that triggers a command. Menu items come first,
// then toolbar buttons and popup items that need a state of their own.
const CommandSpec Commands[] = {
    // File menu
    {"NewCorvantaFile1", "New Corvanta File", "Ctrl+N", "NewCorvantaFile1Click", -1, 17},
    {"OpenaCorvantafile1", "Open a Corvanta file", "Ctrl+O", "OpenaCorvantafile1Click", -1, 18},
    {"Save1", "Save", "Ctrl+S", "Save1Click", -1, 21},
    {"Saveas1", "Save as...", "", "Saveas1Click"},
    {"Makeabackuptextversion1", "Make a backup text version", "", "ToolButton19Click", -1, 12},
    {"Search1", "Search", "Ctrl+F", "Search1Click", -1, 22},
    {"Exportnotetoafile1", "Export selected note to a file", "Ctrl+E", "Exportnotetoafile1Click"},
    {"Printersetup1", "Printer setup", "", "Printersetup1Click"},
    {"Printnote1", "Print note", "Ctrl+P", "Printnote1Click", -1, 20},
    {"ExitCorvanta1", "Exit Corvanta", "", "ExitCorvanta1Click"},
    // Edit menu
    {"Undo1", "Undo", "Ctrl+Z", "Undo1Click"},
    {"Redo1", "Redo", "", "Redo1Click"},
    {"Cut1", "Cut", "", "Cut1Click"},
    {"Copy1", "Copy", "", "Copy1Click"},
    {"Paste1", "Paste", "", "Paste1Click"},
    {"Selectalltext1", "Select all text", "Ctrl+A", "Selectalltext1Click"},
    {"Deleteselected1", "Delete selected", "Ctrl+Del", "Deleteselected1Click"},
    {"Settings1", "Settings", "", "Settings1Click", -1, 23},
    // Format menu
    {"Addanewfolder1", "Add a new notebook", "", "Addanewfolder1Click", 1, 6},
    {"Addanewsubfolder1", "Add a new sub notebook", "F9", "Addanewfolder1Click", 0, 7},
    {"Renameselectedfolder1", "Rename selected notebook", "", "Renameselectedfolder1Click"},
    {"Deleteselectedfolder1", "Delete selected notebook", "", "Deleteselectedfolder1Click"},
    {"Addanewnote1", "Add a new note page", "F10", "Addanewnote1Click", 1, 25},
    {"Addanewsubnote1", "Add a new sub note page", "Ctrl+F10", "Addanewnote1Click", 0, -1, cfHidden},
    {"Renameselectednote1", "Rename selected note page", "", "Renameselectednote1Click"},
    {"Deleteselectednote1", "Delete selected note page", "", "Deleteselectednote1Click"},
    {"Changefont1", "Change font", "", "MMGradButton1Click", -1, 35},
    {"Fontcolour1", "Font colour", "", "MMGradButton20Click"},
    {"Notesbackgroundcolour1", "Notes background colour", "", "Notesbackgroundcolour1Click"},
    {"Inserttodaysdate1", "Insert todays date", "F5", "Inserttodaysdate1Click", -1, 9},
    {"Insertcurrenttime1", "Insert current time", "F6", "Insertcurrenttime1Click", -1, 5},
    {"Insertdateandtime1", "Insert date and time", "F7", "Insertdateandtime1Click", -1, 10},
    {"Thinline1", "Thin line", "", "Thin1Click", 1},
    {"Mediumline1", "Medium line", "", "Thin1Click", 3},
    {"Thickline1", "Thick line", "", "Thin1Click", 6},
    {"Insertanimage1", "Insert an image", "", "Insertanimage1Click", -1, -1, cfHidden},
    {"Insertatextfile1", "Insert a text file", "", "Insertatextfile1Click", -1, -1, cfHidden},
    {"AddatextfiletoCorvanta1", "Add a text file to Corvanta", "", "AddatextfiletoCorvanta1Click", -1, -1, cfHidden},
    // View menu
    {"Horizontalview1", "Horizontal view", "", "Horizontalview1Click", -1, 36, cfCheckable},
    {"Verticalview1", "Vertical view", "", "Verticalview1Click", -1, 24, cfCheckable},
    // Help menu
    {"GettingstartedwithCorvanta1", "Getting started with Corvanta", "", "GettingstartedwithCorvanta1Click"},
    {"HelponCorvanta1", "Help on Corvanta", "F1", "HelponCorvanta1Click", -1, 14},
    {"CustomerSupport1", "Customer Support", "", "CustomerSupport1Click", -1, 11},
    {"OtherKeluproducts1", "Other Kelu products", "", "OtherKeluproducts1Click", -1, 15},
    {"AboutCorvanta1", "About Corvanta", "", "AboutCorvanta1Click"},

    // The horizontal view's toolbar
    {"ToolButton1", "New Corvanta file", "", "NewCorvantaFile1Click", -1, 17},
    {"ToolButton24", "Open a Corvanta file", "", "OpenaCorvantafile1Click", -1, 18},
    {"ToolButton2", "Save Corvanta file", "", "Save1Click", -1, 21},
    {"ToolButton19", "Make a backup text version", "", "ToolButton19Click", -1, 12},
    {"ToolButton3", "New folder", "", "Addanewfolder1Click", 1, 6},
    {"ToolButton4", "New sub folder", "", "Addanewfolder1Click", 0, 7},
    {"ToolButton5", "New Note", "", "Addanewnote1Click", -1, 25},
    {"ToolButton6", "Search", "", "Search1Click", -1, 22},
    {"ToolButton7", "Settings", "", "Settings1Click", -1, 23},
    {"ToolButton8", "Insert time", "", "Insertcurrenttime1Click", -1, 5},
    {"ToolButton9", "Insert date", "", "Inserttodaysdate1Click", -1, 9},
    {"ToolButton10", "Insert time and date", "", "Insertdateandtime1Click", -1, 10},
    {"ToolButton11", "Insert break line", "", "ToolButton11Click", -1, 19},
    {"ToolButton23", "Print this note", "", "Printnote1Click", -1, 20},
    {"ToolButton26", "Switch to vertical window size", "", "ToolButton26Click", -1, 24},
    // The vertical view's toolbar
    {"ToolButton13", "Save Corvanta file", "", "Save1Click", -1, 21},
    {"ToolButton14", "New Note", "", "Addanewnote1Click", -1, 25},
    {"ToolButton15", "Insert time", "", "Insertcurrenttime1Click", -1, 5},
    {"ToolButton21", "Insert date", "", "Inserttodaysdate1Click", -1, 9},
    {"ToolButton22", "Insert time and date", "", "Insertdateandtime1Click", -1, 10},
    {"ToolButton33", "Insert break line", "", "ToolButton11Click", -1, 19},
    {"ToolButton36", "Switch to horizontal view", "", "ToolButton26Click", -1, 36},
    // The help toolbar
    {"ToolButton28", "Help", "", "HelponCorvanta1Click", -1, 14},
    {"ToolButton29", "Visit Kelu on the web", "", "OtherKeluproducts1Click", -1, 15},
    {"ToolButton32", "Send Kelu an email", "", "CustomerSupport1Click", -1, 11},
    // The formatting toolbar above the editor
    {"ToolButton18", "Font", "", "MMGradButton1Click", -1, 35},
    {"btnBold", "Bold", "", "btnBoldClick", -1, 8, cfCheckable},
    {"btnItalic", "Italic", "", "btnItalicClick", -1, 16, cfCheckable},
    {"btnUnderline", "Underline", "", "btnUnderlineClick", -1, 26, cfCheckable},
    {"btnLeft", "Left", "", "btnLeftClick", 0, 30, cfCheckable},
    {"btnCenter", "Centred", "", "btnLeftClick", 1, 31, cfCheckable},
    {"btnRight", "Right", "", "btnLeftClick", 2, 32, cfCheckable},
    {"btnJustify", "Full justify", "", "btnLeftClick", 3, 33, cfCheckable},

    // The editor's popup menu
    {"Cut2", "Cut", "", "Cut1Click"},
    {"Copy2", "Copy", "", "Copy1Click"},
    {"Paste2", "Paste", "", "Paste1Click"},
    {"Bold1", "Bold", "", "btnBoldClick", -1, -1, cfCheckable},
    {"Italic1", "Italic", "", "btnItalicClick", -1, -1, cfCheckable},
    {"Underline1", "Underline", "", "btnUnderlineClick", -1, -1, cfCheckable},
    {"Left1", "Left justify", "", "btnLeftClick", 0},
    {"Centred1", "Centred", "", "btnLeftClick", 1},
    {"Rightjustify1", "Right justify", "", "btnLeftClick", 2},
    {"Fulljustify1", "Full justify", "", "btnLeftClick", 3},
    {"Selectall1", "Select all", "", "Selectalltext1Click"},
    // The tree's popup menu
    {"Addanewfolder2", "Add a new notebook", "", "Addanewfolder1Click", 1},
    {"Addanewsubnotebook1", "Add a new sub notebook", "", "Addanewfolder1Click", 0},
    {"Renameselectedfolder2", "Rename selected notebook", "", "Renameselectedfolder1Click"},
    {"Deleteselectedfolder2", "Delete selected notebook", "", "Deleteselectedfolder1Click"},
    {"Addanewnote2", "Add a new note page", "", "Addanewnote1Click", 1},
    {"Addanewsubnote2", "Add a new sub note page", "", "Addanewnote1Click", 0, -1, cfHidden},
    {"Renameselectednote2", "Rename selected note page", "", "Renameselectednote1Click"},
    {"Deleteselectednote2", "Delete selected note page", "", "Deleteselectednote1Click"},
    // The separator line popup
    {"Thinline2", "Thin line", "", "Thin1Click", 1},
    {"Mediumline2", "Medium line", "", "Thin1Click", 3},
    {"Thickline2", "Thick line", "", "Thin1Click", 6},
};

} // namespace

CommandTable::CommandTable(QWidget *window, QMenuBar *menuBar) : m_window(window)
{
    for (const CommandSpec &spec : Commands)
        make(spec);
    buildMenus(menuBar);
    buildToolBars();
    buildPopups();
}

QAction *CommandTable::make(const CommandSpec &spec)
{
    auto *action = new QAction(QString::fromLatin1(spec.caption), m_window);
    const QString name = QString::fromLatin1(spec.name);
    action->setObjectName(name);
    action->setProperty("handler", QString::fromLatin1(spec.handler));
    if (spec.tag >= 0)
        action->setData(spec.tag);
    if (*spec.shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        // Shortcuts act wherever the focus is in the window, menus closed or not.
        action->setShortcutContext(Qt::WindowShortcut);
        m_window->addAction(action);
    }
    if (spec.picture >= 0)
        action->setIcon(imageList1(spec.picture));
    if (spec.flags & cfCheckable)
        action->setCheckable(true);
    if (spec.flags & cfHidden)
        action->setProperty("hiddenItem", true);
    action->setToolTip(action->text());
    action->setStatusTip(action->text());
    m_byName.insert(name, action);
    m_all.append(action);
    return action;
}

QAction *CommandTable::action(const QString &name) const
{
    return m_byName.value(name);
}

QString CommandTable::handlerOf(const QAction *action)
{
    return action->property("handler").toString();
}

int CommandTable::tagOf(const QAction *action)
{
    return action->data().isValid() ? action->data().toInt() : 0;
}

void CommandTable::fill(QMenu *menu, const QList<const char *> &names)
{
    for (const char *name : names) {
        if (!*name) {
            menu->addSeparator();
            continue;
        }
        QAction *item = action(QString::fromLatin1(name));
        if (item->property("hiddenItem").toBool()) {
            // A hidden item keeps its shortcut: the window owns the shortcut,
            // the menu only gets an invisible twin.
            auto *shown = new QAction(item->text(), menu);
            shown->setVisible(false);
            QObject::connect(shown, &QAction::triggered, item, &QAction::trigger);
            menu->addAction(shown);
        } else {
            menu->addAction(item);
        }
    }
}

void CommandTable::fill(QToolBar *bar, const QList<const char *> &names)
{
    for (const char *name : names) {
        if (!*name)
            bar->addSeparator();
        else
            bar->addAction(action(QString::fromLatin1(name)));
    }
}

void CommandTable::buildMenus(QMenuBar *menuBar)
{
    fill(menuBar->addMenu(QStringLiteral("&File")),
         {"NewCorvantaFile1", "OpenaCorvantafile1", "", "Save1", "Saveas1", "", "Makeabackuptextversion1", "",
          "Search1", "", "Exportnotetoafile1", "", "Printersetup1", "Printnote1", "", "ExitCorvanta1"});
    fill(menuBar->addMenu(QStringLiteral("&Edit")),
         {"Undo1", "Redo1", "", "Cut1", "Copy1", "Paste1", "", "Selectalltext1", "", "Deleteselected1", "",
          "Settings1"});
    QMenu *format = menuBar->addMenu(QStringLiteral("F&ormat"));
    fill(format, {"Addanewfolder1", "Addanewsubfolder1", "Renameselectedfolder1", "Deleteselectedfolder1", "",
                  "Addanewnote1", "Addanewsubnote1", "Renameselectednote1", "Deleteselectednote1", "",
                  "Changefont1", "Fontcolour1", "Notesbackgroundcolour1", "", "Inserttodaysdate1",
                  "Insertcurrenttime1", "Insertdateandtime1"});
    m_separatorSubmenu = format->addMenu(imageList1(19), QStringLiteral("Insert a seperator line"));
    m_separatorSubmenu->setObjectName(QStringLiteral("Insertabreakline1"));
    fill(m_separatorSubmenu, {"Thinline1", "Mediumline1", "Thickline1"});
    fill(format, {"Insertanimage1", "Insertatextfile1", "AddatextfiletoCorvanta1"});
    fill(menuBar->addMenu(QStringLiteral("View")), {"Horizontalview1", "Verticalview1"});
    fill(menuBar->addMenu(QStringLiteral("&Help")),
         {"GettingstartedwithCorvanta1", "HelponCorvanta1", "", "CustomerSupport1", "OtherKeluproducts1",
          "AboutCorvanta1"});
    auto *views = new QActionGroup(m_window);
    views->addAction(action(QStringLiteral("Horizontalview1")));
    views->addAction(action(QStringLiteral("Verticalview1")));
    action(QStringLiteral("Horizontalview1"))->setChecked(true);
}

void CommandTable::buildToolBars()
{
    const auto makeBar = [this](const char *name) {
        auto *bar = new QToolBar(m_window);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return bar;
    };
    m_normal = makeBar("ToolBar_Normalmode");
    fill(m_normal, {"ToolButton1", "ToolButton24", "ToolButton2", "", "ToolButton19", "", "ToolButton3",
                    "ToolButton4", "ToolButton5", "", "ToolButton6", "ToolButton7", "ToolButton8", "ToolButton9",
                    "ToolButton10", "ToolButton11", "ToolButton23", "", "ToolButton26"});
    m_small = makeBar("ToolBar_Smallmode");
    fill(m_small, {"ToolButton13", "", "ToolButton14", "", "ToolButton15", "ToolButton21", "ToolButton22",
                   "ToolButton33", "", "ToolButton36"});
    m_help = makeBar("ToolBar3");
    fill(m_help, {"", "ToolButton28", "ToolButton29", "ToolButton32", ""});
}

void CommandTable::buildPopups()
{
    m_popup1 = new QMenu(m_window);
    m_popup1->setObjectName(QStringLiteral("PopupMenu1"));
    fill(m_popup1, {"Cut2", "Copy2", "Paste2", "", "Bold1", "Italic1", "Underline1", "", "Left1", "Centred1",
                    "Rightjustify1", "Fulljustify1", "", "Selectall1"});
    m_popup2 = new QMenu(m_window);
    m_popup2->setObjectName(QStringLiteral("PopupMenu2"));
    fill(m_popup2, {"Addanewfolder2", "Addanewsubnotebook1", "Renameselectedfolder2", "Deleteselectedfolder2",
                    "", "Addanewnote2", "Addanewsubnote2", "Renameselectednote2", "Deleteselectednote2"});
    m_popup3 = new QMenu(m_window);
    m_popup3->setObjectName(QStringLiteral("PopupMenu3"));
    fill(m_popup3, {"Thinline2", "Mediumline2", "Thickline2"});
    // The break line buttons drop the line menu below themselves, on a click
    // and on a right click alike.
    for (QToolBar *bar : {m_normal, m_small}) {
        for (const char *name : {"ToolButton11", "ToolButton33"}) {
            QAction *button = action(QString::fromLatin1(name));
            auto *widget = qobject_cast<QToolButton *>(bar->widgetForAction(button));
            if (!widget)
                continue;
            widget->setMenu(m_popup3);
            widget->setPopupMode(QToolButton::InstantPopup);
            widget->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [widget](const QPoint &) {
                widget->showMenu();
            });
        }
    }
}

} // namespace corvanta
