// Recovery copies: where they go, what they say about the notes file, and a
// snapshot that shares the bodies instead of copying them.

#include "document/RecoveryCopy.h"
#include "NotesFileBuilder.h"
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
        RecoveryStore store(m_dir.filePath(QStringLiteral("recovery")));
        QVERIFY(!store.find(notes));
        QString error;
        QVERIFY2(store.write(notes, loaded.tree, loaded.focus, &error), qPrintable(error));
        const auto info = store.find(notes);
        QVERIFY(info);
        QCOMPARE(info->notesFile, notes);
        QCOMPARE(info->fileSize, bytes.size());
        QVERIFY(qAbs(info->made.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QVERIFY(!RecoveryStore::fileChangedSince(*info));
        QCOMPARE(testing::readFile(store.copyPathFor(notes)), bytes);
        QCOMPARE(testing::readFile(notes), bytes); // the notes file is never touched

        testing::writeFile(notes, bytes + "changed");
        QVERIFY(RecoveryStore::fileChangedSince(*info));
        store.remove(notes);
        QVERIFY(!store.find(notes));
        QVERIFY(!QFileInfo::exists(store.copyPathFor(notes)));
    }

    // Two files of the same name in different folders, and the untitled
    // document, each have their own copy.
    void copiesNeverMeet()
    {
        RecoveryStore store(m_dir.filePath(QStringLiteral("recovery")));
        const QStringList names{QStringLiteral("/one/notes.qvn"), QStringLiteral("/two/notes.qvn"),
                                QStringLiteral("untitled.qvn")};
        QSet<QString> paths;
        for (const QString &name : names)
            paths.insert(store.copyPathFor(name));
        QCOMPARE(paths.size(), names.size());
        NodeTree tree;
        QString error;
        QVERIFY(store.write(names[0], tree, nullptr, &error));
        QVERIFY(store.find(names[0]));
        QVERIFY(!store.find(names[1]));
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
        const QByteArray earlier = testing::readFile(store.copyPathFor(notes));

        Node *huge = tree.root()->appendChild(std::make_unique<Node>());
        huge->rec.setName(QStringLiteral("Scans"));
        huge->Content = QByteArray(qsizetype(2'200'000'000), Qt::Uninitialized);
        QVERIFY(!store.write(notes, tree, nullptr, &error));
        QVERIFY2(error.contains(QStringLiteral("\"Scans\"")) && error.contains(QLocale().toString(notesfile::MaxBodySize)),
                 qPrintable(error));
        QCOMPARE(testing::readFile(store.copyPathFor(notes)), earlier);
        QCOMPARE(testing::entriesOf(store.folder()).size(), 2); // the copy and its description
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestRecovery)
#include "test_recovery.moc"
