/*
 * Searches notes on a worker thread, lists the hits while the walk goes on, and marks, visits or
 * replaces them. search() stores the open note and hands its FindAllJob to run(), which queues
 * hits under the job's mutex and posts receive() to put them in the model on the window's thread.
 * m_job is the search whose hits are still wanted; batches of another job are dropped. Edits,
 * stores and removals have to be reported here, as rows and undo entries hold plain node pointers
 * and offsets into stored bodies. Replacing goes through the editor for the open note, and through
 * the tree for many notes, which fills m_undo.
 */
#include "app/FindAll.h"

#include "app/FindAllModel.h"
#include "app/NotesFileController.h"
#include "contracts/Prompts.h"
#include "editor/DisplayBlocks.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTreeView>

#include <atomic>
#include <mutex>

namespace corvanta {

// Owned jointly by the window and the worker through shared_ptr, so a search given up can run out
// without anyone waiting. The search, notes and control are set before the thread starts and then
// left to it; the fields from `found` to `end` are touched only under the mutex.
struct FindAllJob {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::unique_ptr<NoteSearch> search;
    std::vector<NoteBodyRef> notes;
    WalkControl control;
    int removalsAtStart = 0;          // FindAll's count of removals when the walk began
    std::shared_ptr<void> rowsBefore; // the list of the search before, freed by the worker

    // The hits found and not yet taken into the list. The worker adds to
    // them and calls the window only when no call is on its way, so that
    // however fast hits are found, the window takes them between its other
    // events rather than a queue of batches at once.
    std::mutex mutex;
    std::vector<SearchHit> found;
    size_t taken = 0;    // the hits of `found` in the list already
    bool called = false; // a call to take them is on its way
    // Set with the last batch, together with `end`. receive() looks at both only once it has
    // drained `found`, so a search is not reported over while hits still wait.
    bool ended = false;
    WalkEnd end = WalkEnd::Done;
};

namespace {

// Hits go to the list at once for the first, then at most this often, so
// the list grows as the walk goes on without an event for every hit.
constexpr qint64 BatchMs = 20;
constexpr size_t BatchHits = 2000;
// The most hits the list takes at one call, so one call never holds up the window.
constexpr size_t TakenAtOnce = 5000;
// The open note's hits marked in the editor, at most.
constexpr size_t MostMarked = 10000;

} // namespace

FindAll::FindAll(NotesFileController &file, QWidget *paneParent)
    : m_file(file),
      m_model(std::make_unique<FindAllModel>(
          [this](const Node *node, int paragraph) { return paragraphText(node, paragraph); }))
{
    m_pane = new FindAllPane(*m_model, paneParent);
    connect(m_pane, &FindAllPane::searchAsked, this, &FindAll::search);
    connect(m_pane, &FindAllPane::hitChosen, this, &FindAll::showHit);
    connect(m_pane, &FindAllPane::replaceAsked, this, &FindAll::replaceThis);
    connect(m_pane, &FindAllPane::replaceInNoteAsked, this, &FindAll::replaceAllInNote);
    connect(m_pane, &FindAllPane::replaceAllAsked, this, &FindAll::replaceAllInNotes);
}

// Joins the workers before the object goes: a std::thread destroyed while joinable ends the
// program, and run() posts calls to this object until its walk is over. Cancelling first keeps the
// wait short.
FindAll::~FindAll()
{
    cancel();
    for (Worker &worker : m_workers)
        worker.thread.join();
}

// Only asks the worker to stop and does not wait for it. With m_job null, receive() ignores
// whatever that worker still sends; the job itself lives on in m_workers.
void FindAll::cancel()
{
    if (m_job)
        m_job->cancel = true;
    m_job = nullptr;
}

// Joins only the workers that have set `done`, so the window does not wait for a walk still
// winding down. Those are left for a later search or the destructor.
void FindAll::reapWorkers()
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->job->done) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

