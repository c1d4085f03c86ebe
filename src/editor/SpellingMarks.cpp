#include "editor/SpellingMarks.h"

#include "editor/CodeBlocks.h"
#include "notebody/SpellingWords.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace corvanta {
namespace {

// Long enough to let a burst of keys or a scroll end first, short enough to
// seem at once.
constexpr int CheckDelayMs = 150;

// A typed character or two (or what an input method composes) counts as
// typing; a paste or a command does not.
constexpr int MostTypedCharacters = 2;

// How far back from where Qt's hit test puts the top of the view a check
// looks for blocks on screen.
constexpr int MostBlocksBack = 1000;

const QColor MarkColour(0xE0, 0x00, 0x00);

// The parts of `block` in [from, to) that are links, as document positions.
std::vector<std::pair<int, int>> linkRanges(const QTextBlock &block, int from, int to)
{
    std::vector<std::pair<int, int>> links;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position();
        const int end = start + fragment.length();
        if (end > from && start < to && fragment.charFormat().isAnchor())
            links.emplace_back(start, end);
    }
    return links;
}

bool inLink(const std::vector<std::pair<int, int>> &links, int start, int end)
{
    return std::any_of(links.begin(), links.end(),
                       [&](const auto &link) { return start < link.second && end > link.first; });
}

// A red wave from x1 to x2 under a line whose base is at y.
void drawWave(QPainter &painter, qreal x1, qreal x2, qreal y)
{
    constexpr qreal Half = 2; // half a wave, across and up
    QPainterPath wave;
    wave.moveTo(x1, y);
    bool up = true;
    for (qreal x = x1; x < x2; x += Half) {
        wave.lineTo(std::min(x + Half, x2), up ? y - Half / 2 : y + Half / 2);
        up = !up;
    }
    painter.drawPath(wave);
}

} // namespace

SpellingMarks::SpellingMarks(QTextEdit &editor) : QObject(&editor), m_editor(editor)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(CheckDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &SpellingMarks::checkNow);
    connect(editor.verticalScrollBar(), &QScrollBar::valueChanged, this, &SpellingMarks::checkSoon);
    // The word being typed is checked once the caret leaves it.
    connect(&editor, &QTextEdit::cursorPositionChanged, this, [this] {
        if (m_typedAt >= 0)
            checkSoon();
    });
    editor.viewport()->installEventFilter(this);
}

bool SpellingMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        checkSoon();
    return QObject::eventFilter(watched, event);
}

void SpellingMarks::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    m_marks.clear();
    m_editor.viewport()->update();
    if (on)
        checkSoon();
}

void SpellingMarks::checkSoon()
{
    if (m_on)
        m_timer.start();
}

void SpellingMarks::restart()
{
    m_marks.clear();
    m_typedAt = -1;
    checkSoon();
}

void SpellingMarks::contentsChanged(int position, int removed, int added)
{
    const int delta = added - removed;
    // Marks the change touched go; those after it move with their words.
    std::erase_if(m_marks,
                  [&](const Mark &mark) { return mark.end() >= position && mark.start <= position + removed; });
    for (Mark &mark : m_marks) {
        if (mark.start > position)
            mark.start += delta;
    }
    m_typedAt = added > 0 && added <= MostTypedCharacters ? position + added : -1;
    checkSoon();
}

bool SpellingMarks::beingTyped(const Mark &word) const
{
    const int caret = m_editor.textCursor().position();
    return m_typedAt >= word.start && m_typedAt <= word.end() && caret >= word.start && caret <= word.end();
}

void SpellingMarks::checkBlock(const QTextBlock &block, int from, int to, std::vector<Mark> &found)
{
    if (isCodeLine(block))
        return;
    const QString text = block.text();
    const int base = block.position();
    // Whole words only: the stretch is widened to the white space around it.
    int start = std::max(from - base, 0);
    int end = std::min<int>(to - base, int(text.size()));
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    const QStringView shown = QStringView(text).sliced(start, end - start);
    const auto links = linkRanges(block, base + start, base + end);
    for (const TextSpan &word : spellingWords(shown)) {
        const Mark mark{base + start + int(word.start), int(word.end - word.start)};
        if (inLink(links, mark.start, mark.end()) || beingTyped(mark))
            continue;
        if (!m_speller.isCorrect(shown.sliced(word.start, word.end - word.start)))
            found.push_back(mark);
    }
}

