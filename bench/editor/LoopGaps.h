#pragma once

// The longest wait of the event loop while work goes on, for the editor
// benchmarks: a zero-interval timer fires on every turn of the loop, and the
// longest time between two firings is the longest the window would not have
// answered.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace corvanta::bench {

class LoopGaps {
public:
    LoopGaps()
    {
        m_turns.setInterval(0);
        QObject::connect(&m_turns, &QTimer::timeout, [this] { turn(); });
    }

    void start()
    {
        m_clock.start();
        m_lastTurn = 0;
        m_longest = 0;
        m_turns.start();
    }
    // Counts the wait since the last turn too.
    void stop()
    {
        turn();
        m_turns.stop();
    }

    // Seconds since start().
    double elapsed() const { return m_clock.nsecsElapsed() / 1e9; }
    double longest() const { return m_longest / 1e9; }

private:
    void turn()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_lastTurn);
        m_lastTurn = now;
    }

    QElapsedTimer m_clock;
    QTimer m_turns;
    qint64 m_lastTurn = 0;
    qint64 m_longest = 0;
};

} // namespace corvanta::bench
