#include "editor/CodeHighlighter.h"

#include "editor/CodeBlocks.h"
#include "editor/ShapingKeeper.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

namespace corvanta {
namespace {

// A line's block state while it waits to be reached (Qt's own "none").
constexpr int Waiting = -1;

// Whether a line has its colours; a line worked out for its state only has
// its state but not its colours.
class CodeLineData : public QTextBlockUserData {
public:
    bool coloured = false;
};

bool isColoured(const QTextBlock &block)
{
    const auto *data = static_cast<const CodeLineData *>(block.userData());
    return data && data->coloured && block.userState() != Waiting;
}

} // namespace

CodeHighlighter::CodeHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    for (int kind = 0; kind < CodeTokenKinds; ++kind)
        m_formats[size_t(kind)].setForeground(colourOf(CodeToken(kind)));
}

QColor CodeHighlighter::colourOf(CodeToken kind)
{
    switch (kind) {
    case CodeToken::Keyword:
        return QColor(0x00, 0x33, 0xB3);
    case CodeToken::Type:
        return QColor(0x80, 0x00, 0x80);
    case CodeToken::String:
        return QColor(0x06, 0x7D, 0x17);
    case CodeToken::Comment:
        return QColor(0x8C, 0x8C, 0x8C);
    case CodeToken::Number:
        return QColor(0xB0, 0x50, 0x00);
    case CodeToken::Directive:
        return QColor(0x9E, 0x68, 0x0D);
    case CodeToken::Tag:
        return QColor(0x00, 0x33, 0xB3);
    case CodeToken::Attribute:
        return QColor(0x87, 0x10, 0x94);
    case CodeToken::Variable:
        return QColor(0x00, 0x7A, 0x87);
    }
    return QColor(Qt::black);
}

void CodeHighlighter::setColouring(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    m_from = -1;
    m_to = -2;
    // Every line waits again, or loses its colours: no change of the note.
    const QSignalBlocker quiet(document());
    rehighlight();
}

qint64 CodeHighlighter::takeNanoseconds()
{
    return std::exchange(m_spent, 0);
}

const LanguageRules *CodeHighlighter::rulesOf(const QTextBlock &block)
{
    if (!m_on)
        return nullptr;
    if (!isCodeLine(block))
        return nullptr;
    // Lines of one language name share its rules, looked up once; the name
    // is compared each time, as another document may use the format index.
    const QString language = codeLanguageOf(block);
    const auto known = m_rulesOfFormat.find(block.blockFormatIndex());
    if (known != m_rulesOfFormat.end() && known->second.first == language)
        return known->second.second;
    const LanguageRules *rules = rulesForLanguage(language);
    m_rulesOfFormat.insert_or_assign(block.blockFormatIndex(), std::pair(language, rules));
    return rules;
}

bool CodeHighlighter::wanted(int blockNumber) const
{
    return blockNumber >= m_from && blockNumber <= m_to;
}

void CodeHighlighter::colourShown(int first, int last)
{
    QTextDocument *doc = document();
    if (!doc || !m_on)
        return;
    QElapsedTimer timer;
    timer.start();
    m_from = first;
    m_to = last;
    // The colours of lines coming into view go straight to their layouts,
    // all in one edit: the document is laid out again once for the frame,
    // not once for each line as QSyntaxHighlighter's own way would.
    std::optional<QTextCursor> edit;
    for (QTextBlock block = doc->findBlockByNumber(first); block.isValid() && block.blockNumber() <= last;
         block = block.next()) {
        if (isColoured(block))
            continue;
        const LanguageRules *rules = rulesOf(block);
        if (!rules)
            continue;
        if (!edit) {
            edit.emplace(doc);
            edit->beginEditBlock();
        }
        colourLine(block, *rules);
    }
    if (edit) {
        // No text changed: the note's watchers (and QSyntaxHighlighter's
        // own) are not told; the layout still is.
        const QSignalBlocker quiet(doc);
        edit->endEditBlock();
    }
    m_spent += timer.nsecsElapsed();
}

bool CodeHighlighter::hasColours(const QTextBlock &block)
{
    return isColoured(block);
}

int CodeHighlighter::stateBefore(const QTextBlock &line, const LanguageRules &rules)
{
    if (startsCodeBlock(line))
        return codestate::Normal;
    if (line.previous().userState() != Waiting)
        return line.previous().userState();
    // The lines before it that never got a state get theirs now, without
    // colours, from the nearest line that has one.
    QTextBlock start = line.previous();
    while (!startsCodeBlock(start) && start.previous().userState() == Waiting)
        start = start.previous();
    int state = startsCodeBlock(start) ? codestate::Normal : start.previous().userState();
    for (QTextBlock block = start; block != line; block = block.next()) {
        m_pieces.clear();
        state = scanCodeLine(rules, block.text(), state, m_pieces);
        QTextBlock(block).setUserState(state);
    }
    return state;
}

void CodeHighlighter::colourLine(QTextBlock block, const LanguageRules &rules)
{
    const int before = stateBefore(block, rules);
    m_pieces.clear();
    block.setUserState(scanCodeLine(rules, block.text(), before, m_pieces));
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(qsizetype(m_pieces.size()));
    for (const CodePiece &piece : m_pieces)
        ranges.append({piece.start, piece.length, m_formats[size_t(piece.kind)]});
    block.layout()->setFormats(ranges);
    auto *data = static_cast<CodeLineData *>(block.userData());
    if (!data) {
        data = new CodeLineData;
        block.setUserData(data);
    }
    data->coloured = true;
}

void CodeHighlighter::highlightBlock(const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    const QTextBlock block = currentBlock();
    const LanguageRules *rules = rulesOf(block);
    auto *data = static_cast<CodeLineData *>(currentBlockUserData());
    if (data)
        data->coloured = false;
    const int before = startsCodeBlock(block) ? codestate::Normal : previousBlockState();
    if (!rules || !wanted(block.blockNumber()) || before == Waiting) {
        setCurrentBlockState(Waiting);
        addTime(timer);
        return;
    }
    m_pieces.clear();
    setCurrentBlockState(scanCodeLine(*rules, text, before, m_pieces));
    for (const CodePiece &piece : m_pieces)
        setFormat(piece.start, piece.length, m_formats[size_t(piece.kind)]);
    keepShaping(block);
    if (!data) {
        data = new CodeLineData;
        setCurrentBlockUserData(data);
    }
    data->coloured = true;
    addTime(timer);
}

void CodeHighlighter::addTime(const QElapsedTimer &timer)
{
    m_spent += timer.nsecsElapsed();
}

} // namespace corvanta
