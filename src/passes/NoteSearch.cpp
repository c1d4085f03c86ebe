#include "passes/NoteSearch.h"

#include "document/ByteBuffer.h"
#include "document/NodeTree.h"
#include "document/Utf8.h"
#include "notebody/BodyTextScan.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

struct Span {
    int offset;
    int length;
};

// A paragraph's text as it is searched: the editor's, where objects are one
// character, but an attached file's name stands for it, between line breaks. The names' places
// go to `names`, to turn a place found back into the editor's (editorSpan).
QString paragraphText(const Paragraph &paragraph, std::vector<Span> &names)
{
    QString text;
    names.clear();
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item)) {
            text += run->text;
        } else if (const auto *attached = std::get_if<Attachment>(&item)) {
            // Set apart as a word of its own, as BodyMatcher sets it.
            names.push_back(Span{int(text.size()), int(attached->name.size()) + 2});
            text += u'\n' + attached->name + u'\n';
        } else {
            text += QChar(QChar::ObjectReplacementCharacter);
        }
    }
    return text;
}

// A place in paragraphText() as the editor counts it: a name is its one
// object character, and a place that touches a name takes in the whole object.
Span editorSpan(Span found, const std::vector<Span> &names)
{
    const auto editorPlace = [&names](int place, bool end) {
        int shift = 0;
        for (const Span &name : names) {
            if (place <= name.offset)
                break;
            if (place < name.offset + name.length)
                return name.offset - shift + (end ? 1 : 0);
            shift += name.length - 1;
        }
        return place - shift;
    };
    const int start = editorPlace(found.offset, false);
    return Span{start, editorPlace(found.offset + found.length, true) - start};
}

// The UTF-16 span of `text` whose (folded) UTF-8 form is the bytes [from, to).
std::optional<Span> utf16Span(const QString &text, qsizetype from, qsizetype to, bool folded)
{
    qsizetype bytes = 0;
    int start = -1;
    for (qsizetype i = 0;;) {
        if (bytes == from)
            start = int(i);
        if (bytes == to && start >= 0)
            return Span{start, int(i) - start};
        if (bytes > to || i == text.size())
            return std::nullopt;
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            i += 1;
        }
        bytes += utf8Length(folded ? foldCase(c) : c);
    }
}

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
        m_found = false;
        m_used = 0;
        if (scanBodyText(body, *this))
            searchBuffer();
        return m_found;
    }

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
    char m_buffer[BufferSize] = {};
};

// Finds the pattern in one body at a time. Most bodies hold no candidate,
// which a scan of the runs in place tells at once. The text of the others
// goes into one buffer (paragraphs joined by a line break) searched in one
// sweep, and only a candidate there is decoded fully, to confirm the body
// reads and to turn the place into the editor's offsets.
class BodyMatcher final : public BodyTextSink {
public:
    BodyMatcher(const QByteArray &pattern, SearchOptions options)
        : m_pattern(pattern),
          m_options(options),
          m_foldText(!options.matchCase && !ByteFinder::suitsCaseless(pattern)),
          m_finder(pattern, !options.matchCase && !m_foldText),
          m_candidates(m_finder, pattern.size())
    {
    }

