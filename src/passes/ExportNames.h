#pragma once

#include <QSet>
#include <QString>

namespace corvanta {

// A file or folder name made from a node's name that is safe on every
// system: no separators, no control characters, none of the characters
// Windows refuses, no name of a device on Windows, no "." or "..", no dot or
// space at the ends, not empty, and short enough for any file system.
QString safeFileName(const QString &name);

// The names given out in one folder, so that two siblings of the same name
// (or of names the same but for case, or made the same by safeFileName) get
// names of their own: the second is "Name (2)", and so on.
class FolderNames {
public:
    // Marks `name` as taken (a file the export writes itself).
    void reserve(const QString &name);
    // A name not yet taken made from `stem` with `suffix` (e.g. ".md"),
    // which is then taken. When `alsoFolder` is set the stem alone is taken
    // too, for a note whose children go in a folder of its name.
    QString take(const QString &stem, const QString &suffix, bool alsoFolder = false);

private:
    bool isFree(const QString &name) const;
    QSet<QString> m_taken; // folded to lower case
};

} // namespace corvanta
