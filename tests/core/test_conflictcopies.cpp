/*
 * Checks which names count as a sync program's conflict copy of a notes file, and that a folder
 * search returns just those copies. The names test runs once per table row, each time against
 * diary.qvn, while the folder test searches real files in a temporary directory.
 */
#include "document/ConflictCopies.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

class TestConflictCopies : public QObject {
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("isCopy");
        QTest::newRow("syncthing") << "diary.sync-conflict-20261219-223015-ABCD123.qvn" << true;
        QTest::newRow("nextcloud") << "diary (conflicted copy 2026-12-19 223015).qvn" << true;
        QTest::newRow("owncloud") << "diary_conflict-20261219-223015.qvn" << true;
        QTest::newRow("dropbox") << "diary (Kim's conflicted copy 2026-12-19).qvn" << true;
        QTest::newRow("the file itself") << "diary.qvn" << false;
        QTest::newRow("another notes file") << "diary2.qvn" << false;
        QTest::newRow("a copy of another file") << "work.sync-conflict-20261219-223015-ABCD123.qvn" << false;
        QTest::newRow("not a notes file") << "diary.sync-conflict-20261219-223015-ABCD123.txt" << false;
        // The stamp must be complete: 2026 stands here where the accepted name has
        // 20261219-223015.
        QTest::newRow("a name that only looks alike") << "diary.sync-conflict-2026-ABCD.qvn" << false;
        // The X stands where the dot after diary belongs, so a pattern with that dot unescaped
        // could match.
        QTest::newRow("the name's dot is no wildcard") << "diaryXsync-conflict-20261219-223015-A.qvn" << false;
    }
    void names()
    {
        QFETCH(QString, candidate);
        QFETCH(bool, isCopy);
        QCOMPARE(isConflictCopyName(candidate, "diary.qvn"), isCopy);
    }

    void copiesBesideTheFile()
    {
        QTemporaryDir dir;
        for (const char *name : {"diary.qvn", "diary.sync-conflict-20261219-223015-ABCD123.qvn",
                                 "diary (conflicted copy 2026-12-19 223015).qvn", "other.qvn", "diary.bak"})
            writeFile(dir.filePath(name), "x");
        // Order counts in this comparison: the name with a space (0x20) after diary comes before
        // the one with a dot (0x2E). The file itself is not among its copies.
        QCOMPARE(conflictCopiesOf(dir.filePath("diary.qvn")),
                 (QStringList{dir.filePath("diary (conflicted copy 2026-12-19 223015).qvn"),
                              dir.filePath("diary.sync-conflict-20261219-223015-ABCD123.qvn")}));
    }
};

QTEST_GUILESS_MAIN(TestConflictCopies)
#include "test_conflictcopies.moc"
