#include "passes/NoteSearch.h"

#include "document/ByteBuffer.h"
#include "document/NodeTree.h"
#include "document/Utf8.h"
#include "notebody/BodyTextScan.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANTA_SSE2 1
#endif
// Thirty-two places at a time where the processor has AVX2, asked at run
// time; the compiler is told to use it for that one function.
#if defined(CORVANTA_SSE2) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CORVANTA_AVX2 1
#define CORVANTA_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace corvanta {
namespace {

constexpr char32_t ObjectChar = 0xFFFC; // a separator line or a picture in the editor's text
constexpr char ParagraphBreak = '\n';   // joins the paragraphs of a body's text

// Appends `c` as UTF-8.
void appendChar(ByteBuffer &out, char32_t c)
{
    encodeUtf8(c, out.grow(utf8Length(c)));
}

// Simple case folding, one character to one. The folds of the Basic
// Multilingual Plane (which stay inside it) come from a table made once, with
// the characters that some other character folds to from a UTF-8 form of
// another length (U+212A KELVIN SIGN folds to "k", U+017F LONG S to "s").
struct FoldTable {
    std::unique_ptr<char16_t[]> fold = std::make_unique<char16_t[]>(0x10000);
    std::vector<bool> reachedFromOtherLength = std::vector<bool>(0x10000);

    FoldTable()
    {
        for (char32_t c = 0; c < 0x10000; ++c) {
            fold[c] = char16_t(QChar::toCaseFolded(c));
            if (utf8Length(fold[c]) != utf8Length(c))
                reachedFromOtherLength[fold[c]] = true;
        }
    }
    static const FoldTable &instance()
    {
        static const FoldTable table;
        return table;
    }
};

char32_t foldCase(char32_t c)
{
    return c < 0x10000 ? FoldTable::instance().fold[c] : QChar::toCaseFolded(c);
}

constexpr quint64 HighBits = 0x8080808080808080ULL;

// Lower-cases eight ASCII bytes at once.
inline quint64 lowerAscii8(quint64 x)
{
    constexpr quint64 Ones = 0x0101010101010101ULL;
    const quint64 atLeastA = x + Ones * (0x80 - 'A');
    const quint64 pastZ = x + Ones * (0x80 - 'Z' - 1);
    return x | (((atLeastA & ~pastZ) & HighBits) >> 2);
}

// Appends `utf8` case-folded; false when it is not valid UTF-8. Text is
// mostly ASCII, which is folded eight bytes at a time.
bool appendFolded(ByteBuffer &out, QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    const qsizetype start = out.size();
    // Room for the text folded to as many bytes, which is what ASCII does and
    // what almost every other character does.
    char *to = out.grow(utf8.size());
    while (p < end) {
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & HighBits)
                break;
            word = lowerAscii8(word);
            std::memcpy(to, &word, 8);
            p += 8;
            to += 8;
        }
        while (p < end && *p < 0x80) {
            // grow() made room for every byte of utf8; the analyzer does not follow it.
            // NOLINTNEXTLINE(clang-analyzer-core.NullDereference)
            *to++ = char(*p >= 'A' && *p <= 'Z' ? *p + ('a' - 'A') : *p);
            ++p;
        }
        if (p == end)
            break;
        char32_t c;
        const int length = decodeUtf8(p, end, c);
        if (length == 0) {
            out.resize(start);
            return false;
        }
        p += length;
        const char32_t folded = foldCase(c);
        if (utf8Length(folded) > length) {
            // A few characters fold to a longer form: make room for it.
            const qsizetype written = to - out.data();
            out.resize(written);
            out.grow(utf8Length(folded) + (end - p));
            to = out.data() + written;
        }
        to += encodeUtf8(folded, to);
    }
    out.resize(to - out.data());
    return true;
}

// The character ending just before `pos`, or U+FFFF when the bytes there are
// not one.
char32_t charBefore(const char *text, qsizetype pos)
{
    qsizetype start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    char32_t c = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(text + start);
    return decodeUtf8(p, reinterpret_cast<const unsigned char *>(text + pos), c) == pos - start ? c : 0xFFFF;
}

char32_t charAt(const char *text, qsizetype pos, qsizetype size)
{
    char32_t c = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    return decodeUtf8(p + pos, p + size, c) ? c : 0xFFFF;
}

// Finds a pattern of bytes. Where SSE2 is there (every x86-64), sixteen
// places are tried at once by comparing the pattern's first and last bytes,
// and only where both agree is the rest compared.
//
// A caseless finder looks through text that is not folded for a folded
// pattern whose first and last characters are ASCII and whose every
// character is matched only by characters of its own UTF-8 length: the
// first and last bytes are then tried in both cases, and the rest is
// compared character by character, folded.
class ByteFinder {
public:
    ByteFinder(QByteArrayView pattern, bool caseless) : m_pattern(pattern), m_caseless(caseless)
    {
        const char first = pattern.isEmpty() ? '\0' : pattern.front();
        const char last = pattern.isEmpty() ? '\0' : pattern.back();
        m_first[0] = m_first[1] = first;
        m_last[0] = m_last[1] = last;
        if (caseless) {
            m_first[1] = upperAscii(first);
            m_last[1] = upperAscii(last);
        }
#ifdef CORVANTA_SSE2
        for (int i = 0; i < 2; ++i) {
            m_firstBytes[i] = _mm_set1_epi8(m_first[i]);
            m_lastBytes[i] = _mm_set1_epi8(m_last[i]);
        }
#endif
    }