    SearchHit find(QByteArrayView body, int startParagraph, int startOffset)
    {
        // Text that has to be folded first, or a very long pattern, is gathered at once.
        if (!m_foldText && m_pattern.size() <= CandidateScan::LongestPattern && !m_candidates.mayHold(body))
            return {};
        m_text.clear();
        m_starts.clear();
        if (!scanBodyText(body, *this))
            return {};
        if (startParagraph >= qsizetype(m_starts.size()))
            return {};
        const char *text = m_text.data();
        const qsizetype size = m_text.size();
        qsizetype from = m_starts[size_t(std::max(startParagraph, 0))];
        std::optional<DecodedBody> decoded;
        int textParagraph = -1;
        QString paragraph;
        std::vector<Span> names; // of the attached files in `paragraph`
        while (from < size) {
            const qsizetype begin = m_finder.find(text, size, from);
            if (begin < 0)
                return {};
            const qsizetype end = begin + m_pattern.size();
            from = begin + 1;
            if (m_options.wholeWord &&
                ((begin > 0 && !isWordDelimiter(charBefore(text, begin))) ||
                 (end < size && !isWordDelimiter(charAt(text, end, size)))))
                continue;
            const int index = int(std::upper_bound(m_starts.begin(), m_starts.end(), begin) - m_starts.begin()) - 1;
            if (!decoded) {
                decoded = decodeBody(body);
                if (!decoded->ok() || decoded->body.paragraphs.size() != m_starts.size())
                    return {};
            }
            if (index != textParagraph) {
                paragraph = paragraphText(decoded->body.paragraphs[size_t(index)], names);
                textParagraph = index;
            }
            const qsizetype base = m_starts[size_t(index)];
            const auto span = utf16Span(paragraph, begin - base, end - base, m_foldText);
            if (!span)
                continue;
            const Span shown = editorSpan(*span, names);
            if (index == startParagraph && shown.offset < startOffset)
                continue;
            return SearchHit{nullptr, index, shown.offset, shown.length};
        }
        return {};
    }

    // The scan's calls.
    void paragraph(int index) override
    {
        if (index > 0)
            m_text.append(&ParagraphBreak, 1);
        m_starts.push_back(m_text.size());
    }
    bool text(QByteArrayView utf8, const char *) override
    {
        if (m_foldText)
            return appendFolded(m_text, utf8);
        // Checked only where a candidate is found: the full decode refuses a
        // body with bad text there.
        m_text.append(utf8.data(), utf8.size());
        return true;
    }
    void separator(int) override { appendChar(m_text, ObjectChar); }
    void picture() override { appendChar(m_text, ObjectChar); }
    void attachment(QByteArrayView name) override
    {
        m_text.append(&ParagraphBreak, 1);
        text(name, nullptr);
        m_text.append(&ParagraphBreak, 1);
    }

private:
    const QByteArray &m_pattern;
    SearchOptions m_options;
    // Most patterns are found in the text as it is; the others in text folded first.
    bool m_foldText;
    ByteFinder m_finder;
    CandidateScan m_candidates;
    ByteBuffer m_text;
    std::vector<qsizetype> m_starts; // where each paragraph's text begins
};

} // namespace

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

SearchHit NoteSearch::findInBody(QByteArrayView body, int paragraph, int offset) const
{
    if (!m_canMatch)
        return {};
    BodyMatcher matcher(m_pattern, m_options);
    return matcher.find(body, paragraph, offset);
}

SearchResult NoteSearch::find(const NodeTree &tree, const SearchStart &start, const ProgressCallback &progress) const
{
    SearchResult result;
    if (!m_canMatch)
        return result;
    Node *const first = start.node ? start.node : tree.first();
    // Another walk, only for someone who watches.
    qint64 total = 0;
    for (const Node *node = progress ? first : nullptr; node; node = tree.next(node)) {
        if (node->rec.isNote())
            total += node->Content.size();
    }
    ProgressTicker ticker(progress, total);
    BodyMatcher matcher(m_pattern, m_options);
    for (Node *node = first; node; node = tree.next(node)) {
        if (!node->rec.isNote() || node->Content.isEmpty())
            continue;
        const bool atStart = node == start.node;
        SearchHit hit = matcher.find(node->Content, atStart ? start.paragraph : 0, atStart ? start.offset : 0);
        if (hit.paragraph >= 0) {
            hit.node = node;
            result.hit = hit;
            return result;
        }
        if (!ticker.advance(node->Content.size())) {
            result.cancelled = true;
            return result;
        }
    }
    return result;
}

} // namespace corvanta
