#include "editor/SpellingMarks.h"

#include "editor/CodeBlocks.h"
#include "notebody/SpellingWords.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace corvanta {
namespace {

// Long enough to let a burst of keys or a scroll end first, short enough to
// seem at once.
constexpr int CheckDelayMs = 150;
// How often to look whether the dictionaries are in, while they are read.
constexpr int ReadyPollMs = 30;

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

// One period of the wave: a mark is this tiled along its word, far cheaper
// on every frame than stroking a path.
QPixmap waveTile()
{
    QPixmap wave(4, 3);
    wave.fill(Qt::transparent);
    QPainter p(&wave);
    p.setPen(MarkColour);
    p.drawPoint(0, 2);
    p.drawPoint(1, 1);
    p.drawPoint(2, 0);
    p.drawPoint(3, 1);
    return wave;
}

} // namespace

SpellingMarks::SpellingMarks(QTextEdit &editor) : QObject(&editor), m_editor(editor), m_wave(waveTile())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(CheckDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &SpellingMarks::checkWhenReady);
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
    // Lines break elsewhere at another width.
    if (event->type() == QEvent::Resize)
        layoutChanged();
    return QObject::eventFilter(watched, event);
}

void SpellingMarks::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    setMarks({}, {});
    m_editor.viewport()->update();
    if (on)
        checkSoon();
}

void SpellingMarks::checkSoon()
{
    if (m_on)
        m_timer.start();
}

void SpellingMarks::setMarks(std::vector<Mark> marks, std::vector<Shape> shapes)
{
    m_marks = std::move(marks);
    m_shapes = std::move(shapes);
    m_shapes.resize(m_marks.size());
}

void SpellingMarks::layoutChanged()
{
    for (Shape &shape : m_shapes)
        shape.placed = false;
    checkSoon();
}

void SpellingMarks::restart()
{
    setMarks({}, {});
    m_typedAt = -1;
    checkSoon();
}

void SpellingMarks::contentsChanged(int position, int removed, int added)
{
    const int delta = added - removed;
    // Marks the change touched go; those after it move with their words,
    // and are placed again where the change was in their paragraph.
    const QTextDocument *doc = m_editor.document();
    const int editedFrom = doc->findBlock(position).position();
    const QTextBlock lastEdited = doc->findBlock(position + added);
    const int editedTo = lastEdited.isValid() ? lastEdited.position() + lastEdited.length() : INT_MAX;
    std::vector<Mark> marks;
    std::vector<Shape> shapes;
    for (size_t i = 0; i < m_marks.size(); ++i) {
        Mark mark = m_marks[i];
        if (mark.end() >= position && mark.start <= position + removed)
            continue;
        if (mark.start > position)
            mark.start += delta;
        marks.push_back(mark);
        shapes.push_back(std::move(m_shapes[i]));
        if (mark.start >= editedFrom && mark.start < editedTo)
            shapes.back().placed = false;
    }
    setMarks(std::move(marks), std::move(shapes));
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

// The dictionaries are read on another thread the first time; the window
// goes on meanwhile and looks again a moment later.
void SpellingMarks::checkWhenReady()
{
    if (m_on && !m_speller.isReady()) {
        m_timer.start(ReadyPollMs);
        return;
    }
    m_timer.setInterval(CheckDelayMs);
    checkNow();
}

namespace {

// The document positions [from, to) of the lines of `block` (whose box
// starts at `top`) that stand within `shown`; from is -1 when none does.
std::pair<int, int> shownPart(const QTextBlock &block, qreal top, const QRectF &shown)
{
    const QTextLayout *lines = block.layout();
    int from = -1;
    int to = -1;
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const qreal lineTop = top + line.y();
        if (lineTop + line.height() < shown.top() || lineTop > shown.bottom())
            continue;
        if (from < 0)
            from = block.position() + line.textStart();
        to = block.position() + line.textStart() + line.textLength();
    }
    return {from, to};
}

} // namespace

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
        if (const auto [from, to] = shownPart(block, box.top(), shown); from >= 0)
            checkBlock(block, from, to, found);
    }
    if (waiting)
        checkSoon();
    m_spent += timer.nsecsElapsed();
    if (found != m_marks) {
        // Marks that stay keep their place on the page: placing one costs
        // Qt's measuring of its line.
        std::vector<Shape> shapes(found.size());
        size_t old = 0;
        for (size_t i = 0; i < found.size(); ++i) {
            while (old < m_marks.size() && m_marks[old].start < found[i].start)
                ++old;
            if (old < m_marks.size() && m_marks[old] == found[i])
                shapes[i] = std::move(m_shapes[old]);
        }
        setMarks(std::move(found), std::move(shapes));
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
    for (size_t i = 0; i < m_marks.size(); ++i)
        paintMark(painter, m_marks[i], m_shapes[i], area);
    m_spent += timer.nsecsElapsed();
}

void SpellingMarks::place(const Mark &mark, const QTextBlock &block, Shape &shape) const
{
    shape.placed = true;
    shape.waves.clear();
    const QTextLayout *lines = block.layout();
    if (!lines || mark.end() > block.position() + block.length())
        return;
    // A word the line breaks in two is marked on both lines.
    int at = mark.start - block.position();
    const int end = mark.end() - block.position();
    while (at < end) {
        const QTextLine line = lines->lineForTextPosition(at);
        if (!line.isValid())
            return;
        const int pieceEnd = std::min(end, line.textStart() + line.textLength());
        const qreal left = line.cursorToX(at);
        shape.waves.append(
            QRectF(left, line.y() + line.ascent() + 1, line.cursorToX(pieceEnd) - left, m_wave.height()));
        if (pieceEnd <= at)
            return;
        at = pieceEnd;
    }
}

void SpellingMarks::paintMark(QPainter &painter, const Mark &mark, Shape &shape, const QRect &area) const
{
    QTextDocument *doc = m_editor.document();
    const QTextBlock block = doc->findBlock(mark.start);
    if (!block.isValid())
        return;
    if (!shape.placed)
        place(mark, block, shape);
    // The block's own place is asked each time: an edit above moves it.
    const QPointF offset(m_editor.horizontalScrollBar()->value(), m_editor.verticalScrollBar()->value());
    const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft() - offset;
    for (const QRectF &piece : std::as_const(shape.waves)) {
        const QRect wave = piece.translated(origin).toRect();
        if (wave.intersects(area))
            painter.drawTiledPixmap(wave, m_wave);
    }
}

qint64 SpellingMarks::takeNanoseconds()
{
    return std::exchange(m_spent, 0);
}

} // namespace corvanta
