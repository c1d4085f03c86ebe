#pragma once

#include "document/FileStamp.h"
#include "document/NodeTree.h"
#include "document/Protection.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace corvanta {

// The container layout of a notes file: the header, the focus index, then one
// entry per node in depth-first pre-order (record image, body length, body).
namespace notesfile {
inline constexpr char Header[] = "Kelu - Corvanta v1.0 - ";
inline constexpr int HeaderSize = 23;
inline constexpr int FocusIndexOffset = HeaderSize;
inline constexpr int FirstEntryOffset = HeaderSize + 4;
inline constexpr int EntryFixedSize = TNodeRec::ImageSize + 4;
// Smallest file with a node the reader looks at: header, focus index and one
// record image (a file of the header and focus index alone is an empty
// document). A file of 151 to 154 bytes is a notes file cut inside its first body
// length, so it is damaged rather than foreign.
inline constexpr int MinimumFileSize = FirstEntryOffset + TNodeRec::ImageSize;
// The reader takes the file in pieces of this size: small enough to stay in
// the processor's cache while they are parsed, large enough that the read
// calls cost nothing noticeable.
inline constexpr qint64 ReadPiece = qint64(256) << 10;
// A body's length is stored as a signed 32-bit number: the most one note can
// hold (2 GiB less one byte).
inline constexpr qint64 MaxBodySize = 0x7FFFFFFF;
} // namespace notesfile

// True when a body of `size` bytes can be stored in a notes file.
constexpr bool bodyFitsNotesFile(qint64 size)
{
    return size <= notesfile::MaxBodySize;
}

// The first node, in the writer's order, whose body is too large to be
// stored, or null. Its size is never cut to fit: such a tree is not written.
const Node *firstOversizedNode(const NodeTree &tree);
// Why a tree holding `node` cannot be written, naming the note and the limit.
QString oversizedNoteMessage(const Node &node);

// How a reader orders the children of each node. Every reader of the format
// sorts them by name (compareNodeNames), whatever order the file holds; the
// user's own order is the order of the entries in the file, kept as it is.
enum class SiblingOrder { ByName, AsInFile };

struct LoadError {
    enum Kind {
        None,
        Missing,      // no such file
        NotNotesFile, // too short, or a different header
        Unreadable,   // exists but cannot be opened or read
        Damaged,      // a notes file cut short, or a body running past the end
        Protected,    // behind a password, and no key given or not its key
    };
    Kind kind = None;
    QString message;    // what is wrong, in words for the user
    qint64 offset = -1; // Damaged: byte offset of the entry part that is missing
    int nodesRead = 0;  // Damaged: complete entries read before it

    explicit operator bool() const { return kind != None; }
};

struct LoadedNotes {
    NodeTree tree;         // siblings in the order the read was asked for
    Node *focus = nullptr; // the node the focus rule picked, or null
    int focusIndex = -1;   // as stored in the file
    NodeTree::Counts counts;
    LoadError error;           // on Damaged, `tree` holds the entries read before the damage
    FileStamp stamp;           // the file as it was read
    SharedKey protection = {}; // the key a protected file was read with, else null
};

// Reads a whole notes file. Nothing outside the result is touched, so a caller
// replaces its document only when `error` is empty. Memory running short is
// an Unreadable error that says so, never an exception.
// A protected file is read with `key` (see ProtectedNotes.h); without it, or
// with another file's key, it is a Protected error.
LoadedNotes readNotesFile(const QString &path, const SharedKey &key = {}, SiblingOrder order = SiblingOrder::ByName);
// Same for bytes already in memory (`size` known up front); used by the file
// reader and by the fuzz target. `pieceSize` (at least an entry's record and
// length are taken) changes how the bytes are read, never what comes out.
LoadedNotes readNotes(QIODevice &in, qint64 size, qint64 pieceSize = notesfile::ReadPiece,
                      SiblingOrder order = SiblingOrder::ByName);

// Refreshes every record's Expanded and Level from the tree, as the writer
// stores them.
void refreshRecordsForSave(const NodeTree &tree);

// Writes the container to `out`; returns false on a write error, and before
// writing anything when a body is too large (firstOversizedNode()).
bool writeNotes(QIODevice &out, const NodeTree &tree, const Node *focus);

struct SaveResult {
    bool ok = false;
    QString error; // file name and the system's reason
    bool backupFailed = false;
    bool writeProtected = false; // refused: the file is marked read-only
    bool changedOnDisk = false;  // refused: another program changed the file
    bool noteTooLarge = false;   // refused before anything was written: a body over MaxBodySize
    FileStamp stamp;             // the file as written
};

struct SaveOptions {
    bool makeBackup = false;       // keep the previous file as its ".bak"
    bool overwriteChanged = false; // write even over a file another program changed
    // The user chose the name (the notes file they opened, a name for Save
    // as): a symbolic link there is followed, to a file of their own.
    bool nameChosenByUser = false;
    bool privateToUser = false; // readable by the user alone (a recovery copy)
    SharedKey protection = {};  // non-null: written sealed with this key
};

// Writes the tree to `path` atomically: either the whole new file is in place
// or the previous file is exactly as it was. A tree with a body too large for
// the container is refused before any file is made.
SaveResult writeNotesFile(const QString &path, const NodeTree &tree, const Node *focus, const SaveOptions &options);

} // namespace corvanta
