#include "document/NotesFile.h"

#include "document/FileBuffer.h"
#include "document/FileCheck.h"
#include "document/ProtectedNotes.h"
#include "document/NameExtension.h"
#include "document/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <QCoreApplication>

namespace corvanta {
namespace {

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

LoadError notEnoughMemory()
{
    return {LoadError::Unreadable,
            QCoreApplication::translate("NotesFile", "There is not enough memory to read the notes file.")};
}

// Reads a notes file through a small stage that stays in the processor's
// cache: each record is parsed there, and each body is copied from it (or,
// for the part past the stage, read straight) into one block that holds the
// bodies alone, one after the other, as slices of it. The record images are
// not kept, so memory holds the bodies and the nodes, not the file besides.
// Every byte is read once, the file is never mapped, and nothing is handed
// out before the whole file is in, so a file cut short or damaged gives the
// same report wherever the bytes stop.
class NotesReader {
public:
    NotesReader(QIODevice &in, qint64 size, qint64 pieceSize, SiblingOrder order)
        : m_in(in),
          m_size(size),
          m_pieceSize(std::max<qint64>(pieceSize, notesfile::EntryFixedSize)),
          m_order(order)
    {
    }

    LoadedNotes read()
    {
        LoadedNotes result;
        // A document with no nodes is its header and focus index alone; it
        // reads back as the empty document it was.
        if (m_size < notesfile::MinimumFileSize && m_size != notesfile::FirstEntryOffset) {
            result.error = {
                LoadError::NotNotesFile,
                QCoreApplication::translate("NotesFile", "The file is too short to be a Corvanta notes file.")};
            return result;
        }
        // The block is only reserved here; its pages are used as the bodies
        // arrive, so a foreign file costs no more than its header.
        FileBuffer bodies(m_size);
        if (!bodies.isAllocated()) {
            result.error = notEnoughMemory();
            return result;
        }
        m_stageSize = std::min(m_pieceSize, m_size);
        m_stage = std::make_unique_for_overwrite<char[]>(size_t(m_stageSize));
        if (stageUpTo(notesfile::FirstEntryOffset) < notesfile::FirstEntryOffset) {
            result.error = {LoadError::Unreadable, m_readError};
            return result;
        }
        if (std::memcmp(staged(), notesfile::Header, notesfile::HeaderSize) != 0) {
            result.error = {LoadError::NotNotesFile,
                            QCoreApplication::translate("NotesFile", "The file is not a Corvanta notes file.")};
            return result;
        }
        result.focusIndex = qFromLittleEndian<qint32>(staged() + notesfile::FocusIndexOffset);

        m_pos = notesfile::FirstEntryOffset;
        while (m_pos < m_size) {
            if (!readEntry(bodies, result)) {
                result.error = m_error;
                break;
            }
        }
        closeAll(result.tree);
        if (result.error)
            forgetStoredState(result);
        if (m_order == SiblingOrder::ByName)
            sortUnsortedGroups();
        return result;
    }

private:
    bool damaged(const QString &what)
    {
        m_error.kind = LoadError::Damaged;
        m_error.offset = m_pos;
        m_error.nodesRead = m_nodesRead;
        m_error.message =
            QCoreApplication::translate("NotesFile", "The file is damaged: %1 at byte %2, after %3 complete entries.")
                .arg(what)
                .arg(m_pos)
                .arg(m_nodesRead);
        return false;
    }

