/*
 * Turns one compile-time table of commands into the window's actions, then lays those out as
 * menus, three toolbars and three popup menus. Each row of the table becomes one QAction, filed by
 * enum value and by object name; the layout lists name commands by enum value only, so an action
 * that stands in two places shares one enabled and checked state. All actions are made first, and
 * the toolbars come before the popups, which look for buttons on them. Handlers are stored beside
 * the actions, not connected here. Apart from that, CommandStates passes a changed condition on to
 * the actions its rules name and to its followers.
 */
#include "app/CommandTable.h"

#include "app/MainForm.h"
#include "editor/NoteEditor.h"

#include "notebody/NoteBody.h"
#include "widgets/ImageList.h"

#include "CorvantaVersion.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <iterator>
#include <QCoreApplication>

namespace corvanta {

// Bits kept in the plain int CommandSpec::flags and tested one by one in make(), so a new flag
// needs the next free power of two. They are not an enum class, which lets a row give them without
// a cast.
enum CommandFlag {
    cfNone = 0,
    cfHidden = 1, // not shown; its shortcut still acts while enabled
    // Gives the action an on and off state. Qt flips that state itself when the user triggers the
    // action, before triggered() is emitted, so a handler that reads isChecked() sees the new
    // state and not the old one.
    cfCheckable = 2,
    // The shortcut is only shown: the editor reads the key itself, where it
    // means something else outside the command (Tab outside a list types
    // spaces), so no window shortcut may take it.
    cfKeyShown = 4,
};

// A control without a picture.
constexpr auto NoPicture = PictureIndex(-1);

// One row of the table below. The rows are filled by position, so the order of these members is
// part of the format: a member put in the middle shifts the meaning of every value after it.
// Members left out at a row's end take the defaults here, which is why most rows stop after the
// handler or the picture.
struct CommandSpec {
    // Count is also the mark for a separator in the layout lists, so it can't be the id of a real
    // row.
    Command id = Command::Count;
    // Lets several commands share one handler. Addanewfolder1 serves both "Add a new notebook"
    // with tag 1 and "Add a new sub notebook" with tag 0, and Thin1Click gets 1, 3 or 6 for its
    // three lines. A value below 0 is not stored at all, and tagOf() then answers 0.
    int tag = -1; // the variant its handler reads, in data(); none below 0
    // Becomes the action's object name and its key in the lookup by name. It is not translated, so
    // it stays the same in every language, and two rows must not share one, as the later would
    // take the earlier's place in that lookup.
    const char *name = nullptr;
    // The English source text. QT_TRANSLATE_NOOP only marks it for the translation tools and
    // leaves the string as it is; the lookup itself happens in captionOf(), under the same
    // "CommandTable" context.
    const char *caption = nullptr; // for a toolbar button: its hint
    // Written in Qt's portable form, such as "Ctrl+Shift+S". A command without a key must give an
    // empty string and not leave this null, because make() reads the first character without a
    // null test.
    const char *shortcut = nullptr;
    CommandTable::Handler handler = nullptr;
    PictureIndex picture = NoPicture;
    // Comes last, so a row that needs a flag but has no picture must still write NoPicture before
    // it.
    int flags = cfNone;
};

namespace {

// A toolbar laid inside the window's one top bar, whose frame and margin
// already stand around it. Its own side margins and gaps would double them and, at
// the vertical view's 350 pixels, put the last buttons and the maker's mark
// behind the toolbar's "»"; the style sets them again at every change of
// style, so they are taken away after it each time.
class InnerToolBar : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    // Answers with whatever QToolBar answered, so taking the margins away never changes whether an
    // event counts as handled. Setting margins and spacing only asks for a new layout, an event
    // the test below doesn't match, so the override does not set itself off again.
    bool event(QEvent *event) override
    {
        const bool handled = QToolBar::event(event);
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
            // The top and bottom margins are read back from the style and kept, and only the sides
            // go: margins of 4, 2, 4, 2 (left, top, right, bottom) become 0, 2, 0, 2. The bar
            // keeps the height the style gave it.
            const QMargins margins = layout()->contentsMargins();
            layout()->setContentsMargins(0, margins.top(), 0, margins.bottom());
            layout()->setSpacing(0);
        }
        return handled;
    }
};

