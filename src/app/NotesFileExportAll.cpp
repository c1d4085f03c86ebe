// The whole document (or one notebook) exported as a web site, a Markdown
// folder or one PDF.

#include "app/NotesFileController.h"
#include "CorvantaVersion.h"

#include "contracts/Prompts.h"
#include "passes/ExportAll.h"
#include "widgets/PassProgress.h"

#include <QDir>
#include <QFileInfo>

namespace corvanta {
namespace {

// The export dialog's entry for a format: a folder's format lists every
// name, as the name typed is the folder to make.
QString dialogEntry(const WholeExportFormatInfo &info)
{
    // The label is followed by the filter Qt's file dialogs read from the parentheses: a label "X"
    // becomes "X (*)" for a folder format and "X (*.pdf)" otherwise.
    return info.label + (info.isFolder ? QStringLiteral(" (*)") : QStringLiteral(" (*.pdf)"));
}

} // namespace

void NotesFileController::exportAll()
{
    // The export walks the tree, so what is still in the editor has to be stored in it first.
    storeCurrentNote();
    const QString heading = QString::fromLatin1(Caption);
    const Node *top = m_doc.tree().root();
    const Node *focused = focusedNode();
    // With a note focused, or nothing, there is no question and the whole document goes out. With
    // a notebook focused, Yes narrows the export to it, No keeps the root and Cancel leaves.
    if (focused && !focused->rec.isNote()) {
        const int answer = m_prompts->askYesNoCancel(
            mkConfirmation,
            tr("Export only the notebook \"%1\"? (No exports the whole document.)").arg(focused->rec.name()),
            QString());
        if (answer == mrCancel)
            return;
        if (answer == mrYes)
            top = focused;
    }
    QStringList entries;
    for (const WholeExportFormatInfo &info : wholeExportFormats())
        entries << dialogEntry(info);
    const QString folder = startFolder(exportFolder(), m_doc.isUntitled() ? QString() : m_doc.fileName());
    // completeBaseName() drops only the last suffix, so "plans.old.abc" suggests "plans.old".
    const QString title = top->isRoot()
        ? (m_doc.isUntitled() ? heading : QFileInfo(m_doc.fileName()).completeBaseName())
        : top->rec.name();
    FileDialogRequest request{QDir(folder).filePath(title), entries.join(QStringLiteral(";;")), QString(),
                              tr("Export all")};
    const FileChoice choice = m_prompts->saveFileAndType(request, entries.first());
    if (choice.fileName.isEmpty())
        return;
    // The entries were built in the order of wholeExportFormats(), so an index in one is an index
    // in the other. A filter that matches no entry gives -1, which becomes 0, the first format.
    const qsizetype picked = std::max<qsizetype>(0, entries.indexOf(choice.filter));
    const WholeExportFormatInfo &format = wholeExportFormats()[size_t(picked)];
    QString target = choice.fileName;
    // "trip" becomes "trip.pdf", while "trip.txt" is kept as typed. This comes before the check
    // for an existing target, so that the question is about the name really written.
    if (!format.isFolder && QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".pdf");

    WholeExportOptions options;
    options.title = title;
    options.notesFile = m_doc.isUntitled() ? QString() : m_doc.fileName();
    if (wholeExportTargetTaken(target)) {
        const int answer = m_prompts->askYesNo(
            mkConfirmation, tr("%1 is already there. Do you want to replace it?").arg(QDir::toNativeSeparators(target)),
            QString());
        if (answer != mrYes)
            return;
        options.replace = true;
    }
    WholeExportResult result;
    {
        // The progress closes before the window says how it ended.
        PassProgress progress(m_window, tr("Exporting your notes..."));
        result = exportWhole(top, format.format, target, options, progress.callback());
    }
    // A cancelled export ends without a message, as the user already knows; only a failure is
    // told.
    if (result.ok)
        emit reported(tr(" %n notes exported to %1", nullptr, result.notes).arg(QDir::toNativeSeparators(target)));
    else if (!result.cancelled)
        m_prompts->inform(heading, result.error);
}

} // namespace corvanta
