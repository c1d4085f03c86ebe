// The user's own order of siblings: the document's moves, adds and renames
// keep it, the writer writes it, a reader in file order gets it back, and a
// reader that sorts gets the same parents and children, sorted.

#include "document/Document.h"
#include "merge/TreeMerge.h"
#include "OwnOrderFile.h"

#include <QBuffer>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

LoadedNotes read(const QByteArray &bytes, SiblingOrder order)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return readNotes(in, bytes.size(), notesfile::ReadPiece, order);
}

QByteArray written(const NodeTree &tree, const Node *focus)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    writeNotes(out, tree, focus);
    return out.data();
}

Node *named(const Document &doc, const QString &name)
{
    Node *found = nullptr;
    doc.tree().forEach([&](Node *node) {
        if (node->rec.name() == name)
            found = node;
    });
    return found;
}

// A document in the own order, opened from ownOrderFile().
void openOwnOrder(Document &doc)
{
    doc.setKeepOwnOrder(true);
    doc.open(read(ownOrderFile(), SiblingOrder::AsInFile), QStringLiteral("/x/own.qvn"));
}

} // namespace

Q_DECLARE_METATYPE(corvanta::SiblingOrder)

class TestOwnOrder : public QObject {
    Q_OBJECT
private slots:
    void readersOfEitherOrder_data()
    {
        QTest::addColumn<SiblingOrder>("order");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("in file order") << SiblingOrder::AsInFile << OwnFileOrder;
        QTest::newRow("sorted by name") << SiblingOrder::ByName << OwnNameOrder;
    }
    void readersOfEitherOrder()
    {
        QFETCH(SiblingOrder, order);
        QFETCH(QStringList, tree);
        const LoadedNotes notes = read(ownOrderFile(), order);
        QVERIFY(!notes.error);
        QCOMPARE(captionsByLevel(notes.tree), tree);
    }

    // The focus index counts in file order for both readers: Bravo, third
    // in Work in the file, is focused whether the siblings are sorted or not.
    void theFocusIsTheSameNodeForBothReaders()
    {
        for (SiblingOrder order : {SiblingOrder::AsInFile, SiblingOrder::ByName}) {
            const LoadedNotes notes = read(ownOrderFile(2), order);
            QVERIFY(notes.focus);
            QCOMPARE(notes.focus->rec.name(), QStringLiteral("Bravo"));
        }
    }

    // Written and read back in file order, byte for byte and node for node;
    // the focus index written is the node's place in that order.
    void theOwnOrderRoundTrips()
    {
        Document doc;
        openOwnOrder(doc);
        QVERIFY(doc.shiftNode(named(doc, "Garden")->parent(), -1)); // Home before Work
        QVERIFY(doc.moveNode(named(doc, "alpha"), named(doc, "Home"), 0));
        const QStringList arranged{"Home", " alpha", " Garden", "Work", " Charlie", " Bravo"};
        QCOMPARE(captionsByLevel(doc.tree()), arranged);

        const QByteArray bytes = written(doc.tree(), named(doc, "Bravo"));
        const LoadedNotes back = read(bytes, SiblingOrder::AsInFile);
        QCOMPARE(captionsByLevel(back.tree), arranged);
        QCOMPARE(back.focus->rec.name(), QStringLiteral("Bravo"));
        QCOMPARE(written(back.tree, back.focus), bytes);
        const LoadedNotes sorted = read(bytes, SiblingOrder::ByName);
        QCOMPARE(captionsByLevel(sorted.tree),
                 (QStringList{"Home", " alpha", " Garden", "Work", " Bravo", " Charlie"}));
        QCOMPARE(sorted.focus->rec.name(), QStringLiteral("Bravo"));
    }

    // A move among siblings, with `before` numbered as they stand before it.
    void movesAmongSiblings_data()
    {
        QTest::addColumn<QString>("moved");
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("work"); // Work's children after the move
        QTest::addColumn<bool>("modified");
        QTest::newRow("first to last") << "Charlie" << -1 << QStringList{"alpha", "Bravo", "Charlie"} << true;
        QTest::newRow("last to first") << "Bravo" << 0 << QStringList{"Bravo", "Charlie", "alpha"} << true;
        QTest::newRow("first past the next") << "Charlie" << 2 << QStringList{"alpha", "Charlie", "Bravo"} << true;
        QTest::newRow("before itself") << "alpha" << 1 << QStringList{"Charlie", "alpha", "Bravo"} << false;
        QTest::newRow("before the one after it") << "alpha" << 2 << QStringList{"Charlie", "alpha", "Bravo"} << false;
    }
    void movesAmongSiblings()
    {
        QFETCH(QString, moved);
        QFETCH(int, before);
        QFETCH(QStringList, work);
        QFETCH(bool, modified);
        Document doc;
        openOwnOrder(doc);
        Node *node = named(doc, moved);
        QVERIFY(doc.moveNode(node, node->parent(), before));
        QStringList names;
        for (const auto &child : named(doc, "Work")->children())
            names << child->rec.name();
        QCOMPARE(names, work);
        QCOMPARE(doc.isModified(), modified);
        for (int i = 0; i < named(doc, "Work")->childCount(); ++i)
            QCOMPARE(named(doc, "Work")->child(i)->position(), i);
    }

