// Help, the about box, the text version and adding a text file as a note
// page. The views and the settings are in MainFormLayout.cpp and
// MainFormSettings.cpp.

#include "app/MainForm.h"
#include "contracts/HelpTopics.h"
#include "dialogs/AboutForm.h"
#include "dialogs/ExternalAddress.h"
#include "dialogs/HelpRouting.h"
#include "editor/NoteEditor.h"
#include "texts/Translations.h"
#include "widgets/Theme.h"

namespace corvanta {

void TMainForm::Zoomin1Click()
{
    m_rve->zoomBy(1);
}

void TMainForm::Zoomout1Click()
{
    m_rve->zoomBy(-1);
}

void TMainForm::Normalsize1Click()
{
    m_rve->setZoom(100);
}

void TMainForm::ThemeClick()
{
    m_options.Theme = senderTag();
    applyTheme(Theme(m_options.Theme));
}

// The texts are made in the language when the window is, so the choice
// takes effect at the next start.
void TMainForm::LanguageClick()
{
    m_options.Language = QString::fromLatin1(TextLanguages[senderTag()]);
    showReport(tr(" The texts will be in the language chosen the next time Corvanta starts."));
}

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

void TMainForm::ToolButton19Click()
{
    m_file->writeTextVersion();
}

bool TMainForm::ExportNotesText(const QString &folder, const QString &notesFileName)
{
    return m_file->writeTextVersion(folder, notesFileName);
}

void TMainForm::AddatextfiletoCorvanta1Click()
{
    m_file->addTextFile();
}

void TMainForm::Importnotes1Click()
{
    m_file->importNotes();
}

} // namespace corvanta
