// The document keeps its own counts, Modified and file name through its
// operations, and tells its observer both sides of every change in the
// right order.

#include "document/Document.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;

namespace {

// Records the calls it gets, and checks that the tree is consistent whenever
// a change is announced as finished.
class RecordingObserver : public DocumentObserver {
public:
    QStringList calls;
    void beginInsertNode(Node *parent, int row) override
    {
        calls << QStringLiteral("beginInsert %1 %2").arg(nameOf(parent)).arg(row);
        QCOMPARE(parent->childCount(), row); // appended, then sorted
    }
    void endInsertNode() override { calls << QStringLiteral("endInsert"); }
    void beginRemoveNode(Node *node) override { calls << QStringLiteral("beginRemove %1").arg(nameOf(node)); }
    void endRemoveNode() override { calls << QStringLiteral("endRemove"); }
    void beginMoveNode(Node *node, Node *newParent, int row) override
    {
        calls << QStringLiteral("beginMove %1 %2 %3").arg(nameOf(node), nameOf(newParent)).arg(row);
        QCOMPARE(newParent->childCount(), row); // appended, then sorted
    }
    void endMoveNode() override { calls << QStringLiteral("endMove"); }
    void beginSortChildren(Node *parent) override { calls << QStringLiteral("beginSort %1").arg(nameOf(parent)); }
    void endSortChildren() override { calls << QStringLiteral("endSort"); }
    void nodeChanged(const Node *node) override { calls << QStringLiteral("changed %1").arg(nameOf(node)); }
    void beginReset() override { calls << QStringLiteral("beginReset"); }
    void endReset() override { calls << QStringLiteral("endReset"); }

private:
    static QString nameOf(const Node *node) { return node->isRoot() ? QStringLiteral("<root>") : node->rec.name(); }
};

QStringList captions(const NodeTree &tree)
{
    QStringList out;
    tree.forEachWithDepth([&out](Node *node, int depth) { out << QString(depth, ' ') + node->rec.name(); });
    return out;
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void newDocumentIsTheStarterPair()
    {
        Document doc;
        doc.open(LoadedNotes{}, QStringLiteral("/x/old.qvn"));
        RecordingObserver observer;
        doc.setObserver(&observer);
        doc.markModified();
        Node *note = doc.makeNew();
        QCOMPARE(note->rec.name(), QStringLiteral("Note 1"));
        QCOMPARE(captions(doc.tree()), (QStringList{"Notebook 1", " Note 1"}));
        QCOMPARE(doc.fileName(), Document::Untitled);
        QVERIFY(!doc.isModified());
        QCOMPARE(doc.notebookCount(), 1);
        QCOMPARE(doc.noteCount(), 1);
        QCOMPARE(observer.calls, (QStringList{"beginReset", "endReset"}));
    }

    // Adding names from the raised count and sorts in; removing drops the
    // counts by the whole subtree, so the next name repeats a used number.
    void addRenameAndRemoveKeepTheCounts()
    {
        Document doc;
        doc.makeNew();
        RecordingObserver observer;
        doc.setObserver(&observer);
        Node *notebook = doc.tree().first();

        Node *added = doc.addNumberedNode(notebook, nkNotebook);
        QCOMPARE(added->rec.name(), QStringLiteral("Notebook 2"));
        QCOMPARE(added->rec.Reserved2, 50);
        QVERIFY(doc.isModified());
        QCOMPARE(observer.calls,
                 (QStringList{"beginInsert Notebook 1 1", "endInsert", "beginSort Notebook 1", "endSort"}));
        QCOMPARE(captions(doc.tree()), (QStringList{"Notebook 1", " Note 1", " Notebook 2"}));

        doc.addNumberedNode(added, nkNote);
        QCOMPARE(doc.noteCount(), 2);
        QVERIFY(doc.rename(added, QStringLiteral("A first")));
        QCOMPARE(captions(doc.tree()), (QStringList{"Notebook 1", " A first", "  Note 2", " Note 1"}));
        QVERIFY(doc.rename(added, QStringLiteral("caf\u00e9 \u4e2d")));
        QCOMPARE(added->rec.name(), QStringLiteral("caf\u00e9 \u4e2d"));

        observer.calls.clear();
        doc.removeSubtree(added);
        QCOMPARE(observer.calls, (QStringList{"beginRemove caf\u00e9 \u4e2d", "endRemove"}));
        QCOMPARE(doc.notebookCount(), 1);
        QCOMPARE(doc.noteCount(), 1);
        QCOMPARE(doc.addNumberedNode(notebook, nkNote)->rec.name(), QStringLiteral("Note 2"));
    }

    // A rename to the name a node already has (the same bytes once in the
    // code page) changes nothing: not the modified state, not the view.
    // A name that differs, if only in case, is a change.
    void renamingToTheSameName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("the same name") << QStringLiteral("caf\u00e9 ?") << false << true;
        // The record's bytes are the same, but the whole name is kept now.
        QTest::newRow("the same bytes, typed outside the code page")
            << QStringLiteral("caf\u00e9 \u4e2d") << true << true;
        QTest::newRow("the same name, longer than a name holds")
            << QStringLiteral("caf\u00e9 ?") + QString(80, u'x') << true << true;
        QTest::newRow("another case") << QStringLiteral("CAF\u00c9 ?") << true << true;
    }
    void renamingToTheSameName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changes);
        QFETCH(bool, lossless);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.qvn"));
        testing::writeFile(path, testing::NotesFileBuilder().notebook("caf\xe9 ?", 0).bytes());
        Document doc;
        doc.open(readNotesFile(path), path);
        QVERIFY(!doc.isModified());
        RecordingObserver observer;
        doc.setObserver(&observer);

        Node *notebook = doc.tree().first();
        QCOMPARE(doc.rename(notebook, typed), lossless);
        QCOMPARE(doc.isModified(), changes);
        QCOMPARE(!observer.calls.isEmpty(), changes);
        QCOMPARE(notebook->rec.name(), changes ? typed : QStringLiteral("caf\u00e9 ?"));
    }

    // A node made elsewhere (a text file) is counted and sorted in.
    void addedNodesAreCountedAndSorted()
    {
        Document doc;
        doc.makeNew();
        Node *notebook = doc.tree().first();
        doc.addNode(notebook, doc.newNode(nkNote, QStringLiteral("A list")));
        doc.addNode(doc.tree().root(), doc.newNode(nkNotebook, QStringLiteral("Z")));
        QCOMPARE(captions(doc.tree()), (QStringList{"Notebook 1", " A list", " Note 1", "Z"}));
        QCOMPARE(doc.noteCount(), 2);
        QCOMPARE(doc.notebookCount(), 2);
        QVERIFY(doc.isModified());
    }

    // A move takes the whole subtree, sorts it in, keeps the counts, and is
    // refused into the node's own subtree.
    void moves()
    {
        Document doc;
        doc.makeNew();
        Node *notebook = doc.tree().first();
        Node *sub = doc.addNumberedNode(notebook, nkNotebook);
        doc.addNumberedNode(sub, nkNote);
        Node *top = doc.addNode(doc.tree().root(), doc.newNode(nkNotebook, QStringLiteral("A top")));
        QTemporaryDir dir;
        QVERIFY(doc.save(dir.filePath(QStringLiteral("moves.qvn")), nullptr, {}).ok); // unmodified
        RecordingObserver observer;
        doc.setObserver(&observer);

        QVERIFY(!doc.moveNode(notebook, sub));
        QVERIFY(!doc.moveNode(notebook, notebook));
        const quint64 changes = doc.changeCount(), structure = doc.structureCount();
        QVERIFY(doc.moveNode(sub, notebook)); // already there: nothing changes
        QVERIFY(!doc.isModified());
        QCOMPARE(observer.calls, QStringList());
        QCOMPARE(doc.structureCount(), structure);

        QVERIFY(doc.moveNode(sub, top));
        // A recovery copy follows a move, and a walk in steps starts again.
        QVERIFY(doc.changeCount() > changes);
        QVERIFY(doc.structureCount() > structure);
        QCOMPARE(observer.calls,
                 (QStringList{"beginMove Notebook 2 A top 0", "endMove", "beginSort A top", "endSort"}));
        QCOMPARE(captions(doc.tree()), (QStringList{"A top", " Notebook 2", "  Note 2", "Notebook 1", " Note 1"}));
        QVERIFY(doc.isModified());
        QCOMPARE(doc.notebookCount(), 3);
        QCOMPARE(doc.noteCount(), 2);
        QVERIFY(Document::isInSubtree(sub->child(0), top));
        QVERIFY(!Document::isInSubtree(top, sub));
    }

    // Every change of the tree's shape raises the structure count; a change
    // of a name's text alone, or of an expanded state, does not need to.
    void structureCountFollowsTheShape()
    {
        Document doc;
        quint64 seen = doc.structureCount();
        const auto raised = [&doc, &seen] {
            const bool up = doc.structureCount() > seen;
            seen = doc.structureCount();
            return up;
        };
        doc.makeNew();
        QVERIFY(raised());
        Node *notebook = doc.tree().first();
        Node *added = doc.addNumberedNode(notebook, nkNote);
        QVERIFY(raised());
        doc.setExpanded(notebook, false);
        QVERIFY(!raised());
        doc.rename(added, QStringLiteral("A first")); // sorted in again
        QVERIFY(raised());
        doc.removeSubtree(added);
        QVERIFY(raised());
    }

    // A file opens unmodified under its name; the readable part of a damaged
    // one opens untitled and modified, so Save never writes over the damaged file.
    void openAndSaveSetNameAndModified()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.qvn"));
        testing::writeFile(path,
                           testing::NotesFileBuilder().notebook("A", 0).note("a", 1, "x").note("b", 1, "y").bytes());
        Document doc;
        doc.makeNew();
        doc.markModified();
        doc.open(readNotesFile(path), path);
        QCOMPARE(doc.fileName(), path);
        QVERIFY(!doc.isModified());
        QCOMPARE(doc.notebookCount(), 1);
        QCOMPARE(doc.noteCount(), 2);

        doc.openReadablePart(readNotesFile(path));
        QVERIFY(doc.isUntitled());
        QVERIFY(doc.isModified());

        const QString copy = dir.filePath(QStringLiteral("b.qvn"));
        QVERIFY(doc.save(copy, nullptr, {}).ok);
        QCOMPARE(doc.fileName(), copy);
        QVERIFY(!doc.isModified());
        QCOMPARE(testing::readFile(copy), testing::readFile(path));

        doc.markModified();
        const SaveResult failed = doc.save(dir.filePath(QStringLiteral("missing/c.qvn")), nullptr, {});
        QVERIFY(!failed.ok);
        QCOMPARE(doc.fileName(), copy);
        QVERIFY(doc.isModified());
    }
};

QTEST_GUILESS_MAIN(TestDocument)
#include "test_document.moc"
