#pragma once

#include "document/NotesFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace corvanta {

// What a recovery copy says about itself and about the notes file it was
// taken from, at the moment it was made.
struct RecoveryInfo {
    QString notesFile; // full path, or "untitled.qvn"
    QString copyPath;  // the copy itself
    QDateTime made;
    qint64 fileSize = -1; // -1: the notes file did not exist
    QDateTime fileModified;
};

// Copies of modified documents, kept in the user's data folder so that a
// crash, a kill or a power cut costs at most the last minute of work. The
// notes file itself is never touched: a copy is only ever offered back.
//
// Each copy belongs to the one store (one running window) that holds its lock
// file, "<copy>.lock", for as long as it runs; the system tells a lock whose
// holder has died from a live one. Two windows on one notes file therefore
// keep two copies under names of their own, and a copy whose owner still runs
// is never offered, replaced or deleted by another window. A copy whose owner
// has gone is "left behind": it is offered when its notes file is opened, and
// while it is offered it is held, so no other window offers it at the same
// time. Copies are named after a hash of the notes file's full path and its
// name, so the copies of two files of the same name never meet.
class RecoveryStore {
public:
    // `folder` empty: the user's data folder + "/recovery".
    explicit RecoveryStore(const QString &folder = {});
    // Lets go of every copy still held; the copies themselves stay.
    ~RecoveryStore();
    RecoveryStore(RecoveryStore &&) noexcept;
    RecoveryStore &operator=(RecoveryStore &&) noexcept;

    QString folder() const { return m_folder; }

    // This store's own copy of `notesFile`: at the first call a name no
    // other copy has, with its lock taken; the same path after that. Empty,
    // with the reason, when the folder or the lock cannot be made.
    QString claim(const QString &notesFile, QString *error);
    // Writes a copy and its description at a path claim() gave, atomically
    // through the notes-file writer. Safe to call from a worker thread.
    // A protected document's copy is protected with its `key`.
    static bool writeCopy(const QString &copyPath, const QString &notesFile, const NodeTree &tree, const Node *focus,
                          QString *error, const SharedKey &key = {});
    // claim() and writeCopy() in one.
    bool write(const QString &notesFile, const NodeTree &tree, const Node *focus, QString *error);
    // The description of this store's own copy of `notesFile`, once written.
    std::optional<RecoveryInfo> ownCopy(const QString &notesFile) const;
    // Removes this store's own copy of `notesFile` and gives up its lock.
    void remove(const QString &notesFile);
    // Removes the copy at `copyPath` that this store holds, and its lock.
    void removeCopy(const QString &copyPath);

    // The copies of `notesFile` that no running owner holds, newest first.
    std::vector<RecoveryInfo> leftBehind(const QString &notesFile) const;
    // Every copy of `notesFile`, whoever holds it (files that nothing else
    // the program writes may replace).
    QStringList copiesOf(const QString &notesFile) const;
    // Takes a left copy's lock while the user decides about it; false when
    // another window took it first.
    bool hold(const RecoveryInfo &copy);
    // A held copy becomes this store's own copy of its notes file (it was
    // opened: later copies replace it and a save removes it).
    void adopt(const RecoveryInfo &copy);
    // A held copy stays for later, held by no one.
    void letGo(const RecoveryInfo &copy);

    static LoadedNotes read(const RecoveryInfo &copy, const SharedKey &key = {},
                            SiblingOrder order = SiblingOrder::ByName);
    // True when the notes file on disk differs from what it was when the
    // copy was made (size or modification time).
    static bool fileChangedSince(const RecoveryInfo &info);

private:
    QString namePrefixFor(const QString &notesFile) const;
    // The copies of `notesFile` in the folder, held or not.
    std::vector<RecoveryInfo> allCopiesOf(const QString &notesFile) const;

    QString m_folder;
    // The lock of every copy this store holds, by the copy's path.
    std::map<QString, std::unique_ptr<QLockFile>> m_locks;
    // Its own copy of each notes file, by the notes file.
    std::map<QString, QString> m_own;
};

// A copy of the tree that shares every note body with it (bytes are
// implicitly shared), taken on the window's thread and then written on
// another. It is made a slice at a time, so a tree of a hundred thousand
// nodes never holds up the window; the tree must not change shape between
// slices (the caller starts again when it does).
class SnapshotBuilder {
public:
    SnapshotBuilder(const NodeTree &tree, const Node *focus);

    // Copies up to `nodes` more nodes; true once the whole tree is copied.
    bool copyMore(int nodes);
    NodeTree takeCopy() { return std::move(m_copy); }
    // The copy of the focus node, once it has been copied.
    Node *focusInCopy() const { return m_focusInCopy; }

private:
    const NodeTree &m_tree;
    const Node *m_focus;
    NodeTree m_copy;
    const Node *m_next;
    // The open parents along the walk, in the tree and in the copy.
    std::vector<const Node *> m_parents;
    std::vector<Node *> m_parentsInCopy;
    Node *m_focusInCopy = nullptr;
};

} // namespace corvanta
