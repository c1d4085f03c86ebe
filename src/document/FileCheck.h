#pragma once

#include "document/NotesFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace corvanta {

// What kept a file from being opened: Missing or Unreadable, and the reason
// as a phrase without the file's name ("it is a FIFO, not a regular file").
struct OpenRefusal {
    LoadError::Kind kind = LoadError::None;
    QString reason;

    explicit operator bool() const { return kind != LoadError::None; }
};

// Opens a file for reading only when it is a regular file. A FIFO, a device
// or a folder is refused with a message saying so, and opening never waits:
// a FIFO with no writer would otherwise hold the caller for ever. `file` is
// left open on success. The error names the file as `shown`.
LoadError openRegularFile(QFile &file, const QByteArray &nativePath, const QString &shown);
// The same, with the reason alone for callers that word the sentence.
OpenRefusal openRegular(QFile &file, const QByteArray &nativePath, const QString &shown);
LoadError openRegularFile(QFile &file, const QString &path);

// readNotesFile() for a name given as the system's bytes, which reaches files
// whose names are not valid text (see nameIsRepresentable()).
LoadedNotes readNotesFileNative(const QByteArray &nativePath, const SharedKey &key = {});

// True when `path` names something that is there but cannot be opened as
// a notes file and is easily mistaken for nothing: a FIFO, a device or a
// socket, a loop of symbolic links, or a name whose bytes could not be read.
bool isUnopenableEntry(const QString &path);

// The name as this program can hold it: false when the bytes of a file name
// do not survive the round trip through QString (a name that is not valid in
// the system's encoding), so a QString path would name a different file.
bool nameIsRepresentable(const QByteArray &nativePath);

// The message for a name that cannot be held as text.
QString unreadableNameMessage(const QByteArray &nativePath);

} // namespace corvanta