// A focused note stands for its parent, any other node for itself. Without a focus, or when this
// leads to the root, the whole tree is searched, so a note directly under the root gives the whole
// tree even when a subtree was asked for.
WalkRange FindAll::rangeOf(const FindAllRequest &request) const
{
    const NodeTree &tree = m_file.document().tree();
    Node *focused = m_file.focusedNode();
    Node *notebook = focused && focused->rec.isNote() ? focused->parent() : focused;
    if (!request.subtree || !notebook || notebook == tree.root())
        return WalkRange::whole(tree);
    return WalkRange::subtree(tree, notebook);
}

void FindAll::search()
{
    // Must come before the list is cleared: a receive() already queued for the old job would
    // otherwise add its hits to the new search's list.
    cancel();
    reapWorkers();
    // The rows of the search before are freed by the worker of this one,
    // which the first hits do not wait for.
    std::shared_ptr<void> before = m_model->clearAndTake();
    // A locked window lists nothing: the hits' lines would show the notes.
    if (m_file.isLocked())
        return;
    // Kept for later: hitsNow() and the replace methods work with the text and options of this
    // search, whatever is typed into the pane meanwhile.
    m_request = m_pane->request();
    m_search = std::make_unique<NoteSearch>(m_request.text, m_request.options);
    if (!m_search->canMatch() || (!m_request.inText && !m_request.inNames)) {
        m_pane->showCount({}, m_search->error());
        highlightOpenNote();
        emit finished();
        return;
    }
    // The walk reads the bodies as stored, taken now: the tree may change
    // while it runs, and is never read half-built.
    m_file.storeCurrentNote();
    auto job = std::make_shared<FindAllJob>();
    // The worker gets a NoteSearch of its own, as m_search goes on being used on the window's
    // thread while the walk runs.
    job->search = std::make_unique<NoteSearch>(m_request.text, m_request.options);
    job->notes = notesIn(m_file.document().tree(), rangeOf(m_request), m_request.inNames);
    job->control.cancel = &job->cancel;
    job->control.text = m_request.inText;
    job->control.names = m_request.inNames;
    job->removalsAtStart = m_removals;
    job->rowsBefore = std::move(before);
    // Set before showCount(), which adds the dots of a running search while m_job is set, and
    // before the thread starts, so its first hits find their job current.
    m_job = job;
    showCount(WalkEnd::Done);
    m_workers.push_back({job, std::thread(&FindAll::run, this, job)});
}

// Runs on the worker thread and uses the receiver only to post calls to it. Hits gather in a local
// batch without a lock. The first is sent at once, later ones when 2000 have gathered or 20 ms
// have passed; the time is looked at only when a hit arrives, so a batch may wait for the next hit
// or the end of the walk.
void FindAll::run(FindAll *receiver, const std::shared_ptr<FindAllJob> &job)
{
    std::vector<SearchHit> batch;
    QElapsedTimer sinceSent;
    sinceSent.start();
    bool sentAny = false;
    const auto send = [&](bool last, WalkEnd end) {
        const std::lock_guard lock(job->mutex);
        job->found.insert(job->found.end(), batch.begin(), batch.end());
        job->ended = last;
        job->end = end;
        // While `called` is set, a receive() is still to come and will take these hits too. It
        // clears the flag under this same mutex, and only when nothing is left, so no hit is
        // stranded between the two.
        if (!job->called) {
            job->called = true;
            QMetaObject::invokeMethod(
                receiver, [receiver, job] { receiver->receive(job); }, Qt::QueuedConnection);
        }
        batch.clear();
        sentAny = true;
        sinceSent.restart();
    };
    const WalkResult walked = job->search->walk(
        job->notes, {},
        [&](const SearchHit &hit) {
            batch.push_back(hit);
            if (!sentAny || batch.size() >= BatchHits || sinceSent.elapsed() >= BatchMs)
                send(false, WalkEnd::Done);
            // Returning false ends the walk. Relaxed order is enough because the flag only asks
            // for a stop and no other data is read on the strength of it.
            return !job->cancel.load(std::memory_order_relaxed);
        },
        job->control);
    // Sent even with an empty batch: this is how receive() learns that the walk has ended and how.
    send(true, walked.end);
    // Freed after the last hits are on their way, and before `done` is set, so that a join in
    // reapWorkers() does not wait for a long list to be freed.
    job->rowsBefore.reset();
    job->done = true;
}

