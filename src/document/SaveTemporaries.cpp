#include "document/SaveTemporaries.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

#ifndef Q_OS_WIN
// Removes `path` when it is a regular file of ours that no running save holds.
// The lock is taken without waiting and the file is removed while it is
// held, so a save cannot start using it in between.
bool removeIfAbandoned(const QString &path, std::chrono::seconds minimumAge)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        QDateTime::currentSecsSinceEpoch() - qint64(st.st_mtime) >= minimumAge.count() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the same file under that name, not one put there since.
        struct stat named {};
        if (::lstat(native.constData(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino)
            removed = ::unlink(native.constData()) == 0;
    }
    ::close(fd);
    return removed;
}
#else
bool removeIfAbandoned(const QString &path, std::chrono::seconds minimumAge)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() ||
        info.lastModified().secsTo(QDateTime::currentDateTime()) < minimumAge.count())
        return false;
    // A file still open for writing by a running save cannot be removed here.
    return QFile::remove(path);
}
#endif

} // namespace

QString saveTargetOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    // Every link on the way is followed; a link to nothing names where it points.
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

QString temporaryPrefixFor(const QString &target)
{
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(QFileInfo(target).fileName()), QCryptographicHash::Sha1);
    return QStringLiteral(".cvsave-") + QString::fromLatin1(digest.left(8).toHex()) + QLatin1Char('-');
}

int removeStaleTemporaries(const QString &target, std::chrono::seconds minimumAge)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QStringList candidates =
        folder.entryList({temporaryPrefixFor(target) + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString &name : candidates) {
        if (removeIfAbandoned(folder.filePath(name), minimumAge))
            ++removed;
    }
    return removed;
}

} // namespace corvanta
