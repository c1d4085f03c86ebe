#pragma once

#include "passes/Progress.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvanta {

class Node;

// The whole document, or one notebook with everything in it, as one export.
enum class WholeExportFormat {
    Site,     // a folder: index.html with the tree, a page per note, style.css, media/
    Markdown, // a folder: notebooks as folders, notes as .md files, media/
    Pdf,      // one PDF file, each note from a new page under its path
};

struct WholeExportFormatInfo {
    WholeExportFormat format;
    QString name;  // on the command line
    QString label; // in the export dialog
    bool isFolder;
};

const std::vector<WholeExportFormatInfo> &wholeExportFormats();
std::optional<WholeExportFormat> wholeExportFormatNamed(QStringView name);

struct WholeExportOptions {
    QString title;        // the document's name, for the index and the PDF
    QString notesFile;    // the notes file on disk whose permission bits the export takes, if any
    bool replace = false; // the user agreed to replace what is at the target
};

struct WholeExportResult {
    bool ok = false;
    bool cancelled = false;   // the progress callback stopped it; nothing was left behind
    bool targetTaken = false; // something is at the target and `replace` was not set
    QString error;            // which file and the reason
    int notes = 0;            // note pages written
};

// True when something is at `target` that the export would replace (an
// empty folder is not something).
bool wholeExportTargetTaken(const QString &target);

// Exports the note pages below `top` (the tree's root for the whole
// document). A folder is built in a new folder beside `target` and renamed
// into place at the end; a PDF is written through SafeFileWriter. A failure
// or a cancel leaves nothing behind and what was at the target as it was.
WholeExportResult exportWhole(const Node *top, WholeExportFormat format, const QString &target,
                              const WholeExportOptions &options, const ProgressCallback &progress = {});

} // namespace corvanta