    // Whether a caseless finder finds every place of this folded pattern.
    static bool suitsCaseless(QByteArrayView folded)
    {
        if (folded.isEmpty() || uchar(folded.front()) >= 0x80 || uchar(folded.back()) >= 0x80)
            return false;
        const auto *p = reinterpret_cast<const unsigned char *>(folded.data());
        const auto *end = p + folded.size();
        while (p < end) {
            char32_t c;
            const int length = decodeUtf8(p, end, c);
            if (length == 0 || c >= 0x10000 || FoldTable::instance().reachedFromOtherLength[c])
                return false;
            p += length;
        }
        return true;
    }

    bool isAscii() const
    {
        return corvanta::isAscii(m_pattern);
    }

    // The first place at or after `from` where the pattern starts, or -1.
    qsizetype find(const char *text, qsizetype size, qsizetype from) const
    {
        const qsizetype m = m_pattern.size();
        if (m == 0 || size - from < m)
            return -1;
        const qsizetype last = size - m; // the last place the pattern fits
#ifdef CORVANTA_SSE2
        if (last - from + 1 >= Block)
            return findInBlocks(text, from, last);
        // Fewer places than a block (short runs of text are the most common
        // text): a copy padded with zeros takes one block.
        if (m <= PaddedPattern) {
            alignas(16) char padded[Block + PaddedPattern] = {};
            std::memcpy(padded, text + from, size_t(size - from));
            const qsizetype at = firstInBlock(padded, (1u << (last - from + 1)) - 1);
            return at >= 0 ? from + at : -1;
        }
#endif
        for (qsizetype i = from; i <= last; ++i) {
            if ((text[i] == m_first[0] || text[i] == m_first[1]) && matchesAt(text + i))
                return i;
        }
        return -1;
    }

private:
    static constexpr qsizetype Block = 16;
    static constexpr qsizetype WideBlock = 32;
    static constexpr qsizetype PaddedPattern = 48;

    static char upperAscii(char c)
    {
        return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
    }

#ifdef CORVANTA_SSE2
    // The first place in [from, last] where the pattern starts, tried a
    // block of places at a time; or -1.
    qsizetype findInBlocks(const char *text, qsizetype from, qsizetype last) const
    {
        qsizetype i = from;
#ifdef CORVANTA_AVX2
        static const bool hasAvx2 = __builtin_cpu_supports("avx2");
        if (hasAvx2) {
            if (const qsizetype at = findInWideBlocks(text, i, last); at >= 0)
                return at;
        }
#endif
        for (; i + Block - 1 <= last; i += Block) {
            if (const qsizetype at = firstInBlock(text + i, 0xFFFF); at >= 0)
                return i + at;
        }
        // The places left over are tried in one more block ending at the
        // last place, leaving out those tried already.
        if (i <= last) {
            const qsizetype base = last - (Block - 1);
            if (const qsizetype at = firstInBlock(text + base, 0xFFFFu << (i - base)); at >= 0)
                return base + at;
        }
        return -1;
    }
#endif

#ifdef CORVANTA_AVX2
    // The first place where the pattern starts in whole blocks of
    // thirty-two places from `i`, which is left at the first place not
    // tried; or -1.
    CORVANTA_TARGET_AVX2 qsizetype findInWideBlocks(const char *text, qsizetype &i, qsizetype last) const
    {
        const __m256i first[2] = {_mm256_set1_epi8(m_first[0]), _mm256_set1_epi8(m_first[1])};
        const __m256i lastBytes[2] = {_mm256_set1_epi8(m_last[0]), _mm256_set1_epi8(m_last[1])};
        const qsizetype tailOffset = m_pattern.size() - 1;
        for (; i + WideBlock - 1 <= last; i += WideBlock) {
            const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i));
            const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i + tailOffset));
            const __m256i atFirst =
                _mm256_or_si256(_mm256_cmpeq_epi8(first[0], head), _mm256_cmpeq_epi8(first[1], head));
            const __m256i atLast =
                _mm256_or_si256(_mm256_cmpeq_epi8(lastBytes[0], tail), _mm256_cmpeq_epi8(lastBytes[1], tail));
            for (unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_and_si256(atFirst, atLast))); mask;
                 mask &= mask - 1) {
                const qsizetype place = i + std::countr_zero(mask);
                if (matchesAt(text + place))
                    return place;
            }
        }
        return -1;
    }
#endif

#ifdef CORVANTA_SSE2
    // Of the sixteen places from `at` that `places` (one bit a place) lets
    // in, the first where the pattern starts, or -1. The bytes up to the
    // last place's end must be readable.
    qsizetype firstInBlock(const char *at, unsigned places) const
    {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + m_pattern.size() - 1));
        const __m128i atFirst =
            _mm_or_si128(_mm_cmpeq_epi8(m_firstBytes[0], head), _mm_cmpeq_epi8(m_firstBytes[1], head));
        const __m128i atLast = _mm_or_si128(_mm_cmpeq_epi8(m_lastBytes[0], tail), _mm_cmpeq_epi8(m_lastBytes[1], tail));
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(atFirst, atLast))) & places; mask;
             mask &= mask - 1) {
            const int place = std::countr_zero(mask);
            if (matchesAt(at + place))
                return place;
        }
        return -1;
    }
