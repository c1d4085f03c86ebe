#include "app/EarlyRead.h"

namespace corvanta {

void EarlyRead::start(const QString &path)
{
    m_path = path;
    m_read = std::async(std::launch::async, [path] { return readNotesFile(path); });
}

LoadedNotes EarlyRead::take(const QString &path)
{
    if (m_read.valid()) {
        // Taken once, whatever the path: a file opened later is read afresh.
        std::future<LoadedNotes> read = std::move(m_read);
        if (path == m_path)
            return read.get();
    }
    return readNotesFile(path);
}

} // namespace corvanta
