#pragma once

#include "document/NodeTree.h"
#include "passes/Progress.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace corvanta {

// Where notes kept by another program come from.
enum class ImportFormat {
    CherryTree,         // CherryTree's XML document (.ctd)
    Markdown,           // a folder of .md files (or one file)
    Html,               // an HTML file or a folder of them
    CherryTreeDatabase, // CherryTree's SQLite document (.ctb)
    Text,               // a folder of text files (or one file)
};

// The formats by the names the command line and the dialog use ("ctd",
// "markdown", "html", "ctb", "text"); false for any other name.
bool importFormatFromName(const QString &name, ImportFormat &format);

// What an import made: one notebook named after the source holding the
// imported tree, built aside so that nothing reaches a document unless the
// whole import succeeded. `report` lists, one line each, what had no
// counterpart in a note or was left out (a link leading outside the folder,
// a script). On failure `notebook` is null and `error` names the file and
// the reason.
struct ImportResult {
    std::unique_ptr<Node> notebook;
    QStringList report;
    QString error;
    bool cancelled = false;

    bool ok() const { return notebook != nullptr; }
};

// Imports `source` (a file or a folder). `progress` is told the bytes read
// out of the source's size and may stop the import, which then makes
// nothing. Node Ids in the result are 1, 2, ... in the tree's walk; a
// document adding it gives them its own (Document::addImported).
ImportResult importNotes(ImportFormat format, const QString &source, const ProgressCallback &progress = {});

} // namespace corvanta
