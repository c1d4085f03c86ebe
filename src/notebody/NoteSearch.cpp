#include "notebody/NoteSearch.h"

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"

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

namespace corvanta {
namespace {

constexpr char32_t ObjectChar = 0xFFFC;     // a separator line or a picture in the editor's text
constexpr char ParagraphBreak = '\n';       // joins the paragraphs of a body's text

// Decodes the UTF-8 character at `p`; returns its length, or 0 when the bytes
// are not one (overlong forms, surrogates and values past U+10FFFF included).
int decodeUtf8(const unsigned char *p, const unsigned char *end, char32_t &c)
{
    const unsigned char lead = *p;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    int length;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

int utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes `c` as UTF-8 at `out`; returns the length.
int encodeUtf8(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// A growing byte buffer that keeps its memory between bodies and never fills
// what it is about to overwrite.
class TextBuffer {
public:
    const char *data() const { return m_data.get(); }
    char *data() { return m_data.get(); }
    qsizetype size() const { return m_size; }
    void clear() { m_size = 0; }

    char *grow(qsizetype n)
    {
        if (m_size + n > m_capacity) {
            const qsizetype capacity = std::max(m_size + n, m_capacity * 2 + 4096);
            auto bigger = std::make_unique_for_overwrite<char[]>(size_t(capacity));
            if (m_size)
                std::memcpy(bigger.get(), m_data.get(), size_t(m_size));
            m_data = std::move(bigger);
            m_capacity = capacity;
        }
        char *at = m_data.get() + m_size;
        m_size += n;
        return at;
    }
    void append(const char *bytes, qsizetype n) { std::memcpy(grow(n), bytes, size_t(n)); }
    void append(char32_t c) { encodeUtf8(c, grow(utf8Length(c))); }
    // Cuts the buffer to `size` bytes, which it holds.
    void resize(qsizetype size) { m_size = size; }

private:
    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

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
bool appendFolded(TextBuffer &out, QByteArrayView utf8)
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
    char32_t c;
    const auto *p = reinterpret_cast<const unsigned char *>(text + start);
    return decodeUtf8(p, reinterpret_cast<const unsigned char *>(text + pos), c) == pos - start ? c : 0xFFFF;
}

char32_t charAt(const char *text, qsizetype pos, qsizetype size)
{
    char32_t c;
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
        const char first = pattern.isEmpty() ? 0 : pattern.front();
        const char last = pattern.isEmpty() ? 0 : pattern.back();
        m_first[0] = m_first[1] = first;
        m_last[0] = m_last[1] = last;
        if (caseless) {
            m_first[1] = upperAscii(first);
            m_last[1] = upperAscii(last);
        }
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
        qsizetype i = from;
#ifdef CORVANTA_SSE2
        const __m128i first0 = _mm_set1_epi8(m_first[0]);
        const __m128i first1 = _mm_set1_epi8(m_first[1]);
        const __m128i last0 = _mm_set1_epi8(m_last[0]);
        const __m128i last1 = _mm_set1_epi8(m_last[1]);
        for (; i + m - 1 + 16 <= size; i += 16) {
            const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
            const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i + m - 1));
            const __m128i atFirst = _mm_or_si128(_mm_cmpeq_epi8(first0, head), _mm_cmpeq_epi8(first1, head));
            const __m128i atLast = _mm_or_si128(_mm_cmpeq_epi8(last0, tail), _mm_cmpeq_epi8(last1, tail));
            for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(atFirst, atLast))); mask; mask &= mask - 1) {
                const qsizetype at = i + std::countr_zero(mask);
                if (matchesAt(text + at))
                    return at;
            }
        }
#endif
        for (; i + m <= size; ++i) {
            if ((text[i] == m_first[0] || text[i] == m_first[1]) && matchesAt(text + i))
                return i;
        }
        return -1;
    }

private:
    static char upperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }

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
            if (length == 0 || encodeUtf8(foldCase(c), folded) != length
                || std::memcmp(folded, m_pattern.data() + j, size_t(length)) != 0)
                return false;
            j += length;
        }
        return true;
    }

    QByteArrayView m_pattern;
    bool m_caseless;
    char m_first[2];
    char m_last[2];
};

