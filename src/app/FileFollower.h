#pragma once

#include "document/NotesFile.h"
#include "merge/TreeMerge.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <future>
#include <memory>
#include <optional>

namespace corvanta {

// Follows the open notes file on disk: a watch on the file and on its folder
// (sync services and git put a new file in place by a rename, and a watch on
// the old file then hears nothing more, so it is set again after each
// change), and the version of the file this window last read or wrote, the
// base a merge starts from. It reads a changed file, and merges it with the
// document's copy when asked, on a thread of its own, so that the window
// answers while a large file is read.
class FileFollower : public QObject {
    Q_OBJECT
public:
    explicit FileFollower(QObject *parent = nullptr);
    // A read still running is waited for; what it found is dropped.
    ~FileFollower() override;

    // Watches `path` (empty: nothing) from now on.
    void follow(const QString &path);
    const QString &path() const { return m_path; }
    // The version of the file the document was read from or written to.
    // Set from a version read, it is also where the document's edits
    // started (startingPoint()).
    void setBase(const NodeTree &tree);
    const NodeTree &base() const { return m_base; }
    // The version last read (opened, reloaded or merged): what this
    // window's saves since then grew from, and so what a version another
    // machine made from the same file shares with ours when a sync service
    // kept ours as a conflict copy. A save of this window changes the base,
    // never this.
    const NodeTree &startingPoint() const { return m_startingPoint; }
    // The base after this window saved `tree`; the starting point stays.
    void wroteVersion(const NodeTree &tree);
    // wroteVersion() for a tree made for it; the one it replaces is freed
    // on a pool thread, so a large base never holds up the window.
    void adoptBase(NodeTree tree);
    // The base goes back to the starting point: a version another machine
    // made may not have grown from what this window wrote.
    void baseFromStartingPoint();

    // What a read of the changed file found: the file, and when the document
    // had changes of its own, the merge of both with the base.
    struct Found {
        LoadedNotes theirs;
        std::optional<MergedNotes> merged;
        quint64 changeCount = 0; // the document's, when its copy was made
    };
    // Reads the file on a thread, and when `merge` merges a copy of `ours`
    // into it (`oursFocus` going where the merge puts it); `found` is
    // emitted at the end. A protected file is read with `key`. False while
    // a read is running.
    bool startRead(bool merge, const NodeTree &ours, const Node *oursFocus, quint64 changeCount,
                   SiblingOrder order = SiblingOrder::ByName, const SharedKey &key = {});
    bool isReading() const { return m_reading.valid(); }
    Found takeFound();

signals:
    // The file or its folder changed: time to compare the file's stamp.
    void touched();
    void found();

private:
    void watch();

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_settle; // events come in bursts while a file is written
    NodeTree m_base;
    NodeTree m_startingPoint;
    std::future<Found> m_reading;
};

} // namespace corvanta
