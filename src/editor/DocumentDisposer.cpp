#include "editor/DocumentDisposer.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace corvanta {
namespace {

// Freeing a paragraph costs a third of a microsecond or so; a step removes
// pieces from the end until StepMilliseconds have passed. While the editor
// is busy, the disposer looks again after WaitMilliseconds.
constexpr int PieceBlocks = 4096;
constexpr qint64 StepMilliseconds = 15;
constexpr int WaitMilliseconds = 100;

} // namespace

bool DocumentDisposer::isLarge(const QTextDocument &document)
{
    return document.blockCount() > LargeDocumentBlocks;
}

void DocumentDisposer::dispose(QTextDocument *document, QObject *parent, std::function<bool()> busy)
{
    new DocumentDisposer(document, parent, std::move(busy));
}

DocumentDisposer::DocumentDisposer(QTextDocument *document, QObject *parent, std::function<bool()> busy)
    : QObject(parent),
      m_document(document),
      m_busy(std::move(busy))
{
    m_document->setParent(this);
    // Nothing of it is to be undone; what it did record goes now.
    m_document->setUndoRedoEnabled(false);
    connect(&m_timer, &QTimer::timeout, this, &DocumentDisposer::step);
    m_timer.start(WaitMilliseconds);
}

void DocumentDisposer::step()
{
    if (m_busy()) {
        m_timer.setInterval(WaitMilliseconds);
        return;
    }
    m_timer.setInterval(0);
    QElapsedTimer clock;
    clock.start();
    do {
        const int blocks = m_document->blockCount();
        if (blocks <= PieceBlocks) {
            m_timer.stop();
            deleteLater(); // the rest of the document goes with it
            return;
        }
        // From the end: nothing after the cut is left to lay out again.
        QTextCursor cursor(m_document->findBlockByNumber(blocks - PieceBlocks));
        cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } while (clock.elapsed() < StepMilliseconds);
}

} // namespace corvanta
