#include "tree/NotebookTreeView.h"

#include "tree/NodeDrag.h"
#include "tree/NodeTreeModel.h"
#include "tree/TreeLook.h"

#include <QApplication>
#include <QPainter>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvanta {

NotebookTreeView::NotebookTreeView(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("vst"));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setExpandsOnDoubleClick(true);
    setAnimated(false);
    setRootIsDecorated(true);
    header()->setStretchLastSection(true);
    // Nodes are moved by dragging them inside the tree, in this window only.
    m_drag = new NodeDrag(this);
    connect(m_drag, &NodeDrag::dropped, this,
            [this](Node *dragged, Node *target, DropPlace place) { emit nodeDropped(dragged, target, place); });
    applyTreeLook(this);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (Node *node = m_nodes ? m_nodes->nodeAt(index) : nullptr)
            openStoredExpanded(node);
    });
}

void NotebookTreeView::setNodeModel(NodeTreeModel *model)
{
    m_nodes = model;
    setModel(model);
    // A notebook moved into sight opens as stored, as it would have had it
    // been in sight when the file was opened.
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int, int, const QModelIndex &destination) {
                if (Node *parent = m_nodes->nodeAt(destination))
                    openStoredExpanded(parent);
                else
                    openStoredExpanded();
            });
}

Node *NotebookTreeView::currentNode() const
{
    return m_nodes ? m_nodes->nodeAt(currentIndex()) : nullptr;
}

void NotebookTreeView::setCurrentNode(Node *node)
{
    const QModelIndex index = m_nodes->indexOf(node);
    setCurrentIndex(index);
    if (index.isValid())
        scrollTo(index);
}

void NotebookTreeView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // QTreeView would expand the notebooks above a hidden node to show it;
    // the tree keeps the expanded states it was given (the incremental
    // search expands them itself).
    if (isShown(index))
        QTreeView::scrollTo(index, hint);
}

void NotebookTreeView::openStoredExpanded(Node *top)
{
    // Each notebook opened here reports itself through `expanded`; the walk
    // already covers what lies below it.
    if (m_openingStored || !m_nodes || !m_nodes->document())
        return;
    m_openingStored = true;
    if (!top)
        top = m_nodes->document()->tree().root();
    int topDepth = -1;
    for (const Node *up = top; !up->isRoot(); up = up->parent())
        ++topDepth;
    std::vector<std::pair<Node *, int>> open{{top, topDepth}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        for (const std::unique_ptr<Node> &child : node->children()) {
            if (child->expanded && child->childCount() > 0 && depth + 1 < MaxExpandedDepth) {
                setExpanded(m_nodes->indexOf(child.get()), true);
                open.emplace_back(child.get(), depth + 1);
            }
        }
    }
    m_openingStored = false;
}

bool NotebookTreeView::isShown(const QModelIndex &index) const
{
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        if (!isExpanded(up))
            return false;
    }
    return true;
}

void NotebookTreeView::clearCurrent()
{
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void NotebookTreeView::startRename(Node *node)
{
    const QModelIndex index = m_nodes->indexOf(node);
    if (index.isValid())
        QTreeView::edit(index);
}

bool NotebookTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool started = QTreeView::edit(index, trigger, event);
    if (started)
        m_renaming = index;
    return started;
}

bool NotebookTreeView::commitRename()
{
    if (state() != EditingState || !m_renaming.isValid())
        return false;
    QWidget *editor = indexWidget(m_renaming);
    if (!editor)
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void NotebookTreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab and Shift+Tab end the rename as Enter does: moving the rename box
    // to the next node would let the next keys rename a node the user never chose.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    m_renaming = QPersistentModelIndex();
    QTreeView::closeEditor(editor, hint);
}

void NotebookTreeView::revealNode(Node *node)
{
    const QModelIndex index = m_nodes->indexOf(node);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        setExpanded(up, true);
    setCurrentIndex(index);
    QTreeView::scrollTo(index);
}

void NotebookTreeView::keyPressEvent(QKeyEvent *event)
{
    if (m_drag->key(event))
        return;
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        emit deleteRequested();
        return;
    }
    // Alt+Up and Alt+Down are Move up and Move down: where there is no
    // sibling to pass they move nothing, not even the focus as Up and Down would.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::AltModifier) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void NotebookTreeView::focusInEvent(QFocusEvent *event)
{
    // Taking the keyboard focus must not focus a node by itself: with no
    // focused node the file's information stays on show.
    const bool hadCurrent = currentIndex().isValid();
    m_takingFocus = true;
    QTreeView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    m_takingFocus = false;
}

void NotebookTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_takingFocus) {
        QTreeView::currentChanged(current, previous);
        return;
    }
    emit focusChanging(m_nodes->nodeAt(previous), m_nodes->nodeAt(current));
    QTreeView::currentChanged(current, previous);
    emit focusChanged(m_nodes->nodeAt(current));
}

void NotebookTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return; // no menu off the nodes
    if (index != currentIndex())
        setCurrentIndex(index);
    emit nodeMenuRequested(event->globalPos());
}

void NotebookTreeView::keyboardSearch(const QString &search)
{
    if (search.isEmpty())
        return;
    const bool continues = m_lastKey.isValid() && m_lastKey.elapsed() < QApplication::keyboardInputInterval();
    m_lastKey.start();
    m_search = continues ? m_search + search : search;
    // A new search looks past the focused node; a longer text may still match it.
    if (!searchFor(m_search, continues) && continues) {
        m_search = search;
        searchFor(m_search, false);
    }
}

bool NotebookTreeView::searchFor(const QString &text, bool includeCurrent)
{
    if (!m_nodes || !m_nodes->tree() || m_nodes->tree()->isEmpty())
        return false;
    const NodeTree &tree = *m_nodes->tree();
    Node *start = currentNode();
    if (!start) {
        start = tree.first();
        includeCurrent = true;
    }
    Node *node = includeCurrent ? start : tree.next(start);
    // Once round the whole tree, wrapping at the end.
    for (bool wrapped = false;;) {
        if (!node) {
            if (wrapped)
                return false;
            wrapped = true;
            node = tree.first();
        }
        if (node->rec.name().startsWith(text, Qt::CaseInsensitive)) {
            for (Node *up = node->parent(); up && !up->isRoot(); up = up->parent())
                expand(m_nodes->indexOf(up));
            setCurrentNode(node);
            return true;
        }
        if (wrapped && node == start)
            return false;
        node = tree.next(node);
    }
}

void NotebookTreeView::mousePressEvent(QMouseEvent *event)
{
    // A click below the last node takes the keyboard and nothing else: the
    // focused node stays selected, as the note it shows stays open.
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
    m_drag->press(event);
}

void NotebookTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag->move(event))
        QTreeView::mouseMoveEvent(event);
}

void NotebookTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag->release(event))
        setState(NoState);
    else
        QTreeView::mouseReleaseEvent(event);
}

QModelIndex NotebookTreeView::dropTarget() const
{
    return m_drag->target();
}

NotebookTreeView::DropPlace NotebookTreeView::dropPlace() const
{
    return m_drag->place();
}

bool NotebookTreeView::isDragging() const
{
    return m_drag->isDragging();
}

void NotebookTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // Above and below put the node beside the target, under the target's
    // parent, where on puts it inside: so they are not a filled row but a
    // line between two rows, starting under the target's picture, with an
    // upright stroke at its start that stands out on any row.
    const QModelIndex target = dropTarget();
    if (!target.isValid() || dropPlace() == DropPlace::On)
        return;
    const QRect row = visualRect(target);
    const int between = dropPlace() == DropPlace::Above ? row.top() : row.bottom() + 1;
    const int top = std::max(0, between - DropLineWidth / 2);
    QPainter painter(viewport());
    painter.fillRect(QRect(row.left(), top, viewport()->width() - row.left(), DropLineWidth), DropTargetColor);
    painter.fillRect(QRect(row.left(), std::max(0, between - DropStrokeHalf), DropLineWidth, 2 * DropStrokeHalf),
                     DropTargetColor);
}

void NotebookTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || index != dropTarget() || dropPlace() != DropPlace::On) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    painter->fillRect(option.rect, DropTargetColor);
    QStyleOptionViewItem teal = option;
    teal.palette.setColor(QPalette::Text, Qt::white);
    teal.palette.setColor(QPalette::HighlightedText, Qt::white);
    teal.palette.setColor(QPalette::Highlight, DropTargetColor);
    teal.state &= ~QStyle::State_Selected;
    QTreeView::drawRow(painter, teal, index);
}

} // namespace corvanta
