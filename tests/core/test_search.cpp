/*
 * Runs NoteSearch over single encoded bodies and over whole trees of notes, and compares the place
 * of the hit with the one expected. Most checks are tables of rows: a body, a text and options go
 * in, and a paragraph, an offset and a length in UTF-16 units come out. Three of these tables
 * share one checking method, which works because their columns have the same names. Later tests
 * place the text around the borders at which a fast finder could lose it, then follow the walk
 * from note to note, feeding each hit's next position into the following search, and finally its
 * progress and cancelling.
 */
#include "passes/NoteSearch.h"

#include "NoteTreeFixture.h"
#include "StructuredBody.h"

#include <QTest>

using namespace corvanta;
using namespace testing;

// Lets the type travel through a test table's column and QFETCH. The macro has to stand at global
// scope, outside both namespaces.
Q_DECLARE_METATYPE(corvanta::SearchOptions)

namespace {

// The first value is match case, the second whole word.
const SearchOptions AnyCase{false, false};
const SearchOptions MatchCase{true, false};
const SearchOptions WholeWord{false, true};
const SearchOptions MatchCaseWholeWord{true, true};

// Where a hit is expected, all counted from 0. A paragraph of -1 means that no hit is expected,
// and the other two numbers are then not looked at.
struct Place {
    int paragraph;
    int offset;
    int length;
};

} // namespace

