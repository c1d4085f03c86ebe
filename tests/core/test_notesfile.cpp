/*
 * Checks reading and writing of notes files with Qt Test. Files come as bytes from
 * NotesFileBuilder and go through readNotes() or readNotesFile(); the loaded tree is then compared
 * by its outline, records, bodies and focus, and often written back to see whether the same bytes
 * come out. Trees built in memory with addNode() go the other way, and must give the bytes the
 * builder gives for the same notes. Failing input is played by cut byte arrays, by devices that
 * stop early, and by child processes that take a system limit the test process itself must not
 * keep. A slot named with _data fills the rows for the slot of the same name, which Qt Test then
 * runs once per row.
 */
#include "document/FileBuffer.h"
#include "document/NotesFile.h"
#include "document/PageTaker.h"
#include "document/SafeFileWriter.h"

#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

using BodyChange = std::function<void(QByteArray &)>;
// Lets a function be a column of the test table in changingOneBodyLeavesTheOthers. The macro
// specialises a Qt template, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(BodyChange)

namespace {

// Entries with the builder's defaults but for the fields set here.
struct Entry {
    // Holds what the chained calls below have set so far; the conversion at the end hands out a
    // copy of it.
    testing::EntrySpec spec;
    // Kind 0 makes a notebook, as does any kind but 2; tests that want a note pass 2.
    explicit Entry(const QByteArray &name, std::int32_t kind = 0)
    {
        spec.name = name;
        spec.kind = kind;
    }
    // Sets one field and gives the entry back, so that fields chain.
    template <typename T, typename V> Entry &set(T testing::EntrySpec::*field, const V &value)
    {
        // The field is picked through a pointer to member, and the value is converted to that
        // field's own type, so one template serves the integers and the byte arrays alike.
        spec.*field = T(value);
        return *this;
    }
    Entry &level(std::int32_t v) { return set(&testing::EntrySpec::level, v); }
    Entry &expanded(std::uint8_t v) { return set(&testing::EntrySpec::expanded, v); }
    Entry &id(std::int32_t v) { return set(&testing::EntrySpec::id, v); }
    Entry &body(const QByteArray &v) { return set(&testing::EntrySpec::body, v); }
    Entry &reserved2(std::int32_t v) { return set(&testing::EntrySpec::reserved2, v); }
    Entry &createdKind(std::int32_t v) { return set(&testing::EntrySpec::createdKind, v); }
    Entry &caretItem(std::int32_t v) { return set(&testing::EntrySpec::caretItem, v); }
    Entry &caretOffset(std::int32_t v) { return set(&testing::EntrySpec::caretOffset, v); }
    Entry &topItem(std::int32_t v) { return set(&testing::EntrySpec::topItem, v); }
    // Bytes that lie in the 80-byte name field after the name itself and are not counted by its
    // length byte. They must survive a read and a write although the name does not show them.
    Entry &nameTail(const QByteArray &v) { return set(&testing::EntrySpec::nameTail, v); }
    // Replaces the length byte stored before the name and leaves the characters as they are: 200
    // before 80 characters gives a length the field cannot hold.
    Entry &lengthByte(int v) { return set(&testing::EntrySpec::lengthByte, v); }
    // Replaces the length stored before the body and leaves the body bytes as they are. An 11-byte
    // body with bodyLength(12) thus claims one byte more than was put in.
    Entry &bodyLength(std::int32_t v) { return set(&testing::EntrySpec::bodyLength, v); }
    // Makes it possible to pass a whole chain of setters straight to the builder's entry(), with
    // no call at its end.
    operator testing::EntrySpec() const { return spec; }
};

// Reads from memory and tells the reader the true size, so an error found this way comes from the
// bytes and not from a device that stops early. The data is set before the buffer is opened,
// because QBuffer does not take new data while it is open.
LoadedNotes readBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readNotes(buffer, bytes.size());
}

constexpr qsizetype MiB = 1024 * 1024;

// Gives an empty array when the writer fails. That cannot be mistaken for a document, since even
// one without notes has its 27-byte header part.
QByteArray writeBytes(const NodeTree &tree, const Node *focus)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeNotes(buffer, tree, focus))
        return {};
    return buffer.data();
}

// The tree as "A(a1 a2) B(b1)": names in sibling order, children in brackets.
QString outline(const Node *parent)
{
    // Works by recursion: a node with children puts the outline of its own subtree in the
    // brackets. A node with none gets no brackets, so an empty tree gives an empty string.
    QStringList parts;
    for (const auto &child : parent->children()) {
        QString part = child->rec.name();
        if (child->childCount() > 0)
            part += u'(' + outline(child.get()) + u')';
        parts << part;
    }
    return parts.join(u' ');
}

// Climbs from the node to the top and puts each name in front of the ones found before, which
// gives "B/b2/c2" for c2. A null node gives an empty string, so a row that expects no focus can
// simply hold an empty path.
QString pathOf(const Node *node)
{
    QStringList names;
    for (; node && !node->isRoot(); node = node->parent())
        names.prepend(node->rec.name());
    return names.join(u'/');
}

// Gives the first match in the order of forEach(), or null when the name is not there. The walk
// goes on after a match, hence the test of `found`. Callers use the result without a check, so
// they must ask for names they know to be in the tree.
Node *findNode(const NodeTree &tree, const QString &name)
{
    Node *found = nullptr;
    tree.forEach([&](Node *node) {
        if (!found && node->rec.name() == name)
            found = node;
    });
    return found;
}

// A record filled as the builder's defaults fill theirs, so trees made here
// and files made by the builder can be compared byte for byte.
Node *addNode(Node *parent, const QByteArray &name, TNodeKind kind, bool expanded = false, const QByteArray &body = {})
{
    // The record's Level and Expanded are not filled in here: the writer takes both from the tree,
    // as writerFollowsTheLayout checks. The parent takes over the node, and the pointer returned
    // stays good for as long as the node lives.
    auto node = std::make_unique<Node>();
    node->rec.setNameBytes(name);
    node->rec.Kind = kind;
    node->rec.CreatedKind = kind;
    node->rec.Reserved2 = 50;
    node->rec.CaretItem = -1;
    node->rec.CaretOffset = -1;
    node->rec.TopItem = -1;
    node->expanded = expanded;
    node->Content = body;
    return parent->appendChild(std::move(node));
}

// The tree of exampleFile(), built in memory. Returns a2: as a second child
// it is stored as focus index 1, so writing the tree focused on it gives
// exampleFile(1).
Node *addExampleNodes(NodeTree &tree)
{
    Node *a = addNode(tree.root(), "A", nkNotebook, true);
    addNode(a, "a1", nkNote, false, "first body");
    Node *a2 = addNode(a, "a2", nkNote);
    Node *b = addNode(tree.root(), "B", nkNotebook, false);
    // The length is given because the body starts with a zero byte; without it the array would end
    // there and be empty.
    addNode(b, "b1", nkNote, false, QByteArray("\0\1\2", 3));
    return a2;
}

// Entries with no bodies, one per (name, level).
QByteArray flatFile(const QList<QPair<QByteArray, int>> &entries, int focusIndex = -1)
{
    // Notebooks without a body take up the same number of bytes each, which is what
    // levelsOfFlatFile() relies on to find them again.
    NotesFileBuilder builder(focusIndex);
    for (const auto &[name, level] : entries)
        builder.notebook(name, level);
    return builder.bytes();
}

// Reads the stored levels directly from the bytes, so the writer is checked without help from the
// reader. It steps by the fixed size of an entry and so works just for entries without bodies: the
// first starts at 27 with its level at 27 + 92 = 119, the second at 27 + 128 = 155. A last entry
// that is not whole is left out.
QList<int> levelsOfFlatFile(const QByteArray &bytes)
{
    QList<int> levels;
    for (qsizetype at = notesfile::FirstEntryOffset; at + notesfile::EntryFixedSize <= bytes.size();
         at += notesfile::EntryFixedSize)
        levels << qFromLittleEndian<qint32>(bytes.constData() + at + 92);
    return levels;
}

