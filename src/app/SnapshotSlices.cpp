#include "app/SnapshotSlices.h"

#include "document/Document.h"

#include <QElapsedTimer>
#include <QTimer>

namespace corvanta {
namespace {

// How long one slice may hold the window's thread, and how many nodes are
// copied between looks at the clock.
constexpr qint64 SliceMs = 4;
constexpr int NodesBetweenLooks = 512;

} // namespace

void SnapshotSlices::start(const Document &document, const Node *focus, Done done, std::function<void()> lost)
{
    m_document = &document;
    m_structure = document.structureCount();
    m_builder = std::make_unique<SnapshotBuilder>(document.tree(), focus);
    m_done = std::move(done);
    m_lost = std::move(lost);
    continueCopy();
}

void SnapshotSlices::continueCopy()
{
    if (!m_builder)
        return; // cancelled meanwhile
    if (m_structure != m_document->structureCount()) {
        m_builder.reset();
        m_lost();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    bool done = false;
    while (!done && slice.elapsed() < SliceMs)
        done = m_builder->copyMore(NodesBetweenLooks);
    if (!done) {
        QTimer::singleShot(0, this, &SnapshotSlices::continueCopy);
        return;
    }
    Node *focus = m_builder->focusInCopy();
    NodeTree copy = m_builder->takeCopy();
    m_builder.reset();
    m_done(std::move(copy), focus);
}

} // namespace corvanta
