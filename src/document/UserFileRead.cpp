#include "document/UserFileRead.h"

#include "document/FileBuffer.h"
#include "document/FileCheck.h"
#include "document/NotesFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <new>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#include <QCoreApplication>
#endif

namespace corvanta {
namespace {

UserFileRead refused(const QString &reason, qint64 size = -1)
{
    UserFileRead read;
    read.size = size;
    read.refusal = reason;
    return read;
}

// Files whose contents the kernel makes up as they are read: their size says
// nothing (most say 0, some say terabytes), and a read of some of them waits
// or never ends. Nobody keeps a note in one.
bool onMadeUpFileSystem(int fd)
{
#ifdef Q_OS_LINUX
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9fa0UL:     // proc
    case 0x62656572UL: // sysfs
    case 0x64626720UL: // debugfs
    case 0x74726163UL: // tracefs
    case 0x73636673UL: // securityfs
    case 0x27e0ebUL:   // cgroup
    case 0x63677270UL: // cgroup2
    case 0x62656570UL: // configfs
    case 0xcafe4a11UL: // bpf
    case 0xde5e81e4UL: // efivarfs
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(fd);
    return false;
#endif
}

} // namespace

ReadLimit wholeNoteLimit()
{
    return {notesfile::MaxBodySize, QCoreApplication::translate("UserFileRead", "one note can hold")};
}

QString overLimitReason(qint64 size, const ReadLimit &limit)
{
    const QLocale locale;
    return QCoreApplication::translate("UserFileRead", "it is %1 bytes, more than the %2 bytes %3")
        .arg(locale.toString(size), locale.toString(limit.bytes), limit.what);
}

UserFileRead readUserFile(const QString &path, const ReadLimit &limit)
{
    QFile file;
    if (const OpenRefusal refusal = openRegular(file, QFile::encodeName(path), QDir::toNativeSeparators(path)))
        return refused(refusal.reason);
    if (onMadeUpFileSystem(file.handle()))
        return refused(QCoreApplication::translate("UserFileRead",
                                                   "it is made up by the system as it is read, not a stored file"));
    const qint64 size = file.size();
    if (size > limit.bytes) {
        UserFileRead read = refused(overLimitReason(size, limit), size);
        read.tooLarge = true;
        return read;
    }
    UserFileRead read;
    read.size = size;
    try {
        read.bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return refused(QCoreApplication::translate("UserFileRead", "there is not enough memory to read its %1 bytes")
                           .arg(QLocale().toString(size)),
                       size);
    }
    const qint64 got = readFully(file, read.bytes.data(), size);
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString(), size);
    // A file cut short meanwhile gives what it still had.
    read.bytes.truncate(qsizetype(got));
    return read;
}

} // namespace corvanta
