#include "document/NotesFile.h"
#include "document/ProtectedNotes.h"
#include "document/Protection.h"
#include "document/SafeFileWriter.h"

#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace corvanta;
using namespace testing;

namespace {

// libsodium's smallest cost: the tests of the format need no real work.
const KeyCost Cheap = smallestKeyCost();
// Small chunks, so a small file has several.
constexpr qint64 SmallChunk = 16;

std::unique_ptr<SecretBytes> password(const QString &text)
{
    QString typed = text;
    return SecretBytes::fromPassword(typed);
}

SharedKey keyFor(const QString &text, const KeyCost &cost = Cheap)
{
    return ProtectionKey::create(*password(text), cost);
}

QByteArray sealed(const QByteArray &plain, const ProtectionKey &key, qint64 chunk = SmallChunk)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!sealBytes(plain, key, out, chunk))
        qFatal("sealing failed");
    return out.data();
}

// Reads `file` as a reader of the format would, with the password: the
// problem found, or None with `plain` filled.
EnvelopeProblem openWith(const QByteArray &file, const QString &secret, QByteArray &plain, qint64 windowChunks = 0)
{
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    EnvelopeHeader header;
    if (EnvelopeProblem wrong = readEnvelopeHeader(in, file.size(), header))
        return wrong;
    SharedKey key;
    if (EnvelopeProblem wrong = unlockEnvelope(header, *password(secret), key))
        return wrong;
    return openBytes(in, *key, header, plain, windowChunks);
}

EnvelopeProblem openWith(const QByteArray &file, const QString &secret, qint64 windowChunks = 0)
{
    QByteArray plain;
    return openWith(file, secret, plain, windowChunks);
}

// Chunks are opened a window at a time: these sizes put window borders
// between every pair of chunks, and at none.
const QList<qint64> WindowSizes{0, 1, 2, 3};

QByteArray payloadOf(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

using HeaderChange = std::function<void(QByteArray &)>;

HeaderChange putU8(int at, quint8 value)
{
    return [at, value](QByteArray &file) { file[at] = char(value); };
}

template <typename T> HeaderChange putLe(int at, T value)
{
    return [at, value](QByteArray &file) { qToLittleEndian<T>(value, file.data() + at); };
}

} // namespace

Q_DECLARE_METATYPE(HeaderChange)
Q_DECLARE_METATYPE(EnvelopeProblem::Kind)

class TestProtection : public QObject {
    Q_OBJECT

