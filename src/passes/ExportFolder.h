#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace corvanta {

// The folder a whole-document export is built in: a new folder beside the
// target, private while it is built, which commit() renames to the target.
// Until then nothing at the target changes; dropped without a commit, the
// folder goes with everything in it. Files and folders may be written from
// several threads at once.
class ExportFolder {
public:
    explicit ExportFolder(const QString &target);
    ~ExportFolder();
    ExportFolder(const ExportFolder &) = delete;
    ExportFolder &operator=(const ExportFolder &) = delete;

    bool open();
    // `path` is relative, '/'-separated, made of safe names; a folder's
    // parent is made before it.
    bool makeFolder(const QString &path);
    bool writeFile(const QString &path, const QByteArray &bytes);
    // Puts the folder at the target; what was there goes when `replace` is
    // set, else an existing target makes it fail.
    bool commit(bool replace, const QString &permissionsOf);
    QString errorString() const { return m_error; } // once the writing threads are done

private:
    bool fail(const QString &what, const QString &reason);

    QString m_target;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_handle = -1; // the folder, held open for the files made in it (-1: none)
    QString m_error;
    std::mutex m_errorLock;
};

} // namespace corvanta
