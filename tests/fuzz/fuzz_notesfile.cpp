// libFuzzer target for the notes-file reader and writer.
//
// Any bytes are read as a notes file. Whatever tree comes out (a whole one, or
// the nodes read before the damage of a damaged file, which the program can
// open as a new document) is written back; that file must read again to the
// same tree, and writing it once more must give the very same bytes.

#include "document/NotesFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;

namespace {

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "fuzz_notesfile: %s\n", what);
    std::abort();
}

LoadedNotes readBytes(const QByteArray &bytes, qint64 pieceSize = notesfile::ReadPiece)
{
    QBuffer in;
    in.setData(bytes);
    if (!in.open(QIODevice::ReadOnly))
        mismatch("a buffer could not be opened for reading");
    return readNotes(in, bytes.size(), pieceSize);
}

QByteArray writeBytes(const NodeTree &tree, const Node *focus)
{
    QBuffer out;
    if (!out.open(QIODevice::WriteOnly))
        mismatch("a buffer could not be opened for writing");
    if (!writeNotes(out, tree, focus))
        mismatch("writing to a buffer failed");
    return out.data();
}

// The two trees hold the same nodes in the same places: shape, the whole
// record image (name bytes, kind, level, expanded flag, ...) and the body.
void compareTrees(const NodeTree &a, const NodeTree &b)
{
    const Node *x = a.first();
    const Node *y = b.first();
    for (; x && y; x = a.next(x), y = b.next(y)) {
        if (x->depth() != y->depth() || x->position() != y->position() || x->childCount() != y->childCount())
            mismatch("the tree read back has a different shape");
        if (x->rec.toImage() != y->rec.toImage())
            mismatch("a record read back differs");
        if (x->expanded != y->expanded)
            mismatch("an expanded state read back differs");
        if (x->Content != y->Content)
            mismatch("a body read back differs");
    }
    if (x || y)
        mismatch("the tree read back has a different number of nodes");
}

// The place of `node` in the tree's walk, -1 for none.
int walkIndex(const NodeTree &tree, const Node *node)
{
    int index = 0;
    for (const Node *walk = tree.first(); walk; walk = tree.next(walk), ++index) {
        if (walk == node)
            return index;
    }
    return -1;
}

// The reader takes the file in pieces; pieces far smaller than the usual
// ones, cut at other places in every input, must give the same result.
void compareWithSmallPieces(const QByteArray &input, const LoadedNotes &whole)
{
    const qint64 pieceSize = notesfile::EntryFixedSize + input.size() % 211;
    const LoadedNotes pieces = readBytes(input, pieceSize);
    if (pieces.error.kind != whole.error.kind || pieces.error.offset != whole.error.offset ||
        pieces.error.nodesRead != whole.error.nodesRead || pieces.error.message != whole.error.message)
        mismatch("reading in small pieces gives another report");
    if (pieces.focusIndex != whole.focusIndex || pieces.counts.notes != whole.counts.notes ||
        pieces.counts.notebooks != whole.counts.notebooks ||
        walkIndex(pieces.tree, pieces.focus) != walkIndex(whole.tree, whole.focus))
        mismatch("reading in small pieces gives another focus or other counts");
    compareTrees(whole.tree, pieces.tree);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    LoadedNotes first = readBytes(input);
    compareWithSmallPieces(input, first);
    if (first.error && first.error.kind != LoadError::Damaged)
        return 0;
    if (first.error && first.tree.nodeCount() != first.error.nodesRead)
        mismatch("a damaged file's tree does not hold the entries read before the damage");
    if (first.error && (first.error.offset < notesfile::FirstEntryOffset || first.error.offset > qint64(size)))
        mismatch("a damaged file's damage is placed outside the file");
    // A document without nodes is written as a header alone, which no reader
    // takes back; there is nothing more to check.
    if (first.tree.isEmpty())
        return 0;

    const QByteArray written = writeBytes(first.tree, first.focus);
    LoadedNotes second = readBytes(written);
    if (second.error)
        mismatch("a file the writer made does not read back");
    compareTrees(first.tree, second.tree);
    if (second.focusIndex != (first.focus ? first.focus->position() : -1))
        mismatch("the focus index read back differs");
    if (second.counts.notebooks != first.counts.notebooks || second.counts.notes != first.counts.notes)
        mismatch("the counts read back differ");

    if (writeBytes(second.tree, second.focus) != written)
        mismatch("writing a file read back does not give the same bytes");

    // Bodies share the buffer the file was read into: a body kept after its
    // tree is gone must still hold its bytes (the sanitizer sees a dangling one).
    QByteArray lastBody;
    for (const Node *node = first.tree.first(); node; node = first.tree.next(node))
        lastBody = node->Content;
    const QByteArray lastBodyCopy(lastBody.constData(), lastBody.size());
    first = LoadedNotes{};
    if (lastBody != lastBodyCopy)
        mismatch("a body kept after its tree was freed changed");
    return 0;
}
