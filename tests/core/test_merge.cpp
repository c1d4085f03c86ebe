/*
 * Exercises the three-way merge of notes trees and note bodies by comparing the merged tree, its
 * summary and its focus node with what the edits call for. Small cases are written as outlines,
 * which treeOf turns into trees and outlineOf turns back into text. The random test grows a base
 * tree, edits two copies of it while an EditScript records what was done, and then holds the merge
 * against both scripts. Two more tests build a very wide and a very deep tree to bound time and
 * stack use, and the last merges encoded bodies directly.
 */
#include "MergeFixtures.h"

#include "document/NotesFile.h"
#include "merge/BodyMerge.h"
#include "merge/TreeMerge.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <set>

using namespace corvanta;
using namespace testing;

namespace {

// The label shows up in the name of a kept copy, as in "Plan (changed elsewhere, D)". The expected
// outlines and the code that strips this suffix spell it out, so they have to change with it.
const MergeOptions Options{QStringLiteral("D")};

// Comparing written bytes covers whatever writeNotes stores, including fields an outline does not
// show. A null focus is accepted and used for plain comparisons.
QByteArray fileBytes(const NodeTree &tree, const Node *focus)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeNotes(buffer, tree, focus);
    return buffer.data();
}

// The three parsed trees are destroyed on return, so the callers rely on the result holding no
// pointers into them. With a null focus, only the tree and the summary are of interest here.
MergedNotes mergeOutlines(const QString &base, const QString &ours, const QString &theirs)
{
    const NodeTree b = treeOf(base);
    const NodeTree o = treeOf(ours);
    const NodeTree t = treeOf(theirs);
    return mergeNotes(b, o, nullptr, t, Options);
}

} // namespace

class TestMerge : public QObject {
    Q_OBJECT

private slots:
    void mergesBothSides_data();
    void mergesBothSides();
    // Both tests run on the same rows. The swapped test leaves the "merged" column unread, since
    // it compares two merges with each other.
    void sameResultWhicheverSideIsOurs_data() { mergesBothSides_data(); }
    void sameResultWhicheverSideIsOurs();
    void summarySaysWhereToLook();
    void focusFollowsOursNode();
    void randomEditsOfBothSidesAreKept();
    void manyNodesOfOneNameMergeInBoundedTime();
    void deeplyNestedTreesMergeWithoutRecursion();
    void bodiesWithAttachmentsAndTablesMergeOrKeepBoth();
};

