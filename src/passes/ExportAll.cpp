#include "passes/ExportAll.h"

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"
#include "passes/WholeExportWriters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <mutex>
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

// Notes written between two reports of progress: enough to keep the threads
// busy, few enough that Cancel answers soon.
constexpr size_t BatchSize = 512;

DecodedBody decodedNote(const Node *node)
{
    DecodedBody decoded = decodeBody(node->Content);
    if (!decoded.ok())
        decoded.body = NoteBody::empty();
    return decoded;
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

// Renders the notes of one batch and writes their files, on this thread and
// up to three more (only this one when no thread can be had): the rendering
// and the file system's work on many small files both spread over them.
class BatchWriter {
public:
    BatchWriter(const std::vector<const PlannedNode *> &notes, ExportFolder &folder, const NoteRenderer &render)
        : m_notes(notes),
          m_folder(folder),
          m_render(render)
    {
    }

    // False once any file could not be written (the folder says why).
    bool write(size_t first, size_t last)
    {
        const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
        const size_t share = (last - first + threads - 1) / threads;
        std::vector<std::thread> helpers;
        size_t from = first + share;
        try {
            for (; from < last; from += share)
                helpers.emplace_back([this, from, last, share] { writeRange(from, std::min(from + share, last)); });
        } catch (const std::system_error &) {
            // What no thread took is done here.
            writeRange(from, last);
        }
        writeRange(first, std::min(first + share, last));
        for (std::thread &helper : helpers)
            helper.join();
        return !m_failed;
    }

private:
    void writeRange(size_t from, size_t to)
    {
        for (size_t i = from; i < to && !m_failed; ++i) {
            for (const RenderedFile &file : m_render(*m_notes[i], int(i) + 1, decodedNote(m_notes[i]->node).body)) {
                if (!makeMediaFor(file.path) || !m_folder.writeFile(file.path, file.bytes)) {
                    m_failed = true;
                    return;
                }
            }
        }
    }

    // The media folder is made with the first file that goes there.
    bool makeMediaFor(const QString &path)
    {
        if (!path.startsWith(QLatin1StringView("media/")))
            return true;
        const std::lock_guard<std::mutex> lock(m_mediaLock);
        if (!m_madeMedia)
            m_madeMedia = m_folder.makeFolder(QStringLiteral("media"));
        return m_madeMedia;
    }

    const std::vector<const PlannedNode *> &m_notes;
    ExportFolder &m_folder;
    const NoteRenderer &m_render;
    std::atomic<bool> m_failed = false;
    std::mutex m_mediaLock;
    bool m_madeMedia = false;
};

} // namespace

bool writeRenderedNotes(ExportRun &run, ExportFolder &folder, const NoteRenderer &render)
{
    std::vector<const PlannedNode *> notes;
    for (const PlannedNode &planned : run.plan.nodes()) {
        if (planned.node->rec.isNote())
            notes.push_back(&planned);
    }
    BatchWriter writer(notes, folder, render);
    for (size_t first = 0; first < notes.size(); first += BatchSize) {
        const size_t last = std::min(first + BatchSize, notes.size());
        if (!writer.write(first, last))
            return false;
        // The progress is told on the caller's thread, a batch at a time.
        for (size_t i = first; i < last; ++i) {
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
