/*
 * Splits one line of code into pieces to colour and tells what the line leaves open for the next.
 * scanCodeLine makes a LineScan, which first finishes what the given state says was open, then
 * goes through the rest with codeStep, or with markupStep for tags. The steps share one position
 * that only moves forward, so the pieces come out in order and do not overlap. The returned state
 * goes in with the next line, so the lines of a code block have to be scanned from top to bottom.
 */
#include "editor/CodeScanner.h"

#include <algorithm>

namespace corvanta {
namespace {

bool isWordStart(QChar c)
{
    return c == u'_' || c.isLetter();
}

bool isWordChar(QChar c)
{
    return c == u'_' || c.isLetterOrNumber();
}

bool inWords(std::span<const QLatin1StringView> words, QStringView word, Qt::CaseSensitivity cs)
{
    // The search wants to know whether the list's word comes before the one looked for; the
    // comparison is made the other way round, so a result above 0 says just that.
    const auto less = [cs](QLatin1StringView a, QStringView b) { return QStringView(b).compare(a, cs) > 0; };
    const auto found = std::lower_bound(words.begin(), words.end(), word, less);
    return found != words.end() && word.compare(*found, cs) == 0;
}

// One line's scan: the position, the pieces found, and the state left.
class LineScan {
public:
    LineScan(const LanguageRules &rules, QStringView line, std::vector<CodePiece> &pieces)
        : m_rules(rules),
          m_line(line),
          m_pieces(pieces)
    {
    }

    int run(int state)
    {
        state = resume(state);
        // Each step moves m_at on, or this would not end. A state other than Normal means the rest
        // of the line has been taken.
        while (m_at < size() && state == codestate::Normal)
            state = m_rules.markup ? markupStep() : codeStep();
        return state;
    }

private:
    qsizetype size() const { return m_line.size(); }
    QChar at(qsizetype i) const { return i < size() ? m_line[i] : QChar(); }
    // A language without such a mark has an empty one, which every text starts with; without the
    // first test all its code would be a comment.
    bool startsHere(QLatin1StringView text) const { return !text.isEmpty() && m_line.sliced(m_at).startsWith(text); }

    void add(qsizetype from, qsizetype to, CodeToken kind)
    {
        if (to > from)
            m_pieces.push_back({int(from), int(to - from), kind});
    }

    // Goes on with what the line before left open.
    int resume(int state)
    {
        switch (state) {
        case codestate::BlockComment:
            return closeBlockComment(0);
        case codestate::TripleDouble:
        case codestate::TripleSingle:
            return closeTriple(0, state == codestate::TripleDouble ? u'"' : u'\'');
        case codestate::InTag:
        case codestate::InTagDouble:
        case codestate::InTagSingle:
            if (m_rules.markup)
                return tagInside(state);
            return codestate::Normal;
        default:
            break;
        }
        // The state holds which quote is open: for Shell, OpenString + 1 gives place 1, the single
        // quote. A number outside the language's quotes starts the line as normal code.
        const int quote = state - codestate::OpenString;
        if (quote >= 0 && quote < m_rules.multiLineQuotes.size())
            return closeString(0, m_rules.multiLineQuotes[quote], state);
        return codestate::Normal;
    }

    int closeBlockComment(qsizetype from)
    {
        const qsizetype end = m_line.indexOf(m_rules.blockClose, std::max(from, m_at));
        if (end < 0) {
            add(from, size(), CodeToken::Comment);
            m_at = size();
            return codestate::BlockComment;
        }
        m_at = end + m_rules.blockClose.size();
        add(from, m_at, CodeToken::Comment);
        return codestate::Normal;
    }

    int closeTriple(qsizetype from, char16_t quote)
    {
        const QString close(3, QChar(quote));
        const qsizetype end = m_line.indexOf(close, std::max(from, m_at));
        if (end < 0) {
            add(from, size(), CodeToken::String);
            m_at = size();
            return quote == u'"' ? codestate::TripleDouble : codestate::TripleSingle;
        }
        m_at = end + 3;
        add(from, m_at, CodeToken::String);
        return codestate::Normal;
    }