// Every control of the window that triggers a command. Menu items come first,
// then toolbar buttons and popup items that need a state of their own.
// one row a command (kept as written):
// clang-format off
constexpr CommandSpec Commands[] = {
    // File menu
    {Command::NewCorvantaFile1, -1, "NewCorvantaFile1", QT_TRANSLATE_NOOP("CommandTable", "New Corvanta File"), "Ctrl+N", &TMainForm::NewCorvantaFile1Click, PictureIndex::NewFile},
    {Command::OpenaCorvantafile1, -1, "OpenaCorvantafile1", QT_TRANSLATE_NOOP("CommandTable", "Open a Corvanta file"), "Ctrl+O", &TMainForm::OpenaCorvantafile1Click, PictureIndex::OpenFile},
    {Command::Save1, -1, "Save1", QT_TRANSLATE_NOOP("CommandTable", "Save"), "Ctrl+S", &TMainForm::Save1Click, PictureIndex::Save},
    {Command::Saveas1, -1, "Saveas1", QT_TRANSLATE_NOOP("CommandTable", "Save as..."), "Ctrl+Shift+S", &TMainForm::Saveas1Click},
    {Command::Makeabackuptextversion1, -1, "Makeabackuptextversion1", QT_TRANSLATE_NOOP("CommandTable", "Make a backup text version"), "", &TMainForm::ToolButton19Click, PictureIndex::TextBackup},
    {Command::Search1, -1, "Search1", QT_TRANSLATE_NOOP("CommandTable", "Search"), "Ctrl+F", &TMainForm::Search1Click, PictureIndex::Search},
    {Command::Findnext1, -1, "Findnext1", QT_TRANSLATE_NOOP("CommandTable", "Find &next"), "F3", &TMainForm::Findnext1Click},
    {Command::Exportnotetoafile1, -1, "Exportnotetoafile1", QT_TRANSLATE_NOOP("CommandTable", "Export selected note to a file"), "Ctrl+E", &TMainForm::Exportnotetoafile1Click},
    {Command::Printersetup1, -1, "Printersetup1", QT_TRANSLATE_NOOP("CommandTable", "Printer setup"), "", &TMainForm::Printersetup1Click},
    {Command::Printnote1, -1, "Printnote1", QT_TRANSLATE_NOOP("CommandTable", "Print note"), "Ctrl+P", &TMainForm::Printnote1Click, PictureIndex::Print},
    {Command::ExitCorvanta1, -1, "ExitCorvanta1", QT_TRANSLATE_NOOP("CommandTable", "Exit Corvanta"), "Ctrl+Q", &TMainForm::ExitCorvanta1Click},
    {Command::Exportall1, -1, "Exportall1", QT_TRANSLATE_NOOP("CommandTable", "E&xport all..."), "", &TMainForm::Exportall1Click},
    {Command::Importnotes1, -1, "Importnotes1", QT_TRANSLATE_NOOP("CommandTable", "&Import..."), "", &TMainForm::Importnotes1Click},
    // Edit menu
    {Command::Undo1, -1, "Undo1", QT_TRANSLATE_NOOP("CommandTable", "Undo"), "Ctrl+Z", &TMainForm::Undo1Click},
    {Command::Redo1, -1, "Redo1", QT_TRANSLATE_NOOP("CommandTable", "Redo"), "Ctrl+Y", &TMainForm::Redo1Click},
    {Command::Cut1, -1, "Cut1", QT_TRANSLATE_NOOP("CommandTable", "Cut"), "", &TMainForm::Cut1Click},
    {Command::Copy1, -1, "Copy1", QT_TRANSLATE_NOOP("CommandTable", "Copy"), "", &TMainForm::Copy1Click},
    {Command::Paste1, -1, "Paste1", QT_TRANSLATE_NOOP("CommandTable", "Paste"), "", &TMainForm::Paste1Click},
    {Command::Selectalltext1, -1, "Selectalltext1", QT_TRANSLATE_NOOP("CommandTable", "Select all text"), "Ctrl+A", &TMainForm::Selectalltext1Click},
    {Command::Deleteselected1, -1, "Deleteselected1", QT_TRANSLATE_NOOP("CommandTable", "Delete selected"), "Ctrl+Del", &TMainForm::Deleteselected1Click},
    {Command::Settings1, -1, "Settings1", QT_TRANSLATE_NOOP("CommandTable", "Settings"), "", &TMainForm::Settings1Click, PictureIndex::Settings},
    // Format menu
    {Command::Addanewfolder1, 1, "Addanewfolder1", QT_TRANSLATE_NOOP("CommandTable", "Add a new notebook"), "", &TMainForm::Addanewfolder1Click, PictureIndex::NewNotebook},
    {Command::Addanewsubfolder1, 0, "Addanewsubfolder1", QT_TRANSLATE_NOOP("CommandTable", "Add a new sub notebook"), "F9", &TMainForm::Addanewfolder1Click, PictureIndex::NewSubNotebook},
    {Command::Renameselectedfolder1, -1, "Renameselectedfolder1", QT_TRANSLATE_NOOP("CommandTable", "Rename selected notebook"), "", &TMainForm::Renameselectedfolder1Click},
    {Command::Deleteselectedfolder1, -1, "Deleteselectedfolder1", QT_TRANSLATE_NOOP("CommandTable", "Delete selected notebook"), "", &TMainForm::Deleteselectedfolder1Click},
    {Command::Addanewnote1, 1, "Addanewnote1", QT_TRANSLATE_NOOP("CommandTable", "Add a new note page"), "F10", &TMainForm::Addanewnote1Click, PictureIndex::NewNote},
    {Command::Addanewsubnote1, 0, "Addanewsubnote1", QT_TRANSLATE_NOOP("CommandTable", "Add a new sub note page"), "Ctrl+F10", &TMainForm::Addanewnote1Click, NoPicture, cfHidden},
    {Command::Renameselectednote1, -1, "Renameselectednote1", QT_TRANSLATE_NOOP("CommandTable", "Rename selected note page"), "", &TMainForm::Renameselectednote1Click},
    {Command::Deleteselectednote1, -1, "Deleteselectednote1", QT_TRANSLATE_NOOP("CommandTable", "Delete selected note page"), "", &TMainForm::Deleteselectednote1Click},
    {Command::Changefont1, -1, "Changefont1", QT_TRANSLATE_NOOP("CommandTable", "Change font"), "", &TMainForm::MMGradButton1Click, PictureIndex::Font},
    {Command::Fontcolour1, -1, "Fontcolour1", QT_TRANSLATE_NOOP("CommandTable", "Font colour"), "", &TMainForm::MMGradButton20Click},
    {Command::Notesbackgroundcolour1, -1, "Notesbackgroundcolour1", QT_TRANSLATE_NOOP("CommandTable", "Notes background colour"), "", &TMainForm::Notesbackgroundcolour1Click},
    {Command::Inserttodaysdate1, -1, "Inserttodaysdate1", QT_TRANSLATE_NOOP("CommandTable", "Insert today's date"), "F5", &TMainForm::Inserttodaysdate1Click, PictureIndex::Date},
    {Command::Insertcurrenttime1, -1, "Insertcurrenttime1", QT_TRANSLATE_NOOP("CommandTable", "Insert current time"), "F6", &TMainForm::Insertcurrenttime1Click, PictureIndex::Time},
    {Command::Insertdateandtime1, -1, "Insertdateandtime1", QT_TRANSLATE_NOOP("CommandTable", "Insert date and time"), "F7", &TMainForm::Insertdateandtime1Click, PictureIndex::DateAndTime},
    {Command::Thinline1, 1, "Thinline1", QT_TRANSLATE_NOOP("CommandTable", "Thin line"), "", &TMainForm::Thin1Click},
    {Command::Mediumline1, 3, "Mediumline1", QT_TRANSLATE_NOOP("CommandTable", "Medium line"), "", &TMainForm::Thin1Click},
    {Command::Thickline1, 6, "Thickline1", QT_TRANSLATE_NOOP("CommandTable", "Thick line"), "", &TMainForm::Thin1Click},
    {Command::Insertanimage1, -1, "Insertanimage1", QT_TRANSLATE_NOOP("CommandTable", "Insert an image"), "", &TMainForm::Insertanimage1Click},
    {Command::Insertatextfile1, -1, "Insertatextfile1", QT_TRANSLATE_NOOP("CommandTable", "Insert a text file"), "", &TMainForm::Insertatextfile1Click},
    {Command::AddatextfiletoCorvanta1, -1, "AddatextfiletoCorvanta1", QT_TRANSLATE_NOOP("CommandTable", "Add a text file to Corvanta"), "", &TMainForm::AddatextfiletoCorvanta1Click},
    {Command::Bulletedlist1, int(ListKind::Bullet), "Bulletedlist1", QT_TRANSLATE_NOOP("CommandTable", "&Bulleted list"), "Ctrl+Shift+8", &TMainForm::ListClick, PictureIndex::BulletedList},
    {Command::Numberedlist1, int(ListKind::Decimal), "Numberedlist1", QT_TRANSLATE_NOOP("CommandTable", "&Numbered list (1. 2.)"), "Ctrl+Shift+7", &TMainForm::ListClick, PictureIndex::NumberedList},
    {Command::Letteredlist1, int(ListKind::LowerLetter), "Letteredlist1", QT_TRANSLATE_NOOP("CommandTable", "&Lettered list (a. b.)"), "", &TMainForm::ListClick},
    {Command::Romanlist1, int(ListKind::LowerRoman), "Romanlist1", QT_TRANSLATE_NOOP("CommandTable", "&Roman numbered list (i. ii.)"), "", &TMainForm::ListClick},
    {Command::Checklist1, int(ListKind::Check), "Checklist1", QT_TRANSLATE_NOOP("CommandTable", "&Check list"), "Ctrl+Shift+9", &TMainForm::ListClick, PictureIndex::CheckList},
    {Command::Tickitem1, -1, "Tickitem1", QT_TRANSLATE_NOOP("CommandTable", "&Tick or untick item"), "Ctrl+Return", &TMainForm::Tickitem1Click},
    {Command::Heading11, 1, "Heading11", QT_TRANSLATE_NOOP("CommandTable", "Heading &1"), "Ctrl+1", &TMainForm::HeadingClick},
    {Command::Heading21, 2, "Heading21", QT_TRANSLATE_NOOP("CommandTable", "Heading &2"), "Ctrl+2", &TMainForm::HeadingClick},
    {Command::Heading31, 3, "Heading31", QT_TRANSLATE_NOOP("CommandTable", "Heading &3"), "Ctrl+3", &TMainForm::HeadingClick},
    {Command::Normaltext1, 0, "Normaltext1", QT_TRANSLATE_NOOP("CommandTable", "&Normal text"), "Ctrl+0", &TMainForm::HeadingClick},
    {Command::Strikethrough1, -1, "Strikethrough1", QT_TRANSLATE_NOOP("CommandTable", "&Strike-through"), "Ctrl+Shift+X", &TMainForm::StrikethroughClick, PictureIndex::StrikeOut, cfCheckable},
    {Command::Inlinecode1, -1, "Inlinecode1", QT_TRANSLATE_NOOP("CommandTable", "Inline &code"), "Ctrl+Shift+C", &TMainForm::InlinecodeClick, PictureIndex::InlineCode, cfCheckable},
    {Command::Linktowebaddress1, -1, "Linktowebaddress1", QT_TRANSLATE_NOOP("CommandTable", "Link to a &web address..."), "Ctrl+K", &TMainForm::Linktowebaddress1Click},
    {Command::Linktonote1, -1, "Linktonote1", QT_TRANSLATE_NOOP("CommandTable", "Link to a &note..."), "Ctrl+Shift+K", &TMainForm::Linktonote1Click},
    {Command::Indentlistitem1, 1, "Indentlistitem1", QT_TRANSLATE_NOOP("CommandTable", "&Indent list item"), "Tab", &TMainForm::ListLevelClick, PictureIndex::IndentList, cfKeyShown},
    {Command::Outdentlistitem1, 0, "Outdentlistitem1", QT_TRANSLATE_NOOP("CommandTable", "&Outdent list item"), "Shift+Tab", &TMainForm::ListLevelClick, PictureIndex::OutdentList, cfKeyShown},
    {Command::Codeblock1, -1, "Codeblock1", QT_TRANSLATE_NOOP("CommandTable", "Code &block"), "Ctrl+Alt+C", &TMainForm::CodeblockClick, NoPicture, cfCheckable},
    // View menu
    {Command::Horizontalview1, -1, "Horizontalview1", QT_TRANSLATE_NOOP("CommandTable", "Horizontal view"), "", &TMainForm::Horizontalview1Click, PictureIndex::HorizontalView, cfCheckable},
    {Command::Verticalview1, -1, "Verticalview1", QT_TRANSLATE_NOOP("CommandTable", "Vertical view"), "", &TMainForm::Verticalview1Click, PictureIndex::VerticalView, cfCheckable},
    {Command::Back1, -1, "Back1", QT_TRANSLATE_NOOP("CommandTable", "&Back"), "Alt+Left", &TMainForm::Back1Click},
    {Command::Zoomin1, -1, "Zoomin1", QT_TRANSLATE_NOOP("CommandTable", "Zoom &in"), "Ctrl+=", &TMainForm::Zoomin1Click},
    {Command::Zoomout1, -1, "Zoomout1", QT_TRANSLATE_NOOP("CommandTable", "Zoom &out"), "Ctrl+-", &TMainForm::Zoomout1Click},
    {Command::Normalsize1, -1, "Normalsize1", QT_TRANSLATE_NOOP("CommandTable", "&Normal size"), "", &TMainForm::Normalsize1Click},
    {Command::Themesystem1, 0, "Themesystem1", QT_TRANSLATE_NOOP("CommandTable", "Follow the &system"), "", &TMainForm::ThemeClick, NoPicture, cfCheckable},
    {Command::Themelight1, 1, "Themelight1", QT_TRANSLATE_NOOP("CommandTable", "&Light"), "", &TMainForm::ThemeClick, NoPicture, cfCheckable},
    {Command::Themedark1, 2, "Themedark1", QT_TRANSLATE_NOOP("CommandTable", "&Dark"), "", &TMainForm::ThemeClick, NoPicture, cfCheckable},
    // Each language by its own name, so that it is found whatever the texts are in.
    {Command::Languagesystem1, 0, "Languagesystem1", QT_TRANSLATE_NOOP("CommandTable", "The &system's language"), "", &TMainForm::LanguageClick, NoPicture, cfCheckable},
    {Command::Languageenglish1, 1, "Languageenglish1", QT_TRANSLATE_NOOP("CommandTable", "&English"), "", &TMainForm::LanguageClick, NoPicture, cfCheckable},
    {Command::Languagegerman1, 2, "Languagegerman1", QT_TRANSLATE_NOOP("CommandTable", "&Deutsch"), "", &TMainForm::LanguageClick, NoPicture, cfCheckable},
    {Command::Languagefrench1, 3, "Languagefrench1", QT_TRANSLATE_NOOP("CommandTable", "&Français"), "", &TMainForm::LanguageClick, NoPicture, cfCheckable},
    // Help menu
    {Command::GettingstartedwithCorvanta1, -1, "GettingstartedwithCorvanta1", QT_TRANSLATE_NOOP("CommandTable", "Getting started with Corvanta"), "", &TMainForm::GettingstartedwithCorvanta1Click},
    {Command::HelponCorvanta1, -1, "HelponCorvanta1", QT_TRANSLATE_NOOP("CommandTable", "Help on Corvanta"), "F1", &TMainForm::HelponCorvanta1Click, PictureIndex::Help},
    {Command::CustomerSupport1, -1, "CustomerSupport1", QT_TRANSLATE_NOOP("CommandTable", "Customer Support"), "", &TMainForm::CustomerSupport1Click, PictureIndex::Email},
    {Command::OtherKeluproducts1, -1, "OtherKeluproducts1", QT_TRANSLATE_NOOP("CommandTable", "Other %1 products"), "", &TMainForm::OtherKeluproducts1Click, PictureIndex::Web},
    {Command::AboutCorvanta1, -1, "AboutCorvanta1", QT_TRANSLATE_NOOP("CommandTable", "About Corvanta"), "", &TMainForm::AboutCorvanta1Click},

    // The horizontal view's toolbar
    {Command::ToolButton1, -1, "ToolButton1", QT_TRANSLATE_NOOP("CommandTable", "New Corvanta file"), "", &TMainForm::NewCorvantaFile1Click, PictureIndex::NewFile},
    {Command::ToolButton24, -1, "ToolButton24", QT_TRANSLATE_NOOP("CommandTable", "Open a Corvanta file"), "", &TMainForm::OpenaCorvantafile1Click, PictureIndex::OpenFile},
    {Command::ToolButton2, -1, "ToolButton2", QT_TRANSLATE_NOOP("CommandTable", "Save Corvanta file"), "", &TMainForm::Save1Click, PictureIndex::Save},
    {Command::ToolButton19, -1, "ToolButton19", QT_TRANSLATE_NOOP("CommandTable", "Make a backup text version"), "", &TMainForm::ToolButton19Click, PictureIndex::TextBackup},
    {Command::ToolButton3, 1, "ToolButton3", QT_TRANSLATE_NOOP("CommandTable", "New folder"), "", &TMainForm::Addanewfolder1Click, PictureIndex::NewNotebook},
    {Command::ToolButton4, 0, "ToolButton4", QT_TRANSLATE_NOOP("CommandTable", "New sub folder"), "", &TMainForm::Addanewfolder1Click, PictureIndex::NewSubNotebook},
    {Command::ToolButton5, -1, "ToolButton5", QT_TRANSLATE_NOOP("CommandTable", "New Note"), "", &TMainForm::Addanewnote1Click, PictureIndex::NewNote},
    {Command::ToolButton6, -1, "ToolButton6", QT_TRANSLATE_NOOP("CommandTable", "Search"), "", &TMainForm::Search1Click, PictureIndex::Search},
    {Command::ToolButton7, -1, "ToolButton7", QT_TRANSLATE_NOOP("CommandTable", "Settings"), "", &TMainForm::Settings1Click, PictureIndex::Settings},
    {Command::ToolButton8, -1, "ToolButton8", QT_TRANSLATE_NOOP("CommandTable", "Insert time"), "", &TMainForm::Insertcurrenttime1Click, PictureIndex::Time},
    {Command::ToolButton9, -1, "ToolButton9", QT_TRANSLATE_NOOP("CommandTable", "Insert date"), "", &TMainForm::Inserttodaysdate1Click, PictureIndex::Date},
    {Command::ToolButton10, -1, "ToolButton10", QT_TRANSLATE_NOOP("CommandTable", "Insert time and date"), "", &TMainForm::Insertdateandtime1Click, PictureIndex::DateAndTime},
    {Command::ToolButton11, -1, "ToolButton11", QT_TRANSLATE_NOOP("CommandTable", "Insert break line"), "", &TMainForm::ToolButton11Click, PictureIndex::BreakLine},
    {Command::ToolButton23, -1, "ToolButton23", QT_TRANSLATE_NOOP("CommandTable", "Print this note"), "", &TMainForm::Printnote1Click, PictureIndex::Print},
    {Command::ToolButton26, -1, "ToolButton26", QT_TRANSLATE_NOOP("CommandTable", "Switch to vertical window size"), "", &TMainForm::ToolButton26Click, PictureIndex::VerticalView},
    // The vertical view's toolbar
    {Command::ToolButton13, -1, "ToolButton13", QT_TRANSLATE_NOOP("CommandTable", "Save Corvanta file"), "", &TMainForm::Save1Click, PictureIndex::Save},
    {Command::ToolButton14, -1, "ToolButton14", QT_TRANSLATE_NOOP("CommandTable", "New Note"), "", &TMainForm::Addanewnote1Click, PictureIndex::NewNote},
    {Command::ToolButton15, -1, "ToolButton15", QT_TRANSLATE_NOOP("CommandTable", "Insert time"), "", &TMainForm::Insertcurrenttime1Click, PictureIndex::Time},
    {Command::ToolButton21, -1, "ToolButton21", QT_TRANSLATE_NOOP("CommandTable", "Insert date"), "", &TMainForm::Inserttodaysdate1Click, PictureIndex::Date},
    {Command::ToolButton22, -1, "ToolButton22", QT_TRANSLATE_NOOP("CommandTable", "Insert time and date"), "", &TMainForm::Insertdateandtime1Click, PictureIndex::DateAndTime},
    {Command::ToolButton33, -1, "ToolButton33", QT_TRANSLATE_NOOP("CommandTable", "Insert break line"), "", &TMainForm::ToolButton11Click, PictureIndex::BreakLine},
    {Command::ToolButton36, -1, "ToolButton36", QT_TRANSLATE_NOOP("CommandTable", "Switch to horizontal view"), "", &TMainForm::ToolButton26Click, PictureIndex::HorizontalView},
    // The help toolbar
    {Command::ToolButton28, -1, "ToolButton28", QT_TRANSLATE_NOOP("CommandTable", "Help"), "", &TMainForm::HelponCorvanta1Click, PictureIndex::Help},
    {Command::ToolButton29, -1, "ToolButton29", QT_TRANSLATE_NOOP("CommandTable", "Visit %1 on the web"), "", &TMainForm::OtherKeluproducts1Click, PictureIndex::Web},
    {Command::ToolButton32, -1, "ToolButton32", QT_TRANSLATE_NOOP("CommandTable", "Send %1 an email"), "", &TMainForm::CustomerSupport1Click, PictureIndex::Email},
    // The formatting toolbar above the editor
    {Command::ToolButton18, -1, "ToolButton18", QT_TRANSLATE_NOOP("CommandTable", "Font"), "", &TMainForm::MMGradButton1Click, PictureIndex::Font},
    {Command::btnBold, -1, "btnBold", QT_TRANSLATE_NOOP("CommandTable", "Bold"), "", &TMainForm::btnBoldClick, PictureIndex::Bold, cfCheckable},
    {Command::btnItalic, -1, "btnItalic", QT_TRANSLATE_NOOP("CommandTable", "Italic"), "", &TMainForm::btnItalicClick, PictureIndex::Italic, cfCheckable},
    {Command::btnUnderline, -1, "btnUnderline", QT_TRANSLATE_NOOP("CommandTable", "Underline"), "", &TMainForm::btnUnderlineClick, PictureIndex::Underline, cfCheckable},
    {Command::btnLeft, 0, "btnLeft", QT_TRANSLATE_NOOP("CommandTable", "Left"), "", &TMainForm::btnLeftClick, PictureIndex::AlignLeft, cfCheckable},
    {Command::btnCenter, 1, "btnCenter", QT_TRANSLATE_NOOP("CommandTable", "Centred"), "", &TMainForm::btnLeftClick, PictureIndex::AlignCentre, cfCheckable},
    {Command::btnRight, 2, "btnRight", QT_TRANSLATE_NOOP("CommandTable", "Right"), "", &TMainForm::btnLeftClick, PictureIndex::AlignRight, cfCheckable},
    {Command::btnJustify, 3, "btnJustify", QT_TRANSLATE_NOOP("CommandTable", "Full justify"), "", &TMainForm::btnLeftClick, PictureIndex::Justify, cfCheckable},
    {Command::btnStrikeOut, -1, "btnStrikeOut", QT_TRANSLATE_NOOP("CommandTable", "Strike-through"), "", &TMainForm::StrikethroughClick, PictureIndex::StrikeOut, cfCheckable},
    {Command::btnBullets, int(ListKind::Bullet), "btnBullets", QT_TRANSLATE_NOOP("CommandTable", "Bulleted list"), "", &TMainForm::ListClick, PictureIndex::BulletedList, cfCheckable},
    {Command::btnNumbers, int(ListKind::Decimal), "btnNumbers", QT_TRANSLATE_NOOP("CommandTable", "Numbered list"), "", &TMainForm::ListClick, PictureIndex::NumberedList, cfCheckable},
    {Command::btnChecklist, int(ListKind::Check), "btnChecklist", QT_TRANSLATE_NOOP("CommandTable", "Check list"), "", &TMainForm::ListClick, PictureIndex::CheckList, cfCheckable},
    {Command::btnCode, -1, "btnCode", QT_TRANSLATE_NOOP("CommandTable", "Inline code"), "", &TMainForm::InlinecodeClick, PictureIndex::InlineCode, cfCheckable},
    {Command::btnCodeBlock, -1, "btnCodeBlock", QT_TRANSLATE_NOOP("CommandTable", "Code block"), "", &TMainForm::CodeblockClick, NoPicture, cfCheckable},
    // The usual keys for the three styles, in no menu; they act on the
    // caret's style as well as on a selection.
    {Command::BoldKey, -1, "BoldKey", QT_TRANSLATE_NOOP("CommandTable", "Bold"), "Ctrl+B", &TMainForm::btnBoldClick, NoPicture, cfHidden},
    {Command::ItalicKey, -1, "ItalicKey", QT_TRANSLATE_NOOP("CommandTable", "Italic"), "Ctrl+I", &TMainForm::btnItalicClick, NoPicture, cfHidden},
    {Command::UnderlineKey, -1, "UnderlineKey", QT_TRANSLATE_NOOP("CommandTable", "Underline"), "Ctrl+U", &TMainForm::btnUnderlineClick, NoPicture, cfHidden},

    // The editor's popup menu
    {Command::Cut2, -1, "Cut2", QT_TRANSLATE_NOOP("CommandTable", "Cut"), "", &TMainForm::Cut1Click},
    {Command::Copy2, -1, "Copy2", QT_TRANSLATE_NOOP("CommandTable", "Copy"), "", &TMainForm::Copy1Click},
    {Command::Paste2, -1, "Paste2", QT_TRANSLATE_NOOP("CommandTable", "Paste"), "", &TMainForm::Paste1Click},
    {Command::Bold1, -1, "Bold1", QT_TRANSLATE_NOOP("CommandTable", "Bold"), "", &TMainForm::btnBoldClick, NoPicture, cfCheckable},
    {Command::Italic1, -1, "Italic1", QT_TRANSLATE_NOOP("CommandTable", "Italic"), "", &TMainForm::btnItalicClick, NoPicture, cfCheckable},
    {Command::Underline1, -1, "Underline1", QT_TRANSLATE_NOOP("CommandTable", "Underline"), "", &TMainForm::btnUnderlineClick, NoPicture, cfCheckable},
    {Command::Left1, 0, "Left1", QT_TRANSLATE_NOOP("CommandTable", "Left justify"), "", &TMainForm::btnLeftClick},
    {Command::Centred1, 1, "Centred1", QT_TRANSLATE_NOOP("CommandTable", "Centred"), "", &TMainForm::btnLeftClick},
    {Command::Rightjustify1, 2, "Rightjustify1", QT_TRANSLATE_NOOP("CommandTable", "Right justify"), "", &TMainForm::btnLeftClick},
    {Command::Fulljustify1, 3, "Fulljustify1", QT_TRANSLATE_NOOP("CommandTable", "Full justify"), "", &TMainForm::btnLeftClick},
    {Command::Selectall1, -1, "Selectall1", QT_TRANSLATE_NOOP("CommandTable", "Select all"), "", &TMainForm::Selectalltext1Click},
    {Command::Editlink1, -1, "Editlink1", QT_TRANSLATE_NOOP("CommandTable", "&Edit link..."), "", &TMainForm::Editlink1Click},
    {Command::Removelink1, -1, "Removelink1", QT_TRANSLATE_NOOP("CommandTable", "&Remove link"), "", &TMainForm::Removelink1Click},
    {Command::Copylinkaddress1, -1, "Copylinkaddress1", QT_TRANSLATE_NOOP("CommandTable", "Copy link &address"), "", &TMainForm::Copylinkaddress1Click},
    {Command::Picturesize1, -1, "Picturesize1", QT_TRANSLATE_NOOP("CommandTable", "&Picture size..."), "", &TMainForm::Picturesize1Click},
    // The tree's popup menu
    {Command::Addanewfolder2, 1, "Addanewfolder2", QT_TRANSLATE_NOOP("CommandTable", "Add a new notebook"), "", &TMainForm::Addanewfolder1Click},
    {Command::Addanewsubnotebook1, 0, "Addanewsubnotebook1", QT_TRANSLATE_NOOP("CommandTable", "Add a new sub notebook"), "", &TMainForm::Addanewfolder1Click},
    {Command::Renameselectedfolder2, -1, "Renameselectedfolder2", QT_TRANSLATE_NOOP("CommandTable", "Rename selected notebook"), "", &TMainForm::Renameselectedfolder1Click},
    {Command::Deleteselectedfolder2, -1, "Deleteselectedfolder2", QT_TRANSLATE_NOOP("CommandTable", "Delete selected notebook"), "", &TMainForm::Deleteselectedfolder1Click},
    {Command::Addanewnote2, 1, "Addanewnote2", QT_TRANSLATE_NOOP("CommandTable", "Add a new note page"), "", &TMainForm::Addanewnote1Click},
    {Command::Addanewsubnote2, 0, "Addanewsubnote2", QT_TRANSLATE_NOOP("CommandTable", "Add a new sub note page"), "", &TMainForm::Addanewnote1Click, NoPicture, cfHidden},
    {Command::Renameselectednote2, -1, "Renameselectednote2", QT_TRANSLATE_NOOP("CommandTable", "Rename selected note page"), "", &TMainForm::Renameselectednote1Click},
    {Command::Deleteselectednote2, -1, "Deleteselectednote2", QT_TRANSLATE_NOOP("CommandTable", "Delete selected note page"), "", &TMainForm::Deleteselectednote1Click},
    // The separator line popup
    {Command::Thinline2, 1, "Thinline2", QT_TRANSLATE_NOOP("CommandTable", "Thin line"), "", &TMainForm::Thin1Click},
    {Command::Mediumline2, 3, "Mediumline2", QT_TRANSLATE_NOOP("CommandTable", "Medium line"), "", &TMainForm::Thin1Click},
    {Command::Thickline2, 6, "Thickline2", QT_TRANSLATE_NOOP("CommandTable", "Thick line"), "", &TMainForm::Thin1Click},
    // Find all and replace: the pane below the editor, walking its hits
    // (F3 stays the search dialog's), and undoing a replace in every note.
    {Command::Findall1, -1, "Findall1", QT_TRANSLATE_NOOP("CommandTable", "Find &all..."), "Ctrl+Shift+F", &TMainForm::Findall1Click, PictureIndex::Search},
    {Command::Nexthit1, 1, "Nexthit1", QT_TRANSLATE_NOOP("CommandTable", "Next hit"), "F4", &TMainForm::Nexthit1Click, NoPicture, cfHidden},
    {Command::Previoushit1, -1, "Previoushit1", QT_TRANSLATE_NOOP("CommandTable", "Previous hit"), "Shift+F4", &TMainForm::Nexthit1Click, NoPicture, cfHidden},
    {Command::Undoreplaceall1, -1, "Undoreplaceall1", QT_TRANSLATE_NOOP("CommandTable", "Undo replace &all"), "", &TMainForm::Undoreplaceall1Click},
    {Command::ToolButtonFindall, -1, "ToolButtonFindall", QT_TRANSLATE_NOOP("CommandTable", "Find all"), "", &TMainForm::Findall1Click, PictureIndex::Search},
    {Command::Protectwithapassword1, -1, "Protectwithapassword1", QT_TRANSLATE_NOOP("CommandTable", "&Protect with a password..."), "", &TMainForm::Protectwithapassword1Click},
    {Command::Lock1, -1, "Lock1", QT_TRANSLATE_NOOP("CommandTable", "&Lock"), "Ctrl+L", &TMainForm::Lock1Click},
    // Attached files: the Format menu's item, then the editor's popup's
    {Command::Attachfile1, -1, "Attachfile1", QT_TRANSLATE_NOOP("CommandTable", "Attach &file..."), "", &TMainForm::Attachfile1Click},
    {Command::Openattachment1, -1, "Openattachment1", QT_TRANSLATE_NOOP("CommandTable", "&Open attachment"), "", &TMainForm::Openattachment1Click},
    {Command::Saveattachmentas1, -1, "Saveattachmentas1", QT_TRANSLATE_NOOP("CommandTable", "Sa&ve attachment as..."), "", &TMainForm::Saveattachmentas1Click},
    {Command::Renameattachment1, -1, "Renameattachment1", QT_TRANSLATE_NOOP("CommandTable", "Re&name attachment..."), "", &TMainForm::Renameattachment1Click},
    // The Table menu, and its button
    {Command::Inserttable1, -1, "Inserttable1", QT_TRANSLATE_NOOP("CommandTable", "&Insert table..."), "Ctrl+Alt+T", &TMainForm::Inserttable1Click, PictureIndex::Table},
    {Command::Tablerowabove1, int(NoteEditor::TableChange::RowAbove), "Tablerowabove1", QT_TRANSLATE_NOOP("CommandTable", "Insert row &above"), "", &TMainForm::TableChangeClick},
    {Command::Tablerowbelow1, int(NoteEditor::TableChange::RowBelow), "Tablerowbelow1", QT_TRANSLATE_NOOP("CommandTable", "Insert row &below"), "", &TMainForm::TableChangeClick},
    {Command::Tablecolumnleft1, int(NoteEditor::TableChange::ColumnLeft), "Tablecolumnleft1", QT_TRANSLATE_NOOP("CommandTable", "Insert column &left"), "", &TMainForm::TableChangeClick},
    {Command::Tablecolumnright1, int(NoteEditor::TableChange::ColumnRight), "Tablecolumnright1", QT_TRANSLATE_NOOP("CommandTable", "Insert column &right"), "", &TMainForm::TableChangeClick},
    {Command::Deletetablerow1, int(NoteEditor::TableChange::RemoveRow), "Deletetablerow1", QT_TRANSLATE_NOOP("CommandTable", "&Delete row"), "", &TMainForm::TableChangeClick},
    {Command::Deletetablecolumn1, int(NoteEditor::TableChange::RemoveColumn), "Deletetablecolumn1", QT_TRANSLATE_NOOP("CommandTable", "Delete col&umn"), "", &TMainForm::TableChangeClick},
    {Command::Mergetablecells1, int(NoteEditor::TableChange::Merge), "Mergetablecells1", QT_TRANSLATE_NOOP("CommandTable", "&Merge cells"), "", &TMainForm::TableChangeClick},
    {Command::Splittablecell1, int(NoteEditor::TableChange::Split), "Splittablecell1", QT_TRANSLATE_NOOP("CommandTable", "&Split cell"), "", &TMainForm::TableChangeClick},
    {Command::Columnwidths1, -1, "Columnwidths1", QT_TRANSLATE_NOOP("CommandTable", "Column &widths..."), "", &TMainForm::Columnwidths1Click},
    {Command::Headerrow1, int(NoteEditor::TableChange::HeaderRow), "Headerrow1", QT_TRANSLATE_NOOP("CommandTable", "&Header row"), "", &TMainForm::TableChangeClick, NoPicture, cfCheckable},
    {Command::btnTable, -1, "btnTable", QT_TRANSLATE_NOOP("CommandTable", "Insert table"), "", &TMainForm::Inserttable1Click, PictureIndex::Table},
    // The own order of siblings: the Format menu's and the tree popup's
    {Command::Moveup1, 0, "Moveup1", QT_TRANSLATE_NOOP("CommandTable", "Move &up"), "Alt+Up", &TMainForm::MovenodeClick},
    {Command::Movedown1, 1, "Movedown1", QT_TRANSLATE_NOOP("CommandTable", "Move &down"), "Alt+Down", &TMainForm::MovenodeClick},
    // Another window with a document of its own: the File menu's
    {Command::NewWindow1, -1, "NewWindow1", QT_TRANSLATE_NOOP("CommandTable", "New &window"), "Ctrl+Shift+N", &TMainForm::NewWindow1Click},
    // The versions kept of the open file
    {Command::Restoreanearlierversion1, -1, "Restoreanearlierversion1", QT_TRANSLATE_NOOP("CommandTable", "Restore an earlier &version..."), "", &TMainForm::Restoreanearlierversion1Click},
};
// clang-format on

