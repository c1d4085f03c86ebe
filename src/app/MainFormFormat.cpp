// Formatting, insertions, export, printing and search. These commands are in
// the window and reach their handlers; formatting, insertions and search act
// once the editor's formatting is in place.

#include "app/MainForm.h"
#include "editor/NoteOutput.h"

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
NoteOutput &TMainForm::noteOutput()
{
    if (!m_noteOutput)
        m_noteOutput = new NoteOutput(this);
    return *m_noteOutput;
}

void TMainForm::Exportnotetoafile1Click()
{
    StoreCurrentNote();
    noteOutput().exportNode(focusedNode(), m_doc.isUntitled() ? QString() : m_doc.FileName, *m_prompts);
}

void TMainForm::Printersetup1Click()
{
    noteOutput().setUpPrinter(*m_prompts);
}

void TMainForm::Printnote1Click()
{
    StoreCurrentNote();
    noteOutput().printNode(focusedNode(), *m_prompts);
}
void TMainForm::Search1Click() {}

} // namespace corvanta
