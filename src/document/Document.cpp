/*
 * Changes the open document and keeps its counts, change counters, file stamp and observer in step
 * with the tree. A change of shape raises m_structure, tells the observer, touches the tree and
 * tells the observer again; sorting and markModified() follow where they apply. Added nodes go
 * through insertNode(), while new and opened documents go through replaceTree(). In the name order
 * the row given to an insert is only a first place, as sortChildren() then settles it; in the own
 * order that sort does nothing and the row stands.
 */
#include "document/Document.h"

#include "document/SaveTemporaries.h"

#include <QDir>
#include <QCoreApplication>

#include <vector>

namespace corvanta {

// `fill` builds the new tree, sets the fields that go with it and returns the node to focus. Both
// counters rise before it runs, so work that compares them sees that its nodes are gone.
template <typename Fill> Node *Document::replaceTree(Fill fill)
{
    ++m_structure;
    ++m_generation;
    // The old nodes are destroyed inside fill(), so an observer has to let go of its node pointers
    // here and may take new ones only from endReset() on.
    if (m_observer)
        m_observer->beginReset();
    Node *focus = fill();
    if (m_observer)
        m_observer->endReset();
    return focus;
}

Node *Document::makeNew()
{
    return replaceTree([this] {
        m_tree.clear();
        // Filled otherwise than by newNode(): the Ids are fixed, both expanded flags are set and
        // Reserved2 keeps its default.
        const auto starter = [](TNodeKind kind, int id, const char *name) {
            auto node = std::make_unique<Node>();
            node->rec.Expanded = 1;
            node->rec.Id = id;
            node->rec.Kind = kind;
            node->rec.CreatedKind = kind;
            node->rec.setName(QString::fromLatin1(name));
            node->expanded = true;
            return node;
        };
        Node *notebook = m_tree.root()->appendChild(starter(nkNotebook, 1, "Notebook 1"));
        Node *note = notebook->appendChild(starter(nkNote, 2, "Note 1"));
        // Set by hand, because appendChild() on the tree goes past the methods that count.
        m_notebookCount = 1;
        m_noteCount = 1;
        m_fileName = Untitled;
        m_modified = false;
        m_stamp = {};
        m_protection.reset();
        return note;
    });
}

Node *Document::open(LoadedNotes &&notes, const QString &fileName)
{
    // What a killed save of this file left beside it goes now, not only at
    // the next save.
    if (fileName != Untitled)
        removeStaleTemporaries(saveTargetOf(fileName));
    return replaceTree([&] {
        m_tree = std::move(notes.tree);
        m_notebookCount = notes.counts.notebooks;
        m_noteCount = notes.counts.notes;
        m_fileName = fileName;
        m_modified = false;
        m_stamp = fileName == Untitled ? FileStamp() : notes.stamp;
        m_protection = std::move(notes.protection);
        return notes.focus;
    });
}

// Under the name Untitled, open() looks for no temporaries and the stamp stays empty, so the
// damaged file's path is used nowhere from here on.
Node *Document::openReadablePart(LoadedNotes &&notes)
{
    return openRecovered(std::move(notes), Untitled);
}

Node *Document::openRecovered(LoadedNotes &&notes, const QString &fileName)
{
    Node *focus = open(std::move(notes), fileName);
    // The copy is not the file: the file as it is now is what a save
    // replaces, the user having been told whether it changed since the copy.
    m_stamp = fileName == Untitled ? FileStamp() : stampOf(fileName);
    // Has to follow open(), which clears the modified state; the other way round the recovered
    // text would pass for saved.
    markModified();
    return focus;
}

// The keys are not compared, so setting the key already in use marks the document modified too.
void Document::setProtection(SharedKey key)
{
    m_protection = std::move(key);
    markModified();
}

// The count rises even when the document is modified already, since savedSnapshot() must notice an
// edit made after the snapshot. The listener runs last and sees both values updated.
void Document::markModified()
{
    m_modified = true;
    ++m_changes;
    if (m_modifiedListener)
        m_modifiedListener();
}

// The check for outside changes covers only the document's own file, and only when it existed at
// the last read or write. A save under another name goes straight to the writer.
SaveResult Document::save(const QString &path, const Node *focus, const SaveOptions &options)
{
    if (!options.overwriteChanged && !isUntitled() && path == m_fileName && m_stamp.exists) {
        const FileStamp onDisk = stampOf(path);
        // A file deleted in the meantime is no conflict: there is nothing to overwrite, so it is
        // written anew.
        if (onDisk.exists && onDisk != m_stamp) {
            SaveResult refused;
            refused.changedOnDisk = true;
            refused.error = QCoreApplication::translate(
                                "Document", "%1 was changed by another program since it was opened or last saved.")
                                .arg(QDir::toNativeSeparators(path));
            return refused;
        }
    }
    // The document's file is always one the user opened or named.
    SaveOptions chosen = options;
    // Whatever the caller put in these two fields is replaced; the key in particular comes from
    // the document alone.
    chosen.nameChosenByUser = true;
    chosen.protection = m_protection;
    SaveResult result = writeNotesFile(path, m_tree, focus, chosen);
    // After a failed write the name, stamp and modified state stay as they were, so the next try
    // is checked against the same stamp.
    if (result.ok) {
        m_fileName = path;
        m_modified = false;
        m_stamp = result.stamp;
    }
    return result;
}

// The stamp is taken in either case, or the next save would mistake this write for another
// program's. If the snapshot was taken at change 7 and an edit during the write made it 8, the
// document stays modified.
void Document::savedSnapshot(const FileStamp &written, quint64 changesAtSnapshot)
{
    m_stamp = written;
    if (changesAtSnapshot == m_changes)
        m_modified = false;
}

// Only makes the node: it belongs to the caller and is not counted until an add method takes it.
std::unique_ptr<Node> Document::newNode(TNodeKind kind, const QString &name)
{
    auto node = std::make_unique<Node>();
    node->rec.Id = ++m_nextId;
    node->rec.Reserved2 = 50;
    node->rec.Kind = kind;
    node->rec.CreatedKind = kind;
    node->rec.setName(name);
    return node;
}

Node *Document::addNumberedNode(Node *parent, TNodeKind kind, const Node *after)
{
    // With `after` at position 2 the new node gets row 3. In the name order, or when `after` is
    // null or under another parent, -1 means last.
    const int row = m_ownOrder && after && after->parent() == parent ? after->position() + 1 : -1;
    // The names come from the counts, not from the names in use, so they repeat after deletions.
    std::unique_ptr<Node> node = kind == nkNote
        ? newNode(kind, QCoreApplication::translate("Document", "Note %1").arg(++m_noteCount))
        : newNode(kind, QCoreApplication::translate("Document", "Notebook %1").arg(++m_notebookCount));
    // Not addNode(), which would count the node a second time: the count already rose while the
    // name was made.
    return insertNode(parent, std::move(node), row);
}

Node *Document::addNode(Node *parent, std::unique_ptr<Node> node)
{
    // Counted by the reader's rule, as a file holding it would count it.
    if (node->rec.isNote())
        ++m_noteCount;
    else
        ++m_notebookCount;
    return insertNode(parent, std::move(node));
}

Node *Document::addSubtree(Node *parent, std::unique_ptr<Node> subtree)
{
    // Done while the subtree is still outside the document, so the observer needs no word of the
    // new Ids and hears of one insertion only. Ids the nodes brought along are overwritten.
    for (Node *node = subtree.get(); node; node = node->nextInWalk(subtree.get())) {
        node->rec.Id = ++m_nextId;
        if (node->rec.isNote())
            ++m_noteCount;
        else
            ++m_notebookCount;
    }
    return insertNode(parent, std::move(subtree));
}

Node *Document::insertNode(Node *parent, std::unique_ptr<Node> node, int row)
{
    // Settled before the observer is told, as it needs the real row: with 4 children, both -1 and
    // 9 become 4.
    if (row < 0 || row > parent->childCount())
        row = parent->childCount();
    ++m_structure;
    if (m_observer)
        m_observer->beginInsertNode(parent, row);
    Node *added = parent->insertChild(row, std::move(node));
    if (m_observer)
        m_observer->endInsertNode();
    // A separate step after endInsertNode(), because a Qt model must not begin one change inside
    // another.
    sortChildren(parent);
    markModified();
    return added;
}

bool Document::isInSubtree(const Node *node, const Node *ancestor)
{
    for (; node; node = node->parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

bool Document::moveNode(Node *node, Node *newParent, int before)
{
    // Under its own descendant the node would be cut off from the root together with its new
    // parent.
    if (isInSubtree(newParent, node))
        return false;
    Node *oldParent = node->parent();
    if (before < 0 || before > newParent->childCount())
        before = newParent->childCount();
    if (newParent == oldParent) {
        if (m_ownOrder)
            moveWithin(node, before);
        return true;
    }
    // Taking the node out does not shift this row, since the two parents differ here. The counts
    // stay too, as the node never leaves the document.
    const int row = m_ownOrder ? before : newParent->childCount();
    ++m_structure;
    if (m_observer)
        m_observer->beginMoveNode(node, newParent, row);
    newParent->insertChild(row, oldParent->takeChild(node->position()));
    if (m_observer)
        m_observer->endMoveNode();
    sortChildren(newParent);
    markModified();
    return true;
}

// A move among the node's own siblings; false when it would stay where it is.
bool Document::moveWithin(Node *node, int before)
{
    Node *parent = node->parent();
    const int from = node->position();
    // For a node at 2, before 2 and before 3 are both the place it has now.
    if (before == from || before == from + 1)
        return false;
    ++m_structure;
    // The observer gets `before` counted with the node still in place, as Qt's beginMoveRows()
    // counts. For node 1 going before 4 it hears 4, while the insert below uses 3.
    if (m_observer)
        m_observer->beginMoveNode(node, parent, before);
    // Numbered before the move: past the node, its own place drops out.
    parent->insertChild(before > from ? before - 1 : before, parent->takeChild(from));
    if (m_observer)
        m_observer->endMoveNode();
    markModified();
    return true;
}

bool Document::canShift(const Node *node, int step) const
{
    if (!m_ownOrder || !node || node->isRoot())
        return false;
    const int to = node->position() + step;
    return to >= 0 && to < node->parent()->childCount();
}

bool Document::shiftNode(Node *node, int step)
{
    // Position 1 going down is put before 3 and ends at 2; going up it is put before 0.
    if (!canShift(node, step))
        return false;
    // Down by one is before the sibling after the next.
    return moveWithin(node, step < 0 ? node->position() - 1 : node->position() + 2);
}

void Document::setKeepOwnOrder(bool own)
{
    if (own == m_ownOrder)
        return;
    m_ownOrder = own;
    if (own)
        return;
    // Lists the node pointers in walk order; sorting rearranges the nodes without replacing them,
    // so two unequal lists mean that the order changed.
    const auto walk = [this] {
        std::vector<const Node *> nodes;
        m_tree.forEach([&nodes](Node *node) { nodes.push_back(node); });
        return nodes;
    };
    const std::vector<const Node *> before = walk();
    ++m_structure;
    if (m_observer)
        m_observer->beginSortChildren(m_tree.root());
    m_tree.sortAll();
    if (m_observer)
        m_observer->endSortChildren();
    if (walk() != before)
        markModified();
}

bool Document::rename(Node *node, const QString &name)
{
    // The name passes through a scratch record first, so the comparison is made with the name as
    // it would be stored, after any cut.
    TNodeRec renamed;
    const bool whole = renamed.setName(name);
    // The name it already has changes nothing a save would write: a rename
    // box closed on it must not ask the user to save.
    if (node->rec.nameBytes() == renamed.nameBytes() && node->rec.FullName == renamed.FullName)
        return whole;
    node->rec.NameBytes = renamed.NameBytes;
    node->rec.FullName = renamed.FullName;
    markModified();
    if (m_observer)
        m_observer->nodeChanged(node);
    sortChildren(node->parent());
    return whole;
}

void Document::removeSubtree(Node *node)
{
    // Counted first, because the subtree is destroyed as soon as takeChild() returns it unclaimed.
    // The caller's pointer is dead afterwards, and so is the observer's by endRemoveNode().
    const NodeTree::Counts removed = NodeTree::countSubtree(node);
    Node *parent = node->parent();
    ++m_structure;
    if (m_observer)
        m_observer->beginRemoveNode(node);
    parent->takeChild(node->position());
    if (m_observer)
        m_observer->endRemoveNode();
    m_notebookCount -= removed.notebooks;
    m_noteCount -= removed.notes;
    markModified();
}

// Does not call markModified(): opening or closing a notebook alone gives the user nothing to
// save.
void Document::setExpanded(Node *node, bool expanded)
{
    node->expanded = expanded;
    if (m_observer)
        m_observer->nodeChanged(node); // a notebook's picture opens or closes
}

void Document::sortChildren(Node *parent)
{
    if (m_ownOrder)
        return;
    ++m_structure;
    if (m_observer)
        m_observer->beginSortChildren(parent);
    parent->sortChildren();
    if (m_observer)
        m_observer->endSortChildren();
}

} // namespace corvanta