// The table holds each command once, in the order of the enum, so that a
// command added to one and not the other fails the build.
constexpr bool inEnumOrder()
{
    // Runs at compile time through the static_assert below. A row in the wrong place, or one given
    // twice, puts some id at an index that is not its own value and ends the loop with false.
    for (std::size_t i = 0; i < std::size(Commands); ++i) {
        if (Commands[i].id != Command(i))
            return false;
    }
    return true;
}
// Needed beside the order check: a table that stops early is still in the right order as far as it
// goes, and only its length shows that the last commands have no row.
static_assert(std::size(Commands) == CommandCount, "one table entry per command");
// A new command therefore goes at the same position in the enum and in the table. The order has no
// bearing on where the command appears, which the lists in buildMenus(), buildToolBars() and
// buildPopups() decide.
static_assert(inEnumOrder(), "the table's entries follow the order of enum class Command");

// Marks a separator in the lists the menus and toolbars are built from.
constexpr Command Separator = Command::Count;

// Ties one command to the one condition it is enabled by. Conditions are not combined: each
// command stands in the list at most once, and with two rows it would simply take the value of
// whichever condition changed last. A command without a row, such as Save1 or Undo1, is not
// touched by CommandStates::show().
struct EnabledRule {
    Command control;
    EnabledWhen when;
};

