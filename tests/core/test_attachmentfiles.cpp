/*
 * Follows an attached file on its way out of a note: its stored name is reduced to a single plain
 * file name, numbered when that name is taken, checked for being runnable, and its bytes are
 * written to a private copy or to a given path. The name and kind checks are tables, where each
 * _data slot feeds the slot of the same name. The tests that write build their own temporary
 * folder or AttachmentCopies, so they share no state and may run in any order.
 */
#include "passes/AttachmentFiles.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using testing::readFile;
using testing::writeFile;

// Attached files as files of their own: names that stay names, the private
// folder they are opened from, and the kinds that can run.
class TestAttachmentFiles : public QObject {
    Q_OBJECT

private slots:
    // Separators, control characters and characters Windows refuses each become one underscore, so
    // the length stays the same. Only trailing dots and spaces are dropped, and only device names
    // grow, by a leading underscore.
    void namesBecomeSafeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "report.pdf"
                               << "report.pdf";
        // The slash gives ".._x", then the leading dot is replaced too, so the name is not hidden:
        // "_._x". Later dots stay, as the backslash row shows.
        QTest::newRow("parent path") << "../x"
                                     << "_._x";
        QTest::newRow("absolute path") << "/etc/passwd"
                                       << "_etc_passwd";
        QTest::newRow("backslashes") << "..\\..\\boot.ini"
                                     << "_._.._boot.ini";
        // The length 3 is needed: without it fromUtf16 would stop at the NUL and the row would
        // test just "a".
        QTest::newRow("NUL inside") << QString::fromUtf16(u"a\0b", 3) << "a_b";
        QTest::newRow("control characters") << "a\nb\tc\x7f"
                                            << "a_b_c_";
        QTest::newRow("device name") << "CON"
                                     << "_CON";
        // Windows reserves a device name even when an extension follows, so the part before the
        // dot decides. The next row shows that a longer word starting with the same letters is
        // left alone.
        QTest::newRow("device name, any case and extension") << "lpt1.txt"
                                                             << "_lpt1.txt";
        QTest::newRow("not a device name") << "console.txt"
                                           << "console.txt";
        // Nothing but dots and spaces leaves no name once the trailing ones are dropped, so this
        // row and the next three get the fixed name instead of an empty one.
        QTest::newRow("dot dot") << ".."
                                 << "attachment";
        QTest::newRow("dot") << "."
                             << "attachment";
        QTest::newRow("empty") << ""
                               << "attachment";
        QTest::newRow("spaces only") << "   "
                                     << "attachment";
        QTest::newRow("hidden file") << ".bashrc"
                                     << "_bashrc";
        // Windows drops trailing dots and spaces by itself, which would make the file on disk
        // differ from the name asked for.
        QTest::newRow("trailing dots and spaces") << "notes. . "
                                                  << "notes";
        QTest::newRow("Windows' refused characters") << "a:b*c?d\"e<f>g|h"
                                                     << "a_b_c_d_e_f_g_h";
        // A right-to-left override would show "report[U+202E]fdp.exe" as
        // "reportexe.pdf".
        QTest::newRow("format character") << QString::fromUtf16(u"report\u202Efdp.exe") << "report_fdp.exe";
        QTest::newRow("unicode kept") << QString::fromUtf16(u"Übersicht – 2026.odt")
                                      << QString::fromUtf16(u"Übersicht – 2026.odt");
    }
    void namesBecomeSafeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(safeAttachmentName(name), safe);
    }

    // The limit counts UTF-8 bytes, not characters, so the rows use characters of one, two and
    // four bytes: 300, 600 and 604 bytes in all. The second name has no extension, so its expected
    // ending is just its repeated letter.
    void aLongNameIsCutBeforeItsExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("300 ASCII characters") << QString(296, u'a') + QStringLiteral(".pdf") << ".pdf";
        QTest::newRow("300 characters of two bytes") << QString(300, QChar(0x00E9)) << QString(QChar(0x00E9));
        QTest::newRow("emoji are never halved") << QString::fromUtf16(u"\U0001F600").repeated(150) + ".txt"
                                                << ".txt";
    }
    void aLongNameIsCutBeforeItsExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        const QString safe = safeAttachmentName(name);
        QVERIFY(safe.toUtf8().size() <= MaxSafeNameBytes);
        // Guards against a cut that meets the limit by throwing away nearly the whole name and
        // keeping the extension.
        QVERIFY(safe.size() > 40);
        QVERIFY2(safe.endsWith(suffix), qPrintable(safe));
        // An emoji is two UTF-16 units. If the cut fell between them, the lone half would not
        // survive the trip through UTF-8 and the strings would differ.
        QCOMPARE(QString::fromUtf8(safe.toUtf8()), safe); // no half character left
    }

    void repeatedNamesAreNumbered()
    {
        const QStringList taken = {"report.pdf", "REPORT (2).pdf", "notes"};
        QCOMPARE(uniqueAttachmentName(QStringLiteral("plan.pdf"), taken), QStringLiteral("plan.pdf"));
        // Names are compared without regard to case: "report.pdf" takes the plain name and "REPORT
        // (2).pdf" takes number 2, so 3 is the first free one. The new name keeps its own
        // capitals.
        QCOMPARE(uniqueAttachmentName(QStringLiteral("Report.pdf"), taken), QStringLiteral("Report (3).pdf"));
        QCOMPARE(uniqueAttachmentName(QStringLiteral("notes"), taken), QStringLiteral("notes (2)"));
    }

    // Either the name or the first bytes are enough to count as runnable: "setup.sh" has no
    // telling first line, and "notes.txt" is caught by its "#!" alone.
    void kindsThatCanRunAreKnown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mayRun");
        QTest::newRow("shell script by its name") << "setup.sh" << QByteArray("echo hi\n") << true;
        QTest::newRow("script by its first line") << "notes.txt" << QByteArray("#!/bin/sh\nrm -rf ~\n") << true;
        // The literal is split after \x7f because E is a hex digit and would be read as part of
        // the escape. The length 7 covers the four magic bytes and three more.
        QTest::newRow("ELF program without extension") << "tool"
                                                       << QByteArray("\x7f"
                                                                     "ELF\x02\x01\x01",
                                                                     7)
                                                       << true;
        // The explicit length keeps the final NUL, which would otherwise end the array at three
        // bytes.
        QTest::newRow("Windows program") << "setup.exe" << QByteArray("MZ\x90\x00", 4) << true;
        QTest::newRow("desktop entry") << "start.desktop" << QByteArray("[Desktop Entry]\nExec=sh\n") << true;
        QTest::newRow("Python") << "tool.py" << QByteArray("print(1)\n") << true;
        QTest::newRow("batch file") << "run.bat" << QByteArray("@echo off\r\n") << true;
        QTest::newRow("Java archive") << "app.jar" << QByteArray("PK\x03\x04", 4) << true;
        QTest::newRow("text") << "notes.txt" << QByteArray("plain words\n") << false;
        QTest::newRow("PDF") << "report.pdf" << QByteArray("%PDF-1.7\n") << false;
        QTest::newRow("picture") << "photo.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << false;
    }
    void kindsThatCanRunAreKnown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mayRun);
        QCOMPARE(attachmentMayRun(name, bytes), mayRun);
    }

    void aCopyGoesIntoAPrivateFolderOfItsOwn()
    {
        AttachmentCopies copies;
        QString error;
        // The 19 bytes take in the NUL in the middle and the one that ends the literal, so a copy
        // cut short at either fails the comparison below.
        const QByteArray bytes("%PDF-1.7\n\0\xff binary", 19);
        const QString first = copies.write(QStringLiteral("../report.pdf"), bytes, error);
        QVERIFY2(!first.isEmpty(), qPrintable(error));
        const QString second = copies.write(QStringLiteral("../report.pdf"), QByteArray("other"), error);
        QVERIFY2(!second.isEmpty(), qPrintable(error));
        QVERIFY(first != second);
        for (const QString &copy : {first, second}) {
            // Both copies keep the same file name without a number, since each lies in a subfolder
            // of its own.
            QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("_._report.pdf"));
            // Inside the folder, one level down, whatever the name said.
            QCOMPARE(QFileInfo(QFileInfo(copy).absolutePath()).absolutePath(),
                     QFileInfo(copies.folder()).absoluteFilePath());
            // Masks out the bits that must be clear: no reading by group or others, and no execute
            // bit even for the owner. Other bits are not checked.
            QCOMPARE(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeUser),
                     QFileDevice::Permissions());
        }
        // Read only after the second write, so this also shows that the second copy left the first
        // one alone.
        QCOMPARE(readFile(first), bytes);
        QCOMPARE(readFile(second), QByteArray("other"));
        const QFile::Permissions folderMode = QFileInfo(copies.folder()).permissions();
        QCOMPARE(folderMode &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup |
                      QFile::ExeOther),
                 QFileDevice::Permissions());
        const QString folder = copies.folder();
        QVERIFY(QFileInfo::exists(folder));
    }

    void aPlantedLinkIsNotFollowed()
    {
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("victim"));
        writeFile(victim, "precious");
        QVERIFY(QFile::link(victim, dir.filePath(QStringLiteral("report.pdf"))));
        QString error;
        // An empty path means failure. An existing entry of that name, even a link, must make the
        // write fail rather than be followed or replaced, which the checks below confirm from both
        // ends.
        QVERIFY(writeNewFile(dir.path(), QStringLiteral("report.pdf"), QByteArray("attacker"), error).isEmpty());
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(victim), QByteArray("precious"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("report.pdf"))).isSymLink());
    }

    // Links planted in the copies' folder, at the names a copy could take,
    // lead nowhere: each copy is a new file in a new folder.
    void aLinkPlantedInTheCopiesFolderIsNotFollowed()
    {
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("victim"));
        writeFile(victim, "precious");
        AttachmentCopies copies;
        QString error;
        const QString first = copies.write(QStringLiteral("notes.txt"), QByteArray("one"), error);
        QVERIFY2(!first.isEmpty(), qPrintable(error));
        const QDir folder(copies.folder());
        QVERIFY(QFile::link(victim, folder.filePath(QStringLiteral("notes.txt"))));
        // The first copy has to go before the link can be made, because QFile::link does not
        // replace an existing file. The link then sits at the exact path an earlier copy had.
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::link(victim, first));
        const QString second = copies.write(QStringLiteral("notes.txt"), QByteArray("two"), error);
        QVERIFY2(!second.isEmpty(), qPrintable(error));
        QVERIFY(second != first);
        QCOMPARE(readFile(second), QByteArray("two"));
        QCOMPARE(readFile(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(second).isSymLink());
    }

    void theCopiesFolderGoesWithItsOwner()
    {
        QString folder;
        {
            // The inner scope ends the owner's life before the last check. The path is saved
            // outside it, since the owner cannot be asked afterwards.
            AttachmentCopies copies;
            QString error;
            QVERIFY(!copies.write(QStringLiteral("a.txt"), QByteArray("a"), error).isEmpty());
            folder = copies.folder();
            QVERIFY(QFileInfo::exists(folder));
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    void savingOutWritesTheBytesExactly()
    {
        QTemporaryDir dir;
        QByteArray bytes;
        // 31 is odd, so every 256 steps run through all byte values, NUL, CR and LF among them.
        // Any text conversion on the way would show.
        for (int i = 0; i < 70000; ++i)
            bytes += char(i * 31);
        const QString path = dir.filePath(QStringLiteral("out.bin"));
        // Here the returned string is the error, so empty means success, the reverse of the path
        // that write returns.
        QCOMPARE(saveAttachmentTo(path, bytes), QString());
        QCOMPARE(readFile(path), bytes);
        // A missing parent folder is reported as an error.
        QVERIFY(!saveAttachmentTo(dir.filePath(QStringLiteral("missing/out.bin")), bytes).isEmpty());
    }
};

// Starts only a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestAttachmentFiles)
#include "test_attachmentfiles.moc"
