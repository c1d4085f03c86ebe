#pragma once

// The yardstick of every load: a plain read of the whole cached file into a
// buffer whose pages are already in place, as `dd` does. It is the machine's
// limit for getting the bytes into a process. POSIX only.

#include "BenchTiming.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace corvanta::bench {

// Reads the whole file into `buffer` (sized to it); false on any failure.
inline bool readInto(const QString &path, QByteArray &buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    for (ssize_t got; done < buffer.size(); done += got) {
        got = ::read(fd, buffer.data() + done, size_t(buffer.size() - done));
        if (got <= 0)
            break;
    }
    ::close(fd);
    return done == buffer.size();
}

// The time of the plain read: a first read puts every page of the buffer in
// place, the second is timed. -1 when the file cannot be read.
inline Timing plainCachedRead(const QString &path)
{
    QByteArray buffer(qsizetype(QFileInfo(path).size()), Qt::Uninitialized);
    if (!readInto(path, buffer))
        return {};
    bool ok = false;
    const Timing time = timing([&] { ok = readInto(path, buffer); });
    return ok ? time : Timing{};
}

} // namespace corvanta::bench
