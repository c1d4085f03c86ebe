#pragma once

#include "app/AfterFirstPaint.h"
#include "app/NotesFileController.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "contracts/Prompts.h"
#include "tree/NotebookTreeView.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class QComboBox;
class QDockWidget;
class QAction;
class QLabel;
class QTimer;
class QSpinBox;
class QSplitter;
class QToolBar;

namespace corvanta {

enum class Command;
class ColorPickerButton;
class ElidedLabel;
class CommandTable;
class FormatControls;
class Formatter;
class Insertions;
class MenuBarFocus;
class HintSwitch;
class NodeInfoPanel;
class NotebookTreeView;
class NoteEditor;
class SettingsStore;
class ShellIntegration;
class StatusPanels;
class TrayIcon;
struct SettingsChoices;

// The main window: the shell around the open notes file, whose work the
// NotesFileController does (the document, its panes, note switching, the
// node commands, open and save, recovery copies, the text version). The
// window keeps the commands, the status bar, the views and tray, the
// settings, help and the shell integration; its handlers keep the names of
// the window's controls and events and hand the work to the piece that does
// it (the controller, the editor, a dialog). The handlers are defined by
// subsystem: MainForm.cpp (start-up, shut-down, building the window),
// MainFormStatus.cpp (caption, status bar, enabled states), MainFormFile.cpp
// (file commands), MainFormTree.cpp (tree and node commands),
// MainFormEdit.cpp (edit commands and the editor's events),
// MainFormFormat.cpp (formatting, insertions, export, printing, search),
// MainFormLayout.cpp (views and tray), MainFormSettings.cpp (settings),
// MainFormView.cpp (help, the text version, adding a text file).
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // What the window opens first: the file the command line or the last
    // run names, or a new document (File > New window).
    enum class Start { AsCommandLineSays, NewDocument };
    // `parameters`: the command-line parameters, without the program itself.
    explicit TMainForm(const QStringList &parameters, QWidget *parent = nullptr,
                       Start start = Start::AsCommandLineSays);
    ~TMainForm() override;

    // The open notes file and what can be done to it.
    NotesFileController &controller() { return *m_file; }
    Options &options() { return m_options; }
    NotebookTreeView *vst() const { return m_file->treeView(); }
    NoteEditor *rve() const { return m_rve; }
    NodeInfoPanel *infoPanel() const;
    QWidget *editorPanel() const;
    QWidget *headerStrip() const;
    QSpinBox *sizeBox() const { return m_rzMultiEdit1; }
    ColorPickerButton *colourButton() const { return m_mmGradButton12; }
    StatusPanels &statusPanels() { return *m_status; }
    CommandTable &commands() { return *m_commands; }
    QAction *action(const QString &name) const;
    QAction *action(Command command) const;
    void setPrompts(std::unique_ptr<Prompts> prompts);
    Insertions &insertions() { return *m_insertions; }
    TrayIcon &tray() const { return *m_tray; }
    // The desktop integration SaveSettings keeps in step with the options;
    // the desktop's own unless replaced.
    void setShellIntegration(std::unique_ptr<ShellIntegration> shell);
    QWidget *treePanel() const;

    // Start-up and shut-down
    void FormShow();
    // True until the start-up file, which opens after the window's first
    // paint or at the end of its read (see FormShow), is open.
    bool isOpeningStartupFile() const;
    void LoadSettings();
    void SaveSettings();
    void SetAlwaysOnTop(bool on);
    // Arranges the toolbars, the tree panel and the editor panel for the
    // view mode, and the client size of that view unless maximised.
    void ApplyViewLayout();
    // The Find all pane as the settings left it: shown or not, where, how large.
    void applyFindAllLayout();
    void findAllLayoutInto(Options &state) const;
    void buildFindAllDock();
    // See NotesFileController::load, saveTo and writeTextVersion.
    NotesFileController::OpenOutcome LoadNotesFile(const QString &fileName, const QString &consequence);
    bool SaveNotesFile(const QString &fileName);
    bool ExportNotesText(const QString &folder, const QString &notesFileName);
    // True when the window may close (asks to save a modified document).
    bool FormCloseQuery();

    // Opens a help topic ("Welcome.htm", "Using Corvanta\Settings.htm") in
    // the help window; always true.
    bool ShowHelpTopic(const QString &topic);

    // Caption, status bar and clock
    void RefreshStatus();
    void Timer1Timer();
    void ShowHintInStatus(const QString &hint);

