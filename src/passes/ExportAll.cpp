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

// Runs `task` for 0 to count - 1 on this thread and a few more (only this
// one when no thread can be had), each taking the next few as it gets free,
// so no thread waits for another. After each of its own shares this thread
// runs `between`. False once a task or `between` failed: the rest is then
// left undone.
bool onThreads(size_t count, const std::function<bool(size_t)> &task, const std::function<bool()> &between = {})
{
    // Tasks taken at a time: enough to make taking cheap, few enough that
    // Cancel answers soon and the threads end together.
    constexpr size_t Share = 16;
    std::atomic<size_t> next = 0;
    std::atomic<bool> failed = false;
    const auto share = [&] {
        const size_t first = next.fetch_add(Share);
        for (size_t i = first; i < std::min(first + Share, count) && !failed; ++i) {
            if (!task(i))
                failed = true;
        }
        return first < count && !failed;
    };
    const size_t threads =
        std::min(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8), (count + Share - 1) / Share);
    std::vector<std::thread> helpers;
    try {
        for (size_t i = 1; i < threads; ++i)
            helpers.emplace_back([&] {
                while (share())
                    ;
            });
    } catch (const std::system_error &) {
        // Fewer helpers: the tasks are shared among those there are.
    }
    for (bool more = true; more;) {
        more = share();
        if (between && !between())
            failed = true;
        more = more && !failed;
    }
    for (std::thread &helper : helpers)
        helper.join();
    return !failed;
}

// Renders the note pages and writes their files on several threads: the
// rendering and the file system's work on many small files both spread
// over them. The calling thread also tells the progress, from what all
// have done.
class NoteWriters {
public:
    NoteWriters(const std::vector<const PlannedNode *> &notes, ExportFolder &folder, const NoteRenderer &render)
        : m_notes(notes),
          m_folder(folder),
          m_render(render)
    {
    }

    // False when a file could not be written (the folder says why) or the
    // progress asked to stop (then `run.cancelled` is set).
    bool write(ExportRun &run)
    {
        size_t told = 0;
        const bool written = onThreads(
            m_notes.size(), [this](size_t i) { return writeNote(i); }, [&] { return tell(told, run); });
        return written && tell(told, run);
    }

private:
    bool writeNote(size_t i)
    {
        for (const RenderedFile &file : m_render(*m_notes[i], int(i) + 1, decodedNote(m_notes[i]->node).body)) {
            if (!makeMediaFor(file.path) || !m_folder.writeFile(file.path, file.bytes))
                return false;
        }
        ++m_done;
        return true;
    }

    // Moves the progress on by the notes done since it was last told; the
    // notes are counted as done in the order they were taken, which is
    // close enough for a progress bar.
    bool tell(size_t &told, ExportRun &run)
    {
        const size_t done = std::min(m_done.load(), m_notes.size());
        qint64 bytes = 0;
        for (; told < done; ++told)
            bytes += m_notes[told]->node->Content.size();
        run.notes = int(done);
        if (!run.ticker.advance(bytes)) {
            run.cancelled = true;
            return false;
        }
        return true;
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
    std::atomic<size_t> m_done = 0;
    std::mutex m_mediaLock;
    bool m_madeMedia = false;
};

} // namespace

bool makePlannedFolders(const ExportPlan &plan, ExportFolder &folder)
{
    // A folder's parent is a level above it: a level at a time, each level
    // on several threads, as making thousands of folders one by one takes
    // the file system a while.
    std::vector<std::vector<const QString *>> levels;
    for (const PlannedNode &planned : plan.nodes()) {
        if (planned.folder.isEmpty())
            continue;
        levels.resize(std::max(levels.size(), size_t(planned.depth) + 1));
        levels[size_t(planned.depth)].push_back(&planned.folder);
    }
    for (const std::vector<const QString *> &level : levels) {
        if (!onThreads(level.size(), [&](size_t i) { return folder.makeFolder(*level[i]); }))
            return false;
    }
    return true;
}

bool writeRenderedNotes(ExportRun &run, ExportFolder &folder, const NoteRenderer &render)
{
    std::vector<const PlannedNode *> notes;
    for (const PlannedNode &planned : run.plan.nodes()) {
        if (planned.node->rec.isNote())
            notes.push_back(&planned);
    }
    return NoteWriters(notes, folder, render).write(run);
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
