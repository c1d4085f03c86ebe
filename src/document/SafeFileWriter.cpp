#include "document/SafeFileWriter.h"

#include "document/SaveTemporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

// The name as the system spells it. Built from the system's own bytes on
// POSIX: a wide string would go through the C library's locale, which throws
// on any name outside it (in the "C" locale, every non-ASCII name).
std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString systemReason(const std::error_code &code)
{
    return QString::fromLocal8Bit(code.message());
}

// The folder entry of a rename only becomes durable once the folder itself
// is flushed; without it a power cut can bring back the old name.
void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

QFileDevice::Permissions permissionsForNewFile()
{
#ifdef Q_OS_WIN
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
#endif
}

} // namespace

QString backupNameFor(const QString &fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot > slash)
        return fileName.left(dot) + QStringLiteral(".bak");
    return fileName + QStringLiteral(".bak");
}

SafeFileWriter::SafeFileWriter(const QString &target)
{
    // Writing through a symbolic link replaces the file it points to, not the link.
    m_target = saveTargetOf(target);
}

SafeFileWriter::~SafeFileWriter()
{
    if (m_file) {
        m_file->close();
        QFile::remove(m_tempPath);
    }
}

bool SafeFileWriter::fail(const QString &reason)
{
    m_error = reason;
    if (m_file) {
        m_file->close();
        QFile::remove(m_tempPath);
        m_file.reset();
    }
    return false;
}

bool SafeFileWriter::open()
{
    const QFileInfo info(m_target);
    if (info.isDir())
        return fail(QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(m_target)));
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("The folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));
    if (const QString protection = writeProtection(m_target); !protection.isEmpty()) {
        m_targetWriteProtected = true;
        return fail(protection);
    }

    removeStaleTemporaries(m_target);
    if (!createTemporary(folder + QLatin1Char('/') + temporaryPrefixFor(m_target)))
        return false;
    // The temporary file is private to its owner; the notes file gets the
    // permissions of the file it replaces, or those a new file would get.
    QFile::setPermissions(m_tempPath, info.exists() ? QFile::permissions(m_target) : permissionsForNewFile());
    return true;
}

bool SafeFileWriter::createTemporary(const QString &prefix)
{
#ifndef Q_OS_WIN
    // Made here rather than by QTemporaryFile so a failure keeps the system's
    // own reason. The lock marks the file as in use until the save ends, so
    // another save cleaning up debris leaves it alone.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            prefix + QString::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        }
        ::flock(fd, LOCK_EX | LOCK_NB);
        m_tempPath = candidate;
        m_file = std::make_unique<QFile>();
        if (!m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(m_file->errorString());
        }
        return true;
    }
    return fail(QStringLiteral("no unused temporary name in the folder"));
#else
    QTemporaryFile temp(prefix + QStringLiteral("XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open())
        return fail(temp.errorString());
    m_tempPath = temp.fileName();
    temp.close();
    m_file = std::make_unique<QFile>(m_tempPath);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(m_file->errorString());
    return true;
#endif
}

bool SafeFileWriter::syncToDisk()
{
    // A flush that got only part of the buffer out fails without a reason;
    // the second one either finishes or meets the system's own error (a full
    // disk, a size limit) and keeps it for the message.
    if (!m_file->flush() && !m_file->flush())
        return false;
#ifdef Q_OS_WIN
    return ::_commit(m_file->handle()) == 0;
#else
    return ::fsync(m_file->handle()) == 0;
#endif
}

void SafeFileWriter::makeBackup(const QString &backupPath)
{
    // The previous file stays in place until the rename below replaces it, so
    // the backup is a second name for it (or a copy where the file system has
    // no hard links), put in place with its own atomic rename.
    std::error_code code;
    // Staged under a short name of ours: the backup's own name plus a suffix
    // may not fit, and a staged copy left by a killed save is debris the
    // next save removes.
    const auto staged = fsPath(QFileInfo(m_target).absolutePath() + QLatin1Char('/')
                               + temporaryPrefixFor(m_target) + QStringLiteral("backup"));
    std::filesystem::remove(staged, code);
    std::filesystem::create_hard_link(fsPath(m_target), staged, code);
    if (code) {
        code.clear();
        std::filesystem::copy_file(fsPath(m_target), staged,
                                   std::filesystem::copy_options::overwrite_existing, code);
    }
    if (!code)
        std::filesystem::rename(staged, fsPath(backupPath), code);
    // When the backup already is a second name of the same file (a save cut
    // short after this step), the rename succeeds without moving anything and
    // the staged name would stay behind.
    std::error_code ignored;
    std::filesystem::remove(staged, ignored);
    if (code)
        m_backupFailed = true;
}

bool SafeFileWriter::commit(const QString &backupPath)
{
    if (!m_file)
        return false;
    if (m_file->error() != QFileDevice::NoError)
        return fail(m_file->errorString());
    errno = 0;
    if (!syncToDisk()) {
        const QString reason = m_file->error() != QFileDevice::NoError
            ? m_file->errorString() : QString::fromLocal8Bit(std::strerror(errno));
        return fail(reason);
    }
    // The rename below keeps the inode, size and modification time.
    m_written = stampOfDescriptor(m_file->handle());
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        return fail(m_file->errorString());

    if (!backupPath.isEmpty() && QFileInfo::exists(m_target))
        makeBackup(backupPath);

    std::error_code code;
    std::filesystem::rename(fsPath(m_tempPath), fsPath(m_target), code);
    if (code)
        return fail(systemReason(code));
    m_file.reset();
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

} // namespace corvanta