#endif

    // Whether the pattern's bytes stand at `at`, which has room for them.
    bool matchesAt(const char *at) const
    {
        const qsizetype m = m_pattern.size();
        if (!m_caseless)
            return std::memcmp(at, m_pattern.data(), size_t(m)) == 0;
        const auto *p = reinterpret_cast<const unsigned char *>(at);
        for (qsizetype j = 0; j < m;) {
            if (p[j] < 0x80) {
                const char lower = char(p[j] >= 'A' && p[j] <= 'Z' ? p[j] + ('a' - 'A') : p[j]);
                if (lower != m_pattern[j])
                    return false;
                ++j;
                continue;
            }
            char32_t c;
            const int length = decodeUtf8(p + j, p + m, c);
            char folded[4];
            if (length == 0 || encodeUtf8(foldCase(c), folded) != length ||
                std::memcmp(folded, m_pattern.data() + j, size_t(length)) != 0)
                return false;
            j += length;
        }
        return true;
    }

    QByteArrayView m_pattern;
    bool m_caseless;
    char m_first[2] = {};
    char m_last[2] = {};
#ifdef CORVANTA_SSE2
    // The same bytes in every lane, made once rather than for every block.
    __m128i m_firstBytes[2] = {};
    __m128i m_lastBytes[2] = {};
#endif
};

// Tells whether a body's text may hold the pattern. Its runs are copied into
// a small buffer that stays in the processor's cache and is searched each
// time it fills up, so the finder sweeps long stretches rather than one
// short run at a time, and a body's text is never gathered whole. A line
// break stands between paragraphs and for a separator line or a picture:
// the pattern holds none, so no place is found across them.
class CandidateScan final : public BodyTextSink {
public:
    // Patterns up to this long: a longer one would leave little room for text.
    static constexpr qsizetype LongestPattern = 1024;
    // A body found to hold the text is read in full, addresses checked, before it counts.
    static constexpr bool ChecksAddresses = false;

    CandidateScan(const ByteFinder &finder, qsizetype patternSize) : m_finder(finder), m_overlap(patternSize - 1) {}

    // False only when no place in the text matches.
    bool mayHold(QByteArrayView body)
    {
        if (const std::optional<bool> plain = plainMayHold(body))
            return *plain;
        m_found = false;
        m_used = 0;
        const bool read = scanBodyText(body, *this);
        if (read)
            searchBuffer();
        // The scan stops early only where a place is found.
        m_refused = !read && !m_found;
        return m_found;
    }
    // After mayHold(): the body's structure or text is not one decodeBody() reads.
    bool refused() const { return m_refused; }

    // The scan's calls.
    void paragraph(int) override { breakText(); }
    Q_ALWAYS_INLINE bool text(QByteArrayView utf8, const char *readableEnd) override
    {
        // Most runs are short: they are copied in whole chunks where the
        // memory the run lies in holds the chunks' last bytes and the buffer has room for them
        // (the bytes copied past the run are written over by what comes
        // next), in place in the scan. A fifth of the search went into
        // copying runs one call each.
        const qsizetype chunked = chunkedSize(utf8.size());
        if (utf8.size() < SearchedInPlace && m_used + chunked <= BufferSize && utf8.data() + chunked <= readableEnd)
            [[likely]] {
            copyInChunks(m_buffer + m_used, utf8.data(), utf8.size());
            m_used += utf8.size();
            return true;
        }
        return addText(utf8);
    }
    // A link's text, mostly a word or two, takes one copy of a few bytes
    // rather than a whole chunk: a link cuts a run in three, and the
    // chunks of its words made notes full of links a tenth slower to search.
    Q_ALWAYS_INLINE bool linkText(QByteArrayView utf8, const char *readableEnd)
    {
        if (utf8.size() <= ShortRun && m_used + ShortRun <= BufferSize && utf8.data() + ShortRun <= readableEnd)
            [[likely]] {
            std::memcpy(m_buffer + m_used, utf8.data(), ShortRun);
            m_used += utf8.size();
            return true;
        }
        return text(utf8, readableEnd);
    }
    void separator(int) override { breakText(); }
    void picture() override { breakText(); }
    // An attached file is found by its name, never by its bytes; the
    // pattern does not reach across the name's edges.
    void attachment(QByteArrayView name) override
    {
        breakText();
        text(name, name.data() + name.size());
        breakText();
    }

private:
    static constexpr qsizetype BufferSize = 16 * 1024;
    static constexpr qsizetype SearchedInPlace = 1024;
    static constexpr qsizetype ShortRun = 16;

