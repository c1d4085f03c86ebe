/*
 * Takes an import from its source to a finished tree. importNotes() passes the source to the
 * importer for its format and, if a notebook came back, has finishImportedTree() order and number
 * it. The other functions serve the building of that tree: they make nodes, encode bodies, check
 * pictures and read source files. Those that can refuse return an empty value and put the reason
 * in the text passed to them.
 */
#include "passes/NoteImport.h"

#include "document/NotesFile.h"
#include "document/UserFileRead.h"
#include "notebody/BodyCodec.h"
#include "passes/ImportParts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

namespace corvanta {

// Names are matched exactly, in lower case, and "md" is taken as well as "markdown". `format` is
// left untouched when the result is false.
bool importFormatFromName(const QString &name, ImportFormat &format)
{
    if (name == u"ctd")
        format = ImportFormat::CherryTree;
    else if (name == u"markdown" || name == u"md")
        format = ImportFormat::Markdown;
    else if (name == u"html")
        format = ImportFormat::Html;
    else if (name == u"ctb")
        format = ImportFormat::CherryTreeDatabase;
    else if (name == u"text")
        format = ImportFormat::Text;
    else
        return false;
    return true;
}

ImportResult importNotes(ImportFormat format, const QString &source, const ProgressCallback &progress)
{
    ImportResult result = format == ImportFormat::CherryTree ? importCherryTree(source, progress)
        : format == ImportFormat::CherryTreeDatabase         ? importCherryTreeDatabase(source, progress)
                                                             : importFolder(format, source, progress);
    if (result.ok())
        finishImportedTree(*result.notebook);
    return result;
}

std::unique_ptr<Node> makeImportedNode(TNodeKind kind, const QString &name)
{
    auto node = std::make_unique<Node>();
    node->rec.Reserved2 = 50; // as the add commands fill it
    node->rec.Kind = kind;
    node->rec.CreatedKind = kind;
    // simplified() trims the ends and makes each run of white space one space, so a title broken
    // over two lines, "Trip\n plan", becomes "Trip plan".
    node->rec.setName(name.simplified());
    return node;
}

void finishImportedTree(Node &root)
{
    int id = 0;
    for (Node *node = &root; node; node = node->nextInWalk(&root)) {
        node->rec.Id = ++id;
        // Sorted before the walk goes down to the children, so that the Ids follow the final
        // order, with 1 for the root.
        node->sortChildren();
    }
}

std::optional<QByteArray> encodeImportedBody(const NoteBody &body, const QString &what, QString &error)
{
    // What an import reads is bounded (MaxImportFileBytes), so the bytes
    // may be made before they are measured: one pass instead of two.
    QByteArray bytes = encodeBody(body);
    if (bytes.size() > notesfile::MaxBodySize) {
        error = QCoreApplication::translate("NoteImport", "%1 is too large for one note.").arg(what);
        return std::nullopt;
    }
    return bytes;
}

// The reasons are the end of a sentence ("is not a picture ..."), so the caller has to put the
// picture's name before them.
QByteArray importedPictureFormat(const QByteArray &bytes, QString &reason)
{
    // QBuffer wants a non-const array; the copy shares its bytes with the original.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QByteArray format = reader.format();
    if (format.isEmpty()) {
        reason = QCoreApplication::translate("NoteImport", "is not a picture in a format this program reads");
        return {};
    }
    // A small file may claim a huge picture in its header: refuse it before
    // anything is decoded.
    const QSize size = reader.size();
    if (!size.isValid()) {
        reason = QCoreApplication::translate("NoteImport", "could not be read as a picture");
        return {};
    }
    // Four bytes a pixel, worked out in double because int would overflow: 30000 x 30000 pixels
    // come to about 3433 megabytes. A picture exactly at the limit passes.
    const double megabytes = double(std::max(0, size.width())) * std::max(0, size.height()) * 4 / (1024 * 1024);
    if (megabytes > MaxImportPictureMegabytes) {
        reason = QCoreApplication::translate("NoteImport", "is a picture of %1 x %2 pixels, too large for a note")
                     .arg(size.width())
                     .arg(size.height());
        return {};
    }
    return format;
}

std::optional<QByteArray> readImportFile(const QString &path, QString &error)
{
    const ReadLimit limit{MaxImportFileBytes,
                          QCoreApplication::translate("NoteImport", "an import reads from one file")};
    UserFileRead read = readUserFile(path, limit);
    if (!read.ok()) {
        error = QCoreApplication::translate("NoteImport", "The file %1 cannot be imported: %2.")
                    .arg(QDir::toNativeSeparators(path), read.refusal);
        return std::nullopt;
    }
    // A member is not moved by a plain return, which would copy the array.
    return std::move(read.bytes);
}

} // namespace corvanta
