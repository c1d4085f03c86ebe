#pragma once

#include <QSemaphore>
#include <QtGlobal>

#include <sodium.h>

#include <atomic>
#include <functional>

namespace corvanta {

// A job run on the envelopes' own threads (threads that never wait on
// anything), waited for by its owner.
class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob &) = delete;
    BackgroundJob &operator=(const BackgroundJob &) = delete;
    ~BackgroundJob() { wait(); }

    void start(std::function<void()> job);
    // Waits for the job started last: false when none was running.
    bool wait();

private:
    QSemaphore m_done;
    bool m_running = false;
};

// Opens a run of sealed chunks of one secretstream side by side. Each
// chunk's nonce follows from the one before it and that chunk's stored
// authenticator, so the state every chunk is opened with can be worked out
// from the sealed bytes alone before any of them is opened: the chunks then
// open on several threads, each proving itself as pull() always does.
class ChunkWindow {
public:
    using State = crypto_secretstream_xchacha20poly1305_state;

    struct Run {
        const unsigned char *sealed = nullptr;  // the chunks one after another
        unsigned char *plain = nullptr;         // where their plain bytes go
        State *states = nullptr;                // room for `count` states, in guarded memory
        qint64 chunkSize = 0;                   // plain bytes of every chunk but the stream's last
        qint64 plainSize = 0;                   // plain bytes of the whole run
        qint64 count = 0;                       // chunks in the run
        bool endsStream = false;                // the run's last chunk is the stream's last
        const unsigned char *firstAd = nullptr; // additional data of the run's first chunk
        qint64 firstAdSize = 0;
    };

    ChunkWindow() = default;
    ChunkWindow(const ChunkWindow &) = delete;
    ChunkWindow &operator=(const ChunkWindow &) = delete;
    ~ChunkWindow() { wait(); }

    // Starts opening `run` with `state` as pull() would have it for its
    // first chunk, and moves `state` on to what pull() leaves after the
    // last. Returns at once; the chunks open on threads that never wait.
    void start(const Run &run, State &state);
    // Waits until the run is open; returns how many chunks opened, in order,
    // with the tag their place asks for (the run's count when all did).
    qint64 wait();
    bool isStarted() const { return m_parts > 0; }
    const Run &run() const { return m_run; }

    // The state pull() leaves after a chunk that opened with `mac` as its
    // authenticator, worked out without opening it.
    static void advance(State &state, const unsigned char *mac);

private:
    void openChunks(qint64 from, qint64 to);

    Run m_run;
    qint64 m_parts = 0;
    QSemaphore m_done;
    std::atomic<qint64> m_firstBad{0};
};

} // namespace corvanta
