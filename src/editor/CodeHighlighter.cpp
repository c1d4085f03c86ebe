#include "editor/CodeHighlighter.h"

#include "editor/CodeBlocks.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>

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

CodeHighlighter::CodeHighlighter(QObject *parent) : QSyntaxHighlighter(parent)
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
    rehighlight(); // every line waits again, or loses its colours
}

qint64 CodeHighlighter::takeNanoseconds()
{
    return std::exchange(m_spent, 0);
}

const LanguageRules *CodeHighlighter::rulesOf(const QTextBlock &block)
{
    if (!m_on || !isCodeLine(block))
        return nullptr;
    return rulesForLanguage(codeLanguageOf(block));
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
    m_timing = false; // the lines coloured here count in this call's time
    for (QTextBlock block = doc->findBlockByNumber(first); block.isValid() && block.blockNumber() <= last;
         block = block.next()) {
        if (isColoured(block) || !rulesOf(block))
            continue;
        // The lines before it in its code block that never got a state get
        // theirs first, without colours.
        QTextBlock start = block;
        while (!startsCodeBlock(start) && start.previous().userState() == Waiting)
            start = start.previous();
        m_from = start.blockNumber();
        m_colourFrom = block.blockNumber();
        m_to = last;
        rehighlightBlock(start);
    }
    m_from = first;
    m_colourFrom = first;
    m_to = last;
    m_timing = true;
    m_spent += timer.nsecsElapsed();
}

void CodeHighlighter::highlightBlock(const QString &text)
{
    QElapsedTimer timer;
    if (m_timing)
        timer.start();
    const QTextBlock block = currentBlock();
    const LanguageRules *rules = rulesOf(block);
    auto *data = static_cast<CodeLineData *>(currentBlockUserData());
    if (data)
        data->coloured = false;
    const int number = rules ? block.blockNumber() : -1;
    const int before = startsCodeBlock(block) ? codestate::Normal : previousBlockState();
    if (!rules || !wanted(number) || before == Waiting) {
        setCurrentBlockState(Waiting);
        addTime(timer);
        return;
    }
    m_pieces.clear();
    setCurrentBlockState(scanCodeLine(*rules, text, before, m_pieces));
    if (number >= m_colourFrom) {
        for (const CodePiece &piece : m_pieces)
            setFormat(piece.start, piece.length, m_formats[size_t(piece.kind)]);
        if (!data) {
            data = new CodeLineData;
            setCurrentBlockUserData(data);
        }
        data->coloured = true;
    }
    addTime(timer);
}

void CodeHighlighter::addTime(const QElapsedTimer &timer)
{
    if (m_timing)
        m_spent += timer.nsecsElapsed();
}

} // namespace corvanta
