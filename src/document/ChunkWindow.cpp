/*
 * Opens a run of sealed chunks on several pool threads. start() first walks the run in order,
 * working out from the stored authenticators the state each chunk needs, then splits the run into
 * parts that openChunks() works through independently. The parts share m_firstBad, the lowest
 * chunk known to have failed, and release m_done as they end; wait() collects those releases
 * before it reports the result.
 */
#include "document/ChunkWindow.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace corvanta {
namespace {

// libsodium's stream nonce: a little-endian chunk counter, then bytes into
// which every chunk's authenticator is folded.
constexpr size_t CounterBytes = 4;
constexpr size_t FoldedBytes = 8;
static_assert(CounterBytes + FoldedBytes == sizeof(ChunkWindow::State::nonce));

constexpr qint64 Abytes = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr qint64 MacBytes = 16;
// Below this much a thread of its own costs more than it saves.
constexpr qint64 PartBytes = qint64(512) << 10;

// Threads of their own, kept between windows and files: making a thread
// for each window costs more in the kernel than opening its chunks.
QThreadPool &openers()
{
    static QThreadPool pool;
    return pool;
}

qint64 plainOf(const ChunkWindow::Run &run, qint64 chunk)
{
    return std::min(run.chunkSize, run.plainSize - chunk * run.chunkSize);
}

// A sealed chunk is one tag byte, the text and a 16-byte authenticator, 17 bytes more than its
// plain size. With chunks of 65536 bytes, the first one's authenticator starts at 65536 + 17 - 16
// = 65537.
const unsigned char *macOf(const ChunkWindow::Run &run, qint64 chunk)
{
    return run.sealed + chunk * (run.chunkSize + Abytes) + plainOf(run, chunk) + Abytes - MacBytes;
}

} // namespace

void BackgroundJob::start(std::function<void()> job)
{
    // Waiting first keeps one release of m_done to one acquire, as m_running can stand for a
    // single job only.
    wait();
    m_running = true;
    openers().start([this, job = std::move(job)] {
        job();
        m_done.release();
    });
}

bool BackgroundJob::wait()
{
    if (!m_running)
        return false;
    m_done.acquire();
    m_running = false;
    return true;
}

void ChunkWindow::advance(State &state, const unsigned char *mac)
{
    unsigned char *counter = state.nonce;
    unsigned char *folded = state.nonce + CounterBytes;
    for (size_t i = 0; i < FoldedBytes; ++i)
        folded[i] ^= mac[i];
    sodium_increment(counter, CounterBytes);
    // The counter has wrapped round to zero, where the stream changes its key.
    if (sodium_is_zero(counter, CounterBytes))
        crypto_secretstream_xchacha20poly1305_rekey(&state);
}

void ChunkWindow::start(const Run &run, State &state)
{
    wait();
    m_run = run;
    m_firstBad = run.count;
    for (qint64 i = 0; i < run.count; ++i) {
        run.states[i] = state;
        advance(state, macOf(run, i));
    }
    // With chunks of 65536 bytes a part holds at least 8 of them, so 20 chunks make 3 parts,
    // threads permitting, with a step of 7: 0 to 7, 7 to 14 and 14 to 20. An empty run still gets
    // one part, which does nothing.
    const qint64 perPart = std::max<qint64>(1, PartBytes / std::max<qint64>(run.chunkSize, 1));
    m_parts = std::clamp<qint64>((run.count + perPart - 1) / perPart, 1, QThread::idealThreadCount());
    const qint64 step = (run.count + m_parts - 1) / m_parts;
    for (qint64 part = 0; part < m_parts; ++part) {
        const qint64 from = part * step;
        const qint64 to = std::min(run.count, from + step);
        openers().start([this, from, to] {
            openChunks(from, to);
            m_done.release();
        });
    }
}

qint64 ChunkWindow::wait()
{
    if (m_parts == 0)
        return m_firstBad;
    m_done.acquire(int(m_parts));
    m_parts = 0;
    return m_firstBad;
}

void ChunkWindow::openChunks(qint64 from, qint64 to)
{
    // Chunks past a known failure are skipped. The relaxed read only saves work: a stale value
    // means a chunk opened needlessly.
    for (qint64 i = from; i < to && i < m_firstBad.load(std::memory_order_relaxed); ++i) {
        // A copy, because pull() changes the state it is given; it holds key material and is wiped
        // after use.
        State local = m_run.states[i];
        unsigned char tag = 0;
        const bool last = m_run.endsStream && i == m_run.count - 1;
        const bool opened =
            crypto_secretstream_xchacha20poly1305_pull(
                &local, m_run.plain + i * m_run.chunkSize, nullptr, &tag, m_run.sealed + i * (m_run.chunkSize + Abytes),
                static_cast<unsigned long long>(plainOf(m_run, i) + Abytes), i == 0 ? m_run.firstAd : nullptr,
                static_cast<unsigned long long>(i == 0 ? m_run.firstAdSize : 0)) == 0 &&
            tag ==
                (last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                      : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        sodium_memzero(&local, sizeof local);
        if (!opened) {
            qint64 seen = m_firstBad.load();
            // Keeps the lowest failure: if parts fail at 9 and 4, 4 stays whichever comes first,
            // as a failed exchange reloads seen.
            while (i < seen && !m_firstBad.compare_exchange_weak(seen, i)) {
            }
            return;
        }
    }
}

} // namespace corvanta