// one row a rule (kept as written):

// clang-format off
const EnabledRule EnabledRules[] = {
    {Command::ToolButton2, EnabledWhen::Modified},
    {Command::ToolButton13, EnabledWhen::Modified},
    {Command::ToolButton8, EnabledWhen::NoteEditing},
    {Command::ToolButton9, EnabledWhen::NoteEditing},
    {Command::ToolButton10, EnabledWhen::NoteEditing},
    {Command::ToolButton11, EnabledWhen::NoteEditing},
    {Command::ToolButton23, EnabledWhen::NoteEditing},
    {Command::ToolButton15, EnabledWhen::NoteEditing},
    {Command::ToolButton21, EnabledWhen::NoteEditing},
    {Command::ToolButton22, EnabledWhen::NoteEditing},
    {Command::ToolButton33, EnabledWhen::NoteEditing},
    {Command::BoldKey, EnabledWhen::NoteEditing},
    {Command::ItalicKey, EnabledWhen::NoteEditing},
    {Command::UnderlineKey, EnabledWhen::NoteEditing},
    // Character formatting acts on the selection or, without one, on what
    // is typed next, as its keys do.
    {Command::ToolButton18, EnabledWhen::NoteEditing},
    {Command::btnBold, EnabledWhen::NoteEditing},
    {Command::btnItalic, EnabledWhen::NoteEditing},
    {Command::btnUnderline, EnabledWhen::NoteEditing},
    {Command::Bold1, EnabledWhen::NoteEditing},
    {Command::Italic1, EnabledWhen::NoteEditing},
    {Command::Underline1, EnabledWhen::NoteEditing},
    {Command::Changefont1, EnabledWhen::NoteEditing},
    {Command::Fontcolour1, EnabledWhen::NoteEditing},
    {Command::btnLeft, EnabledWhen::EditorFocus},
    {Command::btnCenter, EnabledWhen::EditorFocus},
    {Command::btnRight, EnabledWhen::EditorFocus},
    {Command::btnJustify, EnabledWhen::EditorFocus},
    {Command::Left1, EnabledWhen::EditorFocus},
    {Command::Centred1, EnabledWhen::EditorFocus},
    {Command::Rightjustify1, EnabledWhen::EditorFocus},
    {Command::Fulljustify1, EnabledWhen::EditorFocus},
    {Command::Notesbackgroundcolour1, EnabledWhen::EditorFocus},
    {Command::Insertdateandtime1, EnabledWhen::EditorFocus},
    {Command::Insertcurrenttime1, EnabledWhen::EditorFocus},
    {Command::Inserttodaysdate1, EnabledWhen::EditorFocus},
    {Command::Insertanimage1, EnabledWhen::EditorFocus},
    {Command::Insertatextfile1, EnabledWhen::EditorFocus},
    {Command::Printnote1, EnabledWhen::NoteFocused},
    {Command::Deleteselectednote1, EnabledWhen::NoteFocused},
    {Command::Renameselectednote1, EnabledWhen::NoteFocused},
    {Command::Renameselectednote2, EnabledWhen::NoteFocused},
    {Command::Deleteselectednote2, EnabledWhen::NoteFocused},
    {Command::Deleteselectedfolder1, EnabledWhen::NotebookFocused},
    {Command::Renameselectedfolder1, EnabledWhen::NotebookFocused},
    {Command::Addanewsubfolder1, EnabledWhen::NotebookFocused},
    {Command::ToolButton4, EnabledWhen::NotebookFocused},
    {Command::Addanewsubnotebook1, EnabledWhen::NotebookFocused},
    {Command::Renameselectedfolder2, EnabledWhen::NotebookFocused},
    {Command::Deleteselectedfolder2, EnabledWhen::NotebookFocused},
    // Strike-through and inline code act as bold does; lists, check boxes
    // and headings on the caret's paragraphs, as alignment does.
    {Command::Strikethrough1, EnabledWhen::NoteEditing},
    {Command::Inlinecode1, EnabledWhen::NoteEditing},
    {Command::btnStrikeOut, EnabledWhen::NoteEditing},
    {Command::btnCode, EnabledWhen::NoteEditing},
    {Command::Bulletedlist1, EnabledWhen::EditorFocus},
    {Command::Numberedlist1, EnabledWhen::EditorFocus},
    {Command::Letteredlist1, EnabledWhen::EditorFocus},
    {Command::Romanlist1, EnabledWhen::EditorFocus},
    {Command::Checklist1, EnabledWhen::EditorFocus},
    {Command::Tickitem1, EnabledWhen::EditorFocus},
    {Command::Heading11, EnabledWhen::EditorFocus},
    {Command::Heading21, EnabledWhen::EditorFocus},
    {Command::Heading31, EnabledWhen::EditorFocus},
    {Command::Normaltext1, EnabledWhen::EditorFocus},
    {Command::btnBullets, EnabledWhen::EditorFocus},
    {Command::btnNumbers, EnabledWhen::EditorFocus},
    {Command::btnChecklist, EnabledWhen::EditorFocus},
    {Command::Linktowebaddress1, EnabledWhen::NoteEditing},
    {Command::Linktonote1, EnabledWhen::NoteEditing},
    {Command::Indentlistitem1, EnabledWhen::ListItemFocus},
    {Command::Outdentlistitem1, EnabledWhen::ListItemFocus},
    {Command::Codeblock1, EnabledWhen::EditorFocus},
    {Command::btnCodeBlock, EnabledWhen::EditorFocus},
    {Command::Attachfile1, EnabledWhen::EditorFocus},
    {Command::Inserttable1, EnabledWhen::NoteEditing},
    {Command::btnTable, EnabledWhen::NoteEditing},
    {Command::Moveup1, EnabledWhen::SiblingBefore},
    {Command::Movedown1, EnabledWhen::SiblingAfter},
};
// clang-format on

} // namespace

