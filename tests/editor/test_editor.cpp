/*
 * Puts notes into a NoteEditor, edits them as a user or a caller would, and compares what comes
 * back with the expected note. The usual path is: bodyOf() builds a body, setBody() or loadBody()
 * shows it, a caret or selection is placed by document position, keys or calls change it, and
 * body() or storeBody() reads it out. In those positions an object counts as one character, and so
 * does a paragraph break. Signal spies are made or cleared just before the step they judge, since
 * loading and earlier typing must not count. Each test makes its own editor, so tests share no
 * state and need no order.
 */
#include "EditorFixtures.h"

#include "editor/BodyBridge.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// The style of the run that holds `text`, or -1.
int styleOfRun(const NoteBody &body, const QString &text)
{
    // The first run that contains the text wins, so the text looked for should occur in one run.
    // Text spread over two runs is not found: "XY" typed partly in one style and partly in another
    // gives -1, which no style index can equal.
    for (const Paragraph &p : body.paragraphs) {
        for (const BodyItem &item : p.items) {
            if (const auto *r = std::get_if<TextRun>(&item); r && r->text.contains(text))
                return r->style;
        }
    }
    return -1;
}

// Whatever is not a TextRun counts, so separators and pictures alike; mixedBody() gives 3.
int countObjects(const NoteBody &body)
{
    int objects = 0;
    for (const Paragraph &p : body.paragraphs) {
        for (const BodyItem &item : p.items)
            objects += std::holds_alternative<TextRun>(item) ? 0 : 1;
    }
    return objects;
}

// Head|body / <line> / key<pic> / (empty) / <pic>sub
NoteBody mixedBody()
{
    // The position and item tables further down are worked out from this body, so a change here
    // shifts them. It ends at position 21: 8 characters, a break, the line, a break, 3 characters
    // and a picture, a break, the empty paragraph's break, a picture and 3 characters. It uses
    // initial styles, so the style sheet needs no added entry.
    return bodyOf({
        para(paLeft, {run(1, "Head"), run(0, "body")}),
        para(paLeft, {separator(1)}),
        para(paCenter, {run(3, "key"), pngPicture(Qt::red)}),
        para(paRight, {}),
        para(paJustify, {pngPicture(Qt::blue), run(2, "sub")}),
    });
}

} // namespace

