#pragma once

#include "document/NodeTree.h"
#include "document/NotesFile.h"

#include <QString>

namespace corvanta {

// The open document: the node tree and the state the window shows about it.
struct Document {
    static inline const QString Untitled = QStringLiteral("untitled.qvn");

    NodeTree tree;
    QString FileName = Untitled;  // a full path, or "untitled.qvn" for a document never saved
    bool Modified = false;
    int NotebookCount = 0;
    int NoteCount = 0;
    int NextId = 0;               // only grows while the program runs
    bool NoteEditing = false;     // the editor shows the focused note for editing
    bool InTreeWalk = false;      // a notes-file pass over the tree is running

    bool isUntitled() const { return FileName == Untitled; }

    // Replaces the tree with one read from a file and recounts. FileName,
    // Modified and NextId stay as they are.
    void adopt(LoadedNotes &&notes);

    // Replaces the tree with the two starter nodes "Notebook 1" holding
    // "Note 1"; returns the note page.
    Node *makeStarterNodes();

    // A new record filled as the add commands fill it (Id from NextId).
    std::unique_ptr<Node> newNode(TNodeKind kind, const QString &name);
    // The same, named from the counts ("Notebook N", "Note N"), which it raises.
    std::unique_ptr<Node> newNumberedNode(TNodeKind kind);
};

} // namespace corvanta
