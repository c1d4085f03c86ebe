// Spelling as you type: which words are looked at, the dictionaries and the
// user's word list, and the marks the editor draws for the words on screen.

#include "EditorFixtures.h"
#include "editor/CodeBlocks.h"
#include "editor/Speller.h"
#include "editor/SpellingMarks.h"
#include "notebody/BodyCodec.h"
#include "notebody/SpellingWords.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

QStringList wordsOf(const QString &text)
{
    QStringList words;
    for (const TextSpan &span : spellingWords(text))
        words << text.mid(span.start, span.end - span.start);
    return words;
}

// An editor in English showing `body`, checked once.
struct CheckedEditor : TypedEditor {
    explicit CheckedEditor(const NoteBody &body, const QStringList &languages = {QStringLiteral("en_US")})
    {
        editor.spelling().speller().setLanguages(languages);
        editor.setBody(body);
        editor.finishLoading();
        editor.repaint(); // laid out as far as it is shown
        editor.spelling().checkNow();
    }
    QStringList marked() const
    {
        QStringList words;
        const QString text = editor.document()->toPlainText();
        for (const SpellingMarks::Mark &mark : editor.spelling().marks())
            words << text.mid(mark.start, mark.length);
        return words;
    }
};

NoteBody runsBody(std::vector<BodyItem> items)
{
    NoteBody body = NoteBody::empty();
    body.paragraphs.front().items = std::move(items);
    return body;
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Speller probe;
        if (!probe.setLanguages({QStringLiteral("en_US")}).isEmpty())
            QSKIP("no en_US dictionary (Debian hunspell-en-us)");
    }

    // The words looked at, and what is left out as no word of a language.
    void wordsToCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain words, punctuation parts them")
            << "The hous, (is) well-known!" << QStringList{"The", "hous", "is", "well", "known"};
        QTest::newRow("apostrophes inside a word")
            << "it's don\u2019t 'quoted'" << QStringList{"it's", "don\u2019t", "quoted"};
        QTest::newRow("digits and underscores leave a word out") << "mp3 3rd h2o max_len word" << QStringList{"word"};
        QTest::newRow("web addresses") << "see https://exampel.com/speling and www.exampel.org now"
                                       << QStringList{"see", "and", "now"};
        QTest::newRow("e-mail and scheme addresses")
            << "mail jon.doe@exampel.com or mailto:jon@x.org file:///tmp/speling ok" << QStringList{"mail", "or", "ok"};
        QTest::newRow("a colon after a word is no address") << "Note: speling" << QStringList{"Note", "speling"};
        QTest::newRow("letters beyond ASCII")
            << "l'\u00e9t\u00e9 Stra\u00dfe na\u00efve" << QStringList{"l'\u00e9t\u00e9", "Stra\u00dfe", "na\u00efve"};
        QTest::newRow("nothing but space") << " \t " << QStringList{};
    }
    void wordsToCheck()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(wordsOf(text), words);
    }

    // A word is right when any chosen dictionary knows it.
    void languages_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("right");
        const QStringList english{"en_US"};
        const QStringList both{"en_US", "de_DE"};
        QTest::newRow("English word") << english << "house" << true;
        QTest::newRow("capitalised at a sentence's start") << english << "House" << true;
        QTest::newRow("misspelt") << english << "hous" << false;
        QTest::newRow("typographic apostrophe") << english << "don\u2019t" << true;
        QTest::newRow("German word, English only") << english << "Stra\u00dfe" << false;
        QTest::newRow("German word, both") << both << "Stra\u00dfe" << true;
        QTest::newRow("English word, both") << both << "house" << true;
        QTest::newRow("misspelt in both") << both << "hous" << false;
        QTest::newRow("French by its language alone") << QStringList{"fr"} << "\u00e9t\u00e9" << true;
    }
    void languages()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, word);
        QFETCH(bool, right);
        Speller speller;
        if (!speller.setLanguages(languages).isEmpty())
            QSKIP("a dictionary is missing (Debian hunspell-de-de, hunspell-fr)");
        QCOMPARE(speller.isCorrect(word), right);
    }

    // A language without a dictionary is answered; the others still check.
    void missingDictionaryIsAnswered()
    {
        Speller speller;
        QCOMPARE(speller.setLanguages({QStringLiteral("xx_YY"), QStringLiteral("en_US")}),
                 QStringList{QStringLiteral("xx_YY")});
        QVERIFY(speller.hasDictionary());
        QVERIFY(!speller.isCorrect(QStringLiteral("hous")));
        QCOMPARE(speller.setLanguages({QStringLiteral("xx")}), QStringList{QStringLiteral("xx")});
        QVERIFY(!speller.hasDictionary());
        QVERIFY(speller.isCorrect(QStringLiteral("hous"))); // nothing to check against
    }

    // Added words are kept in the word list for the next run; ignored ones
    // are right for this run only; suggestions come from the dictionary.
    void personalWordsAndIgnored()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("data/words.txt"));
        {
            Speller speller;
            speller.setLanguages({QStringLiteral("en_US")});
            speller.setPersonalFile(file);
            QVERIFY(!speller.isCorrect(QStringLiteral("Corvantaish")));
            QVERIFY(speller.suggestions(QStringLiteral("hous")).contains(QStringLiteral("house")));
            QVERIFY(speller.addToPersonal(QStringLiteral("corvantaish")));
            speller.ignore(QStringLiteral("zorbly"));
            QVERIFY(speller.isCorrect(QStringLiteral("Corvantaish")));
            QVERIFY(speller.isCorrect(QStringLiteral("zorbly")));
        }
        Speller next;
        next.setLanguages({QStringLiteral("en_US")});
        next.setPersonalFile(file);
        QVERIFY(next.isCorrect(QStringLiteral("corvantaish")));
        QVERIFY(!next.isCorrect(QStringLiteral("zorbly")));
    }

    // The words marked in a note: misspelt ones, and never those in links,
    // code or addresses, or with digits.
    void marksInANote_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("right words") << NoteBody::fromPlainText("The color of the house") << QStringList{};
        QTest::newRow("wrong words") << NoteBody::fromPlainText("The hous is speling fine")
                                     << QStringList{"hous", "speling"};
        QTest::newRow("with digits") << NoteBody::fromPlainText("Buy mp3s and 3rdd speling2") << QStringList{};
        QTest::newRow("an address") << NoteBody::fromPlainText("see https://exampel.com/speling now") << QStringList{};
        QTest::newRow("in a link") << runsBody({run(0, "a "), TextRun(0, "speling", "https://example.com/"),
                                                run(0, " hous")})
                                   << QStringList{"hous"};
        QTest::newRow("several paragraphs")
            << NoteBody::fromPlainText("one speling\ntwo\nthree hous") << QStringList{"speling", "hous"};
    }
    void marksInANote()
    {
        QFETCH(NoteBody, body);
        QFETCH(QStringList, marked);
        CheckedEditor e(body);
        QCOMPARE(e.marked(), marked);
    }

    // A code block's lines are never checked.
    void codeIsNotChecked()
    {
        CheckedEditor e(NoteBody::fromPlainText("speling\nhelo wrld\nlast hous"));
        QTextCursor cursor(e.editor.document()->findBlockByNumber(1));
        e.editor.setTextCursor(cursor);
        e.editor.toggleCodeBlock();
        QVERIFY(isCodeLine(e.editor.document()->findBlockByNumber(1)));
        e.editor.spelling().checkNow();
        QCOMPARE(e.marked(), (QStringList{"speling", "hous"}));
    }

    // The marks change nothing of the note: no format in the text or its
    // layout, no undo step, no change, the same stored bytes.
    void marksLeaveTheNoteAlone()
    {
        const NoteBody body = NoteBody::fromPlainText("The hous is speling\nmore wrods");
        CheckedEditor e(body);
        QTextDocument *doc = e.editor.document();
        QSignalSpy changes(doc, &QTextDocument::contentsChange);
        QSignalSpy noteChanges(&e.editor, &NoteEditor::noteChanged);
        e.editor.spelling().checkNow();
        e.editor.repaint();
        QCOMPARE(e.marked().size(), 3);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(noteChanges.size(), 0);
        QVERIFY(!doc->isUndoAvailable());
        QVERIFY(!e.editor.isChangedSinceLoad());
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            QVERIFY(block.layout()->formats().isEmpty());
        QCOMPARE(e.editor.storeBody(), encodeBody(body));
    }

    // As the user types: a word is marked once it is finished, and the mark
    // moves with its word when text is typed before it.
    void typedWordsAreMarkedWhenFinished()
    {
        TypedEditor e;
        e.editor.spelling().speller().setLanguages({QStringLiteral("en_US")});
        e.type(QStringLiteral("the speling"));
        e.editor.spelling().checkNow();
        QVERIFY(e.editor.spelling().marks().empty()); // still being typed
        e.type(QStringLiteral(" of it"));
        QTRY_COMPARE(e.editor.spelling().marks().size(), size_t(1));
        QCOMPARE(e.editor.spelling().marks().front(), (SpellingMarks::Mark{4, 7}));
        e.editor.moveCursor(QTextCursor::Start);
        e.type(QStringLiteral("so "));
        QCOMPARE(e.editor.spelling().marks().front(), (SpellingMarks::Mark{7, 7})); // before the next check
        QTRY_VERIFY(e.editor.spelling().marks().empty() == false);
        QCOMPARE(e.editor.spelling().marks().front(), (SpellingMarks::Mark{7, 7}));
    }

    // The red waves are drawn under the misspelt word and follow it when
    // text is typed before it in its paragraph, never under right words.
    void wavesAreDrawnUnderTheWord()
    {
        CheckedEditor e(NoteBody::fromPlainText("right hous"));
        const auto redUnder = [&](int from, int to) {
            const QImage shot = e.editor.viewport()->grab().toImage();
            QTextCursor start(e.editor.document()), end(e.editor.document());
            start.setPosition(from);
            end.setPosition(to);
            const QRect first = e.editor.cursorRect(start), last = e.editor.cursorRect(end);
            int red = 0;
            for (int y = first.top(); y <= first.bottom() + 4 && y < shot.height(); ++y)
                for (int x = first.left(); x < last.left(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    red += c.red() > 180 && c.green() < 120 && c.blue() < 120;
                }
            return red;
        };
        QVERIFY(redUnder(6, 10) > 3);
        QCOMPARE(redUnder(0, 5), 0);
        e.editor.moveCursor(QTextCursor::Start);
        QTest::keyClicks(&e.editor, QStringLiteral("all "));
        QTRY_COMPARE(e.editor.spelling().marks().front(), (SpellingMarks::Mark{10, 4}));
        QVERIFY(redUnder(10, 14) > 3);
        QCOMPARE(redUnder(0, 9), 0);
    }

    // Only the lines on screen are checked: a long note costs a screenful.
    void onlyWhatIsOnScreen()
    {
        QStringList lines;
        for (int i = 0; i < 3000; ++i)
            lines << QStringLiteral("line speling");
        CheckedEditor e(NoteBody::fromPlainText(lines.join(u'\n')));
        const auto &marks = e.editor.spelling().marks();
        QVERIFY(!marks.empty());
        QVERIFY(marks.size() < 200);
        const int lastShown = e.editor.cursorForPosition(QPoint(0, e.editor.viewport()->height() - 1)).position();
        QVERIFY(marks.back().start <= lastShown + 20);
        e.editor.verticalScrollBar()->setValue(e.editor.verticalScrollBar()->maximum());
        QTRY_VERIFY(e.editor.spelling().marks().front().start > lastShown);
        QVERIFY(e.editor.spelling().marks().back().end() >= e.editor.document()->characterCount() - 2);
    }

    // A suggestion replaces the word in one undo step; off leaves no mark.
    void replaceAndTurnOff()
    {
        CheckedEditor e(NoteBody::fromPlainText("a hous here"));
        const auto word = e.editor.spelling().misspeltWordAt(4);
        QVERIFY(word);
        QCOMPARE(*word, (SpellingMarks::Mark{2, 4}));
        QVERIFY(!e.editor.spelling().misspeltWordAt(8));
        e.editor.replaceWord(word->start, word->end(), QStringLiteral("house"));
        QCOMPARE(e.editor.document()->toPlainText(), QStringLiteral("a house here"));
        e.editor.undoOrRedo(NoteEditor::Step::Undo);
        QCOMPARE(e.editor.document()->toPlainText(), QStringLiteral("a hous here"));
        e.editor.spelling().checkNow();
        QCOMPARE(e.marked(), QStringList{"hous"});
        e.editor.spelling().setOn(false);
        QVERIFY(e.editor.spelling().marks().empty());
        e.editor.spelling().checkNow();
        QVERIFY(e.editor.spelling().marks().empty());
        QVERIFY(!e.editor.spelling().misspeltWordAt(4));
    }
};

QTEST_MAIN(TestSpelling)
#include "test_spelling.moc"
