#pragma once

#include "app/EarlyRead.h"
#include "app/FileFollower.h"
#include "contracts/Prompts.h"
#include "document/Document.h"
#include "document/EarlierVersions.h"
#include "passes/NoteSearch.h"
#include "tree/NotebookTreeView.h"

#include <QObject>
#include <QSet>
#include <QScopeGuard>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace corvanta {

class AutoSaver;
class FindAll;
class AttachmentCopies;
class NodeTreeModel;
class NoteEditor;
class NoteOutput;
class NotePane;
class RecoveryKeeper;
class TextVersionWriter;
class TreePane;
class IdleWatch;
struct Options;
struct RecoveryInfo;
struct TextBackupResult;

// The open notes file and everything done to it: the document, the tree and
// note panes that show it, switching between notes, the notebook and note
// page commands, opening and saving, the recovery copies, the text version
// and the search. The window around it keeps the shell (commands, status
// bar, views, settings, help) and learns of changes from the signals; a
// feature that works on the open file belongs here.
class NotesFileController : public QObject {
    Q_OBJECT
public:
    // `window` parents the panes and the dialogs; `options` are the
    // window's, read as they stand at each use.
    NotesFileController(QWidget *window, const Options &options);
    // An orderly end never leaves a recovery copy behind; only a crash does.
    ~NotesFileController() override;

    // The questions and reports go through `prompts`, owned by the window.
    void setPrompts(Prompts &prompts) { m_prompts = &prompts; }
    Prompts &prompts() const { return *m_prompts; }
    // Makes the tree and note panes, children of the window; once, while the
    // window is built, so that they follow its toolbars in the focus chain.
    void buildPanes();

    Document &document() { return m_doc; }
    const Document &document() const { return m_doc; }
    NodeTreeModel &treeModel() { return *m_model; }
    TreePane *treePane() const { return m_treePane; }
    NotebookTreeView *treeView() const { return m_vst; }
    NotePane *notePane() const { return m_notePane; }
    NoteEditor *editor() const { return m_rve; }
    RecoveryKeeper &recovery() { return *m_recovery; }
    // Saving automatically (NotesFileAutoSave.cpp), set up from the settings.
    AutoSaver &autoSaver() { return *m_autoSaver; }
    const AutoSaver &autoSaver() const { return *m_autoSaver; }
    // Find all and replace, with its pane (made by buildPanes()).
    FindAll &findAll() { return *m_findAll; }
    TextVersionWriter &textVersions() { return *m_textVersions; }
    Node *focusedNode() const;
    // A note page is shown for editing.
    bool isEditing() const { return m_noteEditing; }
    // Between leaving the focused node and showing the next one, when what
    // the document says of editing is neither node's.
    bool isSwitchingNotes() const { return m_switching; }

    // Opening. The file start-up opens is read on a thread while the window
    // is built; `whenRead` runs on that thread at the end of the read.
    void startReading(const QString &path, std::function<void()> whenRead);
    bool isReading(const QString &path) const { return m_earlyRead.holds(path); }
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
    OpenOutcome load(const QString &fileName, const QString &consequence);
    // New and Open, each after the save question.
    void newFile();
    void open();
    // Asked before Open and Open recent read a file: true when a window
    // that already has it open was brought to the front instead (see
    // app/ProgramWindows.h); the document here then stays as it is.
    void setShowElsewhere(std::function<bool(const QString &path)> showElsewhere)
    {
        m_showElsewhere = std::move(showElsewhere);
    }
    // A file of the recent-files list, after the save question; false when
    // it no longer exists (the user is told), so the list can drop it.
    bool openRecent(const QString &fileName);
    // Offers each recovery copy of `fileName` that a window which has gone
    // left behind, newest first; true when one was opened as the document.
    bool offerRecoveryCopy(const QString &fileName);

    // Saving.
    enum class SaveOutcome { Saved, Cancelled, Failed };
    SaveOutcome save();
    SaveOutcome saveAs();
    // Writes the document; on failure says why and returns false, and the
    // document stays modified.
    bool saveTo(const QString &fileName);
    // The save question before the document is given up; false when the
    // command must not go on.
    bool askToSaveChanges();
    // The window closes with the user's word on the changes: the text
    // version still going to disk ends, the recovery copy goes.
    void close();

