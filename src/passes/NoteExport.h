#pragma once

#include "notebody/NoteBody.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvanta {

// The file types a note is exported as, in the order the export dialog lists them.
enum class ExportFormat {
    Rtf,
    Text,        // 8-bit, Windows-1252
    UnicodeText, // UTF-16 little-endian with a byte-order mark
    Html,        // a style attribute on every run
    StyledHtml,  // an embedded style sheet with a class per text style
};

struct ExportFormatInfo {
    ExportFormat format;
    QString name;  // on the command line
    QString label; // in the export dialog's list of types
    QStringList patterns;
};

const std::vector<ExportFormatInfo> &exportFormats();
std::optional<ExportFormat> exportFormatNamed(QStringView name);

struct ExportResult {
    bool ok = false;
    QString error; // which file and the system's reason
};

// Writes the note to `path` in `format`. Every file is written to a temporary
// file and renamed into place, so a failure never leaves a half-written one.
// An HTML page's pictures go into its folder as img-<page name>-<n>.png, before
// the page that shows them. `path` is a name the user chose: a symbolic link
// there is followed to a file of their own; one at a picture's name is
// replaced. Every file takes the permission bits of `notesFile`, the notes
// file the note belongs to, when there is one on disk: a private notes file
// gives private exports.
ExportResult exportNote(const NoteBody &body, ExportFormat format, const QString &path, const QString &notesFile = {});

} // namespace corvanta
