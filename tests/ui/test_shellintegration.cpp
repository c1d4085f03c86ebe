// The desktop entries against a temporary home, checked with the desktop's
// own tools: desktop-file-validate, xdg-mime and the shared MIME database.

#include "document/NotesFile.h"
#include "platform/FreedesktopShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;

namespace {

// The space in this path makes the tests that use the shared shell depend on correct quoting. No
// file is created there.
const QString Program = QStringLiteral("/opt/My Notes/corvanta");

// Makes missing parent folders and replaces earlier content. A failed QVERIFY leaves only this
// helper: the test is marked failed, but its next line still runs. The file is closed on return,
// so a tool started afterwards reads the complete text.
void writeText(const QString &path, const QByteArray &text)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// Every test function, and every data row, gets its own empty home, so no test sees entries
// written by another.
class TestShellIntegration : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Must come before the shell is made, because data() and config() build their paths from
        // m_home. Replacing the pointer also deletes the previous test's folder.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        m_shell = std::make_unique<FreedesktopShell>(Program, data(), config());
    }

    // The entries written validate, and the desktop then knows a notes file
    // by its name and by its header and opens it with this program.
    void associationIsWhatTheDesktopReads()
    {
        // The first argument covers the file association, the second the start at login. An empty
        // string means success; a failure comes back as a sentence.
        QCOMPARE(m_shell->apply(true, true), QString());
        for (const QString &entry : {m_shell->desktopFile(), m_shell->autostartFile()})
            validate(entry);
        QVERIFY(QFile::exists(m_shell->mimePackageFile()));
        // The quotes enclose only the path. %f stays outside them, so the desktop still replaces
        // it with the file to open.
        QVERIFY(QString::fromUtf8(readAll(m_shell->desktopFile()))
                    .contains(QStringLiteral("Exec=\"/opt/My Notes/corvanta\" %f\n")));
        QVERIFY(QString::fromUtf8(readAll(m_shell->desktopFile()))
                    .contains(QStringLiteral("MimeType=application/x-corvanta-notes;\n")));

        if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
            QSKIP("xdg-utils is not installed");
        QCOMPARE(xdgMime({"query", "default", "application/x-corvanta-notes"}), QStringLiteral("corvanta.desktop"));
        // The explicit size keeps any zero bytes inside the header, where a plain C string would
        // end.
        const QByteArray header(notesfile::Header, notesfile::HeaderSize);
        writeText(m_home->filePath("x.qvn"), header + QByteArray(132, '\0'));
        // Same bytes under an unrelated extension: only the header can identify this file, while
        // x.qvn could also be known by its name.
        writeText(m_home->filePath("renamed.bin"), header + QByteArray(132, '\0'));
        if (QStandardPaths::findExecutable("gio").isEmpty())
            QSKIP("gio (libglib2.0-bin) is not installed");
        QCOMPARE(xdgMime({"query", "filetype", m_home->filePath("x.qvn")}, true),
                 QStringLiteral("application/x-corvanta-notes"));
        QCOMPARE(xdgMime({"query", "filetype", m_home->filePath("renamed.bin")}, true),
                 QStringLiteral("application/x-corvanta-notes"));
    }

    // Unchanged entries are not written again.
    void entriesAreWrittenOnlyWhenTheyDiffer()
    {
        QCOMPARE(m_shell->apply(true, true), QString());
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        const QStringList files{m_shell->desktopFile(), m_shell->autostartFile(), m_shell->mimePackageFile(),
                                m_shell->mimeAppsFile()};
        for (const QString &path : files) {
            QFile file(path);
            // ReadWrite leaves the content in place. WriteOnly would empty the file, and apply
            // would then rightly see a difference and write it again.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QCOMPARE(m_shell->apply(true, true), QString());
        // A rewritten file would carry the present time, three days (259200 seconds) after `old`.
        // The 10 seconds only absorb a file system that stores times coarsely.
        for (const QString &path : files)
            QVERIFY2(QFileInfo(path).lastModified() < old.addSecs(10), qPrintable(path));

        // A program moved elsewhere is registered at its new place.
        FreedesktopShell moved(QStringLiteral("/usr/local/bin/corvanta"), data(), config());
        // Works on the same two folders as m_shell, so m_shell's paths below name the files this
        // call rewrites.
        QCOMPARE(moved.apply(true, true), QString());
        QVERIFY(readAll(m_shell->desktopFile()).contains("Exec=\"/usr/local/bin/corvanta\" %f"));
        // The line ends right after the closing quote: a start at login has no file to pass, hence
        // no %f.
        QVERIFY(readAll(m_shell->autostartFile()).contains("Exec=\"/usr/local/bin/corvanta\"\n"));
    }

    // Turning off removes exactly what this program wrote; another
    // program's registration of the type stays.
    void turningOffRemovesOnlyOurs()
    {
        const QString foreignPackage = data() + "/mime/packages/other-notes.xml";
        const QString foreignDesktop = data() + "/applications/other.desktop";
        writeText(foreignPackage, "<?xml version=\"1.0\"?><mime-info/>");
        writeText(foreignDesktop, "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
        // The list already holds a default for another type, so apply has to merge its line in and
        // later take out just that line.
        writeText(m_shell->mimeAppsFile(), "[Default Applications]\ntext/plain=other.desktop\n");
        QCOMPARE(m_shell->apply(true, true), QString());
        QCOMPARE(m_shell->apply(false, false), QString());
        QVERIFY(!QFile::exists(m_shell->mimePackageFile()));
        QVERIFY(!QFile::exists(m_shell->desktopFile()));
        QVERIFY(!QFile::exists(m_shell->autostartFile()));
        QVERIFY(QFile::exists(foreignPackage));
        QVERIFY(QFile::exists(foreignDesktop));
        const QByteArray list = readAll(m_shell->mimeAppsFile());
        QVERIFY(list.contains("text/plain=other.desktop"));
        QVERIFY(!list.contains("corvanta.desktop"));

        // Another program chosen for the type keeps it when ours is off.
        writeText(m_shell->mimeAppsFile(), "[Default Applications]\napplication/x-corvanta-notes=other.desktop\n");
        // Nothing of ours is left to remove, which still counts as success. The type's line names
        // other.desktop, so it must survive although its key is our type.
        QCOMPARE(m_shell->apply(false, false), QString());
        QVERIFY(readAll(m_shell->mimeAppsFile()).contains("application/x-corvanta-notes=other.desktop"));
    }

    // The entry and the notes-file type show the program's icon, which is
    // put where the desktop's icon theme looks; turning off takes it away.
    void theEntriesCarryTheIcon()
    {
        QCOMPARE(m_shell->apply(true, false), QString());
        QVERIFY(readAll(m_shell->desktopFile()).contains("\nIcon=corvanta\n"));
        QVERIFY(readAll(m_shell->mimePackageFile()).contains("<icon name=\"corvanta\"/>"));
        const QString themed = data() + "/icons/hicolor/256x256/apps/corvanta.png";
        // An image that is missing or can't be decoded has size 0 x 0, so this one comparison
        // checks presence, format and dimensions.
        QCOMPARE(QImage(themed).size(), QSize(256, 256));
        QVERIFY(QFile::exists(data() + "/icons/hicolor/scalable/apps/corvanta.svg"));
        validate(m_shell->desktopFile());
        QCOMPARE(m_shell->apply(false, false), QString());
        for (const QString &icon : m_shell->iconFiles())
            QVERIFY2(!QFile::exists(icon), qPrintable(icon));
    }

    // Beside an installed copy's desktop entry the program registers no
    // second "Corvanta": the installed entry becomes the default, and an
    // entry of its own written by an earlier run goes. An installed entry
    // that starts another copy of the program is not taken for this one.
    void anInstalledEntryOfThisProgramIsUsed_data()
    {
        QTest::addColumn<bool>("thisProgram");
        QTest::newRow("this program installed") << true;
        QTest::newRow("another copy installed") << false;
    }
    // Runs apply three times on one shell: before the installed entry exists, after it appears,
    // and with everything off.
    void anInstalledEntryOfThisProgramIsUsed()
    {
        QFETCH(bool, thisProgram);
        const QString installed = m_home->filePath("bin/corvanta");
        // In the first row both paths are bin/corvanta and the loop writes the same file twice. In
        // the second row the program is build/corvanta, while PATH still leads to bin/corvanta.
        const QString program = thisProgram ? installed : m_home->filePath("build/corvanta");
        for (const QString &copy : {installed, program}) {
            writeText(copy, "#!/bin/sh\n");
            // A lookup through PATH passes over files that are not executable.
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // The installed entry says Exec=corvanta without a folder, so PATH decides which copy it
        // starts. Putting the temporary bin first makes it win over a copy installed on the
        // machine running the tests.
        qputenv("PATH", QFile::encodeName(m_home->filePath("bin")) + ':' + path);
        const QString share = m_home->filePath("usr/share");
        FreedesktopShell shell(program, data(), config(), {share});
        // Leaves an entry of its own behind, so that the next apply has something to remove in the
        // first row.
        QCOMPARE(shell.apply(true, false), QString()); // before the install
        writeText(share + "/applications/example.kelu.Corvanta.desktop",
                  "[Desktop Entry]\nType=Application\nName=Corvanta\nExec=corvanta %f\nIcon=corvanta\n"
                  "MimeType=application/x-corvanta-notes;\n");
        QCOMPARE(shell.apply(true, false), QString());
        // Empty means that no installed entry starts this program: expected in the second row,
        // where Exec leads to the other copy.
        QCOMPARE(shell.installedDesktopFile().isEmpty(), !thisProgram);
        qputenv("PATH", path);

        const QString chosen = thisProgram ? "example.kelu.Corvanta.desktop" : "corvanta.desktop";
        QVERIFY2(readAll(shell.mimeAppsFile()).contains("application/x-corvanta-notes=" + chosen.toUtf8()),
                 readAll(shell.mimeAppsFile()).constData());
        QCOMPARE(QFile::exists(shell.desktopFile()), !thisProgram);
        QCOMPARE(QFile::exists(shell.mimePackageFile()), !thisProgram);

        // The default has to go in both rows, also where it names the installed entry rather than
        // our own.
        QCOMPARE(shell.apply(false, false), QString());
        QVERIFY(!readAll(shell.mimeAppsFile()).contains("application/x-corvanta-notes="));
    }

    // A home where nothing can be written: the failure comes back in words.
    void failureIsReported()
    {
        // A path below a regular file can't be created even by root, whereas root would get past a
        // folder that is merely read-only.
        writeText(m_home->filePath("blocked"), "a file, not a folder");
        FreedesktopShell blocked(Program, m_home->filePath("blocked"), m_home->filePath("blocked"));
        const QString failure = blocked.apply(true, true);
        QVERIFY(failure.contains(QStringLiteral("could not be written")));
    }

    // The Exec line quotes the path as the desktop entry specification asks.
    void execIsQuoted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/corvanta"
                               << "\"/usr/bin/corvanta\"";
        QTest::newRow("space") << "/opt/My Notes/corvanta"
                               << "\"/opt/My Notes/corvanta\"";
        // Two escapes apply in turn. Quoting turns $ into \$, then the rule for string values
        // doubles the backslash, giving \\$ in the file. The C++ literal doubles each once more.
        QTest::newRow("dollar") << "/opt/$x/corvanta"
                                << "\"/opt/\\\\$x/corvanta\"";
        QTest::newRow("quote") << "/opt/a\"b/corvanta"
                               << "\"/opt/a\\\\\"b/corvanta\"";
        // One backslash becomes two by quoting and four by the string rule, written as eight in
        // the literal.
        QTest::newRow("backslash") << "/opt/a\\b/corvanta"
                                   << "\"/opt/a\\\\\\\\b/corvanta\"";
    }
    void execIsQuoted()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(FreedesktopShell::quotedExec(path), exec);
        FreedesktopShell shell(path, data(), config());
        QCOMPARE(shell.apply(true, false), QString());
        validate(shell.desktopFile());
    }

private:
    // Only names the folder and doesn't create it; valid once init has set m_home.
    QString data() const { return m_home->filePath("data"); }
    QString config() const { return m_home->filePath("config"); }

    // A file that is missing or can't be opened reads as empty, so a check for some text fails and
    // a check for its absence holds.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A QSKIP or failed QVERIFY in here returns to the calling test, which carries on with its
    // next line.
    void validate(const QString &entry)
    {
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-utils is not installed");
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start("desktop-file-validate", {entry});
        QVERIFY(check.waitForFinished());
        const QByteArray said = check.readAll();
        // Warnings and hints are let through. A non-zero exit code or the word "error" fails the
        // test, and the tool's own output becomes the message.
        QVERIFY2(check.exitCode() == 0 && !said.contains("error"), said.constData());
    }

    // xdg-mime's answer in the temporary home; `gnome` makes it ask the
    // shared MIME database (through gio) rather than file(1).
    QString xdgMime(const QStringList &arguments, bool gnome = false)
    {
        QProcess query;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These settings reach only the child process. They point it at the folders the shell
        // writes to, so the tester's own associations don't decide the answer.
        environment.insert("XDG_DATA_HOME", data());
        environment.insert("XDG_CONFIG_HOME", config());
        environment.insert("XDG_DATA_DIRS", "/usr/share");
        environment.insert("XDG_CURRENT_DESKTOP", gnome ? "GNOME" : "");
        // xdg-mime recognises a KDE session by this variable; inherited, it could choose a
        // different way of asking than `gnome` calls for.
        environment.remove("KDE_FULL_SESSION");
        environment.remove("DISPLAY");
        query.setProcessEnvironment(environment);
        query.start("xdg-mime", arguments);
        // No MIME type or desktop file looks like this text, so the caller's comparison fails and
        // shows the reason.
        if (!query.waitForFinished())
            return QStringLiteral("(xdg-mime did not finish)");
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }

    // Declared before m_shell and so destroyed after it: the folder outlasts the shell that works
    // in it.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<FreedesktopShell> m_shell;
};

QTEST_MAIN(TestShellIntegration)
#include "test_shellintegration.moc"