    // Move up and Move down pass one sibling, and only where there is one;
    // in the name order there is never one to pass.
    void shiftsPassOneSibling()
    {
        Document doc;
        openOwnOrder(doc);
        Node *charlie = named(doc, "Charlie");
        QVERIFY(!doc.canShift(charlie, -1));
        QVERIFY(!doc.shiftNode(charlie, -1));
        QVERIFY(!doc.isModified());
        QVERIFY(doc.shiftNode(charlie, 1));
        QVERIFY(doc.shiftNode(charlie, 1));
        QVERIFY(!doc.canShift(charlie, 1));
        QCOMPARE(captionsByLevel(doc.tree()), (QStringList{"Work", " alpha", " Bravo", " Charlie", "Home", " Garden"}));
        QVERIFY(doc.shiftNode(charlie, -1));
        QCOMPARE(charlie->position(), 1);

        Document sorted;
        sorted.open(read(ownOrderFile(), SiblingOrder::ByName), QStringLiteral("/x/own.qvn"));
        QVERIFY(!sorted.canShift(named(sorted, "Bravo"), -1));
        QVERIFY(!sorted.canShift(named(sorted, "Bravo"), 1));
    }

    // In the own order a new node comes right after the one it is made
    // beside, or last inside a notebook; a rename leaves it where it is.
    void addsAndRenamesKeepThePlace()
    {
        Document doc;
        openOwnOrder(doc);
        Node *added = doc.addNumberedNode(named(doc, "Work"), nkNote, named(doc, "Charlie"));
        QCOMPARE(added->position(), 1);
        Node *last = doc.addNumberedNode(named(doc, "Work"), nkNote, nullptr);
        QCOMPARE(last->position(), named(doc, "Work")->childCount() - 1);
        doc.rename(added, QStringLiteral("aaa"));
        QCOMPARE(added->position(), 1);
        // A move into another notebook goes where the drop says.
        QVERIFY(doc.moveNode(named(doc, "Garden"), named(doc, "Work"), 1));
        QCOMPARE(named(doc, "Garden")->position(), 1);
    }

    // A merge of a changed file keeps this side's own order, the other
    // side's additions after it; by name it sorts as always.
    void aMergeKeepsTheOwnOrder_data()
    {
        QTest::addColumn<SiblingOrder>("order");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("own order") << SiblingOrder::AsInFile
                                   << QStringList{"Work", " Bravo", " Charlie", " alpha", "Home", " Garden", " Delta"};
        QTest::newRow("by name") << SiblingOrder::ByName
                                 << QStringList{"Home", " Delta", " Garden", "Work", " alpha", " Bravo", " Charlie"};
    }
    void aMergeKeepsTheOwnOrder()
    {
        QFETCH(SiblingOrder, order);
        QFETCH(QStringList, tree);
        const LoadedNotes base = read(ownOrderFile(), SiblingOrder::AsInFile);
        LoadedNotes ours = read(ownOrderFile(), SiblingOrder::AsInFile);
        Node *work = ours.tree.root()->child(0);
        work->insertChild(0, work->takeChild(2)); // Bravo first
        const LoadedNotes theirs = read(NotesFileBuilder(-1)
                                            .notebook("Work", 0)
                                            .note("Charlie", 1)
                                            .note("alpha", 1)
                                            .note("Bravo", 1)
                                            .notebook("Home", 0)
                                            .note("Garden", 1)
                                            .note("Delta", 1)
                                            .bytes(),
                                        SiblingOrder::AsInFile);
        MergeOptions options;
        options.order = order;
        const MergedNotes merged = mergeNotes(base.tree, ours.tree, nullptr, theirs.tree, options);
        QCOMPARE(captionsByLevel(merged.tree), tree);
    }

    // Turning the own order off sorts at once, and the document is
    // modified only when that changed an order.
    void turningItOffSorts()
    {
        Document doc;
        openOwnOrder(doc);
        doc.setKeepOwnOrder(false);
        QCOMPARE(captionsByLevel(doc.tree()), OwnNameOrder);
        QVERIFY(doc.isModified());

        Document alreadySorted;
        alreadySorted.setKeepOwnOrder(true);
        alreadySorted.open(read(ownOrderFile(), SiblingOrder::ByName), QStringLiteral("/x/own.qvn"));
        alreadySorted.setKeepOwnOrder(false);
        QCOMPARE(captionsByLevel(alreadySorted.tree()), OwnNameOrder);
        QVERIFY(!alreadySorted.isModified());
    }
};

QTEST_GUILESS_MAIN(TestOwnOrder)
#include "test_ownorder.moc"
