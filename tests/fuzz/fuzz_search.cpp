// libFuzzer target for the passes over all notes: the search and the text
// version, over a body of any bytes.
//
// The first byte tells whether the whole-word search matches case, the second the pattern's
// length; the pattern (as UTF-8) and then the body follow. The search's fast
// scan must agree with a plain reading of the decoded body: with match case,
// the first hit is the first place the paragraph text holds the pattern
// (separator lines and pictures a character each, an attached file found by
// its name as its one character); without it, a hit comes
// no later, and a whole-word hit no earlier than the hit without. A hit lies
// within its paragraph. The text version of a note holds the note's text
// when the body decodes, and none when it does not.

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "passes/NoteSearch.h"
#include "passes/TextBackup.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

namespace {

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "fuzz_search: %s\n", what);
    std::abort();
}

// Each paragraph's text, a separator line or a picture standing as the
// text `objectText` gives it.
template <typename ObjectText> QStringList paragraphTexts(const NoteBody &body, ObjectText objectText)
{
    QStringList paragraphs;
    for (const Paragraph &paragraph : body.paragraphs) {
        QString text;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item))
                text += run->text;
            else
                text += objectText(item);
        }
        paragraphs << text;
    }
    return paragraphs;
}

// Each paragraph's text as the editor holds it: an object is one character.
QStringList editorParagraphs(const NoteBody &body)
{
    return paragraphTexts(body, [](const BodyItem &) { return QString(QChar::ObjectReplacementCharacter); });
}

// Whether hit `a` comes before hit `b` (no hit comes last).
bool before(const SearchHit &a, const SearchHit &b)
{
    if (a.paragraph < 0 || b.paragraph < 0)
        return b.paragraph < 0 && a.paragraph >= 0;
    return a.paragraph != b.paragraph ? a.paragraph < b.paragraph : a.offset < b.offset;
}

// A paragraph's text as it is searched, and the editor's offset of each of
// its characters: an attached file is its name between two line breaks,
// every one of them the file's one character in the editor.
struct SearchedText {
    QString text;
    std::vector<int> editorOffset;
};

std::vector<SearchedText> searchedParagraphs(const NoteBody &body)
{
    std::vector<SearchedText> paragraphs;
    for (const Paragraph &paragraph : body.paragraphs) {
        SearchedText searched;
        int editor = 0;
        const auto add = [&searched](const QString &text, int offset, bool oneObject) {
            for (qsizetype i = 0; i < text.size(); ++i)
                searched.editorOffset.push_back(oneObject ? offset : offset + int(i));
            searched.text += text;
        };
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item)) {
                add(run->text, editor, false);
                editor += int(run->text.size());
            } else if (const auto *attached = std::get_if<Attachment>(&item)) {
                add(u'\n' + attached->name + u'\n', editor++, true);
            } else {
                add(QString(QChar::ObjectReplacementCharacter), editor++, true);
            }
        }
        paragraphs.push_back(std::move(searched));
    }
    return paragraphs;
}

SearchHit firstPlace(const std::vector<SearchedText> &paragraphs, const QString &pattern)
{
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        if (const qsizetype at = paragraphs[p].text.indexOf(pattern); at >= 0)
            return SearchHit{nullptr, int(p), paragraphs[p].editorOffset[size_t(at)], int(pattern.size())};
    }
    return {};
}

void checkSearch(const QString &pattern, QByteArrayView body, const DecodedBody &decoded, bool wordMatchesCase)
{
    const SearchHit exact = NoteSearch(pattern, {true, false}).findInBody(body);
    const SearchHit folded = NoteSearch(pattern, {false, false}).findInBody(body);
    const SearchHit word = NoteSearch(pattern, {wordMatchesCase, true}).findInBody(body);
    const QStringList paragraphs = editorParagraphs(decoded.body);
    for (const SearchHit &hit : {exact, folded, word}) {
        if (hit.paragraph >= 0 &&
            (!decoded.ok() || hit.paragraph >= paragraphs.size() || hit.offset < 0 ||
             hit.offset + hit.length > paragraphs[hit.paragraph].size()))
            mismatch("a hit outside its paragraph, or in a body that does not decode");
    }
    if (!decoded.ok() || pattern.isEmpty() || pattern.contains(QChar::ObjectReplacementCharacter) ||
        pattern.contains(u'\n') || pattern.contains(u'\r') || pattern.contains(QChar::LineSeparator))
        return;
    const SearchHit place = firstPlace(searchedParagraphs(decoded.body), pattern);
    if (exact.paragraph != place.paragraph || exact.offset != place.offset)
        mismatch("the search with match case misses the first place of the text");
    if (before(place, folded))
        mismatch("the search without match case finds a place later than the exact text");
    if (before(word, wordMatchesCase ? exact : folded))
        mismatch("a whole-word search finds a place before the search that asks no whole word");
}

// A note's text as the text version writes it: its plain text, the
// editor's and the command line's, with CR LF.
QString textVersionOf(const NoteBody &body)
{
    return bodyToPlainText(body, u"\r\n");
}

void checkTextVersion(QByteArrayView body, const DecodedBody &decoded)
{
    NodeTree tree;
    auto note = std::make_unique<Node>();
    note->rec.Kind = nkNote;
    note->rec.setName(QStringLiteral("n"));
    note->Content = body.toByteArray();
    tree.root()->appendChild(std::move(note));
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!renderTextBackup(out, tree, QStringLiteral("f.qvn")))
        mismatch("a text version stopped with nobody asking");
    // A note never edited (no bytes) has no text line at all.
    const QString noteText =
        body.isEmpty() ? QString() : (decoded.ok() ? textVersionOf(decoded.body) : QString()) + QStringLiteral("\r\n");
    if (!QString::fromUtf8(written).endsWith(QStringLiteral("=====n\\\r\n") + noteText + QStringLiteral("\r\n")))
        mismatch("the text version does not hold the note's text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2 || size_t(data[1]) + 2 > size)
        return 0;
    const bool wordMatchesCase = data[0] & 1;
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(data) + 2, data[1]);
    const QByteArrayView body(data + 2 + data[1], qsizetype(size - 2 - data[1]));
    const DecodedBody decoded = decodeBody(body);
    checkSearch(pattern, body, decoded, wordMatchesCase);
    checkTextVersion(body, decoded);
    return 0;
}
