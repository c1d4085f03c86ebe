// Following the open file on disk: a file another program (a sync service,
// git, a second window) changed is reloaded in place when nothing here is
// unsaved, and merged with the document when something is.

#include "app/AutoSaver.h"
#include "app/FileFollower.h"
#include "app/NotesFileController.h"

#include "document/ConflictCopies.h"

#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "merge/NodeMatching.h"
#include "tree/NotebookTreeView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

namespace corvanta {

void NotesFileController::startFollowing()
{
    m_follower = new FileFollower(this);
    // A sync service that keeps this window's version as a conflict copy
    // puts the other machine's in its place: the copy is merged first, so
    // that what replaced it is then merged with it, not reloaded over it.
    connect(m_follower, &FileFollower::touched, this, [this] {
        offerConflictCopies();
        checkFileOnDisk();
    });
    connect(m_follower, &FileFollower::found, this, &NotesFileController::adoptChangedFile);
    // Coming back to the window is when a change made elsewhere matters.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            checkFileOnDisk();
    });
}

void NotesFileController::followDocumentFile(bool asRead, bool written)
{
    const QString path = m_doc.isUntitled() ? QString() : m_doc.fileName();
    if (path != m_follower->path())
        m_conflictsAsked.clear();
    m_follower->follow(path);
    // A recovered document is not what the file holds: nothing is known to
    // be common to both, and a merge keeps everything of each.
    const NodeTree nothing;
    if (written)
        m_follower->wroteVersion(m_doc.tree());
    else
        m_follower->setBase(asRead ? m_doc.tree() : nothing);
    m_followTold.reset();
    m_autoSaver->forgetState();
}

// A question, a menu or a pass holds nodes of the document while it runs:
// the document is not replaced under it, only once it has ended.
bool NotesFileController::busyForFollowing()
{
    if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget() && !m_inTreeWalk)
        return false;
    QTimer::singleShot(300, this, [this] { m_follower->isReading() ? adoptChangedFile() : checkFileOnDisk(); });
    return true;
}

void NotesFileController::checkFileOnDisk()
{
    // The file an automatic save is writing is our own version.
    if (!m_follower || m_doc.isUntitled() || m_follower->isReading() || !m_vst || m_autoSaver->isSaving() ||
        busyForFollowing())
        return;
    const FileStamp onDisk = stampOf(m_doc.fileName());
    if (onDisk == m_doc.stamp() || onDisk == m_followTold)
        return;
    m_followTold = onDisk;
    const QString shown = QDir::toNativeSeparators(m_doc.fileName());
    if (!onDisk.exists) {
        // Deleted, or its folder renamed: the notes here are all there is.
        m_doc.markModified();
        announce();
        emit reported(tr("%1 is no longer there: it was deleted, or its folder renamed. Your notes are still "
                         "open; save them where you want to keep them.")
                          .arg(shown));
        return;
    }
    storeCurrentNote();
    // A protected file is read with the key held: the same password and
    // salt open it without deriving anything again.
    m_follower->startRead(m_doc.isModified(), m_doc.tree(), focusedNode(), m_doc.changeCount(), readOrder(),
                          m_doc.protection());
}

void NotesFileController::readWithNewPassword()
{
    const QString shown = QDir::toNativeSeparators(m_doc.fileName());
    const SharedKey key = askForKey(m_doc.fileName());
    if (!key) {
        emit reported(tr("%1 was changed by another program and now has another password. Your notes here are "
                         "kept as they are.")
                          .arg(shown));
        return;
    }
    m_follower->startRead(m_doc.isModified(), m_doc.tree(), focusedNode(), m_doc.changeCount(), readOrder(), key);
}