    // A body held as text is its lines joined by line ends, which the
    // pattern never holds: its bytes are searched where they lie, in one
    // sweep. Text in another encoding than UTF-8 shares only its ASCII
    // with the pattern's bytes, so an ASCII pattern not found is not there
    // either; anything else is left to the scan. Empty: the scan decides.
    std::optional<bool> plainMayHold(QByteArrayView body)
    {
        if (body.isEmpty() || hasNativeSignature(body) || body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF"))
            return std::nullopt;
        m_refused = false;
        if (m_finder.find(body.data(), body.size(), 0) >= 0)
            return true;
        if (m_finder.isAscii() || isValidUtf8(body))
            return false;
        return std::nullopt;
    }

    // A long run, or one at the end of the body or of the buffer.
    Q_NEVER_INLINE bool addText(QByteArrayView utf8)
    {
        if (utf8.size() >= SearchedInPlace)
            return searchInPlace(utf8);
        while (!utf8.isEmpty()) {
            if (m_used == BufferSize && searchAndKeepEnd())
                return false; // nothing more to learn: stops the scan
            const qsizetype n = std::min(utf8.size(), BufferSize - m_used);
            std::memcpy(m_buffer + m_used, utf8.data(), size_t(n));
            m_used += n;
            utf8 = utf8.sliced(n);
        }
        return true;
    }

    // A long run is not worth copying: the buffer is searched with the
    // run's first bytes after it (for a place that starts before the run),
    // then the run where it lies, and the buffer goes on from its last bytes.
    bool searchInPlace(QByteArrayView run)
    {
        const qsizetype head = std::min(run.size(), m_overlap);
        if (m_used + head > BufferSize && searchAndKeepEnd())
            return false;
        std::memcpy(m_buffer + m_used, run.data(), size_t(head));
        m_used += head;
        if (searchBuffer() || (m_found = m_finder.find(run.data(), run.size(), 0) >= 0))
            return false;
        m_used = m_overlap;
        std::memcpy(m_buffer, run.data() + run.size() - m_overlap, size_t(m_overlap));
        return true;
    }

    void breakText()
    {
        if (m_used == BufferSize) {
            if (searchBuffer())
                return;
            m_used = 0; // no place goes on across the break
        }
        m_buffer[m_used++] = ParagraphBreak;
    }
    // Searches the buffer and keeps its last bytes, where a place may start
    // that goes on in the text that follows.
    bool searchAndKeepEnd()
    {
        if (searchBuffer())
            return true;
        std::memmove(m_buffer, m_buffer + m_used - m_overlap, size_t(m_overlap));
        m_used = m_overlap;
        return false;
    }
    bool searchBuffer()
    {
        m_found = m_found || m_finder.find(m_buffer, m_used, 0) >= 0;
        return m_found;
    }

    const ByteFinder &m_finder;
    const qsizetype m_overlap;
    qsizetype m_used = 0;
    bool m_found = false;
    bool m_refused = false;
    char m_buffer[BufferSize] = {};
};

// A first look at a body for a text that every hit holds, in place (see
// CandidateScan), which rules out most bodies of a rare text at once. The
// look pays only where most bodies hold no candidate: a common word is in
// nearly all of them, and each would be read twice. It is tried again now
// and then, as the bodies met change.
class FirstLook {
public:
    FirstLook(const ByteFinder &finder, qsizetype patternSize) : m_candidates(finder, patternSize) {}

    // How the body's hits come out when it holds no candidate (Done, or
    // Undecodable for a body that does not read); empty when it may hold
    // one or was not looked at.
    std::optional<BodyHits> rulesOut(QByteArrayView body)
    {
        if (!worthALook())
            return std::nullopt;
        ++m_looked;
        if (!m_candidates.mayHold(body))
            return m_candidates.refused() ? BodyHits::Undecodable : BodyHits::Done;
        ++m_held;
        return std::nullopt;
    }

private:
    bool worthALook()
    {
        constexpr int Sample = 64;
        if (m_looked < Sample || m_held * 2 < m_looked)
            return true;
        if (++m_skipped < 16 * Sample)
            return false;
        m_looked = m_held = m_skipped = 0;
        return true;
    }

    CandidateScan m_candidates;
    int m_looked = 0;  // bodies given the first look
    int m_held = 0;    // of those, the ones that held a candidate
    int m_skipped = 0; // bodies gathered since without a look
};

// The UTF-16 units of UTF-8 that is known to be valid.
int utf16Units(const char *utf8, qsizetype size)
{
    int units = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        units += int((c & 0xC0) != 0x80) + int(c >= 0xF0);
    }
    return units;
}

// Counts the editor's UTF-16 offsets along UTF-8 text (folded or not: a
// character and its fold take as many UTF-16 units), going only forward,
// so that the hits of a long paragraph are placed in one sweep.
class Utf16Counter {
public:
    void restart(qsizetype byte)
    {
        m_byte = byte;
        m_units = 0;
    }
    int unitsAt(const char *text, qsizetype byte)
    {
        if (byte > m_byte) {
            m_units += utf16Units(text + m_byte, byte - m_byte);
            m_byte = byte;
        }
        return m_units;
    }

private:
    qsizetype m_byte = 0;
    int m_units = 0;
};

// Whether the text around [begin, end) of `text` ends a word on both sides.
bool standsAlone(const char *text, qsizetype size, qsizetype begin, qsizetype end)
{
    return (begin == 0 || isWordDelimiter(charBefore(text, begin))) &&
        (end == size || isWordDelimiter(charAt(text, end, size)));
}

// A place in the editor's text of a paragraph, and a stretch of bytes of
// the text gathered for a search.
struct Span {
    int offset;
    int length;
};
struct TextRange {
    qsizetype begin;
    qsizetype end;
};

// Gathers a body's text: paragraphs joined by a line break, a separator
// line or a picture as the editor's object character, where each
// paragraph's text begins. The runs' UTF-8 is checked (or folded, which
// checks it), so a body that reads here is one that decodeBody() reads.
class TextGatherer final : public BodyTextSink {
public:
    explicit TextGatherer(bool fold) : m_fold(fold) {}

    bool gather(QByteArrayView body)
    {
        m_text.clear();
        m_starts.clear();
        // The runs' text is checked as a whole once gathered, in one sweep
        // of the checker rather than a call for every short run (see text()).
        return scanBodyText(body, *this) && (m_fold || isValidUtf8(m_text.view()));
    }
    bool gatherText(QStringView text)
    {
        m_text.clear();
        m_starts.assign(1, 0);
        const QByteArray utf8 = text.toUtf8();
        return this->text(utf8, nullptr);
    }

    const ByteBuffer &text() const { return m_text; }
    const std::vector<qsizetype> &starts() const { return m_starts; }