    // The text version of the document, named after `notesFileName`, into
    // `folder`; a failure is reported. Its flush to disk ends on a worker
    // (see TextVersionWriter); false when it failed or was cancelled before.
    bool writeTextVersion(const QString &folder, const QString &notesFileName);
    // The same, with any failure left for the caller to report.
    TextBackupResult makeTextVersion(const QString &folder, const QString &notesFileName);
    // The command: into exportFolder(), once the notes have been saved.
    void writeTextVersion();
    // The export folder of the settings, or the notes file's own folder;
    // empty for a document never saved.
    QString exportFolder() const;
    // After the first protected save of a plain file, its plain .bak goes.
    void removePlainBackup(const QString &fileName);
    // Tells a failure; true when the text version was written.
    bool reportTextVersion(const TextBackupResult &result);
    // A text file the user picks becomes a note page beside the focused node.
    void addTextFile();
    // Another program's notes (a CherryTree document, a Markdown folder,
    // HTML files) the user picks become a new top-level notebook, added in
    // one step or not at all (NotesFileImport.cpp).
    void importNotes();

    // The focused note sent out: exported to a file of the user's choosing,
    // or printed (with the page setup kept between prints). A notebook, or a
    // note that cannot be read, is told instead.
    void exportFocusedNote();
    void setUpPrinter();
    void printFocusedNote();
    // The whole document, or the focused notebook when the user wants it
    // alone, exported as a web site, a Markdown folder or one PDF; what is
    // there already is replaced only when the user says so.
    void exportAll();

    // Note switching and the information panel.
    // Everything that reads the document comes through here first: the
    // note being edited and a name being typed are stored.
    void storeCurrentNote();
    void setEditing(bool value);
    // 0: the note shown, 1: the file's information, 2: the focused notebook's.
    void showNodeInfo(int mode);
    void focusChanging(Node *oldNode, Node *newNode);
    void focusChanged(Node *node);
    void showFileInfo();
    // The editor changed the note shown.
    void noteChanged();

    // The notebook and note page commands.
    // A new notebook beside the focused one when `besideFocused`, else inside it.
    void addNotebook(bool besideFocused);
    void addNote();
    void renameFocused();
    void rename(Node *node, const QString &text);
    void deleteNotebook();
    void deleteNote();
    // The focused node was dropped at `place` relative to `target`.
    void dropFocused(Node *target, NotebookTreeView::DropPlace place);
    // The user's own order of siblings (NotesFileOrder.cpp): on, nodes stay
    // where they are put and files are read in their entries' order; off,
    // the tree is sorted by name again at once.
    void setKeepOwnOrder(bool own);
    // How a notes file is read for this window: by name, or in file order.
    SiblingOrder readOrder() const;
    // Move up (-1) and Move down (+1) of the focused node among its siblings.
    bool canShiftFocused(int step) const;
    void shiftFocused(int step);

    // The search: the dialog, then the first hit from the focused node or
    // the first one; "Find next" goes on from the last hit while its note is
    // still the focused one.
    void search();
    void findNext();
    // Looks through the note pages from `startNode` (or the first node) on
    // and shows the first hit selected in its note.
    void searchNotes(const QString &text, Node *startNode, bool matchCase, bool wholeWord);

    // Links (see NoteLinks and BridgeLinks). The link dialogs make the
    // selection, or the link at the caret, lead to a web address or a note;
    // a note linked to gets an identity of its own in its body.
    void linkToWebAddress();
    void linkToNote();
    // The link at the caret: edited in its own dialog, removed, or its
    // address put on the clipboard.
    void editLink();
    void removeLink();
    void copyLinkAddress();
    // A link was followed (its href): a web, mail or file address opens with
    // the desktop's program (a file only once the user agrees), a note link
    // shows its note, the tree following. Nothing else is opened.
    void followLink(const QString &href);
    // What the status bar says of the link under the mouse (its href; empty:
    // none): a web address as it is, a note link by the note's name.
    QString linkHint(const QString &href) const;
    // Back to the note shown before the last note link was followed.
    void goBack();
    bool canGoBack() const { return !m_back.empty(); }
    // The picture size dialog for the picture at the caret.
    void sizePicture();
    // The attached file at `position` (-1: at the caret) opens with the
    // desktop's program from a copy in a private temporary folder, once the
    // user agrees for a kind that can run; the one at the caret is saved
    // where the user chooses, or renamed (NotesFileAttachments.cpp).
    void openAttachment(int position = -1);
    void saveAttachmentAs();
    void renameAttachment();

