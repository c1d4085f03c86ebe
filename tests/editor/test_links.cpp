/*
 * Checks how NoteEditor handles links and shown picture sizes. Each test puts a note into an
 * editor, by setting or loading a body, typing or pasting, then acts on it and compares what
 * editor.body() gives back. Most comparisons go through runsOf, which flattens a body into short
 * strings and so leaves styles and pictures out; tests that care about those look at the items
 * themselves. The paste tests go through the application's one clipboard, so each fills it before
 * it pastes.
 */
#include "EditorFixtures.h"

#include "editor/BridgeLinks.h"
#include "editor/EditorClipboard.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Fixed rather than random, because the pasted HTML further down spells out the same id.
const QUuid Target = QUuid::fromString(u"6f1c2b9e-3d4a-4f5b-8c7d-112233445566");

TextRun webRun(int style, const QString &text, const QString &address)
{
    return TextRun{style, text, address};
}

// The empty third field is the web link. It has to stay empty, since runsOf looks at the web link
// first and would never reach the note's id.
TextRun noteRun(int style, const QString &text, const QUuid &target)
{
    return TextRun{style, text, {}, target};
}

// The text of each stretch that leads to one place (whatever its styles),
// with that place in brackets.
QStringList runsOf(const NoteBody &body)
{
    QStringList runs;
    QString text;
    QString target;
    // Clears the text but leaves target as it is. That does no harm: with no text collected, the
    // next flush adds nothing, so empty paragraphs give no string.
    const auto flush = [&] {
        if (!text.isEmpty())
            runs << (target.isEmpty() ? text : text + QStringLiteral(" <") + target + u'>');
        text.clear();
    };
    for (const Paragraph &paragraph : body.paragraphs) {
        for (const BodyItem &item : paragraph.items) {
            // Other items, such as pictures, are passed over without a flush, so plain text on
            // both sides of a picture comes out as one string.
            if (const auto *run = std::get_if<TextRun>(&item)) {
                const QString leads = !run->webLink.isEmpty() ? run->webLink
                    : !run->noteLink.isNull() ? QStringLiteral("note ") + run->noteLink.toString(QUuid::WithoutBraces)
                                              : QString();
                // The flush must come before target changes, or the collected text would get the
                // next stretch's address. With "go to " followed by a linked "the site", "go to "
                // goes out while target is still empty.
                if (leads != target)
                    flush();
                target = leads;
                text += run->text;
            }
        }
        // A paragraph's end closes the stretch, so a link that runs over two paragraphs gives two
        // strings.
        flush();
    }
    return runs;
}

// Sets no plain text beside the HTML, so a paste has only the HTML to work from. The clipboard
// takes ownership of the object in setMimeData, which is why nobody deletes it here.
QMimeData *htmlData(const QString &html)
{
    auto *data = new QMimeData;
    data->setHtml(html);
    return data;
}