// Gives at most `perCall` bytes a read (all that is asked for when 0), as a
// pipe or a slow disk may, and nothing past its bytes.
class TrickleDevice : public QIODevice {
public:
    TrickleDevice(const QByteArray &bytes, qint64 perCall) : m_bytes(bytes), m_perCall(perCall)
    {
        // Without Unbuffered, QIODevice would keep a buffer of its own between the reader and
        // readData(), and the small portions made here would be smoothed out before the reader saw
        // them.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // What is left bounds the count, so m_at stops at the end of the bytes and later calls
        // give 0. That is how a device built from a shortened array stops early while the reader
        // was promised the full size.
        qint64 count = std::min(maxSize, m_bytes.size() - m_at);
        if (m_perCall > 0)
            count = std::min(count, m_perCall);
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    // QIODevice leaves this pure virtual, so it needs a body; the device is opened for reading and
    // refuses writes.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_perCall;
    // Place of the next byte to give out. It moves by what was really delivered, not by what was
    // asked for.
    qint64 m_at = 0;
};

// Some 4 MB of notes with bodies in every size the reader handles in its own
// way: thousands of small ones, so that records and bodies fall across the
// ends of its pieces at all sorts of places, one of exactly a piece, and ones
// several pieces long.
struct LargeFile {
    QByteArray bytes;
    // A body begins 128 bytes after its entry, so starts[i] + 128 is where bodies[i] lies in the
    // file.
    QList<qint64> starts; // where each entry begins
    QList<QByteArray> bodies;
};

LargeFile largeFile()
{
    LargeFile file;
    // Focus index 2 means the third sibling. With no children anywhere, that can just be the third
    // top-level note, which piecesChangeNothing looks for.
    NotesFileBuilder builder(2);
    for (int i = 0; i < 4000; ++i) {
        // Spreads the small sizes over 0 to 699 bytes: note 0 has no body, note 1 has 37 bytes,
        // note 19 has 703 % 700 = 3. largeFileCutShort depends on these sizes, so a change here
        // must be carried over to its rows.
        qsizetype size = (i * 37) % 700;
        if (i == 1000)
            size = notesfile::ReadPiece;
        else if (i == 2000)
            size = 6 * notesfile::ReadPiece + 5;
        else if (i == 3000)
            size = 300000;
        QByteArray body(size, Qt::Uninitialized);
        // The value depends on the place in the body and on the note, so bytes that are shifted or
        // taken from a neighbouring body show up in a comparison.
        for (qsizetype k = 0; k < size; ++k)
            body[k] = char(k * 7 + i);
        file.starts << builder.bytes().size();
        // Counting from 100000 gives names of equal length, so sorting by name keeps the order of
        // the file and child i is entry i. Plain numbers would put "n10" before "n2" and break the
        // comparisons by index.
        builder.note("n" + QByteArray::number(100000 + i), 0, body);
        file.bodies << body;
    }
    file.bytes = builder.bytes();
    return file;
}

// A document of two notebooks and three notes: one note with text, one without a body and one with
// binary bytes. The tree from addExampleNodes() must stay equal to it, entry for entry, because
// tests compare the two as bytes.
QByteArray exampleFile(int focusIndex = -1)
{
    return NotesFileBuilder(focusIndex)
        .notebook("A", 0, true)
        .note("a1", 1, "first body")
        .note("a2", 1)
        .notebook("B", 0, false)
        .note("b1", 1, QByteArray("\0\1\2", 3))
        .bytes();
}

// A save over notes.qvn (the example file) beside an older .bak, which a
// failed save must leave as they were, of a tree with one notebook.
struct SaveOverPrevious {
    // The order of these members matters. The path is made from `dir` and the notebook is added to
    // `tree`, so each must come after what it uses; and `dir`, being first, is destroyed last and
    // then removes the folder. Users check dir.isValid() themselves.
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("notes.qvn"));
    QByteArray previous = exampleFile(1);
    NodeTree tree;
    Node *book = addNode(tree.root(), "book", nkNotebook, true);

    SaveOverPrevious() { writeFileAndOlderBak(dir.path(), QStringLiteral("notes.qvn"), previous); }
};

// Saves `tree` over `target` with the .bak option on, in a child that first
// takes its limit through `takeLimit` (false: the limit cannot be had here,
// and the child ends with ChildSkipped). The child reports the save's error
// and ends with 0 when the save failed, as the limit must make it.
ChildOutcome saveInChild(const QString &target, const NodeTree &tree, const Node *focus,
                         const std::function<bool()> &takeLimit)
{
    // The limit is taken inside the child, so the test process goes on without it. The exit code
    // tells three endings apart: ChildSkipped when there is no limit to test with, 1 when the save
    // succeeded against expectation, 0 when it failed. The error text needs the report to get back
    // to the parent.
    return runInChild([&](QByteArray &report) {
        if (!takeLimit())
            return ChildSkipped;
        const SaveResult saved = writeNotesFile(target, tree, focus, SaveOptions{true});
        report = saved.error.toUtf8();
        return saved.ok ? 1 : 0;
    });
}

// The save in the child failed for the system's reason `error` and said so
// with the file's name, and notes.qvn and its older .bak in `folder` are as
// they were.
void checkFailedSave(const ChildOutcome &outcome, int error, const QString &folder, const QByteArray &previous)
{
    // A check that fails here leaves this helper but not the test that called it, as Qt Test's
    // macros simply return. The tests therefore call it as their last step.
    QVERIFY(outcome.exited);
    QCOMPARE(outcome.code, 0);
    checkReason(QString::fromUtf8(outcome.report), QStringLiteral("notes.qvn"), error);
    checkFileAndOlderBakKept(folder, QStringLiteral("notes.qvn"), previous);
}

// Takes the number out of a line such as "VmSize:   204800 kB" and gives bytes, here 204800 *
// 1024. Where the system has no such file or line the answer is -1, and a number that cannot be
// parsed gives 0, so callers must treat anything not above 0 as unknown.
qint64 virtualMemoryBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

// One object serves the whole run, so the slots share the temporary folder held at the end of the
// class. Each test uses file names of its own there, and "nowhere.qvn" must not be created by any
// of them. Tests that check the full contents of a folder make a folder of their own instead.
class TestNotesFile : public QObject {
    Q_OBJECT
private slots:
    // --- reading: shape, records, focus, sort --------------------------------

    void exampleDocumentReadsIntoItsShape()
    {
        // No focus is stored here; the test is about shape, counts and bodies. The body of b1
        // begins with a zero byte, so it would come back empty if it were handled as a C string
        // somewhere on the way.
        const LoadedNotes notes = readBytes(exampleFile());
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(outline(notes.tree.root()), QStringLiteral("A(a1 a2) B(b1)"));
        QCOMPARE(notes.counts.notebooks, 2);
        QCOMPARE(notes.counts.notes, 3);
        QCOMPARE(findNode(notes.tree, "a1")->Content, QByteArray("first body"));
        QVERIFY(findNode(notes.tree, "a2")->Content.isEmpty());
        QCOMPARE(findNode(notes.tree, "b1")->Content, QByteArray("\0\1\2", 3));
    }

    // Sets the fields away from the values addNode() uses, such as Reserved2 0 instead of 50 and
    // CaretItem 5 instead of -1, so a field that is not copied shows. Kind and CreatedKind differ,
    // which would reveal one being read in place of the other, and the unknown kind 9 has to stay
    // 9.
    void everyRecordFieldIsCopied()
    {
        const QByteArray bytes = NotesFileBuilder()
                                     .entry(Entry("odd", 9)
                                                .expanded(1)
                                                .id(-7)
                                                .body("x")
                                                .reserved2(0)
                                                .createdKind(2)
                                                .caretItem(5)
                                                .caretOffset(17)
                                                .topItem(2))
                                     .bytes();
        const LoadedNotes notes = readBytes(bytes);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        const TNodeRec &rec = notes.tree.first()->rec;
        QCOMPARE(rec.Expanded, std::uint8_t(1));
        QCOMPARE(rec.Id, -7);
        QCOMPARE(rec.Reserved2, 0);
        QCOMPARE(rec.Kind, 9);
        QCOMPARE(rec.CreatedKind, 2);
        QCOMPARE(rec.CaretItem, 5);
        QCOMPARE(rec.CaretOffset, 17);
        QCOMPARE(rec.TopItem, 2);
        // Any kind but 2 is a notebook.
        QCOMPARE(notes.counts.notebooks, 1);
        QCOMPARE(notes.counts.notes, 0);
    }

    // The expanded flag must reach the node and not just its record. A collapsed notebook still
    // gets its children, as the outline shows for "Shut" and "Shut top".
    void collapsedAndExpandedNotebooksComeBackSo()
    {
        const QByteArray bytes = NotesFileBuilder()
                                     .notebook("Open", 0, true)
                                     .notebook("Shut", 1, false)
                                     .note("hidden", 2)
                                     .notebook("Shut top", 0, false)
                                     .note("also hidden", 1)
                                     .bytes();
        const LoadedNotes notes = readBytes(bytes);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(outline(notes.tree.root()), QStringLiteral("Open(Shut(hidden)) Shut top(also hidden)"));
        QVERIFY(findNode(notes.tree, "Open")->expanded);
        QVERIFY(!findNode(notes.tree, "Shut")->expanded);
        QVERIFY(!findNode(notes.tree, "Shut top")->expanded);
    }

