#pragma once

#include "document/FileStamp.h"

#include <QFile>
#include <QString>

#include <memory>

namespace corvanta {

// Writes a file so that the target is never left half-written: the bytes go
// to a temporary file in the target's folder, which is flushed to disk and
// then renamed over the target in one step. Until commit() succeeds the
// previous file stays exactly as it was; a writer that is destroyed without
// a commit removes its temporary file, and opening one removes what saves of
// the same file that were killed left behind.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const QString &target);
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
    bool createTemporary(const QString &prefix);
    bool syncToDisk();
    void makeBackup(const QString &backupPath);

    QString m_target;
    QString m_tempPath;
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