    SharedKey m_key = keyFor(QStringLiteral("correct horse"));
    QTemporaryDir m_dir;

private slots:
    void sealedBytesOpenToTheSame_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty payload") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("a chunk less one") << int(SmallChunk - 1);
        QTest::newRow("one whole chunk") << int(SmallChunk);
        QTest::newRow("a chunk and one") << int(SmallChunk + 1);
        QTest::newRow("five chunks") << int(5 * SmallChunk);
    }

    void sealedBytesOpenToTheSame()
    {
        QFETCH(int, size);
        const QByteArray plain = payloadOf(size);
        const QByteArray file = sealed(plain, *m_key);
        const qint64 chunks = std::max<qint64>(1, (size + SmallChunk - 1) / SmallChunk);
        QCOMPARE(file.size(), protection::HeaderSize + size + chunks * protection::ChunkOverhead);
        QByteArray opened;
        const EnvelopeProblem problem = openWith(file, QStringLiteral("correct horse"), opened);
        QVERIFY2(!problem, qPrintable(problem.message));
        QCOMPARE(opened, plain);
        QVERIFY(size < 8 || !file.contains(plain.left(8)));
    }

    // Every save seals with a fresh stream: the same notes give new bytes,
    // under the same salt and cost (the key is kept, not the password).
    void everySealIsFresh()
    {
        const QByteArray plain = payloadOf(40);
        const QByteArray first = sealed(plain, *m_key);
        const QByteArray second = sealed(plain, *m_key);
        QCOMPARE(first.left(95), second.left(95));
        QVERIFY(first.mid(95) != second.mid(95));
    }

    void passwordsAreTakenAsTyped_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the same") << QStringLiteral("pässwörd ✓ 密码") << QStringLiteral("pässwörd ✓ 密码") << true;
        QTest::newRow("another case") << QStringLiteral("Secret") << QStringLiteral("secret") << false;
        QTest::newRow("one more space") << QStringLiteral("Secret") << QStringLiteral("Secret ") << false;
        // é composed and decomposed are the same password.
        QTest::newRow("decomposed") << QStringLiteral("caf\u00e9") << QStringLiteral("cafe\u0301") << true;
        QTest::newRow("long") << QString(5000, u'x') << QString(5000, u'x') << true;
        QTest::newRow("empty is not long") << QString(5000, u'x') << QString() << false;
    }

    void passwordsAreTakenAsTyped()
    {
        QFETCH(QString, set);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        const QByteArray file = sealed(payloadOf(20), *keyFor(set));
        const EnvelopeProblem problem = openWith(file, typed);
        QCOMPARE(problem.kind, opens ? EnvelopeProblem::None : EnvelopeProblem::WrongPassword);
    }

    void passwordTextIsOverwrittenWhenTaken()
    {
        QString typed = QStringLiteral("hunter2");
        const auto secret = SecretBytes::fromPassword(typed);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(secret->data()), secret->size()), QByteArray("hunter2"));
        QVERIFY(!typed.contains(u'h'));
    }

    // Each crafted header is refused from the header alone: no key is
    // derived, so the answer comes at once whatever the file asks for.
    void craftedHeadersAreRefusedAtOnce_data()
    {
        QTest::addColumn<HeaderChange>("change");
        QTest::addColumn<EnvelopeProblem::Kind>("expected");
        using P = EnvelopeProblem;
        QTest::newRow("a terabyte of memory") << putLe<quint64>(24, quint64(1) << 40) << P::BadParameters;
        QTest::newRow("all the memory there is") << putLe<quint64>(24, ~quint64(0)) << P::BadParameters;
        QTest::newRow("less memory than libsodium allows") << putLe<quint64>(24, 1024) << P::BadParameters;
        QTest::newRow("years of work") << putLe<quint32>(20, 0xFFFFFFFFu) << P::BadParameters;
        QTest::newRow("a pass more than allowed") << putLe<quint32>(20, protection::MaxOpsCost + 1) << P::BadParameters;
        QTest::newRow("no work at all") << putLe<quint32>(20, 0) << P::BadParameters;
        QTest::newRow("a salt too short") << putU8(44, 15) << P::BadParameters;
        QTest::newRow("a salt too long") << putU8(44, 17) << P::BadParameters;
        QTest::newRow("a key check of another size") << putU8(61, 16) << P::BadParameters;
        QTest::newRow("a 12-byte nonce") << putU8(94, 12) << P::BadParameters;
        QTest::newRow("a 25-byte nonce") << putU8(94, 25) << P::BadParameters;
        QTest::newRow("a header of another size") << putLe<quint16>(18, 200) << P::BadParameters;
        QTest::newRow("a later version") << putLe<quint16>(16, 2) << P::NewerVersion;
        QTest::newRow("chunks of no bytes") << putLe<quint32>(32, 0) << P::BadParameters;
        QTest::newRow("chunks of 4 GiB") << putLe<quint32>(32, 0xFFFFFFFFu) << P::BadParameters;
        QTest::newRow("a negative length") << putLe<qint64>(36, -1) << P::BadParameters;
        QTest::newRow("a chunk longer than the file") << putLe<qint64>(36, 1 << 20) << P::CutShort;
        QTest::newRow("a length of exabytes") << putLe<qint64>(36, qint64(1) << 62) << P::CutShort;
        QTest::newRow("a length shorter than the file") << putLe<qint64>(36, 10) << P::Damaged;
        QTest::newRow("another signature") << putU8(0, 'k') << P::NotProtected;
    }

    void craftedHeadersAreRefusedAtOnce()
    {
        QFETCH(HeaderChange, change);
        QFETCH(EnvelopeProblem::Kind, expected);
        QByteArray file = sealed(payloadOf(50), *m_key);
        change(file);
        QElapsedTimer clock;
        clock.start();
        const EnvelopeProblem problem = openWith(file, QStringLiteral("correct horse"));
        QCOMPARE(problem.kind, expected);
        QVERIFY(!problem.message.isEmpty());
        QVERIFY(clock.elapsed() < 1000);
    }

    // Wherever a file stops, it is refused as cut short (or, before its
    // signature is whole, as not protected), before any key is derived.
    void aFileCutAtEveryByteIsCutShort()
    {
        const QByteArray file = sealed(payloadOf(70), *m_key);
        for (int size = 0; size < file.size(); ++size) {
            const EnvelopeProblem problem = openWith(file.left(size), QStringLiteral("correct horse"));
            const auto expected =
                size < protection::SignatureSize ? EnvelopeProblem::NotProtected : EnvelopeProblem::CutShort;
            QVERIFY2(problem.kind == expected, qPrintable(QString::number(size) + u' ' + problem.message));
            if (expected == EnvelopeProblem::CutShort)
                QVERIFY2(problem.message.contains(QString::number(size)), qPrintable(problem.message));
        }
    }

    // No single changed bit goes unnoticed; a bit of a chunk is named with
    // the byte where its chunk starts, one of the key's inputs as a wrong
    // password (the two cannot be told apart).
    void everySingleBitFlipIsCaught_data()
    {
        QTest::addColumn<qint64>("window");
        for (qint64 window : WindowSizes)
            QTest::addRow("window of %lld chunks", window) << window;
    }

    void everySingleBitFlipIsCaught()
    {
        QFETCH(qint64, window);
        const QByteArray file = sealed(payloadOf(40), *m_key);
        const qint64 sealedChunk = SmallChunk + protection::ChunkOverhead;
        for (int byte = 0; byte < file.size(); ++byte) {
            for (int bit = 0; bit < 8; ++bit) {
                QByteArray flipped = file;
                flipped[byte] = char(flipped[byte] ^ (1 << bit));
                const EnvelopeProblem problem = openWith(flipped, QStringLiteral("correct horse"), window);
                const QString where = QStringLiteral("byte %1 bit %2: %3").arg(byte).arg(bit).arg(problem.message);
                QVERIFY2(problem, qPrintable(where));
                QVERIFY2(!problem.message.isEmpty(), qPrintable(where));
                if (byte >= protection::HeaderSize) {
                    const qint64 chunkStart =
                        protection::HeaderSize + (byte - protection::HeaderSize) / sealedChunk * sealedChunk;
                    QVERIFY2(problem.kind == EnvelopeProblem::Damaged && problem.offset == chunkStart,
                             qPrintable(where));
                } else if ((byte >= 45 && byte < 61) || (byte >= 62 && byte < 94)) {
                    // The salt and the key check.
                    QVERIFY2(problem.kind == EnvelopeProblem::WrongPassword, qPrintable(where));
                }
            }
        }
    }

    void chunksMovedAreCaught_data()
    {
        QTest::addColumn<QList<int>>("order"); // the original chunks, in the order written
        QTest::addColumn<EnvelopeProblem::Kind>("expected");
        QTest::addColumn<int>("at"); // the chunk named as damaged
        QTest::newRow("two swapped") << QList<int>{0, 2, 1, 3} << EnvelopeProblem::Damaged << 1;
        QTest::newRow("first and last swapped") << QList<int>{3, 1, 2, 0} << EnvelopeProblem::Damaged << 0;
        QTest::newRow("one repeated") << QList<int>{0, 1, 1, 3} << EnvelopeProblem::Damaged << 2;
        QTest::newRow("the first repeated") << QList<int>{0, 0, 2, 3} << EnvelopeProblem::Damaged << 1;
        QTest::newRow("the final one early") << QList<int>{0, 3, 2, 1} << EnvelopeProblem::Damaged << 1;
        QTest::newRow("one dropped") << QList<int>{0, 1, 3} << EnvelopeProblem::CutShort << -1;
        QTest::newRow("one added") << QList<int>{0, 1, 2, 2, 3} << EnvelopeProblem::Damaged << 4;
    }

    void chunksMovedAreCaught()
    {
        QFETCH(QList<int>, order);
        QFETCH(EnvelopeProblem::Kind, expected);
        QFETCH(int, at);
        const QByteArray file = sealed(payloadOf(4 * SmallChunk), *m_key);
        const int sealedChunk = int(SmallChunk + protection::ChunkOverhead);
        QByteArray moved = file.left(protection::HeaderSize);
        for (int chunk : order)
            moved += file.mid(protection::HeaderSize + chunk * sealedChunk, sealedChunk);
        for (qint64 window : WindowSizes) {
            const EnvelopeProblem problem = openWith(moved, QStringLiteral("correct horse"), window);
            QCOMPARE(problem.kind, expected);
            if (at >= 0)
                QCOMPARE(problem.offset, qint64(protection::HeaderSize + at * sealedChunk));
        }
    }

    // What stands before a damaged chunk comes out whole, and nothing after
    // it, wherever the windows' borders fall.
    void theBytesBeforeADamagedChunkComeOut()
    {
        const QByteArray payload = payloadOf(7 * SmallChunk - 5);
        const QByteArray file = sealed(payload, *m_key);
        const qint64 sealedChunk = SmallChunk + protection::ChunkOverhead;
        for (qint64 window : WindowSizes) {
            for (int bad = 0; bad < 7; ++bad) {
                QByteArray damaged = file;
                const qint64 at = protection::HeaderSize + bad * sealedChunk;
                damaged[at + 3] = char(damaged[at + 3] ^ 0x20);
                QBuffer in(&damaged);
                in.open(QIODevice::ReadOnly);
                EnvelopeHeader header;
                QVERIFY(!readEnvelopeHeader(in, damaged.size(), header));
                EnvelopeReader reader(in, header, *m_key, window);
                const QByteArray out = reader.readAll();
                QCOMPARE(out, payload.left(bad * SmallChunk));
                QCOMPARE(reader.problem().kind, EnvelopeProblem::Damaged);
                QCOMPARE(reader.problem().offset, at);
            }
        }
    }

    // The last chunk cut off with the length in the header made to match:
    // the header no longer opens the first chunk, and the tag would tell
    // even if it did.
    void aStreamEndedEarlyIsCaught()
    {
        QByteArray file = sealed(payloadOf(4 * SmallChunk), *m_key);
        file.chop(SmallChunk + protection::ChunkOverhead);
        qToLittleEndian<qint64>(3 * SmallChunk, file.data() + 36);
        const EnvelopeProblem problem = openWith(file, QStringLiteral("correct horse"));
        QCOMPARE(problem.kind, EnvelopeProblem::Damaged);
        QCOMPARE(problem.offset, qint64(protection::HeaderSize));
    }

    void aWriterGivenTheWrongLengthFails_data()
    {
        QTest::addColumn<int>("announced");
        QTest::newRow("fewer bytes came") << 30;
        QTest::newRow("more bytes came") << 10;
    }

    void aWriterGivenTheWrongLengthFails()
    {
        QFETCH(int, announced);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EnvelopeWriter writer(out, *m_key, announced, SmallChunk);
        QVERIFY(writer.open(QIODevice::WriteOnly));
        const bool wrote = writer.write(payloadOf(20)) == 20;
        QVERIFY(!(wrote && writer.finish()));
        QVERIFY(!writer.errorString().isEmpty());
    }

    // A protected notes file: the plain reader refuses it as not a notes
    // file, the notes reader asks for its key, and with it the notes come
    // back as they were. Nothing of a note's text is in its bytes.
    void aProtectedNotesFileReadsBackWithItsKeyOnly()
    {
        const QByteArray plain = NotesFileBuilder(0)
                                     .notebook("Server setup", 0)
                                     .note("Passwords", 1, "root: swordfish")
                                     .note("Other", 1, "nothing")
                                     .bytes();
        QBuffer in;
        in.setData(plain);
        in.open(QIODevice::ReadOnly);
        LoadedNotes notes = readNotes(in, plain.size());
        QVERIFY(!notes.error);
        const QString path = m_dir.filePath(QStringLiteral("locked.qvn"));
        SaveOptions options;
        options.protection = m_key;
        QVERIFY(writeNotesFile(path, notes.tree, notes.focus, options).ok);
        const QByteArray bytes = readFile(path);
        QVERIFY(!bytes.contains("swordfish"));
        QVERIFY(!bytes.contains("Passwords"));
        QVERIFY(isProtectedFile(path));

        QBuffer asPlain;
        asPlain.setData(bytes);
        asPlain.open(QIODevice::ReadOnly);
        QCOMPARE(readNotes(asPlain, bytes.size()).error.kind, LoadError::NotNotesFile);
        QCOMPARE(readNotesFile(path).error.kind, LoadError::Protected);
        QCOMPARE(readNotesFile(path, keyFor(QStringLiteral("other"))).error.kind, LoadError::Protected);

        SharedKey unlocked;
        QCOMPARE(unlockProtectedFile(path, *password(QStringLiteral("wrong")), unlocked).kind,
                 EnvelopeProblem::WrongPassword);
        QVERIFY(!unlockProtectedFile(path, *password(QStringLiteral("correct horse")), unlocked));
        const LoadedNotes back = readNotesFile(path, unlocked);
        QVERIFY2(!back.error, qPrintable(back.error.message));
        QCOMPARE(back.protection, unlocked);
        QCOMPARE(back.counts.notes, 2);
        QCOMPARE(back.focus->rec.name(), QStringLiteral("Passwords"));
        // The payload is the bytes of the same notes saved plain, exactly.
        const QString plainPath = m_dir.filePath(QStringLiteral("plain.qvn"));
        QVERIFY(writeNotesFile(plainPath, notes.tree, notes.focus, {}).ok);
        QByteArray opened;
        QVERIFY(!openWith(bytes, QStringLiteral("correct horse"), opened));
        QCOMPARE(opened, readFile(plainPath));
    }

    // A chunk that does not open ends the read as damage at its byte; the
    // entries of the chunks before it are offered as the readable part.
    void aDamagedProtectedFileKeepsTheEntriesBefore()
    {
        NotesFileBuilder builder;
        for (int i = 0; i < 200; ++i)
            builder.note("Note " + QByteArray::number(i), 0, QByteArray(300, 'x'));
        const QByteArray plain = builder.bytes();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(sealBytes(plain, *m_key, out, 1024));
        QByteArray file = out.data();
        const qint64 damagedChunk = 30;
        const qint64 at = protection::HeaderSize + damagedChunk * (1024 + protection::ChunkOverhead) + 5;
        file[at] = char(file[at] ^ 1);
        const QString path = m_dir.filePath(QStringLiteral("damaged.qvn"));
        writeFile(path, file);
        const LoadedNotes notes = readNotesFile(path, m_key);
        QCOMPARE(notes.error.kind, LoadError::Damaged);
        QCOMPARE(notes.error.offset, at - 5);
        QVERIFY2(notes.error.message.contains(QString::number(at - 5)), qPrintable(notes.error.message));
        QVERIFY(notes.error.nodesRead > 0);
        QVERIFY(notes.error.nodesRead < 200);
        QCOMPARE(notes.tree.root()->childCount(), notes.error.nodesRead);
    }

    void anEmptyPayloadIsNotANotesFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("empty.qvn"));
        writeFile(path, sealed({}, *m_key));
        const LoadedNotes notes = readNotesFile(path, m_key);
        QCOMPARE(notes.error.kind, LoadError::NotNotesFile);
        QVERIFY(!notes.error.message.isEmpty());
    }

    // The backup of a protected file is the previous protected file.
    void theBackupIsThePreviousProtectedFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("kept.qvn"));
        NodeTree tree;
        auto node = std::make_unique<Node>();
        node->rec.setName(QStringLiteral("First"));
        tree.root()->appendChild(std::move(node));
        SaveOptions options;
        options.protection = m_key;
        options.makeBackup = true;
        QVERIFY(writeNotesFile(path, tree, nullptr, options).ok);
        const QByteArray first = readFile(path);
        tree.first()->rec.setName(QStringLiteral("Second"));
        QVERIFY(writeNotesFile(path, tree, nullptr, options).ok);
        QCOMPARE(readFile(backupNameFor(path)), first);
        const LoadedNotes backup = readNotesFile(backupNameFor(path), m_key);
        QCOMPARE(backup.tree.first()->rec.name(), QStringLiteral("First"));
    }

    // The cost new passwords get, derived for real once: within what a
    // reader accepts, and stated with its time.
    void theRealCostIsWithinTheCaps()
    {
        const QByteArray saved = qgetenv("CORVANTA_TEST_KEY_COST");
        qunsetenv("CORVANTA_TEST_KEY_COST");
        const KeyCost cost = defaultKeyCost();
        if (!saved.isNull())
            qputenv("CORVANTA_TEST_KEY_COST", saved);
        QCOMPARE(cost.memory, quint64(256) << 20);
        QVERIFY(cost.ops <= protection::MaxOpsCost && cost.memory <= protection::MaxMemoryCost);
        QElapsedTimer clock;
        clock.start();
        const SharedKey key = keyFor(QStringLiteral("real"), cost);
        QVERIFY(key);
        qInfo("deriving a key at the real cost took %lld ms", clock.elapsed());
        QVERIFY(!openWith(sealed(payloadOf(100), *key), QStringLiteral("real")));
    }
};

QTEST_GUILESS_MAIN(TestProtection)
#include "test_protection.moc"