    // The scan's calls.
    void paragraph(int index) override
    {
        if (index > 0)
            m_text.append(&ParagraphBreak, 1);
        m_starts.push_back(m_text.size());
    }
    bool text(QByteArrayView utf8, const char *) override
    {
        if (m_fold)
            return appendFolded(m_text, utf8);
        // A run that starts inside a character could make a valid whole
        // with the run before; the whole is valid with each run then only
        // when every run starts a character.
        if (!utf8.isEmpty() && (static_cast<unsigned char>(utf8.front()) & 0xC0) == 0x80)
            return false;
        m_text.append(utf8.data(), utf8.size());
        return true;
    }
    void separator(int) override { appendChar(m_text, ObjectChar); }
    void picture() override { appendChar(m_text, ObjectChar); }
    // An attached file is found by its name, set apart as a word of its
    // own; the editor shows it as one character (see editorSpan()).
    void attachment(QByteArrayView name) override
    {
        const qsizetype begin = m_text.size();
        m_text.append(&ParagraphBreak, 1);
        text(name, nullptr);
        m_text.append(&ParagraphBreak, 1);
        m_attached.push_back({begin, m_text.size()});
    }
    const std::vector<TextRange> &attached() const { return m_attached; }

private:
    bool m_fold;
    ByteBuffer m_text;
    std::vector<qsizetype> m_starts;
    std::vector<TextRange> m_attached; // the attached files' names, in order
};

// Where [begin, end) of the gathered text stands in the editor's paragraph
// that begins at `start`, for a body with attached files: each name is the
// one character the editor shows for it, and a hit that touches a name
// takes in the whole of it. Attached files are rare, so this counts from
// the paragraph's start each time.
Span editorSpan(const char *text, qsizetype start, qsizetype begin, qsizetype end,
                const std::vector<TextRange> &attached)
{
    const auto place = [&](qsizetype at, bool isEnd) {
        int units = 0;
        qsizetype from = start;
        for (const TextRange &name : attached) {
            if (name.end <= start)
                continue;
            if (name.begin >= at)
                break;
            units += utf16Units(text + from, name.begin - from);
            if (at < name.end)
                return units + (isEnd ? 1 : 0);
            units += 1;
            from = name.end;
        }
        return units + utf16Units(text + from, at - from);
    };
    const int offset = place(begin, false);
    return Span{offset, place(end, true) - offset};
}

// Finds every hit of a text in one body in one sweep. Most bodies hold no
// candidate, which a scan of the runs in place tells at once; the text of
// the others is gathered once and searched from hit to hit, each hit placed
// in the editor's offsets as the sweep goes on.
class TextMatcher {
public:
    TextMatcher(const QByteArray &pattern, SearchOptions options)
        : m_pattern(pattern),
          m_options(options),
          m_foldText(!options.matchCase && !ByteFinder::suitsCaseless(pattern)),
          m_finder(pattern, !options.matchCase && !m_foldText),
          m_look(m_finder, pattern.size()),
          m_gatherer(m_foldText)
    {
    }

    BodyHits forEachHit(QByteArrayView body, SearchStart start, const HitSink &sink)
    {
        // Text that has to be folded first, or a very long pattern, is gathered at once.
        if (!m_foldText && m_pattern.size() <= CandidateScan::LongestPattern) {
            if (const std::optional<BodyHits> none = m_look.rulesOut(body))
                return *none;
        }
        if (!m_gatherer.gather(body))
            return BodyHits::Undecodable;
        return sweep(start, sink);
    }
    BodyHits forEachHitInText(QStringView text, const HitSink &sink)
    {
        if (!m_gatherer.gatherText(text))
            return BodyHits::Done;
        return sweep({}, sink);
    }

private:
    BodyHits sweep(SearchStart start, const HitSink &sink)
    {
        const std::vector<qsizetype> &starts = m_gatherer.starts();
        if (start.paragraph >= qsizetype(starts.size()))
            return BodyHits::Done;
        const char *text = m_gatherer.text().data();
        const qsizetype size = m_gatherer.text().size();
        size_t index = size_t(std::max(start.paragraph, 0));
        Utf16Counter counter;
        counter.restart(starts[index]);
        for (qsizetype from = starts[index]; from < size;) {
            const qsizetype begin = m_finder.find(text, size, from);
            if (begin < 0)
                break;
            const qsizetype end = begin + m_pattern.size();
            if (m_options.wholeWord && !standsAlone(text, size, begin, end)) {
                from = begin + 1;
                continue;
            }
            from = end;
            if (index + 1 < starts.size() && starts[index + 1] <= begin) {
                index = size_t(std::upper_bound(starts.begin(), starts.end(), begin) - starts.begin()) - 1;
                counter.restart(starts[index]);
            }
            int offset = 0;
            int length = 0;
            if (m_gatherer.attached().empty()) {
                offset = counter.unitsAt(text, begin);
                length = counter.unitsAt(text, end) - offset;
            } else {
                const Span shown = editorSpan(text, starts[index], begin, end, m_gatherer.attached());
                offset = shown.offset;
                length = shown.length;
            }
            if (int(index) == start.paragraph && offset < start.offset)
                continue;
            if (!sink(SearchHit{start.node, int(index), offset, length}))
                return BodyHits::Stopped;
        }
        return BodyHits::Done;
    }

    const QByteArray &m_pattern;
    SearchOptions m_options;
    // Most patterns are found in the text as it is; the others in text folded first.
    bool m_foldText;
    ByteFinder m_finder;
    FirstLook m_look;
    TextGatherer m_gatherer;
};

// A body's text as UTF-16, made piece by piece; it keeps its memory from
// body to body, and every append checks the room once.
class Utf16Text {
public:
    void clear() { m_size = 0; }
    qsizetype size() const { return m_size; }
    QStringView view() const { return {m_units.get(), m_size}; }
    void append(char32_t unit) // a character of the Basic Multilingual Plane
    {
        *room(1) = char16_t(unit);
        ++m_size;
    }

