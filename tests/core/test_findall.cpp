// Every hit of a search in one sweep, regular expressions, notes held as
// text read where they lie, and replacing hits in bodies.

#include "notebody/BodyTextScan.h"
#include "passes/NoteReplace.h"
#include "passes/NoteSearch.h"

#include "NoteTreeFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace corvanta;
using namespace testing;

// Checks searching and replacing in note bodies by writing each hit as "paragraph:offset:length"
// and comparing the list with one worked out by hand or found by QRegularExpression in the decoded
// text. Bodies built by the fixture or given as raw bytes go through NoteSearch, and everyHit and
// placesOf turn the hits into strings; replaced bodies are decoded again and compared run by run.
// Table-driven tests pair a _data slot with the slot of the same name, which QTest calls once per
// row. The two declarations below let SearchOptions and BodyHits stand in those tables.
Q_DECLARE_METATYPE(corvanta::SearchOptions)
Q_DECLARE_METATYPE(corvanta::BodyHits)

namespace {

// The flags are set by position: match case, whole word, regular expression. Reordering the
// members of SearchOptions would change what these constants ask for without an error.
const SearchOptions AnyCase{false, false, false};
const SearchOptions MatchCase{true, false, false};
const SearchOptions WholeWord{false, true, false};
const SearchOptions Regex{false, false, true};
const SearchOptions RegexMatchCase{true, false, true};
const SearchOptions RegexWholeWord{false, true, true};

// Hits as "paragraph:offset:length", one after the other.
QStringList placesOf(const std::vector<SearchHit> &hits)
{
    // As strings, the places themselves are printed when a comparison fails: a hit of five units
    // at offset 2 of the first paragraph reads "0:2:5".
    QStringList places;
    for (const SearchHit &hit : hits)
        places << QStringLiteral("%1:%2:%3").arg(hit.paragraph).arg(hit.offset).arg(hit.length);
    return places;
}

// Collects hits through the callback, which returns true so that the sweep goes on. The list alone
// does not tell "nothing found" from "body not read"; a test that needs the difference passes
// outcome.
std::vector<SearchHit> everyHit(const NoteSearch &search, QByteArrayView body, BodyHits *outcome = nullptr)
{
    std::vector<SearchHit> hits;
    const BodyHits found = search.forEachHitInBody(body, [&hits](const SearchHit &hit) {
        hits.push_back(hit);
        return true;
    });
    if (outcome)
        *outcome = found;
    return hits;
}

// The paragraphs' text of a body as the scan hands it on.
class ParagraphTexts final : public BodyTextSink {
public:
    // One string per paragraph() call. The other callbacks append to the last string, so
    // paragraph() has to come first: last() must not be called on an empty list.
    QStringList paragraphs;
    void paragraph(int) override { paragraphs << QString(); }
    // Each piece is converted by itself, so a character whose bytes were spread over two pieces
    // would come out wrong here.
    bool text(QByteArrayView utf8, const char *) override
    {
        paragraphs.last() += QString::fromUtf8(utf8);
        return true;
    }
    // A separator or a picture leaves one unit in the string, so it shows in a comparison instead
    // of vanishing between two texts.
    void separator(int) override { paragraphs.last() += u'|'; }
    void picture() override { paragraphs.last() += u'|'; }
};

// The runs of each paragraph as "style:text", joined by " + ", and
// paragraphs by " / ".
QString runsOf(const QByteArray &body)
{
    // "say bye" in style 0 followed by " there" in style 1 reads "0:say bye + 1: there".
    // Neighbouring runs of one style stay apart, so the string also shows whether runs were joined
    // or dropped.
    const DecodedBody decoded = decodeBody(body);
    QStringList paragraphs;
    for (const Paragraph &paragraph : decoded.body.paragraphs) {
        QStringList runs;
        for (const BodyItem &item : paragraph.items) {
            // get_if gives null for an item that is not a TextRun, so pictures and other items
            // come out as "[object]".
            if (const auto *run = std::get_if<TextRun>(&item))
                runs << QStringLiteral("%1:%2").arg(run->style).arg(run->text);
            else
                runs << QStringLiteral("[object]");
        }
        paragraphs << runs.join(u" + ");
    }
    return paragraphs.join(u" / ");
}

// The length is stated because the literal holds zero bytes, where a QByteArray made without one
// would end: 4 letters, 4 bytes and the 9 of " the text" make 17. The word "the" lies in it
// readable, so a search that took these bytes for plain text would report a hit.
const QByteArray BrokenBody("CVNB\x02\x00\x00\x00 the text", 17);

} // namespace

