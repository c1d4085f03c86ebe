/*
 * Checks that node names outside Windows-1252 or longer than 80 characters survive saving and
 * reading. The record of a node holds a shortened Windows-1252 form, and an extension at the end
 * of the stored body holds the whole name in UTF-8. Some tests go through Document and a real
 * file; others lay out file bytes by hand, read them and write them again, expecting identical
 * bytes. The rest check that sorting, paths and the text version use the whole name.
 */
#include "document/Cp1252.h"
#include "document/Document.h"
#include "document/NameExtension.h"
#include "document/NotesFile.h"
#include "passes/TextBackup.h"

#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace corvanta;
using namespace testing;

namespace {

// Names come in the order the tree holds them, so comparing the lists checks the sorting as well.
QStringList childNames(const Node *parent)
{
    QStringList names;
    for (const auto &child : parent->children())
        names << child->rec.name();
    return names;
}

// QBuffer wants a pointer to a byte array it may change, hence the local copy. The tree is used
// after the buffer is gone.
LoadedNotes readBytes(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readNotes(buffer, copy.size());
}

// A failed write gives empty bytes, which then differ from the expected file and fail the
// comparison.
QByteArray writtenBytes(const NodeTree &tree)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeNotes(buffer, tree, nullptr))
        return {};
    return bytes;
}

// A name extension laid out by hand: the name's bytes, a check, a length and
// the marker, each of which a case below may spoil.
QByteArray handMadeExtension(const QByteArray &name, int check, int length, QByteArrayView marker)
{
    // The check and the length take two little-endian bytes each, between the name and the marker.
    // An 8-byte name thus ends up as 8 + 4 bytes plus the marker.
    QByteArray extension = name;
    char fixed[4];
    qToLittleEndian<quint16>(quint16(check), fixed);
    qToLittleEndian<quint16>(quint16(length), fixed + 2);
    extension.append(fixed, 4);
    extension.append(marker.data(), marker.size());
    return extension;
}

QByteArray soundExtension(const QByteArray &name)
{
    return handMadeExtension(name, qChecksum(name, Qt::ChecksumIso3309), int(name.size()),
                             QByteArrayView(nameextension::Marker, nameextension::MarkerSize));
}

} // namespace