    bool readEntry(FileBuffer &bodies, LoadedNotes &result)
    {
        const qint64 left = m_size - m_pos;
        if (left < TNodeRec::ImageSize)
            return damaged(
                QCoreApplication::translate("NotesFile", "it ends inside the record of entry %1").arg(m_nodesRead + 1));
        if (left < notesfile::EntryFixedSize) {
            m_pos += TNodeRec::ImageSize;
            return damaged(QCoreApplication::translate("NotesFile", "it ends inside the body length of entry %1")
                               .arg(m_nodesRead + 1));
        }
        // The device delivered less than its size said.
        if (stageUpTo(m_pos + notesfile::EntryFixedSize) - m_pos < notesfile::EntryFixedSize)
            return damaged(QCoreApplication::translate("NotesFile", "entry %1 could not be read").arg(m_nodesRead + 1));
        const char *fixed = staged();
        m_pos += notesfile::EntryFixedSize;
        const qint32 length = qFromLittleEndian<qint32>(fixed + TNodeRec::ImageSize);

        auto node = m_nodes.make();
        node->rec = TNodeRec::fromImage(fixed);
        if (length > 0) {
            // A length is never trusted past the file's end.
            if (length > m_size - m_pos) {
                return damaged(QCoreApplication::translate("NotesFile",
                                                           "the body of entry %1 claims %2 bytes but only %3 are left")
                                   .arg(m_nodesRead + 1)
                                   .arg(length)
                                   .arg(m_size - m_pos));
            }
            const qint64 start = bodies.size();
            if (!takeBody(bodies, length))
                return damaged(QCoreApplication::translate("NotesFile", "the body of entry %1 could not be read")
                                   .arg(m_nodesRead + 1));
            node->Content = bodies.slice(start, length);
            // A name extension at the end is the node's, not the body's.
            const qsizetype bodyLength = takeNameExtension(node->Content, node->rec);
            if (bodyLength < length)
                node->Content = bodies.slice(start, bodyLength);
            m_pos += length;
        }
        node->expanded = node->rec.Expanded != 0;
        node->rec.isNote() ? ++result.counts.notes : ++result.counts.notebooks;
        Node *placed = node.get();
        const int row = place(result.tree, std::move(node));
        // Every match takes the focus in turn: the last one in file order keeps it.
        if (result.focusIndex != -1 && row == result.focusIndex)
            result.focus = placed;
        ++m_nodesRead;
        return true;
    }

    // The file's bytes from m_pos on, as far as they are staged.
    const char *staged() const { return m_stage.get() + (m_pos - m_stageStart); }

    // Stages the file's bytes from m_pos up to `end` (at most a stage's worth
    // past m_pos), filling the whole stage while at it. Returns the end of
    // the bytes received, which falls short of `end` only where the device
    // stopped giving bytes; it is not asked again after that.
    qint64 stageUpTo(qint64 end)
    {
        if (m_received >= end || m_deviceEnded)
            return m_received;
        const qint64 kept = m_received - m_pos;
        if (kept > 0)
            std::memmove(m_stage.get(), staged(), size_t(kept));
        m_stageStart = m_pos;
        const qint64 wanted = std::min(m_stageSize, m_size - m_stageStart) - kept;
        const qint64 got = readFully(m_in, m_stage.get() + kept, wanted);
        m_received += got;
        if (got < wanted) {
            m_deviceEnded = true;
            m_readError = m_in.errorString();
        }
        return m_received;
    }

    // Lays the body at m_pos into the block: the staged part is copied, the
    // rest is read straight into the block in one go. False when the device
    // stopped before its end.
    bool takeBody(FileBuffer &bodies, qint64 length)
    {
        const qint64 inStage = std::min(length, m_received - m_pos);
        bodies.append(staged(), inStage);
        if (inStage == length)
            return true;
        if (!m_deviceEnded) {
            const qint64 wanted = length - inStage;
            const qint64 got = bodies.appendFrom(m_in, wanted);
            m_received += got;
            // The stage holds nothing past the body now.
            m_stageStart = m_received;
            m_deviceEnded = got < wanted;
        }
        return m_received - m_pos == length;
    }

    // A level more than one deeper than the previous entry's is attached under
    // the previous node, and a negative level counts as 0, so no entry is lost.
    // A node waits among the siblings read so far at its depth until its
    // parent's subtree ends; they then join the parent in one go, so each
    // list of children is allocated once, at its final size. Returns the
    // node's position among its siblings.
    int place(NodeTree &tree, std::unique_ptr<Node> node)
    {
        const int maxDepth = int(m_chain.size());
        const int depth = int(std::clamp<qint64>(node->rec.Level, 0, maxDepth));
        closeDeeperThan(depth, tree);
        m_chain.resize(size_t(depth));
        if (m_waiting.size() <= size_t(depth))
            m_waiting.resize(size_t(depth) + 1);
        std::vector<std::unique_ptr<Node>> &siblings = m_waiting[size_t(depth)];
        Node *parent = parentAt(size_t(depth), tree);
        const int row = int(siblings.size());
        if (row > 0)
            noteOrder(parent, *node, *siblings.back());
        m_chain.push_back(node.get());
        siblings.push_back(std::move(node));
        return row;
    }

    // The subtrees below `depth` have ended: their nodes join their parents.
    // Nothing waits deeper than one below the chain, so each level is visited
    // once per time the chain passed it, however deep a file nests.
    void closeDeeperThan(int depth, NodeTree &tree)
    {
        for (size_t level = std::min(m_waiting.size(), m_chain.size() + 1); level-- > size_t(depth) + 1;) {
            if (!m_waiting[level].empty())
                parentAt(level, tree)->adoptChildren(m_waiting[level]);
        }
    }

