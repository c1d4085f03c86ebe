#pragma once

#include "notebody/NoteBody.h"

#include <QTextCharFormat>

#include <span>
#include <unordered_map>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace corvanta {

// The code block side of a note body in a QTextDocument (see CodeBlocks):
// the paragraphs of one body code block become lines of one code block,
// told from its neighbours by a group number, its text in code's look.
class CodeBinder {
public:
    CodeBinder(std::span<const BlockFormat> blocks, const QTextDocument &document)
        : m_blocks(blocks),
          m_document(document)
    {
    }
    // The code block the paragraph is a line of, or null.
    const CodeBlock *codeOf(const Paragraph &paragraph) const;
    // Makes the format of a code paragraph's block a code line's.
    void addParagraphKind(QTextBlockFormat &format, const Paragraph &paragraph);
    // The look of a text style's format in code, made once per style.
    const QTextCharFormat &look(const QTextCharFormat &styleFormat, int style);

private:
    std::span<const BlockFormat> m_blocks;
    const QTextDocument &m_document;
    int m_firstGroup = -1; // the group of body block 0; found when first needed
    std::unordered_map<int, QTextCharFormat> m_looks;
};

// Reads the code blocks of a document back: each run of lines of one code
// block becomes an entry of the body's block table, in the order met.
class CodeReader {
public:
    explicit CodeReader(std::vector<BlockFormat> *blocks) : m_blocks(blocks ? blocks : &m_own) {}
    void readParagraphKind(const QTextBlock &block, Paragraph &paragraph);

private:
    std::vector<BlockFormat> m_own;
    std::vector<BlockFormat> *m_blocks;
    int m_lastGroup = -1; // of the paragraph read before, -1: not code
    int m_lastIndex = -1;
};

} // namespace corvanta
