#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace corvanta {

// What is at a name in a folder, looked at without following a symbolic link.
struct FolderEntry {
    enum Kind { Missing, File, Link, Folder, Other };
    Kind kind = Missing;
    uint owner = 0;
    int mode = 0; // the permission bits (0644, ...)
};

// A folder held open, so that the files a save makes beside its target are
// made, linked and renamed by their names within it: a symbolic link planted
// at one of those names (in a folder others may write, such as the system's
// temporary folder) is replaced by the new file or makes the step fail; it is
// never followed to a file elsewhere. Where the system has no such calls
// (Windows) the same steps go by path.
class OpenFolder {
public:
    explicit OpenFolder(const QString &path);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    bool isOpen() const;
    QString path() const { return m_path; }
    // Why the last step failed, in the system's words.
    QString errorString() const { return m_error; }
    // The system's error number of the last failure (0 where there is none).
    int error() const { return m_errno; }

    FolderEntry entry(const QString &name) const;
    // A new file, open for writing, readable and writable by its owner alone;
    // fails (error() EEXIST) when anything, a link included, has the name.
    std::unique_ptr<QFile> createNew(const QString &name);
    // A second name for the regular file `from` (a hard link); fails where
    // the file system has none, or when `to` is taken.
    bool link(const QString &from, const QString &to);
    // A copy of the regular file `from` as the new file `to`, with its
    // permission bits, flushed to disk.
    bool copy(const QString &from, const QString &to);
    // Renames `from` to `to` in `toFolder`, replacing what is there (a
    // symbolic link itself, not the file it points to).
    bool rename(const QString &from, OpenFolder &toFolder, const QString &to);
    bool remove(const QString &name);
    // Up to `size` bytes from the start of the regular file `name`; empty
    // when it cannot be read (a link, a FIFO, a device are not opened).
    QByteArray readStart(const QString &name, qint64 size);
    // Makes the folder's entries durable: a rename is only on disk once its
    // folder is flushed.
    void sync();

private:
    bool failed();
    QString pathOf(const QString &name) const;

    QString m_path;
    QString m_error;
    int m_errno = 0;
    int m_fd = -1;
};

// The permission bits a file made now gets from the umask (0666 without the
// umask's bits). Read without changing the umask where the system allows,
// since changing it for a moment would change it for every thread.
int newFileMode();
// The permission bits of an existing file (through symbolic links); -1 when
// there is none.
int modeOf(const QString &path);
// Sets the permission bits of an open file.
bool setMode(QFileDevice &file, int mode);
// Readable and writable by the user alone (0600); made empty when it is not
// there yet (in a folder that is), so a writer that keeps the mode of the
// file it replaces never opens what it writes to others.
bool makePrivate(const QString &file);
// Makes `path` and the folders above it that are missing, each open to the
// user alone (0700), and closes `path` itself to others when it was there.
bool makePrivateFolder(const QString &path);

} // namespace corvanta