// Names in any script and of any length up to the cap: the record keeps what
// Windows-1252 can hold, the extension the rest.
class TestNames : public QObject {
    Q_OBJECT
private slots:
    void namesSurviveASaveAndAReopen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Tells whether the saved file must contain the marker, so names that fit the record are
        // also shown to add nothing.
        QTest::addColumn<bool>("extended");
        // Both the accented letter and the euro sign have a byte in Windows-1252, so being outside
        // ASCII alone does not call for an extension.
        const QString fitting = QStringLiteral("Caf\u00e9 \u20ac notes");
        QTest::newRow("fits Windows-1252") << fitting << fitting << false;
        QTest::newRow("80 characters") << QString(80, u'a') << QString(80, u'a') << false;
        const QString greek = QStringLiteral("\u03a3\u03b7\u03bc\u03b5\u03b9\u03ce\u03c3\u03b5\u03b9\u03c2");
        QTest::newRow("Greek") << greek << greek << true;
        const QString cjk = QStringLiteral("\u4f1a\u8bae\u8bb0\u5f55");
        QTest::newRow("CJK") << cjk << cjk << true;
        const QString emoji = QStringLiteral("Plan \U0001F680");
        QTest::newRow("emoji") << emoji << emoji << true;
        // One character past what the record holds: these letters are plain ASCII, so length alone
        // brings in the extension.
        QTest::newRow("81 characters") << QString(81, u'b') << QString(81, u'b') << true;
        QTest::newRow("1,000 characters") << QString(1000, u'c') << QString(1000, u'c') << true;
        QTest::newRow("1,001 characters are cut") << QString(1001, u'd') << QString(1000, u'd') << true;
        // The cut never leaves half of a character.
        const QString beforePair = QString(999, u'e');
        // The rocket takes two UTF-16 units, which makes 1,001 in all. Cutting at 1,000 would
        // split the pair, so the whole character goes and 999 remain.
        QTest::newRow("a pair at the cut") << beforePair + QStringLiteral("\U0001F680") << beforePair << true;
    }
    void namesSurviveASaveAndAReopen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, extended);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("names.qvn"));
        Document doc;
        Node *note = doc.makeNew();
        doc.rename(note, typed);
        // The cap is applied on renaming, before anything is saved, so memory and file agree on
        // the name.
        QCOMPARE(note->rec.name(), kept);
        QVERIFY(doc.save(path, nullptr, {}).ok);

        LoadedNotes read = readNotesFile(path);
        QVERIFY(!read.error);
        const Node *reread = read.tree.first()->child(0);
        QCOMPARE(reread->rec.name(), kept);
        // The record alone gives the name as a reader of the record sees it.
        QCOMPARE(QByteArray(reread->rec.nameBytes().toByteArray()), encodeCp1252(kept.left(80)));
        // The extension is stored behind the body, so the body must come back without it.
        QCOMPARE(reread->Content, note->Content);
        QCOMPARE(readFile(path).contains(QByteArrayView(nameextension::Marker, nameextension::MarkerSize)), extended);
        // Written again, the file comes out the same.
        QCOMPARE(writtenBytes(read.tree), readFile(path));
    }

    // A file of names the record holds is read as it always was and written
    // byte for byte as it came, the bytes after a name's end included.
    void aFileWithoutExtensionsIsReadAndWrittenAsBefore()
    {
        // The bytes after the name's end are not part of the name, yet they have to be kept for
        // the file to be written back unchanged.
        EntrySpec book;
        book.name = "Caf\xe9";
        book.nameTail = "old tail";
        book.expanded = 1;
        const QByteArray file = NotesFileBuilder()
                                    .entry(book)
                                    .note("Alpha", 1, QByteArray("plain text"))
                                    .note(QByteArray(80, 'z'), 1)
                                    .notebook("\x80\x9f", 0, false)
                                    .bytes();
        LoadedNotes read = readBytes(file);
        QVERIFY(!read.error);
        // Bytes 0x80 and 0x9f are the euro sign and a capital Y with diaeresis in Windows-1252; in
        // Latin-1 they would be control characters.
        QCOMPARE(childNames(read.tree.root()), (QStringList{"Caf\u00e9", "\u20ac\u0178"}));
        QCOMPARE(childNames(read.tree.first()), (QStringList{"Alpha", QString(80, u'z')}));
        // An empty FullName means that the record alone gives the name.
        read.tree.forEach([](Node *node) { QVERIFY(node->rec.FullName.isEmpty()); });
        QCOMPARE(read.tree.first()->child(0)->Content, QByteArray("plain text"));
        QCOMPARE(writtenBytes(read.tree), file);
    }

    // An extension that is damaged, too long, or no longer the record's name
    // is not used: the record's name stands and the body keeps every byte.
    void aDamagedExtensionIsNotUsed_data()
    {
        QTest::addColumn<QByteArray>("recordName");
        QTest::addColumn<QByteArray>("stored");
        const QByteArray greek = QStringLiteral("\u03a3 notes").toUtf8();
        const QByteArrayView marker(nameextension::Marker, nameextension::MarkerSize);
        const int check = qChecksum(greek, Qt::ChecksumIso3309);
        const QByteArray body("text");
        // Flipping the lowest bit of the check spoils it, while name, length and marker stay as
        // they should be.
        QTest::newRow("wrong check") << QByteArray("? notes")
                                     << body + handMadeExtension(greek, check ^ 1, int(greek.size()), marker);
        QTest::newRow("empty name") << QByteArray("? notes") << body + handMadeExtension({}, 0, 0, marker);
        // Only 8 bytes lie before the check, but the length claims 17, so a reader that took it at
        // its word would start before the body.
        QTest::newRow("length past the body")
            << QByteArray("? notes") << handMadeExtension(greek, check, int(greek.size()) + 9, marker);
        const QByteArray tooLong(nameextension::MaxNameBytes + 1, 'x');
        QTest::newRow("longer than any name")
            << QByteArray(80, 'x')
            << handMadeExtension(tooLong, qChecksum(tooLong, Qt::ChecksumIso3309), int(tooLong.size()), marker);
        // The check and length match the name, so the extension is well formed apart from holding
        // 1,001 characters in 3,003 bytes.
        const QByteArray tooManyUnits = QString(1001, u'\u4e2d').toUtf8();
        QTest::newRow("more than 1,000 characters")
            << QByteArray(80, '?')
            << handMadeExtension(tooManyUnits, qChecksum(tooManyUnits, Qt::ChecksumIso3309), int(tooManyUnits.size()),
                                 marker);
        // 0xCE opens a two-byte sequence and 0x3F cannot continue it. The check is computed over
        // these very bytes, so it does not catch the problem.
        const QByteArray notUtf8("\xce\x3f notes");
        QTest::newRow("not UTF-8") << QByteArray("? notes") << body + soundExtension(notUtf8);
        // The name in the extension would have left "? notes" in the record. As the record says
        // "Other", the extension belongs to an earlier name.
        QTest::newRow("the record renamed since") << QByteArray("Other") << body + soundExtension(greek);
        // The extension is sound, but the record can hold "Plain" by itself, so the bytes count as
        // body text.
        QTest::newRow("a name the record holds") << QByteArray("Plain") << body + soundExtension("Plain");
        QTest::newRow("marker alone") << QByteArray("Plain") << QByteArray(marker.data(), marker.size());
        // Without its last byte the marker is not recognised, and the remainder stays in the body.
        QTest::newRow("cut marker") << QByteArray("? notes") << body + soundExtension(greek).chopped(1);
    }
    void aDamagedExtensionIsNotUsed()
    {
        QFETCH(QByteArray, recordName);
        QFETCH(QByteArray, stored);
        const QByteArray file = NotesFileBuilder().note(recordName, 0, stored).bytes();
        LoadedNotes read = readBytes(file);
        QVERIFY(!read.error);
        const Node *note = read.tree.first();
        QCOMPARE(note->rec.name(), decodeCp1252(recordName.left(80)));
        QVERIFY(note->rec.FullName.isEmpty());
        // The unused extension stays part of the body, and the next check shows that writing
        // neither strips it nor adds another.
        QCOMPARE(note->Content, stored);
        QCOMPARE(writtenBytes(read.tree), file);
    }

    // A sound extension on a notebook and on a note page with a body: the
    // body comes back without it.
    void anExtensionIsTakenOffTheBody()
    {
        // Four Cyrillic letters, none of them in Windows-1252, so the records below hold four
        // question marks, one for each letter.
        const QString name = QStringLiteral("\u041f\u043b\u0430\u043d");
        EntrySpec book;
        book.name = "????";
        book.expanded = 1;
        // The notebook's extension stands alone as its stored body.
        book.body = soundExtension(name.toUtf8());
        const QByteArray withBook =
            NotesFileBuilder().entry(book).note("????", 1, "body bytes" + soundExtension(name.toUtf8())).bytes();
        LoadedNotes read = readBytes(withBook);
        QVERIFY(!read.error);
        QCOMPARE(read.tree.first()->rec.name(), name);
        // The notebook's stored body was nothing but the extension, so nothing is left once it is
        // taken off.
        QVERIFY(read.tree.first()->Content.isEmpty());
        QCOMPARE(read.tree.first()->child(0)->rec.name(), name);
        QCOMPARE(read.tree.first()->child(0)->Content, QByteArray("body bytes"));
        // Writing has to build both extensions again from the names, giving the same bytes as
        // those made by hand.
        QCOMPARE(writtenBytes(read.tree), withBook);
    }

    // Siblings are ordered by their whole names: a Windows-1252 character by
    // its byte as before (ASCII letters folded), any other after all of them.
    void siblingsAreOrderedByTheirWholeNames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("order.qvn"));
        Document doc;
        doc.makeNew();
        Node *book = doc.tree().first();
        const QStringList typed{QStringLiteral("\u4f1a\u8bae"), QStringLiteral("Plan \U0001F680"),
                                QStringLiteral("beta"),         QStringLiteral("\u00c4rger"),
                                QStringLiteral("Plan"),         QStringLiteral("\u0391\u03bb\u03c6\u03b1"),
                                QStringLiteral("Alpha"),        QString(81, u'Z'),
                                QStringLiteral("Zeta")};
        for (const QString &name : typed)
            doc.addNode(book, doc.newNode(nkNote, name));
        // makeNew puts a note called "Note 1" into the notebook. It is removed so that only the
        // typed names are compared.
        doc.removeSubtree(book->child(childNames(book).indexOf(QStringLiteral("Note 1"))));
        // "beta" comes after "Alpha" because case is folded, and "Zeta" before the long run of Z
        // because e sorts before z. The capital A with diaeresis is byte 0xC4, past the ASCII
        // letters. Greek and CJK follow, outside Windows-1252.
        const QStringList sorted{QStringLiteral("Alpha"),       QStringLiteral("beta"),
                                 QStringLiteral("Plan"),        QStringLiteral("Plan \U0001F680"),
                                 QStringLiteral("Zeta"),        QString(81, u'Z'),
                                 QStringLiteral("\u00c4rger"),  QStringLiteral("\u0391\u03bb\u03c6\u03b1"),
                                 QStringLiteral("\u4f1a\u8bae")};
        QCOMPARE(childNames(book), sorted);
        QVERIFY(doc.save(path, nullptr, {}).ok);
        LoadedNotes read = readNotesFile(path);
        // Reading the file back must give the same order, including the names whose records hold
        // only question marks or a cut form.
        QCOMPARE(childNames(read.tree.first()), sorted);
    }

    // The text version and the search's paths name nodes by their whole names.
    void theTextVersionAndPathsShowWholeNames()
    {
        Document doc;
        Node *note = doc.makeNew();
        const QString greek = QStringLiteral("\u03a3\u03b7\u03bc\u03b5\u03af\u03c9\u03c3\u03b7");
        const QString cjk = QStringLiteral("\u4f1a\u8bae \U0001F680");
        doc.rename(note->parent(), greek);
        doc.rename(note, cjk);
        // Each name in a path is followed by a backslash, the last one included.
        QCOMPARE(nodePath(note), greek + u'\\' + cjk + u'\\');
        QByteArray text;
        QBuffer buffer(&text);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(renderTextBackup(buffer, doc.tree(), QStringLiteral("notes.qvn")));
        // A node's heading in the text version is its path behind five equals signs, in UTF-8, so
        // both names must appear whole.
        QVERIFY(text.contains(("=====" + greek + u'\\' + cjk + u'\\').toUtf8()));
    }
};

// No window is needed, so a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(TestNames)
#include "test_names.moc"
