// Files other programs leave in the way: FIFOs and devices, loops of
// symbolic links, names too long for a temporary suffix, debris of a killed
// save, write-protected files, and a file changed behind the program's back.

#include "document/FileCheck.h"
#include "document/Document.h"
#include "document/NotesFile.h"
#include "document/SafeFileWriter.h"
#include "document/SaveTemporaries.h"
#include "document/TextImport.h"
#include "document/UserFileRead.h"

#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

namespace {

// Reads and saves notes files among awkward entries of a file system: FIFOs, devices, link loops,
// very long names, leftovers of saves, protected files and files changed by someone else. The
// tests share one temporary folder, m_dir, which cleanup() empties after each test or row, and
// name their files in it through path(). Reads of picked files run in a child process that an
// alarm ends, and the child's report is what gets compared. smallFile() gives the same bytes at
// each call, so tests can check a file on disk against it.
QByteArray smallFile()
{
    return NotesFileBuilder(-1).notebook("Work", 0).note("Ideas", 1, "idea").bytes();
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and row; without a valid folder the paths made by path() would lead
    // nowhere useful.
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        for (const QString &entry : entriesOf(m_dir.path())) {
            const QString full = path(entry);
            // isDir() follows links, so a link to a folder would pass for the folder itself; the
            // second condition makes sure that the link is removed and not what it points to. The
            // casts give both branches one type and drop the results.
            QFileInfo(full).isDir() && !QFileInfo(full).isSymLink() ? (void)QDir(full).removeRecursively()
                                                                    : (void)QFile::remove(full);
        }
    }

    // --- only regular files are read -------------------------------------------

    // Made fresh by each row; the reader must answer at once (a FIFO with no
    // writer would hold a blocking open for ever, a device would never end).
    void onlyRegularFilesAreRead_data()
    {
        // The kind tells makeOddFile what to make or point to; the error is held as an int, so
        // LoadError needs no metatype.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo" << int(LoadError::Unreadable) << "it is a FIFO, not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero" << int(LoadError::Unreadable) << "it is a device, not a regular file";
        // What counts is the file at the end of the link, so the reason is the same as for the
        // device itself.
        QTest::newRow("link to /dev/zero")
            << "link to /dev/zero" << int(LoadError::Unreadable) << "it is a device, not a regular file";
        QTest::newRow("/dev/urandom") << "/dev/urandom" << int(LoadError::Unreadable)
                                      << "it is a device, not a regular file";
        QTest::newRow("folder") << "folder" << int(LoadError::Unreadable) << "it is a folder, not a regular file";
        QTest::newRow("link to a FIFO") << "link to fifo" << int(LoadError::Unreadable)
                                        << "it is a FIFO, not a regular file";
        QTest::newRow("symbolic-link loop") << "loop" << int(LoadError::Unreadable) << "its symbolic links form a loop";
        // A file that is not there has an error kind of its own, apart from one that is there but
        // cannot be read.
        QTest::newRow("missing") << "missing" << int(LoadError::Missing) << "does not exist";
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(QString, reason);
        const QString target = makeOddFile(kind, path(QStringLiteral("odd.qvn")));
        const LoadedNotes notes = readNotesFile(target);
        QCOMPARE(int(notes.error.kind), error);
        QVERIFY2(notes.error.message.contains(reason), qPrintable(notes.error.message));
        // The message has to name the path that was asked for, in the system's own notation, also
        // where a link led elsewhere.
        QVERIFY2(notes.error.message.contains(QDir::toNativeSeparators(target)), qPrintable(notes.error.message));
        // A refused file must not leave part of a tree behind.
        QVERIFY(notes.tree.isEmpty());
    }

    void regularFileAndLinkToItAreRead()
    {
        writeFile(path("real.qvn"), smallFile());
        QVERIFY(QFile::link(path("real.qvn"), path("link.qvn")));
        // Through either name the one note has to be found: refusing odd files must not go as far
        // as refusing every link.
        for (const char *name : {"real.qvn", "link.qvn"}) {
            const LoadedNotes notes = readNotesFile(path(QString::fromLatin1(name)));
            QVERIFY2(!notes.error, qPrintable(notes.error.message));
            QCOMPARE(notes.counts.notes, 1);
        }
    }

    // --- files the user picks ------------------------------------------------------