// Takes the present truth of one condition and does work only when it differs from what was shown
// before, so a caller may report the same state as often as it likes. On a change it sets every
// action whose rule names the condition, then tells the followers.
void CommandStates::show(EnabledWhen when, bool holds)
{
    // The condition's enum value is the index into the last value shown, the evaluation count and
    // the list of followers alike, so these three must have a place for each value of EnabledWhen.
    const auto input = std::size_t(when);
    // For example, after show(Modified, false), a show(Modified, true) enables ToolButton2 and
    // ToolButton13 and adds 2 to the count; a second show(Modified, true) returns here and adds
    // nothing.
    if (m_shown[input] == int(holds))
        return;
    // Stored before anything is told. If an action's change or a follower leads back here with the
    // same condition and value, that inner call returns at the test above instead of going round
    // again.
    m_shown[input] = int(holds);
    // The whole list is walked for each change, so the rows may stand in any order and need not be
    // grouped by condition.
    for (const EnabledRule &rule : EnabledRules) {
        if (rule.when != when)
            continue;
        // The pointer is used without a test, so every command named in a rule must have its
        // action in m_actions, under its enum value, before the first call of show().
        m_actions[std::size_t(rule.control)]->setEnabled(holds);
        // Counts actions set, not calls of show(): one change of a condition with two rules adds
        // two.
        ++m_evaluations[input];
    }
    // Followers come after the actions, so one that looks at an action finds it in its new state.
    // A follower must not call follow() for the same condition from in here, as the append could
    // move the list being walked.
    for (const auto &apply : m_followers[input])
        apply(holds);
}

