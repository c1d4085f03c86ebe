#include "passes/ExportFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvanta {

ExportFolder::ExportFolder(const QString &target) : m_target(QFileInfo(target).absoluteFilePath()) {}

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
    return true;
}

bool ExportFolder::makeFolder(const QString &path)
{
    if (!QDir(m_dir->path()).mkpath(path))
        return fail(QDir(m_target).filePath(path),
                    QCoreApplication::translate("ExportAll", "the folder cannot be made"));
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
