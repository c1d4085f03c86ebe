#include "editor/BodyLoader.h"

#include "editor/DisplayBlocks.h"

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

} // namespace

BodyLoader::BodyLoader(QTextDocument *document, QObject *parent) : QObject(parent), m_document(document)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &BodyLoader::step);
}

void BodyLoader::start(std::shared_ptr<const NoteBody> body, StyleFormats &formats)
{
    begin(std::move(body), formats, false);
}

void BodyLoader::startBeginning(std::shared_ptr<const NoteBody> beginning, StyleFormats &formats)
{
    begin(std::move(beginning), formats, true);
}

void BodyLoader::begin(std::shared_ptr<const NoteBody> body, StyleFormats &formats, bool awaitingRest)
{
    stop();
    m_body = std::move(body);
    m_appender = std::make_unique<BodyAppender>(m_body->styles, formats, m_body->lists, m_body->blocks);
    m_next = 0;
    m_awaitingRest = awaitingRest;
    for (int i = 0; i < FirstPieces && m_next < m_body->paragraphs.size(); ++i)
        insertPiece();
    if (m_next < m_body->paragraphs.size())
        m_timer.start();
    else if (!m_awaitingRest)
        finishLoad();
}

bool BodyLoader::resume(std::shared_ptr<const NoteBody> body)
{
    if (!m_awaitingRest)
        return false;
    const std::vector<Paragraph> &shown = m_body->paragraphs;
    if (body->styles != m_body->styles || body->paragraphs.size() < shown.size() ||
        !std::equal(shown.begin(), shown.end(), body->paragraphs.begin()))
        return false;
    m_awaitingRest = false;
    // The appender reads the styles of the beginning, which are the same.
    m_beginning = std::move(m_body);
    m_body = std::move(body);
    if (m_next < m_body->paragraphs.size())
        m_timer.start();
    else
        finishLoad();
    return true;
}

void BodyLoader::finish()
{
    if (!isLoading() || m_awaitingRest)
        return;
    while (m_next < m_body->paragraphs.size())
        insertPiece();
    finishLoad();
}

void BodyLoader::stop()
{
    m_timer.stop();
    m_appender.reset();
    m_body.reset();
    m_beginning.reset();
    m_parts.clear();
    m_nextPart = 0;
    m_awaitingRest = false;
}

void BodyLoader::appendRest(std::vector<Paragraph> &paragraphs, std::vector<ListFormat> &lists,
                            std::vector<BlockFormat> &blocks) const
{
    if (!m_body)
        return;
    // The document holds the body's first paragraphs unchanged (it is
    // read-only while loading); their lists are named as the body names
    // them, so that the paragraphs to come name the same lists; so are
    // their blocks.
    for (size_t i = 0; i < paragraphs.size() && i < m_body->paragraphs.size(); ++i) {
        paragraphs[i].list = m_body->paragraphs[i].list;
        paragraphs[i].block = m_body->paragraphs[i].block;
    }
    lists = m_body->lists;
    blocks = m_body->blocks;
    size_t next = m_next;
    if (!m_parts.empty()) {
        // The document holds the first parts; they came back as the last
        // paragraph read.
        Paragraph &partly = paragraphs.back();
        for (size_t i = m_nextPart; i < m_parts.size(); ++i) {
            for (const BodyItem &item : m_parts[i].items) {
                if (const auto *run = std::get_if<TextRun>(&item))
                    partly.appendRun(run->style, run->text);
                else
                    partly.items.push_back(item);
            }
        }
        ++next;
    }
    paragraphs.insert(paragraphs.end(), m_body->paragraphs.begin() + qsizetype(next), m_body->paragraphs.end());
}

void BodyLoader::step()
{
    if (!isLoading())
        return;
    QElapsedTimer clock;
    clock.start();
    if (m_next < m_body->paragraphs.size()) {
        do
            insertPiece();
        while (m_next < m_body->paragraphs.size() && clock.elapsed() < StepMilliseconds);
    }
    if (m_next < m_body->paragraphs.size()) {
        emit progressed();
    } else if (m_awaitingRest) {
        m_timer.stop();
        emit progressed();
    } else {
        finishLoad();
    }
}

void BodyLoader::finishLoad()
{
    stop();
    emit progressed();
    emit finished();
}

void BodyLoader::insertPiece()
{
    const std::vector<Paragraph> &paragraphs = m_body->paragraphs;
    m_inserting = true;
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    // One edit block a piece: the layout hears of the piece as one change at
    // the end of the document and lays out only that.
    cursor.beginEditBlock();
    if (!m_parts.empty() || paragraphLength(paragraphs[m_next]) > LongParagraphCharacters) {
        insertPart(cursor);
    } else {
        const size_t from = m_next;
        size_t to = from;
        qsizetype characters = 0;
        while (to < paragraphs.size() && to - from < PieceParagraphs && characters < PieceCharacters) {
            const qsizetype length = paragraphLength(paragraphs[to]);
            if (length > LongParagraphCharacters)
                break; // it goes in part by part
            characters += length + 1;
            ++to;
        }
        m_appender->append(cursor, std::span<const Paragraph>(paragraphs).subspan(from, to - from));
        m_next = to;
    }
    cursor.endEditBlock();
    m_inserting = false;
}

void BodyLoader::insertPart(QTextCursor &cursor)
{
    if (m_parts.empty()) {
        m_parts = displayParts(m_body->paragraphs[m_next]);
        m_nextPart = 0;
    }
    m_appender->appendPart(cursor, m_parts[m_nextPart], m_nextPart > 0);
    if (++m_nextPart == m_parts.size()) {
        m_parts.clear();
        m_nextPart = 0;
        ++m_next;
    }
}

} // namespace corvanta
