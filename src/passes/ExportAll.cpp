#include "passes/ExportAll.h"

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"
#include "passes/WholeExportWriters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace corvanta {

const std::vector<WholeExportFormatInfo> &wholeExportFormats()
{
    static const std::vector<WholeExportFormatInfo> formats{
        {WholeExportFormat::Site, QStringLiteral("site"),
         QCoreApplication::translate("ExportAll", "Web site: a folder with index.html"), true},
        {WholeExportFormat::Markdown, QStringLiteral("markdown"),
         QCoreApplication::translate("ExportAll", "Markdown: a folder of .md files"), true},
        {WholeExportFormat::Pdf, QStringLiteral("pdf"), QCoreApplication::translate("ExportAll", "PDF: one file"),
         false},
    };
    return formats;
}

std::optional<WholeExportFormat> wholeExportFormatNamed(QStringView name)
{
    for (const WholeExportFormatInfo &info : wholeExportFormats()) {
        if (info.name == name)
            return info.format;
    }
    return std::nullopt;
}

bool wholeExportTargetTaken(const QString &target)
{
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return false;
    return !info.isDir() || info.isSymLink() ||
        !QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList namesFromTop(const Node *node, const Node *top)
{
    QStringList names;
    for (const Node *at = node; at && at != top && !at->isRoot(); at = at->parent())
        names.prepend(at->rec.name());
    return names;
}

bool forEachNote(ExportRun &run, const std::function<bool(const PlannedNode &, const NoteBody &)> &write)
{
    for (const PlannedNode &planned : run.plan.nodes()) {
        if (!planned.node->rec.isNote())
            continue;
        DecodedBody decoded = decodeBody(planned.node->Content);
        if (!decoded.ok())
            decoded.body = NoteBody::empty();
        if (!write(planned, decoded.body))
            return false;
        ++run.notes;
        if (!run.ticker.advance(planned.node->Content.size())) {
            run.cancelled = true;
            return false;
        }
    }
    return true;
}

namespace {

qint64 totalBodyBytes(const Node *top)
{
    qint64 total = 0;
    for (const Node *node = top->childCount() ? top->child(0) : nullptr; node; node = node->nextInWalk(top))
        total += node->Content.size();
    return total;
}

QString noteSuffix(WholeExportFormat format)
{
    return format == WholeExportFormat::Markdown ? QStringLiteral(".md") : QStringLiteral(".html");
}

} // namespace

WholeExportResult exportWhole(const Node *top, WholeExportFormat format, const QString &target,
                              const WholeExportOptions &options, const ProgressCallback &progress)
{
    WholeExportResult result;
    if (!options.replace && wholeExportTargetTaken(target)) {
        result.targetTaken = true;
        result.error =
            QCoreApplication::translate("ExportAll", "%1 is already there.").arg(QDir::toNativeSeparators(target));
        return result;
    }
    const ExportPlan plan(top, noteSuffix(format),
                          {QStringLiteral("index.html"), QStringLiteral("style.css"), QStringLiteral("media")});
    ProgressTicker ticker(progress, totalBodyBytes(top));
    ExportRun run{plan, options, ticker};
    if (format == WholeExportFormat::Pdf) {
        result.ok = writePdf(run, target, result.error);
    } else {
        ExportFolder folder(target);
        result.ok = folder.open() &&
            (format == WholeExportFormat::Site ? writeSite(run, folder) : writeMarkdownFolder(run, folder)) &&
            folder.commit(options.replace, options.notesFile);
        if (!result.ok && !run.cancelled)
            result.error = folder.errorString();
    }
    result.cancelled = run.cancelled;
    result.notes = run.notes;
    if (result.cancelled)
        result.error.clear();
    return result;
}

} // namespace corvanta