void SpellingMarks::checkNow()
{
    m_timer.stop();
    if (!m_on)
        return;
    QElapsedTimer timer;
    timer.start();
    QTextDocument *doc = m_editor.document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const QWidget *view = m_editor.viewport();
    const QPointF offset(m_editor.horizontalScrollBar()->value(), m_editor.verticalScrollBar()->value());
    const QRectF shown = QRectF(view->rect()).translated(offset);
    // From the first block on screen to the last, and in each only its lines
    // on screen: a paragraph a megabyte long costs what a screen of it does.
    // The hit test may land below the top while Qt's layout is still under
    // way, so the blocks just before it are looked at too.
    QTextBlock block = m_editor.cursorForPosition(QPoint(0, 0)).block();
    int back = 0;
    while (back < MostBlocksBack && block.previous().isValid() &&
           layout->blockBoundingRect(block.previous()).bottom() >= shown.top()) {
        block = block.previous();
        ++back;
    }
    std::vector<Mark> found;
    bool waiting = back == MostBlocksBack; // checked again after the next paint
    for (; block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0) {
            // Not laid out yet: the next paint lays it out.
            waiting = true;
            break;
        }
        if (box.top() > shown.bottom())
            break;
        int from = -1;
        int to = -1;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = box.top() + line.y();
            if (top + line.height() < shown.top() || top > shown.bottom())
                continue;
            if (from < 0)
                from = block.position() + line.textStart();
            to = block.position() + line.textStart() + line.textLength();
        }
        if (from >= 0)
            checkBlock(block, from, to, found);
    }
    if (waiting)
        checkSoon();
    m_spent += timer.nsecsElapsed();
    if (found != m_marks) {
        m_marks = std::move(found);
        m_editor.viewport()->update();
    }
    emit checked();
}

std::optional<SpellingMarks::Mark> SpellingMarks::misspeltWordAt(int position)
{
    const QTextBlock block = m_editor.document()->findBlock(position);
    if (!m_on || !block.isValid() || isCodeLine(block))
        return std::nullopt;
    const QString text = block.text();
    const int base = block.position();
    const auto links = linkRanges(block, base, base + int(text.size()));
    for (const TextSpan &word : spellingWords(text)) {
        const Mark mark{base + int(word.start), int(word.end - word.start)};
        if (position < mark.start || position > mark.end() || inLink(links, mark.start, mark.end()))
            continue;
        if (!m_speller.isCorrect(QStringView(text).sliced(word.start, mark.length)))
            return mark;
    }
    return std::nullopt;
}

void SpellingMarks::paint(QPainter &painter, const QRect &area) const
{
    if (m_marks.empty())
        return;
    QElapsedTimer timer;
    timer.start();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(MarkColour, 1));
    painter.setBrush(Qt::NoBrush);
    for (const Mark &mark : m_marks)
        paintMark(painter, mark, area);
    painter.restore();
    m_spent += timer.nsecsElapsed();
}

void SpellingMarks::paintMark(QPainter &painter, const Mark &mark, const QRect &area) const
{
    QTextDocument *doc = m_editor.document();
    const QTextBlock block = doc->findBlock(mark.start);
    const QTextLayout *lines = block.layout();
    if (!block.isValid() || !lines || mark.end() > block.position() + block.length())
        return;
    const QPointF offset(m_editor.horizontalScrollBar()->value(), m_editor.verticalScrollBar()->value());
    const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft() - offset;
    // A word the line breaks in two is marked on both lines.
    int at = mark.start - block.position();
    const int end = mark.end() - block.position();
    while (at < end) {
        const QTextLine line = lines->lineForTextPosition(at);
        if (!line.isValid())
            return;
        const int pieceEnd = std::min(end, line.textStart() + line.textLength());
        const qreal y = origin.y() + line.y() + line.ascent() + 2;
        const qreal x1 = origin.x() + line.cursorToX(at);
        const qreal x2 = origin.x() + line.cursorToX(pieceEnd);
        if (QRectF(x1, y - 2, x2 - x1, 4).intersects(area))
            drawWave(painter, x1, x2, y);
        if (pieceEnd <= at)
            return;
        at = pieceEnd;
    }
}

qint64 SpellingMarks::takeNanoseconds()
{
    return std::exchange(m_spent, 0);
}

} // namespace corvanta
