// Counted texts in English: the singular for a count of one, made from the
// plural the program's texts are written in, under any other catalogue.

#include "texts/EnglishPlurals.h"

#include <QCoreApplication>
#include <QTest>

using namespace corvanta;

// Two layers are tested apart. The table calls singularOf() on bare texts, where an empty result
// means unchanged. The last test goes through QCoreApplication::translate(), so it also covers how
// the translator treats the count.
class TestEnglishPlurals : public QObject {
    Q_OBJECT
private slots:
    void singularOfTheCountedWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("singular"); // empty: the text stays as it is
        QTest::newRow("the word alone") << "%n hits"
                                        << "%n hit";
        QTest::newRow("words after it") << "%n notes changed elsewhere"
                                        << "%n note changed elsewhere";
        // The full stop touches the word, so the word has to end at punctuation as well as at a
        // space.
        QTest::newRow("words before it and a stop") << "The text is longer than %n characters."
                                                    << "The text is longer than %n character.";
        QTest::newRow("a count in the locale's digits") << "%Ln notes"
                                                        << "%Ln note";
        // Here "es" goes, not just "s", or the result would be "matche".
        QTest::newRow("-ches") << "%n matches found"
                               << "%n match found";
        QTest::newRow("-xes") << "%n boxes"
                              << "%n box";
        QTest::newRow("-ies") << "%n entries"
                              << "%n entry";
        // "hits" stays plural because it does not follow %n directly, and %1 is not taken for a
        // count.
        QTest::newRow("only the word after the count") << "%1 in %n notes of hits"
                                                       << "%1 in %n note of hits";
        QTest::newRow("no plural after it") << "%1, %n kept as a copy"
                                            << "";
        // "was" ends in s without being a plural, so a bare test for a final s would turn it into
        // "wa".
        QTest::newRow("a verb after it") << "%n was"
                                         << "";
        // Dropping the last s here would give "clas".
        QTest::newRow("-ss") << "%n class"
                             << "";
        QTest::newRow("no count") << "Replace all"
                                  << "";
        QTest::newRow("a count with nothing after it") << "Notes: %n"
                                                       << "";
    }
    void singularOfTheCountedWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, singular);
        QCOMPARE(singularOf(text), singular);
    }

    // Installed, it answers for one and leaves every other count, and the
    // texts without a count, as written.
    void answersOnlyForOne()
    {
        // The application keeps a pointer to the translator and not a copy, so this object has to
        // live for as long as it is installed.
        EnglishPlurals plurals;
        QVERIFY(QCoreApplication::installTranslator(&plurals));
        QCOMPARE(QCoreApplication::translate("FindAll", "%n hits", nullptr, 1), QStringLiteral("1 hit"));
        QCOMPARE(QCoreApplication::translate("FindAll", "%n hits", nullptr, 0), QStringLiteral("0 hits"));
        QCOMPARE(QCoreApplication::translate("FindAll", "%n hits", nullptr, 2), QStringLiteral("2 hits"));
        // 21 ends in 1, which takes the singular in some languages but not in English.
        QCOMPARE(QCoreApplication::translate("FindAll", "%n hits", nullptr, 21), QStringLiteral("21 hits"));
        QCOMPARE(QCoreApplication::translate("FindAll", "Find all"), QStringLiteral("Find all"));
        QVERIFY(QCoreApplication::removeTranslator(&plurals));
    }
};

// installTranslator() and translate() work through a QCoreApplication, which this main creates
// without needing a display.
QTEST_GUILESS_MAIN(TestEnglishPlurals)
#include "test_englishplurals.moc"
