#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace corvanta {

// Copies in whole chunks, for the millions of short runs of text a pass over
// all notes copies: a few moves each, where a call to memcpy costs more than
// the copy. The bytes up to the end of the last chunk are read from `from`
// and written to `to`, so both must have room for chunkedSize(n) bytes.
inline constexpr qsizetype CopyChunk = 128;
inline qsizetype chunkedSize(qsizetype n)
{
    return (n + CopyChunk - 1) & ~(CopyChunk - 1);
}
inline void copyInChunks(char *to, const char *from, qsizetype n)
{
    for (qsizetype at = 0; at < n; at += CopyChunk)
        std::memcpy(to + at, from + at, CopyChunk);
}

// A growing byte buffer for text made piece by piece. It keeps its memory
// when cleared, so one buffer serves a whole pass, and never fills memory it
// is about to overwrite. Plain appends cost a comparison and a copy, which
// matters where text is put together from millions of small pieces.
class ByteBuffer {
public:
    ByteBuffer() = default;
    // A buffer moved from is empty and holds no memory.
    ByteBuffer(ByteBuffer &&other) noexcept
        : m_data(std::move(other.m_data)),
          m_size(std::exchange(other.m_size, 0)),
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
        makeRoom(n);
        char *at = m_data.get() + m_size;
        m_size += n;
        return at;
    }
    void append(const char *bytes, qsizetype n) { std::memcpy(grow(n), bytes, size_t(n)); }
    void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }
    void append(char c) { *grow(1) = c; }
    // Appends `bytes`, copied in whole chunks where the memory they lie in
    // goes on to `readableEnd`.
    void appendRun(QByteArrayView bytes, const char *readableEnd)
    {
        const qsizetype chunked = chunkedSize(bytes.size());
        if (bytes.data() + chunked > readableEnd) {
            append(bytes);
            return;
        }
        makeRoom(chunked);
        copyInChunks(m_data.get() + m_size, bytes.data(), bytes.size());
        m_size += bytes.size();
    }

private:
    // Room for `n` more bytes, the capacity at least doubled when it grows.
    void makeRoom(qsizetype n)
    {
        if (m_size + n > m_capacity)
            reallocate(std::max(m_size + n, m_capacity * 2 + 4096));
    }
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
