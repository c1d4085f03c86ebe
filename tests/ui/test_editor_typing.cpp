/*
 * Types, clicks and triggers commands in the real window's note editor, then checks the note's
 * body and the state of the formatting controls. Each test opens a window of its own, clicks into
 * the note so that the editor has the keys, acts, and reads the result back; cleanup() drops the
 * window again. Answers to dialogs are queued in m_prompts before the command that asks for them,
 * and m_log tells afterwards what was asked. Expected bodies are written in the short notation of
 * paragraphsOf(), so a row of test data can hold a whole note.
 */
#include "app/MainForm.h"
#include "contracts/MessageKind.h"
#include "editor/EditorClipboard.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "ui/WindowDriver.h"
#include "widgets/ColorPickerButton.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace corvanta;
using namespace testing;

namespace {

// A note's paragraphs as a person reads them: the alignment (0 left,
// 1 centred), then each item: text, with "*" around bold and "_" around
// underlined text, "<line>" for a separator line.
QStringList paragraphsOf(const NoteBody &body)
{
    QStringList lines;
    for (const Paragraph &paragraph : body.paragraphs) {
        // A centred paragraph with a bold x reads "1:*x*", an empty one on the left just "0:".
        QString line = QString::number(paragraph.paraStyle) + u':';
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item)) {
                // A run holds only an index into the style table of its own body, so it must be
                // looked up in that same body.
                const TextStyle &style = body.styles.at(run->style);
                // The same mark goes before and after the text, not mirrored: x in bold and
                // underlined reads "*_x*_".
                const QString mark = QString(style.has(ffBold) ? "*" : "") + (style.has(ffUnderline) ? "_" : "");
                line += mark + run->text + mark;
            } else if (std::holds_alternative<SeparatorLine>(item)) {
                line += QStringLiteral("<line>");
            }
        }
        lines << line;
    }
    return lines;
}

// The region of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    // Watches the widget from here on; paints delivered earlier are not counted. QObject takes the
    // filter off again when the recorder is destroyed.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    // The union of all paints so far, in the watched widget's coordinates. It only grows, so an
    // area painted in several steps still counts as drawn.
    QRegion region;

protected:
    // Returns false so that the event goes on to the widget; returning true would keep the widget
    // from painting at all.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

// Typing in the note editor of the real window, by keys and clicks as a
// person types, and what the formatting controls show meanwhile.
class TestEditorTyping : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One path for all tests. openPage() writes it anew each time, so no test sees another's text.
    QString m_file;

    NoteEditor *rve() { return form().rve(); }
    QAction *command(const char *name) { return form().action(QString::fromLatin1(name)); }
    bool checked(const char *name) { return command(name)->isChecked(); }
    // Reads the body afresh at each call, so a list taken before a change can be compared with one
    // taken after it.
    QStringList paragraphs() { return paragraphsOf(rve()->body()); }

    // The window on a file holding "Book" with the note page "Page" of
    // `text`, the page shown.
    void openPage(const QString &text)
    {
        // The file has to be complete before the window opens, as its path is handed over like a
        // command line argument.
        writeFile(m_file,
                  NotesFileBuilder(-1)
                      .notebook("Book", 0)
                      .note("Page", 1, encodeBody(NoteBody::fromPlainText(text)))
                      .bytes());
        QVERIFY(openWindow(QStringList{m_file, QStringLiteral("nosplash")}));
        focus(QStringLiteral("Page"));
    }

    // A click into the editor's text, below its last line.
    void clickIntoNote()
    {
        // Ten pixels above the viewport's lower edge. In a short note that is under the text and
        // leaves the caret at its end, so typing x after "note" gives "notex". In a note longer
        // than the view it lands among the lines, and the test has to move the caret itself.
        QTest::mouseClick(rve()->viewport(), Qt::LeftButton, {}, QPoint(40, rve()->viewport()->height() - 10));
        QVERIFY(rve()->hasFocus());
    }

    // A real click on the menu bar's title `title`; the menu it opens.
    QMenu *clickMenuTitle(const QString &title)
    {
        // Titles are compared with their "&" mark, so the caller passes "F&ormat". The menu may
        // not be visible yet on return, so callers wait for it; an unknown title gives null.
        QMenuBar *bar = form().menuBar();
        for (QAction *item : bar->actions()) {
            if (item->text() == title) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
                return item->menu();
            }
        }
        return nullptr;
    }