// In the outlines a line is one node: "B:" a notebook, "N:" a note, two spaces of indent for a
// level. "#7" gives an Id, the text after "=" is the body with "/" between paragraphs, and a
// leading "!" marks a body that does not decode.
void TestMerge::mergesBothSides_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("merged");

    const QString base = "B:Work\n  N:Plan = a/b/c\n  N:Todo = x\n";
    // Each side edits a different note, so both edits go in whole and no body has to be merged by
    // paragraph.
    QTest::newRow("different notes") << base << "B:Work\n  N:Plan = a2/b/c\n  N:Todo = x\n"
                                     << "B:Work\n  N:Plan = a/b/c\n  N:Todo = x2\n"
                                     << "B:Work\n  N:Plan = a2/b/c\n  N:Todo = x2\n";
    QTest::newRow("one note, other paragraphs") << base << "B:Work\n  N:Plan = a2/b/c\n  N:Todo = x\n"
                                                << "B:Work\n  N:Plan = a/b/c2\n  N:Todo = x\n"
                                                << "B:Work\n  N:Plan = a2/b/c2\n  N:Todo = x\n";
    // The edits b to b2 and c to c2 touch paragraphs with no unchanged one between them. That must
    // still merge cleanly to a/b2/c2 and not count as a conflict.
    QTest::newRow("one note, neighbouring paragraphs") << base << "B:Work\n  N:Plan = a/b2/c\n  N:Todo = x\n"
                                                       << "B:Work\n  N:Plan = a/b/c2\n  N:Todo = x\n"
                                                       << "B:Work\n  N:Plan = a/b2/c2\n  N:Todo = x\n";
    // Ours inserts before the first paragraph and theirs after the last, so positions shift: "a"
    // is paragraph 0 in the base and 1 in ours. Paragraphs therefore cannot be paired by index.
    QTest::newRow("paragraphs added on both sides") << base << "B:Work\n  N:Plan = o/a/b/c\n  N:Todo = x\n"
                                                    << "B:Work\n  N:Plan = a/b/c/t\n  N:Todo = x\n"
                                                    << "B:Work\n  N:Plan = o/a/b/c/t\n  N:Todo = x\n";
    // Paragraph b became "mine" on one side and "yours" on the other, so no single body holds
    // both. Ours keeps the name, and theirs is kept whole as a second note beside it.
    QTest::newRow("one paragraph edited on both sides")
        << base << "B:Work\n  N:Plan = a/mine/c\n  N:Todo = x\n"
        << "B:Work\n  N:Plan = a/yours/c\n  N:Todo = x\n"
        << "B:Work\n  N:Plan = a/mine/c\n  N:Plan (changed elsewhere, D) = a/yours/c\n  N:Todo = x\n";
    // Equal edits are no conflict: the result has one note and no copy.
    QTest::newRow("the same edit on both sides") << base << "B:Work\n  N:Plan = a/same/c\n  N:Todo = x\n"
                                                 << "B:Work\n  N:Plan = a/same/c\n  N:Todo = x\n"
                                                 << "B:Work\n  N:Plan = a/same/c\n  N:Todo = x\n";
    // Such a body cannot be split into paragraphs, so two different edits of it are kept as two
    // whole notes, even though the rest of the merge works as usual.
    QTest::newRow("a body that does not decode, edited on both sides")
        << "N:Raw = !base"
        << "N:Raw = !mine"
        << "N:Raw = !yours"
        << "N:Raw = !mine\nN:Raw (changed elsewhere, D) = !yours\n";
    QTest::newRow("renamed on one side, edited on the other") << base << "B:Work\n  N:Plan = a/b/c\n  N:Tasks = x\n"
                                                              << "B:Work\n  N:Plan = a/b/c\n  N:Todo = x2\n"
                                                              << "B:Work\n  N:Plan = a/b/c\n  N:Tasks = x2\n";
    // Ours changed both name and body, which leaves Id 7 as what the three versions share. The new
    // name then comes from ours and the paragraphs from both.
    QTest::newRow("renamed and edited with its Id, edited on the other") << "B:Work\n  N#7:Plan = a/b/c\n"
                                                                         << "B:Work\n  N#7:Goals = a/b2/c\n"
                                                                         << "B:Work\n  N#7:Plan = a/b/c2\n"
                                                                         << "B:Work\n  N#7:Goals = a/b2/c2\n";
    // Place and body are merged apart from each other: the notebook comes from ours and the text
    // a2 from theirs.
    QTest::newRow("moved on one side, edited on the other") << "B:Home\nB:Work\n  N:Plan = a\n"
                                                            << "B:Home\n  N:Plan = a\nB:Work\n"
                                                            << "B:Home\nB:Work\n  N:Plan = a2\n"
                                                            << "B:Home\n  N:Plan = a2\nB:Work\n";
    QTest::newRow("notebook renamed, its note edited") << base << "B:Office\n  N:Plan = a/b/c\n  N:Todo = x\n"
                                                       << "B:Work\n  N:Plan = a/b/c\n  N:Todo = x2\n"
                                                       << "B:Office\n  N:Plan = a/b/c\n  N:Todo = x2\n";
    QTest::newRow("removed on one side, untouched on the other") << base << "B:Work\n  N:Plan = a/b/c\n"
                                                                 << base << "B:Work\n  N:Plan = a/b/c\n";
    QTest::newRow("removed on one side, edited on the other") << base << "B:Work\n  N:Plan = a/b/c\n"
                                                              << "B:Work\n  N:Plan = a/b/c\n  N:Todo = x2\n"
                                                              << "B:Work\n  N:Plan = a/b/c\n  N:Todo = x2\n";
    QTest::newRow("notebook removed, a note added to it on the other side")
        << base << ""
        << "B:Work\n  N:New = n\n  N:Plan = a/b/c\n  N:Todo = x\n"
        << "B:Work\n  N:New = n\n";
    QTest::newRow("notes added on both sides")
        << base << "B:Work\n  N:Mine = m\n  N:Plan = a/b/c\n  N:Todo = x\n"
        << "B:Work\n  N:Plan = a/b/c\n  N:Todo = x\n  N:Yours = y\n"
        << "B:Work\n  N:Mine = m\n  N:Plan = a/b/c\n  N:Todo = x\n  N:Yours = y\n";
    // New is missing from the base, so the two additions have to be paired with each other.
    // Otherwise the result would hold the note twice.
    QTest::newRow("the same note added on both sides")
        << base << "B:Work\n  N:New = n\n  N:Plan = a/b/c\n  N:Todo = x\n"
        << "B:Work\n  N:New = n\n  N:Plan = a/b/c\n  N:Todo = x\n"
        << "B:Work\n  N:New = n\n  N:Plan = a/b/c\n  N:Todo = x\n";
    // Two siblings share a name and each side edits a different one. First must pair with first
    // and second with second, which gives one1 and two2; crossed pairs would show up as conflicts
    // or mixed bodies.
    QTest::newRow("notes of one name, each edited on one side") << "B:Work\n  N:Note = one\n  N:Note = two\n"
                                                                << "B:Work\n  N:Note = one\n  N:Note = two2\n"
                                                                << "B:Work\n  N:Note = one1\n  N:Note = two\n"
                                                                << "B:Work\n  N:Note = one1\n  N:Note = two2\n";
    // Ours puts B under A and theirs puts A under B. Applying both would make each notebook its
    // own ancestor, so the move made by ours stands and the other is dropped.
    QTest::newRow("moves that would make a loop") << "B:A\nB:B\n"
                                                  << "B:A\n  B:B\n"
                                                  << "B:B\n  B:A\n"
                                                  << "B:A\n  B:B\n";
}