// Takes hits on the window's thread, at most 5000 a call: with 12000 waiting, three calls take
// 5000, 5000 and 2000. `taken` moves forward instead of erasing from the front, which would shift
// the rest each time.
void FindAll::receive(const std::shared_ptr<FindAllJob> &job)
{
    // Has to precede any use of the hits: after documentReplaced() the nodes they point to belong
    // to a tree that was given up.
    if (job != m_job)
        return; // a search given up for a newer one
    std::vector<SearchHit> hits;
    bool last = false;
    WalkEnd end = WalkEnd::Done;
    {
        const std::lock_guard lock(job->mutex);
        const size_t count = std::min(job->found.size() - job->taken, TakenAtOnce);
        const auto first = job->found.begin() + qsizetype(job->taken);
        hits.assign(first, first + qsizetype(count));
        job->taken += count;
        if (job->taken == job->found.size()) {
            job->found.clear();
            job->taken = 0;
            job->called = false;
            last = job->ended;
            end = job->end;
        } else {
            // The rest after the window's other events.
            QMetaObject::invokeMethod(
                this, [this, job] { receive(job); }, Qt::QueuedConnection);
        }
    }
    // A node deleted since the walk began has no row; the tree is walked
    // for them only when nodes were deleted.
    if (job->removalsAtStart != m_removals)
        std::erase_if(hits, [this](const SearchHit &hit) { return !inTree(hit.node); });
    m_model->addHits(hits);
    if (!hits.empty() && m_model->holds(m_file.focusedNode()))
        highlightOpenNote();
    // Cleared before showCount(), so that the final count is shown without the dots.
    if (last)
        m_job = nullptr;
    showCount(end);
    if (last)
        emit finished();
}

void FindAll::showCount(WalkEnd end)
{
    QString count =
        tr("%1 in %2", "hits in notes").arg(hitCountText(m_model->hitCount()), noteCountText(m_model->noteCount()));
    if (m_job)
        count += QStringLiteral("...");
    const QString problem = end == WalkEnd::TooLong
        ? tr("The pattern takes too long: the search stopped at the note where it was given up.")
        : QString();
    m_pane->showCount(count, problem);
}

// Compares addresses and does not look into `node`, so it can be asked about a node already
// deleted. Each call may walk the whole tree.
bool FindAll::inTree(const Node *node) const
{
    const NodeTree &tree = m_file.document().tree();
    for (const Node *at = tree.first(); at; at = tree.next(at)) {
        if (at == node)
            return true;
    }
    return false;
}

void FindAll::showHit(const QModelIndex &index)
{
    const SearchHit hit = m_model->hitAt(index);
    if (!hit.node || !inTree(hit.node))
        return;
    // The note has to be the open one before selectText() below can find the hit's paragraph in
    // the editor.
    if (m_file.focusedNode() != hit.node)
        m_file.treeView()->revealNode(hit.node);
    if (hit.paragraph == SearchHit::NameParagraph) {
        m_file.treeView()->setFocus();
        return;
    }
    m_file.notePane()->selectText(hit.paragraph, hit.offset, hit.length);
    m_file.editor()->setFocus();
}

void FindAll::walk(int steps)
{
    QTreeView *list = m_pane->list();
    const QModelIndex next = m_model->hitAfter(list->currentIndex(), steps);
    if (!next.isValid())
        return;
    list->setCurrentIndex(next);
    list->scrollTo(next);
    showHit(next);
}