    // Protection with a password (NotesFilePassword.cpp). The command sets,
    // changes or removes it; the file changes at the next save.
    void changePassword();
    // The key of the protected file at `path`, asked for until the right
    // password comes; null when the user cancels or the file cannot be
    // opened (the user has been told).
    SharedKey askForKey(const QString &path);
    // Lock: the tree and the note are hidden until the password is typed
    // again; unsaved changes stay, in memory and in the recovery copy.
    // Only a protected document locks. unlock() asks; false when the user
    // cancelled and the window stays locked.
    void lock();
    bool unlock();
    bool isLocked() const { return m_locked; }
    // Locks a protected document after `ms` without a key or a click; 0 never.
    void setIdleLockInterval(int ms);

    // Following the file (NotesFileFollow.cpp): when the file on disk is no
    // longer the version last read or written, it is read again on a
    // thread and reloaded in place, or merged with the document when that
    // has unsaved changes; a file gone, or one that cannot be read, is told
    // and the document kept. Run by the file's watch, when the program is
    // activated and before every save. The conflict copies a sync service
    // leaves beside the file are offered for merging when the file is opened
    // and when its folder changes.
    void checkFileOnDisk();

    // Asks a new table's size and puts it at the caret (not inside a table:
    // that is refused with a message); asks the caret table's column widths.
    void insertTable();
    void setColumnWidths();

    // File › Restore an earlier version: the versions kept of the open file
    // listed, the one chosen opened as a new untitled document.
    void restoreEarlierVersion();

signals:
    // Each says what changed since the last time the controller told, and
    // is told before stateChanged().
    void fileNameChanged(const QString &fileName);
    void modifiedChanged(bool modified);
    void countsChanged(int notebooks, int notes);
    // `kind` is the node's TNodeKind, -1 with no node focused.
    void focusedNodeChanged(const corvanta::Node *node, int kind);
    void editingChanged(bool editing);
    // Something the window shows of the file may have changed (the caption,
    // the status bar, the commands): after each command and note switch.
    void stateChanged();
    // A report for the message panel (a recovery copy that could not be
    // written, a search that found nothing).
    void reported(const QString &text);

private:
    // What the signals last told; a new document's state to start with.
    struct Told {
        QString fileName = Document::Untitled;
        bool modified = false;
        int notebooks = 0;
        int notes = 0;
        const Node *focus = nullptr;
        int kind = -1;
        bool editing = false;
    };
    // Tells what changed since the last time, then stateChanged().
    void announce();
    void announceFile();
    // Where the Open and Save as dialogs start.
    QString dialogFolder() const;
    void announceFocus();
    void connectTree();
    // Runs `step` with the focus handlers silent: the editor's content is
    // not stored into a tree that is being replaced, shown or written.
    template <typename Step> auto inTreeWalk(Step step)
    {
        const bool was = m_inTreeWalk;
        m_inTreeWalk = true;
        const auto restore = qScopeGuard([this, was] { m_inTreeWalk = was; });
        return step();
    }
    // Shows the document's tree in the view: expanded states and focus.
    void showTree(Node *focus);
    // Shows the document's tree after it replaced the document of the file
    // `previous`, with `focus` focused.
    void showOpenedDocument(Node *focus, const QString &previous);
    // Shows the document's tree with `focus` focused and its note or, with
    // no focus, the file's information.
    void showDocumentAt(Node *focus);
    // After New and Open the next keys go into the note shown, else to the
    // tree: never to the tree's search while a note waits to be written in.
    void focusShownNode();
    // The question about one copy (the `index`th of `count`): mrYes opens it,
    // mrOther deletes it (asked twice), mrNo keeps it for later.
    int askAboutRecoveryCopy(const RecoveryInfo &copy, std::size_t index, std::size_t count);
    bool openRecoveryCopy(const RecoveryInfo &copy);
    // The note being edited, stored from the editor into `copy` (a node of a
    // recovery copy): what a save writes and Modified stay as they are.
    void storeEditedNoteInto(Node *copy);
    void deleteFocusedNode(const QString &question, const QString &topic);
    // Adds "Notebook N" or "Note N" under `parent`, focused and open for renaming.
    void addNumberedNode(Node *parent, TNodeKind kind, const Node *after);
    // Runs a search from `start` and shows what it found.
    void searchFrom(const SearchStart &start);
    NoteOutput &noteOutput();
    // A protected document's notes go out unprotected only once the user
    // agreed, once a run for each file: an export or a print, and the text
    // version (which is then told where it went each time).
    bool plainOutputAllowed();
    bool textVersionAllowed();
    // Whether the user agreed, this run, to `question` for the protected
    // document's file; asked when not yet (a plain document needs nothing).
    bool agreedOnce(QStringList &agreedFiles, const QString &question);
    void tellWhereTextVersionWent(const TextBackupResult &result);
    void showLocked(bool locked);
    // The attachment at `position`, or at the caret for -1, of the note
    // being edited; -1 when there is none.
    int attachmentFor(int position) const;