void TestMerge::mergesBothSides()
{
    QFETCH(QString, base);
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(QString, merged);
    // The expected outline also goes through treeOf and outlineOf, so differences of notation
    // alone, such as a missing last line break, do not fail the test.
    QCOMPARE(outlineOf(mergeOutlines(base, ours, theirs).tree), outlineOf(treeOf(merged)));
}

// Swapping the sides gives the same notes; only which one is the copy changes.
void TestMerge::sameResultWhicheverSideIsOurs()
{
    QFETCH(QString, base);
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    // The row is picked out by the word "loop" in its tag. Renaming the tag would let it into this
    // test, where the two orders keep different moves.
    if (QString(QTest::currentDataTag()).contains(QLatin1String("loop")))
        QSKIP("where both sides move differently, ours wins");
    // A multiset ignores the order of siblings but still counts duplicates. An entry joins depth,
    // name, body and the parent's name. The copy suffix is dropped because a conflict labels a
    // different version in each order, while the two bodies are the same.
    const auto notes = [](const NodeTree &tree) {
        std::multiset<QString> all;
        tree.forEachWithDepth([&all](Node *node, int depth) {
            const QString name = node->rec.name().remove(QLatin1String(" (changed elsewhere, D)"));
            all.insert(QString::number(depth) + name + bodyOutline(node->Content) + node->parent()->rec.name());
        });
        return all;
    };
    QCOMPARE(notes(mergeOutlines(base, ours, theirs).tree), notes(mergeOutlines(base, theirs, ours).tree));
}

void TestMerge::summarySaysWhereToLook()
{
    // D is equal in the three versions and is not counted. Ours' own edit of A adds nothing
    // either: the count is of what theirs did. A alone is in conflict, so it counts once as a
    // change and once as a copy.
    const MergedNotes merged =
        mergeOutlines("N#1:A = a\nN#2:B = b\nN#3:C = c\nN#4:D = d\n", "N#1:A = a1\nN#2:B = b\nN#3:C = c\nN#4:D = d\n",
                      "N#1:A = a2\nN#2:B = b2\nN#4:D = d\nN#5:E = e\n");
    QCOMPARE(merged.summary.changedElsewhere, 4); // A edited, B edited, C removed, E added
    QCOMPARE(merged.summary.copiesKept, 1);
    QCOMPARE(merged.summary.copyNames, QStringList{"A (changed elsewhere, D)"});
    QCOMPARE(merged.summary.text(), QString("4 notes changed elsewhere, 1 kept as a copy"));
}

