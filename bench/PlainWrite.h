#pragma once

// The yardstick of every write to disk: the same bytes written to a new file
// in large chunks, flushed to disk and closed, as `dd conv=fsync` does. POSIX
// only.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace corvanta::bench {

// What the writer is compared with: the same bytes to a new file in the same
// folder, in large chunks, flushed to disk and closed.
inline bool plainWrite(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    constexpr qsizetype Chunk = 8 << 20;
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(std::min(Chunk, bytes.size() - done)));
        ok = wrote > 0;
        done += ok ? wrote : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

} // namespace corvanta::bench
