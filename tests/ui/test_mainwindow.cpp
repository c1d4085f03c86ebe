/*
 * Drives the main window on a small notes file of seven nodes and compares what the panels,
 * editor, status bar and nodes hold afterwards. Qt Test runs init() before a test function or data
 * row and cleanup() after it, so a test starts from a newly written file and a new window. Tests
 * move the focus, type or click, then read results from the widgets and, where storing matters,
 * from the node's Content. A few call the text functions directly and need no step in the window.
 * The helpers at the end compare counts of enable-rule runs taken before and after an action.
 */
#include "app/CommandTable.h"
#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "editor/NodeInfoPanel.h"
#include "tree/NodeTreeModel.h"
#include "tree/NotebookTreeView.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"

#include <QPointer>
#include <QAction>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace corvanta;
using testing::NotesFileBuilder;

namespace {

// Turns plain text into the encoded form a node's Content holds, so init() can seed notes with
// readable text. textOf() goes the other way.
QByteArray bodyOf(const QString &text)
{
    return encodeBody(NoteBody::fromPlainText(text));
}

// Reads the stored body, not the editor, so a test sees an edit here only once the window has
// written it back to the node. The node must not be null.
QString textOf(const Node *node)
{
    return bodyToPlainText(decodeBody(node->Content).body);
}

} // namespace

