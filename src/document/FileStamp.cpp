#include "document/FileStamp.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#endif

namespace corvanta {
namespace {

#ifndef Q_OS_WIN
FileStamp fromStat(const struct stat &st)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return stamp;
}
#endif

} // namespace

FileStamp stampOf(const QString &path)
{
#ifndef Q_OS_WIN
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return fromStat(st);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return stamp;
#endif
}

FileStamp stampOfDescriptor(int fd)
{
#ifndef Q_OS_WIN
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    return fromStat(st);
#else
    Q_UNUSED(fd);
    return {};
#endif
}

QString writeProtection(const QString &path)
{
#ifndef Q_OS_WIN
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // Root may write anything, so for root the mode alone says it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return QCoreApplication::translate("FileStamp", "the file is write-protected");
    // Where the folder is closed to this user the save fails anyway, for
    // the folder's reason; where it is open, a rename would replace a file
    // this user may not write.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) == 0 && ::access(native.constData(), W_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isWritable() ? QCoreApplication::translate("FileStamp", "the file is write-protected")
                                               : QString();
#endif
}

} // namespace corvanta

namespace corvanta {
namespace {

// The name with the links in its folder resolved, as far as the folder exists.
QString resolvedName(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

} // namespace

bool namesSameFile(const QString &a, const QString &b)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    constexpr Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    if (QString::compare(resolvedName(a), resolvedName(b), names) == 0)
        return true;
    const FileStamp first = stampOf(a);
    const FileStamp second = stampOf(b);
    // Where the system gives no file numbers (Windows here), names decide alone.
    return first.exists && second.exists && first.inode != 0 && first.device == second.device &&
        first.inode == second.inode;
}

} // namespace corvanta