// Registers a function to be called with the new value each time the condition changes. It is not
// called at once: a follower added after the condition was shown hears nothing until the next
// change, and has to fetch the present value some other way if it needs it.
void CommandStates::follow(EnabledWhen when, std::function<void(bool)> apply)
{
    // Followers are called in the order they were added. The function is kept, so whatever it
    // captures must stay valid for as long as show() may be called.
    m_followers[std::size_t(when)].append(std::move(apply));
}

// The sum over all conditions of how many times an action's enabled state was set. Calls that
// changed nothing add nothing, so the number shows how much work the condition changes really
// caused. Calls to followers are not part of it.
int CommandStates::evaluations() const
{
    int total = 0;
    for (int count : m_evaluations)
        total += count;
    return total;
}

// The window becomes the parent of the actions, toolbars and popups made here, so they live as
// long as it does and the table only keeps pointers to them. The menu bar should come in empty,
// because buildMenus() later takes its first menu to be the File menu.
CommandTable::CommandTable(QWidget *window, QMenuBar *menuBar) : m_window(window)
{
    // Every action has to exist before any menu or bar is filled, since the fill() lists fetch
    // actions by command and use them at once.
    for (const CommandSpec &spec : Commands)
        make(spec);
    buildMenus(menuBar);
    // Before buildPopups(), which searches m_normal and m_small for the buttons that drop the line
    // menu.
    buildToolBars();
    buildPopups();
}

namespace {

// A caption that names the maker says "%1" where the name goes, so the name is written once.
QString captionOf(const CommandSpec &spec)
{
    // Looked up when the action is made, so a translator must be installed before the table is
    // built if these texts are to come out in its language.
    const QString caption = QCoreApplication::translate("CommandTable", spec.caption);
    // arg() is only called where there is a "%1" to fill, as Qt prints a warning for a string
    // without one. With the row "Other %1 products" the name lands in the middle; a translation
    // has to keep the "%1", or the name is lost from the text.
    return caption.contains(QLatin1String("%1")) ? caption.arg(QString::fromLatin1(corvanta::Maker)) : caption;
}

// A caption as a hint shows it: without the "&" that marks the letter a
// menu reaches it by ("&&" is an "&" itself).
QString hintOf(const CommandSpec &spec)
{
    const QString caption = captionOf(spec);
    QString hint;
    // Dropping marks can only shorten the text, so the caption's length is enough for the whole
    // hint.
    hint.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the mark and takes the character after it as it is: "E&xport all..." gives
        // "Export all...", and "A&&B" gives "A&B" because the second "&" is copied without being
        // looked at as a mark. An "&" at the very end has nothing after it and is kept.
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        hint += caption.at(i);
    }
    return hint;
}

} // namespace