    // An entry goes at most one level below the entry before it, and a negative level counts as 0.
    // What counts is the level the previous entry was placed at, not the one stored for it: with
    // levels 0, INT_MAX, INT_MAX, B is placed at 1 and C at 2. Had the stored levels been
    // compared, B and C would be siblings. The names are in alphabetical order, so the sort after
    // loading does not disturb the shapes.
    void levelsPlaceNodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QList<int>>("levelsWritten");

        QTest::newRow("climb of several levels to the top")
            << flatFile({{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 0}}) << "A(B(C(D))) E"
            << QList<int>{0, 1, 2, 3, 0};
        QTest::newRow("climb to a middle level") << flatFile({{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 1}})
                                                 << "A(B(C(D)) E)" << QList<int>{0, 1, 2, 3, 1};
        QTest::newRow("jump too deep goes under the previous node")
            << flatFile({{"A", 0}, {"B", 1}, {"C", 5}, {"D", 2}}) << "A(B(C D))" << QList<int>{0, 1, 2, 2};
        QTest::newRow("largest level") << flatFile({{"A", 0}, {"B", INT_MAX}, {"C", INT_MAX}}) << "A(B(C))"
                                       << QList<int>{0, 1, 2};
        QTest::newRow("first entry deeper than the top")
            << flatFile({{"A", 2}, {"B", 1}}) << "A(B)" << QList<int>{0, 1};
        QTest::newRow("negative level counts as the top")
            << flatFile({{"A", 0}, {"B", 1}, {"C", -1}, {"D", 1}}) << "A(B) C(D)" << QList<int>{0, 1, 0, 1};
        QTest::newRow("smallest level") << flatFile({{"A", 0}, {"B", 1}, {"C", INT_MIN}}) << "A(B) C"
                                        << QList<int>{0, 1, 0};
    }
    // Checks the placing twice: by the outline, and by the levels written afterwards. A level that
    // was out of range in the file comes out as the real depth, so 0, 1, 5, 2 is saved as 0, 1, 2,
    // 2.
    void levelsPlaceNodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shape);
        QFETCH(QList<int>, levelsWritten);
        const LoadedNotes notes = readBytes(bytes);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(outline(notes.tree.root()), shape);
        // What was placed is saved with levels that describe the same tree.
        QCOMPARE(levelsOfFlatFile(writeBytes(notes.tree, nullptr)), levelsWritten);
    }

    // The file stores just a position among siblings, so several nodes can match, and the last
    // match in pre-order gets the focus. For index 1 in the deep document the matches are a2, B,
    // b2 and c2, which makes it c2; for index 0 they are A, a1, b1 and c1, which makes it c1. An
    // index with no match gives no focus.
    void focusRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("focusPath");
        QTest::addColumn<QString>("shape");

        // Pre-order A a1 a2 B b1 b2 c1 c2; positions 0 0 1 1 0 1 0 1.
        const auto deep = [](int focusIndex) {
            return NotesFileBuilder(focusIndex)
                .notebook("A", 0)
                .note("a1", 1)
                .note("a2", 1)
                .notebook("B", 0)
                .note("b1", 1)
                .notebook("b2", 1)
                .note("c1", 2)
                .note("c2", 2)
                .bytes();
        };
        const QString deepShape = QStringLiteral("A(a1 a2) B(b1 b2(c1 c2))");
        QTest::newRow("second: the last second child in pre-order") << deep(1) << "B/b2/c2" << deepShape;
        QTest::newRow("first: the last first child in pre-order") << deep(0) << "B/b2/c1" << deepShape;
        QTest::newRow("-1: no focus") << deep(-1) << QString() << deepShape;
        QTest::newRow("no node that far") << deep(7) << QString() << deepShape;
        QTest::newRow("other negative") << deep(-2) << QString() << deepShape;
        QTest::newRow("only a top-level match")
            << NotesFileBuilder(2).notebook("A", 0).note("a", 1).notebook("B", 0).notebook("C", 0).bytes() << "C"
            << "A(a) B C";

        // The focus follows the file's order; the sort comes afterwards.
        const auto unsorted = [](int focusIndex) {
            // In the file the positions are Zed 0, zz 0, za 1, Alpha 1, so index 0 means zz and
            // index 1 means Alpha. After the sort they would be Alpha 0, Zed 1, za 0, zz 1, and
            // the same indexes would give za and zz. The rows thus fail if the focus is looked up
            // after sorting.
            return NotesFileBuilder(focusIndex)
                .notebook("Zed", 0)
                .note("zz", 1)
                .note("za", 1)
                .notebook("Alpha", 0)
                .bytes();
        };
        QTest::newRow("file order, first") << unsorted(0) << "Zed/zz"
                                           << "Alpha Zed(za zz)";
        QTest::newRow("file order, second") << unsorted(1) << "Alpha"
                                            << "Alpha Zed(za zz)";
    }
    // The shape is compared as well, so that a wrong focus can be told from a tree that was built
    // wrongly.
    void focusRule()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, focusPath);
        QFETCH(QString, shape);
        const LoadedNotes notes = readBytes(bytes);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(outline(notes.tree.root()), shape);
        QCOMPARE(pathOf(notes.focus), focusPath);
    }

    void siblingsAreSortedAfterLoading_data()
    {
        QTest::addColumn<QByteArrayList>("fileOrder");
        QTest::addColumn<QByteArrayList>("sorted");

        QTest::newRow("ASCII letters folded") << QByteArrayList{"beta", "Alpha", "ALPHA2", "Gamma", "alpha1"}
                                              << QByteArrayList{"Alpha", "alpha1", "ALPHA2", "beta", "Gamma"};
        // Folded to capitals: 'b' becomes 'B' (0x42), which sorts before '_' (0x5F).
        QTest::newRow("folded to capitals, not to small letters")
            << QByteArrayList{"_x", "b"} << QByteArrayList{"b", "_x"};
        QTest::newRow("shorter first when equal so far")
            << QByteArrayList{"abc", "ab", "ABCD", "a"} << QByteArrayList{"a", "ab", "abc", "ABCD"};
        // 0xC9 is É, 0xE9 é: no folding outside ASCII, so the raw bytes decide.
        QTest::newRow("no folding beyond ASCII") << QByteArrayList{"\xE9"
                                                                   "a",
                                                                   "\xC9"
                                                                   "b"}
                                                 << QByteArrayList{"\xC9"
                                                                   "b",
                                                                   "\xE9"
                                                                   "a"};
        // Bytes have to be compared as unsigned numbers: 0x80 is 128 and comes after '~' at 126.
        // As a signed char it would be -128 and come before all the ASCII names.
        QTest::newRow("high bytes after ASCII")
            << QByteArrayList{"\x80x", "zz", "\xFF", "~"} << QByteArrayList{"zz", "~", "\x80x", "\xFF"};
        QTest::newRow("equal names keep their order")
            << QByteArrayList{"note", "B", "Note", "NOTE", "a"} << QByteArrayList{"a", "B", "note", "Note", "NOTE"};
    }
    // Runs each set of names on two levels, since sorting must reach the children of a notebook as
    // well as the top level.
    void siblingsAreSortedAfterLoading()
    {
        QFETCH(QByteArrayList, fileOrder);
        QFETCH(QByteArrayList, sorted);
        // The same names as top-level nodes and as children of one notebook.
        NotesFileBuilder builder;
        for (const QByteArray &name : fileOrder)
            builder.note(name, 0);
        // This name sorts after the names in the rows, even after a single 0xFF, which is shorter
        // and equal so far. The notebook therefore ends up as the last top-level node, where
        // back() finds it below.
        builder.notebook("\xFF\xFF\xFF", 0);
        for (const QByteArray &name : fileOrder)
            builder.note(name, 1);
        const LoadedNotes notes = readBytes(builder.bytes());
        QVERIFY2(!notes.error, qPrintable(notes.error.message));

        const auto namesOf = [](const Node *parent) {
            QByteArrayList names;
            for (const auto &child : parent->children())
                names << child->rec.nameBytes().toByteArray();
            return names;
        };
        QCOMPARE(namesOf(notes.tree.root()), sorted + QByteArrayList{"\xFF\xFF\xFF"});
        QCOMPARE(namesOf(notes.tree.root()->children().back().get()), sorted);
        // The positions must be those after the sort. A node that still carried its place in the
        // file would give the wrong focus index on the next save.
        for (int i = 0; i < notes.tree.root()->childCount(); ++i)
            QCOMPARE(notes.tree.root()->child(i)->position(), i);
    }

    void sortIsStableForManySiblings()
    {
        // Enough equal names that an unstable sort would shuffle them; the
        // ids tell the file order apart.
        NotesFileBuilder builder;
        for (int id = 0; id < 60; ++id)
            builder.entry(Entry(id % 2 ? "same" : "SAME", 2).id(id));
        // Comes last in the file but sorts first, because 'O' is before 'S'. It shows that a sort
        // took place at all; without it, a reader that left the file's order alone would pass too.
        builder.entry(Entry("Other", 2).id(100));
        const LoadedNotes notes = readBytes(builder.bytes());
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QList<int> ids;
        notes.tree.forEach([&ids](Node *node) { ids << node->rec.Id; });
        QList<int> expected{100};
        for (int id = 0; id < 60; ++id)
            expected << id;
        QCOMPARE(ids, expected);
    }

    // Each row gives the expected sign for a against b. Letters are compared as capitals, so 'z'
    // counts as 'Z' (0x5A) and comes before '[' (0x5B), although the small letter (0x7A) would
    // come after it.
    void compareNodeNamesSign_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("equal under folding") << QByteArray("aBc") << QByteArray("AbC") << 0;
        QTest::newRow("empty names") << QByteArray() << QByteArray() << 0;
        QTest::newRow("empty first") << QByteArray() << QByteArray("a") << -1;
        QTest::newRow("prefix first") << QByteArray("Note") << QByteArray("note 2") << -1;
        QTest::newRow("letter before bracket") << QByteArray("z") << QByteArray("[") << -1;
        QTest::newRow("high byte last") << QByteArray("\x80") << QByteArray("z") << 1;
        QTest::newRow("e acute stays apart") << QByteArray("\xE9") << QByteArray("\xC9") << 1;
    }
    // Just the sign is compared, so the function may return any size of number. Swapping the names
    // must turn the sign round, since a sort needs an ordering that agrees with itself.
    void compareNodeNamesSign()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, sign);
        const auto signOf = [](int v) { return (v > 0) - (v < 0); };
        QCOMPARE(signOf(compareNodeNames(a, b)), sign);
        QCOMPARE(signOf(compareNodeNames(b, a)), -sign);
    }

    // The last column is the length byte and the whole 80-byte name field as they are expected
    // after saving, 81 bytes in all: for "ab" with its tail, 1 + 8 + 72 zeros. The tail is written
    // back, but a length above 80 is not: 200 and 81 both become 80 (0x50).
    void nameField_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("lengthAndNameWritten");

        const QByteArray eighty = QByteArray(40, 'x') + QByteArray(40, 'y');
        // The literal is split after the escape because 'a' to 'f' are hexadecimal digits: written
        // in one piece, "\x02ab" would be read as a single, longer escape. The other split
        // literals in these rows have the same reason or follow the same form.
        QTest::newRow("tail of an older name ignored")
            << NotesFileBuilder().entry(Entry("ab").nameTail("cdefgh")).bytes() << "ab"
            << QByteArray("\x02"
                          "abcdefgh") +
                QByteArray(72, '\0');
        QTest::newRow("empty name with a tail") << NotesFileBuilder().entry(Entry("").nameTail("zzz")).bytes() << ""
                                                << QByteArray("\x00"
                                                              "zzz",
                                                              4) +
                QByteArray(77, '\0');
        QTest::newRow("length above 80 cut to 80") << NotesFileBuilder().entry(Entry(eighty).lengthByte(200)).bytes()
                                                   << QString::fromLatin1(eighty) << QByteArray("\x50") + eighty;
        QTest::newRow("length 81 cut to 80") << NotesFileBuilder().entry(Entry(eighty).lengthByte(81)).bytes()
                                             << QString::fromLatin1(eighty) << QByteArray("\x50") + eighty;
        // The name is read as Windows-1252: 0x80 becomes the euro sign, 0x93 and 0x94 the curly
        // quotes. 0x81 has no character there and becomes U+0081, so that it is not lost. The
        // twelve bytes explain the length byte 0x0C and the 68 zeros after them.
        QTest::newRow("8-bit characters") << NotesFileBuilder().entry(Entry("Caf\xE9 \x80 \x93q\x94 \x81")).bytes()
                                          << QStringLiteral("Caf\u00E9 \u20AC \u201Cq\u201D ") + QChar(0x81)
                                          << QByteArray("\x0C"
                                                        "Caf\xE9 \x80 \x93q\x94 \x81") +
                QByteArray(68, '\0');
    }
    void nameField()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QByteArray, lengthAndNameWritten);
        const LoadedNotes notes = readBytes(bytes);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(notes.tree.first()->rec.name(), name);
        const QByteArray written = writeBytes(notes.tree, nullptr);
        // The length byte lies 8 bytes into the record, so the slice of the first entry starts at
        // 27 + 8 = 35.
        QCOMPARE(written.mid(notesfile::FirstEntryOffset + 8, 81), lengthAndNameWritten);
    }

    // A length of zero or less takes no bytes from the file, and the next entry begins right after
    // it. That C is found with its body proves that the reader neither skipped nor went back for
    // the lengths -5 and INT_MIN.
    void nonPositiveBodyLengthMeansNoBody()
    {
        const QByteArray bytes = NotesFileBuilder()
                                     .entry(Entry("A", 2).bodyLength(-5))
                                     .entry(Entry("B", 2).bodyLength(INT_MIN))
                                     .entry(Entry("C", 2).body("c"))
                                     .bytes();
        const LoadedNotes notes = readBytes(bytes);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(outline(notes.tree.root()), QStringLiteral("A B C"));
        QVERIFY(findNode(notes.tree, "A")->Content.isEmpty());
        QCOMPARE(findNode(notes.tree, "C")->Content, QByteArray("c"));
    }

    // --- bodies share the buffer the file was read into --------------------

    void bodyKeptOutlivesItsTree()
    {
        // Declared outside the block so that it is still there when the tree has been destroyed.
        QByteArray kept;
        {
            const LoadedNotes notes =
                readBytes(NotesFileBuilder().note("a", 0, "first body").note("b", 0, "second body").bytes());
            QVERIFY2(!notes.error, qPrintable(notes.error.message));
            kept = findNode(notes.tree, "b")->Content;
        }
        // The tree and the reader's buffer are gone; the copy keeps its bytes alive.
        QCOMPARE(kept, QByteArray("second body"));
        // Copies the bytes out through the raw pointer, which would read freed memory if the body
        // merely pointed into a buffer that went away with the tree.
        QCOMPARE(QByteArray(kept.constData(), kept.size()), QByteArray("second body"));
    }

    // The ways a body can be changed: in place, longer, shorter and as a whole. Appending is the
    // hard one, because growing "abc" where it lies would run over the bytes of the next entry in
    // the shared buffer.
    void changingOneBodyLeavesTheOthers_data()
    {
        QTest::addColumn<BodyChange>("change");
        QTest::addColumn<QByteArray>("changed");
        QTest::newRow("byte changed") << BodyChange([](QByteArray &b) { b.data()[0] = 'X'; }) << QByteArray("Xbc");
        QTest::newRow("appended") << BodyChange([](QByteArray &b) { b.append("zzzz"); }) << QByteArray("abczzzz");
        QTest::newRow("cut") << BodyChange([](QByteArray &b) { b.truncate(1); }) << QByteArray("a");
        QTest::newRow("replaced") << BodyChange([](QByteArray &b) { b = "new"; }) << QByteArray("new");
    }
    void changingOneBodyLeavesTheOthers()
    {
        QFETCH(BodyChange, change);
        QFETCH(QByteArray, changed);
        const QByteArray bytes = NotesFileBuilder().note("a", 0, "abc").note("b", 0, "def").bytes();
        {
            LoadedNotes notes = readBytes(bytes);
            QVERIFY2(!notes.error, qPrintable(notes.error.message));
            Node *a = findNode(notes.tree, "a");
            // A second holder of the same bytes. It must still read "abc" after the change, as it
            // would not if the change were made in the shared memory.
            const QByteArray before = a->Content;
            change(a->Content);
            QCOMPARE(a->Content, changed);
            QCOMPARE(before, QByteArray("abc"));
            QCOMPARE(findNode(notes.tree, "b")->Content, QByteArray("def"));
            // Writing the tree shows that the changed body is saved with its new length, and that
            // the entry after it is still whole.
            QCOMPARE(writeBytes(notes.tree, notes.focus),
                     NotesFileBuilder().note("a", 0, changed).note("b", 0, "def").bytes());
        }
        // The last body left of a file: changing it once nothing else shares
        // the buffer must not disturb its own bytes either.
        QByteArray last;
        {
            // Here the tree is destroyed first, so `last` is the one body left when the change is
            // made. The first part of the test had the other bodies still in place.
            const LoadedNotes notes = readBytes(bytes);
            last = findNode(notes.tree, "a")->Content;
        }
        change(last);
        QCOMPARE(last, changed);
    }

    // The reader makes its nodes in shared blocks; each node must still come
    // and go on its own: taken out, kept after its tree and its reader are
    // gone, mixed with nodes made one by one, and freed in any order.
    void readNodesLiveOnTheirOwn()
    {
        constexpr int Count = 25000; // enough for small blocks and large ones
        NotesFileBuilder file;
        for (int i = 0; i < Count; ++i)
            file.note(QByteArray::number(100000 + i), 0, QByteArray::number(i));
        std::vector<std::unique_ptr<Node>> kept;
        NodeTree other;
        {
            LoadedNotes notes = readBytes(file.bytes());
            QVERIFY2(!notes.error, qPrintable(notes.error.message));
            QCOMPARE(notes.tree.nodeCount(), Count);
            Node *root = notes.tree.root();
            // Goes from the last child to the first, so that taking one out does not move those
            // still to be taken. It takes 24999, 24997 and so on down to 1, which is 12,500 nodes,
            // and leaves the even ones in the tree.
            for (int i = root->childCount() - 1; i >= 0; i -= 2)
                kept.push_back(root->takeChild(i));
            auto made = std::make_unique<Node>();
            made->rec.setName(QStringLiteral("made"));
            root->appendChild(std::move(made));
            // Note 0 was not taken by the loop and is still the first child. It moves to a tree
            // that outlives the one it was read into, while the node made by hand stays behind and
            // is freed together with nodes from the reader.
            other.root()->appendChild(root->takeChild(0));
            root->sortChildren();
        }
        QCOMPARE(kept.size(), size_t(Count / 2));
        for (size_t k = 0; k < kept.size(); ++k) {
            // Node k was the k-th one taken from the end, so kept[0] is note 24999 and kept[12499]
            // is note 1.
            const int i = Count - 1 - 2 * int(k);
            QCOMPARE(kept[k]->rec.name(), QString::number(100000 + i));
            QCOMPARE(kept[k]->Content, QByteArray::number(i));
        }
        // Freed from the middle out, then the rest.
        for (size_t k = kept.size() / 2; k < kept.size(); ++k)
            kept[k].reset();
        kept.clear();
        QCOMPARE(other.first()->rec.name(), QStringLiteral("100000"));
        QCOMPARE(other.first()->Content, QByteArray("0"));
    }

    // --- read, write, read: the same bytes ------------------------------------

    void readThenWriteGivesTheSameBytes_data()
    {
        // Reading sorts the siblings, so the same bytes can come back just when a file already has
        // them in sorted order; new rows must keep to that. The focus comes back as an index, not
        // as the same node: exampleFile(1) is made for a2, is read as B, and B is also a second
        // child and is stored as 1 again.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("example, focus on a second child") << exampleFile(1);
        QTest::addRow("example, no focus") << exampleFile(-1);
        QTest::addRow("example, focus on a first child") << exampleFile(0);
        QTest::addRow("record fields as found")
            << NotesFileBuilder(0)
                   .entry(Entry("n", 2).id(123456).reserved2(0).createdKind(0).caretItem(3).caretOffset(99).topItem(1))
                   .entry(Entry("o", 9).id(-1))
                   .bytes();
        QTest::addRow("name tails") << NotesFileBuilder()
                                           .entry(Entry("").nameTail("zzz"))
                                           .entry(Entry("ab").nameTail(QByteArray("cd\0ef\xFF", 6)))
                                           .entry(Entry(QByteArray(80, 'q')))
                                           .bytes();
        QTest::addRow("8-bit names")
            << NotesFileBuilder().notebook("Caf\xE9", 0).note("\x80\x81\x8D\x9D\xFF", 0).bytes();
        QTest::addRow("bodies of every kind") << NotesFileBuilder()
                                                     .entry(Entry("book with a body", 0).body("kept"))
                                                     .note("binary", 1, QByteArray("\0\xFF\0\r\n", 5))
                                                     .note("text", 1, "plain text body\r\n")
                                                     .bytes();
        QTest::addRow("deep then top") << NotesFileBuilder(0)
                                              .notebook("A", 0)
                                              .notebook("B", 1)
                                              .notebook("C", 2)
                                              .note("D", 3)
                                              .notebook("E", 0, false)
                                              .bytes();
    }
    void readThenWriteGivesTheSameBytes()
    {
        QFETCH(QByteArray, bytes);
        const LoadedNotes notes = readBytes(bytes);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(writeBytes(notes.tree, notes.focus), bytes);
    }

    // Each record gets the wrong level and the opposite of the node's expanded state before the
    // save. Output equal to the builder's then proves that the writer uses the tree for both.
    void writerFollowsTheLayout()
    {
        // Records carry stale levels and expanded bytes; the writer refreshes
        // both from the tree.
        NodeTree tree;
        Node *a2 = addExampleNodes(tree);
        Node *b = findNode(tree, "B");
        tree.forEach([](Node *node) {
            node->rec.Level = 7;
            node->rec.Expanded = node->expanded ? 0 : 1;
        });
        QCOMPARE(writeBytes(tree, a2), exampleFile(1));
        QCOMPARE(writeBytes(tree, nullptr), exampleFile(-1));
        // The refreshed values are also put back into the records, although the tree is passed as
        // const. After a save the records therefore agree with the file.
        QCOMPARE(a2->rec.Level, 1);
        QCOMPARE(b->rec.Expanded, std::uint8_t(0));
    }

    // --- refused and damaged files --------------------------------------------

    void notNotesFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each of the three copies below differs from this good file in one byte. The header text
        // is 23 bytes long, so index 22 is its last one, and the comparison has to be exact, down
        // to the case of the letters.
        const QByteArray good = exampleFile();
        QByteArray lowerCase = good;
        lowerCase[0] = 'k';
        QByteArray zeroInHeader = good;
        zeroInHeader[10] = '\0';
        QByteArray noBlank = good;
        noBlank[22] = '-';

        QTest::newRow("empty file") << QByteArray();
        // The rows mark the sizes around an empty document. 27 bytes is a document without notes,
        // as emptyDocumentReadsBack shows, while 26 and 28 are refused. So is 150, one less than
        // the 27 + 124 bytes that reach the end of a first record; from 151 on, damagedFiles
        // expects a damaged file instead.
        QTest::newRow("header alone, one byte short") << NotesFileBuilder(-1).bytes().chopped(1);
        QTest::newRow("header and one byte") << NotesFileBuilder(-1).bytes() + 'x';
        QTest::newRow("one byte short of the smallest") << good.left(150);
        QTest::newRow("header in other case") << lowerCase;
        QTest::newRow("zero byte in the header") << zeroInHeader;
        QTest::newRow("last header byte differs") << noBlank;
        QTest::newRow("text file") << QByteArray(400, 'x');
    }
    // A refused file must leave nothing behind that could be shown as a document: the tree is
    // empty and there is no focus, but there is a message for the user.
    void notNotesFiles()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(QStringLiteral("refused.qvn"));
        writeFile(path, bytes);
        const LoadedNotes notes = readNotesFile(path);
        QCOMPARE(notes.error.kind, LoadError::NotNotesFile);
        QVERIFY(!notes.error.message.isEmpty());
        QVERIFY(notes.tree.isEmpty());
        QVERIFY(!notes.focus);
    }

    // A document without notes is just the header part with -1 for no focus. It must be accepted
    // on reading, although it is shorter than a file with one entry could be.
    void emptyDocumentReadsBack()
    {
        const QString path = m_dir.filePath(QStringLiteral("empty.qvn"));
        const SaveResult saved = writeNotesFile(path, NodeTree(), nullptr, {});
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QCOMPARE(readFile(path), NotesFileBuilder(-1).bytes());
        const LoadedNotes notes = readNotesFile(path);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QVERIFY(notes.tree.isEmpty());
        QVERIFY(!notes.focus);
    }

    // The two errors are kept apart: a path with nothing there is Missing, while a folder is there
    // but cannot be read as a file, which is Unreadable. Both messages have to name the file.
    void missingAndUnreadable()
    {
        const LoadedNotes missing = readNotesFile(m_dir.filePath(QStringLiteral("nowhere.qvn")));
        QCOMPARE(missing.error.kind, LoadError::Missing);
        QVERIFY(missing.error.message.contains(QStringLiteral("nowhere.qvn")));

        const QString folder = m_dir.filePath(QStringLiteral("folder.qvn"));
        QVERIFY(QDir().mkpath(folder));
        const LoadedNotes unreadable = readNotesFile(folder);
        QCOMPARE(unreadable.error.kind, LoadError::Unreadable);
        QVERIFY(unreadable.error.message.contains(QStringLiteral("folder.qvn")));
    }

    // The offset is the start of the part that is not whole: the record, the length or the body. A
    // cut at 278 is one byte short of the second record's end and so reports 155; a cut at 281
    // falls in the length and reports 279. Only whole entries count as read, so the second one
    // does not count even when just its body is cut.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("nodesRead");

        // Entry 1 "A": 27..151 record, 151..155 length, no body.
        // Entry 2 "n": 155..279 record, 279..283 length, 283..294 body.
        const QByteArray good = NotesFileBuilder().notebook("A", 0).note("n", 1, "hello world").bytes();
        QCOMPARE(good.size(), 294);

        QTest::newRow("smallest size, inside the first length") << good.left(151) << qint64(151) << 0;
        QTest::newRow("inside the first length") << good.left(154) << qint64(151) << 0;
        QTest::newRow("just inside the second record") << good.left(156) << qint64(155) << 1;
        QTest::newRow("end of the second record") << good.left(278) << qint64(155) << 1;
        QTest::newRow("record without its length") << good.left(279) << qint64(279) << 1;
        QTest::newRow("inside the second length") << good.left(281) << qint64(279) << 1;
        QTest::newRow("before the body") << good.left(283) << qint64(283) << 1;
        QTest::newRow("inside the body") << good.left(293) << qint64(283) << 1;

        // The body starts at 283 and claims 12 bytes, so it would end at 295 in a file of 294.
        QTest::newRow("length one past the end")
            << NotesFileBuilder()
                   .notebook("A", 0)
                   .entry(Entry("n", 2).level(1).body("hello world").bodyLength(12))
                   .bytes()
            << qint64(283) << 1;
        // The body starts at 155, and 155 + 2,147,483,647 does not fit in 32 bits, so a check in
        // that width would go wrong. The note after it is not looked for, as its place depends on
        // the length that cannot be right.
        QTest::newRow("largest length")
            << NotesFileBuilder().entry(Entry("n", 2).body("tiny").bodyLength(INT_MAX)).note("next", 0).bytes()
            << qint64(155) << 0;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, offset);
        QFETCH(int, nodesRead);
        const QString path = m_dir.filePath(QStringLiteral("damaged.qvn"));
        writeFile(path, bytes);
        const LoadedNotes notes = readNotesFile(path);
        QCOMPARE(notes.error.kind, LoadError::Damaged);
        QCOMPARE(notes.error.offset, offset);
        QCOMPARE(notes.error.nodesRead, nodesRead);
        // The message has to contain the offset as plain digits, without separators between the
        // thousands.
        QVERIFY2(notes.error.message.contains(QString::number(offset)), qPrintable(notes.error.message));
        // What was read before the damage is there for a rescue, without focus.
        QCOMPARE(notes.tree.nodeCount(), nodesRead);
        QVERIFY(!notes.focus);
    }

    // A device that delivers less than its size said: the entries it did
    // deliver are kept, the report places the missing part.
    void shortDevice_data()
    {
        // Here the reader is promised 294 bytes and finds out during the reading that there are
        // fewer. Within the header part there is nothing to rescue, which makes it Unreadable with
        // offset -1; after that it is Damaged, with the entries that came in whole.
        QTest::addColumn<int>("delivered");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("nodesRead");
        // The same file as damagedFiles: entry 2 at 155, its body at 283..294.
        QTest::newRow("inside the header") << 20 << int(LoadError::Unreadable) << qint64(-1) << 0;
        QTest::newRow("inside the second record") << 200 << int(LoadError::Damaged) << qint64(155) << 1;
        QTest::newRow("inside the second body") << 290 << int(LoadError::Damaged) << qint64(283) << 1;
    }
    void shortDevice()
    {
        QFETCH(int, delivered);
        QFETCH(int, kind);
        QFETCH(qint64, offset);
        QFETCH(int, nodesRead);
        const QByteArray good = NotesFileBuilder().notebook("A", 0).note("n", 1, "hello world").bytes();
        QBuffer buffer;
        buffer.setData(good.left(delivered));
        buffer.open(QIODevice::ReadOnly);
        // The size passed is that of the whole file, not of what the buffer holds. This is the one
        // difference from damagedFiles, where the size itself gives the damage away.
        const LoadedNotes notes = readNotes(buffer, good.size());
        QCOMPARE(int(notes.error.kind), kind);
        QCOMPARE(notes.error.offset, offset);
        QCOMPARE(notes.error.nodesRead, nodesRead);
        QCOMPARE(notes.tree.nodeCount(), nodesRead);
        QVERIFY(!notes.focus);
    }

    // --- files larger than the pieces the reader takes -------------------------

    // However the bytes come in, the same tree comes out, and it is written
    // back byte for byte.
    void piecesChangeNothing_data()
    {
        // Neither 7 nor 4093 divides an entry's fixed 128 bytes or is divided by it, so the ends
        // of the reads fall at ever different places in records, lengths and bodies.
        QTest::addColumn<qint64>("pieceSize");
        QTest::addColumn<qint64>("perCall"); // most bytes the device gives a read; 0: all asked for
        QTest::newRow("usual pieces, all at once") << notesfile::ReadPiece << qint64(0);
        QTest::newRow("usual pieces, a few kilobytes a read") << notesfile::ReadPiece << qint64(4093);
        QTest::newRow("smallest pieces") << qint64(notesfile::EntryFixedSize) << qint64(0);
        QTest::newRow("odd pieces, 7 bytes a read") << qint64(1000) << qint64(7);
    }
    void piecesChangeNothing()
    {
        QFETCH(qint64, pieceSize);
        QFETCH(qint64, perCall);
        const LargeFile file = largeFile();
        TrickleDevice in(file.bytes, perCall);
        const LoadedNotes notes = readNotes(in, file.bytes.size(), pieceSize);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(notes.tree.nodeCount(), int(file.bodies.size()));
        QCOMPARE(notes.focus, notes.tree.root()->child(2));
        for (int i = 0; i < file.bodies.size(); ++i) {
            // Compares by hand so that the failure message can name the body; a plain comparison
            // would not say which of the 4000 it was.
            if (notes.tree.root()->child(i)->Content != file.bodies[i])
                QFAIL(qPrintable(QStringLiteral("body %1 differs").arg(i)));
        }
        QCOMPARE(writeBytes(notes.tree, notes.focus), file.bytes);
    }

    // The same document through a real file and with the reader's own choice of piece size, which
    // the tests on a device leave out when they pass one.
    void largeFileFromDisk()
    {
        const LargeFile file = largeFile();
        const QString path = m_dir.filePath(QStringLiteral("large.qvn"));
        writeFile(path, file.bytes);
        const LoadedNotes notes = readNotesFile(path);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(writeBytes(notes.tree, notes.focus), file.bytes);
    }

    // A device that stops early in a large file, in pieces of any size: the
    // entries before the stop are kept and the report places the missing part.
    // A file of tens of megabytes has the pages of its block taken ahead of
    // the reading by a second thread. The bodies come out exactly, from disk
    // and from a device that stops two thirds in, in small bodies, bodies of
    // several large pages and bodies that straddle the taker's steps.
    void pagesTakenAheadChangeNothing()
    {
        // Focus index 0 belongs to the first note, as all the notes are on the top level.
        NotesFileBuilder builder(0);
        QList<QByteArray> bodies;
        for (int i = 0; builder.bytes().size() < 40 * MiB; ++i) {
            // One note in 500, the first being note 250, has a body of 3 MiB and a little more.
            // The others have 0 to 4999 bytes. Adding i keeps the large sizes from being round
            // numbers of pages.
            const qsizetype size = i % 500 == 250 ? 3 * MiB + i : (i * 7919) % 5000;
            QByteArray body(size, Qt::Uninitialized);
            for (qsizetype k = 0; k < size; ++k)
                body[k] = char(k * 13 + i);
            builder.note("n" + QByteArray::number(1000000 + i), 0, body);
            bodies << body;
        }
        const QByteArray bytes = builder.bytes();
        const QString path = m_dir.filePath(QStringLiteral("taken-ahead.qvn"));
        writeFile(path, bytes);
        LoadedNotes notes = readNotesFile(path);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(writeBytes(notes.tree, notes.focus), bytes);

        // The device holds two thirds of the bytes while the reader is told the full size, so the
        // block is made for more than will ever arrive.
        TrickleDevice cut(bytes.left(bytes.size() * 2 / 3), 0);
        notes = readNotes(cut, bytes.size());
        QCOMPARE(notes.error.kind, LoadError::Damaged);
        // Goes by the number of nodes that were read, as there are more entries in `bodies` than
        // came through. The names have seven digits each, so child i is entry i here too.
        for (int i = 0; i < notes.tree.nodeCount(); ++i) {
            if (notes.tree.root()->child(i)->Content != bodies[i])
                QFAIL(qPrintable(QStringLiteral("body %1 differs").arg(i)));
        }
    }

    // Pages the taker got ahead of the last bytes laid in are given back when
    // the block is done with; the bytes laid in stay, in every slice.
    void pagesTakenPastTheEndAreGivenBackAndNothingElse()
    {
        // Both lists live outside the block's scope, so the comparison at the end runs after the
        // FileBuffer is gone. The slices must have kept the memory they show, while what was taken
        // beyond them may go.
        QList<QByteArray> slices, expected;
        {
            // Much larger than the nine or so mebibytes laid in below, so there is room for pages
            // taken ahead that are not used.
            FileBuffer block(64 * MiB);
            QVERIFY(block.isAllocated());
            QByteArray piece;
            for (int i = 0; block.size() < 9 * MiB + 12345; ++i) {
                // Sizes run from 0 to just under one and a half steps, so some pieces lie within a
                // step of the taker and others reach across one. The first piece is empty, which
                // checks a slice of no bytes as well.
                piece.resize((i * 104729) % (3 * PageTaker::Step / 2));
                piece.fill(char('a' + i % 26));
                const qint64 start = block.size();
                block.append(piece.constData(), piece.size());
                slices << block.slice(start, piece.size());
                expected << piece;
            }
        }
        QCOMPARE(slices, expected);
    }

    // An entry has its record in bytes 0 to 123, its body length in 124 to 127 and its body from
    // 128. The offset says 0 when the device stops anywhere in the first 128 bytes, even within
    // the length, unlike in damagedFiles, where the size was known to be short. The last row stops
    // one byte before the end: note 3999 has 147963 % 700 = 263 bytes, so 390 of its 391 bytes
    // arrive.
    void largeFileCutShort_data()
    {
        QTest::addColumn<int>("entry");     // the entry the device stops in
        QTest::addColumn<qint64>("into");   // bytes of it delivered
        QTest::addColumn<qint64>("offset"); // the missing part, from the entry's start
        QTest::newRow("inside a record") << 1500 << qint64(60) << qint64(0);
        QTest::newRow("inside a body length") << 1500 << qint64(126) << qint64(0);
        QTest::newRow("before a small body") << 1501 << qint64(128) << qint64(128);
        QTest::newRow("inside a small body") << 1501 << qint64(133) << qint64(128);
        QTest::newRow("inside a body of exactly a piece") << 1000 << qint64(128 + 200000) << qint64(128);
        QTest::newRow("inside the longest body") << 2000 << qint64(128 + 1000000) << qint64(128);
        QTest::newRow("one byte short of the end") << 3999 << qint64(128 + (3999 * 37) % 700 - 1) << qint64(128);
    }
    void largeFileCutShort()
    {
        QFETCH(int, entry);
        QFETCH(qint64, into);
        QFETCH(qint64, offset);
        const LargeFile file = largeFile();
        const QByteArray delivered = file.bytes.left(file.starts[entry] + into);
        // Runs each cut with the usual pieces and with small ones of 300 bytes, which hold the
        // fixed part of an entry but not the larger bodies.
        for (const qint64 pieceSize : {notesfile::ReadPiece, qint64(300)}) {
            TrickleDevice in(delivered, 0);
            const LoadedNotes notes = readNotes(in, file.bytes.size(), pieceSize);
            QCOMPARE(notes.error.kind, LoadError::Damaged);
            QCOMPARE(notes.error.offset, file.starts[entry] + offset);
            QCOMPARE(notes.error.nodesRead, entry);
            QCOMPARE(notes.tree.nodeCount(), entry);
            // The last entry before the stop is the one most likely to suffer from it, so its body
            // is compared in full. The rows stop at entry 1000 or later, so there is one before
            // it.
            QCOMPARE(notes.tree.root()->child(entry - 1)->Content, file.bodies[entry - 1]);
        }
    }

    void hugeBodyLengthIsRefusedWithoutAllocating()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("An address-space limit does not work under the address sanitizer");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        QSKIP("An address-space limit does not work under the address sanitizer");
