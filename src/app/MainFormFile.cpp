// The file commands: New, Open, Save, Save as, and the question asked before
// a modified document is given up.

#include "app/MainForm.h"
#include "document/SafeFileWriter.h"
#include "editor/NoteEditor.h"
#include "tree/NotebookTreeView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

namespace corvanta {
namespace {

const QString NotesFilter = QStringLiteral("Corvanta (*.qvn)");
const QString CloseTopic = QStringLiteral("::/Application Dialog Messages/Close without saving.htm");

QString folderOf(const QString &fileName)
{
    return fileName == Document::Untitled ? QString() : QFileInfo(fileName).absolutePath();
}

} // namespace

bool TMainForm::askToSaveChanges()
{
    if (!m_doc.Modified)
        return true;
    const int answer = m_prompts->askYesNoCancel(mkConfirmation,
                                                 QStringLiteral("Do you want to save changes to ") + m_doc.FileName,
                                                 m_options.HelpFile + CloseTopic);
    if (answer == mrCancel)
        return false;
    // A save that failed must not let the document be given up; a Save as
    // dialog cancelled after Yes still lets the command go on.
    return answer != mrYes || saveDocument() != SaveOutcome::Failed;
}

void TMainForm::NewCorvantaFile1Click()
{
    if (!askToSaveChanges())
        return;
    m_doc.FileName = Document::Untitled;
    m_rve->clearNote();
    m_doc.Modified = false;
    Node *note = nullptr;
    replaceTree([this, &note] {
        note = m_doc.makeStarterNodes();
        return nullptr;
    });
    m_vst->setCurrentNode(note);
    RefreshStatus();
}

void TMainForm::OpenaCorvantafile1Click()
{
    if (!askToSaveChanges())
        return;
    const QString chosen = m_prompts->openFileName(
        {folderOf(m_doc.FileName), NotesFilter, QStringLiteral("qvn"), QStringLiteral("Open a Corvanta file")});
    if (chosen.isEmpty())
        return;
    openFile(QFileInfo(chosen).absoluteFilePath());
}

void TMainForm::openFile(const QString &path)
{
    LoadedNotes notes = readNotesFile(path);
    const QString shown = QDir::toNativeSeparators(path);
    switch (notes.error.kind) {
    case LoadError::None:
        m_doc.FileName = path;
        showLoadedNotes(std::move(notes));
        m_doc.Modified = false;
        RefreshStatus();
        return;
    case LoadError::Damaged:
        // The current document stays; the readable part may become a new,
        // untitled one, so the damaged file itself is never saved over.
        if (m_prompts->askYesNo(mkConfirmation,
                                QStringLiteral("%1 is damaged and cannot be opened as it is.\n%2\n\nDo you want to "
                                               "open the part that could be read as a new untitled document?")
                                    .arg(shown, notes.error.message),
                                m_options.HelpFile + CloseTopic)
            == mrYes) {
            m_doc.FileName = Document::Untitled;
            showLoadedNotes(std::move(notes));
            m_doc.Modified = true;
            RefreshStatus();
        }
        return;
    case LoadError::NotNotesFile:
    case LoadError::Missing:
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"),
                          QStringLiteral("%1 is not a Corvanta notes file. The open document stays as it was.")
                              .arg(shown));
        return;
    case LoadError::Unreadable:
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"), notes.error.message);
        return;
    }
}

void TMainForm::Save1Click()
{
    saveDocument();
}

void TMainForm::Saveas1Click()
{
    saveDocumentAs();
}

TMainForm::SaveOutcome TMainForm::saveDocument()
{
    StoreCurrentNote();
    const SaveOutcome outcome = m_doc.isUntitled() ? saveDocumentAs()
                                                   : (SaveNotesFile(m_doc.FileName) ? SaveOutcome::Saved
                                                                                    : SaveOutcome::Failed);
    RefreshStatus();
    return outcome;
}

TMainForm::SaveOutcome TMainForm::saveDocumentAs()
{
    StoreCurrentNote();
    const QString folder = m_doc.isUntitled() ? QCoreApplication::applicationDirPath() : folderOf(m_doc.FileName);
    const QString chosen =
        m_prompts->saveFileName({folder, NotesFilter, QStringLiteral("qvn"), QStringLiteral("Save as")});
    if (chosen.isEmpty())
        return SaveOutcome::Cancelled;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    if (!SaveNotesFile(path)) {
        RefreshStatus();
        return SaveOutcome::Failed;
    }
    m_doc.FileName = path;
    RefreshStatus();
    return SaveOutcome::Saved;
}

bool TMainForm::SaveNotesFile(const QString &fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_doc.InTreeWalk = true;
    const SaveResult result =
        writeNotesFile(fileName, m_doc.tree, focusedNode(), SaveOptions{m_options.AlwaysMakeBak});
    m_doc.InTreeWalk = false;
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"),
                          result.error + QStringLiteral("\n\nThe previous file is unchanged and your changes are "
                                                        "still open; save them somewhere else."));
        return false;
    }
    m_doc.Modified = false;
    if (result.backupFailed) {
        m_prompts->inform(QStringLiteral("Kelu - Corvanta"),
                          QStringLiteral("The notes were saved, but the previous version could not be kept as %1.")
                              .arg(QDir::toNativeSeparators(backupNameFor(fileName))));
    }
    return true;
}

bool TMainForm::FormCloseQuery()
{
    return askToSaveChanges();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

} // namespace corvanta