// The editor on screen, so that clicks land on laid-out text.
void showEditor(NoteEditor &editor)
{
    editor.resize(500, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
}

// The caret's rectangle stands at the left edge of the character at position; three pixels to the
// right lands inside that character. The result is in viewport coordinates, so mouse events must
// go to editor.viewport() and not to the editor.
QPoint pointOf(NoteEditor &editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    return editor.cursorRect(cursor).center() + QPoint(3, 0);
}

} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void linksAndSizedPicturesComeBackAsTheyWent_data()
    {
        QTest::addColumn<NoteBody>("body");
        QTest::newRow("web link") << bodyOf(
            {para(paLeft, {run(0, "see "), webRun(0, "the site", "https://example.com/a?b=1"), run(0, " now")})});
        // Both runs share an address and differ only in style, so they must come back as two runs
        // and not be merged.
        QTest::newRow("link partly bold") << bodyOf(
            {para(paLeft, {webRun(0, "half ", "mailto:a@example.com"), webRun(2, "bold", "mailto:a@example.com")})});
        // No plain text separates the links; only the change of address tells where one ends.
        QTest::newRow("two links side by side") << bodyOf(
            {para(paLeft, {webRun(0, "one", "https://one.example/"), webRun(0, "two", "https://two.example/")})});
        QTest::newRow("note link") << bodyOf({para(paCenter, {noteRun(1, "other note", Target), run(1, " after")})});
        QTest::newRow("sized picture") << bodyOf(
            {para(paLeft, {run(0, "a"), Picture{pngBytes(Qt::red), "png", 40, 20}, pngPicture(Qt::blue)})});
        NoteBody identified = bodyOf({para(paLeft, {run(0, "a note others link to")})});
        identified.identity = QUuid::fromString(u"0a1b2c3d-4e5f-4a6b-9c8d-7e6f5a4b3c2d");
        QTest::newRow("the note's own identity") << identified;
    }

    // Compares twice: the body must be equal, and storing the untouched note must give the very
    // bytes that were loaded.
    void linksAndSizedPicturesComeBackAsTheyWent()
    {
        QFETCH(NoteBody, body);
        NoteEditor editor;
        editor.loadBody(encodeBody(body));
        QCOMPARE(editor.body(), body);
        QCOMPARE(editor.storeBody(), encodeBody(body));
    }

    void makingEditingAndRemovingALinkAreUndoSteps()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "go to the site now")})}));
        // "the site" takes positions 6 to 13, so the selection ends at 14.
        select(editor, 6, 14);
        editor.setWebLink(QStringLiteral("https://example.com/"));
        QCOMPARE(runsOf(editor.body()), QStringList({"go to ", "the site <https://example.com/>", " now"}));
        // Inside the link with nothing selected: the new address replaces the old one for the
        // whole link, and no text is inserted or split.
        placeCaret(editor, 9);
        editor.setWebLink(QStringLiteral("https://other.example/"));
        QCOMPARE(runsOf(editor.body()), QStringList({"go to ", "the site <https://other.example/>", " now"}));
        placeCaret(editor, 14); // just after the link
        editor.removeLink();
        QCOMPARE(runsOf(editor.body()), QStringList({"go to the site now"}));
        // Three undos walk back through removing, changing and making the link, one step each. The
        // single redo then has to bring back the first address, not the second.
        editor.undo();
        QCOMPARE(runsOf(editor.body()), QStringList({"go to ", "the site <https://other.example/>", " now"}));
        editor.undo();
        QCOMPARE(runsOf(editor.body()), QStringList({"go to ", "the site <https://example.com/>", " now"}));
        editor.undo();
        QCOMPARE(runsOf(editor.body()), QStringList({"go to the site now"}));
        editor.redo();
        QCOMPARE(runsOf(editor.body()), QStringList({"go to ", "the site <https://example.com/>", " now"}));
    }

    void formattingALinkKeepsItALink()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "go "), webRun(0, "there now", "https://example.com/")})}));
        select(editor, 3, 8);
        // Ignores the style it is given and answers 2, so "there" changes from style 0 to 2.
        editor.applyStyleConversion([](int) { return 2; });
        const NoteBody body = editor.body();
        // Compares the items because runsOf joins runs with the same address and would hide the
        // split into "there" and " now".
        QCOMPARE(body.paragraphs.at(0).items,
                 (std::vector<BodyItem>{run(0, "go "), webRun(2, "there", "https://example.com/"),
                                        webRun(0, " now", "https://example.com/")}));
    }

    void aLinkWithoutSelectionIsInsertedAndTypingGoesOnPlain()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "x")})}));
        placeCaret(editor, 1);
        // With nothing selected the title is inserted as the link's text. The "!" typed right
        // behind it must not become part of the link.
        editor.setNoteLink(Target, QStringLiteral("Other"));
        QTest::keyClicks(&editor, "!");
        QCOMPARE(runsOf(editor.body()),
                 QStringList({"x", "Other <note " + Target.toString(QUuid::WithoutBraces) + ">", "!"}));
    }

    void typedAddressesBecomeLinksWhenTheWordEnds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("linking");
        QTest::addColumn<QStringList>("runs");
        // The full stop before the space is left out of the link and stays plain text. Each row
        // ends in a space, since that is what ends the last word.
        QTest::newRow("https") << "see https://example.com/a. " << true
                               << QStringList({"see ", "https://example.com/a <https://example.com/a>", ". "});
        QTest::newRow("www") << "www.example.org " << true
                             << QStringList({"www.example.org <https://www.example.org>", " "});
        QTest::newRow("mailto") << "mailto:me@example.com " << true
                                << QStringList({"mailto:me@example.com <mailto:me@example.com>", " "});
        // A scheme with nothing after it, "www" without its dot and an ftp address all stay text.
        QTest::newRow("no address") << "http:// wwwexample.com ftp://x " << true
                                    << QStringList({"http:// wwwexample.com ftp://x "});
        QTest::newRow("option off") << "https://example.com " << false << QStringList({"https://example.com "});
    }

    void typedAddressesBecomeLinksWhenTheWordEnds()
    {
        QFETCH(QString, typed);
        QFETCH(bool, linking);
        QFETCH(QStringList, runs);
        NoteEditor editor;
        editor.setLinksTypedAddresses(linking);
        QTest::keyClicks(&editor, typed);
        QCOMPARE(runsOf(editor.body()), runs);
    }

    void undoTakesBackATypedLinkAlone()
    {
        NoteEditor editor;
        QTest::keyClicks(&editor, "https://example.com");
        // The link appears only with the space, yet it is an undo step of its own beneath it: the
        // first undo takes the space, the second the link, and the typed address remains.
        QTest::keyClick(&editor, Qt::Key_Space);
        QCOMPARE(runsOf(editor.body()), QStringList({"https://example.com <https://example.com>", " "}));
        editor.undo(); // the space
        editor.undo(); // the link
        QCOMPARE(runsOf(editor.body()), QStringList({"https://example.com"}));
    }

    void ctrlClickFollowsALinkAndAPlainClickDoesNot()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft,
                                    {run(0, "see "), webRun(0, "the site", "https://example.com/"), run(0, " or "),
                                     noteRun(0, "that note", Target)})}));
        showEditor(editor);
        QSignalSpy followed(&editor, &NoteEditor::linkActivated);
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, pointOf(editor, 6));
        QCOMPARE(followed.count(), 0);
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(editor, 6));
        // Position 2 is in the plain "see ", so this click adds no signal: of three Ctrl+clicks
        // two count. Position 6 lies in "the site" and 19 in "that note".
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(editor, 2));
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(editor, 19));
        QCOMPARE(followed.count(), 2);
        QCOMPARE(followed.at(0).at(0).toString(), QStringLiteral("https://example.com/"));
        // A note link arrives as a string like a web link does; noteLinkTarget turns it back into
        // the note's id.
        QCOMPARE(noteLinkTarget(followed.at(1).at(0).toString()), Target);
    }

    void hoveringALinkTellsItsAddress()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "see "), webRun(0, "the site", "https://example.com/")})}));
        showEditor(editor);
        QSignalSpy hovered(&editor, &NoteEditor::linkHovered);
        QTest::mouseMove(editor.viewport(), pointOf(editor, 6));
        QTRY_COMPARE(hovered.count(), 1);
        QCOMPARE(hovered.at(0).at(0).toString(), QStringLiteral("https://example.com/"));
        // Moving off the link sends the signal once more with an empty address, which tells a
        // listener that no link is under the mouse.
        QTest::mouseMove(editor.viewport(), pointOf(editor, 1));
        QTRY_COMPARE(hovered.count(), 2);
        QCOMPARE(hovered.at(1).at(0).toString(), QString());
    }

    void pastedHtmlKeepsOnlyAddressesTheProgramOpens()
    {
        NoteEditor editor;
        QApplication::clipboard()->setMimeData(
            htmlData("<p><a href=\"https://a.example/x\">A</a> <a href=\"javascript:alert(1)\">B</a> "
                     "<a href=\"file:///tmp/notes.txt\">C</a> <a href=\"data:text/html,hi\">D</a> "
                     "<a href=\"mailto:me@example.com\">E</a> <a "
                     "href=\"corvanta-note:6f1c2b9e-3d4a-4f5b-8c7d-112233445566\">F</a></p>"));
        editor.paste();
        // Refused addresses lose the link but keep their text, so "B" joins the spaces around it
        // as " B ". The note address in F is refused too, although its id is well formed.
        QCOMPARE(runsOf(editor.body()),
                 QStringList({"A <https://a.example/x>", " B ", "C <file:///tmp/notes.txt>", " D ",
                              "E <mailto:me@example.com>", " F"}));
    }

    void copiedHtmlCarriesWebLinksAndPictureSizes()
    {
        const NoteBody body = bodyOf({para(paLeft,
                                           {webRun(0, "site", "https://example.com/?a=1&b=2"),
                                            noteRun(0, "note", Target), Picture{pngBytes(Qt::red), "png", 30, 15}})});
        const QString html = bodyToClipboardHtml(body);
        QVERIFY2(html.contains(u"<a href=\"https://example.com/?a=1&amp;b=2\""), qPrintable(html));
        // The link to a note goes out as its text alone, which is why "note" comes back plain
        // below.
        QVERIFY2(!html.contains(u"corvanta-note"), qPrintable(html));
        QVERIFY2(html.contains(u"width=\"30\" height=\"15\""), qPrintable(html));
        // And a paste of that HTML brings the link and the size back.
        NoteEditor editor;
        QApplication::clipboard()->setMimeData(htmlData(html));
        editor.paste();
        // Kept in a variable because the picture pointer below points into it.
        const NoteBody pasted = editor.body();
        QCOMPARE(runsOf(pasted), QStringList({"site <https://example.com/?a=1&b=2>", "note"}));
        const auto *picture = std::get_if<Picture>(&pasted.paragraphs.at(0).items.back());
        QVERIFY(picture);
        QCOMPARE(QSize(picture->shownWidth, picture->shownHeight), QSize(30, 15));
    }

    void copyAndPasteBetweenNotesKeepsWhereLinksLead()
    {
        NoteEditor source;
        source.setBody(bodyOf({para(
            paLeft,
            {run(0, "a "), webRun(0, "site", "https://example.com/"), run(0, " "), noteRun(0, "note", Target)})}));
        select(source, 0, 11);
        source.copy();
        NoteEditor target;
        target.paste();
        // The note link survives here, while a note address in pasted HTML is dropped, so this
        // path cannot rest on an HTML href alone.
        QCOMPARE(runsOf(target.body()),
                 QStringList({"a ", "site <https://example.com/>", " ",
                              "note <note " + Target.toString(QUuid::WithoutBraces) + ">"}));
        QVERIFY(QApplication::clipboard()->mimeData()->html().contains(u"href=\"https://example.com/\""));
        // Plain text shows a web address in angle brackets after its text; a note link leaves only
        // its text.
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("a site <https://example.com/> note"));
    }

    void aPictureTakesAShownSizeAndKeepsItsBytes()
    {
        const QByteArray bytes = pngBytes(Qt::green, 8, 4);
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "a"), Picture{bytes, "png"}})}));
        // A picture takes up one position: "a" is at 0, the picture at 1, so the caret behind it
        // is at 2 and pictureAtCaret answers 1.
        placeCaret(editor, 2); // just after the picture
        const int picture = editor.pictureAtCaret();
        QCOMPARE(picture, 1);
        QCOMPARE(editor.pictureNaturalSize(picture), QSize(8, 4));
        editor.setPictureShownSize(picture, QSize(80, 40));
        // Only the shown size changes, ten times the natural 8 by 4; the stored bytes stay the
        // same. Undo returns the picture to having no shown size.
        QCOMPARE(std::get<Picture>(editor.body().paragraphs.at(0).items.at(1)), (Picture{bytes, "png", 80, 40}));
        editor.undo();
        QCOMPARE(std::get<Picture>(editor.body().paragraphs.at(0).items.at(1)), (Picture{bytes, "png"}));
    }
};

// Supplies main with a QApplication, which the editor widgets and the clipboard need. The moc file
// is included after it because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestLinks)
#include "test_links.moc"