// Drives the real window through its actions, tree and editor, as a person
// would, and checks what they would see.
class TestMainWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    // A failed check in here makes Qt Test skip the test function itself. The directory outlives
    // the single test, so the same file name is overwritten each time, which also discards
    // whatever an earlier test saved.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Work: Ideas (note), Meetings (notebook, collapsed) holding Monday;
        // Home: Garden; and a top-level note Loose.
        const QByteArray file = NotesFileBuilder(-1)
                                    .notebook("Work", 0)
                                    .note("Ideas", 1, bodyOf(QStringLiteral("first idea")))
                                    .notebook("Meetings", 1, false)
                                    .note("Monday", 2, bodyOf(QStringLiteral("agenda")))
                                    .notebook("Home", 0)
                                    .note("Garden", 1)
                                    .note("Loose", 0)
                                    .bytes();
        // QFile buffers what is written, so the file has to be closed before the window opens it;
        // otherwise the window could read a short or empty file.
        QFile out(path());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        QVERIFY(openWindow(QStringList{path()}));
    }
    // Qt Test calls this after a failed test too, so the old window is gone before the next init()
    // rewrites the file under it.
    void cleanup() { m_form.reset(); }

    // With no node focused the panel describes the whole file, and its counts go to any depth:
    // Work, Home and the nested Meetings make 3, and Ideas, Monday, Garden and Loose make 4.
    void opensWithTheFileInformationWhenNothingWasFocused()
    {
        QCOMPARE(form().focusedNode(), nullptr);
        QVERIFY(!form().controller().isEditing());
        QVERIFY(form().infoPanel()->isVisible());
        QVERIFY(!form().editorPanel()->isVisible());
        QCOMPARE(form().infoPanel()->heading(), QStringLiteral("Corvanta filename:"));
        QCOMPARE(form().infoPanel()->name(), QStringLiteral("notes.qvn"));
        QCOMPARE(form().infoPanel()->notebooks(), QStringLiteral("Contains 3 NoteBooks,"));
        QCOMPARE(form().infoPanel()->notes(), QStringLiteral("and has 4 Notes"));
        QCOMPARE(form().infoPanel()->modified(), QString());
        QCOMPARE(form().headerStrip()->property("selected").toBool(), true);
        // The title is taken from the QWindow, which holds the text as displayed; a widget's own
        // windowTitle() can still contain Qt's "[*]" placeholder. A changed document would show a
        // star at the end.
        QCOMPARE(form().windowHandle()->title(), QStringLiteral("Kelu - Corvanta / notes.qvn"));
        QCOMPARE(status(StatusPanels::Notebooks), QStringLiteral("3 NoteBooks"));
        QCOMPARE(status(StatusPanels::Notes), QStringLiteral("4 Notes"));
    }

    // Follows one edit through the whole path: keys into the editor, from there into the Content
    // of Ideas when the focus leaves it, and back into the editor when it returns.
    void textTypedIntoANoteIsThereAfterSwitchingAwayAndBack()
    {
        focus("Ideas");
        QVERIFY(form().controller().isEditing());
        QVERIFY(!form().rve()->isReadOnly());
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first idea"));
        form().rve()->setFocus();
        // A note opens with the cursor at its start, so without this move the typed words would
        // land in front of "first idea".
        form().rve()->moveCursor(QTextCursor::End);
        QTest::keyClicks(form().rve(), QStringLiteral(" and more"));
        QVERIFY(form().controller().document().isModified());
        // Texts in the message panel start with one space, whether it is this word, a hint or the
        // file path, so the expected strings include it.
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" Modified"));

        focus("Garden");
        // Garden was built without a body, so this also covers a note with no stored text: it
        // opens as an empty page and shows nothing left over from Ideas.
        QCOMPARE(form().rve()->toPlainText(), QString());
        QCOMPARE(textOf(node("Ideas")), QStringLiteral("first idea and more"));
        focus("Ideas");
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first idea and more"));
        // Loading a note starts a fresh undo history.
        QVERIFY(!form().rve()->document()->isUndoAvailable());
    }

    // Leaving a note is the moment its text is stored, so this guards against the storing itself
    // counting as an edit. The path goes note, notebook, note to cover both kinds of switch.
    void movingTheFocusDoesNotMarkTheDocumentModified()
    {
        focus("Ideas");
        focus("Work");
        focus("Garden");
        QVERIFY(!form().controller().document().isModified());
    }

    void aNotebookShowsItsInformationAndTheEditorIsReadOnly()
    {
        focus("Ideas");
        focus("Work");
        QVERIFY(!form().controller().isEditing());
        QVERIFY(form().rve()->isReadOnly());
        QVERIFY(!form().editorPanel()->isVisible());
        QVERIFY(form().infoPanel()->isVisible());
        QCOMPARE(form().infoPanel()->heading(), QStringLiteral("NoteBook:"));
        QCOMPARE(form().infoPanel()->name(), QStringLiteral("Work"));
        // The one other notebook is Meetings and the one note is Ideas. Monday lies a level deeper
        // and is left out, unlike in the counts for the whole file.
        QCOMPARE(form().infoPanel()->notebooks(), QStringLiteral("Contains another NoteBook,"));
        QCOMPARE(form().infoPanel()->notes(), QStringLiteral("and only 1 Note."));
        QCOMPARE(form().headerStrip()->property("selected").toBool(), false);
    }

    // Each row gives two counts and the four sentences they must produce, two worded for the file
    // and two for a notebook. Zero, one and many have separate wordings, so a change to any of
    // them needs its row changed as well.
    void informationSentences_data()
    {
        QTest::addColumn<int>("notebooks");
        QTest::addColumn<int>("notes");
        QTest::addColumn<QString>("fileNotebooks");
        QTest::addColumn<QString>("fileNotes");
        QTest::addColumn<QString>("bookNotebooks");
        QTest::addColumn<QString>("bookNotes");
        QTest::newRow("none") << 0 << 0 << "Contains no NoteBooks,"
                              << "and no Notes."
                              << "Contains no other NoteBooks,"
                              << "and no Notes.";
        QTest::newRow("one") << 1 << 1 << "Contains 1 NoteBook,"
                             << "and has only 1 Note."
                             << "Contains another NoteBook,"
                             << "and only 1 Note.";
        // The plural note sentences end without a full stop, while those for none and one have it.
        // The comparison is exact, so the difference counts.
        QTest::newRow("many") << 3 << 12 << "Contains 3 NoteBooks,"
                              << "and has 12 Notes"
                              << "Contains 3 other NoteBooks,"
                              << "and 12 Notes";
    }
    void informationSentences()
    {
        QFETCH(int, notebooks);
        QFETCH(int, notes);
        // The full path goes in and only its last part, "a.qvn", comes out as the name. The true
        // marks the file as changed, which fills the sentence about saving.
        const NodeInfoTexts file = fileInfoTexts(QStringLiteral("/x/y/a.qvn"), true, notebooks, notes);
        // QTEST compares with the column of that name in the current data row, so the names here
        // must match those added in the _data function.
        QTEST(file.notebooks, "fileNotebooks");
        QTEST(file.notes, "fileNotes");
        QCOMPARE(file.name, QStringLiteral("a.qvn"));
        QCOMPARE(file.modified, QStringLiteral("Has been changed recently, so needs saving."));
        const NodeInfoTexts book = notebookInfoTexts(QStringLiteral("B"), notebooks, notes);
        QTEST(book.notebooks, "bookNotebooks");
        QTEST(book.notes, "bookNotes");
        // The sentence about saving belongs to the file alone; a notebook leaves it blank.
        QCOMPARE(book.modified, QString());
    }

    void grandchildrenAreNotCountedForANotebook()
    {
        // Work holds Meetings (a notebook holding Monday) and Ideas.
        focus("Meetings");
        QCOMPARE(form().infoPanel()->notebooks(), QStringLiteral("Contains no other NoteBooks,"));
        QCOMPARE(form().infoPanel()->notes(), QStringLiteral("and only 1 Note."));
    }

    void headerStripClickStoresTheNoteAndShowsTheFile()
    {
        focus("Ideas");
        // Inserting through a text cursor needs no keyboard focus. The cursor is still at the
        // start of the new page, which is why the result reads "xfirst idea".
        form().rve()->textCursor().insertText(QStringLiteral("x"));
        QTest::mouseClick(form().headerStrip(), Qt::LeftButton);
        QCOMPARE(form().focusedNode(), nullptr);
        // A tree view keeps its current item and its selection apart, so both are checked:
        // clearing only one would leave a row highlighted with no node focused.
        QVERIFY(form().vst()->selectionModel()->selectedIndexes().isEmpty());
        QVERIFY(!form().controller().isEditing());
        QCOMPARE(form().headerStrip()->property("selected").toBool(), true);
        QCOMPARE(form().infoPanel()->modified(), QStringLiteral("Has been changed recently, so needs saving."));
        // Checked before Ideas is focused again, so it shows that the click on the strip stored
        // the edit and not the later switch.
        QCOMPARE(textOf(node("Ideas")), QStringLiteral("xfirst idea"));
        focus("Ideas");
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("xfirst idea"));
        QCOMPARE(form().headerStrip()->property("selected").toBool(), false);
    }

    // One walk through the states: nothing focused, a notebook, a note with the keyboard
    // elsewhere, the same note with the keyboard in the editor, then an edit. Later checks rely on
    // the steps before them, so the order matters.
    void enabledStatesFollowTheFocusAndTheSelection()
    {
        // Nothing focused: every node command is off but the two that add:
        // a new notebook goes to the top level.
        checkEnabled({"Printnote1", "Renameselectednote1", "Addanewsubfolder1", "ToolButton4", "ToolButton8", "btnBold",
                      "btnLeft", "ToolButton2"},
                     false);
        // Save1, Undo1 and Search1 are on although no node is focused and the file is unchanged.
        // Their state does not follow the focus as that of the node commands does.
        checkEnabled({"Addanewnote1", "Addanewfolder1", "ToolButton3", "Save1", "Undo1", "Search1"}, true);

        focus("Work");
        checkEnabled({"Addanewfolder1", "Addanewsubfolder1", "Renameselectedfolder1", "Deleteselectedfolder1",
                      "ToolButton3", "ToolButton4", "Addanewfolder2", "Deleteselectedfolder2"},
                     true);
        checkEnabled({"Printnote1", "Deleteselectednote1", "Renameselectednote2", "ToolButton8", "ToolButton15"},
                     false);

        focus("Ideas");
        checkEnabled({"Printnote1", "Deleteselectednote1", "Renameselectednote1", "Deleteselectednote2", "ToolButton8",
                      "ToolButton9", "ToolButton10", "ToolButton11", "ToolButton23", "ToolButton15", "ToolButton33"},
                     true);
        // Adding inside a notebook needs a focused notebook, so Addanewsubfolder1 goes off on a
        // note, while Addanewfolder1, checked next, stays on.
        checkEnabled({"Addanewsubfolder1", "ToolButton4", "Renameselectedfolder2"}, false);
        checkEnabled({"Addanewfolder1", "ToolButton3", "Addanewfolder2"}, true);
        // The editor without the keyboard focus: alignment and the Format
        // menu's insertions are off, the toolbar's insertions on.
        form().vst()->setFocus();
        // Some states depend on which widget has the keyboard. Refreshing by a direct call brings
        // them up to date before the check, without waiting for the event loop.
        form().RefreshStatus();
        checkEnabled({"btnLeft", "Left1", "Inserttodaysdate1", "Notesbackgroundcolour1"}, false);
        checkEnabled({"ToolButton9"}, true);
        // With the focus in the editor.
        form().rve()->setFocus();
        form().RefreshStatus();
        checkEnabled({"btnLeft", "btnJustify", "Fulljustify1", "Inserttodaysdate1", "Insertcurrenttime1",
                      "Notesbackgroundcolour1"},
                     true);
        // Character formatting acts on the selection or on what is typed
        // next: on with a selection and without one.
        checkEnabled({"btnBold", "Bold1", "Changefont1", "Fontcolour1", "ToolButton18"}, true);
        QVERIFY(!form().sizeBox()->isReadOnly());
        form().rve()->selectAll();
        checkEnabled({"btnBold", "btnItalic", "btnUnderline", "Bold1", "Changefont1", "Fontcolour1", "ToolButton18"},
                     true);
        QVERIFY(!form().sizeBox()->isReadOnly());
        // Save buttons follow Modified; the menu item never changes.
        checkEnabled({"ToolButton2", "ToolButton13"}, false);
        // Everything is still selected from selectAll(), so this replaces the whole text with "y".
        // What matters is that the document becomes modified, which the save buttons then show.
        form().rve()->textCursor().insertText(QStringLiteral("y"));
        checkEnabled({"ToolButton2", "ToolButton13", "Save1"}, true);
    }

    // Typing into a note runs the enable rules of the inputs a key changes
    // and no other: the first key makes the document modified, the next
    // ones change nothing a command follows.
    void typingRunsOnlyTheRulesOfWhatChanged()
    {
        focus("Ideas");
        form().rve()->setFocus();
        // Commands such as btnLeft follow the keyboard focus, so it has to arrive before the
        // counts are taken. Otherwise rules run by its arrival would be put down to the key.
        QVERIFY(QTest::qWaitFor([&] { return form().rve()->hasFocus(); }));
        Evaluations before = evaluations();
        QTest::keyClick(form().rve(), Qt::Key_A);
        // Exact in both directions: the rules of Modified must have run, and those of every other
        // input must not have.
        checkRan(before, {int(EnabledWhen::Modified)});
        checkEnabled({"ToolButton2", "ToolButton13"}, true);
        before = evaluations();
        QTest::keyClicks(form().rve(), QStringLiteral("bc"));
        // The document is already modified after the first key, so two more letters change no
        // input and no rule may run.
        checkRan(before, {});
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("abcfirst idea"));
        // A selection made by keys changes no command's state.
        before = evaluations();
        QTest::keyClick(form().rve(), Qt::Key_Right, Qt::ShiftModifier);
        checkRan(before, {});
        checkEnabled({"btnBold", "Changefont1"}, true);
    }

    // A note switch runs the rules of what the switch changed: from a note
    // page to another nothing, to a notebook the kind and editing ones.
    void noteSwitchRunsOnlyTheRulesOfWhatChanged_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<int>>("ran");
        // A switch between a note and a notebook flips all three: two go off and one comes on, or
        // the reverse. The same list therefore serves both directions, and a switch within one
        // kind expects an empty list.
        const QList<int> kind = {int(EnabledWhen::NoteEditing), int(EnabledWhen::NoteFocused),
                                 int(EnabledWhen::NotebookFocused)};
        QTest::newRow("note to note") << "Ideas"
                                      << "Garden" << QList<int>();
        QTest::newRow("note to notebook") << "Ideas"
                                          << "Home" << kind;
        QTest::newRow("notebook to note") << "Home"
                                          << "Loose" << kind;
        QTest::newRow("notebook to notebook") << "Work"
                                              << "Home" << QList<int>();
    }
    void noteSwitchRunsOnlyTheRulesOfWhatChanged()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<int>, ran);
        focus(from);
        // The keyboard is put on the tree before the snapshot, so a change of editor focus during
        // the switch cannot add runs of its own to the counts.
        form().vst()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return form().vst()->hasFocus(); }));
        const Evaluations before = evaluations();
        focus(to);
        checkRan(before, ran);
    }

    // Zero is worded differently for the two panels, "No NoteBooks" but "Zero Notes". The 1234 row
    // pins that large counts carry no thousands separator.
    void statusPanelTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("notebooks");
        QTest::addColumn<QString>("notes");
        QTest::newRow("0") << 0 << "No NoteBooks"
                           << "Zero Notes";
        QTest::newRow("1") << 1 << "1 NoteBook"
                           << "1 Note";
        QTest::newRow("2") << 2 << "2 NoteBooks"
                           << "2 Notes";
        QTest::newRow("1234") << 1234 << "1234 NoteBooks"
                              << "1234 Notes";
    }
    void statusPanelTexts()
    {
        QFETCH(int, count);
        QTEST(StatusPanels::notebooksText(count), "notebooks");
        QTEST(StatusPanels::notesText(count), "notes");
    }

    void clockShowsHoursMinutesDayAndMonth()
    {
        // For 8 March 2007, 09:05:33, the text must start with "09:05", contain "08" for the day
        // and end with "07" for the year, so the numbers keep their leading zeros.
        const QDateTime when(QDate(2007, 3, 8), QTime(9, 5, 33));
        const QString text = StatusPanels::clockText(when);
        QVERIFY2(text.startsWith(QStringLiteral("09:05 ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" 07")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" 08 ")), qPrintable(text));
        // One colon separates hours and minutes; showing the 33 seconds in the same style would
        // bring a second.
        QCOMPARE(text.count(QLatin1Char(':')), 1);
    }

    void hintsGoToTheLastPanel()
    {
        form().ShowHintInStatus(QStringLiteral("Save Corvanta file"));
        QCOMPARE(status(StatusPanels::Message), QStringLiteral(" Save Corvanta file"));
        // An empty hint does not blank the panel: with an unchanged document it goes back to the
        // path of the open file.
        form().ShowHintInStatus(QString());
        QCOMPARE(status(StatusPanels::Message), QLatin1Char(' ') + path());
    }

    // The focused note and then its parent are renamed, so the parent moves in the tree while its
    // child has the focus. The focus must stay on the same node throughout.
    void renamesFollowTheTreeOrder()
    {
        focus("Garden");
        form().vstNewText(node("Garden"), QStringLiteral("_under"));
        form().vstNewText(node("Home"), QStringLiteral("alpha"));
        // Notebooks and notes share one order at the top level, and case is ignored: "alpha" comes
        // first, where a comparison by character code would put it after "Work".
        QCOMPARE(topLevel(), (QStringList{"alpha", "Loose", "Work"}));
        QCOMPARE(form().focusedNode(), node("_under"));
        QVERIFY(form().controller().document().isModified());
    }

    // No row expects a message: a name that is too long is cut silently, and one with Chinese
    // characters is stored as typed. An empty or identical name must also leave the document
    // unmodified.
    void renameRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("told");
        QTest::newRow("empty keeps the name") << ""
                                              << "Loose" << false << false;
        QTest::newRow("the same name changes nothing") << "Loose"
                                                       << "Loose" << false << false;
        QTest::newRow("cut to 1,000") << QString(1001, QLatin1Char('n')) << QString(1000, QLatin1Char('n')) << true
                                      << false;
        QTest::newRow("8-bit") << QStringLiteral("caf\u00e9 \u20ac") << QStringLiteral("caf\u00e9 \u20ac") << true
                               << false;
        QTest::newRow("outside the code page")
            << QStringLiteral("\u4e2d\u6587 notes") << QStringLiteral("\u4e2d\u6587 notes") << true << false;
    }
    void renameRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, modified);
        QFETCH(bool, told);
        // The pointer is fetched before the rename, because afterwards a lookup for "Loose" would
        // no longer find the node in the rows that change its name.
        Node *loose = node("Loose");
        form().vstNewText(loose, typed);
        QCOMPARE(loose->rec.name(), stored);
        QCOMPARE(form().controller().document().isModified(), modified);
        QCOMPARE(!m_log.messages.isEmpty(), told);
    }

    // A second click on the focused node opens its name for typing; ending
    // that without a change, however it ends, leaves the document unchanged
    // and asks nothing at the close.
    void reopeningANameUnchangedChangesNothing_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("a click on another node") << "click another node";
        QTest::newRow("a click in the editor") << "click the editor";
        QTest::newRow("Enter") << "Enter";
    }
    void reopeningANameUnchangedChangesNothing()
    {
        QFETCH(QString, end);
        NotebookTreeView *tree = form().vst();
        QWidget *viewport = tree->viewport();
        // The position is worked out anew at each call, so it stays right if the rows have moved
        // or scrolled since the last click.
        const auto centreOf = [&](const char *name) {
            return tree->visualRect(form().controller().treeModel().indexOf(node(QString::fromLatin1(name)))).center();
        };
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Loose"));
        QCOMPARE(form().focusedNode(), node("Loose"));
        // The second click must come later than the double-click interval, or Qt would report a
        // double click and not a second single click on the focused node.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Loose"));
        // The box is deleted once the rename ends: a guarded pointer tells.
        QPointer<QLineEdit> box;
        // The box may appear with a delay, so each retry looks for it again. The guarded pointer
        // turns null by itself when the box is deleted, which makes the later check possible
        // without touching a dead object.
        QTRY_VERIFY((box = tree->findChild<QLineEdit *>()) && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Loose"));

        if (end == "Enter") {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (end == "click the editor") {
            QTest::mouseClick(form().rve()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            QTRY_VERIFY(form().rve()->hasFocus());
        } else {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Work"));
            QCOMPARE(form().focusedNode(), node("Work"));
        }
        QTRY_VERIFY(!box || !box->isVisible());
        QCOMPARE(node("Loose")->rec.name(), QStringLiteral("Loose"));
        QVERIFY(!form().controller().document().isModified());
        QVERIFY(!form().windowHandle()->title().endsWith(QLatin1Char('*')));
        // The document counts as unchanged, so the window must close at once; a question about
        // saving would appear in the log.
        QVERIFY(form().close());
        QCOMPARE(m_log.questions, QStringList());
    }

    // Shift+Tab in the editor takes the keyboard back to the tree, to the
    // note page being edited; the note is left as it was. Either way a
    // keyboard sends it.
    void shiftTabGoesFromTheEditorToTheTree_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Backtab") << Qt::Key_Backtab;
        QTest::newRow("Tab with Shift") << Qt::Key_Tab;
    }
    void shiftTabGoesFromTheEditorToTheTree()
    {
        QFETCH(Qt::Key, key);
        focus("Ideas");
        form().rve()->setFocus();
        // The focus has to be in the editor first, or the later check that the tree has it would
        // prove nothing about the key.
        QTRY_VERIFY(form().rve()->hasFocus());
        QTest::keyClick(form().rve(), key, Qt::ShiftModifier);
        QTRY_VERIFY(form().vst()->hasFocus());
        QCOMPARE(form().focusedNode(), node("Ideas"));
        // The text is compared because a Tab that the editor handled as input would have changed
        // it.
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first idea"));
        QVERIFY(!form().controller().document().isModified());
        // The arrow keys now move in the tree.
        QTest::keyClick(form().vst(), Qt::Key_Down);
        // Ideas and Meetings are neighbours under Work, so one step down lands on Meetings. It
        // would not if the tree had kept some other current row.
        QCOMPARE(form().focusedNode(), node("Meetings"));
    }

    void renameInPlaceThroughTheEditor()
    {
        focus("Loose");
        form().vst()->setFocus();
        QTest::keyClick(form().vst(), Qt::Key_F2);
        auto *editor = form().vst()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        // The old name is not cleared first: the expected result is "Apples" and not
        // "LooseApples", so typing has to replace the text the box opened with.
        QTest::keyClicks(editor, QStringLiteral("Apples"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits a moment after the key, from the event loop.
        QTRY_COMPARE(topLevel(), (QStringList{"Apples", "Home", "Work"}));
        QCOMPARE(form().focusedNode()->rec.name(), QStringLiteral("Apples"));
    }

    void typingSearchesCollapsedNodesToo()
    {
        form().vst()->setFocus();
        focus("Work");
        // Monday sits inside the collapsed Meetings.
        QTest::keyClicks(form().vst(), QStringLiteral("mon"));
        QCOMPARE(form().focusedNode(), node("Monday"));
        // Reaching Monday has to open its parent as well, or the focused row would be out of
        // sight.
        QVERIFY(form().vst()->isExpanded(form().controller().treeModel().indexOf(node("Meetings"))));
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("agenda"));
    }

    // The view's open or closed state is mirrored in the node's expanded flag in both directions,
    // but browsing the tree must not count as a change to the document.
    void expandingANotebookChangesItsState()
    {
        Node *meetings = node("Meetings");
        QVERIFY(!meetings->expanded);
        form().vst()->expand(form().controller().treeModel().indexOf(meetings));
        QVERIFY(meetings->expanded);
        form().vst()->collapse(form().controller().treeModel().indexOf(meetings));
        QVERIFY(!meetings->expanded);
        QVERIFY(!form().controller().document().isModified());
    }

    void editCommandsKeepTheirGuards()
    {
        focus("Ideas");
        form().vst()->setFocus();
        // Ctrl+Del with the focus in the tree deletes nothing.
        form().rve()->selectAll();
        form().vst()->setFocus();
        // Triggering the action directly gets past any shortcut handling, so the command itself
        // must notice that the keyboard is in the tree, even though the editor still has all its
        // text selected.
        form().action(QStringLiteral("Deleteselected1"))->trigger();
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first idea"));
        form().rve()->setFocus();
        form().action(QStringLiteral("Deleteselected1"))->trigger();
        QCOMPARE(form().rve()->toPlainText(), QString());
        form().action(QStringLiteral("Undo1"))->trigger();
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("first idea"));
        form().action(QStringLiteral("Redo1"))->trigger();
        QCOMPARE(form().rve()->toPlainText(), QString());
        // Select all does nothing while a notebook is focused.
        focus("Work");
        // The editor is read-only on a notebook, but a read-only text can still be selected, so
        // the command needs a check of its own.
        form().action(QStringLiteral("Selectalltext1"))->trigger();
        QVERIFY(!form().rve()->textCursor().hasSelection());
    }

    // One editor serves all notes. If its undo history survived the switch, Undo in Garden could
    // bring back text from Ideas or take out the "z" already stored there.
    void undoDoesNotReachIntoAnotherNote()
    {
        focus("Ideas");
        form().rve()->textCursor().insertText(QStringLiteral("z"));
        focus("Garden");
        form().rve()->setFocus();
        form().action(QStringLiteral("Undo1"))->trigger();
        QCOMPARE(form().rve()->toPlainText(), QString());
        focus("Ideas");
        QCOMPARE(form().rve()->toPlainText(), QStringLiteral("zfirst idea"));
    }

    void aDamagedBodyIsShownReadOnlyAndKept()
    {
        // The length is given because the bytes include zeros, at which the constructor without a
        // length would stop.
        const QByteArray damaged = QByteArray("CVNB\x01\x00\x00\x00\xff\xff\xff\x7f", 12);
        Node *garden = node("Garden");
        // Put in place before the focus moves, since the body is read when the note is opened.
        garden->Content = damaged;
        focus("Garden");
        QVERIFY(form().rve()->isReadOnly());
        QVERIFY(!form().controller().isEditing());
        QLabel *notice = form().findChild<QLabel *>(QStringLiteral("NoteNotice"));
        QVERIFY(notice && notice->isVisible());
        form().RzPanel2Click();
        focus("Ideas");
        // The page was shown and then left, and the stored bytes must be the same to the last one.
        // Writing back what the editor displayed would destroy the content that could not be read.
        QCOMPARE(garden->Content, damaged);
    }

    void theNodeMenuOpensOnlyOverANode()
    {
        QSignalSpy menu(form().vst(), &NotebookTreeView::nodeMenuRequested);
        // The global position is where the cursor is, as a mouse click has it.
        QContextMenuEvent below(QContextMenuEvent::Mouse, QPoint(10, form().vst()->viewport()->height() - 3),
                                QCursor::pos());
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack and the result can be read on the next line.
        QApplication::sendEvent(form().vst()->viewport(), &below);
        QCOMPARE(menu.count(), 0);
        QCOMPARE(form().focusedNode(), nullptr);
    }

    // A click below the last node takes the keyboard to the tree; the note
    // shown stays selected there, so the keys go on from it.
    void aClickBelowTheNodesKeepsTheSelection()
    {
        NotebookTreeView *tree = form().vst();
        const QModelIndex loose = form().controller().treeModel().indexOf(node("Loose"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(loose).center());
        QCOMPARE(form().focusedNode(), node("Loose"));
        QTest::mouseClick(form().rve()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_VERIFY(form().rve()->hasFocus());

        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(10, tree->viewport()->height() - 3));
        // The click must move only the keyboard focus. Both the focused node and the selection are
        // checked afterwards, as a view may clear one and keep the other.
        QVERIFY(tree->hasFocus());
        QCOMPARE(form().focusedNode(), node("Loose"));
        QVERIFY(tree->selectionModel()->isSelected(loose));
    }

private:
    // Used for writing the file, for opening it and for the expected text in the message panel, so
    // the three agree.
    QString path() const { return m_dir.filePath(QStringLiteral("notes.qvn")); }

    // Deletes the directory when the test object goes. The window belongs to a base class, which
    // is destroyed after this member, so it matters that cleanup() has already released it.
    QTemporaryDir m_dir;

private:
    using Evaluations = std::array<int, std::size_t(EnabledWhen::Count)>;
    // Returns a copy of the run counters, one for each input below EnabledWhen::Count. The
    // counters keep growing, so only the difference between two snapshots means anything.
    Evaluations evaluations()
    {
        Evaluations counts{};
        for (std::size_t i = 0; i < counts.size(); ++i)
            counts[i] = form().commands().states().evaluations(EnabledWhen(i));
        return counts;
    }
    // The rules of each input in `ran` have run since `before`, no others.
    void checkRan(const Evaluations &before, const QList<int> &ran)
    {
        // The index of a counter is the integer value of its EnabledWhen, which is why the
        // expected inputs are passed as ints. A failed check here ends only this helper; the
        // calling test goes on but is still reported as failed.
        const Evaluations after = evaluations();
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool expected = ran.contains(int(i));
            QVERIFY2((after[i] > before[i]) == expected,
                     qPrintable(QStringLiteral("input %1 ran %2 rules").arg(i).arg(after[i] - before[i])));
        }
    }
};

// Creates the QApplication that widgets need and runs the slots. The class with Q_OBJECT sits in a
// .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
