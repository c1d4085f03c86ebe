// Views, settings, help, the text backup and the text import. The view,
// settings and text commands are in the window and reach their handlers; they
// act once the settings store, the views and the text backup are in place.

#include "app/MainForm.h"

#include "dialogs/AboutForm.h"
#include "dialogs/DynaMess.h"
#include "dialogs/ExternalAddress.h"
#include "widgets/HelpTopics.h"

namespace corvanta {

void TMainForm::Horizontalview1Click() {}
void TMainForm::Verticalview1Click() {}
void TMainForm::ToolButton26Click() {}
void TMainForm::Settings1Click() {}

bool TMainForm::ShowHelpTopic(const QString &topic)
{
    openHelpTopic(topic);
    return true;
}

void TMainForm::GettingstartedwithCorvanta1Click()
{
    ShowHelpTopic(QString::fromLatin1(helptopic::GettingStarted));
}

void TMainForm::HelponCorvanta1Click()
{
    ShowHelpTopic(QString::fromLatin1(helptopic::Welcome));
}

void TMainForm::CustomerSupport1Click()
{
    openAddress(supportMailUrl(), this);
}

void TMainForm::OtherKeluproducts1Click()
{
    openAddress(webSiteUrl(), this);
}

void TMainForm::AboutCorvanta1Click()
{
    TfAbout about(this);
    about.exec();
}

void TMainForm::ToolButton19Click() {}
void TMainForm::AddatextfiletoCorvanta1Click() {}

} // namespace corvanta
