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

// True when `a` and `b` name one file: the same name once the links in their
// folders are resolved (whether or not the file exists yet), or, for files
// that exist, the same file reached through a symbolic link or a second hard
// link.
bool namesSameFile(const QString &a, const QString &b);

// Why the existing file `path` must not be written over: its mode gives no
// one the right to write it (someone marked it read-only), or the running
// user may not write it. Empty when it may be written, or there is no file.
// The folder's permission alone would let a save replace it by a rename.
QString writeProtection(const QString &path);

} // namespace corvanta