void TestMerge::focusFollowsOursNode()
{
    const NodeTree base = treeOf("B:Work\n  N:Plan = a\n");
    const NodeTree ours = treeOf("B:Work\n  N:Plan = a\n");
    const NodeTree theirs = treeOf("B:Work\n  N:Aims = a\n  N:Plan = a2\n");
    // Plan is child 0 of its notebook in ours, but Aims sorts before it once merged. The focus
    // must therefore follow the node and not its index, and the body a2 shows that it points at
    // the merged node.
    const Node *focus = ours.first()->child(0);
    const MergedNotes merged = mergeNotes(base, ours, focus, theirs, Options);
    QVERIFY(merged.focus);
    QCOMPARE(merged.focus->rec.name(), QString("Plan"));
    QCOMPARE(bodyOutline(merged.focus->Content), QString("a2"));
}

namespace {

// A random document whose nodes each carry an Id of their own, and edits of
// one side on a copy of it, remembered so that the merge can be checked.
struct EditScript {
    QString prefix; // "o" or "t": every text the side writes starts so
    // These hold Ids. touched also takes in the added notes and is the union of the others, so one
    // lookup tells whether a side did anything to a node.
    std::set<int> touched, moved, renamed, edited, removed;
    // Ids are stored and not pointers, because the checks look the nodes up in other trees than
    // the one that was edited.
    std::vector<std::pair<int, int>> moves; // node, new parent
    std::vector<std::pair<int, QString>> renames;
    std::vector<QString> texts;                 // paragraphs and names written
    std::vector<std::pair<int, int>> additions; // node, parent
};

// Kept copies are passed over by their name, so the result is the node itself and not the other
// version beside it. Returns null when no node has the Id, which the callers use to check
// removals.
Node *nodeWithId(const NodeTree &tree, int id)
{
    Node *found = nullptr;
    tree.forEach([&](Node *node) {
        if (node->rec.Id == id && !node->rec.name().contains(QLatin1String("changed elsewhere")))
            found = node;
    });
    return found;
}

NodeTree randomDocument(QRandomGenerator &random, int &nextId)
{
    NodeTree tree;
    // The root is the first possible parent and each placed notebook joins the list, so nesting
    // depth comes out at random. Notes never join it and so get no children.
    std::vector<Node *> notebooks{tree.root()};
    const int count = random.bounded(5, 30);
    for (int i = 0; i < count; ++i) {
        Node *parent = notebooks[size_t(random.bounded(int(notebooks.size())))];
        auto node = std::make_unique<Node>();
        node->rec.Id = ++nextId;
        // bounded(3) gives 0, 1 or 2, so about two nodes in three are notes.
        const bool note = random.bounded(3) > 0;
        node->rec.Kind = note ? nkNote : nkNotebook;
        // Names repeat now and then, as they may in a notes file.
        node->rec.setName(QStringLiteral("n%1").arg(random.bounded(count)));
        if (note) {
            // One to five paragraphs, since the upper bound is exclusive. Their texts start with
            // "p", which randomEdits relies on to tell them from paragraphs a side wrote.
            QStringList paragraphs;
            for (int p = random.bounded(1, 6); p > 0; --p)
                paragraphs << QStringLiteral("p%1").arg(random.bounded(1000));
            node->Content = paragraphsBody(paragraphs);
        }
        // After the move `node` is empty, so the returned pointer is the one to keep for later
        // children.
        Node *placed = parent->appendChild(std::move(node));
        if (!note)
            notebooks.push_back(placed);
    }
    // appendChild adds at the end, so the siblings are put in order once here. The edits later
    // sort again after they add, move or rename.
    tree.sortAll();
    return tree;
}

// Makes one to five attempts at an edit and records those that take effect. An attempt whose pick
// does not fit, such as removing a notebook, changes nothing and is not repeated.
void randomEdits(QRandomGenerator &random, NodeTree &tree, EditScript &script, int &nextId)
{
    for (int e = random.bounded(1, 6); e > 0; --e) {
        // Collected anew for each edit, since the one before may have destroyed a node and left an
        // old pointer dangling. The root is always a possible target, so a note can be added at
        // the top level.
        std::vector<Node *> all, notebooks{tree.root()};
        tree.forEach([&](Node *node) {
            all.push_back(node);
            if (!node->rec.isNote())
                notebooks.push_back(node);
        });
        if (all.empty())
            return;
        Node *node = all[size_t(random.bounded(int(all.size())))];
        const int id = node->rec.Id;
        // The caller shares nextId between document and both sides, so a number is used once:
        // after 12 the side "o" writes "o13". The number is spent even if the edit then does
        // nothing.
        const QString text = QStringLiteral("%1%2").arg(script.prefix).arg(++nextId);
        switch (random.bounded(5)) {
        case 0: { // add a note
            Node *parent = notebooks[size_t(random.bounded(int(notebooks.size())))];
            auto added = std::make_unique<Node>();
            added->rec.Kind = nkNote;
            added->rec.Id = nextId;
            added->rec.setName(text);
            added->Content = paragraphsBody({text});
            script.additions.emplace_back(nextId, parent->rec.Id);
            script.texts.push_back(text);
            // Marking the new note as touched keeps a later removal by this side away from it, as
            // its text is expected in the merge.
            script.touched.insert(nextId);
            parent->appendChild(std::move(added));
            parent->sortChildren();
            break;
        }
        case 1: // remove a note nothing lies under
            // A note this side already touched is left alone. Removing it would take away a text,
            // name or place that the script promises and checkKept looks for.
            if (!node->rec.isNote() || node->childCount() > 0 || script.touched.count(id))
                break;
            script.removed.insert(id);
            script.touched.insert(id);
            // The node handed back is dropped, which destroys it. Nothing may use `node` after
            // this, so its Id was copied beforehand.
            node->parent()->takeChild(node->position());
            break;
        case 2: // rename
            // One rename for each node and side: checkKept compares the final name with every
            // recorded one, so a second rename would make the first record false.
            if (script.renamed.count(id))
                break;
            node->rec.setName(text);
            node->parent()->sortChildren();
            script.renames.emplace_back(id, text);
            script.renamed.insert(id);
            script.touched.insert(id);
            break;
        case 3: { // move into another notebook
            Node *target = notebooks[size_t(random.bounded(int(notebooks.size())))];
            // Climbs from the target to the root. Meeting the node on the way means the target is
            // the node itself or lies beneath it, and moving there would cut the subtree off from
            // the tree.
            bool inside = false;
            for (const Node *up = target; up; up = up->parent())
                inside = inside || up == node;
            if (inside || target == node->parent() || script.moved.count(id))
                break;
            // Here the detached node is handed straight on, so it keeps its Id, body and children.
            target->appendChild(node->parent()->takeChild(node->position()));
            target->sortChildren();
            script.moves.emplace_back(id, target->rec.Id);
            script.moved.insert(id);
            script.touched.insert(id);
            break;
        }
        default: { // change or add a paragraph
            if (!node->rec.isNote())
                break;
            DecodedBody decoded = decodeBody(node->Content);
            auto &paragraphs = decoded.body.paragraphs;
            Paragraph p;
            p.appendRun(0, text);
            // The range includes the size itself, which stands for a place after the last
            // paragraph. With three paragraphs `at` is 0 to 3.
            const int at = random.bounded(int(paragraphs.size()) + 1);
            // A paragraph this side wrote stays: its text is checked for.
            const auto written = [&paragraphs](int i) {
                return std::get<TextRun>(paragraphs[size_t(i)].items.front()).text.front() != u'p';
            };
            // The bounds test has to come first, as the other two need a paragraph at that index.
            // If the paragraph was written by this side, the new one goes in before it.
            if (at < int(paragraphs.size()) && random.bounded(2) && !written(at))
                paragraphs[size_t(at)] = p;
            else
                paragraphs.insert(paragraphs.begin() + at, p);
            node->Content = encodeBody(decoded.body);
            script.edited.insert(id);
            script.touched.insert(id);
            script.texts.push_back(text);
            break;
        }
        }
    }
}

// Whether moving `id` under `parentId` goes into its own subtree as the other side has it.
bool makesLoop(const NodeTree &otherTree, int id, int parentId)
{
    bool loop = false;
    // The climb starts at the new parent as the other side has it, so a parent equal to the node
    // counts too. If the other side lacks that parent, the start is null and there is no loop.
    for (const Node *up = nodeWithId(otherTree, parentId); up; up = up->parent())
        loop = loop || up->rec.Id == id;
    return loop;
}

// One such move is enough to let the two merge orders differ, so the random test uses this to
// leave out the comparison of both orders.
bool anyMakesLoop(const NodeTree &otherTree, const EditScript &side)
{
    bool loop = false;
    for (const auto &[id, parentId] : side.moves)
        loop = loop || makesLoop(otherTree, id, parentId);
    return loop;
}

// Every edit of `side` is in the merged tree, as far as `other` left room for it.
void checkKept(const NodeTree &merged, const NodeTree &otherTree, const EditScript &side, const EditScript &other)
{
    // Names and bodies are joined into one string, so a text counts as kept wherever it ended up,
    // be it in the node or in a copy beside it.
    QString all;
    merged.forEach([&all](Node *node) { all += node->rec.name() + u'|' + bodyOutline(node->Content) + u'|'; });
    for (const QString &text : side.texts)
        QVERIFY2(all.contains(text), qPrintable(text));
    for (const auto &[id, parentId] : side.additions) {
        const Node *node = nodeWithId(merged, id);
        QVERIFY2(node, qPrintable(QString::number(id)));
        // The recorded parent is where the note was added. If the same side moved it afterwards,
        // the check of the moves covers its final place.
        if (!side.moved.count(id))
            QCOMPARE(node->parent()->rec.Id, parentId);
    }
    for (const int id : side.removed) {
        // If the other side touched the note, its change may bring the note back, so absence is
        // required only where it did nothing.
        if (!other.touched.count(id))
            QVERIFY2(!nodeWithId(merged, id), qPrintable(QString::number(id)));
    }
    // A node renamed differently on both sides keeps ours' name.
    for (const auto &[id, name] : side.renames) {
        // A removal by the other side is not an exception: a renamed node must still be there
        // under its new name.
        if (!other.renamed.count(id)) {
            QVERIFY2(nodeWithId(merged, id), qPrintable(name));
            QCOMPARE(nodeWithId(merged, id)->rec.name(), name);
        }
    }
    for (const auto &[id, parentId] : side.moves) {
        // The place is left unchecked where the other side moved the node too, where its tree
        // would turn the move into a loop, or where it removed the node.
        if (other.moved.count(id) || makesLoop(otherTree, id, parentId) || other.removed.count(id))
            continue;
        const Node *node = nodeWithId(merged, id);
        QVERIFY(node);
        QCOMPARE(node->parent()->rec.Id, parentId);
    }
}

} // namespace

