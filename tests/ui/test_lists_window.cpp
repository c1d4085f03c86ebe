/*
 * Drives the editor of the real main window with keys, menu commands and buttons to make lists,
 * headings, strike-through and code, and checks the note's body after each step. The body is
 * reduced by outline() to one string for each paragraph, so that a whole note can be compared at
 * once. A new file with the single paragraph "alpha" is written before each test and the window is
 * destroyed after it. One test also runs the command-line program on the saved file, to see that
 * it reads the same note.
 */
#include "app/MainForm.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace corvanta;
using namespace testing;

namespace {

// Each paragraph's kind and text: its list's kind and level, a tick, a
// heading, and the flags of the text's style (S strike-through, C code).
QStringList outline(const NoteBody &body)
{
    // For example, a ticked item "milk" of a first-level check list gives "list7/1 [x] milk". In
    // the tests below kind 1 is bullets, 2 numbers, 3 letters, 5 Roman numbers and 7 a check list.
    QStringList lines;
    for (const Paragraph &paragraph : body.paragraphs) {
        QString line;
        // listOf() gives null for a paragraph outside a list, and then no list part is written.
        if (const ListFormat *list = body.listOf(paragraph))
            line += QStringLiteral("list%1/%2 ").arg(int(list->kind)).arg(list->level);
        if (paragraph.checked)
            line += QStringLiteral("[x] ");
        if (paragraph.heading)
            line += QStringLiteral("h%1 ").arg(paragraph.heading);
        for (const BodyItem &item : paragraph.items) {
            const auto *run = std::get_if<TextRun>(&item);
            // Pictures and other items without text leave no trace in the outline.
            if (!run)
                continue;
            const TextStyle &style = body.styles.at(run->style);
            line += run->text;
            // The flags follow the run they belong to, so "gone(S)code(C)" shows two runs, each
            // with its own style.
            if (style.has(ffStrikeOut))
                line += QStringLiteral("(S)");
            if (style.has(ffCode))
                line += QStringLiteral("(C)");
        }
        // Each mark ends with a space, which would be left over in an empty item. Trimming also
        // means that spaces at the ends of a paragraph cannot be checked this way.
        lines << line.trimmed();
    }
    return lines;
}

} // namespace

class TestListsWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once for the run; init() writes its contents afresh before each test.
    QString m_file;

    // Asked from the form each time, because one test closes the window and opens another.
    NoteEditor *rve() { return form().rve(); }

    void openPage() { openPageOf(m_file); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(rve(), key, modifiers); }
    void type(const char *text) { QTest::keyClicks(rve(), QString::fromUtf8(text)); }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("notes.qvn"));
    }

    // Saving in one test must not reach the next, so the file starts again from one note with the
    // text "alpha".
    void init() { writeFile(m_file, bookWithPage(QStringLiteral("alpha"))); }
    void cleanup() { m_form.reset(); }

    // Each kind made by its keys, saved, read back by a new window and by
    // corvanta-cli.
    void eachKindByKeysSurvivesSavingAndReopening()
    {
        openPage();
        // With everything selected, the typing that follows replaces "alpha".
        key(Qt::Key_A, Qt::ControlModifier);
        type("Title");
        key(Qt::Key_1, Qt::ControlModifier);
        key(Qt::Key_Return);
        // Makes the new paragraph plain before the list starts, so nothing of the heading can stay
        // on "one".
        key(Qt::Key_0, Qt::ControlModifier);
        key(Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
        type("one");
        key(Qt::Key_Return);
        // At the start of an item Tab nests it one level deeper instead of typing spaces, hence
        // "list1/2 two".
        key(Qt::Key_Tab);
        type("two");
        key(Qt::Key_Return);
        // The second Return falls in an empty item and adds no paragraph: `made` has nothing
        // between "two" and "milk".
        key(Qt::Key_Return);
        key(Qt::Key_9, Qt::ControlModifier | Qt::ShiftModifier);
        type("milk");
        // Ctrl+Return ticks the item and starts no new one. The plain Return after it does, and
        // "bread" begins without a tick.
        key(Qt::Key_Return, Qt::ControlModifier);
        key(Qt::Key_Return);
        type("bread");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier);
        type("first");
        key(Qt::Key_Return);
        // Return in the empty numbered item leaves the list, so the text that follows is a plain
        // paragraph.
        key(Qt::Key_Return);
        key(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        type("gone");
        // Pressed with nothing selected, the keys switch the style for what is typed next; turning
        // strike-through off here keeps it away from "code".
        key(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        type("code");
        const QStringList made = {"h1 Title",      "list1/1 one",   "list1/2 two",   "list7/1 [x] milk",
                                  "list7/1 bread", "list2/1 first", "gone(S)code(C)"};
        QCOMPARE(outline(rve()->body()), made);

        form().action(QStringLiteral("Save1"))->trigger();
        QVERIFY(!form().controller().document().isModified());
        // The old window goes first, so that the second outline can come only from the saved file.
        m_form.reset();
        openPage();
        QCOMPARE(outline(rve()->body()), made);

        const ProgramRun cli =
            runProgram(QStringLiteral(CORVANTA_CLI), {QStringLiteral("text"), m_file, QStringLiteral("1")});
        QCOMPARE(cli.code, 0);
        // Plain text has its own signs for the lists: a nested bullet is indented by four spaces,
        // an item without a tick gets "[ ]", and strike-through and code leave only their words.
        QCOMPARE(cli.out.trimmed(), QStringLiteral("Title\n• one\n    • two\n[x] milk\n[ ] bread\n1. first\ngonecode"));

        // The exports written from the saved file hold each kind.
        const QString html = m_dir.filePath(QStringLiteral("page.html"));
        QCOMPARE(runProgram(QStringLiteral(CORVANTA_CLI),
                            {QStringLiteral("export"), m_file, QStringLiteral("1"), QStringLiteral("html"), html})
                     .code,
                 0);
        const QString page = QString::fromUtf8(readFile(html));
        // Only the parts that carry each kind are looked for, and the tags are left open at the
        // end so that attributes may follow. A missing part is named in the failure.
        for (const char *part : {"<h1", "<ul", "<ol", "<li", "checkbox", "checked", "line-through", "<code>"})
            QVERIFY2(page.contains(QLatin1String(part)), part);
        const QString rtf = m_dir.filePath(QStringLiteral("page.rtf"));
        QCOMPARE(runProgram(QStringLiteral(CORVANTA_CLI),
                            {QStringLiteral("export"), m_file, QStringLiteral("1"), QStringLiteral("rtf"), rtf})
                     .code,
                 0);
        // RTF is written in single bytes with escapes for other characters, so Latin-1 reads it
        // without loss.
        const QString rtfText = QString::fromLatin1(readFile(rtf));
        for (const char *part : {"\\listtext", "\\strike"})
            QVERIFY2(rtfText.contains(QLatin1String(part)), part);
    }

    // The menu items and buttons make the same kinds, each an undo step,
    // and the buttons and the paragraph kind box follow the caret.
    void commandsUndoRedoAndFollowTheCaret()
    {
        openPage();
        // Three undo steps are built up from here: the Roman list, its change into a check list,
        // and the heading.
        trigger("Romanlist1");
        QCOMPARE(outline(rve()->body()), QStringList{"list5/1 alpha"});
        clickButton("btnChecklist");
        QCOMPARE(outline(rve()->body()), QStringList{"list7/1 alpha"});
        QVERIFY(form().action(QStringLiteral("btnChecklist"))->isChecked());
        // The kinds exclude each other, so the button of another kind must not stay pressed.
        QVERIFY(!form().action(QStringLiteral("btnBullets"))->isChecked());
        trigger("Heading21");
        auto *kind = form().findChild<QComboBox *>(QStringLiteral("ParagraphKind"));
        QVERIFY(kind);
        // The index in the box equals the heading's level, with 0 for ordinary text.
        QCOMPARE(kind->currentIndex(), 2);
        QCOMPARE(outline(rve()->body()), QStringList{"list7/1 h2 alpha"});
        trigger("Undo1");
        QCOMPARE(outline(rve()->body()), QStringList{"list7/1 alpha"});
        QCOMPARE(kind->currentIndex(), 0);
        // The second Undo goes back from check list to Roman list, and not to plain text: the
        // change of kind was one step, not a removal and a new list.
        trigger("Undo1");
        QCOMPARE(outline(rve()->body()), QStringList{"list5/1 alpha"});
        trigger("Redo1");
        trigger("Redo1");
        QCOMPARE(outline(rve()->body()), QStringList{"list7/1 h2 alpha"});
        // Sends the signal that a person's choice in the box gives. Setting the index from code
        // would not send activated().
        kind->activated(3);
        QCOMPARE(outline(rve()->body()), QStringList{"list7/1 h3 alpha"});
        clickButton("btnChecklist");
        // Pressing the button that is already on takes the paragraph out of its list and leaves
        // the heading.
        QCOMPARE(outline(rve()->body()), QStringList{"h3 alpha"});
        QVERIFY(!form().action(QStringLiteral("btnChecklist"))->isChecked());
    }

    // A web page's HTML pasted with Ctrl+V keeps its headings, nested lists
    // and check boxes; a table brings its text.
    void pastingAWebPageKeepsItsStructure()
    {
        openPage();
        key(Qt::Key_A, Qt::ControlModifier);
        // Not deleted here, because the clipboard takes ownership of it in setMimeData().
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral(
            "<html><body><h1>Shop</h1><ul><li>milk<ul><li>skim</li></ul></li><li>tea</li></ul>"
            "<ul class=\"contains-task-list\"><li class=\"task-list-item\"><input type=\"checkbox\" checked disabled> "
            "paid</li>"
            "<li class=\"task-list-item\"><input type=\"checkbox\" disabled> sent</li></ul>"
            "<ol type=\"a\"><li>first</li></ol><h3>Notes</h3><table><tr><td>cell</td></tr></table></body></html>"));
        QGuiApplication::clipboard()->setMimeData(data);
        key(Qt::Key_V, Qt::ControlModifier);
        // The inner list becomes level 2 of the same kind, the check boxes turn into ticks instead
        // of text, and the cell of the table becomes an ordinary paragraph.
        QCOMPARE(outline(rve()->body()),
                 (QStringList{"h1 Shop", "list1/1 milk", "list1/2 skim", "list1/1 tea", "list7/1 [x] paid",
                              "list7/1 sent", "list3/1 first", "h3 Notes", "cell"}));
        // Each list stays one list: the bullets around the nested item are one.
        const NoteBody body = rve()->body();
        // Paragraph 1 is "milk" and 3 is "tea". The outline would look the same if they were in
        // two separate lists, so the list itself is compared.
        QCOMPARE(body.paragraphs[1].list, body.paragraphs[3].list);
        // The whole paste, including the replaced "alpha", is one undo step.
        trigger("Undo1");
        QCOMPARE(outline(rve()->body()), QStringList{"alpha"});
    }

    // The paragraph bar says how many check-list items are ticked, and says
    // nothing for a note without a check list.
    void checkProgressIsShown()
    {
        openPage();
        auto *progress = form().findChild<QLabel *>(QStringLiteral("CheckProgress"));
        QVERIFY(progress);
        QCOMPARE(progress->text(), QString());
        // Turns "alpha" into the first item; "beta" and "gamma" follow, and only "gamma" gets a
        // tick, which makes 1 of 3.
        key(Qt::Key_9, Qt::ControlModifier | Qt::ShiftModifier);
        key(Qt::Key_End);
        key(Qt::Key_Return);
        type("beta");
        key(Qt::Key_Return);
        type("gamma");
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(progress->text(), QStringLiteral("1 of 3 done"));
        key(Qt::Key_Return);
        type("delta");
        // After typing the label may follow a little later, so the check waits for it. After a
        // command, as below, it must be right at once.
        QTRY_COMPARE(progress->text(), QStringLiteral("1 of 4 done"));
        // Used on a check-list item the command takes it out of the list, so "delta" no longer
        // counts.
        trigger("Checklist1");
        QCOMPARE(progress->text(), QStringLiteral("1 of 3 done"));
    }

    // The paragraph bar counts the note's words and characters after a
    // pause, and the selection's while there is one.
    void wordsAndCharactersAreCounted()
    {
        openPage();
        auto *counts = form().findChild<QLabel *>(QStringLiteral("NoteCounts"));
        QVERIFY(counts);
        QTRY_COMPARE(counts->text(), QStringLiteral("1 word, 5 characters"));
        key(Qt::Key_End);
        type(" beta gamma");
        // Spaces count as characters: "alpha" has 5 and " beta gamma" adds 11.
        QTRY_COMPARE(counts->text(), QStringLiteral("3 words, 16 characters"));
        // Selects back over the last word, "gamma", so the selection has 1 word and 5 characters
        // while the note's total stays in brackets.
        key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(counts->text(), QStringLiteral("Selected: 1 word, 5 characters (of 3 words)"));
        // End drops the selection, and the counts of the whole note return.
        key(Qt::Key_End);
        QTRY_COMPARE(counts->text(), QStringLiteral("3 words, 16 characters"));
    }

    // Strike-through and inline code are one undo step each, and Redo
    // brings them back.
    void strikeAndCodeUndo()
    {
        openPage();
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(outline(rve()->body()), QStringList{"alpha(S)"});
        QVERIFY(form().action(QStringLiteral("btnStrikeOut"))->isChecked());
        // Code is added to strike-through and does not replace it, as the two flags are kept side
        // by side in one style.
        clickButton("btnCode");
        QCOMPARE(outline(rve()->body()), QStringList{"alpha(S)(C)"});
        const NoteBody coded = rve()->body();
        // Code also changes the font of the run's style, so taking it off has to bring the old
        // font back, which is checked at the end.
        QCOMPARE(coded.styles.at(std::get<TextRun>(coded.paragraphs[0].items[0]).style).FontName,
                 QStringLiteral("Courier New"));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(outline(rve()->body()), QStringList{"alpha(S)"});
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(outline(rve()->body()), QStringList{"alpha"});
        key(Qt::Key_Y, Qt::ControlModifier);
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(outline(rve()->body()), QStringList{"alpha(S)(C)"});
        // Selects the text again, so the next keys work on all of it whatever Undo and Redo left
        // selected.
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(outline(rve()->body()), QStringList{"alpha(S)"});
        // Without code the run has the font of style 0 again.
        QCOMPARE(rve()->body().styles.at(std::get<TextRun>(rve()->body().paragraphs[0].items[0]).style).FontName,
                 rve()->body().styles.at(0).FontName);
    }

    // Format > Lists > Indent and Outdent list item work only in a list
    // item; the menu shows Tab and Shift+Tab without taking those keys from
    // the editor.
    void nestingCommandsFollowTheCaret()
    {
        openPage();
        auto *lists = form().findChild<QMenu *>(QStringLiteral("Lists1"));
        QVERIFY(lists);
        QAction *indent = form().action(QStringLiteral("Indentlistitem1"));
        QAction *outdent = form().action(QStringLiteral("Outdentlistitem1"));
        QVERIFY(lists->actions().contains(indent) && lists->actions().contains(outdent));
        // Qt shows what follows a tab character in the shortcut column without making it a
        // shortcut. A real shortcut on Tab would catch the key before the editor could nest an
        // item or type spaces.
        QVERIFY(indent->text().endsWith(QStringLiteral("\tTab")));
        QVERIFY(outdent->text().endsWith(QStringLiteral("\tShift+Tab")));
        QVERIFY(indent->shortcut().isEmpty() && outdent->shortcut().isEmpty());
        const QList<const char *> nesting = {"Indentlistitem1", "Outdentlistitem1"};
        // "alpha" is not in a list yet, so both commands are grey.
        checkEnabled(nesting, false);

        key(Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
        checkEnabled(nesting, true);
        key(Qt::Key_End);
        key(Qt::Key_Return);
        type("beta");
        // A click on the item in the open menu.
        lists->popup(rve()->mapToGlobal(QPoint(10, 10)));
        // The place of an item in the menu is only dependable once the menu is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(lists));
        QTest::mouseClick(lists, Qt::LeftButton, {}, lists->actionGeometry(indent).center());
        QTRY_VERIFY(!lists->isVisible());
        // Only the item with the caret goes deeper; "alpha" stays at level 1.
        QCOMPARE(outline(rve()->body()), (QStringList{"list1/1 alpha", "list1/2 beta"}));
        trigger("Indentlistitem1");
        QCOMPARE(outline(rve()->body()), (QStringList{"list1/1 alpha", "list1/3 beta"}));
        trigger("Outdentlistitem1");
        // Two steps out bring "beta" from level 3 to 1. Each is an undo step of its own, so the
        // single Ctrl+Z below returns it to 2.
        trigger("Outdentlistitem1");
        QCOMPARE(outline(rve()->body()), (QStringList{"list1/1 alpha", "list1/1 beta"}));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(outline(rve()->body()), (QStringList{"list1/1 alpha", "list1/2 beta"}));
        // Out of the last level the item leaves its list, and the commands go grey.
        trigger("Outdentlistitem1");
        trigger("Outdentlistitem1");
        QCOMPARE(outline(rve()->body()), (QStringList{"list1/1 alpha", "beta"}));
        checkEnabled(nesting, false);
        // The caret moves to "alpha", which is still an item, so the commands must follow the
        // caret and not the last change.
        key(Qt::Key_Up);
        checkEnabled(nesting, true);
        // Outside a list Tab still types spaces.
        key(Qt::Key_Down);
        key(Qt::Key_Home);
        key(Qt::Key_Tab);
        // How many spaces Tab types is left open; it is enough that the line starts with one and
        // still ends with "beta".
        const QString typed = rve()->textCursor().block().text();
        QVERIFY2(typed.startsWith(u' ') && typed.endsWith(QStringLiteral("beta")), qPrintable(typed));
    }

private:
    // Stands outside the private slots, since Qt Test would otherwise treat it as a test.
    void trigger(const char *name)
    {
        QAction *action = form().action(QString::fromLatin1(name));
        // In Qt, trigger() on a disabled action does nothing, so a grey command is reported here
        // by name instead of showing later as a wrong outline.
        QVERIFY2(action && action->isEnabled(), name);
        action->trigger();
    }
};

QTEST_MAIN(TestListsWindow)
#include "test_lists_window.moc"
