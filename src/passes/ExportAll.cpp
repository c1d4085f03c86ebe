#include "passes/ExportAll.h"

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"
#include "passes/WholeExportWriters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <system_error>
#include <thread>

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

namespace {

// Notes rendered at a time: enough to keep the threads busy, few enough that
// the rendered files held before they are written stay small.
constexpr size_t BatchSize = 512;

DecodedBody decodedNote(const Node *node)
{
    DecodedBody decoded = decodeBody(node->Content);
    if (!decoded.ok())
        decoded.body = NoteBody::empty();
    return decoded;
}

// Renders notes[first..last) into `out` on this thread and up to three more
// (none when no thread can be had).
void renderBatch(const std::vector<const PlannedNode *> &notes, size_t first, size_t last, const NoteRenderer &render,
                 std::vector<std::vector<RenderedFile>> &out)
{
    const auto renderRange = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            out[i - first] = render(*notes[i], int(i) + 1, decodedNote(notes[i]->node).body);
    };
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    const size_t share = (last - first + threads - 1) / threads;
    std::vector<std::thread> helpers;
    size_t from = first + share;
    try {
        for (; from < last; from += share)
            helpers.emplace_back(renderRange, from, std::min(from + share, last));
    } catch (const std::system_error &) {
        // What no thread took is rendered here.
        renderRange(from, last);
    }
    renderRange(first, std::min(first + share, last));
    for (std::thread &helper : helpers)
        helper.join();
}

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

bool forEachNote(ExportRun &run, const std::function<bool(const PlannedNode &, const NoteBody &)> &write)
{
    for (const PlannedNode &planned : run.plan.nodes()) {
        if (!planned.node->rec.isNote())
            continue;
        if (!write(planned, decodedNote(planned.node).body))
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

// The next batch rendered on a thread of its own while the last one is
// written: the writing (file system calls) and the rendering overlap.
class BatchRenderer {
public:
    BatchRenderer(const std::vector<const PlannedNode *> &notes, const NoteRenderer &render)
        : m_notes(notes),
          m_render(render)
    {
    }
    ~BatchRenderer() { finish(); }

    void start(size_t first, size_t last, std::vector<std::vector<RenderedFile>> &out)
    {
        out.resize(last - first);
        const auto work = [this, first, last, &out] { renderBatch(m_notes, first, last, m_render, out); };
        try {
            m_thread = std::thread(work);
        } catch (const std::system_error &) {
            work();
        }
    }
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    const std::vector<const PlannedNode *> &m_notes;
    const NoteRenderer &m_render;
    std::thread m_thread;
};

} // namespace

bool writeRenderedNotes(ExportRun &run, ExportFolder &folder, const NoteRenderer &render)
{
    std::vector<const PlannedNode *> notes;
    for (const PlannedNode &planned : run.plan.nodes()) {
        if (planned.node->rec.isNote())
            notes.push_back(&planned);
    }
    bool madeMedia = false;
    std::vector<std::vector<RenderedFile>> writing, rendering;
    BatchRenderer renderer(notes, render);
    if (!notes.empty())
        renderer.start(0, std::min(BatchSize, notes.size()), rendering);
    for (size_t first = 0; first < notes.size(); first += BatchSize) {
        const size_t last = std::min(first + BatchSize, notes.size());
        renderer.finish();
        std::swap(writing, rendering);
        if (last < notes.size())
            renderer.start(last, std::min(last + BatchSize, notes.size()), rendering);
        for (size_t i = first; i < last; ++i) {
            for (const RenderedFile &file : writing[i - first]) {
                if (!madeMedia && file.path.startsWith(QLatin1StringView("media/"))) {
                    if (!folder.makeFolder(QStringLiteral("media")))
                        return false;
                    madeMedia = true;
                }
                if (!folder.writeFile(file.path, file.bytes))
                    return false;
            }
            ++run.notes;
            if (!run.ticker.advance(notes[i]->node->Content.size())) {
                run.cancelled = true;
                return false;
            }
        }
    }
    return true;
}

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
