#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTreeView>

namespace corvanta {

class Node;
class NodeDrag;
class NodeTreeModel;

// The notebook tree. Beyond QTreeView it reports the focus moving from node
// to node before and after the move, selects on a right click before the
// node menu opens (and opens none off the nodes), and searches the captions
// of all nodes, collapsed ones included, as the user types. The focused
// node can be dragged onto, above or below another node; a drop into its own
// subtree is refused while dragging.
class NotebookTreeView : public QTreeView {
    Q_OBJECT
public:
    // Where a node is dropped, relative to the node under the mouse.
    enum class DropPlace { Above, On, Below };
    Q_ENUM(DropPlace)
    // While dragging, a drop on a node fills its row with this colour; a
    // drop above or below it is a line of it between two rows.
    static inline const QColor DropTargetColor = QColor(0, 128, 128);
    static constexpr int DropLineWidth = 2;
    static constexpr int DropStrokeHalf = 4;

    explicit NotebookTreeView(QWidget *parent = nullptr);

    void setNodeModel(NodeTreeModel *model);
    Node *currentNode() const;
    void setCurrentNode(Node *node);
    // Takes the focus and the selection away from every node.
    void clearCurrent();
    void startRename(Node *node);
    // A rename still being typed is committed exactly as Enter would commit
    // it; true when there was one.
    bool commitRename();
    // Expands the notebooks above the node, scrolls it into view and focuses it.
    void revealNode(Node *node);
    // True when every notebook above the node is expanded.
    bool isShown(const QModelIndex &index) const;
    // Opens the notebooks stored as expanded (Node::expanded) that are in
    // sight below `top`, the whole tree when null: those whose notebooks
    // above are open. The ones out of sight open with the notebook above
    // them, so showing a large file lays out only what can be seen.
    // Notebooks deeper than MaxExpandedDepth stay closed: the view lays out
    // open levels recursively, and a crafted file nested tens of thousands
    // deep would exhaust the stack.
    void openStoredExpanded(Node *top = nullptr);
    static constexpr int MaxExpandedDepth = 1000;

    // Incremental search: moves to the next node, in pre-order over all
    // nodes, whose caption starts with `text`. Returns false when none does.
    bool searchFor(const QString &text, bool includeCurrent);

signals:
    void focusChanging(corvanta::Node *oldNode, corvanta::Node *newNode);
    void focusChanged(corvanta::Node *node);
    void nodeMenuRequested(const QPoint &globalPos);
    // Delete was pressed over the focused node.
    void deleteRequested();
    // The focused node was dropped at `place` relative to `target`.
    void nodeDropped(corvanta::Node *dragged, corvanta::Node *target, corvanta::NotebookTreeView::DropPlace place);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyboardSearch(const QString &search) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

public:
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // While dragging: the node row the dragged node would be dropped at
    // (invalid where it may not be dropped) and where relative to it.
    QModelIndex dropTarget() const;
    DropPlace dropPlace() const;
    bool isDragging() const;

private:
    bool m_takingFocus = false;
    QPersistentModelIndex m_renaming;
    NodeDrag *m_drag = nullptr;
    NodeTreeModel *m_nodes = nullptr;
    bool m_openingStored = false;
    QString m_search;
    QElapsedTimer m_lastKey;
};

} // namespace corvanta
