#include "document/PageTaker.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
constexpr bool CanTakeAhead = true;

quintptr pageSize()
{
    static const quintptr size = quintptr(::sysconf(_SC_PAGESIZE));
    return size;
}

// Takes the pages over [from, to) as a write would, without writing: the
// bytes the other thread has put there already stay as they are.
bool takePages(char *from, char *to)
{
    const quintptr start = quintptr(from) & ~(pageSize() - 1);
    return ::madvise(from - (quintptr(from) - start), quintptr(to) - start, MADV_POPULATE_WRITE) == 0;
}

// Gives back the whole pages over [from, to); their contents are not needed.
void givePagesBack(char *from, char *to)
{
    const quintptr start = (quintptr(from) + pageSize() - 1) & ~(pageSize() - 1);
    if (quintptr(to) > start)
        ::madvise(from + (start - quintptr(from)), quintptr(to) - start, MADV_DONTNEED);
}
#else
constexpr bool CanTakeAhead = false;
bool takePages(char *, char *)
{
    return false;
}
void givePagesBack(char *, char *) {}
#endif

} // namespace

PageTaker::PageTaker(char *begin, qint64 size) : m_begin(begin), m_size(size)
{
    if (!CanTakeAhead || size <= 0)
        return;
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: the writer takes the pages itself, as it would without us.
    }
}

PageTaker::~PageTaker()
{
    finish(m_size);
}

void PageTaker::writingUpTo(qint64 offset)
{
    // Only a new step wakes the thread: the writer lays in small bodies by
    // the thousand.
    const qint64 before = m_writing.load(std::memory_order_relaxed);
    if (offset / Step == before / Step)
        return;
    m_writing.store(offset, std::memory_order_release);
    m_writing.notify_one();
}

void PageTaker::finish(qint64 used)
{
    if (!m_thread.joinable())
        return;
    m_stop.store(true, std::memory_order_release);
    m_writing.fetch_add(1, std::memory_order_release);
    m_writing.notify_one();
    m_thread.join();
    if (m_taken > used)
        givePagesBack(m_begin + used, m_begin + m_taken);
}

void PageTaker::run()
{
    while (m_taken < m_size && !m_stop.load(std::memory_order_acquire)) {
        const qint64 writing = m_writing.load(std::memory_order_acquire);
        const qint64 limit = std::min(m_size, writing + Ahead);
        if (m_taken >= limit) {
            m_writing.wait(writing, std::memory_order_acquire);
            continue;
        }
        // Whole large pages at a time, from one boundary to the next.
        const quintptr at = quintptr(m_begin + m_taken);
        const qint64 toBoundary = qint64((at / Step + 1) * Step - at);
        const qint64 end = std::min(limit, m_taken + toBoundary);
        if (!takePages(m_begin + m_taken, m_begin + end))
            return; // the writer takes the rest itself
        m_taken = end;
    }
}

} // namespace corvanta