    // Every command that reads a file the user picked reads it as
    // readUserFile does. Each row runs in a child that an alarm ends after
    // five seconds, so a read that waits (a FIFO without a writer, a file of
    // the system) fails the row instead of holding the suite.
    void pickedFilesAreReadWithinLimits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("reason"); // empty: read whole
        QTest::addColumn<bool>("tooLarge");
        // The limit for a note's body also marks the rows that are read a second time, through
        // readTextFileNote, in the test below.
        const qint64 note = notesfile::MaxBodySize;
        const QString made = QStringLiteral("it is made up by the system as it is read, not a stored file");
        QTest::newRow("FIFO without a writer") << "fifo" << note << "it is a FIFO, not a regular file" << false;
        QTest::newRow("link to a FIFO") << "link to fifo" << note << "it is a FIFO, not a regular file" << false;
        QTest::newRow("link to /dev/zero")
            << "link to /dev/zero" << note << "it is a device, not a regular file" << false;
        QTest::newRow("/dev/urandom") << "/dev/urandom" << note << "it is a device, not a regular file" << false;
        QTest::newRow("folder") << "folder" << note << "it is a folder, not a regular file" << false;
        QTest::newRow("/proc/self/mem") << "/proc/self/mem" << note << made << false;
        // Its size is given as 0 although reading yields text, so a size of 0 does not show that a
        // file is empty. The last row is a stored file that really is, and that one has to be
        // read.
        QTest::newRow("/proc/self/status, 0 bytes that give text") << "/proc/self/status" << note << made << false;
        QTest::newRow("/sys file") << "/sys/kernel/mm/transparent_hugepage/enabled" << note << made << false;
        QTest::newRow("symbolic-link loop") << "loop" << note << "its symbolic links form a loop" << false;
        QTest::newRow("missing") << "missing" << note << "it does not exist" << false;
        // Together with the row of exactly 100 bytes this fixes the edge: the limit itself is
        // still allowed, one byte more is not.
        QTest::newRow("one byte over a stated limit")
            << "sparse 101" << qint64(100) << "it is 101 bytes, more than the 100 bytes" << true;
        // The number in the message is written in the locale's style, with its group separators,
        // so the expected text is made with QLocale too.
        QTest::newRow("3 GB, over what a note holds")
            << "sparse 3000000000" << note << QStringLiteral("more than the %1 bytes").arg(QLocale().toString(note))
            << true;
        QTest::newRow("at the stated limit") << "sparse 100" << qint64(100) << "" << false;
        QTest::newRow("empty") << "sparse 0" << note << "" << false;
    }
    void pickedFilesAreReadWithinLimits()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, limit);
        QFETCH(QString, reason);
        QFETCH(bool, tooLarge);
        // Applies to kinds that are paths themselves: entries under /proc and /sys depend on the
        // running kernel.
        if (kind.startsWith(u'/') && !QFileInfo::exists(kind))
            QSKIP("This system has no such file");
        const QString picked = makeOddFile(kind, path(QStringLiteral("picked.txt")));
        // Runs one read in a child and returns its report as text. The alarm's signal ends a child
        // that is still waiting after five seconds, which comes back as "not exited" with the
        // signal's number negated in code; that gives a string no row expects.
        const auto inChild = [](const std::function<QString()> &read) {
            const ChildOutcome outcome = runInChild([&read](QByteArray &report) {
                ::alarm(5);
                report = read().toUtf8();
                return 0;
            });
            if (!outcome.exited)
                return QStringLiteral("<ended by signal %1: the read waited>").arg(-outcome.code);
            return QString::fromUtf8(outcome.report);
        };

        const QString read = inChild([&] {
            // The second member is wording for the refusal, put after the size that is allowed.
            const UserFileRead file = readUserFile(picked, {limit, QStringLiteral("allowed here")});
            if (!file.ok())
                return file.refusal + (file.tooLarge ? QStringLiteral(" <too large>") : QString());
            // The files that may be read here hold nothing but zero bytes, so the content is
            // checked against as many zeros, and the stated size against the bytes received.
            return file.bytes == QByteArray(file.bytes.size(), '\0') && file.bytes.size() == file.size
                ? QStringLiteral("<read %1 bytes>").arg(file.size)
                : QStringLiteral("<read the wrong bytes>");
        });
        if (reason.isEmpty()) {
            // The size comes from the file system, so a read cut short would be noticed.
            QCOMPARE(read, QStringLiteral("<read %1 bytes>").arg(QFileInfo(picked).size()));
        } else {
            QVERIFY2(read.contains(reason), qPrintable(read));
            // The mark is put at the end of the refusal above, so a file refused for its size can
            // be told from one refused for its kind.
            QCOMPARE(read.endsWith(QStringLiteral(" <too large>")), tooLarge);
        }
        // readTextFileNote is given no limit, so rows with a limit of their own have nothing to
        // compare with.
        if (limit != notesfile::MaxBodySize)
            return;
        // "Add a text file to Corvanta" reads the same way, naming the file.
        const QString added = inChild([&] {
            const TextFileNote note = readTextFileNote(picked);
            return note.ok() ? QStringLiteral("<read %1 bytes>").arg(note.bytes.size()) : note.error;
        });
        if (reason.isEmpty()) {
            // Of the rows without a reason, just the empty file gets this far; the one of 100
            // bytes has its own limit and returned above.
            QCOMPARE(added, QStringLiteral("<read 0 bytes>"));
        } else {
            // Here the file's name is asked for as well, which the first check does not do.
            QVERIFY2(added.contains(reason) && added.contains(QDir::toNativeSeparators(picked)), qPrintable(added));
        }
    }

    // --- temporary files ---------------------------------------------------------

    // The longest names the system allows still save: the temporary name does
    // not grow with the file's name.
    void longNamesSave_data()
    {
        QTest::addColumn<QString>("name");
        // 246 letters and the 4 of ".qvn" make 250 bytes; the next row reaches 255 in the same
        // way.
        QTest::newRow("250 bytes") << QString(246, u'n') + ".qvn";
        QTest::newRow("255 bytes") << QString(251, u'n') + ".qvn";
        // 84 three-byte characters: 252 bytes, plus ".qvn".
        QTest::newRow("CJK, 256 bytes") << QString(83, QChar(0x6F22)) + ".qvn";
    }
    void longNamesSave()
    {
        QFETCH(QString, name);
        const QString target = path(name);
        if (QFile::encodeName(name).size() > NAME_MAX) {
            const SaveResult saved = writeNotesFile(target, NodeTree(), nullptr, {});
            QVERIFY(!saved.ok);
            QVERIFY2(saved.error.contains(QStringLiteral("File name too long")), qPrintable(saved.error));
            QCOMPARE(entriesOf(m_dir.path()), QStringList());
            return;
        }
        writeFile(target, smallFile());
        const LoadedNotes notes = readNotesFile(target);
        QVERIFY2(!notes.error, qPrintable(notes.error.message));
        // The one option set here asks for a backup, which is looked for under
        // backupNameFor(target) below.
        const SaveResult saved = writeNotesFile(target, notes.tree, nullptr, SaveOptions{true});
        QVERIFY2(saved.ok, qPrintable(saved.error));
        // The tree was read and not changed, so the save has to give back the same bytes, and the
        // backup holds them too.
        QCOMPARE(readFile(target), smallFile());
        QCOMPARE(readFile(backupNameFor(target)), smallFile());
        // Exactly two entries: no temporary file is left. The backup's name has to fit the
        // system's limit as well, although the longest name leaves no room for a suffix.
        QCOMPARE(entriesOf(m_dir.path()), (QStringList{QFileInfo(backupNameFor(target)).fileName(), name}));
    }

    // Debris of a killed save: removed by the next save and by the next open,
    // but only when it is ours, for this file, and abandoned.
    void staleTemporariesAreRemoved_data()
    {
        QTest::addColumn<bool>("byOpen");
        QTest::newRow("by the next save") << false;
        QTest::newRow("by the next open") << true;
    }
    void staleTemporariesAreRemoved()
    {
        QFETCH(bool, byOpen);
        const QString target = path("notes.qvn");
        writeFile(target, smallFile());
        // The prefix is worked out from the target, so leftovers of another notes file in the same
        // folder have a different one.
        const QString prefix = temporaryPrefixFor(target);
        const QString stale = path(prefix + "k1ll3d");
        const QString fresh = path(prefix + "r3c3nt");
        const QString held = path(prefix + "runn1ng");
        const QString otherFiles = path(temporaryPrefixFor(path("other.qvn")) + "k1ll3d");
        const QString userFile = path(".notes.qvn.keep");
        // All but "fresh" are made old, so each file that must stay has one reason of its own:
        // "fresh" its age, "held" its lock, "otherFiles" the notes file it belongs to, and
        // "userFile" its name.
        for (const QString &file : {stale, fresh, held, otherFiles, userFile}) {
            writeFile(file, QByteArray(1000, 'x'));
            if (file != fresh)
                age(file);
        }
        // A save still running holds its temporary file locked.
        const int running = ::open(QFile::encodeName(held).constData(), O_RDWR);
        QVERIFY(running >= 0);
        QCOMPARE(::flock(running, LOCK_EX), 0);

        // Both ways must give the same result: opening the notes as a document, or writing them.
        if (byOpen) {
            Document doc;
            doc.open(readNotesFile(target), target);
        } else {
            QVERIFY(writeNotesFile(target, NodeTree(), nullptr, {}).ok);
        }
        ::close(running);
        QVERIFY(!QFile::exists(stale));
        for (const QString &kept : {fresh, held, otherFiles, userFile})
            QVERIFY2(QFile::exists(kept), qPrintable(kept));
    }

    void temporariesOfAnotherOwnerAreKept()
    {
        // Root is needed for the chown() below, so the test is skipped for ordinary users.
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        const QString target = path("notes.qvn");
        const QString foreign = path(temporaryPrefixFor(target) + "f0r31gn");
        writeFile(foreign, "x");
        age(foreign);
        QCOMPARE(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        // The file has the right prefix and is old enough, so its owner is the one thing left that
        // can keep it. The result is the number of files removed.
        QCOMPARE(removeStaleTemporaries(target), 0);
        QVERIFY(QFile::exists(foreign));
    }

    // --- files that must not be written over -------------------------------------

    void writeProtectedFileIsRefused()
    {
        const QString target = path("protected.qvn");
        writeFile(target, smallFile());
        // Renaming a new file over an old one takes write permission on the folder, not on the
        // file, so the file's own permissions have to be looked at for the save to be refused.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const SaveResult saved = writeNotesFile(target, NodeTree(), nullptr, {});
        QVERIFY(!saved.ok);
        QVERIFY(saved.writeProtected);
        QVERIFY2(saved.error.contains(QStringLiteral("write-protected")), qPrintable(saved.error));
        QCOMPARE(readFile(target), smallFile());
        // The refusal has to leave nothing beside the file, neither a temporary file nor a backup.
        QCOMPARE(entriesOf(m_dir.path()), QStringList{"protected.qvn"});

        // A writable file beside it is not refused.
        writeFile(path("plain.qvn"), smallFile());
        QVERIFY(writeNotesFile(path("plain.qvn"), NodeTree(), nullptr, {}).ok);
    }

    // A second writer between open and save: the document refuses to write
    // over it until told to, and its own saves never count as changes.
    void fileChangedByAnotherProgram_data()
    {
        // Each row leaves one sign less to go by: first another size, then just another time, and
        // at last the same size and time in a different file.
        QTest::addColumn<QString>("change");
        QTest::newRow("rewritten, other size") << "size";
        QTest::newRow("rewritten, same size") << "time";
        QTest::newRow("replaced, same size and time") << "replaced";
    }
    void fileChangedByAnotherProgram()
    {
        QFETCH(QString, change);
        const QString target = path("shared.qvn");
        writeFile(target, smallFile());
        Document doc;
        Node *focus = doc.open(readNotesFile(target), target);
        // After its own save the document has to remember the file as it is now; otherwise the
        // refusal further down could come from this save and not from the other writer.
        QVERIFY(doc.save(target, focus, {}).ok); // its own save is no change
        const QByteArray mine = readFile(target);

        QByteArray theirs = mine;
        // One byte differs and the length stays, so the size gives nothing away unless the row
        // adds to it.
        theirs[theirs.size() - 1] = 'X';
        const QDateTime written = QFileInfo(target).lastModified();
        if (change == "size") {
            writeFile(target, theirs + "more");
        } else if (change == "time") {
            writeFile(target, theirs);
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The time is moved on by five seconds because two writes in quick succession may end
            // up with the same one.
            QVERIFY(file.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
        } else {
            writeFile(path("new.qvn"), theirs);
            QFile file(path("new.qvn"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The new file gets the old one's time before it is renamed into place, so neither
            // size nor time differs; what does is the file itself, now another one under the same
            // name.
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
            file.close();
            QCOMPARE(::rename(QFile::encodeName(path("new.qvn")).constData(), QFile::encodeName(target).constData()),
                     0);
        }
        // Read after the change, as the three rows leave different bytes; the refused save must
        // not alter them.
        const QByteArray onDisk = readFile(target);

        const SaveResult refused = doc.save(target, focus, {});
        QVERIFY(!refused.ok);
        QVERIFY(refused.changedOnDisk);
        QVERIFY2(refused.error.contains(QStringLiteral("changed by another program")), qPrintable(refused.error));
        QCOMPARE(readFile(target), onDisk);

        // Saving elsewhere is not a question; overwriting is, once asked.
        QVERIFY(doc.save(path("elsewhere.qvn"), focus, {}).ok);
        QCOMPARE(readFile(target), onDisk);
        QVERIFY(doc.save(target, focus, {}).ok); // not the document's file any more: Save as over it
        SaveOptions overwrite;
        overwrite.overwriteChanged = true;
        // The save before made this the document's file again, so this change counts and, without
        // the option, would be refused like the first.
        writeFile(target, theirs + "again");
        const SaveResult forced = doc.save(target, focus, overwrite);
        QVERIFY2(forced.ok, qPrintable(forced.error));
        // The document was not edited in between, so the forced save writes the same bytes as its
        // first one.
        QCOMPARE(readFile(target), mine);
    }

private:
    // Back-dates a file past the age a running save could have.
    static void age(const QString &file)
    {
        // Setting a time needs an open file. An hour, 3600 seconds, is taken off the present time;
        // a failed check here returns from age() alone but still fails the test.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // One folder for the whole run, deleted with the object. Tests must not rely on files from an
    // earlier row, since cleanup() has removed them.
    QTemporaryDir m_dir;
};

// Reading and saving need no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"