// Qt Test runs the private slots one by one; a slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row.
class TestEditor : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::newRow("empty note") << NoteBody::empty();
        QTest::newRow("every initial style, mixed in one paragraph")
            << bodyOf({para(paLeft,
                            {run(0, "normal "), run(1, "heading "), run(2, "sub "), run(3, "key "), run(4, "jump1"),
                             run(5, "jump2"), run(0, " end")})});
        // The initial sheet has entries 0 to 5, so the first style appended to it is number 6.
        QTest::newRow("appended style with background and strike-out")
            << bodyOf({para(paLeft, {run(6, "marked"), run(0, " plain")})}, {markedStyle()});
        QTest::newRow("paragraph styles and empty paragraphs")
            << bodyOf({para(paLeft, {run(0, "left")}), para(paCenter, {run(1, "centre")}), para(paRight, {}),
                       para(paRight, {run(2, "right")}), para(paJustify, {run(0, "justified")}), para(paCenter, {})});
        QTest::newRow("separators") << bodyOf(
            {para(paLeft, {separator(1)}), para(paCenter, {separator(3, QColor(255, 0, 0))}),
             para(paLeft, {separator(6, QColor(0, 128, 0)), separator(6, QColor(0, 128, 0))}),
             para(paLeft, {run(0, "before"), separator(3), run(1, "after")}),
             para(paRight, {separator(1), run(0, "text after a line")})});
        // Two of the pictures cannot survive a decode and re-encode: bytes that are no image, and
        // PNG bytes labelled "bmp". They come back equal if the editor keeps the original bytes
        // and type name beside what it draws.
        QTest::newRow("pictures") << bodyOf(
            {para(paLeft, {pngPicture(Qt::red)}),
             para(paLeft, {run(0, "a "), pngPicture(Qt::green), pngPicture(Qt::green), run(0, " b")}),
             para(paCenter, {Picture{"not an image at all", "jpg"}, run(3, "kept bytes")}),
             para(paLeft, {Picture{pngBytes(Qt::yellow), "bmp"}})});
        // U+FFFC is also the character a QTextDocument puts where an inline object stands. As
        // typed text it has to come back as text, not as a picture or separator.
        QTest::newRow("text that is not plain ASCII")
            << bodyOf({para(paLeft,
                            {run(0,
                                 QStringLiteral("tab\there, nbsp\u00a0, emoji \U0001F600, "
                                                "Hebrew \u05e9\u05dc\u05d5\u05dd, object \ufffc"))})});
        // QTextDocument uses U+2028 for a line break inside a block, and its plain text turns it
        // into a newline, so reading the text back that way would lose it. U+FEFF at the start can
        // be mistaken for a byte order mark.
        QTest::newRow("characters a text layout treats specially")
            << bodyOf({para(paLeft, {run(0, QStringLiteral("\ufeffmarked start"))}),
                       para(paLeft,
                            {run(0,
                                 QStringLiteral("line\u2028separator, soft\u00adhyphen, "
                                                "zero\u200bwidth"))})});
        // The empty second paragraph and the two leading spaces are part of the note and must
        // stay.
        QTest::newRow("imported plain text") << NoteBody::fromPlainText("first\n\n  indented\nlast");
    }
    void roundTrip()
    {
        QFETCH(NoteBody, body);
        NoteEditor editor;
        editor.setBody(body);
        const NoteBody back = editor.body();
        // Compared as descriptions first, because a mismatch then prints the differing line, while
        // QVERIFY says no more than that the bodies differ.
        QCOMPARE(describe(back), describe(body));
        QVERIFY(back == body);

        // Stored bytes that this editor wrote come back byte for byte.
        const QByteArray stored = encodeBody(body);
        // A second editor, so that nothing left over from the first can help the bytes come out
        // right.
        NoteEditor other;
        QCOMPARE(other.loadBody(stored).source, DecodedBody::Native);
        QCOMPARE(other.storeBody(), stored);
        QCOMPARE(other.textStyles(), body.styles);
    }

    void documentShowsTheStyles()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paCenter, {run(6, "marked")}), para(paRight, {run(4, "link")})}, {markedStyle()}));
        const QTextBlock first = editor.document()->begin();
        // alignment() can carry vertical flags too, so the horizontal part is masked out before
        // comparing.
        QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(first.blockFormat().indent(), 0);
        const QTextCharFormat marked = first.begin().fragment().charFormat();
        // The style's number travels with the text as a property of its own, apart from the font
        // and colours that show it.
        QCOMPARE(marked.property(noteprops::TextStyle).toInt(), 6);
        QCOMPARE(marked.fontFamilies().toStringList(), QStringList{"Courier New"});
        QCOMPARE(marked.fontPointSize(), 12.0);
        QCOMPARE(marked.fontWeight(), int(QFont::Bold));
        QVERIFY(marked.fontStrikeOut());
        QVERIFY(!marked.fontItalic());
        QCOMPARE(marked.foreground().color(), QColor(200, 10, 10));
        QCOMPARE(marked.background().color(), QColor(255, 255, 0));
        const QTextBlock second = first.next();
        QCOMPARE(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        const QTextCharFormat link = second.begin().fragment().charFormat();
        QVERIFY(link.isAnchor());
        QVERIFY(link.fontUnderline());
        // Asks that no background is set at all; a brush painted in the page colour would look the
        // same but fail here.
        QVERIFY(!link.hasProperty(QTextFormat::BackgroundBrush));
    }

    void plainTextBytesLoadAsParagraphs()
    {
        NoteEditor editor;
        // "\r\n" is one break and a lone "\r" is one as well, so these bytes make three paragraphs
        // with no empty one between.
        const DecodedBody decoded = editor.loadBody("one\r\ntwo\rthree");
        QCOMPARE(decoded.source, DecodedBody::PlainText);
        QCOMPARE(editor.toPlainText(), QStringLiteral("one\ntwo\nthree"));
        QVERIFY(editor.body() == NoteBody::fromPlainText("one\ntwo\nthree"));
    }

    void failedBodyLeavesTheEditorEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each broken row but the signature one is made from a valid encoding, so a single defect
        // is what makes it fail.
        const QByteArray good = encodeBody(mixedBody());
        QTest::newRow("cut short") << good.left(good.size() - 3);
        QTest::newRow("signature only") << QByteArray("CVNB");
        QByteArray version = good;
        // The version byte follows the four signature bytes, at index 4. The copy detaches on
        // writing, so `good` stays valid for the last row.
        version[4] = 2;
        QTest::newRow("unknown version") << version;
        QTest::newRow("stray bytes after the body") << good + "x";
    }
    void failedBodyLeavesTheEditorEmpty()
    {
        QFETCH(QByteArray, content);
        NoteEditor editor;
        // Starts from a note with text and an appended style, so that the checks below can tell an
        // emptied editor from one left as it was.
        editor.setBody(bodyOf({para(paLeft, {run(6, "earlier note")})}, {markedStyle()}));
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);

        const DecodedBody decoded = editor.loadBody(content);
        QCOMPARE(decoded.source, DecodedBody::Failed);
        QVERIFY(!decoded.error.isEmpty());
        QCOMPARE(editor.toPlainText(), QString());
        // The style appended for the earlier note must go as well; otherwise the next note would
        // start with seven entries.
        QCOMPARE(editor.textStyles(), TextStyleSheet::initial());
        QVERIFY(editor.body() == NoteBody::empty());
        QVERIFY(!editor.document()->isUndoAvailable());
        // Failing to load is not an edit: a listener that saves on noteChanged would otherwise
        // write the emptied editor over the note.
        QCOMPARE(changed.count(), 0);
    }

    void loadEmptiesUndoAndIsNoChange()
    {
        NoteEditor editor;
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        // Typing first gives the load something to clear; with an empty undo stack the checks
        // after it would pass on their own.
        QTest::keyClicks(&editor, "typed");
        QVERIFY(changed.count() > 0);
        QVERIFY(editor.document()->isUndoAvailable());

        changed.clear();
        const QByteArray stored = encodeBody(mixedBody());
        editor.loadBody(stored);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!editor.document()->isUndoAvailable());
        QVERIFY(!editor.document()->isRedoAvailable());
        // With nothing to undo, this call has to leave the loaded note alone. If the load itself
        // were an undo step, the stored bytes would now differ.
        editor.undo();
        QCOMPARE(editor.storeBody(), stored);

        // Undoing the user's own change is a change again.
        QTest::keyClicks(&editor, "x");
        changed.clear();
        editor.undo();
        QVERIFY(changed.count() > 0);
        QCOMPARE(editor.storeBody(), stored);

        changed.clear();
        // Clearing follows the same rules as loading: no change signal and no step that could
        // bring the old note back.
        editor.clearNote();
        QCOMPARE(changed.count(), 0);
        QVERIFY(!editor.document()->isUndoAvailable());
        QVERIFY(editor.body() == NoteBody::empty());
    }

    void undoHasNoLimit()
    {
        NoteEditor editor;
        const QByteArray empty = editor.storeBody();
        // Separate edit steps: insertions that do not follow one another.
        for (int i = 0; i < 300; ++i) {
            // A new cursor starts at position 0, so each number goes in before the one inserted
            // last: after two rounds the text is "1 0 ". Insertions that continued one another
            // could be merged into one step, and the count would then say nothing about the limit.
            QTextCursor cursor(editor.document());
            cursor.insertText(QStringLiteral("%1 ").arg(i));
        }
        int undone = 0;
        while (editor.document()->isUndoAvailable()) {
            editor.undo();
            ++undone;
        }
        // At least 300, not exactly: the test needs every insertion to be undoable, and leaves
        // room for further steps.
        QVERIFY(undone >= 300);
        QCOMPARE(editor.storeBody(), empty);
    }

    void typedTextTakesTheCaretStyle_data()
    {
        // Positions in mixedBody(): "Headbody" 0-8, line 9, "key" 11-13,
        // picture 14, empty paragraph 16, picture 17, "sub" 18-20.
        QTest::addColumn<int>("position");
        // The rows fit one rule: typed text takes the style of the nearest text before the caret,
        // passing over objects and paragraph breaks. At position 0 there is none before, so the
        // text after it decides.
        QTest::addColumn<int>("style");
        // Position 4 lies between "Head" in style 1 and "body" in style 0; the left run wins.
        QTest::newRow("end of a run") << 4 << 1;
        QTest::newRow("inside a run") << 6 << 0;
        QTest::newRow("start of a paragraph") << 0 << 1;
        QTest::newRow("after a separator") << 10 << 0;
        QTest::newRow("after a picture") << 15 << 3;
        // The nearest text before the empty paragraph is "key", across a picture and a break,
        // hence 3 and not the normal style 0.
        QTest::newRow("empty paragraph") << 16 << 3;
        // "sub" in style 2 is nearer on the right, but "key" comes before the caret, so the result
        // is 3.
        QTest::newRow("before a picture at a paragraph start") << 17 << 3;
        QTest::newRow("end of the note") << 21 << 2;
    }
    void typedTextTakesTheCaretStyle()
    {
        QFETCH(int, position);
        QFETCH(int, style);
        NoteEditor editor;
        editor.setBody(mixedBody());
        const QString before = editor.toPlainText();
        placeCaret(editor, position);
        // Checked before any key is pressed, so the style the editor reports and the style the
        // typing gets are both held to the same number.
        QCOMPARE(editor.caretTextStyle(), style);
        QTest::keyClicks(&editor, "XY");

        QCOMPARE(editor.toPlainText(), QString(before).insert(position, "XY"));
        const NoteBody body = editor.body();
        QCOMPARE(styleOfRun(body, "XY"), style);
        // Both objects next to the caret and the third one must outlive the typing; a key that
        // replaced or absorbed one would lower the count.
        QCOMPARE(countObjects(body), 3);
        QCOMPARE(editor.textStyles(), TextStyleSheet::initial());
        // The typed text looks like its style, with nothing of a neighbouring object.
        QTextCursor probe(editor.document());
        // A cursor's charFormat() is that of the character before it, so one place past the
        // insertion point reads the "X".
        probe.setPosition(position + 1);
        // The whole format is compared, so an image or object property inherited from a neighbour
        // fails here even where the text looks right.
        QCOMPARE(probe.charFormat(), charFormatForStyle(TextStyleSheet::initial().at(style), style));
    }

    void enterKeepsTheParagraphAndTextStyle_data()
    {
        // QTextEdit by itself answers Shift+Enter with a line break inside the same block. Here
        // both keys must start a new paragraph, so both rows expect the same note.
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void enterKeepsTheParagraphAndTextStyle()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        NoteEditor editor;
        editor.setBody(bodyOf({para(paCenter, {run(1, "Heading")})}));
        // 7 is the end of "Heading", where the new paragraph is empty and has no text of its own
        // to take a style from.
        placeCaret(editor, 7);
        QTest::keyClick(&editor, Qt::Key_Return, modifiers);
        QTest::keyClicks(&editor, "next");
        QCOMPARE(describe(editor.body()),
                 describe(bodyOf({para(paCenter, {run(1, "Heading")}), para(paCenter, {run(1, "next")})})));
    }

    void untaggedTextGetsFoundOrAppendedStyles()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "plain")})}));
        // Text inserted through a cursor with a bare format carries no style number, so the editor
        // has to work out a style from the looks alone.
        QTextCursor cursor = editor.textCursor();
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(" bold", bold);
        QTextCharFormat heading;
        // These are the looks of initial style 1, yet the text gets an entry of its own: that
        // entry is based on the normal style and differs from style 1 in its name.
        heading.setFontFamilies(QStringList{"Arial"});
        heading.setFontPointSize(10);
        heading.setFontWeight(QFont::Bold);
        heading.setForeground(QColor(0, 0, 255));
        cursor.insertText(" looks", heading);
        cursor.insertText(" more bold", bold);

        // Taken before the sheet is looked at, so that entries added while converting the document
        // are there to be counted.
        const NoteBody body = editor.body();
        // Six initial entries and two new ones. The last insertion has the same looks as " bold"
        // and shares entry 6; a third new entry would make 9.
        QCOMPARE(editor.textStyles().count(), 8);
        TextStyle boldNormal = TextStyleSheet::initial().at(0);
        boldNormal.set(ffBold, true);
        QCOMPARE(describeStyle(editor.textStyles().at(6)), describeStyle(boldNormal));
        TextStyle headingLooks = TextStyleSheet::initial().at(1);
        headingLooks.StyleName = "Normal text"; // a copy of the base style with the looks set
        QCOMPARE(describeStyle(editor.textStyles().at(7)), describeStyle(headingLooks));
        QCOMPARE(
            describe(body),
            describe(bodyOf({para(paLeft, {run(0, "plain"), run(6, " bold"), run(7, " looks"), run(6, " more bold")})},
                            {boldNormal, headingLooks})));
        // Converting again finds the same entries.
        QVERIFY(editor.body() == body);
    }

    void styleConversionOfASelection()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "plain "), run(1, "head"), pngPicture(Qt::red), run(0, "tail")})}));
        const QByteArray stored = editor.storeBody();
        // "plain " 0-5, "head" 6-9, picture 10, "tail" 11-14.
        select(editor, 2, 12);
        QList<int> asked;
        // Looks for an equal entry before appending, as a real caller should: style 0 is asked for
        // several times, gets appended once as 6, and is found as 6 from then on.
        const auto boldOf = [&editor, &asked](int style) {
            asked << style;
            TextStyle bold = editor.textStyles().at(style);
            bold.set(ffBold, true);
            const int found = editor.textStyles().find(bold);
            return found >= 0 ? found : editor.appendTextStyle(bold);
        };
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        editor.applyStyleConversion(boldOf);

        // The caret is at 12, in "tail", which gives the first 0. The runs "ain ", "head" and "t"
        // give 0, 1 and 0; the picture has no text style and is not asked about.
        QCOMPARE(asked, QList<int>({0, 0, 1, 0})); // the caret first, then each run
        TextStyle boldNormal = TextStyleSheet::initial().at(0);
        boldNormal.set(ffBold, true);
        // "head" keeps style 1 because that style is bold already, so the search finds it
        // unchanged. The runs cut by the selection's ends split, and the parts outside keep style
        // 0.
        QCOMPARE(describe(editor.body()),
                 describe(bodyOf({para(paLeft,
                                       {run(0, "pl"), run(6, "ain "), run(1, "head"), pngPicture(Qt::red), run(6, "t"),
                                        run(0, "ail")})},
                                 {boldNormal})));
        QVERIFY(changed.count() > 0);
        // One undo step takes the text back; the sheet keeps the new entry.
        editor.undo();
        // Paragraphs alone are compared: the sheet now holds a seventh entry, so the stored bytes
        // as a whole would not match.
        QVERIFY(editor.body().paragraphs == decodeBody(stored).body.paragraphs);
        QCOMPARE(editor.textStyles().count(), 7);
    }

    void styleConversionAtTheCaretOnly()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "plain")})}));
        placeCaret(editor, 3);
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        QSignalSpy caretStyle(&editor, &NoteEditor::caretTextStyleChanged);
        // Without a selection the conversion sets the style for what is typed next. The note stays
        // as it is, so noteChanged must stay silent while the caret style is announced once.
        editor.applyStyleConversion([](int) { return 3; });
        QCOMPARE(changed.count(), 0);
        QCOMPARE(caretStyle.count(), 1);
        QCOMPARE(caretStyle.at(0).at(0).toInt(), 3);
        QTest::keyClicks(&editor, "X");
        // describe() lists the styles before the paragraphs; mid(6) skips the six initial ones.
        QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'pla' [3]'X' [0]'in'"});
    }

    void paragraphStyleOfASelection()
    {
        NoteEditor editor;
        editor.setBody(
            bodyOf({para(paLeft, {run(0, "one")}), para(paRight, {run(0, "two")}), para(paLeft, {run(0, "three")})}));
        const QByteArray stored = editor.storeBody();
        select(editor, 1, 5); // "ne" and "t"
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        editor.applyParagraphStyle(paJustify);
        // Touching part of a paragraph is enough to restyle all of it: "one" and "two" become 3,
        // paJustify, and "three" keeps 0, paLeft.
        QCOMPARE(describe(editor.body()).mid(6),
                 QStringList({"para 3: [0]'one'", "para 3: [0]'two'", "para 0: [0]'three'"}));
        QCOMPARE(editor.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        QVERIFY(changed.count() > 0);
        // One undo must restore both paragraphs, though they had different styles before.
        editor.undo();
        QCOMPARE(editor.storeBody(), stored);
    }

    void caretStyleSignalsFollowTheCaret()
    {
        NoteEditor editor;
        // "ab" takes 0 to 1, "cd" 2 to 3, the break 4 and "ef" 5 to 6, so 4 is the end of "cd" and
        // 7 the end of the note.
        editor.setBody(bodyOf({para(paLeft, {run(0, "ab"), run(1, "cd")}), para(paCenter, {run(3, "ef")})}));
        QSignalSpy textStyle(&editor, &NoteEditor::caretTextStyleChanged);
        QSignalSpy paraStyle(&editor, &NoteEditor::caretParaStyleChanged);
        placeCaret(editor, 1); // still style 0, paragraph 0
        // A caret move within the same style sends nothing; the signals stand for a changed value,
        // not for each move.
        QCOMPARE(textStyle.count(), 0);
        placeCaret(editor, 4);
        placeCaret(editor, 7);
        QCOMPARE(textStyle.count(), 2);
        QCOMPARE(textStyle.at(0).at(0).toInt(), 1);
        QCOMPARE(textStyle.at(1).at(0).toInt(), 3);
        // The move to 4 stays in the left-aligned paragraph, so of the two moves that change the
        // text style just the second changes the paragraph style.
        QCOMPARE(paraStyle.count(), 1);
        QCOMPARE(paraStyle.at(0).at(0).toInt(), int(paCenter));
        // Moving the caret must not add entries to the sheet.
        QCOMPARE(editor.textStyles(), TextStyleSheet::initial());
    }

    void tabInsertsSpaces_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("spaces");
        // -1 means the setter is not called, which leaves the editor's own default to be checked.
        QTest::newRow("default") << -1 << 4;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("eight") << 8 << 8;
        // The setting is held between 1 and 1000: 0 becomes 1, so Tab still inserts something, and
        // 5000 becomes 1000.
        QTest::newRow("zero is one") << 0 << 1;
        QTest::newRow("at most a thousand") << 5000 << 1000;
    }
    void tabInsertsSpaces()
    {
        QFETCH(int, setting);
        QFETCH(int, spaces);
        QWidget window;
        auto *editor = new NoteEditor(&window);
        // Gives Tab another widget to move to; without it the focus checks at the end would pass
        // even if Tab were used for navigation. The window owns both editors and deletes them.
        auto *next = new NoteEditor(&window);
        if (setting >= 0)
            editor->setSpacesInTab(setting);
        QCOMPARE(editor->spacesInTab(), spaces);
        editor->setBody(bodyOf({para(paLeft, {run(1, "ab")})}));
        window.show();
        // A widget has the keyboard focus only while its window is active, so hasFocus() means
        // nothing before this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->setFocus();
        placeCaret(*editor, 1);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(editor->toPlainText(), "a" + QString(spaces, u' ') + "b");
        // The spaces join the run they are typed into; with four of them the note is one run "a
        // b" in style 1.
        QCOMPARE(styleOfRun(editor->body(), " "), 1);
        QVERIFY(editor->hasFocus());
        QVERIFY(!next->hasFocus());
    }

    void readOnlyRefusesTyping()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "fixed")})}));
        editor.setReadOnly(true);
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        QTest::keyClicks(&editor, "x");
        // Tab gets a key press of its own because it inserts spaces instead of its own character,
        // so refusing letters does not show that it is refused.
        QTest::keyClick(&editor, Qt::Key_Tab);
        QCOMPARE(editor.toPlainText(), QStringLiteral("fixed"));
        QCOMPARE(changed.count(), 0);
    }

    void caretItemAndOffset_data()
    {
        // Items of mixedBody(): 0 "Head", 1 "body", 2 line, 3 "key", 4 picture,
        // 5 the empty paragraph, 6 picture, 7 "sub".
        QTest::addColumn<int>("position");
        // Items are numbered through the whole note, not anew in each paragraph, and an empty
        // paragraph takes a number although it holds no item.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("offset");
        QTest::newRow("note start") << 0 << 0 << 0;
        QTest::newRow("inside the first run") << 2 << 0 << 2;
        // A place between two items belongs to the left one: position 4 is item 0 at offset 4, not
        // item 1 at offset 0.
        QTest::newRow("between runs: end of the first") << 4 << 0 << 4;
        QTest::newRow("inside the second run") << 5 << 1 << 1;
        QTest::newRow("end of a paragraph") << 8 << 1 << 4;
        QTest::newRow("before a separator") << 9 << 2 << 0;
        // An object is one character long, so its offset is 0 before it and 1 after it.
        QTest::newRow("after a separator") << 10 << 2 << 1;
        QTest::newRow("between text and picture") << 14 << 3 << 3;
        QTest::newRow("after a picture") << 15 << 4 << 1;
        QTest::newRow("empty paragraph") << 16 << 5 << 0;
        // There is nothing to the left within this paragraph, so the picture itself is the item,
        // at offset 0.
        QTest::newRow("before a leading picture") << 17 << 6 << 0;
        QTest::newRow("note end") << 21 << 7 << 3;
    }
    void caretItemAndOffset()
    {
        QFETCH(int, position);
        QFETCH(int, item);
        QFETCH(int, offset);
        NoteEditor editor;
        editor.setBody(mixedBody());
        placeCaret(editor, position);
        QCOMPARE(editor.caretItem(), item);
        QCOMPARE(editor.caretOffset(), offset);
    }

    void topItemFollowsTheView()
    {
        NoteEditor editor;
        NoteBody body;
        // One run in each paragraph makes item numbers and block numbers the same, which lets the
        // layout be used as the check below.
        for (int i = 0; i < 200; ++i)
            body.paragraphs.push_back(para(paLeft, {run(0, QStringLiteral("line %1").arg(i))}));
        editor.setBody(body);
        editor.resize(300, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.topItem(), 0);
        editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
        const int top = editor.topItem();
        // A rough range first: at the end of 200 lines in a view 200 pixels high, the top item
        // must be among the last ones but cannot be past the end.
        QVERIFY2(top > 150 && top < 200, qPrintable(QString::number(top)));
        // Each paragraph is one item here: the top item is the first paragraph
        // that reaches below the top of the view.
        const int scrolled = editor.verticalScrollBar()->value();
        QAbstractTextDocumentLayout *layout = editor.document()->documentLayout();
        QTextBlock block = editor.document()->begin();
        // A block whose bottom edge lies exactly at the top of the view shows nothing, so it is
        // passed over as well.
        while (block.isValid() && layout->blockBoundingRect(block).bottom() <= scrolled)
            block = block.next();
        QCOMPARE(top, block.blockNumber());
    }

    void separatorSpansTheTextWidth()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "text"), separator(6, Qt::red), run(0, "more")})}));
        editor.resize(400, 200);
        editor.show();
        // The layout is read after the window is exposed, when the editor has its real width to
        // wrap to.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QTextBlock block = editor.document()->begin();
        QTextLayout *layout = block.layout();
        // The line stands on a line of its own between the two texts.
        QCOMPARE(layout->lineCount(), 3);
        // The margin lies on both sides of the text. The separator may fall short of this width by
        // less than 5 pixels but must not exceed it.
        const qreal available = editor.viewport()->width() - 2 * editor.document()->documentMargin();
        QVERIFY(layout->lineAt(1).naturalTextWidth() > available - 5);
        QVERIFY(layout->lineAt(1).naturalTextWidth() <= available);
        QVERIFY(layout->lineAt(1).height() >= 6);

        editor.resize(250, 200);
        // Lets the events that the resize leaves pending run before the new width and line are
        // measured.
        QCoreApplication::processEvents();
        const qreal narrower = editor.viewport()->width() - 2 * editor.document()->documentMargin();
        QVERIFY(block.layout()->lineAt(1).naturalTextWidth() <= narrower);
        QVERIFY(block.layout()->lineAt(1).naturalTextWidth() > narrower - 5);
    }

    void editorSettings()
    {
        NoteEditor editor;
        QCOMPARE(editor.document()->documentMargin(), 5.0);
        QCOMPARE(editor.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(editor.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(editor.lineWrapMode(), QTextEdit::WidgetWidth);
        // QTextEdit would hand Tab on to the next widget if this were set, and no spaces would be
        // inserted.
        QVERIFY(!editor.tabChangesFocus());
        QCOMPARE(editor.textStyles(), TextStyleSheet::initial());
        QCOMPARE(editor.spacesInTab(), 4);
    }

    void focusAndClickSignals()
    {
        QWidget window;
        auto *editor = new NoteEditor(&window);
        auto *other = new NoteEditor(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy lost(editor, &NoteEditor::focusLost);
        QSignalSpy clicked(editor, &NoteEditor::clicked);
        editor->setFocus();
        QVERIFY(editor->hasFocus());
        // Moving the focus to the sibling takes it from the first editor, which must report that
        // once.
        other->setFocus();
        QCOMPARE(lost.count(), 1);
        // Sent to the viewport, since that is the widget in a scroll area that receives mouse
        // events; a click on the frame would not reach the text.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicked.count(), 1);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestEditor)
#include "test_editor.moc"