void TestMerge::randomEditsOfBothSidesAreKept()
{
    // The seed fixes the document and both sets of edits, so the number printed on a failure is
    // enough to repeat the case. Adding or reordering a random call changes what each seed stands
    // for.
    for (quint32 seed = 1; seed <= 1000; ++seed) {
        QRandomGenerator random(seed);
        int nextId = 0;
        const NodeTree base = randomDocument(random, nextId);
        // Merging a document with itself must change nothing, down to the written bytes.
        QCOMPARE(fileBytes(mergeNotes(base, base, nullptr, base, Options).tree, nullptr), fileBytes(base, nullptr));

        NodeTree ours = copyTree(base);
        NodeTree theirs = copyTree(base);
        EditScript oursScript, theirsScript;
        oursScript.prefix = "o";
        theirsScript.prefix = "t";
        randomEdits(random, ours, oursScript, nextId);
        randomEdits(random, theirs, theirsScript, nextId);
        const MergedNotes merged = mergeNotes(base, ours, nullptr, theirs, Options);
        const MergedNotes swapped = mergeNotes(base, theirs, nullptr, ours, Options);
        checkKept(merged.tree, theirs, oursScript, theirsScript);
        checkKept(merged.tree, ours, theirsScript, oursScript);
        // A failed check inside checkKept returns only from checkKept. The failure is looked up
        // here to print the four trees once and then stop before the next seed.
        if (QTest::currentTestFailed())
            qWarning("seed %u:\nbase\n%s\nours\n%s\ntheirs\n%s\nmerged\n%s", seed, qPrintable(outlineOf(base)),
                     qPrintable(outlineOf(ours)), qPrintable(outlineOf(theirs)), qPrintable(outlineOf(merged.tree)));
        if (QTest::currentTestFailed())
            return;
        // Also true when both sides happened to move a node to the same place. That only skips a
        // comparison which would have held.
        bool bothMovedOrRenamed = false;
        for (const int id : oursScript.moved)
            bothMovedOrRenamed = bothMovedOrRenamed || theirsScript.moved.count(id);
        for (const int id : oursScript.renamed)
            bothMovedOrRenamed = bothMovedOrRenamed || theirsScript.renamed.count(id);
        // Where both sides moved or renamed one node differently, or their
        // moves make a loop, ours wins; elsewhere the sides are alike.
        if (!bothMovedOrRenamed && !anyMakesLoop(theirs, oursScript) && !anyMakesLoop(ours, theirsScript)) {
            // Ids take the place of the parent's name here, because names repeat in random
            // documents and two different places could look alike.
            const auto canonical = [](const NodeTree &tree) {
                std::multiset<QString> all;
                tree.forEachWithDepth([&all](Node *node, int depth) {
                    all.insert(QString::number(depth) + u'|' + QString::number(node->parent()->rec.Id) + u'|' +
                               QString::number(node->rec.Id) + u'|' +
                               node->rec.name().remove(QLatin1String(" (changed elsewhere, D)")) + u'|' +
                               bodyOutline(node->Content));
                });
                return all;
            };
            QVERIFY2(canonical(merged.tree) == canonical(swapped.tree),
                     qPrintable(QStringLiteral("seed %1:\nbase\n%2\nours\n%3\ntheirs\n%4\nmerged\n%5\nswapped\n%6")
                                    .arg(seed)
                                    .arg(outlineOf(base), outlineOf(ours), outlineOf(theirs), outlineOf(merged.tree),
                                         outlineOf(swapped.tree))));
        }
    }
}

