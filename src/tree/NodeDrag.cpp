/*
 * Runs a drag as a small state machine fed by the tree view's mouse and key events. A press arms
 * it, a move past the start distance begins it, and from then on follow() works out target and
 * place from the mouse position. A release emits the drop from that state, while Escape discards
 * it. Two timers act while the mouse rests, one to expand a node and one to scroll.
 */
#include "tree/NodeDrag.h"

#include "document/Document.h"
#include "tree/NodeTreeModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace corvanta {
namespace {

// How near the top or bottom edge the mouse makes the tree scroll.
constexpr int ScrollMargin = 16;

// Null when the view has no model or one of another class; callers then find no node and nothing
// is dropped.
NodeTreeModel *nodesOf(const NotebookTreeView *view)
{
    return qobject_cast<NodeTreeModel *>(view->model());
}

} // namespace

NodeDrag::NodeDrag(NotebookTreeView *view) : QObject(view), m_view(view)
{
    m_expandTimer.setSingleShot(true);
    m_expandTimer.setInterval(ExpandDelayMs);
    connect(&m_expandTimer, &QTimer::timeout, this, &NodeDrag::expandHovered);
    m_scrollTimer.setInterval(ScrollIntervalMs);
    connect(&m_scrollTimer, &QTimer::timeout, this, &NodeDrag::scrollStep);
}

bool NodeDrag::press(QMouseEvent *event)
{
    // A drag may start exactly when the mouse goes down on a node.
    m_pressPos = event->position().toPoint();
    // The node itself is not kept: the later steps take the view's current node, so the view must
    // have handled the press before this is called.
    m_pressedOnNode = event->button() == Qt::LeftButton && m_view->indexAt(m_pressPos).isValid();
    return false;
}

bool NodeDrag::move(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragging) {
        follow(pos);
        return true;
    }
    if (!m_pressedOnNode || !(event->buttons() & Qt::LeftButton) || !m_view->currentNode())
        return false;
    // Until the drag starts the mouse may not take the focus along to
    // another row, as the view would: the pressed node is what moves.
    if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return true;
    m_dragging = true;
    follow(pos);
    return true;
}

// Follows the mouse once more, so the drop counts where the button went up. True is returned for
// any drag that ends, even one without a target.
bool NodeDrag::release(QMouseEvent *event)
{
    m_pressedOnNode = false;
    if (!m_dragging)
        return false;
    follow(event->position().toPoint());
    Node *dragged = m_view->currentNode();
    NodeTreeModel *nodes = nodesOf(m_view);
    Node *target = nodes ? nodes->nodeAt(m_target) : nullptr;
    const NotebookTreeView::DropPlace place = m_place;
    // Target and place are copied before this clears the drag, and the drag is over before the
    // signal, whose receiver may change the tree.
    end();
    if (dragged && target)
        emit dropped(dragged, target, place);
    return true;
}

bool NodeDrag::key(QKeyEvent *event)
{
    if (!m_dragging || event->key() != Qt::Key_Escape)
        return false;
    // Otherwise the next move with the button still down would start the drag again.
    m_pressedOnNode = false;
    end();
    return true;
}

void NodeDrag::follow(const QPoint &pos)
{
    m_lastPos = pos;
    const QModelIndex index = m_view->indexAt(pos);
    NodeTreeModel *nodes = nodesOf(m_view);
    Node *dragged = m_view->currentNode();
    Node *over = nodes ? nodes->nodeAt(index) : nullptr;
    // With no node under the mouse nothing is refused; the target just stays invalid.
    const bool refused = !dragged || (over && Document::isInSubtree(over, dragged));

    if (over && !refused) {
        const QRect row = m_view->visualRect(index);
        // A row 20 high with its top at 100 has quarters of 5: y 100 to 104 is above, 105 to 113
        // on, 114 to 119 below.
        const int quarter = row.height() / 4;
        m_place = pos.y() < row.top() + quarter ? NotebookTreeView::DropPlace::Above
            : pos.y() >= row.bottom() - quarter ? NotebookTreeView::DropPlace::Below
                                                : NotebookTreeView::DropPlace::On;
    }
    m_target = refused ? QModelIndex() : index;
    m_view->viewport()->setCursor(refused ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
    m_view->viewport()->update();

    // Only a change of row restarts the wait, so small movements within one row do not put off the
    // expanding.
    if (index != m_hovered) {
        m_hovered = index;
        m_expandTimer.start();
    }
    if (scrollDirection(pos) != 0) {
        // Starting a running timer would begin its interval anew, and a mouse in constant motion
        // would hold up the scrolling.
        if (!m_scrollTimer.isActive())
            m_scrollTimer.start();
    } else {
        m_scrollTimer.stop();
    }
}

void NodeDrag::end()
{
    m_dragging = false;
    m_target = QModelIndex();
    m_hovered = QModelIndex();
    m_expandTimer.stop();
    m_scrollTimer.stop();
    m_view->viewport()->unsetCursor();
    m_view->viewport()->update();
}

void NodeDrag::expandHovered()
{
    if (m_dragging && m_hovered.isValid() && !m_view->isExpanded(m_hovered))
        m_view->expand(m_hovered);
}

// In a viewport 300 high, y below 16 gives -1 and y from 284 gives 1. Positions beyond the edges
// count too, so scrolling goes on with the mouse outside.
int NodeDrag::scrollDirection(const QPoint &pos) const
{
    if (pos.y() < ScrollMargin)
        return -1;
    if (pos.y() >= m_view->viewport()->height() - ScrollMargin)
        return 1;
    return 0;
}

void NodeDrag::scrollStep()
{
    // A resting mouse sends no events, so the last known position decides.
    const int direction = m_dragging ? scrollDirection(m_lastPos) : 0;
    if (direction == 0) {
        m_scrollTimer.stop();
        return;
    }
    QScrollBar *bar = m_view->verticalScrollBar();
    bar->setValue(bar->value() + direction * bar->singleStep());
    // The rows moved under the mouse: the target is the row there now.
    follow(m_lastPos);
}

} // namespace corvanta