// Searches a single node again on the calling thread, with the last search's choice of text and
// names. A node that is not a note is given an empty body, so only its name counts.
std::vector<SearchHit> FindAll::hitsNow(Node *node) const
{
    std::vector<SearchHit> hits;
    if (!m_search || !m_search->canMatch())
        return hits;
    WalkControl control;
    control.text = m_request.inText;
    control.names = m_request.inNames;
    m_search->walk(
        {{node, node->rec.isNote() ? node->Content : QByteArray(), node->rec.name()}}, {},
        [&hits](const SearchHit &hit) {
            hits.push_back(hit);
            return true;
        },
        control);
    return hits;
}

void FindAll::noteShown(Node *)
{
    highlightOpenNote();
}

// Hiding the pane also takes the marks out of the editor, since highlightOpenNote() then sets an
// empty list.
void FindAll::paneShown(bool shown)
{
    m_paneShown = shown;
    highlightOpenNote();
}

// Only marks the node, so typing does not search; noteStored() finds its hits again once the new
// body is in the tree.
void FindAll::noteEdited(Node *node)
{
    if (node)
        m_model->markEdited(node);
}

void FindAll::noteStored(Node *node)
{
    if (!node || !m_model->isEdited(node))
        return;
    m_model->setHitsOf(node, hitsNow(node));
    showCount(WalkEnd::Done);
}

// To be called when the nodes have left the tree, as inTree() decides what stays. The raised count
// makes receive() filter the hits of a walk begun earlier, and the cached paragraphs are dropped
// because a new node could get the address of a deleted one.
void FindAll::nodesRemoved()
{
    ++m_removals;
    m_model->keepOnly([this](const Node *node) { return inTree(node); });
    std::erase_if(m_undo, [this](const UndoNote &note) { return !inTree(note.node); });
    m_contextNode = nullptr;
    showCount(WalkEnd::Done);
    emit undoChanged();
}

void FindAll::documentReplaced()
{
    cancel();
    m_model->clear();
    m_pane->showCount({});
    m_contextNode = nullptr;
    if (!m_undo.empty()) {
        m_undo.clear();
        emit undoChanged();
    }
}

// Keeps the paragraphs of the last note asked for, so the rows of one note decode its body once. A
// paragraph out of range gives an empty string.
QString FindAll::paragraphText(const Node *node, int paragraph) const
{
    if (paragraph == SearchHit::NameParagraph)
        return node->rec.name();
    // Comparing address and size is enough to see a change: m_contextBytes shares the body's
    // buffer and keeps it alive, so writing to Content moves it to another buffer, and the old
    // address cannot be reused meanwhile.
    if (m_contextNode != node || m_contextBytes.constData() != node->Content.constData() ||
        m_contextBytes.size() != node->Content.size()) {
        m_contextNode = node;
        m_contextBytes = node->Content;
        m_contextParagraphs.clear();
        const DecodedBody decoded = decodeBody(node->Content);
        for (size_t i = 0; i < decoded.body.paragraphs.size(); ++i)
            m_contextParagraphs.push_back(corvanta::paragraphText(decoded.body, int(i)));
    }
    return paragraph >= 0 && size_t(paragraph) < m_contextParagraphs.size() ? m_contextParagraphs[size_t(paragraph)]
                                                                            : QString();
}

