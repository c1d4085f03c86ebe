#pragma once

#include "document/NotesFile.h"
#include "document/Protection.h"

#include <QFile>
#include <QString>

namespace corvanta {

// A notes file read from `file` (open, at its start) whether it is plain or
// protected: a protected one needs `key`, else it is a Protected error.
LoadedNotes readPlainOrProtected(QFile &file, const SharedKey &key, SiblingOrder order = SiblingOrder::ByName);
// The protected notes file in `in`, `size` bytes long, opened with `key`.
LoadedNotes readProtectedNotes(QIODevice &in, qint64 size, const SharedKey &key,
                               SiblingOrder order = SiblingOrder::ByName);

// Whether the file at `path` is a protected notes file (false when it cannot
// be read: the read then says why).
bool isProtectedFile(const QString &path);
// Derives the key of the protected file at `path` from `password`; on
// success `key` opens it. WrongPassword when it does not.
EnvelopeProblem unlockProtectedFile(const QString &path, const SecretBytes &password, SharedKey &key);

// The size of the plain notes file writeNotes() makes of `tree`.
qint64 plainNotesSize(const NodeTree &tree);
// writeNotes() sealed with `key` on `out`; `reason` says why it failed.
bool writeProtectedNotes(QIODevice &out, const NodeTree &tree, const Node *focus, const ProtectionKey &key,
                         QString &reason);

// The error a reader of notes files reports for a problem of the envelope.
LoadError loadErrorOf(const EnvelopeProblem &problem);

} // namespace corvanta
