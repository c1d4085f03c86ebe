#include "document/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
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
    const QFileInfo info(target);
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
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

    QTemporaryFile temp(folder + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open())
        return fail(temp.errorString());
    m_tempPath = temp.fileName();
    temp.close();

    m_file = std::make_unique<QFile>(m_tempPath);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(m_file->errorString());
    if (info.exists())
        m_file->setPermissions(QFile::permissions(m_target));
    return true;
}

bool SafeFileWriter::syncToDisk()
{
    if (!m_file->flush())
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
    const auto staged = fsPath(backupPath + QStringLiteral(".tmp~"));
    std::filesystem::remove(staged, code);
    std::filesystem::create_hard_link(fsPath(m_target), staged, code);
    if (code) {
        code.clear();
        std::filesystem::copy_file(fsPath(m_target), staged,
                                   std::filesystem::copy_options::overwrite_existing, code);
    }
    if (!code)
        std::filesystem::rename(staged, fsPath(backupPath), code);
    if (code) {
        std::error_code ignored;
        std::filesystem::remove(staged, ignored);
        m_backupFailed = true;
    }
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
