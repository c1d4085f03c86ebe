/*
 * Makes the planned folders, then turns each note into Markdown in memory and hands back its
 * files, pictures before text, for writeRenderedNotes.
 */
#include "notebody/NoteBody.h"
#include "passes/MarkdownWriter.h"
#include "passes/WholeExportWriters.h"

namespace corvanta {

bool writeMarkdownFolder(ExportRun &run, ExportFolder &folder)
{
    if (!makePlannedFolders(run.plan, folder))
        return false;
    return writeRenderedNotes(run, folder, [&](const PlannedNode &planned, int page, const NoteBody &body) {
        // Picture numbers restart at 1 in each note, so the page number tells them apart: picture
        // 2 of page 3 is "media/img-3-2.png".
        const auto pictureFile = [page](int number) {
            return QStringLiteral("media/img-%1-%2.png").arg(page).arg(number);
        };
        MarkdownOptions options;
        options.pictureEffort = PngEffort::Quick;
        options.noteHref = [&](const QUuid &identity) {
            const QString target = run.plan.fileOf(identity);
            // With an empty address the writer opens no link and keeps the run's text.
            return target.isEmpty() ? QString() : ExportPlan::relativeHref(planned.file, target);
        };
        options.pictureHref = [&](int number) { return ExportPlan::relativeHref(planned.file, pictureFile(number)); };
        MarkdownPage markdown = bodyToMarkdown(body, options, 1);
        std::vector<RenderedFile> files;
        // Named by the number pictureHref was given, so link and file agree.
        for (MarkdownPicture &picture : markdown.pictures)
            files.push_back({pictureFile(picture.number), std::move(picture.png)});
        files.push_back({planned.file, markdown.text.toUtf8()});
        return files;
    });
}

} // namespace corvanta
