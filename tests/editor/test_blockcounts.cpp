// The note's word and character counts kept block by block: after any edit
// the count equals a count of the whole note from scratch.

#include "EditorFixtures.h"
#include "notebody/TextCounts.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Summing block by block loses nothing: a block's text leaves out its paragraph end, which is not
// counted, and no word runs across two blocks.
TextCounts countedAfresh(const QTextDocument &document)
{
    TextCounts total;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const TextCounts counts = countText(block.text());
        total.words += counts.words;
        total.characters += counts.characters;
    }
    return total;
}

using Edit = std::function<void(NoteEditor &)>;

// A cursor of its own on the document, so the editor's caret is not set by it; without `to` it
// selects nothing.
QTextCursor at(NoteEditor &editor, int from, int to = -1)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    if (to >= 0)
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

// Lets QVariant carry the edits from a row to QFETCH; it must stand at global scope, before
// QList<Edit> is used as a column.
Q_DECLARE_METATYPE(Edit)

class TestBlockCounts : public QObject {
    Q_OBJECT
private slots:
    void countsFollowEdits_data()
    {
        QTest::addColumn<QList<Edit>>("edits");
        // The text is captured by value because the edit runs only later, in countsFollowEdits.
        const auto type = [](const QString &text) {
            return Edit([text](NoteEditor &e) { QTest::keyClicks(&e, text); });
        };
        const auto key = [](Qt::Key k) { return Edit([k](NoteEditor &e) { QTest::keyClick(&e, k); }); };
        QTest::newRow("typing in a paragraph") << QList<Edit>{type("more words here")};
        // The caret starts after "ten": the block becomes "ten" and "new one", then joins again as
        // "tennew one".
        QTest::newRow("a paragraph broken and joined")
            << QList<Edit>{key(Qt::Key_Return), type("new one"), key(Qt::Key_Home), key(Qt::Key_Backspace)};
        // With one block per line, 3 is just after "one" and 25 just before "six", so whole blocks
        // vanish and the rest joins as "onesix".
        QTest::newRow("a selection over paragraphs removed")
            << QList<Edit>{[](NoteEditor &e) { at(e, 3, 25).removeSelectedText(); }};
        // Each \n starts a block, so one insertion inside "three" splits its paragraph into five.
        QTest::newRow("paragraphs inserted in the middle")
            << QList<Edit>{[](NoteEditor &e) { at(e, 12).insertText(QStringLiteral("x y\nz\n\nw v u\n")); }};
        // Undo brings back earlier blocks, so counts taken in between must not outlive the text
        // they were taken from.
        QTest::newRow("counted between edits, then undone")
            << QList<Edit>{[](NoteEditor &e) { at(e, 0, 20).insertText(QStringLiteral("a\nb c")); },
                           [](NoteEditor &e) { (void)e.textCounts(); },
                           type("  tail"),
                           [](NoteEditor &e) { e.undoOrRedo(NoteEditor::Step::Undo); },
                           [](NoteEditor &e) { (void)e.textCounts(); },
                           [](NoteEditor &e) { e.undoOrRedo(NoteEditor::Step::Undo); }};
        QTest::newRow("a table inserted") << QList<Edit>{[](NoteEditor &e) {
            e.setTextCursor(at(e, 8));
            e.insertTable(2, 3);
            QTest::keyClicks(&e, QStringLiteral("in a cell"));
        }};
        QTest::newRow("everything replaced") << QList<Edit>{[](NoteEditor &e) {
            // characterCount() includes the final paragraph end, so the last valid position is one
            // less.
            at(e, 0, e.document()->characterCount() - 1).insertText(QStringLiteral("only this"));
        }};
    }
    void countsFollowEdits()
    {
        QFETCH(QList<Edit>, edits);
        TypedEditor e;
        e.editor.setBody(
            NoteBody::fromPlainText(QStringLiteral("one two three\nfour five\n\nsix seven eight nine\nten")));
        // Counted before the first edit too, so that the edits meet counts already taken.
        QCOMPARE(e.editor.textCounts().note, countedAfresh(*e.editor.document()));
        e.editor.moveCursor(QTextCursor::End);
        // Compared after each edit, so a stale count shows at the step that caused it.
        for (const Edit &edit : edits) {
            edit(e.editor);
            QCOMPARE(e.editor.textCounts().note, countedAfresh(*e.editor.document()));
        }
    }

    // Another note shown: its own counts, not the last one's.
    void anotherNote()
    {
        TypedEditor e;
        e.editor.setBody(NoteBody::fromPlainText(QStringLiteral("a b c\nd")));
        QCOMPARE(e.editor.textCounts().note.words, 4);
        // The second note has fewer blocks: a count left over from "d" would give 3 words instead
        // of 2.
        e.editor.setBody(NoteBody::fromPlainText(QStringLiteral("just two")));
        QCOMPARE(e.editor.textCounts().note, countedAfresh(*e.editor.document()));
        QCOMPARE(e.editor.textCounts().note.words, 2);
    }
};

QTEST_MAIN(TestBlockCounts)
#include "test_blockcounts.moc"