    // Every node read joins its parent: the tree is whole.
    void closeAll(NodeTree &tree)
    {
        closeDeeperThan(0, tree);
        if (!m_waiting.empty())
            tree.root()->adoptChildren(m_waiting[0]);
    }

    Node *parentAt(size_t level, NodeTree &tree) const { return level == 0 ? tree.root() : m_chain[level - 1]; }

    // Files are saved in the tree's order, so sibling groups nearly always
    // come in sorted: each node is compared with its previous sibling as it
    // is placed (both still in the cache), and only the groups found out of
    // order are sorted at the end.
    void noteOrder(Node *parent, const Node &placed, const Node &previous)
    {
        if (!m_unsorted.empty() && m_unsorted.back() == parent)
            return;
        if (compareNodeNames(placed.rec, previous.rec) < 0)
            m_unsorted.push_back(parent);
    }

    void sortUnsortedGroups()
    {
        std::sort(m_unsorted.begin(), m_unsorted.end());
        m_unsorted.erase(std::unique(m_unsorted.begin(), m_unsorted.end()), m_unsorted.end());
        for (Node *parent : m_unsorted)
            parent->sortChildren();
    }

    // The nodes of a damaged file are offered for a rescue as they are: all
    // collapsed and without focus.
    static void forgetStoredState(LoadedNotes &result)
    {
        result.focus = nullptr;
        result.tree.forEach([](Node *node) { node->expanded = false; });
    }

    QIODevice &m_in;
    qint64 m_size;
    qint64 m_pieceSize;
    SiblingOrder m_order;
    qint64 m_pos = 0; // where the next entry part starts in the file
    int m_nodesRead = 0;
    std::unique_ptr<char[]> m_stage;
    qint64 m_stageSize = 0;
    qint64 m_stageStart = 0; // the file offset of the stage's first byte
    qint64 m_received = 0;   // the file offset up to which bytes came
    bool m_deviceEnded = false;
    QString m_readError;
    LoadError m_error;
    std::vector<Node *> m_chain; // the last node placed at each depth
    // The nodes at each depth waiting for their parent's subtree to end.
    std::vector<std::vector<std::unique_ptr<Node>>> m_waiting;
    std::vector<Node *> m_unsorted; // parents whose children came out of order
    NodeArena m_nodes;
};

// A short write is not yet a failure, and neither is the first refusal: a
// buffered file that got only part of its buffer out refuses without a
// reason. Writing the rest again either goes through or fails with the
// system's own reason (a full disk, a size limit), which the caller reports.
bool writeFully(QIODevice &out, const char *data, qint64 size)
{
    bool refusedOnce = false;
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written > 0) {
            data += written;
            size -= written;
            refusedOnce = false;
        } else if (written == 0 || refusedOnce) {
            return false;
        } else {
            refusedOnce = true;
        }
    }
    return true;
}

// Gathers the small pieces of the file (record images, most bodies) into
// chunks of about a mebibyte: a write call per piece costs far more than the
// copy. Large bodies go out directly, after whatever is gathered before them.
// The chunk grows as it fills, so a small file never pays for a mebibyte.
class ChunkedOutput {
public:
    explicit ChunkedOutput(QIODevice &out) : m_out(out) {}

    bool write(const char *data, qint64 size)
    {
        if (size >= DirectSize)
            return flush() && writeFully(m_out, data, size);
        if (m_used + size > ChunkSize && !flush())
            return false;
        if (m_used + size > m_capacity)
            grow(m_used + size);
        std::memcpy(m_chunk.get() + m_used, data, size_t(size));
        m_used += size;
        return true;
    }

    bool flush()
    {
        const bool ok = writeFully(m_out, m_chunk.get(), m_used);
        m_used = 0;
        return ok;
    }

private:
    static constexpr qint64 ChunkSize = qint64(1) << 20;
    static constexpr qint64 DirectSize = qint64(64) << 10;
    static constexpr qint64 FirstSize = qint64(4) << 10;

    void grow(qint64 needed)
    {
        const qint64 capacity = std::min(ChunkSize, std::max({needed, 2 * m_capacity, FirstSize}));
        std::unique_ptr<char[]> bigger(new char[size_t(capacity)]);
        if (m_used)
            std::memcpy(bigger.get(), m_chunk.get(), size_t(m_used));
        m_chunk = std::move(bigger);
        m_capacity = capacity;
    }

