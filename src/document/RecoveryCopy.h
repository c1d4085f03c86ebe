#pragma once

#include "document/NotesFile.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace corvanta {

// What a recovery copy says about itself and about the notes file it was
// taken from, at the moment it was made.
struct RecoveryInfo {
    QString notesFile;       // full path, or "untitled.qvn"
    QDateTime made;
    qint64 fileSize = -1;    // -1: the notes file did not exist
    QDateTime fileModified;
};

// Copies of modified documents, kept in the user's data folder so that a
// crash, a kill or a power cut costs at most the last minute of work. The
// notes file itself is never touched: a copy is only ever offered back.
// Each notes file has its own copy, named after a hash of its full path and
// its name, so two files of the same name never meet.
class RecoveryStore {
public:
    // `folder` empty: the user's data folder + "/recovery".
    explicit RecoveryStore(const QString &folder = {});

    QString folder() const { return m_folder; }
    QString copyPathFor(const QString &notesFile) const;

    // Writes the copy (atomically, through the notes-file writer) and its
    // description. Safe to call from a worker thread.
    bool write(const QString &notesFile, const NodeTree &tree, const Node *focus, QString *error) const;
    // The description of the copy for `notesFile`, when one exists.
    std::optional<RecoveryInfo> find(const QString &notesFile) const;
    LoadedNotes read(const QString &notesFile) const;
    void remove(const QString &notesFile) const;

    // True when the notes file on disk differs from what it was when the
    // copy was made (size or modification time).
    static bool fileChangedSince(const RecoveryInfo &info);

private:
    QString infoPathFor(const QString &notesFile) const;

    QString m_folder;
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