Q_DECLARE_METATYPE(Place)

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    // One body: where a text is found, counted as the editor counts.
    void findInABody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<Place>("expected"); // paragraph -1: not found

        const QByteArray hello = textBody({"Hello World"});
        QTest::newRow("any case, lower finds capitals") << hello << "world" << AnyCase << Place{0, 6, 5};
        QTest::newRow("any case, capitals find lower")
            << textBody({"big world"}) << "WORLD" << AnyCase << Place{0, 4, 5};
        QTest::newRow("match case refuses other case") << hello << "world" << MatchCase << Place{-1, 0, 0};
        QTest::newRow("match case finds same case") << hello << "World" << MatchCase << Place{0, 6, 5};
        QTest::newRow("not there") << hello << "planet" << AnyCase << Place{-1, 0, 0};
        QTest::newRow("second paragraph") << textBody({"one", "two three"}) << "three" << AnyCase << Place{1, 4, 5};
        QTest::newRow("first of two in a paragraph") << textBody({"ab ab"}) << "ab" << AnyCase << Place{0, 0, 2};

        // "Hel" ends one run and "lo" begins the next, so the hit at offset 4 exists only if runs
        // are joined before comparing.
        const QByteArray halfBold = bodyOf({paragraphOf({TextRun{0, "say Hel"}, TextRun{1, "lo there"}})});
        QTest::newRow("spans a change of format") << halfBold << "hello" << AnyCase << Place{0, 4, 5};
        QTest::newRow("spans, match case") << halfBold << "Hello" << MatchCaseWholeWord << Place{0, 4, 5};
        // The four runs together read "say HelLO there", which is why "HelLO" matches by case and
        // "HeLLO" does not.
        const QByteArray threeRuns =
            bodyOf({paragraphOf({TextRun{0, "say H"}, TextRun{1, "e"}, TextRun{0, "l"}, TextRun{1, "LO there"}})});
        QTest::newRow("spans four runs, any case") << threeRuns << "hello" << AnyCase << Place{0, 4, 5};
        QTest::newRow("spans four runs, match case refuses") << threeRuns << "HeLLO" << MatchCase << Place{-1, 0, 0};
        QTest::newRow("spans four runs, match case") << threeRuns << "HelLO" << MatchCase << Place{0, 4, 5};
        // 1400 characters, cut after 900 and so among the y's. The "a" in front moves the hit to
        // offset 1, and the length has to come back as the full 1400.
        const QString longText = QString(700, u'x') + QString(700, u'y');
        QTest::newRow("a text longer than a thousand characters, across runs")
            << bodyOf({paragraphOf({TextRun{0, "a" + longText.left(900)}, TextRun{1, longText.mid(900) + "b"}})})
            << longText << MatchCase << Place{0, 1, 1400};
        QTest::newRow("never across paragraphs")
            << textBody({"the end", "start"}) << "endstart" << AnyCase << Place{-1, 0, 0};
        QTest::newRow("never across a line break")
            << textBody({"the end", "start"}) << "end\nstart" << AnyCase << Place{-1, 0, 0};

        // "note" stands at 0 inside "notes", at 8 between brackets and at 14 before the full stop.
        // As a whole word the first is passed over, so the answer is 8.
        const QByteArray words = textBody({"notes, (note) note.", "note"});
        QTest::newRow("whole word skips a longer word") << words << "note" << WholeWord << Place{0, 8, 4};
        QTest::newRow("inside a word without whole word") << words << "note" << AnyCase << Place{0, 0, 4};
        QTest::newRow("whole word at paragraph start")
            << textBody({"note end"}) << "note" << WholeWord << Place{0, 0, 4};
        // "keynote" also ends its paragraph, but the word does not begin at "note", so the hit is
        // in the second paragraph.
        QTest::newRow("whole word at paragraph end")
            << textBody({"a keynote", "x note"}) << "note" << WholeWord << Place{1, 2, 4};
        QTest::newRow("whole word ends at each delimiter")
            << textBody({"a;b:c/d\\e\"f{g}h"}) << "e" << WholeWord << Place{0, 8, 1};
        QTest::newRow("whole word after a tab") << textBody({"x\tword"}) << "word" << WholeWord << Place{0, 2, 4};
        QTest::newRow("a hyphen does not end a word")
            << textBody({"well-known"}) << "known" << WholeWord << Place{-1, 0, 0};

        // The line takes offset 0, "word" 1 to 4, the picture 5 and "tail" starts at 6. An object
        // ends a word like a delimiter, and no match reaches across it.
        const QByteArray withObjects = bodyOf({paragraphOf(
            {SeparatorLine{3, QColor(0, 0, 0)}, TextRun{0, "word"}, Picture{"x", "png"}, TextRun{0, "tail"}})});
        QTest::newRow("a separator line counts as one character")
            << withObjects << "word" << WholeWord << Place{0, 1, 4};
        QTest::newRow("a picture counts as one character") << withObjects << "tail" << AnyCase << Place{0, 6, 4};
        QTest::newRow("no text across a picture") << withObjects << "wordtail" << AnyCase << Place{-1, 0, 0};

        QTest::newRow("umlauts fold") << textBody({"Herr M\u00DCLLER"}) << "m\u00FCller" << AnyCase << Place{0, 5, 6};
        QTest::newRow("umlauts, match case")
            << textBody({"Herr M\u00DCLLER"}) << "m\u00FCller" << MatchCase << Place{-1, 0, 0};
        QTest::newRow("greek") << textBody({"\u0395\u039B\u039B\u0391\u0394\u0391"}) << "\u03B5\u03BB\u03BB" << AnyCase
                               << Place{0, 0, 3};
        QTest::newRow("first letter not ASCII")
            << textBody({"x \u00C9cole"}) << "\u00E9COLE" << AnyCase << Place{0, 2, 5};
        // U+212A takes three bytes in UTF-8 and "k" takes one, so a match may differ in bytes from
        // the text sought. Offsets and lengths still count UTF-16 units: 5 here and 3 in the next
        // row.
        QTest::newRow("Kelvin sign folds to k") << textBody({"300 \u212A"}) << "300 k" << AnyCase << Place{0, 0, 5};
        QTest::newRow("k finds the Kelvin sign in a word")
            << textBody({"o\u212Ay"}) << "OKY" << AnyCase << Place{0, 0, 3};
        // The emoji is a surrogate pair, two units, and with the space "hit" starts at 3.
        QTest::newRow("offsets count UTF-16 units")
            << textBody({"\U0001F600 hit"}) << "hit" << AnyCase << Place{0, 3, 3};

        QTest::newRow("plain-text body, lines are paragraphs")
            << QByteArray("first\r\nsecond line\nthird") << "LINE" << AnyCase << Place{1, 7, 4};
        // The byte E9 followed by a space is not valid UTF-8, so the body is read as Windows-1252,
        // where it is the e with acute accent.
        QTest::newRow("plain-text Windows-1252 body")
            << QByteArray("caf\xE9 au lait") << "CAF\u00C9" << AnyCase << Place{0, 0, 4};
        // The length is given because the literal holds zero bytes, at the first of which it would
        // otherwise end. The word can be seen in the raw bytes, yet a body that fails to decode is
        // not searched as plain text instead.
        QTest::newRow("a body that does not decode")
            << QByteArray("CVNB\x02\x00\x00\x00 text", 13) << "text" << AnyCase << Place{-1, 0, 0};
        QTest::newRow("empty body") << QByteArray() << "a" << AnyCase << Place{-1, 0, 0};
    }
    void findInABody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(SearchOptions, options);
        QFETCH(Place, expected);
        const SearchHit hit = NoteSearch(text, options).findInBody(body);
        QCOMPARE(hit.paragraph, expected.paragraph);
        // For a miss only the paragraph counts, so the zeros in the rows with -1 say nothing about
        // the hit's other fields.
        if (expected.paragraph >= 0) {
            QCOMPARE(hit.offset, expected.offset);
            QCOMPARE(hit.length, expected.length);
        }
    }

    // Text in list items, headings and links is found where the editor
    // shows it; a link's address is not the note's text, and a link's edge
    // is no word's edge.
    void findInListsHeadingsAndLinks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<Place>("expected"); // paragraph -1: not found

        // The paragraph numbers and offsets below depend on the order and wording in
        // structuredBody(); a change there moves them.
        const QByteArray structured = encodeBody(structuredBody());
        QTest::newRow("a heading") << structured << "plans" << WholeWord << Place{0, 0, 5};
        QTest::newRow("a nested list item") << structured << "PEARS" << AnyCase << Place{4, 0, 5};
        QTest::newRow("inline code") << structured << "x = 1" << MatchCase << Place{3, 0, 5};
        QTest::newRow("a check item") << structured << "call" << WholeWord << Place{9, 0, 4};
        QTest::newRow("a note link's text, whole word") << structured << "ann" << WholeWord << Place{10, 9, 3};
        // Paragraph 7 reads "see the docs now": "the" starts at 4 and "docs" at 8, and the whole
        // sentence is 16 long, as the next row expects.
        QTest::newRow("across a link's two runs") << structured << "the docs" << WholeWord << Place{7, 4, 8};
        QTest::newRow("across both edges of a link")
            << structured << "see the docs now" << MatchCaseWholeWord << Place{7, 0, 16};
        QTest::newRow("a whole word that is the link's text") << structured << "docs" << WholeWord << Place{7, 8, 4};
        QTest::newRow("a link's address is not text") << structured << "example.org" << AnyCase << Place{-1, 0, 0};
        QTest::newRow("a list marker is not text") << structured << "3. apples" << AnyCase << Place{-1, 0, 0};

        // "sub" is plain and "way" is the link. Whole word looks at the letters on both sides of
        // the link's edge, so "way" has a "b" before it and fails, while "subway" passes.
        const QByteArray joined = bodyOf({paragraphOf({TextRun{0, "sub"}, TextRun(0, "way", "https://a.example")})});
        QTest::newRow("a link inside a word is not a whole word") << joined << "way" << WholeWord << Place{-1, 0, 0};
        QTest::newRow("a word that goes on into a link") << joined << "subway" << WholeWord << Place{0, 0, 6};
        // The replacement is exactly as long as what it replaces, so the bytes behind it stay in
        // place and only the address is spoilt. The text "subway" is intact, but the body is
        // refused as a whole.
        QByteArray badAddress = joined;
        badAddress.replace("https://a", "https:/ a");
        QTest::newRow("a body whose link's address is bad") << badAddress << "subway" << AnyCase << Place{-1, 0, 0};
    }
    // QFETCH reads the table of the test that is running, so the shared check gets this test's
    // rows as long as the column names and types agree.
    void findInListsHeadingsAndLinks() { findInABody(); }

    // An attached file is found by its name, as the one character the editor
    // shows it as; what is inside it is never searched.
    void findAttachmentsByName_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<Place>("expected");
        // "see " fills 0 to 3, the files stand at 4 and 5, and " after report" begins at 6, so
        // "after" is at 7. A hit in a name is always 1 long, whatever the length of the text
        // sought.
        const QByteArray attached =
            bodyOf({paragraphOf({TextRun{0, "see "}, Attachment{"Quarterly Report.pdf", QByteArray("secret words")},
                                 Attachment{"plan.odt", QByteArray("more")}, TextRun{0, " after report"}})});
        QTest::newRow("a name") << attached << "report" << AnyCase << Place{0, 4, 1};
        QTest::newRow("a whole name") << attached << "plan.odt" << WholeWord << Place{0, 5, 1};
        QTest::newRow("the bytes are not searched") << attached << "secret" << AnyCase << Place{-1, 0, 0};
        QTest::newRow("text after names") << attached << "after" << MatchCase << Place{0, 7, 5};
        QTest::newRow("not from a name into the next") << attached << "pdfplan" << AnyCase << Place{-1, 0, 0};
        QTest::newRow("not from text into a name") << attached << "see Quarterly" << MatchCase << Place{-1, 0, 0};
    }
    void findAttachmentsByName() { findInABody(); }

    void findAfterAnAttachmentFromTheCaret()
    {
        // The file at offset 0 matches by its name as well. Starting at 1 has to pass it and find
        // the word in the text: 1 for the file plus 5 for " the " gives 6.
        const QByteArray attached =
            bodyOf({paragraphOf({Attachment{"report.pdf", QByteArray()}, TextRun{0, " the report"}})});
        const SearchHit hit = NoteSearch(QStringLiteral("report"), AnyCase).findInBody(attached, 0, 1);
        QCOMPARE(hit.paragraph, 0);
        QCOMPARE(hit.offset, 6);
    }

    // Long paragraphs of many runs, with the text at each place around the
    // first and second 16 KiB of text (where a search in pieces has to
    // carry the end of one piece into the next) and around the ends of runs.
    void longTexts_data()
    {
        // Neither run length divides 16 KiB, so the ends of runs and the 16 KiB borders fall at
        // different places.
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<int>("runLength");
        QTest::newRow("any case, short runs") << AnyCase << 999;
        QTest::newRow("match case, short runs") << MatchCase << 999;
        QTest::newRow("any case, long runs") << AnyCase << 4103;
        QTest::newRow("match case, long runs") << MatchCase << 4103;
    }
    void longTexts()
    {
        QFETCH(SearchOptions, options);
        QFETCH(int, runLength);
        const NoteSearch search("Needle", options);
        // The next run in another format.
        const auto runsOf = [runLength](const QString &text) {
            // Styles alternate between 0 and 1, so neighbouring runs never look alike and the text
            // really stays split.
            std::vector<BodyItem> runs;
            for (qsizetype at = 0; at < text.size(); at += runLength)
                runs.push_back(TextRun{int(runs.size() % 2), text.mid(at, runLength)});
            return paragraphOf(std::move(runs));
        };
        for (int around : {16 * 1024, 32 * 1024, 4 * runLength}) {
            // Twelve places either side of the border cover "Needle" lying wholly before it,
            // across it at each of its letters and wholly after it. With a border at 16384,
            // offsets 16379 to 16383 straddle it.
            for (int offset = around - 12; offset <= around + 12; ++offset) {
                const QString before(offset, u'a');
                const SearchHit hit = search.findInBody(bodyOf({runsOf(before + "Needle" + QString(50, u'b'))}));
                // Both numbers go into one QPoint so that a failure prints paragraph and offset
                // together.
                QCOMPARE(QPoint(hit.paragraph, hit.offset), QPoint(0, offset));
                // The same text cut by a paragraph's end is not there.
                const SearchHit cut = search.findInBody(bodyOf({runsOf(before + "Nee"), runsOf("dle")}));
                QCOMPARE(cut.paragraph, -1);
            }
        }
    }

    // The text at every place of the first blocks of one long run, after
    // places where only its first and last letters stand, and with 0 to 40
    // letters after it: each width of block the finder sweeps, and the last
    // block, which overlaps the one before it.
    void everyPlaceOfABlock_data()
    {
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<QString>("written");
        QTest::newRow("any case") << AnyCase << "nEEdLE";
        QTest::newRow("match case") << MatchCase << "Needle";
    }
    void everyPlaceOfABlock()
    {
        QFETCH(SearchOptions, options);
        QFETCH(QString, written);
        const NoteSearch search("Needle", options);
        for (int offset = 0; offset < 100; ++offset) {
            for (int after : {0, 1, 7, 40}) {
                // "N" and "e" stand five apart in the filler, just as in "Needle", so a finder
                // that tests first and last letters meets false candidates all the way. The 108
                // characters are enough for the largest offset, 99.
                const QString before = QStringLiteral("NbbbbeNbbbbE").repeated(9).left(offset);
                const QString text = before + written + QString(after, u'c');
                const SearchHit hit = search.findInBody(bodyOf({paragraphOf({TextRun{0, text}})}));
                QCOMPARE(QPoint(hit.paragraph, hit.offset), QPoint(0, offset));
            }
        }
    }

    // A body whose text holds bad UTF-8 is refused as a whole, whichever way it is searched.
    void badTextIsNeverFound_data()
    {
        QTest::addColumn<SearchOptions>("options");
        QTest::newRow("any case") << AnyCase;
        QTest::newRow("match case") << MatchCase;
    }
    void badTextIsNeverFound()
    {
        QFETCH(SearchOptions, options);
        QByteArray body = textBody({"find me \xC3\xA9"});
        // FF occurs nowhere in valid UTF-8. The damage lies behind "find", so a search that
        // stopped at the first match without checking the rest would wrongly report a hit.
        body[body.size() - 1] = '\xFF'; // the last byte of the run's text
        QVERIFY(!decodeBody(body).ok());
        QCOMPARE(NoteSearch("find", options).findInBody(body).paragraph, -1);
    }

    void startingInsideABody()
    {
        const QByteArray body = textBody({"ab ab", "ab"});
        const NoteSearch search("AB", AnyCase);
        const auto at = [&](int paragraph, int offset) {
            const SearchHit hit = search.findInBody(body, paragraph, offset);
            return QPoint(hit.paragraph, hit.offset);
        };
        // The start offset belongs to the start paragraph alone: from (0, 4) nothing is left in
        // the first paragraph, and the second is searched from its beginning. A start beyond the
        // last paragraph is a plain miss, and a miss has -1 as its offset too.
        QCOMPARE(at(0, 0), QPoint(0, 0));
        QCOMPARE(at(0, 1), QPoint(0, 3));
        QCOMPARE(at(0, 4), QPoint(1, 0));
        QCOMPARE(at(1, 1), QPoint(-1, -1));
        QCOMPARE(at(5, 0), QPoint(-1, -1));
    }

    void textsThatCanNeverMatch()
    {
        // Paragraphs hold no line breaks, and the object character may not be used to look for a
        // picture or a line. A single space is a valid text.
        QVERIFY(!NoteSearch(QString(), AnyCase).canMatch());
        QVERIFY(!NoteSearch("a\nb", AnyCase).canMatch());
        QVERIFY(!NoteSearch(QString(QChar(QChar::ObjectReplacementCharacter)), AnyCase).canMatch());
        QVERIFY(NoteSearch(" ", AnyCase).canMatch());
    }

    // The walk: from the start node (or the first), pre-order, through
    // collapsed notebooks, never wrapping around.
    void walkOrder_data()
    {
        QTest::addColumn<QString>("start"); // a node's name, or empty for none
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<QStringList>("hits"); // node names of every hit, in order

        // "a1" comes twice because each of its two paragraphs holds a match; with whole word,
        // "applesauce" drops out and it comes once.
        QTest::newRow("no start: the first node") << ""
                                                  << "apple" << AnyCase << QStringList{"a1", "a1", "b1", "c"};
        QTest::newRow("start at a note further down") << "b1"
                                                      << "apple" << AnyCase << QStringList{"b1", "c"};
        // "a1" does hold "pie" but lies before the start, so an empty list proves that the walk
        // ends at the last node.
        QTest::newRow("no wrap-around") << "c"
                                        << "pie" << AnyCase << QStringList{};
        QTest::newRow("a notebook: its notes first") << "B"
                                                     << "apple" << AnyCase << QStringList{"b1", "c"};
        QTest::newRow("inside a collapsed notebook") << ""
                                                     << "deep" << AnyCase << QStringList{"a3"};
        QTest::newRow("match case") << ""
                                    << "Apple" << MatchCase << QStringList{"c"};
        QTest::newRow("whole word") << ""
                                    << "apple" << WholeWord << QStringList{"a1", "b1", "c"};
        QTest::newRow("notebook names are not searched") << ""
                                                         << "Books" << AnyCase << QStringList{};
    }
    void walkOrder()
    {
        QFETCH(QString, start);
        QFETCH(QString, text);
        QFETCH(SearchOptions, options);
        QFETCH(QStringList, hits);

        // A (collapsed): a1, a2 (never edited), sub (collapsed): a3; B: b1; c
        NodeTree tree;
        // The last argument, false, makes the notebook collapsed; its notes must be found all the
        // same.
        Node *a = addNode(tree.root(), nkNotebook, "A Books", {}, false);
        addNode(a, nkNote, "a1", textBody({"apple pie", "applesauce"}));
        addNode(a, nkNote, "a2");
        addNode(addNode(a, nkNotebook, "sub", {}, false), nkNote, "a3", textBody({"deep"}));
        Node *b = addNode(tree.root(), nkNotebook, "B");
        addNode(b, nkNote, "b1", textBody({"an apple"}));
        addNode(tree.root(), nkNote, "c", textBody({"Apple"}));

        Node *startNode = nullptr;
        tree.forEach([&](Node *node) {
            if (node->rec.name() == start)
                startNode = node;
        });
        // Guards the table itself: a misspelt start name would otherwise leave the pointer null
        // and quietly search from the first node.
        QCOMPARE(startNode == nullptr, start.isEmpty());

        const NoteSearch search(text, options);
        QStringList found;
        SearchStart from{startNode};
        // Each round goes on from just behind the last hit. The loop ends only because next()
        // moves forward; a search that returned the same hit again would never leave it.
        for (SearchResult result = search.find(tree, from); result.hit.found(); result = search.find(tree, from)) {
            found << result.hit.node->rec.name();
            from = result.hit.next();
        }
        QCOMPARE(found, hits);
    }

    // Searching again from the note that holds the hit finds the same place.
    void repeatingFromTheHitNoteFindsTheSamePlace()
    {
        NodeTree tree;
        addNode(tree.root(), nkNote, "first", textBody({"x"}));
        Node *note = addNode(tree.root(), nkNote, "second", textBody({"one two", "two"}));
        // The search object keeps no position of its own. Asking twice from the same node
        // therefore gives (0, 4) both times and does not move on to the "two" in the second
        // paragraph.
        const NoteSearch search("two", AnyCase);
        const SearchHit first = search.find(tree, {note}).hit;
        const SearchHit again = search.find(tree, {note}).hit;
        QCOMPARE(first.node, note);
        QCOMPARE(QPoint(again.paragraph, again.offset), QPoint(first.paragraph, first.offset));
        QCOMPARE(QPoint(first.paragraph, first.offset), QPoint(0, 4));
    }

    void progressAndCancel()
    {
        NodeTree tree;
        for (int i = 0; i < 3; ++i)
            addNode(tree.root(), nkNote, QString::number(i), textBody({QString(100, u'x')}));
        // The total reported to the callback is the size of all the bodies in bytes, known from
        // the first call on.
        qint64 bodies = 0;
        tree.forEach([&](Node *node) { bodies += node->Content.size(); });

        const NoteSearch search("y", AnyCase);
        QList<qint64> totals;
        // Returning false stops the search. The single entry expected in the list shows that the
        // callback is not called again after that.
        const SearchResult cancelled = search.find(tree, {}, [&](qint64, qint64 total) {
            totals << total;
            return false;
        });
        QVERIFY(cancelled.cancelled);
        QVERIFY(!cancelled.hit.found());
        QCOMPARE(totals, QList<qint64>{bodies});

        // Returning true lets the search run to its end, where a miss is told apart from a
        // cancelled search by the flag alone.
        const SearchResult finished = search.find(tree, {}, [](qint64, qint64) { return true; });
        QVERIFY(!finished.cancelled);
        QVERIFY(!finished.hit.found());
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
