#pragma once

#include "tree/NotebookTreeView.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QTimer>

class QKeyEvent;
class QMouseEvent;

namespace corvanta {

// Moving a node by dragging it inside the tree, with the mouse held down:
// the window's own drag, not the system's, so nothing is dragged to or from
// other programs. Pressing the mouse on a node focuses it; moving it far
// enough starts the drag. The node under the mouse is the drop target; the
// top and bottom quarters of its row mean above and below it, the middle on
// it. A drop into the dragged node's own subtree is refused while dragging
// (the cursor says so); over the empty part of the tree a drop does nothing.
// While dragging, a collapsed node opens after the mouse rests on it, and the
// tree scrolls when the mouse is near its top or bottom edge.
class NodeDrag : public QObject {
    Q_OBJECT
public:
    static constexpr int ExpandDelayMs = 1000;
    static constexpr int ScrollIntervalMs = 50;

    explicit NodeDrag(NotebookTreeView *view);

    // Each answers whether it took the event.
    bool press(QMouseEvent *event);
    bool move(QMouseEvent *event);
    bool release(QMouseEvent *event);
    bool key(QKeyEvent *event); // Escape ends a drag without a drop

    bool isDragging() const { return m_dragging; }
    QModelIndex target() const { return m_target; }
    NotebookTreeView::DropPlace place() const { return m_place; }

signals:
    void dropped(corvanta::Node *dragged, corvanta::Node *target, corvanta::NotebookTreeView::DropPlace place);

private:
    void follow(const QPoint &pos);
    void end();
    void expandHovered();
    void scrollStep();
    int scrollDirection(const QPoint &pos) const;

    NotebookTreeView *m_view;
    QPoint m_pressPos;
    bool m_pressedOnNode = false;
    bool m_dragging = false;
    QPoint m_lastPos;
    QPersistentModelIndex m_target;
    QPersistentModelIndex m_hovered;
    NotebookTreeView::DropPlace m_place = NotebookTreeView::DropPlace::On;
    QTimer m_expandTimer;
    QTimer m_scrollTimer;
};

} // namespace corvanta
