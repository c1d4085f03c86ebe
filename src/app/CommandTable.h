#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace corvanta {

class TMainForm;

// Every control of the window that triggers a command, named as its QAction
// (objectName) is. Menus, toolbars, popups and the enabled states name
// commands by these; the table in CommandTable.cpp holds one entry for each,
// in this order, or the build fails.
// the commands, packed in the order of the table (kept as written):
// clang-format off
enum class Command {
    NewCorvantaFile1, OpenaCorvantafile1, Save1, Saveas1, Makeabackuptextversion1, Search1, Findnext1,
    Exportnotetoafile1, Printersetup1, Printnote1, ExitCorvanta1, Exportall1, Importnotes1, Undo1, Redo1, Cut1, Copy1, Paste1,
    Selectalltext1, Deleteselected1, Settings1, Addanewfolder1, Addanewsubfolder1, Renameselectedfolder1,
    Deleteselectedfolder1, Addanewnote1, Addanewsubnote1, Renameselectednote1, Deleteselectednote1,
    Changefont1, Fontcolour1, Notesbackgroundcolour1, Inserttodaysdate1, Insertcurrenttime1,
    Insertdateandtime1, Thinline1, Mediumline1, Thickline1, Insertanimage1, Insertatextfile1,
    AddatextfiletoCorvanta1, Bulletedlist1, Numberedlist1, Letteredlist1, Romanlist1, Checklist1, Tickitem1,
    Heading11, Heading21, Heading31, Normaltext1, Strikethrough1, Inlinecode1, Linktowebaddress1, Linktonote1,
    Indentlistitem1, Outdentlistitem1, Codeblock1,
    Horizontalview1, Verticalview1, Back1, Zoomin1, Zoomout1, Normalsize1, Themesystem1, Themelight1, Themedark1,
    Languagesystem1, Languageenglish1, Languagegerman1, Languagefrench1,
    GettingstartedwithCorvanta1, HelponCorvanta1,
    CustomerSupport1, OtherKeluproducts1, AboutCorvanta1, ToolButton1, ToolButton24, ToolButton2,
    ToolButton19, ToolButton3, ToolButton4, ToolButton5, ToolButton6, ToolButton7, ToolButton8, ToolButton9,
    ToolButton10, ToolButton11, ToolButton23, ToolButton26, ToolButton13, ToolButton14, ToolButton15,
    ToolButton21, ToolButton22, ToolButton33, ToolButton36, ToolButton28, ToolButton29, ToolButton32,
    ToolButton18, btnBold, btnItalic, btnUnderline, btnLeft, btnCenter, btnRight, btnJustify, btnStrikeOut,
    btnBullets, btnNumbers, btnChecklist, btnCode, btnCodeBlock, BoldKey,
    ItalicKey, UnderlineKey, Cut2, Copy2, Paste2, Bold1, Italic1, Underline1, Left1, Centred1, Rightjustify1,
    Fulljustify1, Selectall1, Editlink1, Removelink1, Copylinkaddress1, Picturesize1, Addanewfolder2, Addanewsubnotebook1, Renameselectedfolder2,
    Deleteselectedfolder2, Addanewnote2, Addanewsubnote2, Renameselectednote2, Deleteselectednote2,
    Thinline2, Mediumline2, Thickline2,
    Findall1, Nexthit1, Previoushit1, Undoreplaceall1, ToolButtonFindall, Protectwithapassword1, Lock1,
    Attachfile1, Openattachment1, Saveattachmentas1, Renameattachment1,
    Inserttable1, Tablerowabove1, Tablerowbelow1, Tablecolumnleft1, Tablecolumnright1, Deletetablerow1,
    Deletetablecolumn1, Mergetablecells1, Splittablecell1, Columnwidths1, Headerrow1, btnTable,
    Moveup1, Movedown1, NewWindow1,
    Restoreanearlierversion1,
    Count,
};
// clang-format on

inline constexpr std::size_t CommandCount = std::size_t(Command::Count);

