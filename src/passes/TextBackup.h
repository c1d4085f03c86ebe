#pragma once

#include "passes/Progress.h"

#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

namespace corvanta {

class Node;
class NodeTree;
class SafeFileWriter;

// The plain-text copy of a whole document, readable without this program:
// two header lines, then for every node in pre-order a line "=====" and its
// path, and for a note page its text and an empty line. Lines end in CR LF;
// the text is in the system's 8-bit encoding (UTF-8 where that is the
// system's own, as on Linux).
namespace textbackup {
inline constexpr char Title[] = "Kelu - Corvanta v1.0 - ";
inline constexpr int RuleLength = 67;
} // namespace textbackup

// The names from the top level down to `node`, each followed by a backslash.
QString nodePath(const Node *node);
// The same names joined by " / ", as the window shows where a node stands:
// "Work / Meetings / Monday".
QString shownNodePath(const Node *node);

// The text version's file name: that of `notesFileName` with ".txt" in place
// of its extension ("untitled.qvn" gives "untitled.txt").
QString textBackupFileName(const QString &notesFileName);

struct TextBackupResult {
    bool ok = false;
    bool cancelled = false;
    QString path;  // the file written, or the one that failed
    QString error; // which folder or file, and why
};

// Writes the text version into `out`; false when the callback stopped it (a
// failed write is the device's to tell). The device is written from a second
// thread while the text is made, and is free again when the call returns.
bool renderTextBackup(QIODevice &out, const NodeTree &tree, const QString &notesFileName,
                      const ProgressCallback &progress = {});

// Which of the files a text version never replaces `target` names (the
// notes file, its .bak, one of `recoveryCopies`; by that name or another name
// of the same file), as "the notes file /x/notes.qvn"; empty when none.
QString keptFileAt(const QString &target, const QString &notesFileName, const QStringList &recoveryCopies = {});

// Why the text version of `notesFileName` must not be written at `target`,
// or empty when it may: it never takes the place of a file keptFileAt()
// names; and of what is already there it replaces only a text version (a
// regular file starting with the text version's two first lines), never a
// symbolic link or a file of the user's that happens to have the name.
QString textBackupTargetRefusal(const QString &target, const QString &notesFileName,
                                const QStringList &recoveryCopies = {});

// One text version of the document named `notesFileName` going into
// `folder`, in two steps: render() makes the text into a temporary file
// beside the target, commit() flushes it to disk and puts it in the place of
// the previous one in one step. Until the commit ends, the previous file
// stays as it was; a version destroyed without a commit leaves nothing
// behind. The steps may run on different threads, one after the other.
// Both steps first check the target (textBackupTargetRefusal), the commit
// again because the notes file may have been saved under the name since.
// The file takes the notes file's permission bits.
class TextBackupWrite {
public:
    TextBackupWrite(const QString &folder, const QString &notesFileName, const QStringList &recoveryCopies = {});
    ~TextBackupWrite();
    TextBackupWrite(const TextBackupWrite &) = delete;
    TextBackupWrite &operator=(const TextBackupWrite &) = delete;

    // False when the folder or the file failed, or the callback stopped it.
    bool render(const NodeTree &tree, const ProgressCallback &progress = {});
    // After a successful render(); false when the flush or the swap failed.
    bool commit();
    const TextBackupResult &result() const { return m_result; }

private:
    bool fail(const QString &reason);
    bool refused();

    QString m_folder;
    QString m_notesFileName;
    QStringList m_recoveryCopies;
    std::unique_ptr<SafeFileWriter> m_file;
    TextBackupResult m_result;
};

// Both steps at once: replaces the file in `folder` in one step, and a
// failure or a cancel leaves the previous file as it was.
TextBackupResult writeTextBackup(const QString &folder, const NodeTree &tree, const QString &notesFileName,
                                 const ProgressCallback &progress = {}, const QStringList &recoveryCopies = {});

} // namespace corvanta