    // Note switching and the information panel
    Node *focusedNode() const;
    void StoreCurrentNote();
    void SetNoteEditing(bool value);
    void ShowNodeInfo(int mode);
    void vstFocusChanging(Node *oldNode, Node *newNode);
    void vstFocusChanged(Node *node);
    void vstNewText(Node *node, const QString &text);
    void vstChange();
    // The focused node was dropped at `place` relative to `target`.
    void vstDragDrop(Node *target, NotebookTreeView::DropPlace place);
    void RzPanel2Click();

    // The editor's events
    void rveChange();
    void rveExit();
    void rveClick();
    void rveSelect();
    void rveCurTextStyleChanged();
    void rveCurParaStyleChanged();

    // The command handlers, reached from the command table.
    void NewCorvantaFile1Click();
    void OpenaCorvantafile1Click();
    void Save1Click();
    void Saveas1Click();
    void ToolButton19Click();
    void Search1Click();
    void Findnext1Click();
    // Find all: shows the pane and puts the keys in its box; F4 and
    // Shift+F4 (the tag says which way) walk its hits.
    void Findall1Click();
    void Nexthit1Click();
    void Undoreplaceall1Click();
    // See NotesFileController::searchNotes.
    void SearchNotes(const QString &text, Node *startNode, bool matchCase, bool wholeWord);
    void Exportnotetoafile1Click();
    void Exportall1Click();
    void Printersetup1Click();
    void Printnote1Click();
    void ExitCorvanta1Click();
    void Undo1Click();
    void Redo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Selectalltext1Click();
    void Deleteselected1Click();
    void Settings1Click();
    void Addanewfolder1Click();
    void Renameselectedfolder1Click();
    void Deleteselectedfolder1Click();
    void Addanewnote1Click();
    void Renameselectednote1Click();
    void Deleteselectednote1Click();
    // Move up (Tag 0) and Move down (Tag 1) in the own order.
    void MovenodeClick();
    // File > New window: another window with a new document.
    void NewWindow1Click();
    void MMGradButton1Click();
    void MMGradButton20Click();
    void MMGradButton12Click();
    void MMGradButton12Change();
    void RzMultiEdit1Change();
    void Notesbackgroundcolour1Click();
    void Inserttodaysdate1Click();
    void Insertcurrenttime1Click();
    void Insertdateandtime1Click();
    void Thin1Click();
    void ToolButton11Click();
    void Insertanimage1Click();
    void Insertatextfile1Click();
    void AddatextfiletoCorvanta1Click();
    void Importnotes1Click();
    void btnBoldClick();
    void btnItalicClick();
    void btnUnderlineClick();
    void btnLeftClick();
    void ListClick();
    void Tickitem1Click();
    void HeadingClick();
    void ListLevelClick();
    void StrikethroughClick();
    void InlinecodeClick();
    void CodeblockClick();
    void Horizontalview1Click();
    void Verticalview1Click();
    void ToolButton26Click();
    void GettingstartedwithCorvanta1Click();
    void HelponCorvanta1Click();
    void CustomerSupport1Click();
    void OtherKeluproducts1Click();
    void AboutCorvanta1Click();
    // Links (see NotesFileLinks.cpp).
    void Linktowebaddress1Click();
    void Linktonote1Click();
    void Back1Click();
    void Zoomin1Click();
    void Zoomout1Click();
    void Normalsize1Click();
    void ThemeClick();
    void LanguageClick();
    void Editlink1Click();
    void Removelink1Click();
    void Copylinkaddress1Click();
    void Picturesize1Click();
    void Protectwithapassword1Click();
    void Lock1Click();
    void Restoreanearlierversion1Click();
    // Attached files (see MainFormAttachments.cpp).
    void Attachfile1Click();
    void Openattachment1Click();
    void Saveattachmentas1Click();
    void Renameattachment1Click();
    void Inserttable1Click();
    void TableChangeClick();
    void Columnwidths1Click();
    // The Table menu offers what fits the caret: the changes of a table in one.
    void showTableItems();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Starts reading the file start-up will open, while the window is built.
    void startReadingStartupFile();
    void FormCreate();
    void FormClose();
    // Moves and sizes the window as stored, onto a screen the user can reach.
    void placeWindow();
    // Brings the layouts up to date with controls just shown or hidden.
    void settleLayouts();
    // What the window's frame adds to its client size, or an allowance for
    // it before the window manager has framed the window.
    QSize frameExtent() const;
    // Keeps the frame's margins while the window is shown normally, for presentState().
    void rememberNormalFrame();
    void placeFrameAfterMaximisedStart();
    // The options with the window's present placement, sizes and file, as they are stored.
    Options presentState() const;
    SettingsChoices settingsChoices() const;
    // A settings or desktop entry write that failed: a message, and a
    // report that outlives the window's activation.
    void tellSettingsFailure(const QString &text);
    void applySettingsChoices(const SettingsChoices &choices);
    // The document start-up opens, from the parameters and the options.
    StartupDocument startupDocument() const;
    void buildWindow();
    QWidget *buildAboutPicture();
    QToolBar *buildFormatToolBar();
    QToolBar *buildParagraphToolBar();
    // The code block's language box on the paragraph bar (MainFormCode.cpp).
    QComboBox *buildCodeLanguageBox(QWidget *parent);
    void showCaretCodeLanguage();
    void connectCommands();
    void connectTree();
    // File > Recent files follows the files opened and saved.
    void connectRecentFiles();
    void shareRecentFiles();
    void fillRecentFiles();
    void openRecentFile(const QString &fileName);
    void connectEditor();
    // Shows the editor popup's link and picture items where they fit.
    void showLinkItems();
    void connectFormatting();
    void connectAttachments();
    // Spelling as you type (MainFormSpelling.cpp): the settings' choices
    // given to the editor, a missing dictionary told once in the status bar,
    // and the popup's items for the misspelt word at a document position,
    // put at its top for one showing (they go when it closes).
    void applySpelling(const SettingsChoices &choices);
    void showSpellingProblem();
    QList<QAction *> addSpellingItems(QMenu *popup, int position);
    // The list buttons, the strike-through and code marks and the paragraph
    // kind box show the caret's.
    void showCaretParagraphKind();
    void showCheckProgress();
    void showNoteCounts();
    void dispatch(QAction *sender);
    // The tag of the control whose command is running.
    int senderTag() const;
    void openAtStartup(const QString &path);
    // The caption naming the document's file.
    void showCaptionFor(const QString &fileName);
    // What the caption and the status bar say of the automatic saves.
    QString autoSaveState() const;
    // The caption and status bar while `fileName` is being opened.
    void showOpening(const QString &fileName);
    // A command's report in the message panel (a search that found nothing).
    void showReport(const QString &text);
    // RefreshStatus for the window's activation and the editor's focus,
    // which leave a report shown.
    void refreshStatusKeepingReport();
    // The part of FormShow that follows the start-up document.
    void finishShowing();
    // Binds the commands' enabled states to the signals of their inputs.
    void bindEnabledStates();
    // Tells the enabled states the present value of each input.
    void showEnabledStates();