// A crafted file of many nodes alike: the matching pairs them in one pass,
// never each against each.
void TestMerge::manyNodesOfOneNameMergeInBoundedTime()
{
    const int count = 200000;
    NodeTree base;
    for (int i = 0; i < count; ++i) {
        auto node = std::make_unique<Node>();
        node->rec.Kind = nkNote;
        node->rec.setName(QStringLiteral("Note"));
        // Bodies repeat every seven nodes and the names are equal, so neither singles out a node;
        // its place among its siblings has to help.
        node->Content = QByteArray::number(i % 7);
        base.root()->appendChild(std::move(node));
    }
    NodeTree ours = copyTree(base);
    NodeTree theirs = copyTree(base);
    // The sides edit nodes 10 and 199,990, which are far apart. A pairing shifted by even one node
    // would show as copies, a different count or an edit at the wrong index.
    ours.root()->child(10)->Content = "mine";
    theirs.root()->child(count - 10)->Content = "yours";
    QElapsedTimer timer;
    timer.start();
    const MergedNotes merged = mergeNotes(base, ours, nullptr, theirs, Options);
    // The five seconds cover the merge alone, as the timer starts after the trees are built and
    // copied.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(merged.tree.nodeCount(), count);
    QCOMPARE(merged.summary.copiesKept, 0);
    QCOMPARE(merged.tree.root()->child(10)->Content, QByteArray("mine"));
    QCOMPARE(merged.tree.root()->child(count - 10)->Content, QByteArray("yours"));
}