    // The end of a string opened at `from` (its quote there or on a line
    // before): after the closing quote, a backslash escaping the next
    // character. `open` is the state for a string that goes on.
    int closeString(qsizetype from, QChar quote, int open)
    {
        qsizetype i = std::max(from, m_at);
        // For the six characters "a\"b" i goes 1, 2, 4, 5 and stops at the last quote, as the
        // backslash at 2 jumps over the quote at 3.
        while (i < size() && m_line[i] != quote)
            i += m_line[i] == u'\\' ? 2 : 1;
        // Not ==, as a backslash at the very end of the line takes i one past the size.
        if (i >= size()) {
            add(from, size(), CodeToken::String);
            m_at = size();
            return open;
        }
        m_at = i + 1;
        // m_at is already past the closing quote, where keyFollows starts to look: in {"a" : "b"}
        // the first string is a key and the second is not.
        add(from, m_at, keyFollows() ? CodeToken::Attribute : CodeToken::String);
        return codestate::Normal;
    }

    bool keyFollows() const
    {
        if (!m_rules.keys)
            return false;
        qsizetype i = m_at;
        while (i < size() && m_line[i].isSpace())
            ++i;
        return at(i) == u':';
    }

    qsizetype wordEnd(qsizetype i) const
    {
        while (i < size() && isWordChar(m_line[i]))
            ++i;
        return i;
    }

    void word()
    {
        const qsizetype start = m_at;
        m_at = wordEnd(m_at);
        const QStringView text = m_line.sliced(start, m_at - start);
        const Qt::CaseSensitivity cs = m_rules.keywordsIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // Keywords are tried first, so a word in both lists is a keyword. A word in neither is
        // still passed as a whole, so the "for" in "format" is not found.
        if (inWords(m_rules.keywords, text, cs))
            add(start, m_at, CodeToken::Keyword);
        else if (inWords(m_rules.types, text, cs))
            add(start, m_at, CodeToken::Type);
    }

    void number()
    {
        const qsizetype start = m_at;
        while (m_at < size() && (isWordChar(m_line[m_at]) || m_line[m_at] == u'.'))
            ++m_at;
        add(start, m_at, CodeToken::Number);
    }

    void variable()
    {
        const qsizetype start = m_at++;
        if (at(m_at) == u'{') {
            // For "${HOME}/x" the brace closes at 6 and the piece is 0 to 7; without a closing
            // brace it runs to the line's end.
            const qsizetype close = m_line.indexOf(u'}', m_at);
            m_at = close < 0 ? size() : close + 1;
        } else if (isWordStart(at(m_at))) {
            m_at = wordEnd(m_at);
        } else if (m_at < size() && !m_line[m_at].isSpace()) {
            ++m_at; // $?, $1, $@ ...
        }
        add(start, m_at, CodeToken::Variable);
    }

    bool directiveLine() const
    {
        if (!m_rules.preprocessor || at(m_at) != u'#')
            return false;
        for (qsizetype i = 0; i < m_at; ++i) {
            if (!m_line[i].isSpace())
                return false;
        }
        return true;
    }

    int codeStep()
    {
        const QChar c = m_line[m_at];
        if (startsHere(m_rules.lineComment)) {
            add(m_at, size(), CodeToken::Comment);
            m_at = size();
            return codestate::Normal;
        }
        if (directiveLine()) {
            add(m_at, size(), CodeToken::Directive);
            m_at = size();
            return codestate::Normal;
        }
        if (startsHere(m_rules.blockOpen)) {
            const qsizetype from = m_at;
            m_at += m_rules.blockOpen.size();
            return closeBlockComment(from);
        }
        // Must come before the single quotes: else """ would be an empty string and the start of
        // another that ends with its line.
        if (m_rules.tripleQuotes && (c == u'"' || c == u'\'') && at(m_at + 1) == c && at(m_at + 2) == c) {
            const qsizetype from = m_at;
            m_at += 3;
            return closeTriple(from, c.unicode());
        }
        // The quote's place in the list goes into the state, from which resume finds the same
        // character again.
        if (const qsizetype open = m_rules.multiLineQuotes.indexOf(c); open >= 0) {
            const qsizetype from = m_at++;
            return closeString(from, c, codestate::OpenString + int(open));
        }
        if (m_rules.quotes.contains(c)) {
            const qsizetype from = m_at++;
            closeString(from, c, codestate::Normal); // ends with its line
            return codestate::Normal;
        }
        if (m_rules.variables && c == u'$') {
            variable();
        } else if (c.isDigit() && (m_at == 0 || !isWordChar(m_line[m_at - 1]))) {
            number();
        } else if (isWordStart(c)) {
            word();
        } else {
            ++m_at;
        }
        return codestate::Normal;
    }

