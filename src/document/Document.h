#pragma once

#include "document/NodeTree.h"
#include "document/NotesFile.h"

#include <QString>

#include <functional>

namespace corvanta {

// Told before and after the document's tree changes shape, so a view over it
// stays consistent (a Qt item model must hear both sides of every change).
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void beginInsertNode(Node *parent, int row) = 0;
    virtual void endInsertNode() = 0;
    virtual void beginRemoveNode(Node *node) = 0;
    virtual void endRemoveNode() = 0;
    // `node` leaves its parent for `newParent`, where it becomes child `row`.
    virtual void beginMoveNode(Node *node, Node *newParent, int row) = 0;
    virtual void endMoveNode() = 0;
    virtual void beginSortChildren(Node *parent) = 0;
    virtual void endSortChildren() = 0;
    virtual void nodeChanged(const Node *node) = 0;
    // The whole tree is replaced (new document, open).
    virtual void beginReset() = 0;
    virtual void endReset() = 0;
};

// The open document: the node tree and the state the window shows about it.
// The counts, the modified state and the file name change only through the
// operations below, which keep them right.
class Document {
public:
    static inline const QString Untitled = QStringLiteral("untitled.qvn");

    // The nodes are changed in place (a body stored, a record edited); the
    // tree's shape changes only through the operations below.
    NodeTree &tree() { return m_tree; }
    const NodeTree &tree() const { return m_tree; }
    // A full path, or "untitled.qvn" for a document never saved.
    const QString &fileName() const { return m_fileName; }
    bool isModified() const { return m_modified; }
    int notebookCount() const { return m_notebookCount; }
    int noteCount() const { return m_noteCount; }

    bool isUntitled() const { return m_fileName == Untitled; }
    // The document's file as last read or written (exists is false for none).
    const FileStamp &stamp() const { return m_stamp; }
    // Raised by every change that will be saved; a recovery copy compares it.
    quint64 changeCount() const { return m_changes; }
    // Raised whenever nodes are added, removed, moved, reordered or the whole
    // tree replaced: a walk over the tree spread over several turns of the
    // event loop is only good while this stays the same.
    quint64 structureCount() const { return m_structure; }
    // Raised whenever the whole tree is replaced (new, open, reload): work
    // begun on one document is not applied to the next.
    quint64 generation() const { return m_generation; }
    void setObserver(DocumentObserver *observer) { m_observer = observer; }
    // Told of every markModified(), as it happens (the recovery copies
    // follow the changes); an empty function stops it.
    void setModifiedListener(std::function<void()> listener) { m_modifiedListener = std::move(listener); }

    // Something that will be saved changed (a note's text, say).
    void markModified();

    // The key the document is saved with, or null for a plain file. Only
    // the key is held, and only while the document is open.
    const SharedKey &protection() const { return m_protection; }
    bool isProtected() const { return m_protection != nullptr; }
    // Sets, changes (a new key) or removes (null) the password; the file
    // changes at the next save.
    void setProtection(SharedKey key);

    // A new untitled document: "Notebook 1" holding "Note 1". Returns the note.
    Node *makeNew();
    // Makes a tree read from `fileName` the document, unmodified. Returns the
    // node to focus.
    Node *open(LoadedNotes &&notes, const QString &fileName);
    // Makes the readable part of a damaged file a new untitled document,
    // modified, so the damaged file itself is never saved over.
    Node *openReadablePart(LoadedNotes &&notes);
    // Makes a recovery copy the document under the file's own name,
    // modified, so the user decides whether to save it over the file.
    Node *openRecovered(LoadedNotes &&notes, const QString &fileName);
    // Writes the document to `path`; on success it becomes the document's
    // file and the document is unmodified. Over the document's own file it
    // refuses (changedOnDisk) when another program changed that file since
    // it was read or last written, unless options.overwriteChanged.
    SaveResult save(const QString &path, const Node *focus, const SaveOptions &options);
    // A save of a snapshot taken when changeCount() was `changesAtSnapshot`
    // was written to the document's own file on another thread: the file is
    // now that version, and the document is unmodified when nothing changed
    // since the snapshot.
    void savedSnapshot(const FileStamp &written, quint64 changesAtSnapshot);

    // Whether siblings stay where the user puts them (their order is the
    // file's order of entries) instead of in the tree's name order.
    bool keepsOwnOrder() const { return m_ownOrder; }
    // Turning the own order off sorts every sibling list by name at once;
    // when that changed an order, the document is modified, so a save
    // writes what is shown.
    void setKeepOwnOrder(bool own);

    // Adds "Notebook N" or "Note N" (named from the raised count) as a child
    // of `parent`, sorted in; in the own order right after `after` when that
    // is one of `parent`'s children, else last. Returns the new node.
    Node *addNumberedNode(Node *parent, TNodeKind kind, const Node *after = nullptr);
    // Adds a node made by newNode() as a child of `parent`, sorted in, and
    // counts it. Returns the node.
    Node *addNode(Node *parent, std::unique_ptr<Node> node);
    // Adds a whole subtree built aside (an import) as a child of `parent` in
    // one step: its nodes get Ids of this document and are all counted.
    Node *addSubtree(Node *parent, std::unique_ptr<Node> subtree);
    // Moves a node with everything under it to be a child of `newParent`,
    // sorted in among its new siblings; it keeps its record, body and
    // expanded state. False, and nothing moves, when `newParent` is the node
    // itself or lies inside its subtree. A move to its own parent changes
    // nothing.
    // In the own order the node goes before child `before` of `newParent`
    // (numbered as the children stand before the move; -1 or past the end:
    // last).
    bool moveNode(Node *node, Node *newParent, int before = -1);
    // Whether the node has a sibling to pass on that side (-1 up, +1 down)
    // in the own order; never in the name order.
    bool canShift(const Node *node, int step) const;
    // Moves the node one place up (-1) or down (+1) among its siblings.
    bool shiftNode(Node *node, int step);
    // Whether `node` is `ancestor` or lies under it.
    static bool isInSubtree(const Node *node, const Node *ancestor);
    // Renames a node and sorts it among its siblings; the name it already
    // has changes nothing, not even the modified state. False when the name
    // was cut to TNodeRec::MaxFullNameLength.
    bool rename(Node *node, const QString &name);
    // Removes a node with its whole subtree; the counts drop by all of it.
    void removeSubtree(Node *node);
    // The node's expanded state as the view shows it (saved with the file).
    void setExpanded(Node *node, bool expanded);

    // A new record filled as the add commands fill it (Id from NextId).
    std::unique_ptr<Node> newNode(TNodeKind kind, const QString &name);

private:
    template <typename Fill> Node *replaceTree(Fill fill);
    Node *insertNode(Node *parent, std::unique_ptr<Node> node, int row = -1);
    void sortChildren(Node *parent);
    bool moveWithin(Node *node, int before);

    NodeTree m_tree;
    QString m_fileName = Untitled;
    bool m_modified = false;
    int m_notebookCount = 0;
    int m_noteCount = 0;
    int m_nextId = 0; // only grows while the program runs
    bool m_ownOrder = false;
    DocumentObserver *m_observer = nullptr;
    std::function<void()> m_modifiedListener;
    quint64 m_changes = 0;
    quint64 m_structure = 0;
    quint64 m_generation = 0;
    FileStamp m_stamp; // the document's file as last read or written
    SharedKey m_protection;
};

} // namespace corvanta
