#pragma once

#include "passes/Progress.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QRegularExpression;

namespace corvanta {

class Node;
class NodeTree;

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    // The text is a regular expression (PCRE2's, as QRegularExpression reads it).
    bool regularExpression = false;
};

// Where a search begins: a node (null: the tree's first node) and a place in
// its text. Nodes before it in the walk are never searched.
struct SearchStart {
    Node *node = nullptr;
    int paragraph = 0;
    int offset = 0;
};

// A found text. Offsets count UTF-16 code units into the paragraph's text, in
// which a separator line or a picture is one character, as in the editor.
struct SearchHit {
    // The paragraph of a hit in a node's name rather than its text.
    static constexpr int NameParagraph = -2;

    Node *node = nullptr;
    int paragraph = -1;
    int offset = -1;
    int length = 0;

    bool found() const { return node != nullptr; }
    // Where the search for the next hit begins.
    SearchStart next() const { return {node, paragraph, offset + length}; }
};

struct SearchResult {
    SearchHit hit;
    bool cancelled = false;
};

// Told of each hit in turn; answers false to stop.
using HitSink = std::function<bool(const SearchHit &)>;

// How the hits of one body came out.
enum class BodyHits {
    Done,        // every hit was told
    Stopped,     // the sink asked to stop
    Undecodable, // the body does not decode: none of its hits are told
    TooLong,     // the regular expression gave up (it backtracks without end)
};

// The nodes a walk goes over, in pre-order: from `first` up to (not
// including) `end`, null for the end of the tree; hits in `start.node`
// begin at its place.
struct WalkRange {
    Node *first = nullptr;
    const Node *end = nullptr;
    SearchStart start;

    static WalkRange whole(const NodeTree &tree, const SearchStart &start = {});
    // A notebook and everything under it.
    static WalkRange subtree(const NodeTree &tree, Node *root);
};

struct WalkControl {
    ProgressCallback progress;
    // Set from another thread to stop the walk between notes.
    const std::atomic<bool> *cancel = nullptr;
    bool text = true;   // the note pages' bodies
    bool names = false; // every node's name (hits in paragraph NameParagraph)
};

// A node and its body as they stood when a walk was asked for: a search on
// a worker reads these, never the tree the window goes on changing.
struct NoteBodyRef {
    Node *node = nullptr; // never read by the walk: only handed on in the hits
    QByteArray body;      // empty for a notebook
    QString name;         // taken only for a walk through the names
};

// The nodes of a range with their bodies (and names), in walk order.
std::vector<NoteBodyRef> notesIn(const NodeTree &tree, const WalkRange &range, bool withNames = false);

enum class WalkEnd { Done, Stopped, Cancelled, TooLong };

struct WalkResult {
    qint64 hits = 0;
    qint64 notes = 0;       // the note pages with hits
    qint64 undecodable = 0; // the note pages passed over
    WalkEnd end = WalkEnd::Done;
};

// The bytes of the note pages' bodies in the range.
qint64 notesSize(const NodeTree &tree, const WalkRange &range);

// "1 hit", "2 hits"; "1 note", "2 notes": the counts that searches and
// replaces report.
QString hitCountText(qint64 hits);
QString noteCountText(qint64 notes);

// The characters that end a word, as double-clicking a word in the editor
// sees them; a paragraph's start and end, a separator line and a picture end
// one too.
bool isWordDelimiter(char32_t c);

// A search for a text in the note pages' bodies. A hit lies inside one
// paragraph but may span runs of different formatting. Without match case,
// both sides are compared case-folded, character by character. Hits never
// overlap: the next is looked for after the end of the one before. A
// regular expression is matched against each paragraph on its own (^ and $
// are its start and end); a match of no characters is not a hit.
class NoteSearch {
public:
    // Longer texts are refused, with a word for the user.
    static constexpr qsizetype MaxPatternSize = 32 * 1024;

    NoteSearch(const QString &text, SearchOptions options);
    ~NoteSearch();
    NoteSearch(const NoteSearch &) = delete;
    NoteSearch &operator=(const NoteSearch &) = delete;

    // An empty text, one holding a line break, a regular expression that
    // does not compile or a text too long can never be found.
    bool canMatch() const { return m_canMatch; }
    // Why the text can never be found, for the user; empty for an empty
    // text and for one that can.
    const QString &error() const { return m_error; }
    const SearchOptions &options() const { return m_options; }
    // The compiled regular expression, or null.
    const QRegularExpression *regularExpression() const { return m_regex.get(); }

    // Every hit of one body, in order, at or after (paragraph, offset), in
    // one sweep over it; the hits' node stays null.
    BodyHits forEachHitInBody(QByteArrayView body, const HitSink &sink, int paragraph = 0, int offset = 0) const;
    // Every hit in one line of text (a node's name), as paragraph 0.
    BodyHits forEachHitInText(const QString &text, const HitSink &sink) const;

    // Every hit of the note pages in `range`, body by body.
    WalkResult walk(const NodeTree &tree, const WalkRange &range, const HitSink &sink,
                    const WalkControl &control = {}) const;
    // The same over nodes taken beforehand; hits in `start.node` begin at its place.
    WalkResult walk(const std::vector<NoteBodyRef> &notes, const SearchStart &start, const HitSink &sink,
                    const WalkControl &control = {}) const;

    // Walks the tree in pre-order from `start` (collapsed notebooks included,
    // no wrap-around) to the first hit. Bodies that do not decode are passed over.
    SearchResult find(const NodeTree &tree, const SearchStart &start, const ProgressCallback &progress = {}) const;

    // The first hit in one body at or after (paragraph, offset); node stays null.
    SearchHit findInBody(QByteArrayView body, int paragraph = 0, int offset = 0) const;

private:
    void setRegularExpression(const QString &pattern);

    SearchOptions m_options;
    QByteArray m_pattern; // the text as UTF-8, case-folded unless matching case
    std::unique_ptr<QRegularExpression> m_regex;
    QString m_error;
    bool m_canMatch = false;
};

} // namespace corvanta
