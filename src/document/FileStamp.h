#pragma once

#include <QString>
#include <QtGlobal>

namespace corvanta {

// What tells one version of a file from another without reading it: which
// file it is (device and inode) and its size and modification time. A file
// another program rewrote or replaced has a different stamp.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file `path` names (through symbolic links); exists is
// false when there is none.
FileStamp stampOf(const QString &path);
// The stamp of an open file.
FileStamp stampOfDescriptor(int fd);

// True when the file exists and its mode gives no one the right to write it,
// or the running user may not write it: someone marked it read-only.
bool isWriteProtected(const QString &path);

} // namespace corvanta
