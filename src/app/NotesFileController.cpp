// The open notes file: opening, saving, the recovery copies and the text
// version. Note switching and the node commands are in NotesFileNodes.cpp.

#include "app/NotesFileController.h"
#include "CorvantaVersion.h"

#include "app/AutoSaver.h"
#include "app/FindAll.h"
#include "app/Options.h"
#include "app/RecoveryKeeper.h"
#include "app/TextVersionWriter.h"
#include "contracts/HelpTopics.h"
#include "contracts/Prompts.h"
#include "document/ProtectedNotes.h"
#include "document/SafeFileWriter.h"
#include "document/TextImport.h"
#include "editor/NoteOutput.h"
#include "editor/NotePane.h"
#include "passes/AttachmentFiles.h"
#include "passes/TextBackup.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "tree/TreePane.h"
#include "widgets/PassProgress.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QStandardPaths>

#include <optional>
#include <QCoreApplication>

namespace corvanta {
namespace {

// A function, not a constant: a translation is installed after static start-up.
QString notesFilter()
{
    return QCoreApplication::translate("NotesFileController", "Corvanta (*.qvn)");
}

// Joined to the HelpFile option to make the help topic handed over with a question; see
// askToSaveChanges() and load().
const QString CloseTopic = QString::fromLatin1(helptopic::CloseWithoutSaving);
const QString DamagedTopic = QString::fromLatin1(helptopic::DamagedFile);
const QString Heading = QString::fromLatin1(Caption);

} // namespace

// Only the parts that need no panes and no dialogs are made here: m_prompts is null until
// setPrompts() and the tree and note panes are null until buildPanes(). The callbacks set up below
// use `this` when they run, not now.
NotesFileController::NotesFileController(QWidget *window, const Options &options) : m_window(window), m_options(options)
{
    // The keeper reaches the focus and the editor through two callbacks, so it sees them as they
    // stand when a copy is made. The text being edited goes into the copy's node, which leaves the
    // document and its modified state untouched.
    m_recovery = std::make_unique<RecoveryKeeper>(
        m_doc,
        RecoveryKeeper::Window{[this] { return focusedNode(); }, [this](Node *copy) { storeEditedNoteInto(copy); }});
    // Told once, in the status bar, as the other reports are; the keeper
    // keeps trying.
    connect(m_recovery.get(), &RecoveryKeeper::copyFailed, this, [this](const QString &error) {
        emit reported(tr(" No recovery copy could be written, Corvanta keeps trying: ") + error);
    });
    m_textVersions = std::make_unique<TextVersionWriter>();
    connect(m_textVersions.get(), &TextVersionWriter::finished, this, [this](const TextBackupResult &result) {
        // reportTextVersion() stands first in the condition so that a failure is told even when
        // nobody asked for the version by name. The flag is cleared either way, else the version
        // written by a later save would be announced as if the command had been used.
        if (reportTextVersion(result) && m_announceTextVersion)
            emit reported(tr(" The text version was written to %1.").arg(QDir::toNativeSeparators(result.path)));
        m_announceTextVersion = false;
    });
    startFollowing();
    startAutoSaving();
}

NotesFileController::~NotesFileController()
{
    // Members outlive the destructor's body, so the keeper and the document's name can still be
    // used here. It also covers an end that did not pass through close().
    m_recovery->discard(m_doc.fileName());
}

void NotesFileController::announce()
{
    // The two parts compare the document with m_told and emit only differences, so calling this
    // after a command that changed nothing sends stateChanged() alone.
    announceFile();
    announceFocus();
    emit stateChanged();
}

QString NotesFileController::dialogFolder() const
{
    if (!m_doc.isUntitled())
        return QFileInfo(m_doc.fileName()).absolutePath();
    // A document never saved: where the last notes file of this window was,
    // else the user's documents folder (the program's own folder is not the
    // user's to write to).
    if (!m_lastNotesFolder.isEmpty())
        return m_lastNotesFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void NotesFileController::announceFile()
{
    // m_told still holds the earlier name here, which is the last chance to remember its folder.
    // Going from /a/x.qvn to a new untitled document sets m_lastNotesFolder to /a, and
    // dialogFolder() then starts there. As in the blocks below, m_told is updated before the
    // signal goes out, so a slot that leads back here does not get the same news twice.
    if (m_told.fileName != m_doc.fileName()) {
        if (m_told.fileName != Document::Untitled)
            m_lastNotesFolder = QFileInfo(m_told.fileName).absolutePath();
        m_told.fileName = m_doc.fileName();
        emit fileNameChanged(m_doc.fileName());
    }
    if (m_told.modified != m_doc.isModified()) {
        m_told.modified = m_doc.isModified();
        emit modifiedChanged(m_doc.isModified());
    }
    if (m_told.notebooks != m_doc.notebookCount() || m_told.notes != m_doc.noteCount()) {
        m_told.notebooks = m_doc.notebookCount();
        m_told.notes = m_doc.noteCount();
        emit countsChanged(m_doc.notebookCount(), m_doc.noteCount());
    }
}

void NotesFileController::announceFocus()
{
    const Node *focus = focusedNode();
    const int kind = focus ? focus->rec.Kind : -1;
    // The remembered node may be gone by now, since the document can have been replaced: its
    // pointer is compared and must not be followed. With no focus the kind is -1, the value Told
    // starts with, so a window without a focused node emits nothing at first.
    if (m_told.focus != focus || m_told.kind != kind) {
        m_told.focus = focus;
        m_told.kind = kind;
        emit focusedNodeChanged(focus, kind);
    }
    if (m_told.editing != m_noteEditing) {
        m_told.editing = m_noteEditing;
        emit editingChanged(m_noteEditing);
    }
}

void NotesFileController::startReading(const QString &path, std::function<void()> whenRead)
{
    m_earlyRead.start(path, std::move(whenRead), readOrder());
}

void NotesFileController::close()
{
    // A text version still going to disk is told about before the window goes.
    m_textVersions->waitForAll();
    // An automatic save still going on ends before the recovery copy is discarded, so the copy is
    // there for as long as the file is being written.
    m_autoSaver->finish();
    // Closed with Yes or No: the user has decided about the changes.
    m_recovery->discard(m_doc.fileName());
}

// True means the document may be given up: it has no changes, the user said No, or Yes led to a
// finished save. Yes on an untitled document followed by a cancelled Save as gives
// SaveOutcome::Cancelled, so this returns false and the caller must stop.
bool NotesFileController::askToSaveChanges()
{
    // A locked window shows nothing of the notes, nor lets them go, before
    // the password.
    if (!unlock())
        return false;
    // A name still being typed is part of the document the question is about.
    m_vst->commitRename();
    if (!m_doc.isModified())
        return true;
    const int answer = m_prompts->askYesNoCancel(
        mkConfirmation, tr("Do you want to save changes to ") + m_doc.fileName(), m_options.HelpFile + CloseTopic);
    if (answer == mrCancel)
        return false;
    // Yes asked for the document to be written: unless it was (Save as
    // cancelled, or the save failed), the document must not be given up.
    return answer != mrYes || save() == SaveOutcome::Saved;
}

void NotesFileController::newFile()
{
    if (!askToSaveChanges())
        return;
    // The pane lets go of its note before makeNew() replaces the tree. The recovery copy is
    // discarded in between, while m_doc still has the name the copy belongs to.
    m_notePane->clear();
    m_recovery->discard(m_doc.fileName());
    Node *note = inTreeWalk([this] { return m_doc.makeNew(); });
    followDocumentFile(true);
    showTree(nullptr);
    // Done after inTreeWalk() has put its flag back, so that call no longer silences the focus
    // handlers for the new note.
    m_vst->setCurrentNode(note);
    focusShownNode();
    announce();
}

void NotesFileController::open()
{
    if (!askToSaveChanges())
        return;
    const QString chosen =
        m_prompts->openFileName({dialogFolder(), notesFilter(), QStringLiteral("qvn"), tr("Open a Corvanta file")});
    if (chosen.isEmpty() || shownElsewhere(chosen))
        return;
    load(QFileInfo(chosen).absoluteFilePath(), tr("The open document stays as it was."));
}

bool NotesFileController::openRecent(const QString &fileName)
{
    // Checked ahead of the save question, so nobody is asked about changes for the sake of a file
    // that is gone.
    if (!QFileInfo::exists(fileName)) {
        m_prompts->inform(Heading,
                          tr("%1 no longer exists. It is taken off the list of recent files.")
                              .arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    // The other windows are tried first: when one of them has the file, nothing here is given up
    // and no save question is needed. The result is true even if the user cancels or load()
    // refuses, because false tells the caller to drop the entry from the list.
    if (!shownElsewhere(fileName) && askToSaveChanges())
        load(fileName, tr("The open document stays as it was."));
    return true;
}

bool NotesFileController::shownElsewhere(const QString &fileName) const
{
    // Our own file is opened again here as always (read afresh).
    if (!m_doc.isUntitled() && namesSameFile(m_doc.fileName(), fileName))
        return false;
    // Without a callback set the std::function is empty and tests false, so the file is simply
    // opened here.
    return m_showElsewhere && m_showElsewhere(QFileInfo(fileName).absoluteFilePath());
}

NotesFileController::OpenOutcome NotesFileController::load(const QString &fileName, const QString &consequence)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadedNotes notes = m_earlyRead.take(fileName, readOrder());
    QApplication::restoreOverrideCursor();
    if (notes.error.kind == LoadError::Protected) {
        // Cancel opens nothing, and says nothing more.
        m_openingKey = askForKey(fileName);
        if (!m_openingKey)
            return OpenOutcome::Refused;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        notes = readNotesFile(fileName, m_openingKey, readOrder());
        QApplication::restoreOverrideCursor();
    }
    // Drops the key on each way out from here on. The return above needs no guard, as the key is
    // null there.
    const auto forgetKey = qScopeGuard([this] { m_openingKey.reset(); });
    const QString shown = QDir::toNativeSeparators(fileName);
    // Taken before the document is replaced, for opening changes its name and showOpenedDocument()
    // needs the old one to discard that file's recovery copy.
    const QString previous = m_doc.fileName();
    switch (notes.error.kind) {
    case LoadError::None:
        // Recovery copies are offered while the earlier document is still in place. If one is
        // opened, it has become the document and the notes just read are dropped.
        if (!offerRecoveryCopy(fileName))
            showOpenedDocument(inTreeWalk([&] { return m_doc.open(std::move(notes), fileName); }), previous);
        return OpenOutcome::Opened;
    case LoadError::Damaged:
        // With no entry read there is nothing to offer: an empty document
        // would look as if the notes were lost.
        if (notes.tree.isEmpty()) {
            m_prompts->inform(Heading,
                              tr("%1 is damaged and cannot be opened: nothing in it could be read.\n%2\n\n%3")
                                  .arg(shown, notes.error.message, consequence));
            return OpenOutcome::Refused;
        }
        // The readable part may become a new, untitled document, so the
        // damaged file itself is never saved over.
        if (m_prompts->askYesNo(mkConfirmation,
                                tr("%1 is damaged and cannot be opened as it is.\n%2\n\nDo you want to "
                                   "open the part that could be read as a new untitled document?")
                                    .arg(shown, notes.error.message),
                                m_options.HelpFile + DamagedTopic) != mrYes)
            return OpenOutcome::Declined;
        showOpenedDocument(inTreeWalk([&] { return m_doc.openReadablePart(std::move(notes)); }), previous);
        return OpenOutcome::Opened;
    case LoadError::NotNotesFile:
    case LoadError::Missing:
        m_prompts->inform(Heading, tr("%1 is not a Corvanta notes file. %2").arg(shown, consequence));
        return OpenOutcome::Refused;
    case LoadError::Unreadable:
    // Comes here when the second read, with the key, still ended as protected; the first such
    // result was dealt with above.
    case LoadError::Protected:
        m_prompts->inform(Heading, notes.error.message + QLatin1Char(' ') + consequence);
        return OpenOutcome::Refused;
    }
    return OpenOutcome::Refused;
}

void NotesFileController::showOpenedDocument(Node *focus, const QString &previous)
{
    // When the name is unchanged the copy must stay: it can be the one openRecoveryCopy() has just
    // adopted for this very file.
    if (previous != m_doc.fileName())
        m_recovery->discard(previous);
    // A document that is already modified, such as a recovered one, is not what the file holds, so
    // it must not be taken for the version on disk.
    followDocumentFile(!m_doc.isModified());
    showDocumentAt(focus);
    focusShownNode();
    announce();
    offerConflictCopies();
}

void NotesFileController::showDocumentAt(Node *focus)
{
    showTree(focus);
    if (focus) {
        focusChanged(focus);
    } else {
        setEditing(false);
        showNodeInfo(1);
    }
}

NotesFileController::SaveOutcome NotesFileController::save()
{
    // The order matters: the editor's text goes into the tree first, so that both the merge with a
    // newer file on disk and the write below include it.
    storeCurrentNote();
    // One writer of the file at a time: an automatic save going on ends first.
    m_autoSaver->finish();
    mergeChangesBeforeSave();
    // Cancelled can only come from saveAs(). For a named file, a Cancel at one of saveTo()'s
    // questions counts as Failed, which is enough for askToSaveChanges(), as it looks for Saved
    // alone.
    const SaveOutcome outcome =
        m_doc.isUntitled() ? saveAs() : (saveTo(m_doc.fileName()) ? SaveOutcome::Saved : SaveOutcome::Failed);
    announce();
    return outcome;
}

NotesFileController::SaveOutcome NotesFileController::saveAs()
{
    storeCurrentNote();
    const QString chosen =
        m_prompts->saveFileName({dialogFolder(), notesFilter(), QStringLiteral("qvn"), tr("Save as")});
    if (chosen.isEmpty())
        return SaveOutcome::Cancelled;
    const bool saved = saveTo(QFileInfo(chosen).absoluteFilePath());
    announce();
    return saved ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool NotesFileController::saveTo(const QString &fileName)
{
    const QString previous = m_doc.fileName();
    // The text version is a side copy: when it fails, the user is told once
    // the notes file is saved (or refused), so the message waiting for its OK
    // never holds up the save.
    std::optional<TextBackupResult> textVersion;
    // The option is tested first, so the question about letting protected notes out as plain text
    // comes up only when a text version is wanted. With no export path set, saving /n/a.qvn puts
    // the version in /n.
    if (m_options.AlwaysExportTxt && textVersionAllowed()) {
        const QString folder =
            m_options.AlwaysExportPath.isEmpty() ? QFileInfo(fileName).absolutePath() : m_options.AlwaysExportPath;
        textVersion = makeTextVersion(folder, fileName);
    }
    // Runs on each return below, successful or not. When a branch ends in saveAs(), that inner
    // save finishes first, with its own report, and this one follows. The guard is declared after
    // textVersion, so it runs while the result still exists.
    const auto tellTextVersion = qScopeGuard([this, &textVersion] {
        if (textVersion) {
            reportTextVersion(*textVersion);
            tellWhereTextVersionWent(*textVersion);
        }
    });
    SaveOptions options = saveOptionsFor(fileName);
    // Found out before the write, because afterwards the file at that name is already the new one.
    const bool leavesPlain = leavesPlainFile(fileName);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A lambda because the write may be repeated. It holds `options` by reference, so the second
    // call sees overwriteChanged once the user has agreed to replace the other version.
    const auto write = [&] { return inTreeWalk([&] { return m_doc.save(fileName, focusedNode(), options); }); };
    SaveResult result = write();
    QApplication::restoreOverrideCursor();
    if (result.ok && leavesPlain)
        removePlainBackup(fileName);
    // Another program's version is never replaced without the user's word.
    if (result.changedOnDisk) {
        const int answer = m_prompts->askYesNoCancel(
            mkWarning,
            result.error +
                tr("\n\nYes replaces that version with your notes.\nNo saves your notes under "
                   "another name.\nCancel saves nothing."),
            QString());
        if (answer == mrNo)
            return saveAs() == SaveOutcome::Saved;
        if (answer != mrYes)
            return false;
        // The second result goes through the same checks below as the first: a replacement that
        // meets a write-protected file still leads to the offer of another name.
        options.overwriteChanged = true;
        result = write();
    }
    if (result.writeProtected) {
        const QString question =
            result.error + tr("\nThe file was not changed.\n\nDo you want to save your notes under another name?");
        return m_prompts->askYesNo(mkWarning, question, QString()) == mrYes && saveAs() == SaveOutcome::Saved;
    }
    if (result.noteTooLarge) {
        m_prompts->inform(Heading,
                          result.error +
                              tr(".\n\nNothing was saved: the previous file is unchanged "
                                 "and your changes are still open. Make that note "
                                 "smaller (move pictures or text into other notes) "
                                 "and save again."));
        return false;
    }
    // The general case stands last, after the failures that have a message or an offer of their
    // own.
    if (!result.ok) {
        m_prompts->inform(Heading,
                          result.error +
                              tr("\n\nThe previous file is unchanged and your changes "
                                 "are still open; save them somewhere else."));
        return false;
    }
    // Reached only once the notes are on disk; the failing returns above leave the recovery copies
    // alone. After a Save as from a.qvn to b.qvn both names are discarded, while a plain save
    // names the same file twice.
    m_recovery->discard(previous);
    m_recovery->discard(fileName);
    followDocumentFile(true, fileName == previous);
    keepEarlierVersion(fileName);
    // A failed backup is told but does not make the save fail: the notes themselves were written,
    // so the result stays true.
    if (result.backupFailed) {
        m_prompts->inform(Heading,
                          tr("The notes were saved, but the previous version could not be kept as %1.")
                              .arg(QDir::toNativeSeparators(backupNameFor(fileName))));
    }
    return true;
}

bool NotesFileController::offerRecoveryCopy(const QString &fileName)
{
    RecoveryStore &store = m_recovery->store();
    const std::vector<RecoveryInfo> copies = store.leftBehind(fileName);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const RecoveryInfo &copy = copies[i];
        // Held while it is offered: another window starting now passes it by.
        if (!store.hold(copy))
            continue;
        const int answer = askAboutRecoveryCopy(copy, i, copies.size());
        // An opened copy is not let go, since the keeper has adopted it. If it cannot be read, the
        // answer is still Yes and the code falls through to letGo(), so the copy is kept and the
        // next one is offered.
        if (answer == mrYes && openRecoveryCopy(copy))
            return true;
        if (answer == mrOther)
            store.removeCopy(copy.copyPath);
        else
            store.letGo(copy);
    }
    return false;
}

// Gives back mrYes, mrNo or mrOther and nothing else; Cancel becomes mrNo, so the caller deletes a
// copy only after the confirmed third choice. The number shown is the place in the whole list: if
// the first of three copies is held by another window, the first question speaks of copy 2 of the
// 3.
int NotesFileController::askAboutRecoveryCopy(const RecoveryInfo &copy, std::size_t index, std::size_t count)
{
    const QString shown = QDir::toNativeSeparators(copy.notesFile);
    const QString made = QLocale().toString(copy.made.toLocalTime(), QLocale::ShortFormat);
    const QString several =
        count < 2 ? QString() : tr(" (copy %1 of the %2 left of this file, newest first)").arg(index + 1).arg(count);
    const QString changed = RecoveryStore::fileChangedSince(copy)
        ? tr("\n\nThe notes file has been changed since the copy was made.")
        : QString();
    // The four values go into one arg() call, which fills the places in a single pass. With
    // chained calls, a file name containing something like %2 would itself be taken for a place to
    // fill.
    const QString question = tr("Corvanta kept a recovery copy of %1 with changes that were not saved, made %2%3.%4\n\n"
                                "Yes opens the recovery copy; you then decide whether to save it over the file.\n"
                                "No opens the file as it was saved and keeps the copy for later; so do Cancel and "
                                "closing this question.\n"
                                "\"Delete the recovery copy\" deletes it, once you have confirmed it.")
                                 .arg(shown, made, several, changed);
    const QString topic = m_options.HelpFile + QString::fromLatin1(helptopic::RecoveryCopy);
    // Ends only through a return: Yes, No or Cancel at the first question, or a confirmed
    // deletion.
    for (;;) {
        const int answer = m_prompts->askYesNoCancelOr(mkConfirmation, question, topic, tr("Delete the recovery copy"));
        if (answer != mrOther)
            return answer == mrYes ? mrYes : mrNo;
        // Deleting loses the only copy of the work: asked again, and No goes
        // back to the first question.
        const QString confirmation = tr("Do you want to delete the recovery copy of %1 made %2?\n\n"
                                        "The changes in it that were never saved will be lost for good.")
                                         .arg(shown, made);
        if (m_prompts->askYesNo(mkWarning, confirmation, topic) == mrYes)
            return mrOther;
    }
}

bool NotesFileController::openRecoveryCopy(const RecoveryInfo &copy)
{
    // The key that opened the notes file is tried first, so usually no second password is asked
    // for. For a plain file it is null.
    LoadedNotes recovered = RecoveryStore::read(copy, m_openingKey, readOrder());
    // A copy made after the password was set or changed has a key of its own.
    if (recovered.error.kind == LoadError::Protected) {
        // If the user cancels, `recovered` keeps its protected error and the report below says
        // that the copy was kept.
        if (const SharedKey key = askForKey(copy.copyPath))
            recovered = RecoveryStore::read(copy, key, readOrder());
    }
    if (recovered.error) {
        m_prompts->inform(Heading,
                          tr("The recovery copy could not be read: %1 It is kept.").arg(recovered.error.message));
        return false;
    }
    const QString previous = m_doc.fileName();
    // The keeper takes over the copy before the document changes. openRecovered() is given the
    // notes file's name, not the copy's path, so a later save goes to the notes file.
    m_recovery->adopt(copy);
    showOpenedDocument(inTreeWalk([&] { return m_doc.openRecovered(std::move(recovered), copy.notesFile); }), previous);
    return true;
}

void NotesFileController::removePlainBackup(const QString &fileName)
{
    const QString backup = backupNameFor(fileName);
    // A backup that is itself protected stays. A plain one would leave earlier notes readable
    // beside the protected file.
    if (!QFileInfo::exists(backup) || isProtectedFile(backup))
        return;
    if (QFile::remove(backup))
        emit reported(tr(" The unprotected backup %1 was removed.").arg(QDir::toNativeSeparators(backup)));
    else
        m_prompts->inform(Heading,
                          tr("The unprotected backup %1 could not be removed: delete it yourself.")
                              .arg(QDir::toNativeSeparators(backup)));
}

void NotesFileController::writeTextVersion()
{
    // Text still in the editor is not yet in the tree, and the tree is what gets written.
    storeCurrentNote();
    const QString folder = exportFolder();
    if (folder.isEmpty()) {
        m_prompts->inform(Heading, tr("The text version is written beside the notes file. Save the notes first."));
        return;
    }
    if (!textVersionAllowed())
        return;
    // Asked for by name, so the user hears where it went once it is there;
    // after a save the save's own report says enough.
    m_announceTextVersion = writeTextVersion(folder, m_doc.fileName());
}

QString NotesFileController::exportFolder() const
{
    // The folder from the settings wins even for a document never saved, so the result is empty
    // only when there is neither a setting nor a file name.
    if (!m_options.AlwaysExportPath.isEmpty())
        return m_options.AlwaysExportPath;
    return m_doc.isUntitled() ? QString() : QFileInfo(m_doc.fileName()).absolutePath();
}

TextBackupResult NotesFileController::makeTextVersion(const QString &folder, const QString &notesFileName)
{
    // Lives until write() returns. The flush to disk goes on after that without a progress
    // display, and its end comes through TextVersionWriter::finished.
    PassProgress progress(m_window, tr("Writing the text version of your notes..."));
    return m_textVersions->write(folder, m_doc.tree(), notesFileName, progress.callback(),
                                 m_recovery->store().copiesOf(notesFileName));
}

bool NotesFileController::writeTextVersion(const QString &folder, const QString &notesFileName)
{
    const TextBackupResult result = makeTextVersion(folder, notesFileName);
    const bool going = reportTextVersion(result);
    tellWhereTextVersionWent(result);
    return going;
}

bool NotesFileController::reportTextVersion(const TextBackupResult &result)
{
    // Serves both the immediate result and the one from the worker. A cancelled version has no
    // message, as the user chose it, yet it still counts as not written.
    if (!result.error.isEmpty())
        m_prompts->inform(Heading, result.error);
    return result.error.isEmpty() && !result.cancelled;
}

void NotesFileController::addTextFile()
{
    Node *focused = focusedNode();
    if (!focused)
        return;
    const QString path =
        m_prompts->openFileName({QString(), tr("Text files (*.txt)"), QStringLiteral("txt"), QString()});
    if (path.isEmpty())
        return;
    // Read in full before a node is made, so a file that cannot be read leaves the document
    // unchanged.
    TextFileNote file = readTextFileNote(path);
    if (!file.ok()) {
        m_prompts->inform(Heading, file.error + tr("\n\nNo note page was added."));
        return;
    }
    // A sibling of the focused node, sorted in; the focus stays where it is.
    std::unique_ptr<Node> note = m_doc.newNode(nkNote, file.name);
    // The bytes are moved into the node and `file` is spent after this; the next line hands the
    // node itself over to the document, so `note` must not be used again.
    note->Content = std::move(file.bytes);
    m_doc.addNode(focused->parent(), std::move(note));
    announce();
}

} // namespace corvanta
