#include "editor/BridgeCode.h"

#include "editor/CodeBlocks.h"

#include <QTextBlock>
#include <QTextDocument>

namespace corvanta {

const CodeBlock *CodeBinder::codeOf(const Paragraph &paragraph) const
{
    if (paragraph.block < 0 || size_t(paragraph.block) >= m_blocks.size())
        return nullptr;
    return std::get_if<CodeBlock>(&m_blocks[size_t(paragraph.block)]);
}

void CodeBinder::addParagraphKind(QTextBlockFormat &format, const Paragraph &paragraph)
{
    const CodeBlock *code = codeOf(paragraph);
    if (!code)
        return;
    // Numbers above every group already in the document, so that a block
    // put next to one there stays a block of its own.
    if (m_firstGroup < 0)
        m_firstGroup = freshCodeGroup(m_document);
    format = codeBlockFormat(format, code->language, m_firstGroup + paragraph.block);
}

const QTextCharFormat &CodeBinder::look(const QTextCharFormat &styleFormat, int style)
{
    auto known = m_looks.find(style);
    if (known == m_looks.end())
        known = m_looks.emplace(style, codeCharFormat(styleFormat)).first;
    return known->second;
}

void CodeReader::readParagraphKind(const QTextBlock &block, Paragraph &paragraph)
{
    if (!isCodeLine(block)) {
        m_lastGroup = -1;
        return;
    }
    const int group = block.blockFormat().intProperty(codeprops::Group);
    if (group != m_lastGroup || m_lastIndex < 0) {
        m_blocks->push_back(CodeBlock{codeLanguageOf(block)});
        m_lastIndex = int(m_blocks->size()) - 1;
        m_lastGroup = group;
    }
    paragraph.block = m_lastIndex;
    paragraph.list = -1; // a code line is in no list
    paragraph.heading = 0;
}

} // namespace corvanta