    QWidget *m_window;
    const Options &m_options;
    Prompts *m_prompts = nullptr;
    Document m_doc;
    EarlyRead m_earlyRead;
    std::function<bool(const QString &path)> m_showElsewhere;
    NodeTreeModel *m_model = nullptr;
    TreePane *m_treePane = nullptr;
    NotebookTreeView *m_vst = nullptr;
    NotePane *m_notePane = nullptr;
    NoteEditor *m_rve = nullptr;
    std::unique_ptr<RecoveryKeeper> m_recovery;
    std::unique_ptr<TextVersionWriter> m_textVersions;
    std::unique_ptr<NoteOutput> m_output; // made at the first export or print
    std::unique_ptr<FindAll> m_findAll;   // made with the panes
    // The files of this run whose notes the user let out unprotected.
    QStringList m_plainOutputFiles;
    QStringList m_textVersionFiles;
    // The key of the file being opened, for its recovery copies.
    SharedKey m_openingKey;
    bool m_locked = false;
    IdleWatch *m_idle = nullptr;
    std::unique_ptr<AttachmentCopies> m_attachmentCopies; // made when an attachment is first opened
    QString m_lastAttachmentFolder;
    // The search dialog's text and choices, kept while the program runs, and
    // the last hit, from which "Find next" goes on.
    SearchChoices m_search;
    SearchHit m_lastHit;
    // The notes shown before each note link that was followed, latest last.
    std::vector<Node *> m_back;
    void followNoteLink(const QUuid &identity);
    bool isInTree(const Node *node) const;
    // The identity a note carries for links to it, given one when it has none.
    QUuid identityForLinkTo(Node *target);
    // The notes that link to the shown note, above the editor.
    void showBacklinks();
    void startFollowing();
    // True, and the follow tried again later, while something holds the document.
    bool busyForFollowing();
    // The document's file is the one to follow; `asRead` when the document
    // is what that file holds (not a recovered copy), `written` when this
    // window has just written it.
    void followDocumentFile(bool asRead, bool written = false);
    // True when another window, having `fileName` open, was brought to the front.
    bool shownElsewhere(const QString &fileName) const;
    void adoptChangedFile();
    // Makes a merge the document, modified; returns its summary.
    QString adoptMerged(FileFollower::Found &found);
    QString adoptMerged(MergedNotes &merged, const FileStamp &stamp, const SharedKey &key);
    // The file on disk needs a password other than the one held: asked for,
    // and the read started again with it (a cancel is told).
    void readWithNewPassword();
    // Each conflict copy of the open file a sync service left beside it is
    // offered once for merging; a merged one goes to the desktop's trash.
    void offerConflictCopies();
    void mergeConflictCopy(const QString &copy);
    QSet<QString> m_conflictsAsked;
    // A new version of the open file becomes the document, the caret, scroll
    // position and keyboard where they were.
    void replaceDocument(LoadedNotes &&notes);
    void mergeChangesBeforeSave();
    // Saving automatically and the earlier versions (NotesFileAutoSave.cpp).
    void startAutoSaving();
    bool mayAutoSave();
    void autoSaved(const QString &fileName);
    SaveOptions saveOptionsFor(const QString &fileName) const;
    bool leavesPlainFile(const QString &fileName) const;
    VersionLimits versionLimits() const;
    // A copy of the file just saved kept aside, on a pool thread.
    void keepEarlierVersion(const QString &fileName);
    std::unique_ptr<AutoSaver> m_autoSaver;
    FileFollower *m_follower = nullptr;
    std::optional<FileStamp> m_followTold; // the version on disk already told about
    Told m_told;
    // The text version being written was asked for by its command.
    bool m_announceTextVersion = false;
    // The folder of the last notes file this window had open, for the
    // dialogs of a document never saved.
    QString m_lastNotesFolder;
    ImportChoice m_lastImport;  // what the import dialog opens on
    bool m_noteEditing = false; // the editor shows the focused note for editing
    bool m_inTreeWalk = false;  // a pass over the tree is running
    bool m_switching = false;   // see isSwitchingNotes()
};

} // namespace corvanta
