#include "passes/ExportFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

QString cannotMakeFolder()
{
    return QCoreApplication::translate("ExportAll", "the folder cannot be made");
}

#ifndef Q_OS_WIN
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

} // namespace

ExportFolder::ExportFolder(const QString &target) : m_target(QFileInfo(target).absoluteFilePath()) {}

ExportFolder::~ExportFolder()
{
#ifndef Q_OS_WIN
    if (m_handle >= 0)
        ::close(m_handle);
#endif
}

bool ExportFolder::fail(const QString &what, const QString &reason)
{
    const std::lock_guard<std::mutex> lock(m_errorLock);
    m_error =
        QCoreApplication::translate("ExportAll", "Could not write %1: %2").arg(QDir::toNativeSeparators(what), reason);
    return false;
}

bool ExportFolder::open()
{
    const QFileInfo target(m_target);
    m_dir = std::make_unique<QTemporaryDir>(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                            QStringLiteral(".partial-XXXXXX"));
    if (!m_dir->isValid())
        return fail(target.absolutePath(), m_dir->errorString());
#ifndef Q_OS_WIN
    m_handle = ::open(QFile::encodeName(m_dir->path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_handle < 0)
        return fail(target.absolutePath(), systemError(errno));
#endif
    return true;
}

#ifndef Q_OS_WIN

// Tens of thousands of small files: each is made with one call relative to
// the folder held open and written with one more, without Qt's file object
// or a sync of its own (the export is one new folder, put in place whole
// at the end; a file cut short by a crash is in a folder never put there).

bool ExportFolder::makeFolder(const QString &path)
{
    if (::mkdirat(m_handle, QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST &&
        !QDir(m_dir->path()).mkpath(path))
        return fail(QDir(m_target).filePath(path), cannotMakeFolder());
    return true;
}

bool ExportFolder::writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder is new and ours: a name in it is never there before.
    const int file = ::openat(m_handle, QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0)
        return fail(QDir(m_target).filePath(path), systemError(errno));
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            ::close(file);
            return fail(QDir(m_target).filePath(path), systemError(error));
        }
        at += written;
        left -= written;
    }
    if (::close(file) != 0)
        return fail(QDir(m_target).filePath(path), systemError(errno));
    return true;
}

#else

bool ExportFolder::makeFolder(const QString &path)
{
    if (!QDir(m_dir->path()).mkpath(path))
        return fail(QDir(m_target).filePath(path), cannotMakeFolder());
    return true;
}

bool ExportFolder::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(m_dir->filePath(path));
    // The folder is new and ours: a name in it is never there before.
    if (!file.open(QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return fail(QDir(m_target).filePath(path), file.errorString());
    return true;
}

#endif

bool ExportFolder::commit(bool replace, const QString &permissionsOf)
{
    // The folder reads as the notes file does: a private notes file gives a
    // private export.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions source = permissionsOf.isEmpty() ? QFile::Permissions(QFile::ReadGroup | QFile::ReadOther)
                                                              : QFileInfo(permissionsOf).permissions();
    if (source & QFile::ReadGroup)
        permissions |= QFile::ReadGroup | QFile::ExeGroup;
    if (source & QFile::ReadOther)
        permissions |= QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(m_dir->path(), permissions);

    const QFileInfo target(m_target);
    QString aside;
    if (target.exists() || target.isSymLink()) {
        const bool emptyFolder = target.isDir() && !target.isSymLink() &&
            QDir(m_target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!replace && !emptyFolder)
            return fail(m_target, QCoreApplication::translate("ExportAll", "it is already there"));
        aside = m_dir->path() + QStringLiteral(".old");
        if (!QDir().rename(m_target, aside))
            return fail(m_target, QCoreApplication::translate("ExportAll", "it cannot be replaced"));
    }
    if (!QDir().rename(m_dir->path(), m_target)) {
        if (!aside.isEmpty())
            QDir().rename(aside, m_target);
        return fail(m_target, QCoreApplication::translate("ExportAll", "the folder cannot be put in place"));
    }
    m_dir->setAutoRemove(false);
    if (!aside.isEmpty()) {
        if (QFileInfo(aside).isDir() && !QFileInfo(aside).isSymLink())
            QDir(aside).removeRecursively();
        else
            QFile::remove(aside);
    }
    return true;
}

} // namespace corvanta
