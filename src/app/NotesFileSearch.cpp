// The search over the open file's note pages, which runs over the stored
// bodies in the core and shows the hit in the note pane; its text and
// choices are kept while the program runs.

#include "app/NotesFileController.h"

#include "app/Options.h"
#include "contracts/Prompts.h"
#include "editor/NotePane.h"
#include "tree/NotebookTreeView.h"
#include "widgets/PassProgress.h"

namespace corvanta {

void NotesFileController::search()
{
    // A hit would show what the lock hides.
    if (!unlock())
        return;
    storeCurrentNote();
    const int answer = m_prompts->askSearch(
        m_search, m_options.HelpFile + QStringLiteral("::/Using Corvanta/Searching your notes.htm"));
    if (answer == mrYes && !m_search.text.isEmpty())
        searchNotes(m_search.text, m_search.fromCurrent ? focusedNode() : nullptr, m_search.matchCase,
                    m_search.wholeWord);
}

void NotesFileController::findNext()
{
    if (!unlock())
        return;
    if (m_search.text.isEmpty()) {
        search();
        return;
    }
    // On from the last hit while its note is still the focused one; from the
    // focused node once the user has moved on.
    Node *focused = focusedNode();
    storeCurrentNote();
    searchFrom(focused && focused == m_lastHit.node ? m_lastHit.next() : SearchStart{focused});
}

void NotesFileController::searchNotes(const QString &text, Node *startNode, bool matchCase, bool wholeWord)
{
    storeCurrentNote();
    m_search.text = text;
    m_search.matchCase = matchCase;
    m_search.wholeWord = wholeWord;
    // A new search owes nothing to the hits of the one before.
    m_lastHit = {};
    searchFrom(SearchStart{startNode});
}

void NotesFileController::searchFrom(const SearchStart &start)
{
    // The search reads the stored bodies; the editor shows nothing but the hit.
    const NoteSearch finder(m_search.text, {m_search.matchCase, m_search.wholeWord});
    SearchResult result;
    {
        PassProgress progress(m_window, tr("Searching your notes for \"%1\"...").arg(m_search.text));
        result = finder.find(m_doc.tree(), start, progress.callback());
    }
    if (!result.hit.found()) {
        // The last hit stays the place to go on from: F3 past the end says
        // again that nothing more is found rather than starting over.
        emit reported(result.cancelled ? tr(" Search cancelled") : tr(" \"%1\" not found").arg(m_search.text));
        return;
    }
    m_lastHit = result.hit;
    // The found note comes into sight in the tree, the notebooks above it
    // opened, so the user sees where the text is.
    if (focusedNode() != result.hit.node)
        m_vst->revealNode(result.hit.node);
    m_notePane->selectText(result.hit.paragraph, result.hit.offset, result.hit.length);
    // The keys go to the hit, so what is typed replaces it, wherever the
    // revealed node took the focus.
    focusShownNode();
    announce();
}

} // namespace corvanta
