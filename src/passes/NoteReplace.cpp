/*
 * Replaces search hits inside note bodies. replaceAll() walks the range to learn which notes have
 * hits, then runs replaceInBody() on each, which searches again, decodes, replaces and encodes.
 * replaceHits() works out all new texts before replaceSpan() changes any run. Offsets are UTF-16
 * units of the editor's text, so itemLength() and paragraphText() have to agree that an item other
 * than a text run takes one unit.
 */
#include "passes/NoteReplace.h"

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvanta {
namespace {

int itemLength(const BodyItem &item)
{
    const auto *run = std::get_if<TextRun>(&item);
    return run ? int(run->text.size()) : 1;
}

// Puts `text` in the place of [offset, offset + length) of a paragraph.
bool replaceSpan(Paragraph &paragraph, int offset, int length, const QString &text)
{
    const int end = offset + length;
    std::vector<int> starts;
    int first = -1;
    int at = 0;
    for (size_t i = 0; i < paragraph.items.size(); ++i) {
        starts.push_back(at);
        const int itemEnd = at + itemLength(paragraph.items[i]);
        // An item is touched when it ends after the hit's start and begins before its end.
        // Anything but text among those refuses the hit here, before a run has been changed.
        if (itemEnd > offset && at < end) {
            if (!std::holds_alternative<TextRun>(paragraph.items[i]))
                return false;
            if (first < 0)
                first = int(i);
        }
        at = itemEnd;
    }
    if (first < 0)
        return false;
    // With runs "ab", "cdef", "gh" and a hit at offset 3 of length 4, `end` is 7 and `first` is 1.
    // The second run keeps "c" and gets the new text, the third loses one character and becomes
    // "h". The loop above let only text runs through, so std::get() cannot throw.
    for (size_t i = size_t(first); i < paragraph.items.size() && starts[i] < end; ++i) {
        auto &run = std::get<TextRun>(paragraph.items[i]);
        const int cutEnd = std::min(end, starts[i] + int(run.text.size())) - starts[i];
        if (int(i) == first)
            run.text = run.text.left(offset - starts[i]) + text + run.text.mid(cutEnd);
        else
            run.text.remove(0, cutEnd);
    }
    // Runs the hit emptied go; the first stays only while it holds text.
    auto &items = paragraph.items;
    const auto emptied = [](const BodyItem &item) {
        const auto *run = std::get_if<TextRun>(&item);
        return run && run->text.isEmpty();
    };
    auto last = items.begin() + first;
    // The range takes the first run whatever it holds, then the empty runs right after it. If "ab"
    // and "cd" are both covered, an empty text removes both, while "x" leaves one run "x".
    while (last != items.end() && (last == items.begin() + first || emptied(*last)))
        ++last;
    items.erase(std::remove_if(items.begin() + first, last, emptied), last);
    return true;
}

} // namespace

QString Replacement::textFor(const QString &paragraph, int offset, int length) const
{
    const QRegularExpression *regex = m_search.regularExpression();
    if (!regex)
        return m_text;
    // A hit carries no groups, so the expression is matched again, anchored at the hit's offset.
    // It gets the whole paragraph, so that a look-behind sees the text before the hit.
    const QRegularExpressionMatch match =
        regex->match(paragraph, offset, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    QString out;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        // A backslash at the very end gets a null character here and is copied as it stands.
        const QChar next = i + 1 < m_text.size() ? m_text.at(i + 1) : QChar();
        // isDigit() also accepts digits of other scripts, hence the ASCII test. Only one digit is
        // read: \12 is group 1 followed by "2".
        if (c == u'\\' && next.isDigit() && next.unicode() < 0x80) {
            // With groups "ab" and "cd", \2-\1 gives "cd-ab"; a group that took no part gives
            // nothing. Should the new match fail, \0 still gives the hit's own text.
            out += match.hasMatch() ? match.captured(next.digitValue())
                                    : (next == u'0' ? paragraph.mid(offset, length) : QString());
            ++i;
        } else if (c == u'\\' && next == u'\\') {
            out += c;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// `paragraph` must be a valid index; it is not checked.
QString paragraphText(const NoteBody &body, int paragraph)
{
    QString text;
    for (const BodyItem &item : body.paragraphs[size_t(paragraph)].items) {
        if (const auto *run = std::get_if<TextRun>(&item))
            text += run->text;
        else
            text += QChar(QChar::ObjectReplacementCharacter);
    }
    return text;
}

int replaceHits(NoteBody &body, const std::vector<SearchHit> &hits, const Replacement &replacement)
{
    // Each paragraph's new texts come from its text as it was, and go in
    // from the last, so the offsets of those before stay true.
    std::vector<QString> texts(hits.size());
    int paragraph = -1;
    QString text;
    for (size_t i = 0; i < hits.size(); ++i) {
        if (hits[i].paragraph != paragraph) {
            paragraph = hits[i].paragraph;
            text = paragraphText(body, paragraph);
        }
        texts[i] = replacement.textFor(text, hits[i].offset, hits[i].length);
    }
    int count = 0;
    for (size_t i = hits.size(); i-- > 0;) {
        const SearchHit &hit = hits[i];
        count += replaceSpan(body.paragraphs[size_t(hit.paragraph)], hit.offset, hit.length, texts[i]);
    }
    return count;
}

BodyReplace replaceInBody(QByteArrayView body, const NoteSearch &search, const Replacement &replacement)
{
    BodyReplace result;
    std::vector<SearchHit> hits;
    result.outcome = search.forEachHitInBody(body, [&hits](const SearchHit &hit) {
        hits.push_back(hit);
        return true;
    });
    // Hits collected before the search gave up are dropped, so a body is never replaced in part.
    if (result.outcome != BodyHits::Done || hits.empty())
        return result;
    DecodedBody decoded = decodeBody(body);
    if (!decoded.ok()) {
        result.outcome = BodyHits::Undecodable;
        return result;
    }
    result.count = replaceHits(decoded.body, hits, replacement);
    // With a count of 0 the body stays empty, so callers have to look at the count before using
    // it.
    if (result.count > 0)
        result.body = encodeBody(decoded.body);
    return result;
}

ReplaceAllResult replaceAll(const NodeTree &tree, const WalkRange &range, const NoteSearch &search,
                            const Replacement &replacement)
{
    // The notes with hits first, so that a pattern that gives up part way
    // changes nothing.
    ReplaceAllResult result;
    std::vector<Node *> withHits;
    const WalkResult walked = search.walk(tree, range, [&withHits](const SearchHit &hit) {
        // Hits arrive note by note, so comparing with the last entry is enough to list each note
        // once.
        if (withHits.empty() || withHits.back() != hit.node)
            withHits.push_back(hit.node);
        return true;
    });
    result.undecodable = walked.undecodable;
    if (walked.end == WalkEnd::TooLong) {
        result.tooLong = true;
        return result;
    }
    for (Node *node : withHits) {
        BodyReplace replaced = replaceInBody(node->Content, search, replacement);
        // Reached when every hit in the note was refused, for instance because each covers a
        // picture; the node keeps its body.
        if (replaced.count == 0)
            continue;
        result.hits += replaced.count;
        // exchange() puts the new body in the node and hands back the old one, which is kept as
        // `before`.
        result.changed.push_back({node, std::exchange(node->Content, std::move(replaced.body))});
    }
    return result;
}

} // namespace corvanta
