/*
 * Checks three text functions against tables of rows: which characters end a word, how many words
 * and characters a text has, and which word lies at a position. Qt Test runs each slot once per
 * row of the slot of the same name plus _data, and QFETCH reads a row's columns by name. The rows
 * keep two ideas of a word apart: counting splits at white space or a picture, while finding a
 * word also stops at punctuation such as a full stop or a slash.
 */
#include "notebody/TextCounts.h"
#include "notebody/WordDelimiters.h"

#include <QTest>

using namespace corvanta;

class TestWords : public QObject {
    Q_OBJECT
private slots:
    void delimiters_data()
    {
        QTest::addColumn<QString>("characters");
        QTest::addColumn<bool>("delimiter");
        QTest::newRow("the listed ones") << QStringLiteral(" .;,:(){}\"/\\") << true;
        QTest::newRow("other white space") << QStringLiteral("\t\n\u00a0\u2028\u2029") << true;
        // Hyphen and apostrophe belong here, in step with the wordAt rows that expect "well-known"
        // and "it's" whole.
        QTest::newRow("inside words") << QStringLiteral("aZ09-'_!?[]<>&*+=#@%$~`|^") << false;
        QTest::newRow("letters of other scripts") << QStringLiteral("äßøЖ中") << false;
    }
    void delimiters()
    {
        QFETCH(QString, characters);
        QFETCH(bool, delimiter);
        for (const QChar c : characters)
            QVERIFY2(isWordDelimiter(c) == delimiter, qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16)));
    }

    // Words are runs between white space; every character but a line's end
    // or a picture counts, one beyond the Basic Multilingual Plane once.
    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("characters");
        QTest::newRow("empty") << QString() << 0 << 0;
        QTest::newRow("spaces only") << "  \t " << 0 << 4;
        QTest::newRow("two words") << "well-known fact." << 2 << 16;
        QTest::newRow("runs of spaces") << "  a   b  " << 2 << 9;
        QTest::newRow("paragraph and line ends") << QStringLiteral("one\u2029two\u2028three\nfour") << 4 << 15;
        // U+FFFC stands for the picture: it parts the two words but adds no character, hence 2 and
        // 2.
        QTest::newRow("a picture between words") << QStringLiteral("a\ufffcb") << 2 << 2;
        // The emoji takes two QChars but counts once: 1 + 1 space + 2 = 4, where size() gives 5.
        QTest::newRow("emoji and CJK") << QStringLiteral("\U0001F600 \u4e2d\u6587") << 2 << 4;
        QTest::newRow("no-break space joins nothing") << QStringLiteral("a\u00a0b") << 2 << 3;
    }
    void counts()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        QFETCH(int, characters);
        QCOMPARE(countText(text), (TextCounts{words, characters}));
    }

    void wordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");
        QTest::newRow("hyphenated word, inside") << "a well-known fact" << 8 << "well-known";
        QTest::newRow("at the word's first letter") << "a well-known fact" << 2 << "well-known";
        // The word fills 2 to 11, so 12 is the space after it; a position there still finds the
        // word on its left.
        QTest::newRow("just past the last letter") << "a well-known fact" << 12 << "well-known";
        QTest::newRow("apostrophe") << "it's done" << 1 << "it's";
        QTest::newRow("stops at a full stop") << "end.next" << 1 << "end";
        QTest::newRow("after a full stop") << "end.next" << 5 << "next";
        QTest::newRow("path parts") << "C:\\notes/work" << 5 << "notes";
        QTest::newRow("quoted") << "say \"hello\" now" << 7 << "hello";
        QTest::newRow("braces and parentheses") << "f(x){y}" << 2 << "x";
        QTest::newRow("start of text") << "word" << 0 << "word";
        QTest::newRow("end of text") << "word" << 4 << "word";
        QTest::newRow("between delimiters") << "a,  b" << 3 << "";
        QTest::newRow("empty text") << "" << 0 << "";
        QTest::newRow("position past the end") << "tail" << 99 << "tail";
    }
    void wordAt()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, word);
        // Qualified because this slot's own name hides the function inside the class.
        const TextSpan span = corvanta::wordAt(text, position);
        QCOMPARE(text.mid(span.start, span.end - span.start), word);
        // An empty span reads as "" wherever it starts, so its place is checked separately.
        if (word.isEmpty())
            QCOMPARE(span.start, qMin<qsizetype>(position, text.size()));
    }
};

QTEST_APPLESS_MAIN(TestWords)
#include "test_words.moc"
