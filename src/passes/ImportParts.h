#pragma once

#include "notebody/NoteBody.h"
#include "passes/NoteImport.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class QTextDocument;

namespace corvanta {

// The pieces every reader of another program's notes shares.

// The most a file read for an import may hold: a source larger than this is
// refused by its size before a byte of it is read.
inline constexpr qint64 MaxImportFileBytes = qint64(512) * 1024 * 1024;
// A picture whose header claims more pixels than this many megabytes of
// decoded image is refused before it is decoded, as an inserted one is.
inline constexpr int MaxImportPictureMegabytes = 256;
// How deep an imported tree may nest; deeper sources are refused.
inline constexpr int MaxImportDepth = 200;

// A new node of the imported tree with its name (in any script; the record
// keeps what it can hold, the name extension the rest).
std::unique_ptr<Node> makeImportedNode(TNodeKind kind, const QString &name);
// Gives the nodes of `root`'s subtree Ids 1, 2, ... in the walk and sorts
// every sibling list in the tree's order.
void finishImportedTree(Node &root);
// The body's bytes, or an error sentence naming `what` when it is larger
// than a note may be.
std::optional<QByteArray> encodeImportedBody(const NoteBody &body, const QString &what, QString &error);

// Whether bytes are a picture this program shows and small enough to take:
// the format found in them, or empty with `reason` set.
QByteArray importedPictureFormat(const QByteArray &bytes, QString &reason);

// Reads a file of the source within MaxImportFileBytes; an error sentence
// naming it when it cannot be read.
std::optional<QByteArray> readImportFile(const QString &path, QString &error);

// Makes a text style code: monospace, and marked as code.
void makeCodeStyle(TextStyle &style);

// Whether an imported link's address is kept as a web link: one of the
// schemes a note opens (http, https, mailto, ftp, file) and an address the
// note body can hold. Any other (a script's, say) is left out, its text kept.
bool isKeptWebAddress(const QString &address);

// What a link or picture in a converted document leads to. `resolveLink`
// takes the addresses it knows (those without a scheme, and its own): the
// identity of the imported note one names, or null when it names none (it
// reports why itself); nothing for any other address, which stays a web
// link when its scheme is one a note keeps. `resolvePicture` gives the
// bytes of a picture by its name, or nothing (it reports why itself).
struct DocumentResolver {
    std::function<std::optional<QUuid>(const QString &address)> resolveLink;
    std::function<std::optional<QByteArray>(const QString &name)> resolvePicture;
    std::function<void(const QString &line)> report;
};

// A QTextDocument (read from Markdown or HTML) as a note body: paragraphs
// with their alignment, headings, lists and check lists, character formats,
// web links and links between notes, pictures, horizontal rules, tables
// (their first row a header when `tablesHaveHeader`) and code blocks.
NoteBody textDocumentToBody(const QTextDocument &document, const DocumentResolver &resolver,
                            bool tablesHaveHeader = false);

// A Markdown (GitHub's kind, "[[wiki links]]" too) or HTML text as a note
// body. Nothing is read: every link and picture goes through `resolver`.
NoteBody markupToBody(ImportFormat format, const QString &text, const DocumentResolver &resolver);

// The format-specific readers behind importNotes(); the CherryTree one also
// from bytes already read (`path` names them in messages).
ImportResult importCherryTree(const QString &path, const ProgressCallback &progress);
ImportResult readCherryTree(const QByteArray &bytes, const QString &path, const ProgressCallback &progress);
ImportResult importCherryTreeDatabase(const QString &path, const ProgressCallback &progress);
ImportResult importFolder(ImportFormat format, const QString &path, const ProgressCallback &progress);

} // namespace corvanta
