#include "editor/BodyLoader.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

namespace corvanta {
namespace {

// A piece costs about a millisecond per thousand characters or per few
// hundred empty paragraphs to insert and lay out; a step inserts pieces
// until StepMilliseconds have passed, so the event loop waits no longer
// than that and a piece.
constexpr size_t PieceParagraphs = 256;
constexpr qsizetype PieceCharacters = 8192;
constexpr qint64 StepMilliseconds = 25;
// What goes in before the first paint: a screenful and more.
constexpr int FirstPieces = 2;

qsizetype paragraphLength(const Paragraph &paragraph)
{
    qsizetype length = 1;
    for (const BodyItem &item : paragraph.items) {
        if (const auto *run = std::get_if<TextRun>(&item))
            length += run->text.size();
        else
            ++length;
    }
    return length;
}

} // namespace

BodyLoader::BodyLoader(QTextDocument *document, QObject *parent) : QObject(parent), m_document(document)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &BodyLoader::step);
}

void BodyLoader::start(std::shared_ptr<const NoteBody> body, StyleFormats &formats)
{
    stop();
    m_body = std::move(body);
    m_appender = std::make_unique<BodyAppender>(m_body->styles, formats);
    m_next = 0;
    for (int i = 0; i < FirstPieces && m_next < m_body->paragraphs.size(); ++i)
        insertPiece();
    if (m_next < m_body->paragraphs.size()) {
        m_timer.start();
    } else {
        stop();
        emit finished();
    }
}

void BodyLoader::finish()
{
    if (!isLoading())
        return;
    while (m_next < m_body->paragraphs.size())
        insertPiece();
    stop();
    emit progressed();
    emit finished();
}

void BodyLoader::stop()
{
    m_timer.stop();
    m_body.reset();
    m_appender.reset();
}

std::span<const Paragraph> BodyLoader::rest() const
{
    if (!m_body)
        return {};
    return std::span<const Paragraph>(m_body->paragraphs).subspan(m_next);
}

void BodyLoader::step()
{
    if (!isLoading())
        return;
    QElapsedTimer clock;
    clock.start();
    do
        insertPiece();
    while (m_next < m_body->paragraphs.size() && clock.elapsed() < StepMilliseconds);
    const bool done = m_next >= m_body->paragraphs.size();
    if (done)
        stop();
    emit progressed();
    if (done)
        emit finished();
}

void BodyLoader::insertPiece()
{
    const std::vector<Paragraph> &paragraphs = m_body->paragraphs;
    const size_t from = m_next;
    size_t to = from;
    qsizetype characters = 0;
    while (to < paragraphs.size() && to - from < PieceParagraphs && characters < PieceCharacters)
        characters += paragraphLength(paragraphs[to++]);
    m_inserting = true;
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    // One edit block a piece: the layout hears of the piece as one change at
    // the end of the document and lays out only that.
    cursor.beginEditBlock();
    m_appender->append(cursor, std::span<const Paragraph>(paragraphs).subspan(from, to - from));
    cursor.endEditBlock();
    m_inserting = false;
    m_next = to;
}

} // namespace corvanta
