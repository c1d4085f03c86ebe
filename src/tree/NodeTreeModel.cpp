/*
 * Translates between nodes and Qt's model indexes, and passes the document's notices on to the
 * view. Each index carries its node's pointer, so nodeAt() needs no search and indexOf() only asks
 * the node for its row. The document's changes arrive as begin and end pairs: the begin call has
 * to come while the tree is still unchanged, the end call once the change is done.
 */
#include "tree/NodeTreeModel.h"

#include "widgets/TreeIcons.h"

namespace corvanta {

NodeTreeModel::NodeTreeModel(QObject *parent)
    : QAbstractItemModel(parent),
      m_closedNotebook(treeIcon(TreeIcon::ClosedNotebook)),
      m_openNotebook(treeIcon(TreeIcon::OpenNotebook)),
      m_note(treeIcon(TreeIcon::Note))
{
}

// The previous document must still exist here, since it is told to let go of the model. The swap
// happens inside a reset, so views drop the indexes that point at the old nodes.
void NodeTreeModel::setDocument(Document *document)
{
    beginResetModel();
    if (m_document)
        m_document->setObserver(nullptr);
    m_document = document;
    if (m_document)
        m_document->setObserver(this);
    endResetModel();
}

void NodeTreeModel::beginReset()
{
    beginResetModel();
}

void NodeTreeModel::endReset()
{
    endResetModel();
}

Node *NodeTreeModel::nodeAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

// The root is not shown and has no index; as a parent, the invalid index stands for it, which is
// how Qt marks the top level.
QModelIndex NodeTreeModel::indexOf(const Node *node) const
{
    if (!node || node->isRoot())
        return {};
    return createIndex(node->position(), 0, const_cast<Node *>(node));
}

void NodeTreeModel::beginInsertNode(Node *parent, int row)
{
    beginInsertRows(indexOf(parent), row, row);
}

void NodeTreeModel::endInsertNode()
{
    endInsertRows();
}

void NodeTreeModel::beginRemoveNode(Node *node)
{
    // Parent and row are read from the node, so it must still be in its place.
    beginRemoveRows(indexOf(node->parent()), node->position(), node->position());
}

void NodeTreeModel::endRemoveNode()
{
    endRemoveRows();
}

void NodeTreeModel::beginMoveNode(Node *node, Node *newParent, int row)
{
    // Qt counts the target row with the node still in its old place: moving the first of three
    // siblings behind the second takes row 2, not 1.
    beginMoveRows(indexOf(node->parent()), node->position(), node->position(), indexOf(newParent), row);
}

void NodeTreeModel::endMoveNode()
{
    endMoveRows();
}

void NodeTreeModel::beginSortChildren(Node *)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void NodeTreeModel::endSortChildren()
{
    // Indexes point at nodes, so only their rows need bringing up to date.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // An old index has an outdated row but the right pointer, so going through the node yields its
    // new row. Both lists must keep the same order, as Qt pairs them entry by entry.
    for (const QModelIndex &index : before)
        after.append(indexOf(nodeAt(index)));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void NodeTreeModel::nodeChanged(const Node *node)
{
    const QModelIndex index = indexOf(node);
    if (index.isValid())
        emit dataChanged(index, index);
}

QModelIndex NodeTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Without a document there is no root to ask, so this check comes before the owner is looked
    // up.
    if (!m_document || column != 0 || row < 0)
        return {};
    const Node *owner = parent.isValid() ? nodeAt(parent) : rootNode();
    if (row >= owner->childCount())
        return {};
    return createIndex(row, 0, owner->child(row));
}

QModelIndex NodeTreeModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeAt(child);
    // For a top-level node this is the root, which indexOf() turns into the invalid index Qt
    // expects.
    return node ? indexOf(node->parent()) : QModelIndex();
}

int NodeTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!m_document)
        return 0;
    return parent.isValid() ? nodeAt(parent)->childCount() : rootNode()->childCount();
}

int NodeTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant NodeTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->rec.name();
    case Qt::DecorationRole:
        if (node->rec.Kind == nkNote)
            return m_note;
        // The picture goes by the node's own expanded flag, not by the view's state.
        if (node->rec.Kind == nkNotebook)
            return node->expanded ? m_openNotebook : m_closedNotebook;
        return {};
    default:
        return {};
    }
}

bool NodeTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Node *node = nodeAt(index);
    if (!node || role != Qt::EditRole)
        return false;
    // The name is not written here, only asked for; the caption stays as it is until the record's
    // name changes.
    emit renameRequested(node, value.toString());
    return true;
}

Qt::ItemFlags NodeTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No drag or drop flags: nodes are moved by NodeDrag, not by Qt's drag and drop.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace corvanta
