#pragma once

#include "editor/CodeLanguages.h"

#include <QStringView>

#include <cstdint>
#include <vector>

namespace corvanta {

// What a piece of a code line is, for its colour.
enum class CodeToken : std::uint8_t {
    Keyword,
    Type,
    String,
    Comment,
    Number,
    Directive, // C's preprocessor lines
    Tag,       // markup's <name ...>
    Attribute, // markup's attribute names, JSON's keys
    Variable,  // the shell's $NAME
};
inline constexpr int CodeTokenKinds = 9;

struct CodePiece {
    int start = 0;
    int length = 0;
    CodeToken kind = CodeToken::Keyword;
};

// Where a line ends inside something that goes on over lines, as a
// QSyntaxHighlighter block state (0: nothing open). A block's first line
// starts from CodeState::Normal.
namespace codestate {
inline constexpr int Normal = 0;
inline constexpr int BlockComment = 1;
inline constexpr int TripleDouble = 2; // """ ... (Python)
inline constexpr int TripleSingle = 3; // ''' ...
inline constexpr int OpenString = 10;  // + the index of the quote in multiLineQuotes
inline constexpr int InTag = 20;       // between <name and > (markup)
inline constexpr int InTagDouble = 21; // in a "value" of a tag
inline constexpr int InTagSingle = 22; // in a 'value' of a tag
} // namespace codestate

// Scans one line from the state the line before ended in: appends the
// coloured pieces (in order, not overlapping) and answers the state this
// line ends in. An unknown state is read as Normal.
int scanCodeLine(const LanguageRules &rules, QStringView line, int state, std::vector<CodePiece> &pieces);

} // namespace corvanta
