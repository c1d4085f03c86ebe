/*
 * Double-clicks at chosen characters in a shown editor and compares the text the cursor then
 * selects with the expected word. One test runs a table of cases over a single sentence, the other
 * uses a picture and a second paragraph as word ends. Both turn a document position into a
 * viewport point through the editor's cursor rectangles, so the body must be set and the window
 * exposed before a point is computed.
 */
#include "EditorFixtures.h"

#include "editor/NoteEditor.h"

#include <QTest>
#include <QTextBlock>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Left half of the character at `position`, in viewport coordinates.
QPoint pointAt(NoteEditor &editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    const QRect before = editor.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = editor.cursorRect(cursor);
    // Cursor rectangles at x 40 and 48 on one line give 43, just left of the middle, so the click
    // falls nearer this character's start than the next one's. Where the next position is on
    // another line, its x says nothing about this character's width.
    const int x = after.top() == before.top() ? (before.x() + after.x()) / 2 - 1 : before.x() + 1;
    // For a very narrow character the midpoint can fall left of its start: x 40 and 41 give 39,
    // which is raised to 41.
    return QPoint(std::max(before.x() + 1, x), before.center().y());
}

} // namespace

// A double click selects a word as the note's word rule has it, with a real
// mouse on the editor.
class TestWordSelection : public QObject {
    Q_OBJECT
private slots:
    void doubleClickSelectsAWord_data()
    {
        QTest::addColumn<QString>("clickOn"); // the character clicked is the first of this text
        QTest::addColumn<QString>("selected");
        QTest::newRow("middle of a hyphenated word") << "known"
                                                     << "well-known";
        QTest::newRow("start of a hyphenated word") << "well"
                                                    << "well-known";
        QTest::newRow("apostrophe") << "s fine"
                                    << "it's";
        QTest::newRow("stops at a full stop") << "stop.go"
                                              << "stop";
        QTest::newRow("after a full stop") << "go;"
                                           << "go";
        QTest::newRow("inside parentheses") << "inner)"
                                            << "inner";
        QTest::newRow("inside quotes") << "quoted\""
                                       << "quoted";
        // The sentence has C:/dir\f, so a slash must end the word on one side and a backslash on
        // the other.
        QTest::newRow("between slashes") << "dir\\"
                                         << "dir";
        QTest::newRow("underscore and digits") << "x_2"
                                               << "x_2";
    }
    void doubleClickSelectsAWord()
    {
        QFETCH(QString, clickOn);
        QFETCH(QString, selected);
        const QString text =
            QStringLiteral("A well-known rule: it's fine, stop.go; (inner) \"quoted\" C:/dir\\f x_2 end");
        NoteEditor editor;
        editor.resize(700, 200);
        editor.setBody(bodyOf({para(0, {run(0, text)})}));
        editor.setReadOnly(false);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The first occurrence counts: "known" is found at 7, inside "well-known", which starts at
        // 2.
        const int position = int(text.indexOf(clickOn));
        QVERIFY(position >= 0);

        QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, pointAt(editor, position));
        QCOMPARE(editor.textCursor().selectedText(), selected);
    }

    // The word ends at a separator line or a picture, and never runs into
    // the next paragraph.
    void aWordEndsAtObjectsAndParagraphs()
    {
        NoteEditor editor;
        editor.resize(700, 200);
        editor.setBody(
            bodyOf({para(0, {run(0, "left"), pngPicture(Qt::red), run(0, "right")}), para(0, {run(0, "next")})}));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, pointAt(editor, 1));
        QCOMPARE(editor.textCursor().selectedText(), QStringLiteral("left"));
        // "left" fills offsets 0 to 3 and the picture takes one character at 4, so 6 is the "i" of
        // "right".
        const int right = editor.document()->firstBlock().position() + 6;
        QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, pointAt(editor, right));
        QCOMPARE(editor.textCursor().selectedText(), QStringLiteral("right"));
    }
};

QTEST_MAIN(TestWordSelection)
#include "test_wordselection.moc"
