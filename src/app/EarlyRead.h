#pragma once

#include "document/NotesFile.h"

#include <QString>

#include <future>

namespace corvanta {

// Reads the notes file start-up will open on a second thread while the
// window is being built, so that opening a large file at start-up costs the
// longer of the two instead of both. The read is the same readNotesFile the
// Open command uses: the result, its errors and its file stamp are exactly
// those of a read made later.
class EarlyRead {
public:
    EarlyRead() = default;
    EarlyRead(const EarlyRead &) = delete;
    EarlyRead &operator=(const EarlyRead &) = delete;
    // A read nobody took is waited for and dropped.
    ~EarlyRead() = default;

    void start(const QString &path);
    // The notes of `path`: the early read's when it read that path (waiting
    // for it to end), else a read made now. The early read is given out or
    // dropped at the first call, so a later Open never gets an old read.
    LoadedNotes take(const QString &path);

private:
    QString m_path;
    std::future<LoadedNotes> m_read;
};

} // namespace corvanta
