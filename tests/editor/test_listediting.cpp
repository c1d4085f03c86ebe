#include "EditorFixtures.h"

#include "editor/NoteEditor.h"
#include "notebody/PlainText.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Each paragraph: its list's kind and level ("-" for none), tick, heading and text.
QStringList outline(const NoteBody &body)
{
    QStringList lines;
    for (const Paragraph &paragraph : body.paragraphs) {
        QString text;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item))
                text += run->text;
        }
        const ListFormat *list = body.listOf(paragraph);
        QString kind = list ? QStringLiteral("k%1/l%2/#%3").arg(int(list->kind)).arg(list->level).arg(paragraph.list)
                            : QStringLiteral("-");
        if (paragraph.checked)
            kind += QStringLiteral(" x");
        if (paragraph.heading)
            kind += QStringLiteral(" h%1").arg(paragraph.heading);
        lines << kind + u' ' + text;
    }
    return lines;
}

struct Editor : TypedEditor {
    QStringList shown() const { return outline(editor.body()); }
};

const QString Bullet = QStringLiteral("k1/l1");

} // namespace

class TestListEditing : public QObject {
    Q_OBJECT
private slots:
    // Tab nests an item under the one above, Shift+Tab takes it back out
    // into the list it came from; Enter on an empty item ends the list and
    // Backspace at an item's start takes its bullet away.
    void keysNestAndEndLists()
    {
        Editor e;
        e.editor.applyList(ListKind::Bullet);
        e.type("one");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Tab);
        e.type("two");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Tab);
        e.type("three");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Backtab);
        e.key(Qt::Key_Backtab);
        e.type("four");
        e.key(Qt::Key_Return);
        e.key(Qt::Key_Return);
        e.type("after");
        QCOMPARE(e.shown(),
                 (QStringList{"k1/l1/#0 one", "k1/l2/#1 two", "k1/l3/#2 three", "k1/l1/#0 four", "- after"}));
        QCOMPARE(bodyToPlainText(e.editor.body()), QStringLiteral("• one\n    • two\n        • three\n• four\nafter"));

        e.key(Qt::Key_Up);
        e.key(Qt::Key_Home);
        e.key(Qt::Key_Backspace);
        QCOMPARE(e.shown().at(3), QStringLiteral("- four"));
    }

    // Outside a list Tab still types spaces and Shift+Tab still leaves for
    // the tree.
    void tabKeepsItsMeaningOutsideLists()
    {
        Editor e;
        QSignalSpy backtab(&e.editor, &NoteEditor::backtabPressed);
        e.key(Qt::Key_Tab);
        e.key(Qt::Key_Backtab);
        QCOMPARE(e.shown(), QStringList{"-     "});
        QCOMPARE(backtab.count(), 1);
    }

    // Typing a list's mark at a paragraph's start begins the list; Ctrl+Z
    // at once gives the typed mark back, and the option turns it off.
    void marksTypedStartLists_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("kind");
        QTest::newRow("star") << "* "
                              << "k1/l1/#0";
        QTest::newRow("dash") << "- "
                              << "k1/l1/#0";
        QTest::newRow("number") << "1. "
                                << "k2/l1/#0";
        QTest::newRow("letter") << "a. "
                                << "k3/l1/#0";
        QTest::newRow("capital letter") << "A. "
                                        << "k4/l1/#0";
        QTest::newRow("roman") << "i. "
                               << "k5/l1/#0";
        QTest::newRow("capital roman") << "I. "
                                       << "k6/l1/#0";
    }
    void marksTypedStartLists()
    {
        QFETCH(QString, mark);
        QFETCH(QString, kind);
        Editor e;
        e.type(mark + "item");
        QCOMPARE(e.shown(), QStringList{kind + " item"});
        e.editor.setBody(NoteBody::empty());
        e.type(mark);
        e.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.shown(), QStringList{"- " + mark});

        e.editor.setBody(NoteBody::empty());
        e.editor.setListsAsYouType(false);
        e.type(mark);
        QCOMPARE(e.shown(), QStringList{"- " + mark});
    }

    // Sentences that begin like a mark, and marks typed after other text,
    // stay the text that was typed.
    void sentencesStayText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("pronoun") << "I am here";
        QTest::newRow("initials") << "A.B. Smith";
        QTest::newRow("abbreviation") << "i.e. this";
        QTest::newRow("time") << "a.m. early";
        QTest::newRow("two letters") << "ab. cd";
        QTest::newRow("mark after text") << "see a. b";
        QTest::newRow("mark after a space") << " I. x";
        QTest::newRow("second roman") << "ii. two";
    }
    void sentencesStayText()
    {
        QFETCH(QString, typed);
        Editor e;
        e.type(typed);
        QCOMPARE(e.shown(), QStringList{"- " + typed});
    }

    // Ctrl+Enter and a click on the box tick an item, each as one step to
    // undo; a ticked item can be struck through.
    void checkItemsTick()
    {
        Editor e;
        e.editor.applyList(ListKind::Check);
        e.type("milk");
        e.key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(e.shown(), QStringList{"k7/l1/#0 x milk"});
        e.key(Qt::Key_Return);
        e.type("bread");
        QCOMPARE(e.shown().at(1), QStringLiteral("k7/l1/#0 bread")); // a new item starts open
        e.editor.setBody(e.editor.body());
        QCOMPARE(e.shown(), (QStringList{"k7/l1/#0 x milk", "k7/l1/#0 bread"}));
        e.key(Qt::Key_End, Qt::ControlModifier);
        e.key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(e.shown().at(0), QStringLiteral("k7/l1/#0 x milk"));
        QCOMPARE(e.shown().at(1), QStringLiteral("k7/l1/#0 x bread"));
        e.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.shown().at(1), QStringLiteral("k7/l1/#0 bread"));
        e.editor.setBody(e.editor.body());
        e.key(Qt::Key_Up);
        e.key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(e.shown(), (QStringList{"k7/l1/#0 milk", "k7/l1/#0 bread"}));

        e.editor.setStrikeTicked(true);
        const QTextBlock first = e.editor.document()->begin();
        const QRectF line = e.editor.document()->documentLayout()->blockBoundingRect(first);
        QPoint box;
        for (int x = 0; x < int(line.right()) && box.isNull(); ++x) {
            const QPointF at(x, line.center().y());
            if (e.editor.document()->documentLayout()->blockWithMarkerAt(at).isValid())
                box = at.toPoint();
        }
        QVERIFY2(!box.isNull(), "the item has a box");
        QTest::mouseClick(e.editor.viewport(), Qt::LeftButton, {}, box);
        QCOMPARE(e.shown().at(0), QStringLiteral("k7/l1/#0 x milk"));
        QVERIFY(e.editor.body()
                    .styles.at(std::get<TextRun>(e.editor.body().paragraphs[0].items[0]).style)
                    .has(ffStrikeOut));
        e.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.shown().at(0), QStringLiteral("k7/l1/#0 milk"));
        QVERIFY(!e.editor.body()
                     .styles.at(std::get<TextRun>(e.editor.body().paragraphs[0].items[0]).style)
                     .has(ffStrikeOut));
    }

    // A click ticks the box once, however the mouse came to it: Qt's own
    // text control ticks a box on release when the mouse moved over it
    // first, which took the tick back in the real window.
    void aClickAfterTheMouseMovedTicksOnce_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("one click") << 1 << true;
        QTest::newRow("two clicks") << 2 << false;
        QTest::newRow("three clicks") << 3 << true;
    }
    void aClickAfterTheMouseMovedTicksOnce()
    {
        QFETCH(int, clicks);
        QFETCH(bool, ticked);
        Editor e;
        e.editor.resize(400, 200);
        e.editor.applyList(ListKind::Check);
        e.type("milk");
        e.key(Qt::Key_Return);
        e.type("bread");
        const QTextBlock first = e.editor.document()->begin();
        const QRectF line = e.editor.document()->documentLayout()->blockBoundingRect(first);
        QPoint box;
        for (int x = 0; x < int(line.right()) && box.isNull(); ++x) {
            const QPointF at(x + 2, line.center().y());
            if (e.editor.document()->documentLayout()->blockWithMarkerAt(at).isValid())
                box = at.toPoint();
        }
        QVERIFY2(!box.isNull(), "the item has a box");
        for (int i = 0; i < clicks; ++i) {
            QTest::mouseMove(e.editor.viewport(), box + QPoint(1, 0));
            QTest::mouseMove(e.editor.viewport(), box);
            QTest::mouseClick(e.editor.viewport(), Qt::LeftButton, {}, box, 300);
        }
        QCOMPARE(e.shown().at(0), ticked ? QStringLiteral("k7/l1/#0 x milk") : QStringLiteral("k7/l1/#0 milk"));
        QCOMPARE(e.shown().at(1), QStringLiteral("k7/l1/#0 bread"));
        // The caret stays where it was, in the second item.
        QCOMPARE(e.editor.textCursor().block().text(), QStringLiteral("bread"));
    }

    // The list command on the caret's list changes the whole list; on a
    // list of its own kind it ends the list; undo and redo go step by step.
    void listCommandsOnAWholeList()
    {
        Editor e;
        e.editor.applyList(ListKind::Bullet);
        e.type("a");
        e.key(Qt::Key_Return);
        e.type("b");
        e.editor.applyList(ListKind::LowerRoman);
        QCOMPARE(e.shown(), (QStringList{"k5/l1/#0 a", "k5/l1/#0 b"}));
        e.editor.applyList(ListKind::LowerRoman);
        QCOMPARE(e.shown(), (QStringList{"k5/l1/#0 a", "- b"}));
        e.editor.undo();
        QCOMPARE(e.shown(), (QStringList{"k5/l1/#0 a", "k5/l1/#0 b"}));
        e.editor.undo();
        QCOMPARE(e.shown(), (QStringList{"k1/l1/#0 a", "k1/l1/#0 b"}));
        e.editor.redo();
        QCOMPARE(e.shown(), (QStringList{"k5/l1/#0 a", "k5/l1/#0 b"}));
    }

    // A heading takes a larger bold text style; alignment keeps it a
    // heading, and Normal gives the note's text size back.
    void headingsKeepTheirKind()
    {
        Editor e;
        e.type("Title");
        e.editor.applyHeading(1);
        e.editor.applyParagraphStyle(paCenter);
        NoteBody body = e.editor.body();
        QCOMPARE(e.shown(), QStringList{"- h1 Title"});
        QCOMPARE(body.paragraphs[0].paraStyle, int(paCenter));
        const TextStyle &look = body.styles.at(std::get<TextRun>(body.paragraphs[0].items[0]).style);
        QVERIFY(look.has(ffBold));
        QCOMPARE(look.Size, 18);
        e.editor.applyHeading(0);
        body = e.editor.body();
        QCOMPARE(e.shown(), QStringList{"- Title"});
        QCOMPARE(body.styles.at(std::get<TextRun>(body.paragraphs[0].items[0]).style), body.styles.at(0));
        e.editor.undo();
        QCOMPARE(e.shown(), QStringList{"- h1 Title"});
    }
};

QTEST_MAIN(TestListEditing)
#include "test_listediting.moc"
