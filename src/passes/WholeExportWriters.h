#pragma once

// The writers of the formats of a whole-document export, one file each
// (SiteExport, MarkdownExport, PdfExport), and what they share.

#include "passes/ExportAll.h"
#include "passes/ExportFolder.h"
#include "passes/ExportPlan.h"

#include <functional>
#include <vector>

namespace corvanta {

class Node;
struct NoteBody;
struct PlannedNode;

struct ExportRun {
    const ExportPlan &plan;
    const WholeExportOptions &options;
    ProgressTicker &ticker;
    bool cancelled = false;
    int notes = 0;
};

// Calls `write` for each note page of the plan in order, with its decoded
// body (a body that does not decode is an empty note), and moves the
// progress on. False when `write` failed or the progress asked to stop
// (then `run.cancelled` is set).
bool forEachNote(ExportRun &run, const std::function<bool(const PlannedNode &, const NoteBody &)> &write);

// One file of a note's export: its path in the export and its bytes.
struct RenderedFile {
    QString path;
    QByteArray bytes;
};

// Makes the files of one note page: `page` numbers the note pages of the
// plan from 1, for names of its own (its pictures'). Called on several
// threads at once, each with other notes.
using NoteRenderer = std::function<std::vector<RenderedFile>(const PlannedNode &, int page, const NoteBody &)>;

// Makes the folders of the plan's notebooks and of its notes with
// children, parents first.
bool makePlannedFolders(const ExportPlan &plan, ExportFolder &folder);

// Renders the note pages and writes their files on a few threads, making
// the media folder when a file first goes there; the progress moves on (on
// the caller's thread) as for forEachNote().
bool writeRenderedNotes(ExportRun &run, ExportFolder &folder, const NoteRenderer &render);

// The names from below `top` down to `node` itself.
QStringList namesFromTop(const Node *node, const Node *top);

bool writeSite(ExportRun &run, ExportFolder &folder);
bool writeMarkdownFolder(ExportRun &run, ExportFolder &folder);
// Writes the PDF to `target`; the error, if any, in `error`.
bool writePdf(ExportRun &run, const QString &target, QString &error);

} // namespace corvanta