    // Appends UTF-8, checked as it is decoded: false where it is not valid
    // (what was appended is then of no use). ASCII, which most text is, goes
    // sixteen bytes at a time where SSE2 is there.
    bool appendUtf8(QByteArrayView utf8)
    {
        // A character takes no more units than bytes; a block may write
        // sixteen units past the last.
        char16_t *to = room(utf8.size() + 16);
        const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
        const auto *end = p + utf8.size();
        while (p < end) {
#ifdef CORVANTA_SSE2
            for (; end - p >= 16; p += 16, to += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                if (_mm_movemask_epi8(bytes) != 0)
                    break;
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 8), _mm_unpackhi_epi8(bytes, zero));
            }
            if (p == end)
                break;
#endif
            if (*p < 0x80) {
                *to++ = *p++;
                continue;
            }
            char32_t c = 0;
            const int length = decodeUtf8(p, end, c);
            if (length == 0)
                return false;
            p += length;
            if (QChar::requiresSurrogates(c)) {
                *to++ = QChar::highSurrogate(c);
                *to++ = QChar::lowSurrogate(c);
            } else {
                *to++ = char16_t(c);
            }
        }
        m_size = to - m_units.get();
        return true;
    }

private:
    // Room for `n` more units at the end.
    char16_t *room(qsizetype n)
    {
        if (m_size + n > m_capacity) {
            const qsizetype capacity = std::max(2 * m_capacity, m_size + n + 1024);
            auto units = std::make_unique_for_overwrite<char16_t[]>(size_t(capacity));
            std::copy_n(m_units.get(), m_size, units.get());
            m_units = std::move(units);
            m_capacity = capacity;
        }
        return m_units.get() + m_size;
    }

    std::unique_ptr<char16_t[]> m_units;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// ASCII text that every match of a regular expression holds, or empty: the
// plain characters it begins with (after a ^), read conservatively. An
// expression with an alternative anywhere has none; a character made
// optional by what follows it is left out; without match case, the run stops
// before a letter that PCRE2 matches to a character outside ASCII too (k, s
// and i: the Kelvin sign, the long s, the dotted capital I).
QByteArray textEveryMatchHolds(const QString &pattern, bool matchCase)
{
    constexpr qsizetype Shortest = 2; // a shorter text rules out too few bodies
    if (pattern.contains(u'|'))
        return {};
    const auto plain = [matchCase](QChar c) {
        if (c.unicode() >= 0x80)
            return false;
        if (!matchCase && QStringView(u"kKsSiI").contains(c))
            return false;
        return c.isLetterOrNumber() || QStringView(u" -_,;:'\"!@%&=<>/~").contains(c);
    };
    qsizetype begin = pattern.startsWith(u'^') ? 1 : 0;
    qsizetype end = begin;
    while (end < pattern.size() && plain(pattern[end]))
        ++end;
    if (end < pattern.size() && QStringView(u"?*{").contains(pattern[end]))
        --end;
    if (end - begin < Shortest)
        return {};
    // The first look takes no longer text; the start of it is held as well.
    end = std::min(end, begin + CandidateScan::LongestPattern);
    const QByteArray text = pattern.sliced(begin, end - begin).toLatin1();
    if (matchCase)
        return text;
    // Found without match case as a folded text is.
    const QByteArray folded = text.toLower();
    return ByteFinder::suitsCaseless(folded) ? folded : QByteArray();
}

// Runs a regular expression over each paragraph of a body, which is
// gathered once as the editor's text. A match that PCRE2 gives up on (its
// match limit, reached by a pattern that backtracks without end) stops the
// search: the next paragraph would take as long again.
class RegexMatcher final : public BodyTextSink {
public:
    explicit RegexMatcher(const QRegularExpression &regex, SearchOptions options)
        : m_regex(regex),
          m_options(options),
          m_held(textEveryMatchHolds(regex.pattern(), options.matchCase))
    {
        if (!m_held.isEmpty()) {
            m_finder.emplace(m_held, !options.matchCase);
            m_look.emplace(*m_finder, m_held.size());
        }
    }

