#pragma once

#include "app/SnapshotSlices.h"
#include "document/EarlierVersions.h"
#include "document/NotesFile.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QThread;

namespace corvanta {

class Document;

// Saves the open document by itself every few minutes, and when the window
// loses the focus if the user wants. The tree is copied on the window's
// thread a slice at a time (bodies shared) and written on a worker through
// the same safe save as the Save command (a temporary file renamed over the
// file, the .bak), so typing never waits for the disk and a kill leaves the
// old file or the new one whole. A document never saved is not saved
// automatically: there is no file to save it to.
class AutoSaver : public QObject {
    Q_OBJECT
public:
    // What the saver needs of the window, on the window's thread.
    struct Window {
        std::function<const Node *()> focusedNode;
        // The note being edited stored from the editor into the copy of its
        // node (never into the document).
        std::function<void(Node *copyOfFocus)> storeEditedNote;
        // Whether a save may start now (nothing holds the document, the file
        // on disk is the one last read or written).
        std::function<bool()> mayStart;
        // How this save is written (the .bak), and how many versions are kept.
        std::function<SaveOptions()> saveOptions;
        std::function<VersionLimits()> versionLimits;
    };

    AutoSaver(Document &document, Window window, QObject *parent = nullptr);
    // A save still being written is finished, never cut off.
    ~AutoSaver() override;

    // The user's settings: on or off, the minutes between saves, and a save
    // when the window loses the focus.
    void configure(bool on, int minutes, bool onFocusLoss);
    // The time between two saves (tests make it short).
    void setIntervalMs(int ms);
    bool isOn() const { return m_on; }
    bool savesOnFocusLoss() const { return m_on && m_onFocusLoss; }

    // Starts a save when one is due (on, a file, unsaved changes).
    void saveNow();
    // The window gave the focus to another window, of this program or not.
    void windowLostFocus();
    // A save being copied is given up and one being written waited for, its
    // end told: before the Save command writes the same file, or the
    // document is replaced.
    void finish();
    bool isSaving() const { return m_snapshot.isRunning() || m_worker != nullptr; }
    // When the document was last saved automatically (invalid: not yet, or
    // changed since), and whether the last try failed.
    QDateTime lastSaved() const { return m_lastSaved; }
    bool isFailing() const { return m_failing; }
    // The document was saved by the user or replaced: what was told of the
    // automatic saves no longer holds.
    void forgetState();
    // The tree the last automatic save wrote (bodies shared), once: the
    // version of the file a merge starts from.
    NodeTree takeWritten() { return std::move(m_written); }

signals:
    // An automatic save ended: written (the document has been told), or not.
    void saved(const QString &fileName);
    // The first of a run of saves that failed; each is tried again at the
    // next interval, and the first one written ends the run.
    void failed(const QString &error);
    // The file on disk is no longer the one last read or written: nothing
    // was written, the window's follower has to look at it first.
    void fileChanged();

private:
    struct Job;
    void startWrite(NodeTree copy, Node *focus);
    void writeFinished(std::shared_ptr<Job> job);
    void endWrite();

    Document &m_document;
    Window m_window;
    SnapshotSlices m_snapshot;
    QTimer m_timer;
    bool m_on = false;
    bool m_onFocusLoss = false;
    quint64 m_snapshotChanges = 0;
    QThread *m_worker = nullptr;
    std::shared_ptr<Job> m_job;
    NodeTree m_written;
    QDateTime m_lastSaved;
    bool m_failing = false;
};

} // namespace corvanta