// The class has no fields, and each slot builds its own bodies and trees, so the slots can run
// alone or in another order.
class TestFindAll : public QObject {
    Q_OBJECT
private slots:
    // Every hit of a body, in order and as the editor counts; the same as
    // going from hit to hit one find at a time.
    void everyHitOfABody_data()
    {
        // QFETCH looks columns up by name and type, so these have to agree with the fetches in
        // everyHitOfABody.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("several in a paragraph after accents") << textBody({"caf\u00E9 ab caf\u00E9 AB ab"}) << "ab"
                                                              << AnyCase << QStringList{"0:5:2", "0:13:2", "0:16:2"};
        // Offsets count UTF-16 units, so the emoji takes two: with the space, the first "ab" is at
        // 3, and the second emoji fills 6 and 7 before the hit at 8.
        QTest::newRow("after a character outside the BMP")
            << textBody({"\U0001F600 ab \U0001F600ab"}) << "ab" << MatchCase << QStringList{"0:3:2", "0:8:2"};
        // The empty paragraph counts too, which makes the last one number 2.
        QTest::newRow("in several paragraphs") << textBody({"one note", "", "note two note"}) << "NOTE" << AnyCase
                                               << QStringList{"0:4:4", "2:0:4", "2:9:4"};
        // The Kelvin sign folds to "k". It is three bytes of UTF-8 but one unit, so the hit after
        // it is at 4.
        QTest::newRow("folded text: the Kelvin sign")
            << textBody({"k \u212A K"}) << "k" << AnyCase << QStringList{"0:0:1", "0:2:1", "0:4:1"};
        // The long s is two bytes and folds to the single byte "s", so a place in the folded text
        // is not the same place in the body's bytes and has to be carried back.
        QTest::newRow("folded text after the long s")
            << textBody({"\u017F\u017Fa s\u017FA"}) << "ssa" << AnyCase << QStringList{"0:0:3", "0:4:3"};
        // "notes" at 5 and "anote" at 17 hold the word with a letter on one side and drop out; a
        // comma or the end of the paragraph bounds a word.
        QTest::newRow("whole word only") << textBody({"note notes note, anote note"}) << "note" << WholeWord
                                         << QStringList{"0:0:4", "0:11:4", "0:23:4"};
        // The search goes on behind a hit, so the "aa" at 1 is not reported, and the fifth letter
        // is left over.
        QTest::newRow("never overlapping") << textBody({"aaaaa"}) << "aa" << MatchCase << QStringList{"0:0:2", "0:2:2"};
        // The picture counts as one unit: "x" is 0, the picture 1, and "he" with "llo" gives a hit
        // at 2 that spans two runs of different style.
        QTest::newRow("across runs and after a picture")
            << bodyOf({paragraphOf({TextRun{0, "x"}, Picture{QByteArray("png"), QByteArray("png")}, TextRun{1, "he"},
                                    TextRun{0, "llo hello"}})})
            << "hello" << AnyCase << QStringList{"0:2:5", "0:8:5"};
        // CR LF, a lone CR and LF each end a line, and CR LF ends just one; otherwise "line two"
        // would not be paragraph 1.
        QTest::newRow("a plain-text note") << QByteArray("a line\r\nline two\rlast line\n") << "line" << AnyCase
                                           << QStringList{"0:2:4", "1:0:4", "2:5:4"};
        // The byte E9 followed by a space is not valid UTF-8, so the note has to be read as
        // Windows-1252 for the accented letter to match in any case.
        QTest::newRow("a Windows-1252 note")
            << QByteArray("caf\xE9 caf\xE9") << "CAF\u00C9" << AnyCase << QStringList{"0:0:4", "0:5:4"};
        QTest::newRow("none") << textBody({"nothing here"}) << "absent" << AnyCase << QStringList{};
        // Two runs whose bytes make "\u00E9" only when joined: the body does not decode.
        QByteArray split = bodyOf({paragraphOf({TextRun{0, "x\x7F"}, TextRun{1, "\x7Fy"}})});
        // C3 A9 is one character in UTF-8. Here C3 ends the first run and A9 starts the second, so
        // neither run is valid alone. Bytes are swapped one for one, which keeps the body's length
        // and any sizes stored in it.
        split.replace("x\x7F", "x\xC3").replace("\x7Fy", "\xA9y");
        // Makes sure the swap took effect; had a replace found nothing, the row would be testing
        // an ordinary body.
        QVERIFY(!decodeBody(split).ok());
        QTest::newRow("a character split between runs") << split << "x" << AnyCase << QStringList{};
    }
    void everyHitOfABody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(SearchOptions, options);
        QFETCH(QStringList, expected);
        const NoteSearch search(text, options);
        QCOMPARE(placesOf(everyHit(search, body)), expected);
        std::vector<SearchHit> oneByOne;
        // Starting again at offset + length puts the next find right behind the last hit. For "aa"
        // in "aaaaa" the starts are 0, 2 and 4; from 4 one letter is left, and a negative
        // paragraph ends the loop.
        for (SearchHit hit = search.findInBody(body); hit.paragraph >= 0;
             hit = search.findInBody(body, hit.paragraph, hit.offset + hit.length))
            oneByOne.push_back(hit);
        QCOMPARE(placesOf(oneByOne), expected);
    }

    // Text bodies handed on where they lie read as the full decoder reads them.
    void plainBodiesScanAsTheyDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("LF") << QByteArray("one\ntwo");
        QTest::newRow("CR LF, CR and a last line end") << QByteArray("one\r\ntwo\rthree\n");
        // With CR LF taken as one, five line ends stand before "x": five empty paragraphs and a
        // sixth with the letter.
        QTest::newRow("empty lines") << QByteArray("\n\n\r\n\r\rx");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFhello\nw\xC3\xB6rld");
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9\nna\xEFve");
        // Two bytes of mark and four little-endian units, "h", "i", a line end and "x", make 10.
        // The length has to be given because of the zero bytes.
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEh\0i\0\n\0x\0", 10);
        QTest::newRow("a NUL byte") << QByteArray("a\0b\nc", 5);
    }
    void plainBodiesScanAsTheyDecode()
    {
        QFETCH(QByteArray, bytes);
        ParagraphTexts scanned;
        // The scan's own answer comes first: a scan that reports failure fails the row, whatever
        // text it had handed on by then.
        QVERIFY(scanBodyText(bytes, scanned));
        QStringList decoded;
        const DecodedBody body = decodeBody(bytes);
        for (size_t i = 0; i < body.body.paragraphs.size(); ++i)
            decoded << paragraphText(body.body, int(i));
        // Comparing whole lists also catches a different number of paragraphs, such as one more or
        // one less after a last line end.
        QCOMPARE(scanned.paragraphs, decoded);
    }

    void regularExpressions_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<QStringList>("expected");

        // "a1" has one digit where the pattern wants two or more, so the first hit is "b22" at 3.
        QTest::newRow("a class and a count")
            << textBody({"a1 b22 c333"}) << "[a-z]\\d{2,}" << Regex << QStringList{"0:3:3", "0:7:4"};
        // The last paragraph fits both alternatives but gives one hit: after "^note" has taken its
        // four letters nothing is left for "note$".
        QTest::newRow("^ and $ are each paragraph's ends")
            << textBody({"note one", "two note", "note"}) << "^note|note$" << Regex
            << QStringList{"0:0:4", "1:4:4", "2:0:4"};
        // "x*" also matches nothing at all, before the "a" and at the end. Such matches are passed
        // over, yet the search has to move on beyond them to reach "xx" at 2.
        QTest::newRow("empty matches are no hits")
            << textBody({"xaxx"}) << "x*" << Regex << QStringList{"0:0:1", "0:2:2"};
        QTest::newRow("any case") << textBody({"Straight STRAIGHT"}) << "straight" << Regex
                                  << QStringList{"0:0:8", "0:9:8"};
        QTest::newRow("match case") << textBody({"Straight STRAIGHT"}) << "STRAIGHT" << RegexMatchCase
                                    << QStringList{"0:9:8"};
        // "cats" and "scat" contain the letters but run on at one side; the full stop after the
        // last "cat" does not.
        QTest::newRow("whole word") << textBody({"cat cats scat cat."}) << "cat" << RegexWholeWord
                                    << QStringList{"0:0:3", "0:14:3"};
        // "\\s+" would match a line end, so a hit here would mean that paragraphs had been joined
        // before matching.
        QTest::newRow("never across paragraphs")
            << textBody({"end", "start"}) << "end\\s+start" << Regex << QStringList{};
        // The dot takes the whole emoji, both of its units, so the hit is "x" and two more: length
        // 3 from offset 2.
        QTest::newRow("characters outside the BMP")
            << textBody({"\U0001F600x\U0001F600"}) << "x." << Regex << QStringList{"0:2:3"};
        QTest::newRow("a plain-text note")
            << QByteArray("id 12\nid 345") << "\\d+" << Regex << QStringList{"0:3:2", "1:3:3"};
    }
    void regularExpressions()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, pattern);
        QFETCH(SearchOptions, options);
        QFETCH(QStringList, expected);
        const NoteSearch search(pattern, options);
        // An expression that did not compile would find nothing, and rows that expect no hits
        // would pass for the wrong reason.
        QVERIFY2(search.error().isEmpty(), qPrintable(search.error()));
        QCOMPARE(placesOf(everyHit(search, body)), expected);
    }

    // The text an expression runs over is made from the runs' bytes a block
    // at a time: hits are placed as the editor counts after long runs,
    // characters of every length and runs that join; bytes that are not
    // UTF-8 leave the body unread, wherever they stand in a run.
    void regularExpressionsOverEveryKindOfText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<BodyHits>("outcome");

        // Twenty ASCII characters, which makes the offsets below easy to follow: 20 + 20 + a space
        // puts "end" at 41.
        const QString blocks = QStringLiteral("0123456789abcdefghij"); // more than one block of bytes
        QTest::newRow("past the first blocks")
            << textBody({blocks + blocks + " end"}) << "end" << QStringList{"0:41:3"} << BodyHits::Done;
        // The accented word and its space fill 20 to 23 and the second block 24 to 43, so "x" is
        // at 44; the two accents make that two less than its byte offset.
        QTest::newRow("accents between blocks")
            << textBody({blocks + "\u00E9t\u00E9 " + blocks + "x"}) << "\u00E9t\u00E9|x"
            << QStringList{"0:20:3", "0:44:1"} << BodyHits::Done;
        // The emoji fills units 20 and 21, the dot takes the "0" at 22, and "z" follows the second
        // block at 42.
        QTest::newRow("outside the BMP between blocks")
            << textBody({blocks + "\U0001F600" + blocks + "z"}) << "\U0001F600.|z" << QStringList{"0:20:3", "0:42:1"}
            << BodyHits::Done;
        QTest::newRow("runs joined after a long one")
            << bodyOf({paragraphOf({TextRun{0, blocks}, TextRun{1, "he"}, TextRun{0, "llo"}})}) << "hello"
            << QStringList{"0:20:5"} << BodyHits::Done;
        QTest::newRow("long paragraphs") << textBody({blocks, blocks + "q"}) << "q" << QStringList{"1:20:1"}
                                         << BodyHits::Done;
        QByteArray inBlock = textBody({blocks + "\x7F" + blocks});
        // The literals are cut before "0" because a hexadecimal escape takes in all hex digits
        // that follow. FF does not occur in UTF-8 at any position.
        inBlock.replace("j\x7F"
                        "0",
                        "j\xFF"
                        "0");
        // A "0" also starts the run, well ahead of the bad byte; that it is not reported shows
        // that the body is refused as a whole.
        QTest::newRow("a byte that is no UTF-8 in a long run")
            << inBlock << "0" << QStringList{} << BodyHits::Undecodable;
        QByteArray split = bodyOf({paragraphOf({TextRun{0, "x\x7F"}, TextRun{1, "\x7Fy"}})});
        // Here "x" is a complete character in front of the split one, and still no hit may come
        // out.
        split.replace("x\x7F", "x\xC3").replace("\x7Fy", "\xA9y");
        QTest::newRow("a character split between runs") << split << "x" << QStringList{} << BodyHits::Undecodable;
    }
    void regularExpressionsOverEveryKindOfText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        QFETCH(BodyHits, outcome);
        const NoteSearch search(pattern, RegexMatchCase);
        QVERIFY2(search.error().isEmpty(), qPrintable(search.error()));
        BodyHits found = BodyHits::Done;
        QCOMPARE(placesOf(everyHit(search, body, &found)), expected);
        // Needed besides the list: rows with no hits expect Undecodable, which an ordinary search
        // without a match would not give.
        QCOMPARE(found, outcome);
    }

    // A body without the text every match of an expression holds is passed
    // over unread; what is found is what the expression finds paragraph by
    // paragraph, for expressions whose text is optional in part, runs
    // across runs, and letters that match outside ASCII without match case.
    void expressionsFindWhatTheyFindUnfiltered_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        // The "u" may be missing, so a filter that asked for "colou" would pass this body over.
        // The next two rows do the same with "*" and "{0,1}".
        QTest::newRow("an optional letter") << textBody({"color"}) << "colou?r" << true;
        QTest::newRow("a letter repeated none or more") << textBody({"ac"}) << "ab*c" << false;
        QTest::newRow("a count from none") << textBody({"abce"}) << "abcd{0,1}e" << true;
        // Both paragraphs contain "note", but one has it at the start; holding the text is not yet
        // a match.
        QTest::newRow("after ^") << textBody({"a note", "note b"}) << "^note" << true;
        // No text is common to both alternatives, so neither "one" nor "two" may be asked for
        // alone.
        QTest::newRow("an alternative") << textBody({"two"}) << "one|two" << true;
        QTest::newRow("a class after the text") << textBody({"word1 words word22"}) << "word\\d+" << true;
        QTest::newRow("any case") << textBody({"Hello HELLO hello"}) << "HELLO" << false;
        // This sign and the letters in the next rows are not ASCII, so a look for the ASCII
        // letters in either case would not see them in the bytes.
        QTest::newRow("the Kelvin sign") << textBody({"\u212Aelvin"}) << "kelvin" << false;
        QTest::newRow("the long s") << textBody({"\u017Fun"}) << "sun" << false;
        QTest::newRow("the dotted capital I") << textBody({"TH\u0130S"}) << "this" << false;
        QTest::newRow("a sharp s") << textBody({"STRA\u1E9EE"}) << "Stra\u00DFe" << false;
        // "color" is in neither run alone; a look at each run's bytes by itself would miss it.
        QTest::newRow("across runs") << bodyOf({paragraphOf({TextRun{0, "col"}, TextRun{1, "or"}})}) << "colou?r"
                                     << true;
        QTest::newRow("a Windows-1252 note") << QByteArray("caf\xE9 bar") << "bar|caf." << false;
        QTest::newRow("a plain-text note without it") << QByteArray("nothing\nhere") << "absent\\w" << true;
        const QString longText(20000, u'x'); // longer than the first look's buffer
        // The hit starts at 2 and is 20001 units long, with the one "y" that decides the match at
        // its far end.
        QTest::newRow("a long text") << textBody({"a " + longText + "y b"}) << longText + "y" << true;
    }
    void expressionsFindWhatTheyFindUnfiltered()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        // With this option "\\w" and "\\d" go by Unicode properties instead of by ASCII.
        QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
        if (!matchCase)
            flags |= QRegularExpression::CaseInsensitiveOption;
        const QRegularExpression regex(pattern, flags);
        QVERIFY(regex.isValid());
        QStringList expected;
        const DecodedBody decoded = decodeBody(body);
        // The expected hits come from the decoded text, so a body that failed to decode would
        // leave nothing to compare with.
        QVERIFY(decoded.ok());
        for (size_t i = 0; i < decoded.body.paragraphs.size(); ++i) {
            // Matching one paragraph at a time makes "^" and "$" its ends and keeps a match from
            // running into the next.
            for (auto matches = regex.globalMatch(paragraphText(decoded.body, int(i))); matches.hasNext();) {
                const QRegularExpressionMatch match = matches.next();
                // Empty matches are left out because NoteSearch does not report them either. Qt's
                // capture offsets are UTF-16 units, as the hits' are.
                if (match.capturedLength() > 0)
                    expected
                        << QStringLiteral("%1:%2:%3").arg(i).arg(match.capturedStart()).arg(match.capturedLength());
            }
        }
        const NoteSearch search(pattern, {matchCase, false, true});
        QCOMPARE(placesOf(everyHit(search, body)), expected);
    }

    // What can never be found says why, and runs nothing.
    void patternsRefused_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<QString>("errorMentions"); // empty: no error
        // Empty input cannot match, but it is no mistake to report, so the error stays empty.
        QTest::newRow("empty text") << QString() << AnyCase << QString();
        QTest::newRow("empty expression") << QString() << Regex << QString();
        // The missing bracket is noticed behind the third character, which is position 4 when
        // counting from one.
        QTest::newRow("an expression that does not compile") << "(ab" << Regex << "at 4";
        QTest::newRow("a text of megabytes") << QString(2 * 1024 * 1024, u'x') << AnyCase << "longer";
        QTest::newRow("an expression of megabytes") << QString(2 * 1024 * 1024, u'x') << Regex << "longer";
    }
    void patternsRefused()
    {
        QFETCH(QString, pattern);
        QFETCH(SearchOptions, options);
        QFETCH(QString, errorMentions);
        const NoteSearch search(pattern, options);
        QVERIFY(!search.canMatch());
        // The two cases are split because contains() is true for an empty string: a row that
        // expects no error would otherwise pass with one.
        QVERIFY2(errorMentions.isEmpty() ? search.error().isEmpty() : search.error().contains(errorMentions),
                 qPrintable(search.error()));
        // The body is made of the pattern's own first 100 characters, so a search that ran after
        // all, say with a shortened text, would have something to find.
        QVERIFY(everyHit(search, textBody({pattern.left(100)})).empty());
    }

    // A pattern that backtracks without end is given up on, soon, and the
    // walk stops there rather than spending as long again on every note.
    void runawayExpressionStops()
    {
        NodeTree tree;
        // The "!" keeps "$" from matching after the letters, so the engine tries other ways to
        // share out the 5000 letters between the inner and the outer "+", and their number doubles
        // with each letter.
        for (int i = 0; i < 50; ++i)
            addNode(tree.root(), nkNote, QStringLiteral("a%1").arg(i), textBody({QString(5000, u'a') + u'!'}));
        const NoteSearch search(QStringLiteral("(a+)+$"), Regex);
        QElapsedTimer timer;
        timer.start();
        const WalkResult walked = search.walk(tree, WalkRange::whole(tree), [](const SearchHit &) { return true; });
        // TooLong has to come back as the end of the whole walk, not as a note skipped on the way
        // to Done.
        QCOMPARE(walked.end, WalkEnd::TooLong);
        QCOMPARE(walked.hits, 0);
        // The time is taken over the whole walk, so a walk that spent the limit again on many of
        // the fifty notes would show here.
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    }

    // The walk over a notebook's subtree, what it counts, and a cancel.
    void walkCountsAndRanges()
    {
        NodeTree tree;
        Node *book = addNode(tree.root(), nkNotebook, "book");
        addNode(book, nkNote, "in", textBody({"the cat and the dog"}));
        Node *inner = addNode(book, nkNotebook, "inner");
        addNode(inner, nkNote, "deep", textBody({"the end"}));
        addNode(book, nkNote, "broken", BrokenBody);
        // Stands outside "book" and contains the text, so a subtree walk that ran too far would
        // add a hit.
        addNode(tree.root(), nkNote, "after", textBody({"the last"}));

        const NoteSearch search(QStringLiteral("the"), AnyCase);
        QStringList names;
        const auto collect = [&names](const SearchHit &hit) {
            names << hit.node->rec.name();
            return true;
        };
        // "in" gives two hits and "deep", one notebook further down, gives one. "broken" is
        // counted as undecodable and not among the notes, and its "the" adds no hit.
        WalkResult walked = search.walk(tree, WalkRange::subtree(tree, book), collect);
        QCOMPARE(names, (QStringList{"in", "in", "deep"}));
        QCOMPARE(walked.hits, 3);
        QCOMPARE(walked.notes, 2);
        QCOMPARE(walked.undecodable, 1);
        QCOMPARE(walked.end, WalkEnd::Done);

        names.clear();
        walked = search.walk(tree, WalkRange::subtree(tree, inner), collect);
        QCOMPARE(names, QStringList{"deep"});

        const std::atomic<bool> cancelled{true};
        // The flag is set before the walk begins. Just the end is checked, as how many hits may
        // arrive before the flag is seen is not settled here.
        walked = search.walk(tree, WalkRange::whole(tree), collect, WalkControl{{}, &cancelled});
        QCOMPARE(walked.end, WalkEnd::Cancelled);
    }

    // Replacing keeps the formatting around each hit.
    void replaceInABody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("runs");

        const QByteArray twoRuns = bodyOf({paragraphOf({TextRun{0, "say Hel"}, TextRun{1, "lo there, hello"}})});
        // The first hit begins in one run and ends in the next: "bye" goes where it began, in
        // style 0, and "lo" is cut from the second run.
        QTest::newRow("across two runs: the first run's style")
            << twoRuns << "hello" << AnyCase << "bye" << 2 << "0:say bye + 1: there, bye";
        QTest::newRow("inside one run") << textBody({"a cat sat", "cat"}) << "cat" << AnyCase << "dog" << 2
                                        << "0:a dog sat / 0:dog";
        // The emptied run disappears, but its neighbours are not merged, although both have style
        // 0.
        QTest::newRow("a run emptied goes")
            << bodyOf({paragraphOf({TextRun{0, "x"}, TextRun{1, "gone"}, TextRun{0, "y"}})}) << "gone" << AnyCase << ""
            << 1 << "0:x + 0:y";
        // Two units become three, so text behind a hit moves; " do" has to follow unharmed.
        QTest::newRow("any Unicode") << textBody({"to do"}) << "to" << AnyCase << "\u2192\U0001F600" << 1
                                     << "0:\u2192\U0001F600 do";
        // "\\2 \\1" swaps the two groups, separately for each match: "Smith, John" becomes "John
        // Smith".
        QTest::newRow("groups") << textBody({"Smith, John; Doe, Jane"}) << "(\\w+), (\\w+)" << Regex << "\\2 \\1" << 2
                                << "0:John Smith; Jane Doe";
        // Without the C++ escapes the replacement is [\0\\]: "\0" puts in the whole match, here
        // "1", and the doubled backslash gives a single one.
        QTest::newRow("the whole match and a backslash")
            << textBody({"a1"}) << "\\d" << Regex << "[\\0\\\\]" << 1 << "0:a[1\\]";
        // The dot matches the unit the picture stands for, so replacing the hit would delete the
        // picture. The hit is left and not counted.
        QTest::newRow("a hit over a picture is left")
            << bodyOf({paragraphOf({TextRun{0, "ab"}, Picture{QByteArray("png"), QByteArray("png")}, TextRun{0, "c"}})})
            << "b.c" << Regex << "x" << 0 << "0:ab + [object] + 0:c";
        QTest::newRow("a plain-text note")
            << QByteArray("one\ntwo one") << "one" << AnyCase << "1" << 2 << "0:1 / 0:two 1";
    }
    void replaceInABody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, pattern);
        QFETCH(SearchOptions, options);
        QFETCH(QString, replacement);
        QFETCH(int, count);
        QFETCH(QString, runs);
        const NoteSearch search(pattern, options);
        const BodyReplace replaced = replaceInBody(body, search, Replacement(search, replacement));
        QCOMPARE(replaced.count, count);
        // With a count of 0 the original body is compared, so nothing is asked of replaced.body in
        // that case.
        QCOMPARE(runsOf(count ? replaced.body : body), runs);
    }

    // Replace all changes only notes with hits, leaves one that does not
    // decode, and keeps every changed note's body before.
    void replaceAllKeepsWhatWasThere()
    {
        NodeTree tree;
        Node *one = addNode(tree.root(), nkNote, "one", textBody({"the cat", "the end"}));
        Node *none = addNode(tree.root(), nkNote, "none", textBody({"nothing"}));
        Node *broken = addNode(tree.root(), nkNote, "broken", BrokenBody);
        Node *two = addNode(tree.root(), nkNote, "two", QByteArray("the plain"));
        // These copies share their bytes with the nodes until one side is written to, so they keep
        // the old content when the replace changes a note.
        const QByteArray oneBefore = one->Content, noneBefore = none->Content, twoBefore = two->Content;

        const NoteSearch search(QStringLiteral("the"), AnyCase);
        const ReplaceAllResult result =
            replaceAll(tree, WalkRange::whole(tree), search, Replacement(search, QStringLiteral("a")));
        // Two hits in "one" and one in "two"; "nothing" does not contain "the", and the broken
        // body adds none.
        QCOMPARE(result.hits, 3);
        QCOMPARE(result.undecodable, 1);
        QCOMPARE(result.changed.size(), size_t(2));
        // The changed notes come in tree order, each with its body from before, which is what
        // restoring it would need.
        QCOMPARE(result.changed[0].node, one);
        QCOMPARE(result.changed[0].before, oneBefore);
        QCOMPARE(result.changed[1].node, two);
        QCOMPARE(result.changed[1].before, twoBefore);
        QCOMPARE(runsOf(one->Content), QStringLiteral("0:a cat / 0:a end"));
        QCOMPARE(runsOf(two->Content), QStringLiteral("0:a plain"));
        // Compared byte for byte: a note without hits and one that does not decode must not even
        // be written out anew.
        QCOMPARE(none->Content, noneBefore);
        QCOMPARE(broken->Content, BrokenBody);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFindAll)
#include "test_findall.moc"
