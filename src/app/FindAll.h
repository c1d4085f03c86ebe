#pragma once

#include "app/FindAllPane.h"
#include "passes/NoteReplace.h"

#include <QObject>

#include <memory>
#include <thread>
#include <vector>

namespace corvanta {

class FindAllModel;
class NotesFileController;
struct FindAllJob;

// Find all and replace over the open file: the pane's searches run on a
// worker over the bodies as they stood when asked (the window goes on
// answering, and a new key cancels the search before), hits come into the
// list as they are found, the open note's hits are marked in the editor,
// and the replaces go through the controller's document.
class FindAll : public QObject {
    Q_OBJECT
public:
    FindAll(NotesFileController &file, QWidget *paneParent);
    ~FindAll() override;

    FindAllPane *pane() const { return m_pane; }
    FindAllModel &model() { return *m_model; }
    // A search is running on the worker.
    bool isSearching() const { return m_job != nullptr; }

    // Runs the pane's search now (it runs by itself a moment after a key).
    void search();
    // Shows the hit `steps` hits on from the current one (back when negative).
    void walk(int steps);
    // Shows a hit's note with the hit selected; a name's hit shows its node.
    void showHit(const QModelIndex &index);

    // The controller's news: a note shown, a note edited, a note stored.
    void noteShown(Node *node);
    void noteEdited(Node *node);
    void noteStored(Node *node);
    // The pane came into view or went out of it: the open note's hits are
    // marked only while it is in view.
    void paneShown(bool shown);
    // Nodes were deleted: their hits and their undo go.
    void nodesRemoved();
    // The document was replaced: the hits of the one before mean nothing.
    void documentReplaced();

    void replaceThis();
    void replaceAllInNote();
    void replaceAllInNotes();
    void undoReplaceAll();
    bool canUndoReplaceAll() const { return !m_undo.empty(); }

signals:
    // A search ended (the count is in the pane), or "Undo replace all" came or went.
    void finished();
    void undoChanged();

private:
    struct UndoNote {
        Node *node;
        QByteArray before;
        QByteArray after;
    };

    // The worker's part: the walk, its hits handed to `receiver` in batches.
    static void run(FindAll *receiver, const std::shared_ptr<FindAllJob> &job);
    // Takes the hits the worker has found into the list.
    void receive(const std::shared_ptr<FindAllJob> &job);
    void showCount(WalkEnd end);
    void cancel();
    // The workers whose walks have ended, joined.
    void reapWorkers();
    WalkRange rangeOf(const FindAllRequest &request) const;
    // The hits of one node now, by the pane's search.
    std::vector<SearchHit> hitsNow(Node *node) const;
    void highlightOpenNote();
    QString paragraphText(const Node *node, int paragraph) const;
    bool inTree(const Node *node) const;
    void reshowFocusedNote();

    NotesFileController &m_file;
    std::unique_ptr<FindAllModel> m_model;
    FindAllPane *m_pane;
    FindAllRequest m_request;             // what the list shows the hits of
    std::unique_ptr<NoteSearch> m_search; // the same, compiled
    std::shared_ptr<FindAllJob> m_job;    // the search running, or null
    struct Worker {
        std::shared_ptr<FindAllJob> job;
        std::thread thread;
    };
    std::vector<Worker> m_workers;
    std::vector<UndoNote> m_undo;
    bool m_paneShown = false;
    int m_removals = 0; // how many times nodes were deleted
    // The decoded body last asked for a hit's context.
    mutable const Node *m_contextNode = nullptr;
    mutable QByteArray m_contextBytes;
    mutable std::vector<QString> m_contextParagraphs;
};

} // namespace corvanta