    QStringList m_parameters;
    Start m_start = Start::AsCommandLineSays;
    Options m_options;
    std::unique_ptr<NotesFileController> m_file;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<ShellIntegration> m_shell;
    bool m_shellFailureReported = false;
    HintSwitch *m_hints = nullptr;
    TrayIcon *m_tray = nullptr;
    bool m_shown = false;
    AfterFirstPaint *m_startupOpen = nullptr;
    QString m_openingAtStartup; // the start-up file, until it is open
    QString m_report;           // the last report shown, see showReport()
    // The window manager's frame around the window when last seen shown
    // normally: a window minimised or hidden behind the tray has none to ask.
    QMargins m_normalFrame;
    // A window that started maximised: where its frame goes once it is
    // un-maximised, and the size it had maximised. Unset after that.
    struct MaximisedStart {
        QPoint frame;
        QSize maximisedSize;
    };
    std::optional<MaximisedStart> m_maximisedStart;
    QPointer<QAction> m_sender;

    std::unique_ptr<CommandTable> m_commands;
    MenuBarFocus *m_menuBarFocus = nullptr;
    NoteEditor *m_rve = nullptr; // the open file's editor, which the edit and format commands act on
    QSplitter *m_splitter = nullptr;
    QDockWidget *m_findAllDock = nullptr;
    QToolBar *m_toolBar2 = nullptr;
    QSpinBox *m_rzMultiEdit1 = nullptr;
    ColorPickerButton *m_mmGradButton12 = nullptr;
    std::unique_ptr<Formatter> m_formatter;
    std::unique_ptr<FormatControls> m_formatControls;
    QComboBox *m_paragraphKind = nullptr; // Normal text, Heading 1 to 3
    QLabel *m_checkProgress = nullptr;    // "3 of 7 done", for a note with a check list
    ElidedLabel *m_noteCounts = nullptr;  // "250 words, 1,402 characters" of the note or the selection
    QComboBox *m_codeLanguage = nullptr;  // the caret's code block's language
    QTimer *m_pauseTimer = nullptr;       // the check list and word counts again, once typing or selecting pauses
    std::unique_ptr<Insertions> m_insertions;
    std::unique_ptr<StatusPanels> m_status;
    // Made at the first export or print, owned as the window's child.
    QTimer m_timer1;
    QString m_spellingProblem; // a missing dictionary, until it was told
};

} // namespace corvanta
