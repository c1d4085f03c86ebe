#pragma once

#include <QtGlobal>

#include <functional>

namespace corvanta {

// Told how much of a long pass over the notes is done (in bytes of note
// bodies, out of `total`); answers false to stop the pass.
using ProgressCallback = std::function<bool(qint64 done, qint64 total)>;

// Calls a ProgressCallback now and then rather than at every note, so a
// callback that repaints costs nothing next to the pass itself.
class ProgressTicker {
public:
    ProgressTicker(const ProgressCallback &callback, qint64 total) : m_callback(callback), m_total(total) {}

    // Adds `bytes` to what is done; false once the callback asked to stop.
    bool advance(qint64 bytes)
    {
        m_done += bytes;
        if (!m_callback || m_done < m_nextReport)
            return true;
        m_nextReport = m_done + Step;
        return m_callback(m_done, m_total);
    }

private:
    static constexpr qint64 Step = 1 << 20;
    const ProgressCallback &m_callback;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_nextReport = 0;
};

} // namespace corvanta