private slots:
    // Runs once, ahead of all tests. m_file can only be set here, after the folder is known to
    // exist.
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("notes.qvn"));
    }

    void cleanup() { m_form.reset(); }

    // Pasted lines are drawn at once where they went in, also when the view
    // scrolls to show them.
    void pastedLinesAreDrawn_data()
    {
        // Two lines leave room for the paste in the view. Forty put the end of the note below it,
        // so the paste has to scroll and the drawn area must match the new position.
        QTest::addColumn<int>("linesBefore");
        QTest::newRow("in view") << 2;
        QTest::newRow("below the view, which scrolls") << 40;
    }
    void pastedLinesAreDrawn()
    {
        QFETCH(int, linesBefore);
        QStringList text;
        for (int i = 0; i < linesBefore; ++i)
            text << QStringLiteral("line %1").arg(i);
        openPage(text.join(u'\n'));
        clickIntoNote();
        // With forty lines the click has landed somewhere in the visible text, so the caret is
        // brought to the very end for both rows.
        QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
        NoteBody copied;
        // Starts from the body's own style 0 and changes only the bold flag. append() gives the
        // index that the runs below have to carry.
        TextStyle bold = copied.styles.at(0);
        bold.Style = ffBold;
        const int boldStyle = copied.styles.append(bold);
        // An empty paragraph comes first, so the first pasted line does not join the text already
        // in the caret's line. Each "Pasted" line then begins a block of its own, which the search
        // below relies on.
        copied.paragraphs = {Paragraph{1, {}}};
        for (int i = 0; i < 3; ++i)
            copied.paragraphs.push_back(Paragraph{1, {TextRun{boldStyle, QStringLiteral("Pasted %1").arg(i)}}});
        // The clipboard takes ownership of the mime data.
        QApplication::clipboard()->setMimeData(mimeDataFromBody(copied));
        // Set up as late as possible, right before the paste, so that the paints of opening,
        // clicking and scrolling to the end are not taken for it.
        PaintRecorder painted(rve()->viewport());
        QTest::keyClick(rve(), Qt::Key_V, Qt::ControlModifier);
        // Painting comes through the event loop, after the key press. The first paint is waited
        // for, then the remaining events are handled, and only then is the scroll position read.
        QVERIFY(QTest::qWaitFor([&] { return !painted.region.isEmpty(); }));
        QCoreApplication::processEvents();
        const int scrolled = rve()->verticalScrollBar()->value();
        int drawn = 0;
        for (QTextBlock block = rve()->document()->begin(); block.isValid(); block = block.next()) {
            if (!block.text().startsWith(QStringLiteral("Pasted")))
                continue;
            // The block's place is in document coordinates and the line's is relative to its
            // block, while the recorded region is in viewport coordinates. So the block's corner
            // is added and the scroll value taken off: a line at 700 in a view scrolled by 500 is
            // looked for at 200.
            const QRectF at = rve()->document()->documentLayout()->blockBoundingRect(block);
            const QRect line = block.layout()
                                   ->lineAt(0)
                                   .naturalTextRect()
                                   .translated(at.topLeft())
                                   .translated(0, -scrolled)
                                   .toAlignedRect();
            QVERIFY2(painted.region.contains(line), qPrintable(block.text()));
            ++drawn;
        }
        // Without this count the test would pass if no pasted line were found, since the loop
        // would then check nothing.
        QCOMPARE(drawn, 3);
    }

    // Every Enter starts a paragraph, also in an empty one, and the new
    // paragraph keeps the alignment and the text style typed with.
    void everyEnterStartsAParagraph_data()
    {
        // "before" picks the preparation: 0 none, 1 Shift held with Enter, 2 a thin line put in
        // first, 3 centred and bold switched on first. The two Enters always leave x in the third
        // paragraph. Empty paragraphs show their alignment but no "*", as they hold no run of
        // text.
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Enter, Enter in a new note") << 0 << QStringList{"0:", "0:", "0:x"};
        QTest::newRow("Shift+Enter, Shift+Enter") << 1 << QStringList{"0:", "0:", "0:x"};
        QTest::newRow("Enter, Enter after a thin line") << 2 << QStringList{"0:<line>", "0:", "0:x"};
        QTest::newRow("Enter, Enter in a centred bold paragraph") << 3 << QStringList{"1:", "1:", "1:*x*"};
    }
    void everyEnterStartsAParagraph()
    {
        QFETCH(int, before);
        QVERIFY(openWindow(QStringList{QStringLiteral("nosplash")}));
        // The editor has not been clicked yet, so the key goes to whichever widget has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        clickIntoNote();
        if (before == 2)
            command("Thinline1")->trigger();
        // Both formats are set while the paragraph is still empty. They must then last through two
        // Enters without any text to carry them, until x is typed.
        if (before == 3) {
            clickButton("btnCenter");
            QTest::keyClick(rve(), Qt::Key_B, Qt::ControlModifier);
        }
        const Qt::KeyboardModifiers modifiers = before == 1 ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(rve(), Qt::Key_Return, modifiers);
        QTest::keyClick(rve(), Qt::Key_Return, modifiers);
        QTest::keyClicks(rve(), QStringLiteral("x"));
        QTEST(paragraphs(), "expected");
    }

    // Alt with a letter opens a menu or does nothing; it types nothing.
    // AltGr, which may come as Ctrl+Alt, still types its character.
    void altWithALetterTypesNothing_data()
    {
        // An empty "typed" means that the key must leave the note alone. Only the Ctrl+Alt row,
        // the form in which AltGr may arrive, expects a character.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Alt+V (View has no key)") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::AltModifier) << "";
        QTest::newRow("Alt+Shift+V") << int(Qt::Key_V) << (Qt::AltModifier | Qt::ShiftModifier) << "";
        QTest::newRow("Alt+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::AltModifier) << "";
        QTest::newRow("Ctrl+Alt+@ (AltGr)") << int(Qt::Key_At) << (Qt::AltModifier | Qt::ControlModifier) << "@";
    }
    void altWithALetterTypesNothing()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, typed);
        openPage(QStringLiteral("note"));
        clickIntoNote();
        QTest::keyClick(rve(), Qt::Key(key), modifiers);
        QCOMPARE(rve()->toPlainText(), QStringLiteral("note") + typed);
        // The document may count as modified only in the row that types something. A key that
        // changed nothing visible but marked the note as changed would fail here.
        QCOMPARE(form().controller().document().isModified(), !typed.isEmpty());
        // None of these keys belongs to a menu title, so no popup may be left open either.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // The controls show the caret's formats after Undo and Redo as after
    // any other change.
    void controlsFollowUndoAndRedo_data()
    {
        // "before" names the alignment button that is on while the text is plain. Bold and
        // Underline have no such counterpart and leave it empty, which skips that check.
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("Centred") << QByteArray("btnCenter") << QByteArray("btnLeft");
        QTest::newRow("Right") << QByteArray("btnRight") << QByteArray("btnLeft");
        QTest::newRow("Bold") << QByteArray("btnBold") << QByteArray();
        QTest::newRow("Underline") << QByteArray("btnUnderline") << QByteArray();
    }
    void controlsFollowUndoAndRedo()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, before);
        openPage(QStringLiteral("alpha beta"));
        clickIntoNote();
        // The format is put on a selection here, so it changes the text itself and makes a step to
        // undo, unlike a format set only for what is typed next.
        QTest::keyClick(rve(), Qt::Key_A, Qt::ControlModifier);
        clickButton(button);
        QVERIFY(checked(button));
        // Kept as the goal for Redo, so the rows need not spell it out: with Bold it is "0:*alpha
        // beta*", with Centred "1:alpha beta".
        const QStringList formatted = paragraphs();
        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(paragraphs(), QStringList{"0:alpha beta"});
        QVERIFY(!checked(button));
        // Alignment buttons work as a group: Undo has to switch the old one on as well as the new
        // one off, and Redo the other way round.
        if (!before.isEmpty())
            QVERIFY(checked(before));
        QTest::keyClick(rve(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(paragraphs(), formatted);
        QVERIFY(checked(button));
        if (!before.isEmpty())
            QVERIFY(!checked(before));
    }

    // Undo and Redo of an alignment leave the caret where it stood, with
    // the next paragraph (or a separator line) after it untouched.
    void undoOfAnAlignmentKeepsTheCaret_data()
    {
        // The menu branch undoes and redoes without looking at "redo"; that column matters only to
        // the rows that use keys.
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("redo");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Centred, undone") << QByteArray("btnCenter") << false << false;
        QTest::newRow("Right, undone and redone") << QByteArray("btnRight") << true << false;
        QTest::newRow("Centred, undone and redone from the Edit menu") << QByteArray("btnCenter") << true << true;
    }
    void undoOfAnAlignmentKeepsTheCaret()
    {
        QFETCH(QByteArray, button);
        QFETCH(bool, redo);
        QFETCH(bool, byMenu);
        openPage(QStringLiteral("hello\nworld\nthird"));
        clickIntoNote();
        QTextCursor caret = rve()->textCursor();
        // Between "he" and "llo", in the first of three paragraphs. It is set after the click,
        // which would otherwise move the caret away again.
        caret.setPosition(2);
        rve()->setTextCursor(caret);
        clickButton(button);
        if (byMenu) {
            command("Undo1")->trigger();
            command("Redo1")->trigger();
        } else {
            QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
            if (redo)
                QTest::keyClick(rve(), Qt::Key_Y, Qt::ControlModifier);
        }
        QCOMPARE(rve()->textCursor().position(), 2);
        // Typing shows where the caret really is, not just what position it reports: Q has to land
        // inside "hello", with the next lines unchanged.
        QTest::keyClicks(rve(), "Q");
        QCOMPARE(rve()->toPlainText(), QStringLiteral("heQllo\nworld\nthird"));
    }

    // New, answered No with the tree focused, shows the new note's formats.
    void controlsFollowNewAnsweredNo()
    {
        openPage(QStringLiteral("alpha"));
        clickIntoNote();
        clickButton("btnCenter");
        QTest::keyClick(rve(), Qt::Key_B, Qt::ControlModifier);
        // The typed x makes the document modified, so that New has something to ask about.
        QTest::keyClicks(rve(), QStringLiteral("x"));
        // A click on the current row moves the focus to the tree without choosing another node.
        QTest::mouseClick(form().vst()->viewport(), Qt::LeftButton, {},
                          form().vst()->visualRect(form().vst()->currentIndex()).center());
        QVERIFY(form().vst()->hasFocus());
        // Queued before the key, as the question comes up while Ctrl+N is being handled.
        m_prompts->answers << mrNo;
        QTest::keyClick(form().vst(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(m_log.questions.size(), 1);
        // The old note was centred and bold. Controls still showing either would be describing a
        // note that is no longer open.
        QVERIFY(checked("btnLeft"));
        QVERIFY(!checked("btnCenter"));
        QVERIFY(!checked("btnBold"));
    }

    // With no selection every character control is on and formats what is
    // typed next, as its key does.
    void characterControlsFormatWhatIsTypedNext_data()
    {
        // "control" is the case number in the switch below. "expected" is the text with its marks,
        // followed by the colour if it is not black and the size if it is not 10.
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Bold button") << 0 << "*x*";
        QTest::newRow("Underline button") << 1 << "_x_";
        QTest::newRow("Format > Change font") << 2 << "*x*";
        QTest::newRow("Format > Font colour") << 3 << "x #008000";
        QTest::newRow("colour drop-down") << 4 << "x #ff0000";
        QTest::newRow("size box, Enter") << 5 << "x 14";
        QTest::newRow("Bold in the right-click menu") << 6 << "*x*";
    }
    void characterControlsFormatWhatIsTypedNext()
    {
        QFETCH(int, control);
        QFETCH(QString, expected);
        openPage(QString());
        clickIntoNote();
        // Checked with an empty page and so with no selection: the commands must be available
        // before there is any text to format.
        for (const char *name : {"btnBold", "btnUnderline", "ToolButton18", "Changefont1", "Fontcolour1", "Bold1"})
            QVERIFY2(command(name)->isEnabled(), name);
        QVERIFY(form().colourButton()->isEnabled());
        QVERIFY(!form().sizeBox()->isReadOnly());
        switch (control) {
        case 0:
            clickButton("btnBold");
            break;
        case 1:
            clickButton("btnUnderline");
            break;
        case 2:
            // Size 10 and no colour of its own, so bold is the only difference that shows and the
            // row expects plain "*x*".
            m_prompts->fontAnswers << FontValues{QStringLiteral("Verdana"), 10, ffBold, 1, QColor()};
            command("Changefont1")->trigger();
            break;
        case 3:
            // Its name() is "#008000", the form in which the row expects it.
            m_prompts->colourAnswers << QColor(0, 128, 0);
            command("Fontcolour1")->trigger();
            break;
        case 4:
            form().colourButton()->setColour(QColor(255, 0, 0));
            break;
        case 5: {
            QSpinBox *box = form().sizeBox();
            QTest::mouseClick(box->findChild<QLineEdit *>(), Qt::LeftButton);
            // With the old number selected, the typed 14 replaces it instead of being added to its
            // digits.
            box->findChild<QLineEdit *>()->selectAll();
            QTest::keyClicks(box, QStringLiteral("14"));
            QTest::keyClick(box, Qt::Key_Return);
            // Enter in the box hands the keys back to the note.
            QVERIFY(rve()->hasFocus());
            break;
        }
        case 6:
            command("Bold1")->trigger();
            break;
        }
        QTest::keyClicks(rve(), QStringLiteral("x"));
        const NoteBody body = rve()->body();
        QCOMPARE(body.paragraphs.size(), size_t(1));
        // at(0) and std::get throw if the paragraph is empty or starts with something other than
        // text, so a lost x cannot slip through.
        const TextStyle &typed = body.styles.at(std::get<TextRun>(body.paragraphs[0].items.at(0)).style);
        // mid(2) cuts off the alignment and colon: "0:x" becomes "x", and with size 14 the result
        // is "x 14".
        QString looks = paragraphsOf(body).at(0).mid(2);
        if (typed.Color != QColor(Qt::black))
            looks += u' ' + typed.Color.name();
        if (typed.Size != 10)
            looks += u' ' + QString::number(typed.Size);
        QCOMPARE(looks, expected);
    }

    // Escape closes a menu opened with the mouse and gives the keys back to
    // the note, whose Format commands stay on meanwhile.
    void escapeAfterAMouseOpenedMenuGivesTheKeysBack()
    {
        openPage(QStringLiteral("note"));
        clickIntoNote();
        // The title must match the menu's text with its "&" in place, otherwise clickMenuTitle()
        // gives null.
        QMenu *menu = clickMenuTitle(QStringLiteral("F&ormat"));
        QVERIFY(menu);
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QVERIFY(command("Inserttodaysdate1")->isEnabled());
        // While a menu is open the keys belong to the popup, so Escape is sent there and not to
        // the editor.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
        QCOMPARE(QApplication::focusWidget(), rve());
        QVERIFY(command("Inserttodaysdate1")->isEnabled());
        // Sent to whatever has the focus, not to rve() directly, so x reaches the note only if the
        // keys were really given back.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        QCOMPARE(rve()->toPlainText(), QStringLiteral("notex"));
    }

    // Alt+O opens the Format menu from the keyboard: the menu bar takes the
    // keys meanwhile, the note's Format commands stay on, and Escape twice
    // gives the keys back to the note.
    void formatMenuByKeysKeepsTheEditorCommands()
    {
        openPage(QStringLiteral("note"));
        clickIntoNote();
        QTest::keyClick(rve(), Qt::Key_O, Qt::AltModifier);
        // Found by position: Format is the third title. A menu added or moved before it would make
        // this test wait for the wrong one.
        QMenu *menu = form().menuBar()->actions().at(2)->menu();
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        for (const char *name : {"Inserttodaysdate1", "Insertcurrenttime1", "Notesbackgroundcolour1", "Changefont1"})
            QVERIFY2(command(name)->isEnabled(), name);
        // The first Escape only closes the menu, leaving the menu bar with the keys. The second,
        // sent to the focus widget, makes the bar hand them back to the note.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
        QVERIFY(command("Inserttodaysdate1")->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), rve());
        QVERIFY(command("Inserttodaysdate1")->isEnabled());
        // Neither Alt+O nor the two Escapes may leave a character behind.
        QCOMPARE(rve()->toPlainText(), QStringLiteral("note"));
    }
};

QTEST_MAIN(TestEditorTyping)
#include "test_editor_typing.moc"
