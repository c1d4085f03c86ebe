#pragma once

#include "document/Document.h"

#include <QAbstractItemModel>
#include <QIcon>

namespace corvanta {

// Adapts the document's node tree to the tree view: one column, captions
// from the records' names, pictures by kind and expanded state. The model
// holds no data of its own; an index's internal pointer is its Node. The
// document changes its own tree and tells the model as it goes.
class NodeTreeModel : public QAbstractItemModel, public DocumentObserver {
    Q_OBJECT
public:
    explicit NodeTreeModel(QObject *parent = nullptr);

    // The document the model shows; it becomes the document's observer.
    void setDocument(Document *document);
    Document *document() const { return m_document; }
    // The tree shown, or null before a document is set.
    const NodeTree *tree() const { return m_document ? &m_document->tree() : nullptr; }

    Node *nodeAt(const QModelIndex &index) const;
    QModelIndex indexOf(const Node *node) const;

    void beginInsertNode(Node *parent, int row) override;
    void endInsertNode() override;
    void beginRemoveNode(Node *node) override;
    void endRemoveNode() override;
    void beginMoveNode(Node *node, Node *newParent, int row) override;
    void endMoveNode() override;
    // A re-sort keeps the view's selection and focus on the same nodes.
    void beginSortChildren(Node *parent) override;
    void endSortChildren() override;
    void nodeChanged(const Node *node) override;
    void beginReset() override;
    void endReset() override;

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
    const Node *rootNode() const { return m_document ? m_document->tree().root() : nullptr; }

    Document *m_document = nullptr;
    QIcon m_closedNotebook;
    QIcon m_openNotebook;
    QIcon m_note;
};

} // namespace corvanta
