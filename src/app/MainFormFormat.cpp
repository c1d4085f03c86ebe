// Formatting, insertions, export, printing and search. The formatting and
// note output commands are in the window and reach their handlers; they act
// once the editor's formatting and the note output are in place. The search
// runs over the stored bodies in the core and shows the hit in the editor.

#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "editor/NotePane.h"
#include "widgets/PassProgress.h"

namespace corvanta {

void TMainForm::MMGradButton1Click() {}
void TMainForm::MMGradButton20Click() {}
void TMainForm::MMGradButton12Click() {}
void TMainForm::MMGradButton12Change() {}
void TMainForm::RzMultiEdit1Change() {}
void TMainForm::Notesbackgroundcolour1Click() {}
void TMainForm::btnBoldClick() {}
void TMainForm::btnItalicClick() {}
void TMainForm::btnUnderlineClick() {}
void TMainForm::btnLeftClick() {}
void TMainForm::Inserttodaysdate1Click() {}
void TMainForm::Insertcurrenttime1Click() {}
void TMainForm::Insertdateandtime1Click() {}
void TMainForm::Thin1Click() {}
// The break line button drops the line menu itself.
void TMainForm::ToolButton11Click() {}
void TMainForm::Insertanimage1Click() {}
void TMainForm::Insertatextfile1Click() {}
void TMainForm::Exportnotetoafile1Click() {}
void TMainForm::Printersetup1Click() {}
void TMainForm::Printnote1Click() {}
void TMainForm::Search1Click()
{
    StoreCurrentNote();
    const int answer = m_prompts->askSearch(
        m_search, m_options.HelpFile + QStringLiteral("::/Using Corvanta/Searching your notes.htm"));
    if (answer == mrYes && !m_search.text.isEmpty())
        SearchNotes(m_search.text, m_search.fromCurrent ? focusedNode() : nullptr, m_search.matchCase,
                    m_search.wholeWord);
}

void TMainForm::Findnext1Click()
{
    if (m_search.text.isEmpty()) {
        Search1Click();
        return;
    }
    // On from the last hit while its note is still the focused one; from the
    // focused node once the user has moved on.
    Node *focused = focusedNode();
    StoreCurrentNote();
    searchFrom(focused && focused == m_lastHit.node ? m_lastHit.next() : SearchStart{focused});
}

void TMainForm::SearchNotes(const QString &text, Node *startNode, bool matchCase, bool wholeWord)
{
    StoreCurrentNote();
    m_search.text = text;
    m_search.matchCase = matchCase;
    m_search.wholeWord = wholeWord;
    searchFrom(SearchStart{startNode});
}

void TMainForm::searchFrom(const SearchStart &start)
{
    // The search reads the stored bodies; the editor shows nothing but the hit.
    const NoteSearch search(m_search.text, {m_search.matchCase, m_search.wholeWord});
    SearchResult result;
    {
        PassProgress progress(this, QStringLiteral("Searching your notes for \"%1\"...").arg(m_search.text));
        result = search.find(m_doc.tree, start, progress.callback());
    }
    m_lastHit = result.hit;
    if (!result.hit.found()) {
        m_status->setText(StatusPanels::Message, result.cancelled ? QStringLiteral(" Search cancelled")
                                                                  : QStringLiteral(" \"%1\" not found").arg(m_search.text));
        return;
    }
    if (focusedNode() != result.hit.node) {
        m_vst->setCurrentNode(result.hit.node);
        m_vst->scrollTo(m_vst->currentIndex());
    }
    m_notePane->selectText(result.hit.paragraph, result.hit.offset, result.hit.length);
    RefreshStatus();
}

} // namespace corvanta
