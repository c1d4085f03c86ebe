/*
 * Checks the conversion between Windows-1252 bytes and QString both ways, the direct route from
 * bytes to UTF-8, and the flag that reports lost characters. Two tests run through all 256 byte
 * values, and a table pins single characters.
 */
#include "document/Cp1252.h"

#include "document/ByteBuffer.h"

#include <QTest>

using namespace corvanta;

class TestCp1252 : public QObject {
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Starts true, so the check below passes only if encoding clears it.
        bool lossy = true;
        QCOMPARE(encodeCp1252(decodeCp1252(all), &lossy), all);
        QVERIFY(!lossy);
    }

    // The UTF-8 made straight from the bytes is that of the decoded text.
    void utf8OfEveryByte()
    {
        QByteArray all = "name ";
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        ByteBuffer utf8;
        utf8.append("before ", 7);
        appendCp1252AsUtf8(utf8, all);
        // The size is passed because the data holds a zero byte, at offset 7 + 5 = 12, where a C
        // string would end.
        QCOMPARE(QByteArray(utf8.data(), utf8.size()), "before " + decodeCp1252(all).toUtf8());
    }

    void knownCharacters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("euro") << QByteArray("\x80") << QString(QChar(0x20AC));
        QTest::newRow("e acute") << QByteArray("caf\xE9") << QStringLiteral("caf\u00E9");
        QTest::newRow("curly quotes") << QByteArray("\x93x\x94") << QStringLiteral("\u201Cx\u201D");
        // The code page has no character here, so the byte maps to the code point of the same
        // number and back.
        QTest::newRow("undefined 0x81") << QByteArray("\x81") << QString(QChar(0x81));
    }
    void knownCharacters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeCp1252(bytes), text);
        QCOMPARE(encodeCp1252(text), bytes);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        // The emoji takes two QChars, so six units go in and five bytes come out.
        bool lossy = false;
        // One '?' per character, also for one outside the basic plane.
        QCOMPARE(encodeCp1252(QStringLiteral("a\u4E2Db\U0001F600c"), &lossy), QByteArray("a?b?c"));
        QVERIFY(lossy);
        QVERIFY(!fitsCp1252(QStringLiteral("\u4E2D")));
        QVERIFY(fitsCp1252(QStringLiteral("\u20AC caf\u00E9")));
    }
};

QTEST_GUILESS_MAIN(TestCp1252)
#include "test_cp1252.moc"
