/*
 * Does file work inside one folder, addressing entries by bare name. Except on Windows, the
 * constructor opens the folder once and the methods hand that descriptor to the *at system calls,
 * so they keep reaching the same folder even if its path is renamed meanwhile; the destructor
 * closes it. On Windows there is no descriptor and each call builds a full path from the stored
 * one. Failures mostly come back as false or null, with the reason left in m_errno and m_error for
 * the caller to read before the next operation. The free functions at the end work out, read and
 * set permission modes without an open folder.
 */
#include "document/OpenFolder.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <new>

#ifdef Q_OS_WIN
#include <filesystem>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

#ifndef Q_OS_WIN
QByteArray native(const QString &name)
{
    return QFile::encodeName(name);
}

// Writes all of `bytes`, going on after a write cut short.
bool writeAll(int fd, const char *bytes, ssize_t size)
{
    // A write may take only part: if 65536 bytes are asked for and 40960 go out, the next round
    // starts at the remaining 24576. A result of 0 counts as failure, so the loop cannot spin
    // without progress.
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}

bool copyBytes(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(to, buffer, n))
            return false;
    }
}

// Opens the regular file `name` in the folder for reading, not through a
// link and without waiting for a FIFO's writer; -1 otherwise.
int openRegularIn(int folder, const QString &name, struct stat &st)
{
    const int fd = ::openat(folder, native(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after the close, which may change errno itself. Callers pass errno on through
        // failed(), so something that is not a regular file needs a reason of its own here.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The umask as /proc tells it (Linux 4.7 and later); -1 where it does not.
int umaskFromProc()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("Umask:")) {
            bool ok = false;
            // The value is octal: "0022" becomes 18, which is the mask 022. Trimming drops the
            // whitespace around the digits.
            const int mask = line.mid(6).trimmed().toInt(&ok, 8);
            return ok ? mask : -1;
        }
    }
    return -1;
}
#else
std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}

// Only the owner's write bit is looked at: 0444 gives a read-only file, while 0666 and 0600 both
// give a writable one.
QFileDevice::Permissions permissionsOfMode(int mode)
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200)
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    return permissions;
}
#endif

} // namespace

