#pragma once

#include <QByteArray>
#include <QString>

namespace corvanta {

// The most bytes a read of a file the user picked takes, and what that limit
// stands for, ending the sentence "more than the N bytes ..." ("one note can
// hold").
struct ReadLimit {
    qint64 bytes = 0;
    QString what;
};

struct UserFileRead {
    QByteArray bytes;
    qint64 size = -1;      // the file's size as it was opened; -1 when it was not
    bool tooLarge = false; // refused for its size, before a byte was read
    QString refusal;       // why nothing was read: a phrase without the file's name

    bool ok() const { return refusal.isEmpty(); }
};

// A whole note's worth: what a file that becomes one note, or one item of a
// note, may have at most.
ReadLimit wholeNoteLimit();

// Reads a file the user chose, whole, the one way every command does: only a
// regular file is opened, and opening never waits (a FIFO without a writer is
// refused at once, a device or a folder is never opened); the size is taken
// from the opened file, a file larger than `limit` is refused before its
// first byte is read, and no more than that size is read, so a file that
// grows while it is read, or one the system makes up as it is read (under
// /proc or /sys), cannot make the read go on without end. Running out of
// memory is a refusal as well.
UserFileRead readUserFile(const QString &path, const ReadLimit &limit);

// The phrase for a file of `size` bytes over `limit`.
QString overLimitReason(qint64 size, const ReadLimit &limit);

} // namespace corvanta
