#pragma once

#include "notebody/Progress.h"

#include <QString>

class QIODevice;

namespace corvanta {

class Node;
class NodeTree;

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

// Writes the text version of the document named `notesFileName` into
// `folder`, replacing a file of that name in one step: a failure or a cancel
// leaves the previous file as it was.
TextBackupResult writeTextBackup(const QString &folder, const NodeTree &tree, const QString &notesFileName,
                                 const ProgressCallback &progress = {});

} // namespace corvanta
