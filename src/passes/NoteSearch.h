#pragma once

#include "passes/Progress.h"

#include <QByteArray>
#include <QString>

namespace corvanta {

class Node;
class NodeTree;

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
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

// The characters that end a word, as double-clicking a word in the editor
// sees them; a paragraph's start and end, a separator line and a picture end
// one too.
bool isWordDelimiter(char32_t c);

// A search for a text in the note pages' bodies. A hit lies inside one
// paragraph but may span runs of different formatting. Without match case,
// both sides are compared case-folded, character by character.
class NoteSearch {
public:
    NoteSearch(const QString &text, SearchOptions options);

    // An empty text, or one holding a line break, can never be found.
    bool canMatch() const { return m_canMatch; }

    // Walks the tree in pre-order from `start` (collapsed notebooks included,
    // no wrap-around) to the first hit. Bodies that do not decode are passed over.
    SearchResult find(const NodeTree &tree, const SearchStart &start, const ProgressCallback &progress = {}) const;

    // The first hit in one body at or after (paragraph, offset); node stays null.
    SearchHit findInBody(QByteArrayView body, int paragraph = 0, int offset = 0) const;

private:
    SearchOptions m_options;
    QByteArray m_pattern; // the text as UTF-8, case-folded unless matching case
    bool m_canMatch = false;
};

} // namespace corvanta