    BodyHits forEachHit(QByteArrayView body, SearchStart start, const HitSink &sink)
    {
        // A body without the text every match holds is passed over unread.
        if (m_look) {
            if (const std::optional<BodyHits> none = m_look->rulesOut(body))
                return *none;
        }
        m_text.clear();
        m_starts.clear();
        if (!scanBodyText(body, *this))
            return BodyHits::Undecodable;
        m_starts.push_back(m_text.size() + 1); // past the last paragraph's end
        // The whole body in one run of matches (the expression is compiled
        // multi-line, so ^ and $ are still each paragraph's ends), which
        // saves a call for every paragraph without a hit. A match that goes
        // on past its paragraph's end is no hit: that paragraph is then
        // matched on its own, and the run goes on from the next.
        size_t index = size_t(std::max(start.paragraph, 0));
        if (index + 1 >= m_starts.size())
            return BodyHits::Done;
        qsizetype from = m_starts[index] + (int(index) == start.paragraph ? start.offset : 0);
        const QStringView text = m_text.view();
        // One iterator over the text. It is made here from valid UTF-8, so
        // PCRE2 is spared checking the whole text again at every match.
        while (from < text.size()) {
            QRegularExpressionMatchIterator matches = m_regex.globalMatch(
                text, from, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
            from = text.size();
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                if (!match.isValid())
                    return BodyHits::TooLong;
                const qsizetype begin = match.capturedStart();
                const qsizetype end = match.capturedEnd();
                while (m_starts[index + 1] <= begin)
                    ++index;
                const qsizetype paragraphStart = m_starts[index];
                const qsizetype paragraphEnd = m_starts[index + 1] - 1;
                if (end > paragraphEnd) {
                    const BodyHits found =
                        forEachHitIn(text.sliced(paragraphStart, paragraphEnd - paragraphStart), begin - paragraphStart,
                                     [&](qsizetype at, qsizetype length) {
                                         return sink(SearchHit{start.node, int(index), int(at), int(length)});
                                     });
                    if (found != BodyHits::Done)
                        return found;
                    from = paragraphEnd + 1;
                    break;
                }
                if (end == begin || (m_options.wholeWord && !standsAloneIn(text, begin, end)))
                    continue;
                if (!sink(SearchHit{start.node, int(index), int(begin - paragraphStart), int(end - begin)}))
                    return BodyHits::Stopped;
            }
            // An iterator that PCRE2 gave up on ends as if nothing more
            // matched, and says so only here.
            if (!matches.isValid())
                return BodyHits::TooLong;
        }
        return BodyHits::Done;
    }
    BodyHits forEachHitInText(QStringView text, const HitSink &sink)
    {
        return forEachHitIn(text, 0, [&](qsizetype offset, qsizetype length) {
            return sink(SearchHit{nullptr, 0, int(offset), int(length)});
        });
    }

    // The scan's calls.
    void paragraph(int index) override
    {
        if (index > 0)
            m_text.append(ParagraphBreak);
        m_starts.push_back(m_text.size());
    }
    bool text(QByteArrayView utf8, const char *) override { return m_text.appendUtf8(utf8); }
    void separator(int) override { m_text.append(ObjectChar); }
    void picture() override { m_text.append(ObjectChar); }
    // A pattern is matched against text only: an attached file is the one
    // character the editor shows for it.
    void attachment(QByteArrayView) override { m_text.append(ObjectChar); }

private:
    template <typename Found> BodyHits forEachHitIn(QStringView text, qsizetype from, Found found)
    {
        while (from <= text.size()) {
            const QRegularExpressionMatch match = m_regex.match(text, from);
            if (!match.isValid())
                return BodyHits::TooLong;
            if (!match.hasMatch())
                break;
            const qsizetype begin = match.capturedStart();
            const qsizetype end = match.capturedEnd();
            // An empty match is nothing to show or replace.
            from = end > begin ? end : begin + 1;
            if (end == begin || (m_options.wholeWord && !standsAloneIn(text, begin, end)))
                continue;
            if (!found(begin, end - begin))
                return BodyHits::Stopped;
        }
        return BodyHits::Done;
    }
    static bool standsAloneIn(QStringView text, qsizetype begin, qsizetype end)
    {
        return (begin == 0 || isWordDelimiter(text[begin - 1].unicode())) &&
            (end == text.size() || isWordDelimiter(text[end].unicode()));
    }

    const QRegularExpression &m_regex;
    SearchOptions m_options;
    const QByteArray m_held; // the text every match holds, or empty
    std::optional<ByteFinder> m_finder;
    std::optional<FirstLook> m_look;
    Utf16Text m_text;
    std::vector<qsizetype> m_starts;
};

} // namespace

