// File > Import...: another program's notes as a new top-level notebook.

#include "app/NotesFileController.h"

#include "CorvantaVersion.h"
#include "contracts/Prompts.h"
#include "widgets/PassProgress.h"

#include <QDir>

namespace corvanta {

void NotesFileController::importNotes()
{
    const std::optional<ImportChoice> choice = m_prompts->askImport(m_lastImport);
    if (!choice)
        return;
    m_lastImport = *choice;
    ImportResult result;
    {
        PassProgress progress(m_window, tr("Importing %1...").arg(QDir::toNativeSeparators(choice->source)));
        result = corvanta::importNotes(choice->format, choice->source, progress.callback());
    }
    const QString heading = QString::fromLatin1(Caption);
    if (!result.ok()) {
        // Cancel changes nothing and needs no message.
        if (!result.cancelled)
            m_prompts->inform(heading, result.error + tr("\n\nNothing was imported."));
        return;
    }
    // The whole notebook joins the document in one step; the focus stays
    // where it is, as it does when a text file is added.
    const QString name = result.notebook->rec.name();
    m_doc.addSubtree(m_doc.tree().root(), std::move(result.notebook));
    announce();
    if (!result.report.isEmpty())
        m_prompts->inform(heading,
                          tr("The notes were imported into the notebook \"%1\". Some of what they held "
                             "has no counterpart here:\n\n%2")
                              .arg(name, result.report.join(u'\n')));
}

} // namespace corvanta
