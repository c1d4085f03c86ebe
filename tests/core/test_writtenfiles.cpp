// What the program writes beside a target: never through a symbolic link
// someone planted at a name the program made up (the system's temporary
// folder is open to every user), through a link at a name the user chose only
// to a file of their own, and with the permissions the notes file asks for.

#include "document/NotesFile.h"
#include "document/OpenFolder.h"
#include "document/RecoveryCopy.h"
#include "document/SafeFileWriter.h"
#include "document/SaveTemporaries.h"
#include "passes/NoteExport.h"
#include "passes/TextBackup.h"

#include "ExportFixtures.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace testing;

namespace {

QByteArray notesBytes(const char *text = "idea")
{
    return NotesFileBuilder(-1).notebook("Work", 0).note("Ideas", 1, text).bytes();
}

// The permission bits of `path` itself, not of what a link leads to.
int bitsOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

void chmodTo(const QString &path, int mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

// Sets the umask for one test and gives the previous one back.
class UmaskFor {
public:
    explicit UmaskFor(int mask) : m_previous(::umask(mode_t(mask))) {}
    ~UmaskFor() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace

class TestWrittenFiles : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_shared = std::make_unique<QTemporaryDir>();
        m_elsewhere = std::make_unique<QTemporaryDir>();
        QVERIFY(m_shared->isValid() && m_elsewhere->isValid());
        writeFile(victim(), "precious");
        chmodTo(victim(), 0644);
    }

    // --- links planted at the names the program makes up ----------------------

    // Another user plants a link to the victim's file at a name the program
    // is about to write beside its target. The victim's file stays as it
    // was; the link is replaced by the program's own file, or (the text
    // version, which replaces only an earlier text version) left alone.
    void plantedLinksAreNotFollowed_data()
    {
        QTest::addColumn<QString>("writing");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("replaced"); // the program's file took the link's place
        QTest::newRow("an export's picture") << "export"
                                             << "img-report-1.png" << true;
        QTest::newRow("a text version") << "text version"
                                        << "notes.txt" << false;
        QTest::newRow("the .bak") << "save with .bak"
                                  << "notes.bak" << true;
        // The backup is now staged under a new name no one can know before.
        QTest::newRow("the staged backup's fixed name of old")
            << "save with .bak" << temporaryPrefixFor("notes.qvn") + "backup" << false;
        QTest::newRow("a recovery copy") << "recovery copy"
                                         << "copy" << true;
        QTest::newRow("a recovery copy's description") << "recovery copy"
                                                       << "copy.json" << true;
    }
    void plantedLinksAreNotFollowed()
    {
        QFETCH(QString, writing);
        QFETCH(QString, planted);
        QFETCH(bool, replaced);
        const QString notesFile = shared("notes.qvn");
        writeFile(notesFile, notesBytes("before"));
        RecoveryStore store(shared("recovery"));
        if (writing == "recovery copy") {
            // The name the window's copy is given, known before it is written.
            QString error;
            const QString copyPath = store.claim(notesFile, &error);
            QVERIFY2(!copyPath.isEmpty(), qPrintable(error));
            planted = planted == "copy" ? copyPath : copyPath + ".json";
        } else {
            planted = shared(planted);
        }
        QVERIFY(QFile::link(victim(), planted));

        const LoadedNotes notes = readNotesFile(notesFile);
        if (writing == "export") {
            const ExportResult result = exportNote(everyKindOfContent(), ExportFormat::Html, shared("report.html"));
            QVERIFY2(result.ok, qPrintable(result.error));
        } else if (writing == "text version") {
            const TextBackupResult result = writeTextBackup(m_shared->path(), notes.tree, notesFile);
            QVERIFY2(!result.ok && result.error.contains(planted), qPrintable(result.error));
        } else if (writing == "save with .bak") {
            SaveOptions options;
            options.makeBackup = true;
            options.nameChosenByUser = true;
            const SaveResult saved = writeNotesFile(notesFile, notes.tree, notes.focus, options);
            QVERIFY2(saved.ok && !saved.backupFailed, qPrintable(saved.error));
            QCOMPARE(readFile(shared("notes.bak")), notesBytes("before"));
        } else {
            QString error;
            QVERIFY2(store.write(notesFile, notes.tree, notes.focus, &error), qPrintable(error));
            QVERIFY(!RecoveryStore::read(*store.ownCopy(notesFile)).error);
        }
        QCOMPARE(isLink(planted), !replaced);
        QCOMPARE(readFile(victim()), QByteArray("precious"));
        QCOMPARE(bitsOf(victim()), 0644);
    }

    // The steps the writers are made of, each met with a link at its name:
    // a new file or a copy (the .bak where the file system has no hard links)
    // is never made through it, a copy is never made of what it leads to,
    // and a rename replaces the link itself.
    void theFolderStepsNeverFollowALink()
    {
        OpenFolder folder(m_shared->path());
        QVERIFY(folder.isOpen());
        writeFile(shared("mine"), "mine");
        chmodTo(shared("mine"), 0640);
        QVERIFY(QFile::link(victim(), shared("planted")));

        QVERIFY(!folder.createNew("planted"));
        QCOMPARE(folder.error(), EEXIST);
        QVERIFY(!folder.copy("mine", "planted"));
        QCOMPARE(folder.error(), EEXIST);
        QVERIFY(!folder.link("mine", "planted"));
        QVERIFY(!folder.copy("planted", "copy of the link"));
        QVERIFY(folder.readStart("planted", 100).isEmpty());
        QCOMPARE(folder.entry("planted").kind, FolderEntry::Link);

        QVERIFY(folder.copy("mine", "copy"));
        QCOMPARE(readFile(shared("copy")), QByteArray("mine"));
        QCOMPARE(bitsOf(shared("copy")), 0640);
        QVERIFY(folder.rename("copy", folder, "planted"));
        QCOMPARE(folder.entry("planted").kind, FolderEntry::File);
        QCOMPARE(readFile(shared("planted")), QByteArray("mine"));
        QCOMPARE(readFile(victim()), QByteArray("precious"));
        QCOMPARE(entriesOf(m_shared->path()), (QStringList{"mine", "planted"}));
    }

    // --- links at names the user chose -------------------------------------------

    // The notes file the user opened, or the name they gave an export, may be
    // a link: it is followed to a file of their own (the link stays a link),
    // never to another user's file or to nothing.
    void chosenLinksLeadOnlyToTheUsersOwnFile_data()
    {
        QTest::addColumn<QString>("writing");
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<QString>("refusal"); // empty: written through the link
        for (const char *writing : {"notes file", "export"}) {
            QTest::addRow("%s, to the user's own file", writing) << writing << "own"
                                                                 << "";
            QTest::addRow("%s, to another user's file", writing) << writing << "other user's"
                                                                 << "which belongs to another user";
            QTest::addRow("%s, to nothing", writing) << writing << "nothing"
                                                     << "which does not exist";
        }
    }
    void chosenLinksLeadOnlyToTheUsersOwnFile()
    {
        QFETCH(QString, writing);
        QFETCH(QString, leadsTo);
        QFETCH(QString, refusal);
        const QString real = m_elsewhere->filePath("real");
        if (leadsTo != "nothing")
            writeFile(real, notesBytes("before"));
        if (leadsTo == "other user's") {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            QCOMPARE(::chown(QFile::encodeName(real).constData(), 65534, 65534), 0);
        }
        const QString chosen = shared(writing == "export" ? "chosen.rtf" : "chosen.qvn");
        QVERIFY(QFile::link(real, chosen));

        bool ok = false;
        QString error;
        if (writing == "export") {
            const ExportResult result = exportNote(everyKindOfContent(), ExportFormat::Rtf, chosen);
            ok = result.ok;
            error = result.error;
        } else {
            SaveOptions options;
            options.nameChosenByUser = true;
            const SaveResult saved = writeNotesFile(chosen, NodeTree(), nullptr, options);
            ok = saved.ok;
            error = saved.error;
        }
        QVERIFY(isLink(chosen));
        if (refusal.isEmpty()) {
            QVERIFY2(ok, qPrintable(error));
            QVERIFY(readFile(real) != notesBytes("before"));
        } else {
            QVERIFY(!ok);
            QVERIFY2(error.contains(chosen) && error.contains(real) && error.contains(refusal), qPrintable(error));
            QCOMPARE(readFile(real), leadsTo == "nothing" ? QByteArray("<unreadable>") : notesBytes("before"));
        }
        QCOMPARE(entriesOf(m_shared->path()), QStringList{"chosen" + QString(writing == "export" ? ".rtf" : ".qvn")});
        QCOMPARE(entriesOf(m_elsewhere->path()),
                 (leadsTo == "nothing" ? QStringList{"precious.txt"} : QStringList{"precious.txt", "real"}));
    }

    // A name the program made up is never followed, even to the user's own
    // file: the link itself is replaced.
    void aLinkAtAMadeUpNameIsReplacedEvenToTheUsersOwnFile()
    {
        const QString copy = shared("copy.qvn");
        QVERIFY(QFile::link(victim(), copy));
        const SaveResult saved = writeNotesFile(copy, NodeTree(), nullptr, SaveOptions{});
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QVERIFY(!isLink(copy));
        QCOMPARE(readFile(victim()), QByteArray("precious"));
    }

    // --- permissions ---------------------------------------------------------------

    // A new notes file follows the umask, as any program's file does; an
    // existing one keeps its mode over a save; a text version and an export
    // take the notes file's own bits (a private notes file gives private
    // copies); recovery copies, their descriptions and their folder are the
    // user's alone, whatever the umask and the notes file's mode.
    void permissions_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("notesMode"); // -1: no notes file on disk
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("expected");
        QTest::newRow("new notes file, umask 022") << 0022 << -1 << "notes file" << 0644;
        QTest::newRow("new notes file, umask 077") << 0077 << -1 << "notes file" << 0600;
        QTest::newRow("new notes file, umask 002") << 0002 << -1 << "notes file" << 0664;
        QTest::newRow("0600 notes file saved, umask 022") << 0022 << 0600 << "notes file" << 0600;
        QTest::newRow("0640 notes file saved, umask 077") << 0077 << 0640 << "notes file" << 0640;
        QTest::newRow("0664 notes file saved, umask 022") << 0022 << 0664 << "notes file" << 0664;
        QTest::newRow("its .bak, 0600 notes file, umask 022") << 0022 << 0600 << ".bak" << 0600;
        QTest::newRow("text version, 0600 notes file, umask 022") << 0022 << 0600 << "text version" << 0600;
        QTest::newRow("text version, 0640 notes file, umask 000") << 0000 << 0640 << "text version" << 0640;
        QTest::newRow("text version over a 0666 one, 0600 notes file")
            << 0022 << 0600 << "text version over 0666" << 0600;
        QTest::newRow("text version, no notes file, umask 027") << 0027 << -1 << "text version" << 0640;
        QTest::newRow("export, 0600 notes file, umask 022") << 0022 << 0600 << "export" << 0600;
        QTest::newRow("export's HTML page, 0600 notes file") << 0022 << 0600 << "HTML page" << 0600;
        QTest::newRow("export's picture, 0600 notes file") << 0022 << 0600 << "picture" << 0600;
        QTest::newRow("export, 0644 notes file, umask 077") << 0077 << 0644 << "export" << 0644;
        QTest::newRow("export, no notes file, umask 022") << 0022 << -1 << "export" << 0644;
        QTest::newRow("recovery copy, 0644 notes file, umask 000") << 0000 << 0644 << "recovery copy" << 0600;
        QTest::newRow("recovery description, umask 000") << 0000 << 0644 << "recovery description" << 0600;
        QTest::newRow("recovery folder, umask 000") << 0000 << 0644 << "recovery folder" << 0700;
        QTest::newRow("the folder made above it, umask 022") << 0022 << 0644 << "folder above" << 0700;
        QTest::newRow("recovery folder there as 0755") << 0022 << 0644 << "recovery folder there" << 0700;
    }
    void permissions()
    {
        QFETCH(int, umask);
        QFETCH(int, notesMode);
        QFETCH(QString, written);
        QFETCH(int, expected);
        const QString notesFile = shared("notes.qvn");
        if (notesMode >= 0) {
            writeFile(notesFile, notesBytes());
            chmodTo(notesFile, notesMode);
        }
        const UmaskFor mask(umask);
        const NodeTree tree;
        QString file;
        if (written == "notes file" || written == ".bak") {
            SaveOptions options;
            options.makeBackup = true;
            QVERIFY(writeNotesFile(notesFile, tree, nullptr, options).ok);
            file = written == ".bak" ? shared("notes.bak") : notesFile;
        } else if (written.startsWith("text version")) {
            file = shared("notes.txt");
            if (written == "text version over 0666") {
                QVERIFY(writeTextBackup(m_shared->path(), tree, notesFile).ok);
                chmodTo(file, 0666);
            }
            const TextBackupResult result = writeTextBackup(m_shared->path(), tree, notesFile);
            QVERIFY2(result.ok, qPrintable(result.error));
        } else if (written == "export" || written == "HTML page" || written == "picture") {
            const bool html = written != "export";
            file = shared(written == "picture" ? "img-page-1.png" : html ? "page.html" : "page.rtf");
            const ExportResult result =
                exportNote(everyKindOfContent(), html ? ExportFormat::Html : ExportFormat::Rtf,
                           shared(html ? "page.html" : "page.rtf"), notesMode >= 0 ? notesFile : QString());
            QVERIFY2(result.ok, qPrintable(result.error));
        } else {
            RecoveryStore store(shared("data/recovery"));
            if (written == "recovery folder there") {
                QVERIFY(QDir().mkpath(store.folder()));
                chmodTo(store.folder(), 0755);
            }
            QString error;
            QVERIFY2(store.write(notesFile, tree, nullptr, &error), qPrintable(error));
            const QString copyPath = store.ownCopy(notesFile)->copyPath;
            file = written == "recovery copy"       ? copyPath
                : written == "recovery description" ? copyPath + ".json"
                : written == "folder above"         ? shared("data")
                                                    : store.folder();
        }
        QCOMPARE(QString::number(bitsOf(file), 8), QString::number(expected, 8));
    }

private:
    QString shared(const QString &name) const { return m_shared->filePath(name); }
    QString victim() const { return m_elsewhere->filePath("precious.txt"); }

    std::unique_ptr<QTemporaryDir> m_shared;    // the folder others may write
    std::unique_ptr<QTemporaryDir> m_elsewhere; // the victim's own folder
};

QTEST_GUILESS_MAIN(TestWrittenFiles)
#include "test_writtenfiles.moc"
