#pragma once

#include "document/NodeTree.h"

#include <QAbstractItemModel>
#include <QIcon>

namespace corvanta {

// Adapts the document's node tree to the tree view: one column, captions
// from the records' names, pictures by kind and expanded state. The model
// holds no data of its own; an index's internal pointer is its Node.
class NodeTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit NodeTreeModel(QObject *parent = nullptr);

    // The tree the model shows; set it again after replacing it wholesale.
    void setTree(NodeTree *tree);
    NodeTree *tree() const { return m_tree; }

    Node *nodeAt(const QModelIndex &index) const;
    QModelIndex indexOf(const Node *node) const;

    // Adds `node` as the last child of `parent` (the root for the top level)
    // and sorts it among its siblings.
    Node *insertNode(Node *parent, std::unique_ptr<Node> node);
    // Removes the node with its whole subtree.
    void removeNode(Node *node);

    // Puts the children of `parent` back in name order, keeping the view's
    // selection and focus on the same nodes.
    void resortChildren(Node *parent);
    // The node's caption or picture changed.
    void nodeChanged(const Node *node);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // An in-place edit was accepted; the owner decides what the new name is.
    void renameRequested(corvanta::Node *node, const QString &text);

private:
    NodeTree *m_tree = nullptr;
    QIcon m_closedNotebook;
    QIcon m_openNotebook;
    QIcon m_note;
};

} // namespace corvanta
