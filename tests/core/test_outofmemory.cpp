// Memory running short while a notes file is read: at whichever allocation
// it happens, the reader lets go of what it read and says why; it never
// throws, crashes or frees a block twice (the sanitizer build tells those).
// A tree is freed even when no allocation succeeds.
//
// This program replaces the allocation functions, so that the allocation
// chosen by the test fails, or it and every one after it.

#include "app/TextVersionWriter.h"
#include "document/NotesFile.h"

#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>

namespace {

// Allocations left before one fails: negative while the test does not ask.
std::atomic<long> g_allocationsLeft{-1};
// Every allocation after that one fails too.
std::atomic<bool> g_memoryStaysFull{false};

bool allocationFails()
{
    long left = g_allocationsLeft.load(std::memory_order_relaxed);
    while (left >= 0) {
        const long next = left > 0 ? left - 1 : (g_memoryStaysFull ? 0 : -1);
        if (g_allocationsLeft.compare_exchange_weak(left, next, std::memory_order_relaxed))
            return left == 0;
    }
    return false;
}

void *allocate(std::size_t size, std::size_t alignment)
{
    if (allocationFails())
        throw std::bad_alloc();
    size = size ? size : 1;
    void *memory = alignment <= alignof(std::max_align_t)
        ? std::malloc(size)
        : std::aligned_alloc(alignment, (size + alignment - 1) & ~(alignment - 1));
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

} // namespace

void *operator new(std::size_t size)
{
    return allocate(size, 0);
}
void *operator new[](std::size_t size)
{
    return allocate(size, 0);
}
void *operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, std::size_t(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, std::size_t(alignment));
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size, 0);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
void operator delete(void *memory) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

using namespace corvanta;
using testing::entriesOf;
using testing::readFile;

namespace {

// Enough nodes for the reader to take several blocks of them, nested, with
// sibling groups out of order (sorted at the end) and bodies of every size.
QByteArray manyNodes()
{
    testing::NotesFileBuilder file(5);
    for (int group = 0; group < 12; ++group) {
        file.notebook("Group " + QByteArray::number(11 - group), 0);
        for (int note = 0; note < 10; ++note)
            file.note("Note " + QByteArray::number(9 - note), 1, QByteArray(note * 97, char('a' + note)));
        file.notebook("Inner", 1).note("Deep", 2, "deep text");
    }
    return file.bytes();
}

// Reads the file with the allocation numbered `failing` (from 0) failing;
// `made` tells how many were asked for.
LoadedNotes readFailingAt(const QByteArray &bytes, long failing, long *made = nullptr)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    g_allocationsLeft.store(failing);
    LoadedNotes notes = readNotes(in, bytes.size());
    const long left = g_allocationsLeft.exchange(-1);
    if (made)
        *made = failing - left;
    return notes;
}

constexpr long Never = std::numeric_limits<long>::max();

// The names in the tree's order, each indented by its depth.
QStringList outline(const NodeTree &tree)
{
    QStringList lines;
    tree.forEachWithDepth([&lines](Node *node, int depth) { lines << QString(depth, u' ') + node->rec.name(); });
    return lines;
}

} // namespace

class TestOutOfMemory : public QObject {
    Q_OBJECT
private slots:
    void everyAllocationOfAReadMayFail()
    {
        const QByteArray bytes = manyNodes();
        long allocations = 0;
        const LoadedNotes whole = readFailingAt(bytes, Never, &allocations);
        QCOMPARE(whole.error.kind, LoadError::None);
        QCOMPARE(whole.counts.notes, 12 * 11);
        QVERIFY(allocations > 20);

        int refused = 0;
        for (long failing = 0; failing < allocations; ++failing) {
            const LoadedNotes notes = readFailingAt(bytes, failing);
            // Where the reader can do without (a sort's spare room), the file reads whole.
            if (notes.error.kind == LoadError::None) {
                QCOMPARE(outline(notes.tree), outline(whole.tree));
                continue;
            }
            ++refused;
            QCOMPARE(notes.error.kind, LoadError::Unreadable);
            QCOMPARE(notes.error.message, QStringLiteral("There is not enough memory to read the notes file."));
            QVERIFY(notes.tree.isEmpty());
            QCOMPARE(notes.focus, nullptr);
        }
        QVERIFY(refused > allocations / 2);
        // Memory to be had again: the same file reads whole.
        QCOMPARE(readFailingAt(bytes, Never).counts.notes, 12 * 11);
    }

    // The text version made and put in place while memory runs short (on
    // the window's thread, then on its worker): either it is written whole or
    // it says why, and the previous version stays as it was, with nothing
    // left beside it.
    void aTextVersionFailsWholeWhenMemoryRunsShort()
    {
        const QTemporaryDir folder;
        const LoadedNotes notes = readFailingAt(manyNodes(), Never);
        TextVersionWriter writer;
        // Kept without allocating: the allocations counted are the writer's.
        std::optional<TextBackupResult> finished;
        connect(&writer, &TextVersionWriter::finished, this,
                [&finished](const TextBackupResult &result) { finished = result; });
        const auto write = [&](long failing, long *made = nullptr) {
            finished.reset();
            g_allocationsLeft.store(failing);
            TextBackupResult result = writer.write(folder.path(), notes.tree, QStringLiteral("notes.qvn"), {});
            if (result.error.isEmpty() && !result.cancelled)
                writer.waitForAll();
            const long left = g_allocationsLeft.exchange(-1);
            if (made)
                *made = failing - left;
            return finished.value_or(result);
        };
        long allocations = 0;
        QVERIFY(write(Never, &allocations).ok);
        const QString path = folder.filePath(QStringLiteral("notes.txt"));
        const QByteArray previous = readFile(path);
        QVERIFY(previous.contains("deep text"));

        int refused = 0;
        for (long failing = 0; failing < allocations; ++failing) {
            const TextBackupResult result = write(failing);
            QVERIFY2(entriesOf(folder.path()) == QStringList{QStringLiteral("notes.txt")},
                     qPrintable(QString::number(failing) + u' ' + entriesOf(folder.path()).join(u' ') + u' ' +
                                result.error));
            QCOMPARE(readFile(path), previous);
            if (result.ok)
                continue;
            ++refused;
            QCOMPARE(result.error, QStringLiteral("There is not enough memory to write the text version."));
        }
        QVERIFY(refused > 0);
    }

    // Freeing a tree deeply nested (as a crafted file may nest it) takes a
    // list of the nodes still to free; with no memory for it, the tree is
    // freed all the same.
    void aTreeIsFreedWithNoMemoryToSpare()
    {
        // A chain 200 deep, each link with a leaf beside the next link.
        testing::NotesFileBuilder deep;
        for (int level = 0; level < 200; ++level)
            deep.note("link", level);
        for (int level = 199; level > 0; --level)
            deep.note("leaf", level);
        auto notes = std::make_unique<LoadedNotes>(readFailingAt(deep.bytes(), Never));
        QCOMPARE(notes->counts.notes, 399);
        g_memoryStaysFull = true;
        g_allocationsLeft = 0;
        notes.reset();
        g_allocationsLeft = -1;
        g_memoryStaysFull = false;
    }
};

QTEST_GUILESS_MAIN(TestOutOfMemory)
#include "test_outofmemory.moc"