// A paragraph's text as the editor holds it: objects are one character.
QString paragraphText(const Paragraph &paragraph)
{
    QString text;
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item))
            text += run->text;
        else
            text += QChar(QChar::ObjectReplacementCharacter);
    }
    return text;
}

struct Span {
    int offset;
    int length;
};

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

// Finds the pattern in one body at a time: the body's text goes into one
// buffer (paragraphs joined by a line break), which is searched in one sweep. Only a candidate is decoded fully,
// to confirm the body reads and to turn the place into the editor's offsets.
class BodyMatcher final : public BodyTextSink {
public:
    BodyMatcher(const QByteArray &pattern, SearchOptions options)
        : m_pattern(pattern), m_options(options),
          m_foldText(!options.matchCase && !ByteFinder::suitsCaseless(pattern)),
          m_finder(pattern, !options.matchCase && !m_foldText)
    {
    }

    SearchHit find(QByteArrayView body, int startParagraph, int startOffset)
    {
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
        while (from < size) {
            const qsizetype begin = m_finder.find(text, size, from);
            if (begin < 0)
                return {};
            const qsizetype end = begin + m_pattern.size();
            from = begin + 1;
            if (m_options.wholeWord
                && ((begin > 0 && !isWordDelimiter(charBefore(text, begin)))
                    || (end < size && !isWordDelimiter(charAt(text, end, size)))))
                continue;
            const int index = int(std::upper_bound(m_starts.begin(), m_starts.end(), begin) - m_starts.begin()) - 1;
            if (!decoded) {
                decoded = decodeBody(body);
                if (!decoded->ok() || decoded->body.paragraphs.size() != m_starts.size())
                    return {};
            }
            if (index != textParagraph) {
                paragraph = paragraphText(decoded->body.paragraphs[size_t(index)]);
                textParagraph = index;
            }
            const qsizetype base = m_starts[size_t(index)];
            const auto span = utf16Span(paragraph, begin - base, end - base, m_foldText);
            if (!span || (index == startParagraph && span->offset < startOffset))
                continue;
            return SearchHit{nullptr, index, span->offset, span->length};
        }
        return {};
    }

private:
    void paragraph(int index) override
    {
        if (index > 0)
            m_text.append(&ParagraphBreak, 1);
        m_starts.push_back(m_text.size());
    }
    bool text(QByteArrayView utf8) override
    {
        if (m_foldText)
            return appendFolded(m_text, utf8);
        // Checked only where a candidate is found: the full decode refuses a
        // body with bad text there.
        m_text.append(utf8.data(), utf8.size());
        return true;
    }
    void separator(int) override { m_text.append(ObjectChar); }
    void picture() override { m_text.append(ObjectChar); }

    const QByteArray &m_pattern;
    SearchOptions m_options;
    // Most patterns are found in the text as it is; the others in text folded first.
    bool m_foldText;
    ByteFinder m_finder;
    TextBuffer m_text;
    std::vector<qsizetype> m_starts; // where each paragraph's text begins
};

} // namespace

bool isWordDelimiter(char32_t c)
{
    switch (c) {
    case ' ': case '.': case ';': case ',': case ':': case '(': case ')':
    case '{': case '}': case '"': case '/': case '\\':
    case ParagraphBreak: case ObjectChar:
        return true;
    default:
        return QChar::isSpace(c);
    }
}

NoteSearch::NoteSearch(const QString &text, SearchOptions options) : m_options(options)
{
    // A paragraph never holds a line break, and the editor's object character
    // stands for a picture or a line, not for text.
    m_canMatch = !text.isEmpty() && !text.contains(u'\n') && !text.contains(u'\r')
        && !text.contains(QChar(QChar::ObjectReplacementCharacter));
    m_pattern = text.toUtf8();
    if (!options.matchCase) {
        // Folded exactly as the bodies' text is.
        TextBuffer folded;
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
