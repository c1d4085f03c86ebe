#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace corvanta {

// A growing byte buffer for text made piece by piece. It keeps its memory
// when cleared, so one buffer serves a whole pass, and never fills memory it
// is about to overwrite. Plain appends cost a comparison and a copy, which
// matters where text is put together from millions of small pieces.
class ByteBuffer {
public:
    ByteBuffer() = default;
    // A buffer moved from is empty and holds no memory.
    ByteBuffer(ByteBuffer &&other) noexcept
        : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    ByteBuffer &operator=(ByteBuffer &&other) noexcept
    {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        return *this;
    }

    const char *data() const { return m_data.get(); }
    char *data() { return m_data.get(); }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QByteArrayView view() const { return {m_data.get(), m_size}; }
    void clear() { m_size = 0; }
    // Cuts the buffer to `size` bytes, which it holds.
    void resize(qsizetype size) { m_size = size; }

    void reserve(qsizetype capacity)
    {
        if (capacity > m_capacity)
            reallocate(capacity);
    }
    // Adds `n` bytes at the end and returns where they start, for the caller to fill.
    char *grow(qsizetype n)
    {
        if (m_size + n > m_capacity)
            reallocate(std::max(m_size + n, m_capacity * 2 + 4096));
        char *at = m_data.get() + m_size;
        m_size += n;
        return at;
    }
    void append(const char *bytes, qsizetype n) { std::memcpy(grow(n), bytes, size_t(n)); }
    void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }
    void append(char c) { *grow(1) = c; }

private:
    void reallocate(qsizetype capacity)
    {
        auto bigger = std::make_unique_for_overwrite<char[]>(size_t(capacity));
        if (m_size)
            std::memcpy(bigger.get(), m_data.get(), size_t(m_size));
        m_data = std::move(bigger);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

} // namespace corvanta