void NotesFileController::adoptChangedFile()
{
    // A read the save waited for has been taken already.
    if (!m_follower->isReading() || busyForFollowing())
        return;
    // A name being typed is committed, and so counts as a change here.
    storeCurrentNote();
    FileFollower::Found found = m_follower->takeFound();
    const QString shown = QDir::toNativeSeparators(m_doc.fileName());
    // Protected elsewhere with another password (or protected there for the
    // first time): asked for, then read again with it.
    if (found.theirs.error.kind == LoadError::Protected) {
        readWithNewPassword();
        return;
    }
    if (found.theirs.error) {
        // Never read over the document: what is open stays as it is.
        emit reported(tr("%1 was changed by another program and can no longer be read (%2). Your notes here "
                         "are kept as they are.")
                          .arg(shown, found.theirs.error.message));
        return;
    }
    m_followTold.reset();
    if (found.theirs.stamp == m_doc.stamp())
        return;
    // Typed into while the file was being read or merged: once more, with
    // what the document holds now.
    if (found.changeCount != m_doc.changeCount() || found.merged.has_value() != m_doc.isModified())
        return checkFileOnDisk();
    if (!found.merged) {
        // The tree's open notebooks and the focus are found again in the
        // new version, node by node as the merge matches them.
        const FlatTree before(m_doc.tree());
        const FlatTree after(found.theirs.tree);
        const NodeMatching matching = matchNodes(before, after);
        Node *focus = nullptr;
        for (int i = 1; i < before.size(); ++i) {
            const int j = matching.toSide[size_t(i)];
            if (j < 0)
                continue;
            auto *node = const_cast<Node *>(&after.node(j));
            node->expanded = before.node(i).expanded;
            if (&before.node(i) == focusedNode())
                focus = node;
        }
        found.theirs.focus = focus;
        replaceDocument(std::move(found.theirs));
        m_follower->setBase(m_doc.tree());
        emit reported(tr("%1 was changed by another program and has been reloaded.").arg(shown));
        return;
    }
    emit reported(tr("%1 was changed by another program: %2. Both versions are merged here; save to keep "
                     "the result.")
                      .arg(shown, adoptMerged(found)));
}

QString NotesFileController::adoptMerged(MergedNotes &merged, const FileStamp &stamp, const SharedKey &key)
{
    LoadedNotes notes;
    // Protected stays protected: with the password the file has now when it
    // was read with another, else with the one held.
    notes.protection = key ? key : m_doc.protection();
    notes.counts = merged.tree.count();
    notes.tree = std::move(merged.tree);
    notes.focus = merged.focus;
    notes.stamp = stamp;
    replaceDocument(std::move(notes));
    // Merged, not saved: the user saves the result.
    m_doc.markModified();
    announce();
    return merged.summary.text();
}

QString NotesFileController::adoptMerged(FileFollower::Found &found)
{
    QString summary = adoptMerged(*found.merged, found.theirs.stamp, found.theirs.protection);
    m_follower->setBase(found.theirs.tree);
    return summary;
}

void NotesFileController::offerConflictCopies()
{
    if (m_doc.isUntitled() || !m_follower || busyForFollowing())
        return;
    for (const QString &copy : conflictCopiesOf(m_doc.fileName())) {
        if (m_conflictsAsked.contains(copy))
            continue;
        m_conflictsAsked.insert(copy);
        const QString shown = QDir::toNativeSeparators(copy);
        if (m_prompts->askYesNo(mkConfirmation,
                                tr("A sync service left a conflicting copy of this notes file beside it:\n%1\n\n"
                                   "Do you want to merge it into the open document? Nothing of either is lost; "
                                   "the copy is then moved to the trash.")
                                    .arg(shown),
                                QString()) != mrYes)
            continue;
        mergeConflictCopy(copy);
    }
}

