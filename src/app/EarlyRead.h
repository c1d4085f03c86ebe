#pragma once

#include "document/NotesFile.h"

#include <QString>

#include <functional>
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

    // Starts reading `path` in `order`; `whenRead` is called on the reading
    // thread once the read has ended.
    void start(const QString &path, std::function<void()> whenRead = {}, SiblingOrder order = SiblingOrder::ByName);
    // True when `path` is being read, or has been, and the read was not yet
    // taken: false where no thread could be had.
    bool holds(const QString &path) const { return m_read.valid() && path == m_path; }
    // The notes of `path`: the early read's when it read that path (waiting
    // for it to end), else a read made now. The early read is given out or
    // dropped at the first call, so a later Open never gets an old read.
    LoadedNotes take(const QString &path, SiblingOrder order = SiblingOrder::ByName);

private:
    QString m_path;
    SiblingOrder m_order = SiblingOrder::ByName;
    std::future<LoadedNotes> m_read;
};

} // namespace corvanta
