// The file commands: New, Open, Save, Save as and closing, which the open
// file's controller carries out.

#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "app/ProgramWindows.h"
#include "app/RecentFiles.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>

namespace corvanta {

void TMainForm::NewCorvantaFile1Click()
{
    m_file->newFile();
}

void TMainForm::OpenaCorvantafile1Click()
{
    m_file->open();
}

void TMainForm::connectRecentFiles()
{
    connect(m_commands->recentFilesMenu(), &QMenu::aboutToShow, this, &TMainForm::fillRecentFiles);
    connect(m_file.get(), &NotesFileController::fileNameChanged, this, [this](const QString &fileName) {
        if (fileName != Document::Untitled) {
            recentfiles::add(m_options.RecentFiles, QFileInfo(fileName).absoluteFilePath());
            shareRecentFiles();
        }
    });
}

void TMainForm::shareRecentFiles()
{
    // The list is the program's: every window shows the same one, and the
    // last window closed writes it with the settings.
    for (TMainForm *window : ProgramWindows::instance().windows())
        window->m_options.RecentFiles = m_options.RecentFiles;
}

void TMainForm::fillRecentFiles()
{
    QMenu *menu = m_commands->recentFilesMenu();
    menu->clear();
    for (int i = 0; i < m_options.RecentFiles.size(); ++i) {
        const QString file = m_options.RecentFiles[i];
        menu->addAction(recentfiles::itemText(i, file), this, [this, file] { openRecentFile(file); });
    }
    if (menu->isEmpty())
        menu->addAction(tr("No recent files"))->setEnabled(false);
}

void TMainForm::openRecentFile(const QString &fileName)
{
    if (!m_file->openRecent(fileName)) {
        recentfiles::remove(m_options.RecentFiles, fileName);
        shareRecentFiles();
    }
}

NotesFileController::OpenOutcome TMainForm::LoadNotesFile(const QString &fileName, const QString &consequence)
{
    return m_file->load(fileName, consequence);
}

void TMainForm::Save1Click()
{
    m_file->save();
}

void TMainForm::Saveas1Click()
{
    m_file->saveAs();
}

bool TMainForm::SaveNotesFile(const QString &fileName)
{
    return m_file->saveTo(fileName);
}

bool TMainForm::FormCloseQuery()
{
    return m_file->askToSaveChanges();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Closed before its first paint: the start-up file opens first, so the
    // settings keep it as the file of this run.
    if (m_startupOpen)
        m_startupOpen->runNow();
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainForm::Protectwithapassword1Click()
{
    m_file->changePassword();
}

void TMainForm::Restoreanearlierversion1Click()
{
    m_file->restoreEarlierVersion();
}

void TMainForm::Lock1Click()
{
    if (m_file->isLocked())
        m_file->unlock();
    else
        m_file->lock();
}

} // namespace corvanta
