/*
 * Runs the command line program as a child process on a plain notes file and on its
 * password-protected twin, and checks output, exit codes and error text. initTestCase makes both
 * files in one temporary directory, and the tests after it read them from there. The password goes
 * in as a line on standard input. Functions ending in _data fill the table whose rows Qt Test
 * feeds one by one to the function of the same name without the suffix.
 */
#include "document/NotesFile.h"
#include "document/Protection.h"

#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

struct Run {
    // Stays -1 when the program can't be started, runs over the time limit or crashes, so it
    // matches none of the exit codes expected below.
    int code = -1;
    QByteArray out;
    QString err;
};

// corvanta-cli with `input` on its standard input, at the cheap key cost
// (the real one is used by protected_reader).
Run cli(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    // Starts from the whole system environment, since a set holding just the one variable would
    // take away things like the library search path.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANTA_TEST_KEY_COST"), QStringLiteral("cheap"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVANTA_CLI), arguments);
    process.write(input);
    // Sends end of input once the buffered bytes are written; a child that reads to the end would
    // otherwise wait until the time limit.
    process.closeWriteChannel();
    Run run;
    // The limit is in milliseconds, so one minute. On this early return the QProcess destructor
    // kills a child that is still running.
    if (!process.waitForFinished(60000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Must give the same bytes on each call, because unprotectGivesBackTheExactBytes compares against
// a fresh one. The words "swordfish" and "tuna" are looked for by the tests.
QByteArray sampleFile()
{
    return NotesFileBuilder(0)
        .notebook("Server setup", 0)
        .note("Passwords", 1, "root: swordfish\r\nmail: tuna")
        .note("Plans", 1, "nothing secret")
        .bytes();
}

// Holds characters outside ASCII, so the tests also cover the password's encoding: its 10
// characters are 14 bytes in UTF-8.
const QByteArray Password = QStringLiteral("pässwörd ✓").toUtf8();

} // namespace

class TestCliProtected : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every file lives under m_dir, which is removed with its contents when the test object is
    // destroyed.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test calls this once before the tests and skips them all if a check here fails, so they
    // can count on both files being there.
    void initTestCase()
    {
        writeFile(path(QStringLiteral("plain.qvn")), sampleFile());
        const Run run = cli({QStringLiteral("protect"), path(QStringLiteral("plain.qvn")),
                             path(QStringLiteral("locked.qvn")), QStringLiteral("--password-stdin")},
                            Password + '\n');
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY(!readFile(path(QStringLiteral("locked.qvn"))).contains("swordfish"));
    }

    // Each command reading a notes file prints for the protected file what
    // it prints for the plain one.
    void everyReadingCommandReadsAProtectedFile_data()
    {
        // The row "text" becomes `text plain.qvn 1`, for example.
        QTest::addColumn<QStringList>("operands"); // after the command and FILE
        QTest::addColumn<QString>("command");
        QTest::newRow("tree") << QStringList() << QStringLiteral("tree");
        QTest::newRow("text") << QStringList{QStringLiteral("1")} << QStringLiteral("text");
        QTest::newRow("search") << QStringList{QStringLiteral("tuna")} << QStringLiteral("search");
    }

    void everyReadingCommandReadsAProtectedFile()
    {
        QFETCH(QStringList, operands);
        QFETCH(QString, command);
        const Run plain = cli(QStringList{command, path(QStringLiteral("plain.qvn"))} + operands);
        // The flag stands before the command here and at the end in the other tests, so both
        // places are exercised.
        const Run locked =
            cli(QStringList{QStringLiteral("--password-stdin"), command, path(QStringLiteral("locked.qvn"))} + operands,
                Password + '\n');
        QCOMPARE(locked.code, plain.code);
        QCOMPARE(locked.out, plain.out);
        // Two runs that failed alike with no output would pass the comparisons above; this check
        // rules that out.
        QVERIFY(!plain.out.isEmpty());
    }

    void commandsWritingOutputReadAProtectedFile_data()
    {
        QTest::addColumn<QStringList>("operands");
        QTest::newRow("text-backup") << QStringList{QStringLiteral("text-backup")};
        QTest::newRow("export") << QStringList{QStringLiteral("export"), QStringLiteral("1"), QStringLiteral("txt")};
    }

    void commandsWritingOutputReadAProtectedFile()
    {
        QFETCH(QStringList, operands);
        // Takes the command off the front, because the file has to go between it and the other
        // operands: `export plain.qvn 1 txt from-plain.out --password-stdin`.
        const QString command = operands.takeFirst();
        const auto outputOf = [&](const QString &file, const QString &out) {
            const Run run = cli(QStringList{command, path(file)} + operands +
                                    QStringList{path(out), QStringLiteral("--password-stdin")},
                                Password + '\n');
            // On failure the error text stands in for the file's bytes, so the comparison below
            // shows it.
            return run.code == 0 ? readFile(path(out)) : QByteArray("failed: ") + run.err.toUtf8();
        };
        QByteArray plain = outputOf(QStringLiteral("plain.qvn"), QStringLiteral("from-plain.out"));
        QByteArray locked = outputOf(QStringLiteral("locked.qvn"), QStringLiteral("from-locked.out"));
        // The text version names its notes file in its first line.
        plain.replace("plain.qvn", "FILE");
        // The two names differ by design, so both become the same word before comparing.
        locked.replace("locked.qvn", "FILE");
        QCOMPARE(locked, plain);
    }

    void unprotectGivesBackTheExactBytes()
    {
        const Run run = cli({QStringLiteral("unprotect"), path(QStringLiteral("locked.qvn")),
                             path(QStringLiteral("open.qvn")), QStringLiteral("--password-stdin")},
                            Password + '\n');
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(readFile(path(QStringLiteral("open.qvn"))), sampleFile());
    }

    // A protected file saved again by resave stays behind the same password.
    void resaveKeepsTheProtection()
    {
        const Run run = cli({QStringLiteral("resave"), path(QStringLiteral("locked.qvn")),
                             path(QStringLiteral("again.qvn")), QStringLiteral("--password-stdin")},
                            Password + '\n');
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // Read without a password, the new file must report itself as protected; the tree run
        // after it then shows that the old password still opens it.
        QCOMPARE(readNotesFile(path(QStringLiteral("again.qvn"))).error.kind, LoadError::Protected);
        const Run tree =
            cli({QStringLiteral("tree"), path(QStringLiteral("again.qvn")), QStringLiteral("--password-stdin")},
                Password + '\n');
        QCOMPARE(tree.code, 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        // In these rows 6 goes with a password that is wrong, absent or empty, and 3 with a file
        // already in the state asked for.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        const QString locked = m_dir.filePath(QStringLiteral("locked.qvn"));
        const QString plain = m_dir.filePath(QStringLiteral("plain.qvn"));
        const QString out = m_dir.filePath(QStringLiteral("refused.qvn"));
        const QString stdinFlag = QStringLiteral("--password-stdin");
        QTest::newRow("a wrong password") << QStringList{QStringLiteral("check"), locked, stdinFlag}
                                          << QByteArray("wrong\n") << 6 << QStringLiteral("password is wrong");
        // Only the line end may be dropped from the input; trimming spaces as well would let this
        // password through. The QByteArray around the sum gives the row the exact type of its
        // column.
        QTest::newRow("the password with a space more")
            << QStringList{QStringLiteral("check"), locked, stdinFlag} << QByteArray(Password + " \n") << 6
            << QStringLiteral("password is wrong");
        // Input that ends without a line and a line with nothing on it (last row) are told apart
        // by their messages.
        QTest::newRow("no password on standard input") << QStringList{QStringLiteral("tree"), locked, stdinFlag}
                                                       << QByteArray() << 6 << QStringLiteral("no password came");
        // The password given isn't the file's own, yet the answer is 3 and not 6: the file's state
        // decides.
        QTest::newRow("protecting a protected file") << QStringList{QStringLiteral("protect"), locked, out, stdinFlag}
                                                     << QByteArray("x\n") << 3 << QStringLiteral("already protected");
        QTest::newRow("unprotecting a plain file") << QStringList{QStringLiteral("unprotect"), plain, out, stdinFlag}
                                                   << QByteArray("x\n") << 3 << QStringLiteral("not protected");
        QTest::newRow("an empty new password") << QStringList{QStringLiteral("protect"), plain, out, stdinFlag}
                                               << QByteArray("\n") << 6 << QStringLiteral("password is empty");
    }

    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QFETCH(QString, says);
        const Run run = cli(arguments, input);
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        // A refused command must leave no output file behind. No other test may write refused.qvn,
        // or this check would fail.
        QVERIFY(!QFile::exists(path(QStringLiteral("refused.qvn"))));
    }

    // Damage is told as damage (exit 1) with the byte, a cut file before
    // any password is asked.
    void aDamagedProtectedFileIsDamaged()
    {
        QByteArray bytes = readFile(path(QStringLiteral("locked.qvn")));
        // Flips a single bit and keeps the length, so the file is damaged but not cut.
        bytes[protection::HeaderSize + 3] = char(bytes[protection::HeaderSize + 3] ^ 4);
        writeFile(path(QStringLiteral("flipped.qvn")), bytes);
        const Run flipped =
            cli({QStringLiteral("check"), path(QStringLiteral("flipped.qvn")), QStringLiteral("--password-stdin")},
                Password + '\n');
        QCOMPARE(flipped.code, 1);
        // The byte reported is HeaderSize, the first one after the header, although the flipped
        // one lies 3 further on.
        QVERIFY2(flipped.err.contains(QStringLiteral("damaged at byte %1").arg(protection::HeaderSize)),
                 qPrintable(flipped.err));
        // This copy still has the flipped bit and also lacks its last 9 bytes. It is run with
        // neither flag nor input, so the cut has to be noticed without a password.
        writeFile(path(QStringLiteral("cut.qvn")), bytes.left(bytes.size() - 9));
        const Run cut = cli({QStringLiteral("check"), path(QStringLiteral("cut.qvn"))});
        QCOMPARE(cut.code, 1);
        QVERIFY2(cut.err.contains(QStringLiteral("cut short")), qPrintable(cut.err));
    }
};

// Needs no display, as the main function it makes uses QCoreApplication. The .moc include has to
// follow the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCliProtected)
#include "test_cli_protected.moc"