namespace {

// A count as a translated text takes it (%n is an int).
int countArgument(qint64 count)
{
    return int(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

} // namespace

QString hitCountText(qint64 hits)
{
    return QCoreApplication::translate("NoteSearch", "%n hits", nullptr, countArgument(hits));
}

QString noteCountText(qint64 notes)
{
    return QCoreApplication::translate("NoteSearch", "%n notes", nullptr, countArgument(notes));
}

bool isWordDelimiter(char32_t c)
{
    switch (c) {
    case ' ':
    case '.':
    case ';':
    case ',':
    case ':':
    case '(':
    case ')':
    case '{':
    case '}':
    case '"':
    case '/':
    case '\\':
    case ParagraphBreak:
    case ObjectChar:
        return true;
    default:
        return QChar::isSpace(c);
    }
}

NoteSearch::NoteSearch(const QString &text, SearchOptions options) : m_options(options)
{
    if (text.size() > MaxPatternSize) {
        m_error = QCoreApplication::translate("NoteSearch", "The text to find is longer than %n characters.", nullptr,
                                              int(MaxPatternSize));
        return;
    }
    if (options.regularExpression) {
        setRegularExpression(text);
        return;
    }
    // A paragraph never holds a line break, and the editor's object character
    // stands for a picture or a line, not for text.
    m_canMatch = !text.isEmpty() && !text.contains(u'\n') && !text.contains(u'\r') &&
        !text.contains(QChar(QChar::ObjectReplacementCharacter));
    m_pattern = text.toUtf8();
    if (!options.matchCase) {
        // Folded exactly as the bodies' text is.
        ByteBuffer folded;
        appendFolded(folded, m_pattern);
        m_pattern = QByteArray(folded.data(), folded.size());
    }
}

NoteSearch::~NoteSearch() = default;

void NoteSearch::setRegularExpression(const QString &pattern)
{
    if (pattern.isEmpty())
        return;
    // Multi-line: a body's paragraphs are matched in one text (see RegexMatcher).
    QRegularExpression::PatternOptions flags =
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption;
    if (!m_options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    m_regex = std::make_unique<QRegularExpression>(pattern, flags);
    if (!m_regex->isValid()) {
        m_error = QCoreApplication::translate("NoteSearch", "The regular expression is not valid at %1: %2")
                      .arg(m_regex->patternErrorOffset() + 1)
                      .arg(m_regex->errorString());
        m_regex.reset();
        return;
    }
    m_regex->optimize();
    m_canMatch = true;
}

BodyHits NoteSearch::forEachHitInBody(QByteArrayView body, const HitSink &sink, int paragraph, int offset) const
{
    if (!m_canMatch)
        return BodyHits::Done;
    const SearchStart start{nullptr, paragraph, offset};
    if (m_regex) {
        RegexMatcher matcher(*m_regex, m_options);
        return matcher.forEachHit(body, start, sink);
    }
    TextMatcher matcher(m_pattern, m_options);
    return matcher.forEachHit(body, start, sink);
}

BodyHits NoteSearch::forEachHitInText(const QString &text, const HitSink &sink) const
{
    if (!m_canMatch)
        return BodyHits::Done;
    if (m_regex)
        return RegexMatcher(*m_regex, m_options).forEachHitInText(text, sink);
    return TextMatcher(m_pattern, m_options).forEachHitInText(text, sink);
}

SearchHit NoteSearch::findInBody(QByteArrayView body, int paragraph, int offset) const
{
    SearchHit first;
    forEachHitInBody(
        body,
        [&first](const SearchHit &hit) {
            first = hit;
            return false;
        },
        paragraph, offset);
    return first;
}

namespace {

// One matcher for a whole walk, of whichever kind the search is.
template <typename Matcher>
WalkResult walkNotes(Matcher &matcher, const std::vector<NoteBodyRef> &notes, const SearchStart &from,
                     const HitSink &sink, const WalkControl &control)
{
    WalkResult result;
    qint64 total = 0;
    for (const NoteBodyRef &note : control.progress ? notes : std::vector<NoteBodyRef>{})
        total += note.body.size();
    ProgressTicker ticker(control.progress, total);
    for (const NoteBodyRef &note : notes) {
        if (control.cancel && control.cancel->load(std::memory_order_relaxed)) {
            result.end = WalkEnd::Cancelled;
            return result;
        }
        const bool atStart = note.node == from.node;
        const SearchStart start{note.node, atStart ? from.paragraph : 0, atStart ? from.offset : 0};
        qint64 hits = 0;
        const auto count = [&](const SearchHit &hit) {
            ++hits;
            return sink(hit);
        };
        BodyHits found = BodyHits::Done;
        if (control.names && !atStart)
            found = matcher.forEachHitInText(note.name, [&](SearchHit hit) {
                hit.node = note.node;
                hit.paragraph = SearchHit::NameParagraph;
                return count(hit);
            });
        if (found == BodyHits::Done && control.text && !note.body.isEmpty())
            found = matcher.forEachHit(note.body, start, count);
        result.hits += hits;
        result.notes += hits > 0;
        switch (found) {
        case BodyHits::Done:
            break;
        case BodyHits::Undecodable:
            ++result.undecodable;
            break;
        case BodyHits::Stopped:
            result.end = WalkEnd::Stopped;
            return result;
        case BodyHits::TooLong:
            result.end = WalkEnd::TooLong;
            return result;
        }
        if (!ticker.advance(note.body.size())) {
            result.end = WalkEnd::Cancelled;
            return result;
        }
    }
    return result;
}

} // namespace

qint64 notesSize(const NodeTree &tree, const WalkRange &range)
{
    qint64 total = 0;
    for (const Node *node = range.first; node != range.end; node = tree.next(node)) {
        if (node->rec.isNote())
            total += node->Content.size();
    }
    return total;
}

WalkRange WalkRange::whole(const NodeTree &tree, const SearchStart &start)
{
    return WalkRange{start.node ? start.node : tree.first(), nullptr, start};
}

WalkRange WalkRange::subtree(const NodeTree &tree, Node *root)
{
    // The walk is in pre-order: the subtree ends where the next node after
    // the root's last descendant begins.
    const Node *last = root;
    while (last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    return WalkRange{root, tree.next(last), SearchStart{root}};
}

std::vector<NoteBodyRef> notesIn(const NodeTree &tree, const WalkRange &range, bool withNames)
{
    std::vector<NoteBodyRef> notes;
    for (Node *node = range.first; node != range.end; node = tree.next(node))
        notes.push_back(
            {node, node->rec.isNote() ? node->Content : QByteArray(), withNames ? node->rec.name() : QString()});
    return notes;
}

WalkResult NoteSearch::walk(const NodeTree &tree, const WalkRange &range, const HitSink &sink,
                            const WalkControl &control) const
{
    return walk(notesIn(tree, range), range.start, sink, control);
}

WalkResult NoteSearch::walk(const std::vector<NoteBodyRef> &notes, const SearchStart &start, const HitSink &sink,
                            const WalkControl &control) const
{
    if (!m_canMatch)
        return {};
    if (m_regex) {
        RegexMatcher matcher(*m_regex, m_options);
        return walkNotes(matcher, notes, start, sink, control);
    }
    TextMatcher matcher(m_pattern, m_options);
    return walkNotes(matcher, notes, start, sink, control);
}

SearchResult NoteSearch::find(const NodeTree &tree, const SearchStart &start, const ProgressCallback &progress) const
{
    SearchResult result;
    const WalkResult walked = walk(
        tree, WalkRange::whole(tree, start),
        [&result](const SearchHit &hit) {
            result.hit = hit;
            return false;
        },
        WalkControl{progress});
    result.cancelled = walked.end == WalkEnd::Cancelled;
    return result;
}

} // namespace corvanta
