#pragma once

#include "app/AfterFirstPaint.h"
#include "app/EarlyRead.h"
#include "app/TextVersionWriter.h"
#include "app/Options.h"
#include "widgets/Prompts.h"
#include "document/Document.h"
#include "notebody/NoteSearch.h"
#include "tree/NotebookTreeView.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

class QAction;
class QLabel;
class QSpinBox;
class QSplitter;
class QToolBar;

namespace corvanta {

class ColorPickerButton;
class CommandTable;
class FormatControls;
class Formatter;
class Insertions;
class HintSwitch;
class NodeInfoPanel;
class NodeTreeModel;
class NotebookTreeView;
class NoteEditor;
class NoteOutput;
class NotePane;
class RecoveryKeeper;
class SettingsStore;
class ShellIntegration;
class StatusPanels;
class TrayIcon;
class TreePane;
struct RecoveryInfo;
struct SettingsChoices;

// The main window: the shell around the tree pane and the note pane. It owns
// the document and the window's state; its handlers keep the names of the
// window's controls and events and hand the work to the piece that does it
// (the document, the note pane, a writer, a dialog). The handlers are defined
// by subsystem: MainForm.cpp (start-up, shut-down, layout), MainFormStatus.cpp
// (caption, status bar, enabled states), MainFormFile.cpp (file commands),
// MainFormTree.cpp (tree, note switching, information panel, node commands),
// MainFormEdit.cpp (edit commands and the editor's events),
// MainFormFormat.cpp (formatting, insertions, export, printing, search),
// MainFormView.cpp (views, settings and help).
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `parameters`: the command-line parameters, without the program itself.
    explicit TMainForm(const QStringList &parameters, QWidget *parent = nullptr);
    ~TMainForm() override;

    Document &document() { return m_doc; }
    Options &options() { return m_options; }
    NotebookTreeView *vst() const { return m_vst; }
    NoteEditor *rve() const { return m_rve; }
    NodeInfoPanel *infoPanel() const;
    QWidget *editorPanel() const;
    QWidget *headerStrip() const;
    QSpinBox *sizeBox() const { return m_rzMultiEdit1; }
    ColorPickerButton *colourButton() const { return m_mmGradButton12; }
    StatusPanels &statusPanels() { return *m_status; }
    NodeTreeModel &treeModel() { return *m_model; }
    CommandTable &commands() { return *m_commands; }
    RecoveryKeeper &recovery() { return *m_recovery; }
    QAction *action(const QString &name) const;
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
    // How opening a file ended.
    enum class OpenOutcome {
        Opened,   // the file, or the readable part of a damaged one, is the document
        Declined, // damaged, and the user did not take its readable part
        Refused,  // not opened; the user has been told why
    };
    // The one way a notes file becomes the document, at start-up and for
    // Open. A file that cannot be opened is reported, `consequence` saying
    // what happens instead; a damaged one comes with the offer to open its
    // readable part as a new untitled document. Unless opened, the document
    // stays as it was.
    OpenOutcome LoadNotesFile(const QString &fileName, const QString &consequence);
    // Writes the document; on failure says why and returns false, and the
    // document stays modified.
    bool SaveNotesFile(const QString &fileName);
    // Writes the text version of the document, named after `notesFileName`,
    // into `folder`; a failure is reported. Its flush to disk ends on a worker
    // (see TextVersionWriter); false when it failed or was cancelled before.
    bool ExportNotesText(const QString &folder, const QString &notesFileName);
    TextVersionWriter &textVersions() { return *m_textVersions; }
    // Where the text version goes: the export folder of the settings, or
    // the notes file's own folder; empty for a document never saved.
    QString exportFolder() const;
    void reportTextVersion(const TextBackupResult &result);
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
    // Looks through the note pages from `startNode` (or the first node) on
    // and shows the first hit selected in its note.
    void SearchNotes(const QString &text, Node *startNode, bool matchCase, bool wholeWord);
    void Exportnotetoafile1Click();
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
    void btnBoldClick();
    void btnItalicClick();
    void btnUnderlineClick();
    void btnLeftClick();
    void Horizontalview1Click();
    void Verticalview1Click();
    void ToolButton26Click();
    void GettingstartedwithCorvanta1Click();
    void HelponCorvanta1Click();
    void CustomerSupport1Click();
    void OtherKeluproducts1Click();
    void AboutCorvanta1Click();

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
    // The options with the window's present placement, sizes and file, as they are stored.
    Options presentState() const;
    SettingsChoices settingsChoices() const;
    void applySettingsChoices(const SettingsChoices &choices);
    void buildWindow();
    QWidget *buildAboutPicture();
    QToolBar *buildFormatToolBar();
    void connectCommands();
    void connectTree();
    void connectEditor();
    void connectFormatting();
    void dispatch(QAction *sender);
    // The tag of the control whose command is running.
    int senderTag() const;
    // Shows the document's tree in the view: expanded states and focus.
    void showTree(Node *focus);
    void openAtStartup(const QString &path);
    // The caption naming the document's file.
    void showCaptionFor(const QString &fileName);
    // The caption and status bar while `fileName` is being opened.
    void showOpening(const QString &fileName);
    // A command's report in the message panel (a search that found nothing).
    void showReport(const QString &text);
    // RefreshStatus for the window's activation and the editor's focus,
    // which leave a report shown.
    void refreshStatusKeepingReport();
    // The part of FormShow that follows the start-up document.
    void finishShowing();
    // Shows the document's tree after it replaced the document of the file
    // `previous`, with `focus` focused.
    void showOpenedDocument(Node *focus, const QString &previous);
    // Offers each recovery copy of `fileName` that a window which has gone
    // left behind, newest first; true when one was opened as the document.
    bool offerRecoveryCopy(const QString &fileName);
    // The question about one copy (the `index`th of `count`): mrYes opens it,
    // mrOther deletes it (asked twice), mrNo keeps it for later.
    int askAboutRecoveryCopy(const RecoveryInfo &copy, std::size_t index, std::size_t count);
    bool openRecoveryCopy(const RecoveryInfo &copy);
    // The note being edited, stored from the editor into `copy` (a node of a
    // recovery copy): what a save writes and Modified stay as they are.
    void storeEditedNoteInto(Node *copy);
    enum class SaveOutcome { Saved, Cancelled, Failed };
    SaveOutcome saveDocument();
    SaveOutcome saveDocumentAs();
    // The save question; false when the command must not go on.
    bool askToSaveChanges();
    void refreshEnabledStates(int focusedKind);
    void deleteFocusedNode(const QString &question, const QString &topic);
    // Adds "Notebook N" or "Note N" under `parent`, focused and open for renaming.
    void addNumberedNode(Node *parent, TNodeKind kind);
    // Runs a search from `start` and shows what it found.
    void searchFrom(const SearchStart &start);
    NoteOutput &noteOutput();

