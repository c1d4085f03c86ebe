#pragma once

#include "document/FileStamp.h"

#include <QFile>
#include <QString>

#include <memory>

namespace corvanta {

// How a file is written beside, or over, what is at its name.
struct SafeWriteOptions {
    // The user chose this name (the notes file they opened, a name picked in
    // a save dialog or given on the command line): a symbolic link there is
    // followed, and only to a regular file the user owns. At a name the
    // program makes up beside another file (pictures of an export, a text
    // version, a recovery copy) a link is replaced, never followed.
    bool followChosenLink = false;
    // Readable and writable by the user alone (0600), whatever the umask.
    bool privateToUser = false;
    // The file takes the permission bits of this file, when it exists (an
    // export and a text version take those of their notes file). Otherwise
    // it keeps those of the file it replaces, or gets what the umask gives a
    // new file.
    QString permissionsOf = {};
};

class OpenFolder;
struct FolderEntry;

// Writes a file so that the target is never left half-written: the bytes go
// to a temporary file in the target's folder, which is flushed to disk and
// then renamed over the target in one step. Until commit() succeeds the
// previous file stays exactly as it was; a writer that is destroyed without
// a commit removes its temporary file, and opening one removes what saves of
// the same file that were killed left behind. Every file made beside the
// target (the temporary file, the staged backup) is new, under a name no one
// can guess, and is renamed within the opened folder, so no planted link is
// followed.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const QString &target, const SafeWriteOptions &options = {});
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    bool open();
    QIODevice *device() const { return m_file.get(); }
    // `backupPath` non-empty: an existing target is kept under that name
    // before it is replaced. A backup that cannot be made does not stop the
    // save; backupFailed() tells.
    bool commit(const QString &backupPath = {});
    QString errorString() const { return m_error; }
    bool backupFailed() const { return m_backupFailed; }
    // open() refused because the target is marked read-only: a save over it
    // would drop that mark without a word.
    bool targetWriteProtected() const { return m_targetWriteProtected; }
    // After commit(): the target as written.
    FileStamp writtenStamp() const { return m_written; }

private:
    bool fail(const QString &reason);
    bool resolveTarget();
    bool createTemporary();
    int modeFor(const FolderEntry &existing) const;
    bool syncToDisk();
    void makeBackup(const QString &backupPath);
    void removeTemporary();

    QString m_target;
    SafeWriteOptions m_options;
    std::unique_ptr<OpenFolder> m_folder; // the target's folder
    QString m_name;                       // the target's name in it
    QString m_tempName;
    std::unique_ptr<QFile> m_file;
    QString m_error;
    bool m_backupFailed = false;
    bool m_targetWriteProtected = false;
    FileStamp m_written;
};

// The backup name: the extension (from the last '.' of the file name part)
// replaced by ".bak", or ".bak" appended when the name has none.
QString backupNameFor(const QString &fileName);

} // namespace corvanta
