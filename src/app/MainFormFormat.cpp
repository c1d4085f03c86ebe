// Formatting, insertions, export, printing and search. These commands are in
// the window and reach their handlers; they act once the editor's formatting
// and the note output are in place.

#include "app/MainForm.h"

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
void TMainForm::Search1Click() {}

} // namespace corvanta
