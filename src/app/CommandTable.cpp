#include "app/CommandTable.h"

#include "app/MainForm.h"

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

// A control without a picture.
constexpr auto NoPicture = PictureIndex(-1);

struct CommandSpec {
    const char *name = nullptr;
    const char *caption = nullptr; // for a toolbar button: its hint
    const char *shortcut = nullptr;
    CommandTable::Handler handler = nullptr;
    int tag = -1;
    PictureIndex picture = NoPicture;
    int flags = cfNone;
};

namespace {

// Every control of the window that triggers a command. Menu items come first,
// then toolbar buttons and popup items that need a state of their own.
const CommandSpec Commands[] = {
    // File menu
    {"NewCorvantaFile1", "New Corvanta File", "Ctrl+N", &TMainForm::NewCorvantaFile1Click, -1, PictureIndex::NewFile},
    {"OpenaCorvantafile1", "Open a Corvanta file", "Ctrl+O", &TMainForm::OpenaCorvantafile1Click, -1, PictureIndex::OpenFile},
    {"Save1", "Save", "Ctrl+S", &TMainForm::Save1Click, -1, PictureIndex::Save},
    {"Saveas1", "Save as...", "Ctrl+Shift+S", &TMainForm::Saveas1Click},
    {"Makeabackuptextversion1", "Make a backup text version", "", &TMainForm::ToolButton19Click, -1, PictureIndex::TextBackup},
    {"Search1", "Search", "Ctrl+F", &TMainForm::Search1Click, -1, PictureIndex::Search},
    {"Findnext1", "Find next", "F3", &TMainForm::Findnext1Click},
    {"Exportnotetoafile1", "Export selected note to a file", "Ctrl+E", &TMainForm::Exportnotetoafile1Click},
    {"Printersetup1", "Printer setup", "", &TMainForm::Printersetup1Click},
    {"Printnote1", "Print note", "Ctrl+P", &TMainForm::Printnote1Click, -1, PictureIndex::Print},
    {"ExitCorvanta1", "Exit Corvanta", "Ctrl+Q", &TMainForm::ExitCorvanta1Click},
    // Edit menu
    {"Undo1", "Undo", "Ctrl+Z", &TMainForm::Undo1Click},
    {"Redo1", "Redo", "Ctrl+Y", &TMainForm::Redo1Click},
    {"Cut1", "Cut", "", &TMainForm::Cut1Click},
    {"Copy1", "Copy", "", &TMainForm::Copy1Click},
    {"Paste1", "Paste", "", &TMainForm::Paste1Click},
    {"Selectalltext1", "Select all text", "Ctrl+A", &TMainForm::Selectalltext1Click},
    {"Deleteselected1", "Delete selected", "Ctrl+Del", &TMainForm::Deleteselected1Click},
    {"Settings1", "Settings", "", &TMainForm::Settings1Click, -1, PictureIndex::Settings},
    // Format menu
    {"Addanewfolder1", "Add a new notebook", "", &TMainForm::Addanewfolder1Click, 1, PictureIndex::NewNotebook},
    {"Addanewsubfolder1", "Add a new sub notebook", "F9", &TMainForm::Addanewfolder1Click, 0, PictureIndex::NewSubNotebook},
    {"Renameselectedfolder1", "Rename selected notebook", "", &TMainForm::Renameselectedfolder1Click},
    {"Deleteselectedfolder1", "Delete selected notebook", "", &TMainForm::Deleteselectedfolder1Click},
    {"Addanewnote1", "Add a new note page", "F10", &TMainForm::Addanewnote1Click, 1, PictureIndex::NewNote},
    {"Addanewsubnote1", "Add a new sub note page", "Ctrl+F10", &TMainForm::Addanewnote1Click, 0, NoPicture, cfHidden},
    {"Renameselectednote1", "Rename selected note page", "", &TMainForm::Renameselectednote1Click},
    {"Deleteselectednote1", "Delete selected note page", "", &TMainForm::Deleteselectednote1Click},
    {"Changefont1", "Change font", "", &TMainForm::MMGradButton1Click, -1, PictureIndex::Font},
    {"Fontcolour1", "Font colour", "", &TMainForm::MMGradButton20Click},
    {"Notesbackgroundcolour1", "Notes background colour", "", &TMainForm::Notesbackgroundcolour1Click},
    {"Inserttodaysdate1", "Insert today's date", "F5", &TMainForm::Inserttodaysdate1Click, -1, PictureIndex::Date},
    {"Insertcurrenttime1", "Insert current time", "F6", &TMainForm::Insertcurrenttime1Click, -1, PictureIndex::Time},
    {"Insertdateandtime1", "Insert date and time", "F7", &TMainForm::Insertdateandtime1Click, -1, PictureIndex::DateAndTime},
    {"Thinline1", "Thin line", "", &TMainForm::Thin1Click, 1},
    {"Mediumline1", "Medium line", "", &TMainForm::Thin1Click, 3},
    {"Thickline1", "Thick line", "", &TMainForm::Thin1Click, 6},
    {"Insertanimage1", "Insert an image", "", &TMainForm::Insertanimage1Click},
    {"Insertatextfile1", "Insert a text file", "", &TMainForm::Insertatextfile1Click},
    {"AddatextfiletoCorvanta1", "Add a text file to Corvanta", "", &TMainForm::AddatextfiletoCorvanta1Click},
    // View menu
    {"Horizontalview1", "Horizontal view", "", &TMainForm::Horizontalview1Click, -1, PictureIndex::HorizontalView, cfCheckable},
    {"Verticalview1", "Vertical view", "", &TMainForm::Verticalview1Click, -1, PictureIndex::VerticalView, cfCheckable},
    // Help menu
    {"GettingstartedwithCorvanta1", "Getting started with Corvanta", "", &TMainForm::GettingstartedwithCorvanta1Click},
    {"HelponCorvanta1", "Help on Corvanta", "F1", &TMainForm::HelponCorvanta1Click, -1, PictureIndex::Help},
    {"CustomerSupport1", "Customer Support", "", &TMainForm::CustomerSupport1Click, -1, PictureIndex::Email},
    {"OtherKeluproducts1", "Other Kelu products", "", &TMainForm::OtherKeluproducts1Click, -1, PictureIndex::Web},
    {"AboutCorvanta1", "About Corvanta", "", &TMainForm::AboutCorvanta1Click},

    // The horizontal view's toolbar
    {"ToolButton1", "New Corvanta file", "", &TMainForm::NewCorvantaFile1Click, -1, PictureIndex::NewFile},
    {"ToolButton24", "Open a Corvanta file", "", &TMainForm::OpenaCorvantafile1Click, -1, PictureIndex::OpenFile},
    {"ToolButton2", "Save Corvanta file", "", &TMainForm::Save1Click, -1, PictureIndex::Save},
    {"ToolButton19", "Make a backup text version", "", &TMainForm::ToolButton19Click, -1, PictureIndex::TextBackup},
    {"ToolButton3", "New folder", "", &TMainForm::Addanewfolder1Click, 1, PictureIndex::NewNotebook},
    {"ToolButton4", "New sub folder", "", &TMainForm::Addanewfolder1Click, 0, PictureIndex::NewSubNotebook},
    {"ToolButton5", "New Note", "", &TMainForm::Addanewnote1Click, -1, PictureIndex::NewNote},
    {"ToolButton6", "Search", "", &TMainForm::Search1Click, -1, PictureIndex::Search},
    {"ToolButton7", "Settings", "", &TMainForm::Settings1Click, -1, PictureIndex::Settings},
    {"ToolButton8", "Insert time", "", &TMainForm::Insertcurrenttime1Click, -1, PictureIndex::Time},
    {"ToolButton9", "Insert date", "", &TMainForm::Inserttodaysdate1Click, -1, PictureIndex::Date},
    {"ToolButton10", "Insert time and date", "", &TMainForm::Insertdateandtime1Click, -1, PictureIndex::DateAndTime},
    {"ToolButton11", "Insert break line", "", &TMainForm::ToolButton11Click, -1, PictureIndex::BreakLine},
    {"ToolButton23", "Print this note", "", &TMainForm::Printnote1Click, -1, PictureIndex::Print},
    {"ToolButton26", "Switch to vertical window size", "", &TMainForm::ToolButton26Click, -1, PictureIndex::VerticalView},
    // The vertical view's toolbar
    {"ToolButton13", "Save Corvanta file", "", &TMainForm::Save1Click, -1, PictureIndex::Save},
    {"ToolButton14", "New Note", "", &TMainForm::Addanewnote1Click, -1, PictureIndex::NewNote},
    {"ToolButton15", "Insert time", "", &TMainForm::Insertcurrenttime1Click, -1, PictureIndex::Time},
    {"ToolButton21", "Insert date", "", &TMainForm::Inserttodaysdate1Click, -1, PictureIndex::Date},
    {"ToolButton22", "Insert time and date", "", &TMainForm::Insertdateandtime1Click, -1, PictureIndex::DateAndTime},
    {"ToolButton33", "Insert break line", "", &TMainForm::ToolButton11Click, -1, PictureIndex::BreakLine},
    {"ToolButton36", "Switch to horizontal view", "", &TMainForm::ToolButton26Click, -1, PictureIndex::HorizontalView},
    // The help toolbar
    {"ToolButton28", "Help", "", &TMainForm::HelponCorvanta1Click, -1, PictureIndex::Help},
    {"ToolButton29", "Visit Kelu on the web", "", &TMainForm::OtherKeluproducts1Click, -1, PictureIndex::Web},
    {"ToolButton32", "Send Kelu an email", "", &TMainForm::CustomerSupport1Click, -1, PictureIndex::Email},
    // The formatting toolbar above the editor
    {"ToolButton18", "Font", "", &TMainForm::MMGradButton1Click, -1, PictureIndex::Font},
    {"btnBold", "Bold", "", &TMainForm::btnBoldClick, -1, PictureIndex::Bold, cfCheckable},
    {"btnItalic", "Italic", "", &TMainForm::btnItalicClick, -1, PictureIndex::Italic, cfCheckable},
    {"btnUnderline", "Underline", "", &TMainForm::btnUnderlineClick, -1, PictureIndex::Underline, cfCheckable},
    {"btnLeft", "Left", "", &TMainForm::btnLeftClick, 0, PictureIndex::AlignLeft, cfCheckable},
    {"btnCenter", "Centred", "", &TMainForm::btnLeftClick, 1, PictureIndex::AlignCentre, cfCheckable},
    {"btnRight", "Right", "", &TMainForm::btnLeftClick, 2, PictureIndex::AlignRight, cfCheckable},
    {"btnJustify", "Full justify", "", &TMainForm::btnLeftClick, 3, PictureIndex::Justify, cfCheckable},
    // The usual keys for the three styles, in no menu; they act on the
    // caret's style as well as on a selection.
    {"BoldKey", "Bold", "Ctrl+B", &TMainForm::btnBoldClick, -1, NoPicture, cfHidden},
    {"ItalicKey", "Italic", "Ctrl+I", &TMainForm::btnItalicClick, -1, NoPicture, cfHidden},
    {"UnderlineKey", "Underline", "Ctrl+U", &TMainForm::btnUnderlineClick, -1, NoPicture, cfHidden},

    // The editor's popup menu
    {"Cut2", "Cut", "", &TMainForm::Cut1Click},
    {"Copy2", "Copy", "", &TMainForm::Copy1Click},
    {"Paste2", "Paste", "", &TMainForm::Paste1Click},
    {"Bold1", "Bold", "", &TMainForm::btnBoldClick, -1, NoPicture, cfCheckable},
    {"Italic1", "Italic", "", &TMainForm::btnItalicClick, -1, NoPicture, cfCheckable},
    {"Underline1", "Underline", "", &TMainForm::btnUnderlineClick, -1, NoPicture, cfCheckable},
    {"Left1", "Left justify", "", &TMainForm::btnLeftClick, 0},
    {"Centred1", "Centred", "", &TMainForm::btnLeftClick, 1},
    {"Rightjustify1", "Right justify", "", &TMainForm::btnLeftClick, 2},
    {"Fulljustify1", "Full justify", "", &TMainForm::btnLeftClick, 3},
    {"Selectall1", "Select all", "", &TMainForm::Selectalltext1Click},
    // The tree's popup menu
    {"Addanewfolder2", "Add a new notebook", "", &TMainForm::Addanewfolder1Click, 1},
    {"Addanewsubnotebook1", "Add a new sub notebook", "", &TMainForm::Addanewfolder1Click, 0},
    {"Renameselectedfolder2", "Rename selected notebook", "", &TMainForm::Renameselectedfolder1Click},
    {"Deleteselectedfolder2", "Delete selected notebook", "", &TMainForm::Deleteselectedfolder1Click},
    {"Addanewnote2", "Add a new note page", "", &TMainForm::Addanewnote1Click, 1},
    {"Addanewsubnote2", "Add a new sub note page", "", &TMainForm::Addanewnote1Click, 0, NoPicture, cfHidden},
    {"Renameselectednote2", "Rename selected note page", "", &TMainForm::Renameselectednote1Click},
    {"Deleteselectednote2", "Delete selected note page", "", &TMainForm::Deleteselectednote1Click},
    // The separator line popup
    {"Thinline2", "Thin line", "", &TMainForm::Thin1Click, 1},
    {"Mediumline2", "Medium line", "", &TMainForm::Thin1Click, 3},
    {"Thickline2", "Thick line", "", &TMainForm::Thin1Click, 6},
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
    m_handlers.insert(action, spec.handler);
    if (spec.tag >= 0)
        action->setData(spec.tag);
    if (*spec.shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        // Shortcuts act wherever the focus is in the window, menus closed or not.
        action->setShortcutContext(Qt::WindowShortcut);
        m_window->addAction(action);
    }
    if (spec.picture != NoPicture)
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

CommandTable::Handler CommandTable::handlerOf(const QAction *action) const
{
    return m_handlers.value(action);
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
          "Search1", "Findnext1", "", "Exportnotetoafile1", "", "Printersetup1", "Printnote1", "", "ExitCorvanta1"});
    fill(menuBar->addMenu(QStringLiteral("&Edit")),
         {"Undo1", "Redo1", "", "Cut1", "Copy1", "Paste1", "", "Selectalltext1", "", "Deleteselected1", "",
          "Settings1"});
    QMenu *format = menuBar->addMenu(QStringLiteral("F&ormat"));
    fill(format, {"Addanewfolder1", "Addanewsubfolder1", "Renameselectedfolder1", "Deleteselectedfolder1", "",
                  "Addanewnote1", "Addanewsubnote1", "Renameselectednote1", "Deleteselectednote1", "",
                  "Changefont1", "Fontcolour1", "Notesbackgroundcolour1", "", "Inserttodaysdate1",
                  "Insertcurrenttime1", "Insertdateandtime1"});
    m_separatorSubmenu = format->addMenu(imageList1(PictureIndex::BreakLine), QStringLiteral("Insert a separator line"));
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