    int markupStep()
    {
        const QChar c = m_line[m_at];
        // Comes before the tag test, which "<!--" would pass too.
        if (startsHere(m_rules.blockOpen)) {
            const qsizetype from = m_at;
            m_at += m_rules.blockOpen.size();
            return closeBlockComment(from);
        }
        if (c == u'<' && (isWordStart(at(m_at + 1)) || QStringView(u"/?!").contains(at(m_at + 1)))) {
            const qsizetype from = m_at++;
            if (QStringView(u"/?!").contains(at(m_at)))
                ++m_at;
            skipMarkupName();
            add(from, m_at, CodeToken::Tag);
            return tagInside(codestate::InTag);
        }
        if (c == u'&') {
            const qsizetype end = m_line.indexOf(u';', m_at);
            // "&amp;" has its ';' 4 places on and is coloured; with no ';' within 10 places the
            // '&' is plain text.
            if (end > m_at && end - m_at <= 10) {
                add(m_at, end + 1, CodeToken::Number);
                m_at = end + 1;
                return codestate::Normal;
            }
        }
        ++m_at;
        return codestate::Normal;
    }

    void skipMarkupName()
    {
        while (m_at < size() && (isWordChar(m_line[m_at]) || QStringView(u":-.").contains(m_line[m_at])))
            ++m_at;
    }

    // A quoted value from m_at to the `quote` found from `searchFrom` on:
    // false when the line ends before it.
    bool quotedUntil(QChar quote, qsizetype searchFrom)
    {
        // `searchFrom` is one past m_at when the opening quote is on this line, so that it is not
        // found as its own end, and m_at itself when the value comes from the line before.
        const qsizetype end = m_line.indexOf(quote, searchFrom);
        const qsizetype stop = end < 0 ? size() : end + 1;
        add(m_at, stop, CodeToken::String);
        m_at = stop;
        return end >= 0;
    }

    // A tag's '>' (or '/>', '?>') at m_at, taken when there.
    bool tagEndsHere()
    {
        const QChar c = m_line[m_at];
        const int length = c == u'>' ? 1 : (QStringView(u"/?").contains(c) && at(m_at + 1) == u'>') ? 2 : 0;
        if (length == 0)
            return false;
        add(m_at, m_at + length, CodeToken::Tag);
        m_at += length;
        return true;
    }

    // Between a tag's name and its '>': attribute names and their values.
    int tagInside(int state)
    {
        if ((state == codestate::InTagDouble || state == codestate::InTagSingle) &&
            !quotedUntil(state == codestate::InTagDouble ? u'"' : u'\'', m_at))
            return state;
        // In <a href="x"> the name "<a" is taken already; then href is the piece 3 to 7, the '='
        // is passed over, the value is 8 to 11, and the '>' at 11 ends the tag.
        while (m_at < size()) {
            const QChar c = m_line[m_at];
            if (tagEndsHere())
                return codestate::Normal;
            if (c == u'"' || c == u'\'') {
                if (!quotedUntil(c, m_at + 1))
                    return c == u'"' ? codestate::InTagDouble : codestate::InTagSingle;
            } else if (isWordStart(c)) {
                const qsizetype from = m_at;
                skipMarkupName();
                add(from, m_at, CodeToken::Attribute);
            } else {
                ++m_at;
            }
        }
        return codestate::InTag;
    }

    const LanguageRules &m_rules;
    QStringView m_line;
    std::vector<CodePiece> &m_pieces;
    qsizetype m_at = 0;
};

} // namespace

// Pieces are added to what the vector holds, so the caller empties it first, as CodeHighlighter
// does before each line.
int scanCodeLine(const LanguageRules &rules, QStringView line, int state, std::vector<CodePiece> &pieces)
{
    return LineScan(rules, line, pieces).run(state);
}

} // namespace corvanta
