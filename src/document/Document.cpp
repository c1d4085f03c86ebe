#include "document/Document.h"

namespace corvanta {

void Document::adopt(LoadedNotes &&notes)
{
    tree = std::move(notes.tree);
    NotebookCount = notes.counts.notebooks;
    NoteCount = notes.counts.notes;
}

Node *Document::makeStarterNodes()
{
    tree.clear();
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
    Node *notebook = tree.root()->appendChild(starter(nkNotebook, 1, "Notebook 1"));
    Node *note = notebook->appendChild(starter(nkNote, 2, "Note 1"));
    NotebookCount = 1;
    NoteCount = 1;
    return note;
}

std::unique_ptr<Node> Document::newNode(TNodeKind kind, const QString &name)
{
    auto node = std::make_unique<Node>();
    node->rec.Id = ++NextId;
    node->rec.Reserved2 = 50;
    node->rec.Kind = kind;
    node->rec.CreatedKind = kind;
    node->rec.setName(name);
    return node;
}

std::unique_ptr<Node> Document::newNumberedNode(TNodeKind kind)
{
    // The names come from the counts, not from the names in use, so they repeat after deletions.
    if (kind == nkNote)
        return newNode(kind, QStringLiteral("Note %1").arg(++NoteCount));
    return newNode(kind, QStringLiteral("Notebook %1").arg(++NotebookCount));
}

} // namespace corvanta
