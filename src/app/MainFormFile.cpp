// The file commands: New, Open, Save, Save as and closing, which the open
// file's controller carries out.

#include "app/MainForm.h"

#include <QCloseEvent>

namespace corvanta {

void TMainForm::NewCorvantaFile1Click()
{
    m_file->newFile();
}

void TMainForm::OpenaCorvantafile1Click()
{
    m_file->open();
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

void TMainForm::Lock1Click()
{
    if (m_file->isLocked())
        m_file->unlock();
    else
        m_file->lock();
}

} // namespace corvanta
