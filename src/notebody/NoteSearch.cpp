#include "notebody/NoteSearch.h"

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// A growing byte buffer that keeps its memory between bodies and never fills
// what it is about to overwrite.
class TextBuffer {
public:
    const char *data() const { return m_data.get(); }
    qsizetype size() const { return m_size; }
    void clear() { m_size = 0; }

    char *grow(qsizetype n)
    {
        if (m_size + n > m_capacity) {
            const qsizetype capacity = std::max(m_size + n, m_capacity * 2 + 4096);
            auto bigger = std::make_unique<char[]>(size_t(capacity));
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
    void append(char32_t c)
    {
        char *out = grow(utf8Length(c));
        if (c < 0x80) {
            out[0] = char(c);
        } else if (c < 0x800) {
            out[0] = char(0xC0 | (c >> 6));
            out[1] = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out[0] = char(0xE0 | (c >> 12));
            out[1] = char(0x80 | ((c >> 6) & 0x3F));
            out[2] = char(0x80 | (c & 0x3F));
        } else {
            out[0] = char(0xF0 | (c >> 18));
            out[1] = char(0x80 | ((c >> 12) & 0x3F));
            out[2] = char(0x80 | ((c >> 6) & 0x3F));
            out[3] = char(0x80 | (c & 0x3F));
        }
    }

private:
    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

char32_t foldCase(char32_t c)
{
    return QChar::toCaseFolded(c);
}

// Lower-cases eight ASCII bytes at once.
inline quint64 lowerAscii8(quint64 x)
{
    constexpr quint64 Ones = 0x0101010101010101ULL;
    const quint64 atLeastA = x + Ones * (0x80 - 'A');
    const quint64 pastZ = x + Ones * (0x80 - 'Z' - 1);
    return x | (((atLeastA & ~pastZ) & (Ones * 0x80)) >> 2);
}

// Appends `utf8` case-folded; false when it is not valid UTF-8. Text is
// mostly ASCII, which is folded eight bytes at a time.
bool appendFolded(TextBuffer &out, QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const auto *ascii = p;
        while (end - ascii >= 8) {
            quint64 word;
            std::memcpy(&word, ascii, 8);
            if (word & 0x8080808080808080ULL)
                break;
            ascii += 8;
        }
        while (ascii < end && *ascii < 0x80)
            ++ascii;
        if (ascii > p) {
            char *to = out.grow(ascii - p);
            for (; end - p >= 8 && ascii - p >= 8; p += 8, to += 8) {
                quint64 word;
                std::memcpy(&word, p, 8);
                word = lowerAscii8(word);
                std::memcpy(to, &word, 8);
            }
            for (; p < ascii; ++p, ++to)
                *to = char(*p >= 'A' && *p <= 'Z' ? *p + ('a' - 'A') : *p);
        }
        if (p == end)
            break;
        char32_t c;
        const int length = decodeUtf8(p, end, c);
        if (length == 0)
            return false;
        out.append(foldCase(c));
        p += length;
    }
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
// buffer (paragraphs joined by a line break, case-folded unless matching
// case), which is searched in one sweep. Only a candidate is decoded fully,
// to confirm the body reads and to turn the place into the editor's offsets.
class BodyMatcher final : public BodyTextSink {
public:
    BodyMatcher(const QByteArray &pattern, SearchOptions options)
        : m_pattern(pattern), m_options(options),
          m_searcher(pattern.constData(), pattern.constData() + pattern.size())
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
            const char *at = m_searcher(text + from, text + size).first;
            if (at == text + size)
                return {};
            const qsizetype begin = at - text;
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
            const auto span = utf16Span(paragraph, begin - base, end - base, !m_options.matchCase);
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
        if (!m_options.matchCase)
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
    std::boyer_moore_horspool_searcher<const char *> m_searcher;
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
    qint64 total = 0;
    for (const Node *node = first; node; node = tree.next(node)) {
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
