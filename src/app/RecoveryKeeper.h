#pragma once

#include "app/SnapshotSlices.h"
#include "document/RecoveryCopy.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvanta {

class Document;

// Keeps a recovery copy of the open document while it is modified: a few
// seconds after typing pauses, at most once a minute, and only when
// something changed since the last copy. The tree is snapshotted on the
// window's thread (bodies are shared, not copied) and written on a worker
// thread, so typing never waits for it.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // What the keeper needs of the window, on the window's thread: the
    // focused node, and the note being edited stored from the editor into
    // the copy of that node (never into the document).
    struct Window {
        std::function<const Node *()> focusedNode;
        std::function<void(Node *copyOfFocus)> storeEditedNote;
    };

    RecoveryKeeper(Document &document, Window window, QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    RecoveryStore &store() { return m_store; }
    // Whether copies are kept, how long typing must pause, and the least time
    // between two copies.
    void setEnabled(bool enabled);
    void setTiming(int pauseMs, int gapMs);
    // The user's settings: whether copies are kept, and the least time
    // between two; typing must pause for five seconds, or the whole interval
    // when that is shorter.
    void configure(bool keep, int intervalSeconds);

    // Something that will be saved changed; the document tells the keeper
    // of each change itself.
    void documentChanged();
    // The document was saved, replaced or given up: its copy goes.
    void discard(const QString &notesFile);
    // A left copy, held by the store, was opened: it becomes this window's
    // copy of its notes file, in place of any this window kept.
    void adopt(const RecoveryInfo &copy);
    // Writes a copy now if one is due; for tests and for shut-down paths.
    void writeNow();
    bool isWriting() const { return m_worker != nullptr || m_snapshot.isRunning(); }

signals:
    void copyWritten(bool ok, const QString &error);
    // The first of a run of copies that could not be written; each is tried
    // again at the next interval, and the first one written ends the run.
    void copyFailed(const QString &error);

private:
    void startSnapshot();
    struct Outcome {
        bool ok = false;
        QString error;
    };
    void startWrite(NodeTree snapshot, Node *focus);
    void writeFinished(std::shared_ptr<Outcome> outcome); // a copy: adopt() hands in m_outcome
    // Waits for the writing thread and lets it go, with a copy given up meanwhile.
    void endWrite();
    void finishCopy(bool ok, const QString &error);

    Document &m_document;
    Window m_window;
    // The snapshot being taken a slice at a time, and the changes it holds.
    SnapshotSlices m_snapshot;
    quint64 m_snapshotChanges = 0;
    RecoveryStore m_store;
    bool m_enabled = true;
    int m_gapMs = 60000;
    QTimer m_pause;
    QElapsedTimer m_sinceLastCopy;
    quint64 m_changes = 0;       // raised by every change
    quint64 m_changesCopied = 0; // the count the last copy written was taken at
    bool m_failing = false;      // the last copy could not be written
    QThread *m_worker = nullptr;
    std::shared_ptr<Outcome> m_outcome; // what the running write reports
    QString m_writingFor;               // the notes file the running write is for
    QString m_writingPath;              // and the copy it writes
    quint64 m_writingChanges = 0;
    bool m_discardWhenDone = false;
};

} // namespace corvanta