// Builds the action for one row and files it under its command, its name and the list of all
// actions. It places the action in no menu or bar. A row with a working shortcut is also added to
// the window here, which is all that a command in no menu needs for its key to act.
QAction *CommandTable::make(const CommandSpec &spec)
{
    auto *action = new QAction(captionOf(spec), m_window);
    const QString name = QString::fromLatin1(spec.name);
    action->setObjectName(name);
    // Only stored: nothing is connected to triggered() here. Whoever runs the command gets the
    // member function from handlerOf() and calls it on a TMainForm.
    m_handlers.insert(action, spec.handler);
    // A tag below 0 leaves data() invalid instead of storing the number, so code reading data()
    // directly can tell "no tag" from a real 0.
    if (spec.tag >= 0)
        action->setData(spec.tag);
    // The first branch writes the key into the text and sets no shortcut, so Indentlistitem1 shows
    // its Tab key in the menu while the key press itself still goes to the editor. An empty string
    // fails both tests and the action gets no key at all.
    if (*spec.shortcut && (spec.flags & cfKeyShown)) {
        // After a tab a menu shows the text where a shortcut stands.
        action->setText(action->text() + QLatin1Char('\t') +
                        QKeySequence(QString::fromLatin1(spec.shortcut)).toString(QKeySequence::NativeText));
    } else if (*spec.shortcut) {
        // The text is read in the portable form and shown by Qt in the platform's own way, so the
        // table is the same on every system.
        action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        // Shortcuts act wherever the focus is in the window, menus closed or not.
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut with window context works only through a widget that holds the action.
        // BoldKey, Nexthit1 and the others that stand in no menu have no other holder here, and
        // without this line their keys would do nothing.
        m_window->addAction(action);
    }
    if (spec.picture != NoPicture)
        action->setIcon(imageList1(spec.picture));
    if (spec.flags & cfCheckable)
        action->setCheckable(true);
    // The action itself stays visible and enabled as far as Qt knows, because an invisible action
    // would lose its shortcut. The property is only a note for fill(), which reads it back under
    // the same name when it builds a menu.
    if (spec.flags & cfHidden)
        action->setProperty("hiddenItem", true);
    // Built from the caption again and not from the action's text, which for a cfKeyShown command
    // already has a tab and the key's name at its end.
    action->setToolTip(hintOf(spec));
    action->setStatusTip(hintOf(spec));
    m_byName.insert(name, action);
    // The lookup the layout code relies on. Since the table is checked to hold each command once,
    // each place is written exactly once.
    m_byCommand[std::size_t(spec.id)] = action;
    m_all.append(action);
    return action;
}

// Finds an action by its object name, and gives null for a name no row has. The submenus' names,
// such as "Lists1" or "Theme1", are not in this lookup, since only make() adds to it.
QAction *CommandTable::action(const QString &name) const
{
    return m_byName.value(name);
}

// Gives a null member pointer for an action that make() did not create, such as the invisible
// twins in the menus or a submenu's own action. The caller has to test for that before calling
// through it.
CommandTable::Handler CommandTable::handlerOf(const QAction *action) const
{
    return m_handlers.value(action);
}

// Reads an action's variant, with 0 for one that has none. Nexthit1 gives 1 while Previoushit1,
// whose row says -1, gives 0. A handler for which 0 is a variant of its own, as for btnLeft,
// therefore can't tell it from a missing tag by this function.
int CommandTable::tagOf(const QAction *action)
{
    return action->data().isValid() ? action->data().toInt() : 0;
}