// Sets the marks anew from the model each time, replacing the earlier ones; with no note being
// edited or the pane hidden, that clears them. Extra selections are drawn over the text and change
// neither the document nor its undo steps.
void FindAll::highlightOpenNote()
{
    NoteEditor *editor = m_file.editor();
    Node *node = m_file.focusedNode();
    QList<QTextEdit::ExtraSelection> marks;
    if (node && m_file.isEditing() && m_paneShown) {
        QTextCharFormat look;
        look.setBackground(QColor(HitBackground));
        look.setForeground(QColor(HitText));
        for (const SearchHit &hit : m_model->hitsOf(node)) {
            if (size_t(marks.size()) >= MostMarked)
                break;
            if (hit.paragraph < 0)
                continue;
            const int start = paragraphPosition(*editor->document(), hit.paragraph, hit.offset, true);
            const int end = paragraphPosition(*editor->document(), hit.paragraph, hit.offset + hit.length, false);
            if (start < 0 || end <= start)
                continue;
            QTextCursor cursor(editor->document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            marks.append({cursor, look});
        }
    }
    editor->setExtraSelections(marks);
}

void FindAll::reshowFocusedNote()
{
    if (Node *node = m_file.focusedNode())
        m_file.focusChanged(node);
}

void FindAll::replaceThis()
{
    Node *node = m_file.focusedNode();
    const SearchHit hit = m_model->hitAt(m_pane->list()->currentIndex());
    // The chosen hit is replaced only if it lies in the text of the open note and the note was not
    // edited since its hits were found, as its offsets could then point at other text.
    if (!node || !m_file.isEditing() || hit.node != node || hit.paragraph < 0 || m_model->isEdited(node)) {
        // Nothing of the open note chosen: on to the next hit, as Find next would.
        walk(1);
        return;
    }
    const QString paragraph = paragraphText(node, hit.paragraph);
    const QString text = Replacement(*m_search, m_pane->replacement()).textFor(paragraph, hit.offset, hit.length);
    NoteEditor *editor = m_file.editor();
    QTextDocument &document = *editor->document();
    const int start = paragraphPosition(document, hit.paragraph, hit.offset, true);
    const int end = paragraphPosition(document, hit.paragraph, hit.offset + hit.length, false);
    if (start < 0 || end <= start)
        return;
    QTextCursor cursor(&document);
    // charFormat() tells the format of the character before the cursor, so start + 1 reads the
    // hit's first character. The check above ensures there is one.
    cursor.setPosition(start + 1);
    const QTextCharFormat format = cursor.charFormat(); // the first character's, as a replace in all notes keeps
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
    editor->setTextCursor(cursor);
    // Stored at once, so the list holds the note's hits as they are now,
    // and the next hit after the new text is the one chosen.
    m_model->markEdited(node);
    m_file.storeCurrentNote();
    const std::vector<SearchHit> hits = m_model->hitsOf(node);
    // Looks for the first hit behind the inserted text. After a hit at offset 4 is replaced by 6
    // characters, hits of that paragraph count from offset 10, so replacing "a" with "aa" does not
    // run into its own result.
    for (size_t i = 0; i < hits.size(); ++i) {
        if (hits[i].paragraph > hit.paragraph ||
            (hits[i].paragraph == hit.paragraph && hits[i].offset >= hit.offset + int(text.size()))) {
            const QModelIndex next = m_model->hitIndex(node, int(i));
            m_pane->list()->setCurrentIndex(next);
            showHit(next);
            return;
        }
    }
    walk(1);
}

void FindAll::replaceAllInNote()
{
    Node *node = m_file.focusedNode();
    if (!node || !m_file.isEditing() || !m_search || !m_search->canMatch())
        return;
    // Brings the stored body level with the editor, as the hits are sought in Content but replaced
    // in the editor's document.
    m_file.storeCurrentNote();
    std::vector<SearchHit> hits;
    m_search->forEachHitInBody(node->Content, [&hits](const SearchHit &hit) {
        hits.push_back(hit);
        return true;
    });
    if (hits.empty())
        return;
    const Replacement replacement(*m_search, m_pane->replacement());
    QTextDocument &document = *m_file.editor()->document();
    QTextCursor cursor(&document);
    // One undo step in the editor, from the last hit back so the places
    // of those before stay true.
    cursor.beginEditBlock();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        const int start = paragraphPosition(document, it->paragraph, it->offset, true);
        const int end = paragraphPosition(document, it->paragraph, it->offset + it->length, false);
        if (start < 0 || end <= start)
            continue;
        cursor.setPosition(start + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // paragraphText() reads the stored body, which stays as it was until the store after the
        // loop, so the hit's offsets still fit it although the editor's text is already changing.
        cursor.insertText(replacement.textFor(paragraphText(node, it->paragraph), it->offset, it->length), format);
    }
    cursor.endEditBlock();
    m_model->markEdited(node);
    m_file.storeCurrentNote();
    emit m_file.reported(tr(" %n hits replaced in the note", nullptr, int(hits.size())));
}

// Walks twice: first only to count, so that the question can name the numbers and a pattern that
// takes too long stops before anything is changed, then to replace. The subtree is worked out from
// the node focused now.
void FindAll::replaceAllInNotes()
{
    m_file.storeCurrentNote();
    if (!m_search || !m_search->canMatch() || !m_request.inText)
        return;
    const NodeTree &tree = m_file.document().tree();
    const WalkRange range = rangeOf(m_request);
    const WalkResult counted = m_search->walk(tree, range, [](const SearchHit &) { return true; });
    if (counted.end == WalkEnd::TooLong) {
        showCount(WalkEnd::TooLong);
        return;
    }
    if (counted.hits == 0) {
        emit m_file.reported(tr(" Nothing to replace"));
        return;
    }
    QString question = tr("Replace %1 in %2 with \"%3\"?")
                           .arg(hitCountText(counted.hits), noteCountText(counted.notes), m_pane->replacement());
    if (counted.undecodable > 0)
        question += QLatin1Char('\n') +
            tr("%n notes cannot be read and will not be changed.", nullptr, int(counted.undecodable));
    if (m_file.prompts().askYesNo(mkConfirmation, question, QString()) != mrYes)
        return;
    const ReplaceAllResult replaced = replaceAll(tree, range, *m_search, Replacement(*m_search, m_pane->replacement()));
    // Only the latest replace in all notes can be undone. Each entry also keeps the body as the
    // replace left it, by which undoReplaceAll() tells a note edited since.
    m_undo.clear();
    for (const ChangedNote &changed : replaced.changed)
        m_undo.push_back({changed.node, changed.before, changed.node->Content});
    m_file.noteChanged();
    reshowFocusedNote();
    QString report = tr(" %1 replaced in %2", "hits in notes")
                         .arg(hitCountText(replaced.hits), noteCountText(qint64(replaced.changed.size())));
    if (replaced.undecodable > 0)
        report += tr("; %n notes could not be read (left unchanged)", nullptr, int(replaced.undecodable));
    emit m_file.reported(report);
    emit undoChanged();
    // The listed offsets belong to the bodies before the replace, so the list is built anew; this
    // also gives up a search still running.
    search();
}

// Puts back the bodies from before the replace, but only in notes unchanged since: with five
// replaced and one edited afterwards, four are restored and one is kept. The list is then emptied,
// so the kept note cannot be undone later either.
void FindAll::undoReplaceAll()
{
    if (m_undo.empty())
        return;
    // Puts unsaved typing in the open note into its Content first, so that the comparison below
    // sees it and leaves that note alone.
    m_file.storeCurrentNote();
    int restored = 0;
    int kept = 0;
    for (const UndoNote &note : m_undo) {
        // inTree() must be asked first, as the node may be gone and its Content may be read only
        // while it is in the tree.
        if (inTree(note.node) && note.node->Content == note.after) {
            note.node->Content = note.before;
            ++restored;
        } else {
            ++kept;
        }
    }
    m_undo.clear();
    m_file.noteChanged();
    reshowFocusedNote();
    QString report = tr(" Replace all undone in %n notes", nullptr, restored);
    if (kept > 0)
        report += tr("; left unchanged: %n notes edited since", nullptr, kept);
    emit m_file.reported(report);
    emit undoChanged();
    search();
}

} // namespace corvanta
