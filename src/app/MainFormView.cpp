// Views, settings, help, the text backup and the text import. These commands
// are in the window and reach their handlers; they act once the settings
// store, the views, the help window and the text backup are in place.

#include "app/MainForm.h"

namespace corvanta {

void TMainForm::GettingstartedwithCorvanta1Click() {}
void TMainForm::HelponCorvanta1Click() {}
void TMainForm::CustomerSupport1Click() {}
void TMainForm::OtherKeluproducts1Click() {}
void TMainForm::AboutCorvanta1Click() {}
void TMainForm::ToolButton19Click() {}
void TMainForm::AddatextfiletoCorvanta1Click() {}

} // namespace corvanta
