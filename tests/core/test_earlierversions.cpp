// The versions kept of each saved notes file: copies byte for byte in a
// private folder of their own for each file, listed newest first with their
// counts, pruned by count and by age.

#include "core/MergeFixtures.h"
#include "document/EarlierVersions.h"
#include "document/NotesFile.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvanta;
using namespace testing;

class TestEarlierVersions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.filePath("versions")).removeRecursively();
        m_versions = EarlierVersions(m_dir.filePath("versions"));
    }

    void keepsEachSavedFileByteForByte()
    {
        QString error;
        save("B#1:Work\n  N#2:Page = one\n");
        const QByteArray first = readFile(notes());
        QVERIFY(m_versions.keep(notes(), {1, 1}, {}, &error));
        QTest::qWait(2); // two versions never share a millisecond
        save("B#1:Work\n  N#2:Page = one/two\n  N#3:Other = x\n");
        QVERIFY(m_versions.keep(notes(), {1, 2}, {}, &error));
        const std::vector<EarlierVersion> kept = m_versions.list(notes());
        QCOMPARE(kept.size(), size_t(2));
        // Newest first, with what the list shows.
        QCOMPARE(readFile(kept[0].path), readFile(notes()));
        QCOMPARE(readFile(kept[1].path), first);
        QCOMPARE(kept[0].notes, 2);
        QCOMPARE(kept[1].notes, 1);
        QCOMPARE(kept[0].notebooks, 1);
        QCOMPARE(kept[0].size, QFileInfo(notes()).size());
        QVERIFY(kept[0].saved > kept[1].saved);
        QVERIFY(kept[0].saved.secsTo(QDateTime::currentDateTimeUtc()) < 60);
        // Open to the user alone: the notes are private.
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(m_versions.folderFor(notes())).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
        QCOMPARE(::stat(QFile::encodeName(kept[0].path).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0077), 0);
    }

    // Two files of one name in two folders keep two lists.
    void keyedByTheFullPath()
    {
        QString error;
        QVERIFY(QDir(m_dir.path()).mkpath("other"));
        const QString other = m_dir.filePath("other/notes.qvn");
        save("B#1:Work\n");
        QVERIFY(writeNotesFile(other, treeOf("B#1:Else\n"), nullptr, {}).ok);
        QVERIFY(m_versions.keep(notes(), {1, 0}, {}, &error));
        QVERIFY(m_versions.keep(other, {1, 0}, {}, &error));
        QVERIFY(m_versions.folderFor(notes()) != m_versions.folderFor(other));
        QCOMPARE(m_versions.list(notes()).size(), size_t(1));
        QCOMPARE(readFile(m_versions.list(other).front().path), readFile(other));
    }

    void prunesByCountAndAge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxAgeDays");
        QTest::addColumn<QStringList>("left"); // the days old of the ones left, newest first
        QTest::newRow("count") << 3 << 365 << QStringList{"0", "1", "2"};
        QTest::newRow("age") << 10 << 5 << QStringList{"0", "1", "2", "4"};
        QTest::newRow("none kept") << 0 << 365 << QStringList{};
    }
    void prunesByCountAndAge()
    {
        QFETCH(int, count);
        QFETCH(int, maxAgeDays);
        QFETCH(QStringList, left);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        plant(now, {0, 1, 2, 4, 8, 30});
        m_versions.prune(notes(), {count, maxAgeDays}, now);
        QStringList ages;
        for (const EarlierVersion &version : m_versions.list(notes()))
            ages << QString::number(version.saved.daysTo(now));
        QCOMPARE(ages, left);
    }

    void theNewestStaysHoweverOld()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        plant(now, {40, 50});
        m_versions.prune(notes(), {10, 30}, now);
        QCOMPARE(m_versions.list(notes()).size(), size_t(1));
        QCOMPARE(m_versions.list(notes()).front().saved.daysTo(now), 40);
    }

    void keepsNothingWhenTurnedOffOrTheFileIsGone()
    {
        QString error;
        save("B#1:Work\n");
        QVERIFY(m_versions.keep(notes(), {1, 0}, {0, 90}, &error));
        QVERIFY(m_versions.list(notes()).empty());
        QVERIFY(QFile::remove(notes()));
        QVERIFY(!m_versions.keep(notes(), {1, 0}, {}, &error));
        QVERIFY2(error.contains("No earlier version"), qPrintable(error));
        QVERIFY(m_versions.list(notes()).empty());
    }

    // Files in the folder that are not versions are not listed, nor removed.
    void leavesForeignFilesAlone()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        plant(now, {0, 1});
        const QString foreign = m_versions.folderFor(notes()) + "/readme.qvn";
        writeFile(foreign, "x");
        m_versions.prune(notes(), {1, 90}, now);
        QCOMPARE(m_versions.list(notes()).size(), size_t(1));
        QVERIFY(QFile::exists(foreign));
    }

private:
    QString notes() const { return m_dir.filePath("notes.qvn"); }
    void save(const QString &outline) { QVERIFY(writeNotesFile(notes(), treeOf(outline), nullptr, {}).ok); }
    // Versions saved the given numbers of days before `now`, as keep() names them.
    void plant(const QDateTime &now, const QList<int> &daysOld)
    {
        const QString folder = m_versions.folderFor(notes());
        QVERIFY(QDir().mkpath(folder));
        for (int days : daysOld) {
            const QString name = now.addDays(-days).toString("yyyyMMdd-HHmmss-zzz") + "-1-1.qvn";
            writeFile(folder + "/" + name, "version");
        }
    }

    QTemporaryDir m_dir;
    EarlierVersions m_versions;
};

QTEST_MAIN(TestEarlierVersions)
#include "test_earlierversions.moc"
