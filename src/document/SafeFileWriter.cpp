#include "document/SafeFileWriter.h"

#include "document/FileStamp.h"
#include "document/OpenFolder.h"
#include "document/SaveTemporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#endif

namespace corvanta {
namespace {

// Tries of a new random name before giving up on a folder.
constexpr int NameAttempts = 100;

// A part of a name no one can know in advance, so no one can put a link
// there first.
QString randomPart()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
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

SafeFileWriter::SafeFileWriter(const QString &target, const SafeWriteOptions &options)
    : m_target(QFileInfo(target).absoluteFilePath()),
      m_options(options)
{
}

SafeFileWriter::~SafeFileWriter()
{
    removeTemporary();
}

void SafeFileWriter::removeTemporary()
{
    if (m_file) {
        m_file->close();
        m_folder->remove(m_tempName);
        m_file.reset();
    }
}

bool SafeFileWriter::fail(const QString &reason)
{
    m_error = reason;
    removeTemporary();
    return false;
}

bool SafeFileWriter::resolveTarget()
{
    // A link the program did not ask the user about is replaced, not followed.
    if (!m_options.followChosenLink || !QFileInfo(m_target).isSymLink())
        return true;
#ifndef Q_OS_WIN
    // The file it leads to is written only when it is the user's own: a link
    // to another user's file is no reason to replace that file.
    const QString resolved = saveTargetOf(m_target);
    struct stat st {};
    if (::stat(QFile::encodeName(resolved).constData(), &st) != 0)
        return fail(QCoreApplication::translate("SafeFileWriter", "%1 is a symbolic link to %2, which does not exist")
                        .arg(shown(m_target), shown(resolved)));
    if (st.st_uid != ::geteuid())
        return fail(
            QCoreApplication::translate("SafeFileWriter", "%1 is a symbolic link to %2, which belongs to another user")
                .arg(shown(m_target), shown(resolved)));
    m_target = resolved;
#else
    m_target = saveTargetOf(m_target);
#endif
    return true;
}

bool SafeFileWriter::open()
{
    if (!resolveTarget())
        return false;
    const QFileInfo info(m_target);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(QCoreApplication::translate("SafeFileWriter", "The folder %1 does not exist").arg(shown(folder)));
    m_folder = std::make_unique<OpenFolder>(folder);
    if (!m_folder->isOpen())
        return fail(m_folder->errorString());
    m_name = info.fileName();
    const FolderEntry existing = m_folder->entry(m_name);
    if (existing.kind == FolderEntry::Folder)
        return fail(QCoreApplication::translate("SafeFileWriter", "%1 is a folder").arg(shown(m_target)));
    if (existing.kind == FolderEntry::File) {
        if (const QString protection = writeProtection(m_target); !protection.isEmpty()) {
            m_targetWriteProtected = true;
            return fail(protection);
        }
    }

    removeStaleTemporaries(m_target);
    if (!createTemporary())
        return false;
    // The temporary file is private to its owner until it has its own mode.
    if (!setMode(*m_file, modeFor(existing)))
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

int SafeFileWriter::modeFor(const FolderEntry &existing) const
{
    if (m_options.privateToUser)
        return 0600;
    if (!m_options.permissionsOf.isEmpty()) {
        if (const int mode = modeOf(m_options.permissionsOf); mode >= 0)
            return mode & 0777;
    }
    return existing.kind == FolderEntry::File ? existing.mode : newFileMode();
}

bool SafeFileWriter::createTemporary()
{
    // Made here rather than by QTemporaryFile so a failure keeps the system's
    // own reason.
    const QString prefix = temporaryPrefixFor(m_target);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString name = prefix + randomPart();
        m_file = m_folder->createNew(name);
        if (m_file) {
            m_tempName = name;
#ifndef Q_OS_WIN
            // The lock marks the file as in use until the save ends, so
            // another save cleaning up debris leaves it alone.
            ::flock(m_file->handle(), LOCK_EX | LOCK_NB);
#endif
            return true;
        }
        if (m_folder->error() != EEXIST)
            return fail(m_folder->errorString());
    }
    return fail(QCoreApplication::translate("SafeFileWriter", "no unused temporary name in the folder"));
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
    // no hard links), staged under a new name of ours (short: the backup's
    // own name plus a suffix may not fit; left by a killed save, it is debris
    // the next save removes) and put in place with its own atomic rename.
    const QFileInfo backup(backupPath);
    OpenFolder backupFolder(backup.absolutePath());
    const QString prefix = temporaryPrefixFor(m_target) + QStringLiteral("backup-");
    QString staged;
    for (int attempt = 0; attempt < NameAttempts && staged.isEmpty(); ++attempt) {
        const QString name = prefix + randomPart();
        if (m_folder->link(m_name, name) || (m_folder->error() != EEXIST && m_folder->copy(m_name, name)))
            staged = name;
        else if (m_folder->error() != EEXIST)
            break;
    }
    if (staged.isEmpty() || !m_folder->rename(staged, backupFolder, backup.fileName()))
        m_backupFailed = true;
    // When the backup already is a second name of the same file (a save cut
    // short after this step), the rename succeeds without moving anything and
    // the staged name would stay behind.
    if (!staged.isEmpty())
        m_folder->remove(staged);
}

bool SafeFileWriter::commit(const QString &backupPath)
{
    if (!m_file)
        return false;
    if (m_file->error() != QFileDevice::NoError)
        return fail(m_file->errorString());
    errno = 0;
    if (!syncToDisk()) {
        const QString reason = m_file->error() != QFileDevice::NoError ? m_file->errorString()
                                                                       : QString::fromLocal8Bit(std::strerror(errno));
        return fail(reason);
    }
    // The rename below keeps the inode, size and modification time.
    m_written = stampOfDescriptor(m_file->handle());
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        return fail(m_file->errorString());

    if (!backupPath.isEmpty() && m_folder->entry(m_name).kind == FolderEntry::File)
        makeBackup(backupPath);

    // By name within the folder: a link that came to the name is replaced.
    if (!m_folder->rename(m_tempName, *m_folder, m_name))
        return fail(m_folder->errorString());
    m_file.reset();
    // The folder entry of a rename only becomes durable once the folder
    // itself is flushed; without it a power cut can bring back the old name.
    m_folder->sync();
    return true;
}

} // namespace corvanta
