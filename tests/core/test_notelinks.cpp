/*
 * Checks that a link finds its note by an identity stored in the target's encoded body, whatever
 * the note's name, place or Id. The helpers put an identity into a node's content and build bodies
 * with a run that points at it. The slots then search a tree both ways, from an identity to its
 * note and to the notes that link to it, also after saving and loading and through a
 * NoteLinkIndex. They share no state: each builds its own content or tree.
 */
#include "document/NotesFile.h"
#include "passes/NoteLinks.h"
#include "passes/NoteSearch.h"

#include "NoteTreeFixture.h"
#include "StructuredBody.h"

#include <QBuffer>
#include <QTest>

using namespace corvanta;
using namespace ::testing;

namespace {

// A body of one paragraph that links to `target` with the text "go".
QByteArray linkingBody(const QUuid &target, const QUuid &own = {})
{
    NoteBody body = NoteBody::empty();
    // `own` is null by default, which stands for a body without an identity; the last row of
    // givingANoteAnIdentity_data() relies on that.
    body.identity = own;
    body.paragraphs[0].items = {TextRun(0, QStringLiteral("see ")), TextRun(4, QStringLiteral("go"), {}, target)};
    return encodeBody(body);
}

// The new identity exists only in the returned content, so that has to be stored back in the node.
// If the content does not decode, the node stays as it was and the result is null.
QUuid giveIdentity(Node *node)
{
    const auto identified = withNoteIdentity(node->Content);
    if (!identified)
        return {};
    node->Content = identified->content;
    return identified->identity;
}

// Keeps the order of the nodes, so comparing the names also checks the order in which notes were
// found.
QStringList names(const std::vector<Node *> &nodes)
{
    QStringList list;
    for (const Node *node : nodes)
        list << node->rec.name();
    return list;
}

} // namespace

