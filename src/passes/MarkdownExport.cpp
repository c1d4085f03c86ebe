#include "notebody/NoteBody.h"
#include "passes/MarkdownWriter.h"
#include "passes/WholeExportWriters.h"

namespace corvanta {

bool writeMarkdownFolder(ExportRun &run, ExportFolder &folder)
{
    for (const PlannedNode &planned : run.plan.nodes()) {
        if (!planned.folder.isEmpty() && !folder.makeFolder(planned.folder))
            return false;
    }
    bool madeMedia = false;
    int nextPicture = 1;
    return forEachNote(run, [&](const PlannedNode &planned, const NoteBody &body) {
        MarkdownOptions options;
        options.noteHref = [&](const QUuid &identity) {
            const QString target = run.plan.fileOf(identity);
            return target.isEmpty() ? QString() : ExportPlan::relativeHref(planned.file, target);
        };
        options.pictureHref = [&](int number) {
            return ExportPlan::relativeHref(planned.file, QStringLiteral("media/img-%1.png").arg(number));
        };
        const MarkdownPage page = bodyToMarkdown(body, options, nextPicture);
        nextPicture += int(page.pictures.size());
        if (!page.pictures.empty() && !madeMedia) {
            if (!folder.makeFolder(QStringLiteral("media")))
                return false;
            madeMedia = true;
        }
        for (const MarkdownPicture &picture : page.pictures) {
            if (!folder.writeFile(QStringLiteral("media/img-%1.png").arg(picture.number), picture.png))
                return false;
        }
        return folder.writeFile(planned.file, page.text.toUtf8());
    });
}

} // namespace corvanta