    QStringList m_parameters;
    Document m_doc;
    EarlyRead m_earlyRead;
    Options m_options;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<ShellIntegration> m_shell;
    bool m_shellFailureReported = false;
    HintSwitch *m_hints = nullptr;
    TrayIcon *m_tray = nullptr;
    bool m_shown = false;
    AfterFirstPaint *m_startupOpen = nullptr;
    QString m_openingAtStartup; // the start-up file, until it is open
    // The search dialog's text and choices, kept while the program runs, and
    // the last hit, from which "Find next" goes on.
    SearchChoices m_search;
    SearchHit m_lastHit;
    QString m_report; // the last report shown, see showReport()
    QPointer<QAction> m_sender;

    std::unique_ptr<CommandTable> m_commands;
    NodeTreeModel *m_model = nullptr;
    TreePane *m_treePane = nullptr;
    NotebookTreeView *m_vst = nullptr;
    NotePane *m_notePane = nullptr;
    NoteEditor *m_rve = nullptr;
    QSplitter *m_splitter = nullptr;
    QToolBar *m_toolBar2 = nullptr;
    QSpinBox *m_rzMultiEdit1 = nullptr;
    ColorPickerButton *m_mmGradButton12 = nullptr;
    std::unique_ptr<Formatter> m_formatter;
    std::unique_ptr<FormatControls> m_formatControls;
    std::unique_ptr<Insertions> m_insertions;
    std::unique_ptr<StatusPanels> m_status;
    std::unique_ptr<RecoveryKeeper> m_recovery;
    TextVersionWriter *m_textVersions = nullptr;
    // Made at the first export or print, owned as the window's child.
    NoteOutput *m_noteOutput = nullptr;
    QTimer m_timer1;
};

} // namespace corvanta
