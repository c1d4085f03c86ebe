#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

namespace corvanta {

// Takes the pages of a fresh block of memory on a second thread, a little
// ahead of where the block is being written. The system clears each new page
// before handing it out; for a file of hundreds of megabytes that clearing
// costs about as much as reading and parsing the file, and here it runs on
// another processor meanwhile. The pages' contents are never touched, so the
// two threads need no more agreement than how far the writing has got.
// Where the system cannot take pages in advance (before Linux 5.14, or
// elsewhere) nothing happens and the writer takes them as before.
class PageTaker {
public:
    // Starts taking the pages of [begin, begin + size).
    PageTaker(char *begin, qint64 size);
    PageTaker(const PageTaker &) = delete;
    PageTaker &operator=(const PageTaker &) = delete;
    ~PageTaker();

    // The block is about to be written up to `offset` (from its start).
    void writingUpTo(qint64 offset);
    // Stops the thread. Pages it took past `used` bytes are given back, so
    // taking ahead leaves nothing behind.
    void finish(qint64 used);

    // How far the taker keeps ahead of the writing: a few large pages, so
    // the peak memory of a load grows by no more than that.
    static constexpr qint64 Ahead = qint64(4) << 20;
    static constexpr qint64 Step = qint64(2) << 20;

private:
    void run();

    char *m_begin;
    qint64 m_size;
    std::atomic<qint64> m_writing{0};
    std::atomic<bool> m_stop{false};
    qint64 m_taken = 0; // the thread's own until it is joined
    std::thread m_thread;
};

} // namespace corvanta