OpenFolder::OpenFolder(const QString &path) : m_path(path)
{
#ifndef Q_OS_WIN
    m_fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    // A folder that may be written but not listed is still one to save in
    // (only its flush to disk is then not to be had).
    if (m_fd < 0 && errno == EACCES)
        m_fd = ::open(native(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    if (m_fd < 0)
        failed();
#endif
}

OpenFolder::~OpenFolder()
{
#ifndef Q_OS_WIN
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool OpenFolder::isOpen() const
{
#ifndef Q_OS_WIN
    return m_fd >= 0;
#else
    return QFileInfo(m_path).isDir();
#endif
}

// Must run straight after the failing call, before anything else can change errno. It returns
// false so that callers can write `call == 0 || failed()`.
bool OpenFolder::failed()
{
#ifndef Q_OS_WIN
    m_errno = errno;
    m_error = QString::fromLocal8Bit(std::strerror(m_errno));
#endif
    return false;
}

QString OpenFolder::pathOf(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

FolderEntry OpenFolder::entry(const QString &name) const
{
    FolderEntry entry;
#ifndef Q_OS_WIN
    struct stat st {};
    // With AT_SYMLINK_NOFOLLOW a link is described itself, not its target. A name that cannot be
    // examined gives the entry as constructed, and no error is recorded.
    if (::fstatat(m_fd, native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return entry;
    entry.kind = S_ISREG(st.st_mode) ? FolderEntry::File
        : S_ISLNK(st.st_mode)        ? FolderEntry::Link
        : S_ISDIR(st.st_mode)        ? FolderEntry::Folder
                                     : FolderEntry::Other;
    entry.owner = uint(st.st_uid);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    entry.mode = int(st.st_mode & 07777);
#else
    const QFileInfo info(pathOf(name));
    // exists() follows links and is false for one whose target is gone, so links are asked about
    // separately. For the same reason isSymLink() comes first below.
    if (!info.exists() && !info.isSymLink())
        return entry;
    entry.kind = info.isSymLink() ? FolderEntry::Link
        : info.isDir()            ? FolderEntry::Folder
        : info.isFile()           ? FolderEntry::File
                                  : FolderEntry::Other;
    entry.mode = info.isWritable() ? 0666 : 0444;
#endif
    return entry;
}

std::unique_ptr<QFile> OpenFolder::createNew(const QString &name)
{
    auto file = std::make_unique<QFile>();
#ifndef Q_OS_WIN
    const QByteArray nativeName = native(name);
    // O_EXCL makes an existing name fail with EEXIST instead of being opened and overwritten. The
    // file starts readable by its owner alone; wider access has to be set afterwards.
    const int fd = ::openat(m_fd, nativeName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        failed();
        return nullptr;
    }
    bool opened = false;
    try {
        opened = file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    } catch (const std::bad_alloc &) {
        // Memory ran short: the new file goes again, and the descriptor
        // too unless the file took it (then it closes it itself).
        if (file->handle() < 0)
            ::close(fd);
        ::unlinkat(m_fd, nativeName.constData(), 0);
        throw;
    }
    if (!opened) {
        ::close(fd);
        ::unlinkat(m_fd, nativeName.constData(), 0);
        m_error = file->errorString();
        return nullptr;
    }
#else
    file->setFileName(pathOf(name));
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // QFile gives no errno, so a taken name is recognised by looking for it; 0 stands for
        // every other reason.
        m_errno = QFileInfo::exists(pathOf(name)) ? EEXIST : 0;
        m_error = file->errorString();
        return nullptr;
    }
#endif
    return file;
}

bool OpenFolder::link(const QString &from, const QString &to)
{
#ifndef Q_OS_WIN
    // An existing `to` is never replaced: linkat fails with EEXIST.
    return ::linkat(m_fd, native(from).constData(), m_fd, native(to).constData(), 0) == 0 || failed();
#else
    std::error_code code;
    std::filesystem::create_hard_link(fsPath(pathOf(from)), fsPath(pathOf(to)), code);
    m_errno = 0;
    m_error = QString::fromLocal8Bit(code.message());
    return !code;
#endif
}

bool OpenFolder::copy(const QString &from, const QString &to)
{
#ifndef Q_OS_WIN
    struct stat st {};
    const int in = openRegularIn(m_fd, from, st);
    if (in < 0)
        return failed();
    const int out = ::openat(m_fd, native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        failed();
        ::close(in);
        return false;
    }
    // The order matters: the copy stays at 0600 until its bytes are in, then takes the source's
    // mode, which fchmod sets regardless of the umask, and fsync comes last to cover both.
    bool copied = copyBytes(in, out) && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
    // Recorded before the closes below, which could overwrite errno.
    if (!copied)
        failed();
    ::close(in);
    // A write error may surface only at close, so that fails the copy too, but an earlier reason
    // is kept.
    if (::close(out) != 0 && copied)
        copied = failed();
    if (!copied)
        ::unlinkat(m_fd, native(to).constData(), 0);
    return copied;
#else
    QFile source(pathOf(from));
    if (!source.copy(pathOf(to))) {
        m_errno = 0;
        m_error = source.errorString();
        return false;
    }
    return true;
#endif
}

bool OpenFolder::rename(const QString &from, OpenFolder &toFolder, const QString &to)
{
#ifndef Q_OS_WIN
    // An existing `to` is replaced in one step. Both folders must be on the same file system, or
    // the call fails with EXDEV.
    return ::renameat(m_fd, native(from).constData(), toFolder.m_fd, native(to).constData()) == 0 || failed();
#else
    std::error_code code;
    std::filesystem::rename(fsPath(pathOf(from)), fsPath(toFolder.pathOf(to)), code);
    m_errno = 0;
    m_error = QString::fromLocal8Bit(code.message());
    return !code;
#endif
}

bool OpenFolder::remove(const QString &name)
{
#ifndef Q_OS_WIN
    return ::unlinkat(m_fd, native(name).constData(), 0) == 0 || failed();
#else
    return QFile::remove(pathOf(name));
#endif
}

// Returns at most `size` bytes, fewer when the file ends or a read fails sooner. A missing name, a
// link and an empty file all give an empty result.
QByteArray OpenFolder::readStart(const QString &name, qint64 size)
{
    QByteArray bytes;
#ifndef Q_OS_WIN
    struct stat st {};
    const int fd = openRegularIn(m_fd, name, st);
    if (fd < 0)
        return bytes;
    bytes.resize(size);
    qint64 done = 0;
    for (ssize_t n; done < size && (n = ::read(fd, bytes.data() + done, size_t(size - done))) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    ::close(fd);
#else
    const QFileInfo info(pathOf(name));
    QFile file(pathOf(name));
    if (info.isFile() && !info.isSymLink() && file.open(QIODevice::ReadOnly))
        bytes = file.read(size);
#endif
    return bytes;
}

void OpenFolder::sync()
{
#ifndef Q_OS_WIN
    ::fsync(m_fd);
#endif
}

int newFileMode()
{
#ifndef Q_OS_WIN
    int mask = umaskFromProc();
    if (mask < 0) {
        // umask() tells the mask only by replacing it, for the whole process, so this is the
        // fallback after /proc; the second call puts it back.
        mask = int(::umask(0));
        ::umask(mode_t(mask));
    }
    // With a mask of 022 this gives 0644.
    return 0666 & ~mask;
#else
    return 0666;
#endif
}

// Unlike entry(), this follows a link and reports its target's mode; -1 means it could not be
// read.
int modeOf(const QString &path)
{
#ifndef Q_OS_WIN
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
#else
    const QFileInfo info(path);
    return !info.exists() ? -1 : info.isWritable() ? 0666 : 0444;
#endif
}

bool setMode(QFileDevice &file, int mode)
{
#ifndef Q_OS_WIN
    return ::fchmod(file.handle(), mode_t(mode)) == 0;
#else
    return file.setPermissions(permissionsOfMode(mode));
#endif
}

// A missing file is created empty at 0600, so it is private before anything is written to it; an
// existing regular file keeps its content and is narrowed to 0600.
bool makePrivate(const QString &file)
{
#ifndef Q_OS_WIN
    const int fd = ::open(native(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        return ::close(fd) == 0;
    struct stat st {};
    return ::stat(native(file).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::chmod(native(file).constData(), 0600) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

bool makePrivateFolder(const QString &path)
{
#ifndef Q_OS_WIN
    // Each folder made here is closed to others from the start; the last
    // one is closed even when it was there, as an earlier version made it.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    struct stat st {};
    // The search starts at 1 to skip the root slash. For "/a/b/c" the rounds handle "/a", "/a/b"
    // and, once no slash is left, the whole path. Parents that already exist keep their mode.
    for (qsizetype slash = clean.indexOf(u'/', 1);; slash = clean.indexOf(u'/', slash + 1)) {
        const QByteArray part = native(slash < 0 ? clean : clean.left(slash));
        if (::mkdir(part.constData(), 0700) == 0)
            ::chmod(part.constData(), 0700); // whatever the umask took away
        else if (::stat(part.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        if (slash < 0)
            break;
    }
    return ::stat(native(clean).constData(), &st) == 0 &&
        ((st.st_mode & 07777) == 0700 || ::chmod(native(clean).constData(), 0700) == 0);
#else
    return QDir().mkpath(path);
#endif
}

} // namespace corvanta