void NotesFileController::mergeConflictCopy(const QString &copy)
{
    const QString shown = QDir::toNativeSeparators(copy);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadedNotes theirs = readNotesFile(copy, m_doc.protection(), readOrder());
    QApplication::restoreOverrideCursor();
    if (theirs.error.kind == LoadError::Protected) {
        if (const SharedKey key = askForKey(copy))
            theirs = readNotesFile(copy, key, readOrder());
    }
    if (theirs.error) {
        emit reported(tr("%1 cannot be merged: %2. It is left where it is.").arg(shown, theirs.error.message));
        return;
    }
    storeCurrentNote();
    // The open file as last read is the best base known: the copy and the
    // file both grew from a version the sync service no longer has.
    // The version this window last read is what both grew from: the copy
    // may be this window's own last save, which the file no longer holds.
    MergeOptions options;
    options.copyDate = QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")); // not a text
    options.order = readOrder();
    MergedNotes merged = mergeNotes(m_follower->startingPoint(), m_doc.tree(), focusedNode(), theirs.tree, options);
    const MergeSummary &found = merged.summary;
    const bool nothingNew = found.changedElsewhere == 0 && found.copiesKept == 0 && found.namesKept == 0;
    const QString summary = nothingNew ? tr("nothing in it was new") : adoptMerged(merged, m_doc.stamp(), {});
    // A copy of this window's own save, with another version in the file's
    // place: that version may not have grown from ours, so it is merged
    // from where both started, never reloaded over what is shown.
    m_follower->baseFromStartingPoint();
    if (nothingNew && stampOf(m_doc.fileName()) != m_doc.stamp()) {
        m_doc.markModified();
        announce();
    }
    // The desktop's trash, never a deletion: the copy can still be had back.
    if (QFile::moveToTrash(copy))
        emit reported(tr("The conflicting copy %1 is merged (%2) and was moved to the trash; save to keep the "
                         "result.")
                          .arg(shown, summary));
    else
        emit reported(tr("The conflicting copy %1 is merged (%2) but could not be moved to the trash; it is left "
                         "where it is. Save to keep the result.")
                          .arg(shown, summary));
}

void NotesFileController::replaceDocument(LoadedNotes &&notes)
{
    // The caret, the scroll position and where the keys go stay as they were.
    const int caret = m_rve->textCursor().position();
    const int scroll = m_rve->verticalScrollBar()->value();
    const bool inEditor = m_rve->hasFocus();
    const bool inTree = m_vst->hasFocus();
    const QString fileName = m_doc.fileName();
    m_notePane->clear();
    Node *focus = inTreeWalk([&] { return m_doc.open(std::move(notes), fileName); });
    showDocumentAt(focus);
    if (focus && m_noteEditing) {
        QTextCursor cursor = m_rve->textCursor();
        cursor.setPosition(std::min(caret, m_rve->document()->characterCount() - 1));
        m_rve->setTextCursor(cursor);
        m_rve->verticalScrollBar()->setValue(scroll);
    }
    if (inEditor && m_noteEditing)
        m_rve->setFocus();
    else if (inTree)
        m_vst->setFocus();
    announce();
}

void NotesFileController::mergeChangesBeforeSave()
{
    if (m_doc.isUntitled() || !m_follower)
        return;
    const FileStamp onDisk = stampOf(m_doc.fileName());
    if (!onDisk.exists || onDisk == m_doc.stamp())
        return;
    // The same read and merge the follower makes, waited for: the save
    // then writes both versions, never one over the other.
    if (m_follower->isReading())
        m_follower->takeFound();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_follower->startRead(true, m_doc.tree(), focusedNode(), m_doc.changeCount(), readOrder(), m_doc.protection());
    FileFollower::Found found = m_follower->takeFound();
    QApplication::restoreOverrideCursor();
    // What cannot be read is left to the save, which asks before replacing it.
    if (found.theirs.error || !found.merged)
        return;
    const QString summary = adoptMerged(found);
    emit reported(tr("%1 was changed by another program: %2. Both versions are merged and saved.")
                      .arg(QDir::toNativeSeparators(m_doc.fileName()), summary));
}

} // namespace corvanta