    QIODevice &m_out;
    std::unique_ptr<char[]> m_chunk;
    qint64 m_capacity = 0;
    qint64 m_used = 0;
};

} // namespace

LoadedNotes readNotes(QIODevice &in, qint64 size, qint64 pieceSize, SiblingOrder order)
{
    // Memory may run short anywhere in the reading, on whichever thread
    // reads: what was read so far is let go, and the reader says why.
    try {
        return NotesReader(in, size, pieceSize, order).read();
    } catch (const std::bad_alloc &) {
        LoadedNotes failed;
        failed.error = notEnoughMemory();
        return failed;
    }
}

LoadedNotes readNotesFile(const QString &path, const SharedKey &key, SiblingOrder order)
{
    QFile file;
    if (LoadError refused = openRegularFile(file, path)) {
        LoadedNotes result;
        result.error = std::move(refused);
        return result;
    }
    LoadedNotes notes = readPlainOrProtected(file, key, order);
    notes.stamp = stampOfDescriptor(file.handle());
    return notes;
}

void refreshRecordsForSave(const NodeTree &tree)
{
    tree.forEach([](Node *node) {
        node->rec.Expanded = node->expanded ? 1 : 0;
        node->rec.Level = node->parent()->isRoot() ? 0 : node->parent()->rec.Level + 1;
    });
}

const Node *firstOversizedNode(const NodeTree &tree)
{
    for (const Node *node = tree.first(); node; node = tree.next(node)) {
        if (!bodyFitsNotesFile(node->Content.size() + nameExtension(node->rec).size()))
            return node;
    }
    return nullptr;
}

QString oversizedNoteMessage(const Node &node)
{
    const QLocale locale;
    return QCoreApplication::translate(
               "NotesFile",
               "the note \"%1\" is %2 bytes, more than the %3 bytes (2 GiB less one byte) one note "
               "can hold in a notes file")
        .arg(node.rec.name(), locale.toString(qint64(node.Content.size())), locale.toString(notesfile::MaxBodySize));
}

bool writeNotes(QIODevice &out, const NodeTree &tree, const Node *focus)
{
    // Checked before the first byte: a body cut to fit would be saved as
    // something else while the save reported success.
    if (firstOversizedNode(tree))
        return false;
    ChunkedOutput output(out);
    char start[notesfile::FirstEntryOffset];
    std::memcpy(start, notesfile::Header, notesfile::HeaderSize);
    qToLittleEndian<qint32>(focus ? focus->position() : -1, start + notesfile::FocusIndexOffset);
    if (!output.write(start, sizeof start))
        return false;

    refreshRecordsForSave(tree);
    char fixed[notesfile::EntryFixedSize];
    for (Node *node = tree.first(); node; node = tree.next(node)) {
        node->rec.toImage(fixed);
        const QByteArray extension = nameExtension(node->rec);
        const auto length = qint32(node->Content.size() + extension.size());
        qToLittleEndian<qint32>(length, fixed + TNodeRec::ImageSize);
        if (!output.write(fixed, sizeof fixed))
            return false;
        if (!node->Content.isEmpty() && !output.write(node->Content.constData(), node->Content.size()))
            return false;
        if (!extension.isEmpty() && !output.write(extension.constData(), extension.size()))
            return false;
    }
    return output.flush();
}

SaveResult writeNotesFile(const QString &path, const NodeTree &tree, const Node *focus, const SaveOptions &options)
{
    SaveResult result;
    const auto failed = [&path, &result](const QString &reason) {
        result.error = QCoreApplication::translate("NotesFile", "Could not save %1: %2").arg(shownPath(path), reason);
        return result;
    };
    if (const Node *tooLarge = firstOversizedNode(tree)) {
        result.noteTooLarge = true;
        return failed(oversizedNoteMessage(*tooLarge));
    }
    SafeFileWriter writer(path, {.followChosenLink = options.nameChosenByUser, .privateToUser = options.privateToUser});
    if (!writer.open()) {
        result.writeProtected = writer.targetWriteProtected();
        return failed(writer.errorString());
    }
    if (options.protection) {
        QString reason;
        if (!writeProtectedNotes(*writer.device(), tree, focus, *options.protection, reason))
            return failed(reason);
    } else if (!writeNotes(*writer.device(), tree, focus)) {
        return failed(writer.device()->errorString());
    }
    if (!writer.commit(options.makeBackup ? backupNameFor(path) : QString()))
        return failed(writer.errorString());
    result.ok = true;
    result.backupFailed = writer.backupFailed();
    result.stamp = writer.writtenStamp();
    return result;
}

} // namespace corvanta
