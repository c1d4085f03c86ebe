// Help, the about box, the text backup and the text import. The views and
// the settings are in MainFormLayout.cpp and MainFormSettings.cpp.

#include "app/MainForm.h"
#include "app/RecoveryKeeper.h"
#include "dialogs/AboutForm.h"
#include "dialogs/DynaMess.h"
#include "dialogs/ExternalAddress.h"
#include "document/TextImport.h"
#include "notebody/TextBackup.h"
#include "widgets/HelpTopics.h"
#include "widgets/PassProgress.h"

#include <QFileInfo>

namespace corvanta {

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
    StoreCurrentNote();
    const QString folder = exportFolder();
    if (folder.isEmpty()) {
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"),
                          QStringLiteral("The text version is written beside the notes file. Save the notes first."));
        return;
    }
    ExportNotesText(folder, m_doc.FileName);
}

QString TMainForm::exportFolder() const
{
    if (!m_options.AlwaysExportPath.isEmpty())
        return m_options.AlwaysExportPath;
    return m_doc.isUntitled() ? QString() : QFileInfo(m_doc.FileName).absolutePath();
}

bool TMainForm::ExportNotesText(const QString &folder, const QString &notesFileName)
{
    TextBackupResult result;
    {
        PassProgress progress(this, QStringLiteral("Writing the text version of your notes..."));
        result = m_textVersions->write(folder, m_doc.tree, notesFileName, progress.callback(),
                                       m_recovery->store().copiesOf(notesFileName));
    }
    reportTextVersion(result);
    return result.error.isEmpty() && !result.cancelled;
}

void TMainForm::reportTextVersion(const TextBackupResult &result)
{
    if (!result.error.isEmpty())
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"), result.error);
}

void TMainForm::AddatextfiletoCorvanta1Click()
{
    Node *focused = focusedNode();
    if (!focused)
        return;
    const QString path = m_prompts->openFileName(
        {QString(), QStringLiteral("Text files (*.txt)"), QStringLiteral("txt"), QString()});
    if (path.isEmpty())
        return;
    TextFileNote file = readTextFileNote(path);
    if (!file.ok()) {
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"), file.error + QStringLiteral("\n\nNo note page was added."));
        return;
    }
    // A sibling of the focused node, sorted in; the focus stays where it is.
    std::unique_ptr<Node> note = m_doc.newNode(nkNote, file.name);
    note->Content = std::move(file.bytes);
    m_doc.addNode(focused->parent(), std::move(note));
    RefreshStatus();
}

} // namespace corvanta
