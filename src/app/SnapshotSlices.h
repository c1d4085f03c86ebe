#pragma once

#include "document/RecoveryCopy.h"

#include <QObject>

#include <functional>
#include <memory>

namespace corvanta {

class Document;

// A copy of the document's tree (bodies shared) taken on the window's thread
// a few milliseconds at a time between turns of the event loop, so that a
// tree of a hundred thousand nodes never holds up the window. A tree that
// changes shape between two slices spoils the walk: the copy is then lost.
class SnapshotSlices : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(NodeTree copy, Node *focusInCopy)>;

    explicit SnapshotSlices(QObject *parent = nullptr) : QObject(parent) {}

    // Copies `document`'s tree; `done` runs once all of it is copied, or
    // `lost` when it changed shape first.
    void start(const Document &document, const Node *focus, Done done, std::function<void()> lost);
    void cancel() { m_builder.reset(); }
    bool isRunning() const { return m_builder != nullptr; }

private:
    void continueCopy();

    const Document *m_document = nullptr;
    std::unique_ptr<SnapshotBuilder> m_builder;
    quint64 m_structure = 0;
    Done m_done;
    std::function<void()> m_lost;
};

} // namespace corvanta