// What a command's enabled state follows. Each is one input the window
// tells when it may have changed; a rule runs only when its input did.
enum class EnabledWhen {
    Modified,
    NoteEditing,
    EditorFocus, // a note is edited and the editor has the keyboard focus
    NoteFocused, // the focused node is a note page
    NotebookFocused,
    ListItemFocus, // the editor has the keyboard focus and its caret is in a list item
    // In the own order, the focused node has a sibling before it / after it.
    SiblingBefore,
    SiblingAfter,
    Count,
};

// The enabled states of the commands that have a rule, kept in step with
// their inputs: show() with an input's new value enables or disables only
// the commands that follow it, and only when the value changed.
class CommandStates {
public:
    explicit CommandStates(const std::array<QAction *, CommandCount> &actions) : m_actions(actions)
    {
        m_shown.fill(-1);
    }

    void show(EnabledWhen when, bool holds);
    // Extra controls (not commands) that follow an input as well.
    void follow(EnabledWhen when, std::function<void(bool)> apply);
    // How many enable rules have run for `when` since the window was made;
    // tests read it to see which inputs a key or a note switch touched.
    int evaluations(EnabledWhen when) const { return m_evaluations[std::size_t(when)]; }
    int evaluations() const;

private:
    static constexpr std::size_t InputCount = std::size_t(EnabledWhen::Count);
    const std::array<QAction *, CommandCount> &m_actions;
    std::array<int, InputCount> m_shown{}; // -1 unknown, else the value last shown
    std::array<int, InputCount> m_evaluations{};
    std::array<QList<std::function<void(bool)>>, InputCount> m_followers;
};

// The window's commands: one QAction per control that has a state of its own
// (a menu item and a toolbar button of one command may be enabled under
// different conditions), the menus, the toolbars and the popup menus, all
// built from the tables in CommandTable.cpp. Each action names the window's
// handler it reaches by member pointer, so a handler that does not exist
// fails the build, and carries its variant (the Tag) in data().
class CommandTable {
public:
    using Handler = void (TMainForm::*)();

    CommandTable(QWidget *window, QMenuBar *menuBar);

    QAction *action(Command command) const { return m_byCommand[std::size_t(command)]; }
    // The command's action by its objectName; null for a name no command has.
    QAction *action(const QString &name) const;
    CommandStates &states() { return m_states; }
    const QList<QAction *> &actions() const { return m_all; }

    QToolBar *normalToolBar() const { return m_normal; }
    QToolBar *smallToolBar() const { return m_small; }
    QToolBar *helpToolBar() const { return m_help; }
    QMenu *editorPopup() const { return m_popup1; }
    QMenu *treePopup() const { return m_popup2; }
    QMenu *separatorSubmenu() const { return m_separatorSubmenu; }
    QMenu *recentFilesMenu() const { return m_recentFilesMenu; }
    QMenu *tableSubmenu() const { return m_tableSubmenu; }

    Handler handlerOf(const QAction *action) const;
    static int tagOf(const QAction *action);

private:
    QAction *make(const struct CommandSpec &spec);
    void fill(QMenu *menu, std::initializer_list<Command> commands);
    // File > Recent files, in front of Exit.
    void addRecentFilesMenu(QMenu *file);
    void fill(QToolBar *bar, std::initializer_list<Command> commands);
    void buildMenus(QMenuBar *menuBar);
    void buildToolBars();
    void buildPopups();

    QWidget *m_window;
    std::array<QAction *, CommandCount> m_byCommand{};
    QHash<QString, QAction *> m_byName;
    CommandStates m_states{m_byCommand};
    QHash<const QAction *, Handler> m_handlers;
    QList<QAction *> m_all;
    QToolBar *m_normal = nullptr;
    QToolBar *m_small = nullptr;
    QToolBar *m_help = nullptr;
    QMenu *m_popup1 = nullptr;
    QMenu *m_popup2 = nullptr;
    QMenu *m_popup3 = nullptr;
    QMenu *m_separatorSubmenu = nullptr;
    QMenu *m_recentFilesMenu = nullptr;
    QMenu *m_tableSubmenu = nullptr;
};

} // namespace corvanta