// Appends to whatever the menu already holds, so a menu can be filled in several calls with
// submenus added between them. The order of the calls and of the names in each list is the order
// the user sees.
void CommandTable::fill(QMenu *menu, std::initializer_list<Command> commands)
{
    for (Command command : commands) {
        // Tested before the lookup, because the separator's value belongs to no row and so has no
        // action.
        if (command == Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *item = action(command);
        if (item->property("hiddenItem").toBool()) {
            // A hidden item keeps its shortcut: the window owns the shortcut,
            // the menu only gets an invisible twin.
            auto *shown = new QAction(item->text(), menu);
            // The twin belongs to the menu and is in none of the table's lookups, so action()
            // still finds the real one. Its text is a copy made now and does not follow later
            // changes of the real action's text.
            shown->setVisible(false);
            // Triggering the twin from code runs the real command, and goes through the real
            // action, so its tag and handler are the ones used.
            QObject::connect(shown, &QAction::triggered, item, &QAction::trigger);
            menu->addAction(shown);
        } else {
            menu->addAction(item);
        }
    }
}

// Unlike the menu version this takes no notice of cfHidden, so a hidden command named in a
// toolbar's list would show as a button. The bar creates a button for each action, which
// buildPopups() later finds again through the action.
void CommandTable::fill(QToolBar *bar, std::initializer_list<Command> commands)
{
    for (Command command : commands) {
        if (command == Separator)
            bar->addSeparator();
        else
            bar->addAction(action(command));
    }
}

// Builds the menu bar from left to right, then does what needs the finished menus: the recent
// files list inside the File menu and the groups in which only one item can be checked. The
// toolbar and popup versions of a command are mostly separate actions and are not touched here.
void CommandTable::buildMenus(QMenuBar *menuBar)
{
    // The File menu has to be added first, as it is found again below by its position in the bar.
    fill(menuBar->addMenu(QCoreApplication::translate("CommandTable", "&File")),
         {Command::NewCorvantaFile1,
          Command::OpenaCorvantafile1,
          Command::NewWindow1,
          Separator,
          Command::Save1,
          Command::Saveas1,
          Command::Restoreanearlierversion1,
          Separator,
          Command::Makeabackuptextversion1,
          Separator,
          Command::Search1,
          Command::Findnext1,
          Command::Findall1,
          Separator,
          Command::Exportnotetoafile1,
          Command::Exportall1,
          Command::Importnotes1,
          Separator,
          Command::Printersetup1,
          Command::Printnote1,
          Separator,
          Command::Protectwithapassword1,
          Command::Lock1,
          Separator,
          Command::ExitCorvanta1});
    fill(menuBar->addMenu(QCoreApplication::translate("CommandTable", "&Edit")),
         {Command::Undo1, Command::Redo1, Command::Undoreplaceall1, Separator, Command::Cut1, Command::Copy1,
          Command::Paste1, Separator, Command::Selectalltext1, Separator, Command::Deleteselected1, Separator,
          Command::Settings1});
    // Kept in a variable because this menu is built in pieces: its submenus stand between ordinary
    // items, and each has to be added at the moment its place is reached.
    QMenu *format = menuBar->addMenu(QCoreApplication::translate("CommandTable", "F&ormat"));
    fill(format,
         {Command::Addanewfolder1, Command::Addanewsubfolder1, Command::Renameselectedfolder1,
          Command::Deleteselectedfolder1, Separator, Command::Addanewnote1, Command::Addanewsubnote1,
          Command::Renameselectednote1, Command::Deleteselectednote1, Command::Moveup1, Command::Movedown1, Separator,
          Command::Changefont1, Command::Fontcolour1, Command::Notesbackgroundcolour1, Separator,
          Command::Inserttodaysdate1, Command::Insertcurrenttime1, Command::Insertdateandtime1});
    // Kept as a member, like the table submenu further down, so that it can be reached after the
    // building is done.
    m_separatorSubmenu = format->addMenu(imageList1(PictureIndex::BreakLine),
                                         QCoreApplication::translate("CommandTable", "Insert a separator line"));
    // The caption depends on the language, so the object name is what code can use to find the
    // submenu. The same holds for the other submenus named here.
    m_separatorSubmenu->setObjectName(QStringLiteral("Insertabreakline1"));
    fill(m_separatorSubmenu, {Command::Thinline1, Command::Mediumline1, Command::Thickline1});
    fill(format, {Command::Insertanimage1, Command::Insertatextfile1, Command::AddatextfiletoCorvanta1});
    fill(format, {Command::Attachfile1});
    format->addSeparator();
    QMenu *lists = format->addMenu(QCoreApplication::translate("CommandTable", "&Lists"));
    lists->setObjectName(QStringLiteral("Lists1"));
    fill(lists,
         {Command::Bulletedlist1, Command::Numberedlist1, Command::Letteredlist1, Command::Romanlist1,
          Command::Checklist1, Separator, Command::Tickitem1, Separator, Command::Indentlistitem1,
          Command::Outdentlistitem1});
    QMenu *headings = format->addMenu(QCoreApplication::translate("CommandTable", "Paragraph &kind"));
    headings->setObjectName(QStringLiteral("Paragraphkind1"));
    fill(headings, {Command::Heading11, Command::Heading21, Command::Heading31, Command::Normaltext1});
    fill(format, {Command::Strikethrough1, Command::Inlinecode1});
    fill(format, {Separator, Command::Linktowebaddress1, Command::Linktonote1});
    fill(format, {Separator, Command::Codeblock1});
    format->addSeparator();
    m_tableSubmenu = format->addMenu(QCoreApplication::translate("CommandTable", "&Table"));
    m_tableSubmenu->setObjectName(QStringLiteral("Table1"));
    fill(m_tableSubmenu,
         {Command::Inserttable1, Separator, Command::Tablerowabove1, Command::Tablerowbelow1, Command::Tablecolumnleft1,
          Command::Tablecolumnright1, Separator, Command::Deletetablerow1, Command::Deletetablecolumn1, Separator,
          Command::Mergetablecells1, Command::Splittablecell1, Separator, Command::Columnwidths1, Command::Headerrow1});
    QMenu *view = menuBar->addMenu(QCoreApplication::translate("CommandTable", "View"));
    fill(view,
         {Command::Horizontalview1, Command::Verticalview1, Separator, Command::Back1, Separator, Command::Zoomin1,
          Command::Zoomout1, Command::Normalsize1});
    QMenu *themes = view->addMenu(QCoreApplication::translate("CommandTable", "&Theme"));
    themes->setObjectName(QStringLiteral("Theme1"));
    fill(themes, {Command::Themesystem1, Command::Themelight1, Command::Themedark1});
    // A QActionGroup is exclusive unless told otherwise, so checking one theme unchecks the one
    // before. None of the three is checked here; the group only makes sure there is never more
    // than one.
    auto *themeGroup = new QActionGroup(m_window);
    for (Command command : {Command::Themesystem1, Command::Themelight1, Command::Themedark1})
        themeGroup->addAction(action(command));
    QMenu *languages = view->addMenu(QCoreApplication::translate("CommandTable", "L&anguage"));
    languages->setObjectName(QStringLiteral("Language1"));
    // One list fills both the menu and the group, so a language added here gets into both. Being a
    // named variable, it keeps its values alive until the function ends.
    const std::initializer_list<Command> languageItems{Command::Languagesystem1, Command::Languageenglish1,
                                                       Command::Languagegerman1, Command::Languagefrench1};
    fill(languages, languageItems);
    auto *languageGroup = new QActionGroup(m_window);
    for (Command command : languageItems)
        languageGroup->addAction(action(command));
    // Ctrl++ as well, where + is a key of its own (the keypad, many layouts).
    action(Command::Zoomin1)
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+=")), QKeySequence(QStringLiteral("Ctrl++"))});
    fill(menuBar->addMenu(QCoreApplication::translate("CommandTable", "&Help")),
         {Command::GettingstartedwithCorvanta1, Command::HelponCorvanta1, Separator, Command::CustomerSupport1,
          Command::OtherKeluproducts1, Command::AboutCorvanta1});
    // Takes the first entry of the bar to be the File menu, which holds only if the bar was empty
    // at the start and File was added before the others.
    addRecentFilesMenu(menuBar->actions().constFirst()->menu());
    // Horizontal and vertical view exclude each other, so checking one clears the other.
    auto *views = new QActionGroup(m_window);
    views->addAction(action(Command::Horizontalview1));
    views->addAction(action(Command::Verticalview1));
    // Done after both are in the group, so the group knows from the start which one is on.
    // setChecked() does not emit triggered(), so marking the item does not count as the user
    // choosing the view.
    action(Command::Horizontalview1)->setChecked(true);
}

void CommandTable::addRecentFilesMenu(QMenu *file)
{
    // Its items are the window's to fill each time it opens.
    m_recentFilesMenu = new QMenu(QCoreApplication::translate("CommandTable", "&Recent files"), file);
    // The menu is a child of the File menu and goes with it. It is left empty here.
    m_recentFilesMenu->setObjectName(QStringLiteral("Recentfiles1"));
    // Serves as the position to insert before. It must already be in the File menu, as Qt appends
    // at the end when it can't find the given action there.
    QAction *exit = action(Command::ExitCorvanta1);
    file->insertMenu(exit, m_recentFilesMenu);
    // The fill left "Lock, separator, Exit". The menu went in before Exit, and this separator goes
    // between the two, which gives "Lock, separator, Recent files, separator, Exit". Swapping the
    // two calls would put Recent files right above Exit, with two separators before it.
    file->insertSeparator(exit);
}

// Makes the three bars as children of the window and fills them, but gives them no place in a
// layout. Their buttons use commands of their own, such as ToolButton2 beside Save1, so a button
// can be disabled while the menu item for the same handler stays enabled.
void CommandTable::buildToolBars()
{
    const auto makeBar = [this](const char *name) {
        auto *bar = new InnerToolBar(m_window);
        bar->setObjectName(QString::fromLatin1(name));
        // With floating switched off as well, the bar can't be dragged out of the place it is laid
        // in.
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        // The buttons show only pictures, so the tool tip set in make() is where the user reads
        // what a button does.
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return bar;
    };
    m_normal = makeBar("ToolBar_Normalmode");
    fill(m_normal,
         {Command::ToolButton1,
          Command::ToolButton24,
          Command::ToolButton2,
          Separator,
          Command::ToolButton19,
          Separator,
          Command::ToolButton3,
          Command::ToolButton4,
          Command::ToolButton5,
          Separator,
          Command::ToolButton6,
          Command::ToolButtonFindall,
          Command::ToolButton7,
          Command::ToolButton8,
          Command::ToolButton9,
          Command::ToolButton10,
          Command::ToolButton11,
          Command::ToolButton23,
          Separator,
          Command::ToolButton26});
    // The bar for the vertical view has its own insert and save buttons, and so its own rows in
    // EnabledRules: a rule given to ToolButton8 does nothing for ToolButton15, which has the same
    // handler.
    m_small = makeBar("ToolBar_Smallmode");
    fill(m_small,
         {Command::ToolButton13, Separator, Command::ToolButton14, Separator, Command::ToolButton15,
          Command::ToolButton21, Command::ToolButton22, Command::ToolButton33, Separator, Command::ToolButton36});
    m_help = makeBar("ToolBar3");
    fill(m_help, {Separator, Command::ToolButton28, Command::ToolButton29, Command::ToolButton32, Separator});
}

// Builds the popups of the editor, the tree and the separator lines, then hangs the last one on
// two toolbar buttons. It needs m_normal and m_small to be filled already.
void CommandTable::buildPopups()
{
    m_popup1 = new QMenu(m_window);
    m_popup1->setObjectName(QStringLiteral("PopupMenu1"));
    fill(m_popup1,
         {Command::Cut2, Command::Copy2, Command::Paste2, Separator, Command::Bold1, Command::Italic1,
          Command::Underline1, Separator, Command::Left1, Command::Centred1, Command::Rightjustify1,
          Command::Fulljustify1, Separator, Command::Selectall1});
    fill(m_popup1,
         {Separator, Command::Editlink1, Command::Removelink1, Command::Copylinkaddress1, Command::Picturesize1});
    // Follows the link and picture items without a separator, so all of these form one group at
    // the end of the menu.
    fill(m_popup1, {Command::Openattachment1, Command::Saveattachmentas1, Command::Renameattachment1});
    m_popup2 = new QMenu(m_window);
    m_popup2->setObjectName(QStringLiteral("PopupMenu2"));
    // Moveup1 and Movedown1 are the very actions of the Format menu, so their state and keys are
    // shared with it. The other items have actions of their own here and need their own rules to
    // be enabled and disabled.
    fill(m_popup2,
         {Command::Addanewfolder2, Command::Addanewsubnotebook1, Command::Renameselectedfolder2,
          Command::Deleteselectedfolder2, Separator, Command::Addanewnote2, Command::Addanewsubnote2,
          Command::Renameselectednote2, Command::Deleteselectednote2, Separator, Command::Moveup1, Command::Movedown1});
    m_popup3 = new QMenu(m_window);
    m_popup3->setObjectName(QStringLiteral("PopupMenu3"));
    fill(m_popup3, {Command::Thinline2, Command::Mediumline2, Command::Thickline2});
    // The break line buttons drop the line menu below themselves, on a click
    // and on a right click alike.
    for (QToolBar *bar : {m_normal, m_small}) {
        // Tries both buttons on both bars, four lookups in all. ToolButton11 stands only on
        // m_normal and ToolButton33 only on m_small, so two of them find a button.
        for (Command command : {Command::ToolButton11, Command::ToolButton33}) {
            QAction *button = action(command);
            auto *widget = qobject_cast<QToolButton *>(bar->widgetForAction(button));
            // A bar gives null for an action it doesn't hold, and the cast passes that null on, so
            // this skips the two pairs that don't match.
            if (!widget)
                continue;
            // Both buttons share the one menu. A button does not take ownership of the menu set on
            // it, so the menu stays the window's.
            widget->setMenu(m_popup3);
            // In this mode a press opens the menu at once and does not trigger the button's own
            // action. The line is then drawn by the Thinline2, Mediumline2 or Thickline2 the user
            // picks, not through the handler in the button's row.
            widget->setPopupMode(QToolButton::InstantPopup);
            // Without this policy customContextMenuRequested() is not emitted and the connection
            // below would never run.
            widget->setContextMenuPolicy(Qt::CustomContextMenu);
            // The clicked point is ignored on purpose: showMenu() places the menu at the button,
            // as the left click does, and not at the pointer. The button is also the connection's
            // context, so the connection ends with it and the captured pointer is not used
            // afterwards.
            QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                             [widget](const QPoint &) { widget->showMenu(); });
        }
    }
}

} // namespace corvanta
