// Recovery copies: where they go, what they say about the notes file, whose
// they are when several instances run, and a snapshot that shares the
// bodies instead of copying them.

#include "document/RecoveryCopy.h"
#include "NotesFileBuilder.h"
#include "RecoveryOwner.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace corvanta;

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void copyRoundTripsAndDescribesTheFile()
    {
        const QString notes = m_dir.filePath(QStringLiteral("a/notes.qvn"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("a")));
        const QByteArray bytes = testing::NotesFileBuilder(0).notebook("A", 0).note("x", 1, "body").bytes();
        testing::writeFile(notes, bytes);
        LoadedNotes loaded = readNotesFile(notes);
        RecoveryStore store(folder());
        QVERIFY(!store.ownCopy(notes));
        QString error;
        QVERIFY2(store.write(notes, loaded.tree, loaded.focus, &error), qPrintable(error));
        const auto info = store.ownCopy(notes);
        QVERIFY(info);
        QCOMPARE(info->notesFile, notes);
        QCOMPARE(info->fileSize, bytes.size());
        QVERIFY(qAbs(info->made.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QVERIFY(!RecoveryStore::fileChangedSince(*info));
        QCOMPARE(testing::readFile(info->copyPath), bytes);
        QCOMPARE(testing::readFile(notes), bytes); // the notes file is never touched

        testing::writeFile(notes, bytes + "changed");
        QVERIFY(RecoveryStore::fileChangedSince(*info));
        store.remove(notes);
        QVERIFY(!store.ownCopy(notes));
        QVERIFY(!QFileInfo::exists(info->copyPath));
    }

    // Two files of the same name in different folders, and the untitled
    // document, each have their own copy.
    void copiesNeverMeet()
    {
        RecoveryStore store(folder());
        const QStringList names{QStringLiteral("/one/notes.qvn"), QStringLiteral("/two/notes.qvn"),
                                QStringLiteral("untitled.qvn")};
        QSet<QString> paths;
        QString error;
        for (const QString &name : names)
            paths.insert(store.claim(name, &error));
        QCOMPARE(paths.size(), names.size());
        NodeTree tree;
        QVERIFY(store.write(names[0], tree, nullptr, &error));
        QVERIFY(store.ownCopy(names[0]));
        QVERIFY(!store.ownCopy(names[1]));
        RecoveryStore later(folder());
        store = RecoveryStore(folder()); // the first owner lets go of its copies
        QCOMPARE(later.leftBehind(names[0]).size(), std::size_t(1));
        QVERIFY(later.leftBehind(names[1]).empty());
    }

    // Two owners of one notes file (two windows on it) each keep a copy of
    // their own: neither is offered to, replaced or removed by the other,
    // and a third owner finds none left behind while both hold theirs.
    void twoOwnersKeepTwoCopies()
    {
        const QString notes = QStringLiteral("/shared/notes.qvn");
        RecoveryStore first(folder()), second(folder()), third(folder());
        QString error;
        QVERIFY(first.write(notes, treeNamed("first"), nullptr, &error));
        QVERIFY(second.write(notes, treeNamed("second"), nullptr, &error));
        QVERIFY(first.ownCopy(notes)->copyPath != second.ownCopy(notes)->copyPath);
        for (RecoveryStore *store : {&first, &second, &third})
            QVERIFY(store->leftBehind(notes).empty());
        // Every copy of the file, whoever holds it, and the name claimed for
        // one not written yet: what a text version must never replace.
        const QString unwritten = third.claim(notes, &error);
        const QStringList all = third.copiesOf(notes);
        QCOMPARE(all.size(), 3);
        for (const QString &copy : {first.ownCopy(notes)->copyPath, second.ownCopy(notes)->copyPath, unwritten})
            QVERIFY2(all.contains(copy), qPrintable(copy));
        third.remove(notes);
        third.removeCopy(first.ownCopy(notes)->copyPath);
        QVERIFY(first.write(notes, treeNamed("first again"), nullptr, &error));
        QCOMPARE(firstName(*second.ownCopy(notes)), QStringLiteral("second"));
        QVERIFY(!third.hold(*second.ownCopy(notes)));
        first.remove(notes);
        QVERIFY(!first.ownCopy(notes));
        QCOMPARE(firstName(*second.ownCopy(notes)), QStringLiteral("second"));
    }

    // The copy of an instance that was killed: not offered while it runs,
    // offered once it has gone, held by one owner at a time while it is
    // offered, and kept, opened (adopted) or deleted as the user answers.
    // A new owner never takes its name.
    void copyOfAKilledInstanceIsOfferedOnce()
    {
        const QString notes = m_dir.filePath(QStringLiteral("killed.qvn"));
        testing::RecoveryOwner owner;
        QVERIFY(owner.start(folder(), notes));
        RecoveryStore window(folder()), other(folder());
        QVERIFY(window.leftBehind(notes).empty());
        QString error;
        QVERIFY(window.claim(notes, &error) != owner.copyPath());
        window.remove(notes);
        owner.kill();

        std::vector<RecoveryInfo> left = window.leftBehind(notes);
        QCOMPARE(left.size(), std::size_t(1));
        QCOMPARE(left.front().copyPath, owner.copyPath());
        QVERIFY(window.hold(left.front()));
        QVERIFY(other.leftBehind(notes).empty());
        QVERIFY(!other.hold(left.front()));
        QVERIFY(other.claim(notes, &error) != owner.copyPath());
        other.remove(notes);
        window.letGo(left.front()); // kept for later
        QVERIFY(QFileInfo::exists(owner.copyPath()));

        QCOMPARE(other.leftBehind(notes).size(), std::size_t(1));
        QVERIFY(other.hold(left.front()));
        other.adopt(left.front()); // opened: from now on the other's own copy
        QCOMPARE(other.ownCopy(notes)->copyPath, owner.copyPath());
        QVERIFY(other.write(notes, treeNamed("edited"), nullptr, &error));
        QCOMPARE(firstName(*other.ownCopy(notes)), QStringLiteral("edited"));
        QVERIFY(window.leftBehind(notes).empty());
        window.removeCopy(owner.copyPath());
        QVERIFY(QFileInfo::exists(owner.copyPath()));
        other.remove(notes);
        QVERIFY(!QFileInfo::exists(owner.copyPath()));
        QVERIFY(window.leftBehind(notes).empty());
    }

    // Copies of one file left by several instances are all found, newest
    // first; deleting one leaves the others.
    void everyLeftCopyIsFoundNewestFirst()
    {
        const QString notes = m_dir.filePath(QStringLiteral("several.qvn"));
        testing::RecoveryOwner older, newer;
        QVERIFY(older.start(folder(), notes));
        QTest::qWait(20); // the copies' times differ
        QVERIFY(newer.start(folder(), notes));
        older.kill();
        newer.kill();
        RecoveryStore window(folder());
        std::vector<RecoveryInfo> left = window.leftBehind(notes);
        QCOMPARE(left.size(), std::size_t(2));
        QCOMPARE(left[0].copyPath, newer.copyPath());
        QCOMPARE(left[1].copyPath, older.copyPath());
        QVERIFY(window.hold(left[0]));
        window.removeCopy(left[0].copyPath);
        QVERIFY(!QFileInfo::exists(newer.copyPath()));
        left = window.leftBehind(notes);
        QCOMPARE(left.size(), std::size_t(1));
        QCOMPARE(left[0].copyPath, older.copyPath());
    }

    // A recovery folder that cannot be made (its parent is a file) gives a
    // reason, not a copy.
    void unwritableFolderGivesAReason()
    {
        testing::writeFile(m_dir.filePath(QStringLiteral("plain")), "a file, not a folder");
        RecoveryStore store(m_dir.filePath(QStringLiteral("plain/recovery")));
        QString error;
        QVERIFY(!store.write(QStringLiteral("/x/notes.qvn"), NodeTree(), nullptr, &error));
        QVERIFY2(error.contains(QStringLiteral("plain")), qPrintable(error));
        QVERIFY(!store.ownCopy(QStringLiteral("/x/notes.qvn")));
    }

    // The snapshot has the same shape and records, shares every body, and
    // maps the focus; a tree nested thousands deep is copied without recursion.
    void snapshotSharesBodies()
    {
        NodeTree tree;
        Node *parent = tree.root();
        Node *focus = nullptr;
        for (int depth = 0; depth < 3000; ++depth) {
            auto node = std::make_unique<Node>();
            node->rec.setName(QStringLiteral("n%1").arg(depth));
            node->rec.Kind = depth % 2 ? nkNote : nkNotebook;
            node->Content = QByteArray(100, char('a' + depth % 26));
            parent = parent->appendChild(std::move(node));
            if (depth == 2345)
                focus = parent;
        }
        parent->parent()->appendChild(std::make_unique<Node>());
        // Siblings after a deep branch, and at the top level after it.
        tree.first()->child(0)->appendChild(std::make_unique<Node>())->rec.setName(QStringLiteral("late"));
        tree.root()->appendChild(std::make_unique<Node>())->rec.setName(QStringLiteral("last"));

        // Taken whole, and a slice at a time as the window takes it.
        for (int slice : {std::numeric_limits<int>::max(), 1, 7, 1000}) {
            SnapshotBuilder builder(tree, focus);
            int slices = 1;
            while (!builder.copyMore(slice))
                ++slices;
            QCOMPARE(slices, int((qint64(tree.nodeCount()) + slice - 1) / slice));
            Node *focusInCopy = builder.focusInCopy();
            const NodeTree copy = builder.takeCopy();
            QCOMPARE(copy.nodeCount(), tree.nodeCount());
            QVERIFY(focusInCopy && focusInCopy != focus);
            QCOMPARE(focusInCopy->rec.name(), QStringLiteral("n2345"));
            for (const Node *a = tree.first(), *b = copy.first(); a; a = tree.next(a), b = copy.next(b)) {
                QVERIFY(b);
                QCOMPARE(b->depth(), a->depth());
                QCOMPARE(b->position(), a->position());
                QCOMPARE(b->rec.name(), a->rec.name());
                QCOMPARE(b->Content.constData(), a->Content.constData()); // shared, not copied
            }
        }
    }

    // A copy goes through the notes-file writer: a note too large for the
    // container gives no copy at all (never one with that note cut to fit)
    // and a reason naming the note. An earlier copy stays as it was.
    void noteTooLargeGivesNoCopy()
    {
        RecoveryStore store(m_dir.filePath(QStringLiteral("recovery of a large note")));
        const QString notes = QStringLiteral("/somewhere/notes.qvn");
        NodeTree tree;
        tree.root()->appendChild(std::make_unique<Node>())->rec.setName(QStringLiteral("small"));
        QString error;
        QVERIFY2(store.write(notes, tree, nullptr, &error), qPrintable(error));
        const QString copyPath = store.ownCopy(notes)->copyPath;
        const QByteArray earlier = testing::readFile(copyPath);

        Node *huge = tree.root()->appendChild(std::make_unique<Node>());
        huge->rec.setName(QStringLiteral("Scans"));
        huge->Content = QByteArray(qsizetype(2'200'000'000), Qt::Uninitialized);
        QVERIFY(!store.write(notes, tree, nullptr, &error));
        QVERIFY2(error.contains(QStringLiteral("\"Scans\"")) &&
                     error.contains(QLocale().toString(notesfile::MaxBodySize)),
                 qPrintable(error));
        QCOMPARE(testing::readFile(copyPath), earlier);
        QCOMPARE(testing::entriesOf(store.folder()).size(), 3); // the copy, its description and its lock
    }

private:
    QString folder() const { return m_dir.filePath(QStringLiteral("recovery")); }
    static NodeTree treeNamed(const char *name)
    {
        NodeTree tree;
        tree.root()->appendChild(std::make_unique<Node>())->rec.setName(QString::fromLatin1(name));
        return tree;
    }
    // The name of the first node in a copy.
    static QString firstName(const RecoveryInfo &copy)
    {
        const LoadedNotes loaded = RecoveryStore::read(copy);
        return loaded.tree.first() ? loaded.tree.first()->rec.name() : QString();
    }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestRecovery)
#include "test_recovery.moc"