// A crafted file nested 100,000 deep: every pass of the merge is a loop, so
// none runs out of stack.
void TestMerge::deeplyNestedTreesMergeWithoutRecursion()
{
    const int depth = 100000;
    NodeTree base;
    Node *parent = base.root();
    for (int i = 0; i < depth; ++i) {
        auto node = std::make_unique<Node>();
        // Only the innermost node, at i = 99,999, is a note; it is the one that gets a body below.
        node->rec.Kind = i + 1 == depth ? nkNote : nkNotebook;
        node->rec.setName(QStringLiteral("Level"));
        parent = parent->appendChild(std::move(node));
    }
    NodeTree ours = copyTree(base);
    NodeTree theirs = copyTree(base);
    // The sides change opposite ends of the chain, so the merge has to carry pairing and edits
    // through the whole depth. Copying and destroying these trees go equally deep.
    ours.root()->child(0)->rec.setName(QStringLiteral("Top"));
    Node *deepest = theirs.root();
    while (deepest->childCount() > 0)
        deepest = deepest->child(0);
    deepest->Content = "deep";
    const MergedNotes merged = mergeNotes(base, ours, nullptr, theirs, Options);
    QCOMPARE(merged.tree.nodeCount(), depth);
    QCOMPARE(merged.tree.first()->rec.name(), QString("Top"));
    const Node *last = merged.tree.root();
    while (last->childCount() > 0)
        last = last->child(0);
    QCOMPARE(last->Content, QByteArray("deep"));
}

