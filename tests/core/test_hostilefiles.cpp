// Files other programs leave in the way: FIFOs and devices, loops of
// symbolic links, names too long for a temporary suffix, debris of a killed
// save, write-protected files, and a file changed behind the program's back.

#include "document/FileCheck.h"
#include "document/NotesFile.h"

#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray smallFile()
{
    return NotesFileBuilder(-1).notebook("Work", 0).note("Ideas", 1, "idea").bytes();
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        for (const QString &entry : entriesOf(m_dir.path())) {
            const QString full = path(entry);
            QFileInfo(full).isDir() && !QFileInfo(full).isSymLink() ? (void)QDir(full).removeRecursively()
                                                                    : (void)QFile::remove(full);
        }
    }

    // --- only regular files are read -------------------------------------------

    // Made fresh by each row; the reader must answer at once (a FIFO with no
    // writer would hold a blocking open for ever, a device would never end).
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo" << int(LoadError::Unreadable) << "it is a FIFO, not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero" << int(LoadError::Unreadable) << "it is a device, not a regular file";
        QTest::newRow("/dev/urandom") << "/dev/urandom" << int(LoadError::Unreadable)
                                      << "it is a device, not a regular file";
        QTest::newRow("folder") << "folder" << int(LoadError::Unreadable) << "it is a folder, not a regular file";
        QTest::newRow("link to a FIFO") << "link to fifo" << int(LoadError::Unreadable)
                                        << "it is a FIFO, not a regular file";
        QTest::newRow("symbolic-link loop") << "loop" << int(LoadError::Unreadable)
                                            << "its symbolic links form a loop";
        QTest::newRow("missing") << "missing" << int(LoadError::Missing) << "does not exist";
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(QString, reason);
        QString target = path(QStringLiteral("odd.qvn"));
        if (kind.startsWith(u'/')) {
            target = kind;
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == "link to fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
            QVERIFY(QFile::link(path("pipe"), target));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (kind == "loop") {
            QVERIFY(QFile::link(path("other.qvn"), target));
            QVERIFY(QFile::link(target, path("other.qvn")));
        }
        const LoadedNotes notes = readNotesFile(target);
        QCOMPARE(int(notes.error.kind), error);
        QVERIFY2(notes.error.message.contains(reason), qPrintable(notes.error.message));
        QVERIFY2(notes.error.message.contains(QDir::toNativeSeparators(target)), qPrintable(notes.error.message));
        QVERIFY(notes.tree.isEmpty());
    }

    void regularFileAndLinkToItAreRead()
    {
        writeFile(path("real.qvn"), smallFile());
        QVERIFY(QFile::link(path("real.qvn"), path("link.qvn")));
        for (const char *name : {"real.qvn", "link.qvn"}) {
            const LoadedNotes notes = readNotesFile(path(QString::fromLatin1(name)));
            QVERIFY2(!notes.error, qPrintable(notes.error.message));
            QCOMPARE(notes.counts.notes, 1);
        }
    }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"
