#pragma once

#include <QByteArray>
#include <QString>

namespace corvanta {

// A file to become a note page: the name it gets in the tree and its bytes,
// kept exactly as they are in the file (the body reader shows them as text).
struct TextFileNote {
    QString name;
    QByteArray bytes;
    QString error; // which file could not be read, and why

    bool ok() const { return error.isEmpty(); }
};

// The file's name without its folder and its extension (from the last '.'),
// cut to the 80 characters a node name holds: "shopping.list.txt" gives
// "shopping.list".
QString noteNameForFile(const QString &path);

// Reads the whole file through readUserFile(). A note body's length is a
// signed 32-bit number in the notes file, so a larger file is refused before
// it is read.
TextFileNote readTextFileNote(const QString &path);

} // namespace corvanta