class TestNoteLinks : public QObject {
    Q_OBJECT
private slots:
    // A note gets an identity once: asking again keeps it, and its text,
    // styles and paragraphs stay as they were.
    void givingANoteAnIdentity_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("version 1 body") << textBody({"Ann's page", "second"});
        QTest::newRow("never edited") << QByteArray();
        QTest::newRow("plain text") << QByteArray("a text file\nof two lines");
        QTest::newRow("version 2 body without one") << linkingBody(linkedNoteIdentity());
    }
    void givingANoteAnIdentity()
    {
        QFETCH(QByteArray, content);
        const auto identified = withNoteIdentity(content);
        QVERIFY(identified);
        QVERIFY(!identified->identity.isNull());
        QCOMPARE(noteIdentityOf(identified->content), identified->identity);
        NoteBody before = decodeBody(content).body;
        const DecodedBody after = decodeBody(identified->content);
        // Empty content and plain text are turned into a native body too, since only that can
        // carry an identity.
        QCOMPARE(after.source, DecodedBody::Native);
        // The identity is the one difference allowed, so it is copied over before the whole bodies
        // are compared.
        before.identity = identified->identity;
        QVERIFY(after.body == before);

        const auto again = withNoteIdentity(identified->content);
        QVERIFY(again);
        QCOMPARE(again->identity, identified->identity);
        QCOMPARE(again->content, identified->content);
        // Starting again from the old content gives another identity: a caller that drops the
        // returned content loses the identity with it.
        QVERIFY(withNoteIdentity(content)->identity != identified->identity);
    }

    void aBodyThatDoesNotDecodeGetsNoIdentity()
    {
        // The lengths are given because the bytes contain zeros, at which a C string would end.
        QCOMPARE(withNoteIdentity(QByteArray("CVNB\x01\x00\x00\x00 damaged", 16)), std::nullopt);
        QVERIFY(noteIdentityOf(QByteArray("CVNB\x02\x00\x00\x00", 8)).isNull());
        // An intact body without an identity gives null as well, so null does not tell damage from
        // absence.
        QVERIFY(noteIdentityOf(textBody({"x"})).isNull());
    }

    // The link finds its note after both are renamed and moved, and after
    // the notes file is saved and read again; a link to a note that is gone
    // finds nothing.
    void aLinkSurvivesRenamesMovesAndSaving()
    {
        NodeTree tree;
        Node *left = addNode(tree.root(), nkNotebook, "Left");
        Node *right = addNode(tree.root(), nkNotebook, "Right");
        Node *target = addNode(left, nkNote, "Ann", textBody({"Ann's page"}));
        // A second note with the same node Id: Ids do not tell notes apart.
        addNode(left, nkNote, "Twin", textBody({"twin"}))->rec.Id = target->rec.Id;
        const QUuid identity = giveIdentity(target);
        Node *source = addNode(right, nkNote, "Plans", linkingBody(identity));

        QCOMPARE(findNoteByIdentity(tree, identity), target);
        target->rec.setName(QStringLiteral("Ann Smith"));
        source->rec.setName(QStringLiteral("Plans for May"));
        // The node itself moves from one parent to the other and is not copied, so `target` stays
        // valid and can be compared by pointer below.
        right->appendChild(left->takeChild(target->position()));
        left->appendChild(right->takeChild(source->position()));
        QCOMPARE(findNoteByIdentity(tree, identity), target);
        QCOMPARE(names(notesLinkingTo(tree, identity)), QStringList{QStringLiteral("Plans for May")});

        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QVERIFY(writeNotes(file, tree, nullptr));
        // Closing and reopening the buffer puts the reading position back at the start.
        file.close();
        file.open(QIODevice::ReadOnly);
        const LoadedNotes loaded = readNotes(file, file.size());
        QVERIFY(!loaded.error);
        // The loaded tree has nodes of its own, so the note is checked by name and not against
        // `target`.
        const Node *found = findNoteByIdentity(loaded.tree, identity);
        QVERIFY(found);
        QCOMPARE(found->rec.name(), QStringLiteral("Ann Smith"));
        QCOMPARE(names(notesLinkingTo(loaded.tree, identity)), QStringList{QStringLiteral("Plans for May")});

        QCOMPARE(findNoteByIdentity(tree, QUuid::createUuid()), nullptr);
        // "Twin" has no identity; a null one must not match it.
        QCOMPARE(findNoteByIdentity(tree, QUuid()), nullptr);
    }

    // Backlinks: each note that links, once, in the tree's walk; not a note
    // that only names the identity in its text, nor one that does not decode.
    void backlinks()
    {
        NodeTree tree;
        const QUuid identity = linkedNoteIdentity();
        Node *target = addNode(tree.root(), nkNote, "Ann", encodeBody([&] {
                                   NoteBody body = NoteBody::empty();
                                   body.identity = identity;
                                   return body;
                               }()));
        Node *book = addNode(tree.root(), nkNotebook, "Book");
        addNode(book, nkNote, "First", linkingBody(identity));
        NoteBody twice = decodeBody(linkingBody(identity)).body;
        twice.paragraphs.push_back(twice.paragraphs[0]);
        addNode(book, nkNote, "Twice", encodeBody(twice));
        addNode(book, nkNote, "Elsewhere", linkingBody(QUuid::createUuid()));
        // The identity appears here spelt out and as its 16 raw bytes, one character each, but in
        // text and not as the target of a run.
        addNode(book, nkNote, "Mentions", textBody({identity.toString(), QString::fromLatin1(identity.toRfc4122())}));
        QByteArray damaged = linkingBody(identity);
        // One byte after the end of a complete body is enough to make it undecodable.
        damaged.append('x');
        addNode(book, nkNote, "Damaged", damaged);
        // Its content holds a real link, but only notes are listed, not notebooks.
        addNode(book, nkNotebook, "A notebook", linkingBody(identity));
        addNode(tree.root(), nkNote, "Structured", encodeBody(structuredBody()));

        const QStringList expected{QStringLiteral("First"), QStringLiteral("Twice"), QStringLiteral("Structured")};
        QCOMPARE(names(notesLinkingTo(tree, identity)), expected);
        QVERIFY(notesLinkingTo(tree, QUuid()).empty());

        // The index is built once from the tree and must give the same answers, in the same order,
        // as the functions that walk it.
        const NoteLinkIndex index(tree);
        QCOMPARE(index.find(identity), target);
        QCOMPARE(names(index.linksTo(identity)), expected);
        QCOMPARE(index.find(QUuid::createUuid()), nullptr);
        QCOMPARE(index.find(structuredBody().identity)->rec.name(), QStringLiteral("Structured"));
    }
};

QTEST_GUILESS_MAIN(TestNoteLinks)
#include "test_notelinks.moc"