#endif
#endif
        // Measured before the child is started and used as the base of its limit, since the limit
        // covers the whole address space and not just what is added later.
        const qint64 used = virtualMemoryBytes();
        if (used <= 0)
            QSKIP("The process's address-space size is not known here");
        const QByteArray bytes = NotesFileBuilder().entry(Entry("n", 2).body("tiny").bodyLength(INT_MAX)).bytes();
        // With room for far less than the claimed 2 GiB, an allocation of that
        // size ends the child instead of returning.
        const ChildOutcome outcome = runInChild([&](QByteArray &report) {
            // Leaves 256 MiB to grow, plenty for reading a tiny file but an eighth of what the
            // false length asks for. The limit is set for the child, so the tests after this one
            // are not affected.
            const rlim_t limit = rlim_t(used + 256 * 1024 * 1024);
            const rlimit room{limit, limit};
            if (::setrlimit(RLIMIT_AS, &room) != 0)
                return ChildSkipped;
            const LoadedNotes notes = readBytes(bytes);
            report = notes.error.message.toUtf8();
            // Ends with 0 just for the expected kind of error. Any other outcome gives 1, with the
            // reader's message in the report.
            return notes.error.kind == LoadError::Damaged ? 0 : 1;
        });
        if (outcome.code == ChildSkipped)
            QSKIP("The address space cannot be limited here");
        QVERIFY2(outcome.exited, "the reader died while reading a 2 GiB body length");
        QCOMPARE(outcome.code, 0);
    }

    // --- writing the file -----------------------------------------------------

    void backupRule_data()
    {
        // The backup's name replaces the last extension of the file name: "my.notes.qvn" gives
        // "my.notes.bak". A dot in a folder's name is not an extension, so "sub.d/notes" must not
        // become "sub.bak". An empty backupName means that no new backup is expected, and then an
        // older one has to stay as it was.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("olderBackupExists");
        QTest::addColumn<bool>("makeBackup");
        QTest::addColumn<QString>("backupName");

        QTest::newRow("previous file becomes the .bak") << "notes.qvn" << true << false << true << "notes.bak";
        QTest::newRow("older .bak replaced") << "notes.qvn" << true << true << true << "notes.bak";
        QTest::newRow("only the last extension replaced") << "my.notes.qvn" << true << false << true << "my.notes.bak";
        QTest::newRow("no extension: .bak appended") << "notes" << true << false << true << "notes.bak";
        QTest::newRow("dot in the folder name only") << "sub.d/notes" << true << true << true << "sub.d/notes.bak";
        QTest::newRow("no previous file, no .bak") << "notes.qvn" << false << false << true << QString();
        QTest::newRow("no previous file, older .bak left alone") << "notes.qvn" << false << true << true << QString();
        QTest::newRow("backups off") << "notes.qvn" << true << true << false << QString();
    }
    void backupRule()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, targetExists);
        QFETCH(bool, olderBackupExists);
        QFETCH(bool, makeBackup);
        QFETCH(QString, backupName);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(fileName);
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        const QString folder = QFileInfo(target).absolutePath();
        const QString naturalBackup = backupNameFor(target);
        // Not a notes file at all: the backup has to be the old bytes as they were, whatever they
        // are, and not a document that was read and written again.
        const QByteArray previous = "previous notes file";
        const QByteArray olderBackup = "older backup";
        if (targetExists)
            writeFile(target, previous);
        if (olderBackupExists)
            writeFile(naturalBackup, olderBackup);

        NodeTree tree;
        Node *a2 = addExampleNodes(tree);

        const SaveResult saved = writeNotesFile(target, tree, a2, SaveOptions{makeBackup});
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QVERIFY(!saved.backupFailed);
        QCOMPARE(readFile(target), exampleFile(1));

        // The full list of names in the folder is compared, so a temporary file left behind by the
        // save fails the test as well as a backup too many or too few.
        QStringList expectedEntries{QFileInfo(target).fileName()};
        if (!backupName.isEmpty()) {
            QCOMPARE(naturalBackup, dir.filePath(backupName));
            QCOMPARE(readFile(naturalBackup), previous);
        } else if (olderBackupExists) {
            QCOMPARE(readFile(naturalBackup), olderBackup);
        }
        if (!backupName.isEmpty() || olderBackupExists)
            expectedEntries << QFileInfo(naturalBackup).fileName();
        expectedEntries.sort();
        QCOMPARE(entriesOf(folder), expectedEntries);
    }

    // The folder must stay where it is with its contents. Backups are on, so this also checks that
    // it was not moved aside to notes.bak before the save failed.
    void writeOverAFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("notes.qvn"));
        QVERIFY(QDir().mkpath(target));
        writeFile(target + QStringLiteral("/inside"), "untouched");

        NodeTree tree;
        addNode(tree.root(), "A", nkNotebook);
        const SaveResult saved = writeNotesFile(target, tree, nullptr, SaveOptions{true});
        QVERIFY(!saved.ok);
        QVERIFY2(saved.error.contains(QStringLiteral("notes.qvn")), qPrintable(saved.error));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("notes.qvn")});
        QCOMPARE(entriesOf(target), QStringList{QStringLiteral("inside")});
        QCOMPARE(readFile(target + QStringLiteral("/inside")), QByteArray("untouched"));
    }

    void writeIntoAMissingFolderFails_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("no such folder") << "missing/notes.qvn";
        QTest::newRow("folder is a file") << "plain/notes.qvn";
    }
    // A save does not make the folder it needs: after the failure the test folder still holds just
    // "plain", with its old contents. The error names the file that was to be saved.
    void writeIntoAMissingFolderFails()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("plain")), "a file, not a folder");
        NodeTree tree;
        addNode(tree.root(), "A", nkNotebook);
        const SaveResult saved = writeNotesFile(dir.filePath(relativePath), tree, nullptr, {});
        QVERIFY(!saved.ok);
        QVERIFY2(saved.error.contains(QStringLiteral("notes.qvn")), qPrintable(saved.error));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("plain")});
        QCOMPARE(readFile(dir.filePath(QStringLiteral("plain"))), QByteArray("a file, not a folder"));
    }

    void writeIntoAReadOnlyFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("notes.qvn"));
        const QByteArray previous = exampleFile(0);
        writeFileAndOlderBak(dir.path(), QStringLiteral("notes.qvn"), previous);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
        // The folder has to be writable again before QTemporaryDir can empty it. The guard is
        // declared after `dir`, so it runs before the folder is removed, and it runs also when a
        // check ends the test early.
        const auto restore = qScopeGuard([&dir] { ::chmod(QFile::encodeName(dir.path()).constData(), 0755); });

        NodeTree tree;
        addNode(tree.root(), "new", nkNote, false, "new body");
        // The save runs as an ordinary user, and only where the folder's mode
        // really stops that user's writes.
        const ChildOutcome outcome = saveInChild(target, tree, nullptr, [&] {
            // The root user may write whatever the folder's mode says, so the child first gives up
            // that right. The test process keeps its own user, which the cleanup may need.
            if (!leaveRoot())
                return false;
            const QString probe = dir.filePath(QStringLiteral("probe"));
            QFile probeFile(probe);
            // Tries to create a file to learn whether the mode really stops writes. If that works,
            // the save would work too and the test would say nothing, so it is skipped.
            if (probeFile.open(QIODevice::WriteOnly)) {
                probeFile.remove();
                return false;
            }
            return true;
        });
        if (outcome.code == ChildSkipped)
            QSKIP("A folder's mode does not stop writes for this user, and no other user can be taken");
        checkFailedSave(outcome, EACCES, dir.path(), previous);
    }

    void fullDiskKeepsThePreviousFile_data()
    {
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<int>("bodySize");
        // A body larger than the write buffer goes straight to the file; a
        // small document only reaches the file when the buffer is flushed.
        QTest::newRow("large body") << 8192 << 256 * 1024;
        // The header part, the entry of the notebook and the note with its 300 bytes come to 27 +
        // 128 + 428 = 583 bytes, well over the limit of 200.
        QTest::newRow("small document, on the flush") << 200 << 300;
    }
    void fullDiskKeepsThePreviousFile()
    {
        QFETCH(int, sizeLimit);
        QFETCH(int, bodySize);
        SaveOverPrevious save;
        QVERIFY(save.dir.isValid());
        // The files in the folder are already there when the child takes its limit, so just the
        // new save runs into it.
        addNode(save.book, "big", nkNote, false, QByteArray(bodySize, 'b'));

        // A file size limit stands in for a full disk: writes past it fail with
        // EFBIG, as they would with ENOSPC.
        const ChildOutcome outcome =
            saveInChild(save.target, save.tree, save.book, [&] { return limitFileSize(rlim_t(sizeLimit)); });
        if (outcome.code == ChildSkipped)
            QSKIP("The file size cannot be limited here");
        checkFailedSave(outcome, EFBIG, save.dir.path(), save.previous);
    }

    // Builds the tree in memory, saves it to disk, reads it back and saves it once more. The focus
    // moves from a2 to B on the way, yet the second file equals the first, because both nodes are
    // second children and the file stores that position.
    void writtenFileReadsBackTheSame()
    {
        NodeTree tree;
        Node *a2 = addExampleNodes(tree);
        const QString path = m_dir.filePath(QStringLiteral("written.qvn"));
        const SaveResult saved = writeNotesFile(path, tree, a2, {});
        QVERIFY2(saved.ok, qPrintable(saved.error));

        const LoadedNotes notes = readNotesFile(path);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        QCOMPARE(outline(notes.tree.root()), QStringLiteral("A(a1 a2) B(b1)"));
        // Focus index 1 goes to the last second child: B, not a2.
        QCOMPARE(pathOf(notes.focus), QStringLiteral("B"));

        const QString again = m_dir.filePath(QStringLiteral("written again.qvn"));
        QVERIFY(writeNotesFile(again, notes.tree, notes.focus, {}).ok);
        QCOMPARE(readFile(again), readFile(path));
    }

    // A body's length is stored as a signed 32-bit number: a body that does
    // not fit is refused before anything is written, never cut to fit (a cut
    // length once saved 2,200,000,000 bytes as 0 and 4 GiB + 100 as 100).
    // The large bodies are never written to, so none of their pages are
    // taken: the rows cost neither memory nor time.
    void oversizedBodyIsRefusedBeforeWriting_data()
    {
        // The largest length is 2,147,483,647. The rows take the first size that no longer fits,
        // one that would turn negative as a signed 32-bit number, and one whose low 32 bits look
        // like a harmless 100.
        QTest::addColumn<qint64>("size");
        QTest::newRow("one byte over") << notesfile::MaxBodySize + 1;
        QTest::newRow("2,200,000,000 bytes") << qint64(2'200'000'000);
        QTest::newRow("4 GiB + 100") << (qint64(4) << 30) + 100;
    }
    void oversizedBodyIsRefusedBeforeWriting()
    {
        QFETCH(qint64, size);
        SaveOverPrevious save;
        QVERIFY(save.dir.isValid());
        // This note fits and comes before the large one. If sizes were checked one by one while
        // writing, it would already be in the output when the large one is met.
        addNode(save.book, "a small one", nkNote, false, "kept");
        addNode(save.book, "Holiday pictures", nkNote, false, QByteArray(qsizetype(size), Qt::Uninitialized));

        const SaveResult saved = writeNotesFile(save.target, save.tree, save.book, SaveOptions{true});
        QVERIFY(!saved.ok);
        QVERIFY(saved.noteTooLarge);
        const QLocale locale;
        // The message must let the user act on it: the title of the note, its size, the limit and
        // the file. The numbers are expected as the user's locale writes them, with its
        // separators.
        for (const QString &part : {QStringLiteral("\"Holiday pictures\""), locale.toString(size),
                                    locale.toString(notesfile::MaxBodySize), QDir::toNativeSeparators(save.target)})
            QVERIFY2(saved.error.contains(part), qPrintable(saved.error));
        // No temporary, no new .bak, the previous file as it was.
        checkFileAndOlderBakKept(save.dir.path(), QStringLiteral("notes.qvn"), save.previous);

        // The writer refuses on its own too, without writeNotesFile() around it, and before the
        // header: the buffer stays at 0 bytes.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!writeNotes(buffer, save.tree, save.book));
        QCOMPARE(buffer.data().size(), 0);
    }

    // Pins both sides of the limit: 2,147,483,647 fits and 2,147,483,648 does not. The sum is made
    // in 64 bits, as in 32 it would overflow. In a tree whose bodies fit, firstOversizedNode()
    // gives null.
    void bodyLimitIsTheLargestSigned32BitLength()
    {
        QVERIFY(bodyFitsNotesFile(0));
        QVERIFY(bodyFitsNotesFile(std::numeric_limits<qint32>::max()));
        QVERIFY(!bodyFitsNotesFile(qint64(std::numeric_limits<qint32>::max()) + 1));
        NodeTree tree;
        addExampleNodes(tree);
        QCOMPARE(firstOversizedNode(tree), nullptr);
    }

private:
    QTemporaryDir m_tempDir;
    // Made from the path of m_tempDir, so it has to be declared after it.
    QDir m_dir{m_tempDir.path()};
};

// Provides main() with a QCoreApplication, so the tests need no display. The moc output is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestNotesFile)
#include "test_notesfile.moc"
