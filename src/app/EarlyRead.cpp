#include "app/EarlyRead.h"

#include <system_error>

namespace corvanta {

void EarlyRead::start(const QString &path, std::function<void()> whenRead, SiblingOrder order)
{
    m_path = path;
    m_order = order;
    try {
        m_read = std::async(std::launch::async, [path, order, whenRead = std::move(whenRead)] {
            LoadedNotes notes = readNotesFile(path, {}, order);
            if (whenRead)
                whenRead();
            return notes;
        });
    } catch (const std::system_error &) {
        // No thread to be had: the file is read when it is opened, as without us.
    }
}

LoadedNotes EarlyRead::take(const QString &path, SiblingOrder order)
{
    if (m_read.valid()) {
        // Taken once, whatever the path: a file opened later is read afresh.
        std::future<LoadedNotes> read = std::move(m_read);
        if (path == m_path && order == m_order)
            return read.get();
    }
    return readNotesFile(path, {}, order);
}

} // namespace corvanta
