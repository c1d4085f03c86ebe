/*
 * Opens notes files only when they are regular files, and puts each refusal into words for the
 * user. openRegular() does the checks and returns a bare reason; the openRegularFile() overloads
 * turn that into a full sentence with the file's name. readNotesFileNative() builds on them to
 * read and stamp a file. Paths travel as native bytes beside a separate text for display, because
 * a name that is not valid text would not survive the conversion. The remaining functions judge
 * such names and entries without opening anything.
 */
#include "document/FileCheck.h"

#include "document/ProtectedNotes.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#endif

namespace corvanta {
namespace {

LoadError unreadable(const QString &shown, const QString &reason)
{
    return {LoadError::Unreadable,
            QCoreApplication::translate("FileCheck", "%1 could not be opened: %2.").arg(shown, reason)};
}

OpenRefusal cannotOpen(const QString &reason)
{
    return {LoadError::Unreadable, reason};
}

#ifndef Q_OS_WIN
// Takes the error by value, since the calls made while building a message may change errno.
OpenRefusal fromErrno(int error, const QString &shown)
{
    switch (error) {
    case ENOENT:
        // A name that came in as text with bytes that could not be decoded
        // names some other file; the one meant may well be there.
        if (shown.contains(QChar::ReplacementCharacter))
            return cannotOpen(QCoreApplication::translate("FileCheck",
                                                          "its name holds characters that cannot be read "
                                                          "(not valid in the system's encoding)"));
        // The one case here reported as Missing, so that callers can tell a file that is not there
        // from one that cannot be opened.
        return {LoadError::Missing, QCoreApplication::translate("FileCheck", "it does not exist")};
    case ELOOP:
        return cannotOpen(QCoreApplication::translate("FileCheck", "its symbolic links form a loop"));
    case ENOTDIR:
        return cannotOpen(QCoreApplication::translate("FileCheck", "a part of its path is not a folder"));
    default:
        return cannotOpen(QString::fromLocal8Bit(std::strerror(error)));
    }
}

OpenRefusal notRegular(mode_t mode)
{
    QString what;
    if (S_ISDIR(mode))
        what = QCoreApplication::translate("FileCheck", "it is a folder");
    else if (S_ISFIFO(mode))
        what = QCoreApplication::translate("FileCheck", "it is a FIFO");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        what = QCoreApplication::translate("FileCheck", "it is a device");
    else if (S_ISSOCK(mode))
        what = QCoreApplication::translate("FileCheck", "it is a socket");
    else
        what = QCoreApplication::translate("FileCheck", "it is a special file");
    return cannotOpen(what + QCoreApplication::translate("FileCheck", ", not a regular file"));
}
#endif

} // namespace

// An empty result means success, and `file` then owns the open descriptor. The reasons do not name
// the file; the caller adds that.
OpenRefusal openRegular(QFile &file, const QByteArray &nativePath, const QString &shown)
{
#ifndef Q_OS_WIN
    // The type is looked at first, so a device is never opened at all; the
    // second look at the open descriptor covers a name replaced in between,
    // and O_NONBLOCK keeps even that open from waiting for a FIFO's writer.
    struct stat st {};
    // stat() follows symbolic links, so a link to a regular file is accepted, a dangling one gives
    // ENOENT and a loop gives ELOOP.
    if (::stat(nativePath.constData(), &st) != 0)
        return fromErrno(errno, shown);
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fromErrno(errno, shown);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(st.st_mode);
    }
    // O_NONBLOCK was wanted for the open alone and is taken off again, so that reads behave as on
    // any other descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // AutoCloseHandle passes the descriptor to `file` only when this open succeeds; on failure it
    // is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotOpen(file.errorString());
    }
    return {};
#else
    Q_UNUSED(shown);
    const QString path = QFile::decodeName(nativePath);
    const QFileInfo info(path);
    // Here the checks go by name before the open, each with its own reason, as no errno is at hand
    // to tell the cases apart.
    if (!info.exists())
        return {LoadError::Missing, QCoreApplication::translate("FileCheck", "it does not exist")};
    if (info.isDir())
        return cannotOpen(QCoreApplication::translate("FileCheck", "it is a folder, not a regular file"));
    if (!info.isFile())
        return cannotOpen(QCoreApplication::translate("FileCheck", "it is not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return cannotOpen(file.errorString());
    return {};
#endif
}

LoadError openRegularFile(QFile &file, const QByteArray &nativePath, const QString &shown)
{
    const OpenRefusal refused = openRegular(file, nativePath, shown);
    // Has to come before the general test: a missing file is a refusal too and would otherwise be
    // reported as Unreadable.
    if (refused.kind == LoadError::Missing)
        return {LoadError::Missing, QCoreApplication::translate("FileCheck", "%1 does not exist.").arg(shown)};
    if (refused)
        return unreadable(shown, refused.reason);
    return {};
}

LoadError openRegularFile(QFile &file, const QString &path)
{
    return openRegularFile(file, QFile::encodeName(path), QDir::toNativeSeparators(path));
}

// True for an entry that is there but can never be opened as notes, such as a FIFO or a device.
// Folders and names that simply do not exist give false.
bool isUnopenableEntry(const QString &path)
{
#ifndef Q_OS_WIN
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) == 0)
        return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    // The path failed to resolve, yet something may stand there: a loop of links, or a name whose
    // bytes were lost in decoding. Other errors, such as a folder without access, give false.
    return errno == ELOOP || (errno == ENOENT && path.contains(QChar::ReplacementCharacter));
#else
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
#endif
}

// Decodes the name and encodes it again; only a name that comes back byte for byte can be passed
// around as text. In UTF-8 a lone byte FF decodes to U+FFFD, which encodes as EF BF BD, so the
// result is false.
bool nameIsRepresentable(const QByteArray &nativePath)
{
    return QFile::encodeName(QFile::decodeName(nativePath)) == nativePath;
}

QString unreadableNameMessage(const QByteArray &nativePath)
{
    return QCoreApplication::translate("FileCheck",
                                       "The name of %1 cannot be read: it is not valid text in the system's encoding.")
        .arg(QDir::toNativeSeparators(QFile::decodeName(nativePath)));
}

LoadedNotes readNotesFileNative(const QByteArray &nativePath, const SharedKey &key)
{
    QFile file;
    // The name is decoded for display only; the file is opened by its original bytes.
    if (LoadError refused = openRegularFile(file, nativePath, QFile::decodeName(nativePath))) {
        LoadedNotes result;
        result.error = std::move(refused);
        return result;
    }
    LoadedNotes notes = readPlainOrProtected(file, key);
    // Taken from the open descriptor and not from the path, so it describes the file that was read
    // even if another one has taken its name since.
    notes.stamp = stampOfDescriptor(file.handle());
    return notes;
}

} // namespace corvanta