namespace {

// Two paragraphs, the first with an attached file after its text; with
// `table`, the two are the cells of a table of one row.
QByteArray twoParagraphs(const char *first, const char *second, bool table)
{
    // The text run comes first and the attachment second, an order that textOf and the attachment
    // check below both depend on.
    NoteBody body;
    body.paragraphs = {Paragraph(paLeft,
                                 {TextRun{0, QString::fromLatin1(first)},
                                  Attachment{QStringLiteral("a.bin"), QByteArray("\x01\x02")}}),
                       Paragraph(paLeft, {TextRun{0, QString::fromLatin1(second)}})};
    if (table) {
        // One row of two columns gives cells 0 and 1. A paragraph belongs to the table by the
        // index of its block, here 0, and by its cell number.
        TableFormat format;
        format.columns = 2;
        format.columnWidths = {0, 0};
        body.blocks = {format};
        for (int cell = 0; cell < 2; ++cell) {
            body.paragraphs[size_t(cell)].block = 0;
            body.paragraphs[size_t(cell)].cell = cell;
        }
    }
    return encodeBody(body);
}

// The paragraph must have an item and the first must be a text run; std::get throws on another
// kind.
QString textOf(const Paragraph &paragraph)
{
    return std::get<TextRun>(paragraph.items.front()).text;
}

} // namespace

// Notes with attached files and tables merge paragraph by paragraph; where
// one side changed a table's shape there is no merge, and the caller keeps
// both sides.
void TestMerge::bodiesWithAttachmentsAndTablesMergeOrKeepBoth()
{
    for (const bool table : {false, true}) {
        const std::optional<QByteArray> merged = mergeBodies(
            twoParagraphs("a", "b", table), twoParagraphs("a2", "b", table), twoParagraphs("a", "b2", table));
        // An empty optional means that the bodies could not be merged, which is a failure for
        // these edits.
        QVERIFY(merged);
        const DecodedBody decoded = decodeBody(*merged);
        QVERIFY(decoded.ok());
        QCOMPARE(textOf(decoded.body.paragraphs.at(0)), QStringLiteral("a2"));
        QCOMPARE(textOf(decoded.body.paragraphs.at(1)), QStringLiteral("b2"));
        // Ours edited the text beside the attachment, so its paragraph was replaced; the file's
        // bytes must come along.
        QCOMPARE(std::get<Attachment>(decoded.body.paragraphs[0].items.at(1)).data, QByteArray("\x01\x02"));
        QCOMPARE(decoded.body.blocks.size(), table ? size_t(1) : size_t(0));
    }
    // Ours turned the two paragraphs into table cells while theirs edited the first, so the result
    // must be an empty optional.
    QVERIFY(
        !mergeBodies(twoParagraphs("a", "b", false), twoParagraphs("a", "b", true), twoParagraphs("a2", "b", false)));
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMerge)
#include "test_merge.moc"
