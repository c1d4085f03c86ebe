/*
 * Checks what formatting commands and insertions do to a note, and what the formatting controls
 * show of it. A test loads a body made by bodyOf into its own editor, acts through Formatter,
 * Insertions or Controls, and reads the result back with body, describe or storeBody.
 * ScriptedPrompts answers the dialogs from queued answers, counts an empty queue as cancelled and
 * logs what was asked. describe gives the styles first and then the paragraphs, so mid(6) skips
 * the six initial styles; "para 1: [0]'c'" is a paragraph of paragraph style 1 holding a run of
 * text style 0.
 */
#include "EditorFixtures.h"
#include "TestFiles.h"

#include "editor/FormatControls.h"
#include "editor/Formatter.h"
#include "editor/Insertions.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "ui/ScriptedPrompts.h"
#include "widgets/ColorPickerButton.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Works on a copy, so the initial sheet stays as it is for the next caller. The index has to be
// one of the initial entries, 0 to 5; a style made here and passed to bodyOf as an extra is
// numbered from 6.
TextStyle initialWith(int index, const std::function<void(TextStyle &)> &change)
{
    TextStyle style = TextStyleSheet::initial().at(index);
    change(style);
    return style;
}

// The window's formatting controls, on their own.
struct Controls {
    // The follower is given pointers to the other members, so it has to stay declared last:
    // members are built in the order of declaration, and set() runs while the follower itself does
    // not exist yet.
    QAction bold, italic, underline, boldButton, italicButton, underlineButton;
    QAction left, centre, right, justify;
    QSpinBox sizeBox;
    ColorPickerButton colour;
    FormatControls follower;

    Controls() : follower(set()) {}

    FormatControlSet set()
    {
        // An action that is not checkable ignores setChecked, and flags() and alignment() would
        // then read unchecked whatever the follower showed.
        for (QAction *a : {&bold, &italic, &underline, &boldButton, &italicButton, &underlineButton, &left, &centre,
                           &right, &justify})
            a->setCheckable(true);
        // Wider than the sizes a note takes, so that 0 and 999 reach the follower as typed. With a
        // spin box's default top of 99, the box itself would cut 400 down before sizeToApply saw
        // it.
        sizeBox.setRange(0, 9999);
        FormatControlSet s;
        s.flagItems = {&bold, &italic, &underline};
        s.flagButtons = {&boldButton, &italicButton, &underlineButton};
        s.sizeBox = &sizeBox;
        s.colour = &colour;
        s.alignButtons = {&left, &centre, &right, &justify};
        return s;
    }

    // Links the editor's two caret signals to the follower, as the window would. Nothing is shown
    // at the time of connecting, so the tests call this before setBody and let the load send the
    // first styles. The editor is the context object, which ends the connections when it goes.
    void follow(NoteEditor &editor)
    {
        QObject::connect(&editor, &NoteEditor::caretTextStyleChanged, &editor,
                         [this, &editor] { follower.showTextStyle(editor.caretStyle()); });
        QObject::connect(&editor, &NoteEditor::caretParaStyleChanged, &editor,
                         [this, &editor] { follower.showParaStyle(editor.caretParaStyle()); });
    }

    // Three digits for the menu items and then three for the buttons, in the order bold, italic,
    // underline. Bold alone reads "100100"; a string whose halves differ would mean that item and
    // button disagree.
    QString flags() const
    {
        QString s;
        for (const QAction *a : {&bold, &italic, &underline, &boldButton, &italicButton, &underlineButton})
            s += a->isChecked() ? u'1' : u'0';
        return s;
    }
    // Gives the index of the one checked button: 0 left, 1 centre, 2 right, 3 justify. None
    // checked gives -1 and more than one gives 99, so a follower that forgets to uncheck the
    // former button fails the comparison.
    int alignment() const
    {
        const QAction *buttons[] = {&left, &centre, &right, &justify};
        int checked = -1;
        for (int i = 0; i < 4; ++i)
            if (buttons[i]->isChecked())
                checked = checked < 0 ? i : 99;
        return checked;
    }
};

// The file is closed when the QFile goes out of scope, so its bytes are written out before the
// caller uses the path. A failed open is not reported here: the path comes back all the same, and
// the test that reads the file fails instead.
QString writeTemp(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray imageFile(const char *format, QColor color = Qt::blue)
{
    return ::testing::imageBytes(QSize(16, 16), color, format, QImage::Format_ARGB32);
}

// A bitmap header that claims 16000 x 16000 pixels (a gigabyte decoded) and carries almost nothing.
QByteArray bombBitmap()
{
    // The layout is a bitmap's: 14 bytes of file header, 40 of picture header, then the pixels,
    // which is why the pixel offset below is 54 and the stated file size 54 + 64 = 118. At 24 bits
    // a pixel, one row of 16000 pixels alone would need 48,000 bytes, and 64 follow.
    QByteArray bytes("BM");
    // Bitmap headers are little-endian, so the low byte goes first whatever machine runs the test:
    // 16000 is 0x3E80 and is written as 80 3E 00 00.
    const auto put32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&bytes](quint16 v) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    };
    put32(54 + 64);
    put32(0);
    put32(54);
    put32(40);
    put32(16000);
    put32(16000);
    put16(1);
    put16(24);
    put32(0);
    put32(0);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    bytes.append(64, '\xff');
    return bytes;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data first fills the
// rows for the test of the same name. QFETCH finds a column by its name and type, so a column
// renamed or retyped in one of the two has to change in the other. The editors are made anew in
// each test, but the clipboard and the default locale belong to the whole process.
class TestFormatting : public QObject {
    Q_OBJECT

private slots:
    // Bold and back again: the runs return to their entries, and the sheet
    // grows by one entry per distinct new style, once.
    void boldThenNotBoldReturnsTheRuns()
    {
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "plain "), run(3, "key"), run(0, " tail")})}));
        const QByteArray stored = editor.storeBody();
        Formatter formatter(editor);
        for (int round = 0; round < 3; ++round) {
            // 0 to 14 is the whole text: 6 characters, 3 and 5. The caret ends in the tail, which
            // is in style 0, so the first toggle turns bold on and the second, finding it on,
            // turns it off.
            select(editor, 0, 14);
            formatter.toggle(ffBold);
            QCOMPARE(describe(editor.body()).mid(8), QStringList{"para 0: [6]'plain ' [7]'key' [6]' tail'"});
            formatter.toggle(ffBold);
            QCOMPARE(describe(editor.body()).mid(8), QStringList{"para 0: [0]'plain ' [3]'key' [0]' tail'"});
        }
        // Six initial entries and two new ones: 6 is style 0 in bold, 7 is style 3 in bold. Three
        // rounds add no more, because a style that is already in the sheet is found again, and
        // taking bold off leads back to entries 0 and 3.
        QCOMPARE(editor.textStyles().count(), 8);
        QCOMPARE(editor.textStyles().at(7), initialWith(3, [](TextStyle &s) { s.Style = ffItalic | ffBold; }));
        // One toggle is one undo step. The first undo brings back the bold of the last round and
        // the second takes it off again, so the runs stand in their first styles.
        editor.undo();
        editor.undo();
        QCOMPARE(describe(editor.body()).mid(8), QStringList{"para 0: [0]'plain ' [3]'key' [0]' tail'"});
        QCOMPARE(decodeBody(stored).body.paragraphs, editor.body().paragraphs);
    }

    // A selection of bold and plain text all goes the way opposite to the
    // caret's style, whichever end the caret is at.
    void mixedSelectionFollowsTheCaret_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        // "plain" 0-4 in style 0, "bold" 5-8 in style 1 (Heading, bold).
        QTest::newRow("caret in bold text") << 0 << 9 << "[2-not-bold]";
        // Here the anchor is at 9 and the caret at 0, so the selection runs backwards. It covers
        // the same nine characters as the row above, and only the caret's end differs.
        QTest::newRow("caret in plain text") << 9 << 0 << "[all-bold]";
    }
    void mixedSelectionFollowsTheCaret()
    {
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, expected);
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "plain"), run(1, "bold")})}));
        select(editor, anchor, caret);
        Formatter(editor).toggle(ffBold);
        const NoteBody body = editor.body();
        // The test compares the expected text with "[all-bold]" alone; anything else means that no
        // run may be bold. The style is looked up in the sheet of the same body, since the indexes
        // after the toggle may point to new entries.
        for (const BodyItem &item : body.paragraphs.at(0).items) {
            const TextStyle &style = body.styles.at(std::get<TextRun>(item).style);
            QCOMPARE(style.has(ffBold), expected == QLatin1String("[all-bold]"));
        }
    }

    // The font dialog opens on the caret's style; its answer changes font,
    // size, flags and colour of every run and keeps a link a link, with its
    // background. Cancelled, nothing changes.
    void fontDialogKeepsALink()
    {
        NoteEditor editor;
        editor.setReadOnly(false);
        const TextStyle shadedLink = initialWith(4, [](TextStyle &s) { s.BackColor = QColor(220, 220, 220); });
        // The extra style follows the six initial ones, which makes it number 6, the style of
        // "here".
        editor.setBody(bodyOf({para(paLeft, {run(0, "see "), run(6, "here")})}, {shadedLink}));
        ::testing::ScriptedPrompts::Log log;
        ::testing::ScriptedPrompts prompts(&log);
        Formatter formatter(editor);
        // The caret ends at 8, inside the link, so the dialog is expected to open on the link's
        // values, although the selection starts in plain text.
        select(editor, 0, 8);
        const QByteArray before = editor.storeBody();
        formatter.chooseFont(prompts); // cancelled
        QCOMPARE(editor.storeBody(), before);
        QCOMPARE(log.fontDialogs.size(), 1);
        QCOMPARE(log.fontDialogs[0].FontName, shadedLink.FontName);
        QCOMPARE(log.fontDialogs[0].Size, 8);
        QCOMPARE(log.fontDialogs[0].Color, shadedLink.Color);

        prompts.fontAnswers << FontValues{QStringLiteral("Courier New"), 16, ffItalic, 1, QColor(200, 0, 0)};
        formatter.chooseFont(prompts);
        const NoteBody body = editor.body();
        const auto styleOf = [&body](int item) {
            return body.styles.at(std::get<TextRun>(body.paragraphs[0].items.at(item)).style);
        };
        // Both runs take the dialog's font, size, flags and colour. What the dialog does not ask
        // about stays with each run: Jump is still set on the second and not on the first, and the
        // link keeps its grey background.
        for (int item : {0, 1}) {
            QCOMPARE(styleOf(item).FontName, QStringLiteral("Courier New"));
            QCOMPARE(styleOf(item).Size, 16);
            QCOMPARE(styleOf(item).Style, std::uint8_t(ffItalic));
            QCOMPARE(styleOf(item).Color, QColor(200, 0, 0));
        }
        QVERIFY(!styleOf(0).Jump);
        QVERIFY(styleOf(1).Jump);
        QCOMPARE(styleOf(1).BackColor, QColor(220, 220, 220));
        QCOMPARE(std::get<TextRun>(body.paragraphs[0].items.at(1)).text, QStringLiteral("here"));
    }

    void colourDialog()
    {
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(1, "blue "), run(0, "black")})}));
        ::testing::ScriptedPrompts::Log log;
        ::testing::ScriptedPrompts prompts(&log);
        select(editor, 0, 3); // caret in the blue heading
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        Formatter(editor).chooseTextColour(prompts); // cancelled
        QCOMPARE(changed.count(), 0);
        QCOMPARE(log.colourDialogs, QList<QColor>{QColor(0, 0, 255)});
        prompts.colourAnswers << QColor(0, 128, 0);
        // Now the caret ends in "black", after both runs. The sheet grows by the caret's style
        // first: "black" gets entry 6 and "blue ", though it comes earlier in the text, gets 7.
        // Both keep their own name and font, and only the colour is replaced.
        select(editor, 0, 10);
        Formatter(editor).chooseTextColour(prompts);
        QCOMPARE(describe(editor.body()).mid(6),
                 QStringList({"style 6: Normal text/Verdana/10/0/#008000/none/1/text",
                              "style 7: Heading/Arial/10/1/#008000/none/1/text", "para 0: [7]'blue ' [6]'black'"}));
    }

    // Moving the caret shows its style in the controls, without a new style
    // and without a change of the document; setting the size box and the
    // colour drop-down from it applies nothing.
    void controlsFollowTheCaret()
    {
        NoteEditor editor;
        editor.setReadOnly(false);
        const TextStyle big = initialWith(0, [](TextStyle &s) {
            s.Size = 24;
            s.Color = QColor(255, 0, 0);
            s.Style = ffItalic | ffUnderline;
        });
        Controls controls;
        controls.follow(editor);
        editor.setBody(bodyOf(
            {para(paLeft, {run(0, "ab"), run(1, "cd")}), para(paRight, {run(6, "ef")}), para(paLeft, {run(0, "gh")})},
            {big}));
        // Counts the changes of the size box and the colour button that the window would take for
        // the user's. While the follower sets the controls, updating() is true and the change is
        // passed over; without that guard, moving the caret would format the text.
        int applied = 0;
        QObject::connect(&controls.sizeBox, &QSpinBox::valueChanged, &editor, [&] {
            if (!controls.follower.updating())
                ++applied;
        });
        QObject::connect(&controls.colour, &ColorPickerButton::colourChanged, &editor, [&] {
            if (!controls.follower.updating())
                ++applied;
        });
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        struct Stop {
            int position;
            QString flags;
            int size;
            QColor colour;
            int alignment;
        };
        // A paragraph's end takes up one position, so the text lies at 0 to 3, 5 to 6 and 8 to 9.
        // Position 4 is after "cd", 7 after "ef" and 10 after "gh", and there the caret has the
        // style of the character before it. The last two stops return to plain text, to see that
        // flags, size, colour and alignment are all taken back.
        const Stop stops[] = {
            {4, "100100", 10, QColor(0, 0, 255), 0},
            {7, "011011", 24, QColor(255, 0, 0), 2},
            {1, "000000", 10, QColor(0, 0, 0), 0},
            {10, "000000", 10, QColor(0, 0, 0), 0},
        };
        for (const Stop &stop : stops) {
            placeCaret(editor, stop.position);
            QCOMPARE(controls.flags(), stop.flags);
            QCOMPARE(controls.sizeBox.value(), stop.size);
            QCOMPARE(controls.colour.colour(), stop.colour);
            QCOMPARE(controls.alignment(), stop.alignment);
        }
        QCOMPARE(applied, 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(editor.textStyles().count(), 7);
        // A paragraph style outside 0 to 3 leaves the buttons as they are.
        controls.follower.showParaStyle(7);
        // The last stop was in a left-aligned paragraph, so 0 is what was shown before the call.
        QCOMPARE(controls.alignment(), 0);
        QVERIFY(!editor.document()->isUndoAvailable());
    }

    // Another note may give the caret's style index another look: every load
    // shows the caret's style in the controls, even at the same index.
    void loadingANoteShowsItsCaretStyle()
    {
        NoteEditor editor;
        Controls controls;
        controls.follow(editor);
        NoteBody red = bodyOf({para(paRight, {run(0, "red")})});
        // The note brings a sheet of its own in place of the initial one, so the style appended
        // next is entry 0. The second note's text is in style 0 too, but of the initial sheet: a
        // follower that compared just the index would go on showing red, bold and 30.
        red.styles = TextStyleSheet();
        red.styles.append(initialWith(0, [](TextStyle &s) {
            s.Color = QColor(255, 0, 0);
            s.Size = 30;
            s.Style = ffBold;
        }));
        editor.setBody(red);
        QCOMPARE(controls.flags(), QStringLiteral("100100"));
        QCOMPARE(controls.sizeBox.value(), 30);
        QCOMPARE(controls.alignment(), 2);
        editor.setBody(bodyOf({para(paRight, {run(0, "plain")})}));
        QCOMPARE(controls.flags(), QStringLiteral("000000"));
        QCOMPARE(controls.sizeBox.value(), 10);
        QCOMPARE(controls.colour.colour(), QColor(0, 0, 0));
    }

    // Above the range the box is corrected at once; below it once the typing
    // is finished.
    void sizeBoxRange_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("applied"); // -1: nothing yet
        QTest::addColumn<int>("shown");
        // A 3 may be the first digit of 36, so while the typing goes on nothing is applied and the
        // box is left alone. Once finished, it is raised to 4, the smallest size.
        QTest::newRow("3 while typing") << 3 << false << -1 << 3;
        QTest::newRow("3 typed") << 3 << true << 4 << 4;
        QTest::newRow("0 typed") << 0 << true << 4 << 4;
        QTest::newRow("4") << 4 << false << 4 << 4;
        QTest::newRow("9") << 9 << false << 9 << 9;
        QTest::newRow("99") << 99 << false << 99 << 99;
        QTest::newRow("400") << 400 << false << 400 << 400;
        // More digits can only make the number larger, so there is nothing to wait for: the box
        // goes to 400 at once and 400 is applied.
        QTest::newRow("999 while typing") << 999 << false << 400 << 400;
    }
    void sizeBoxRange()
    {
        QFETCH(int, typed);
        QFETCH(bool, finished);
        QFETCH(int, applied);
        QFETCH(int, shown);
        Controls controls;
        controls.sizeBox.setValue(typed);
        // sizeToApply gives no value while the size is still too small to use, which -1 stands for
        // in the rows. The call also corrects the box, so the box is read after it.
        QCOMPARE(controls.follower.sizeToApply(finished).value_or(-1), applied);
        QCOMPARE(controls.sizeBox.value(), shown);
    }

    void dateAndTimeInTheRegionalFormats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        const QDateTime morning(QDate(2024, 3, 14), QTime(9, 5, 7));
        const QDateTime evening(QDate(2024, 3, 14), QTime(21, 5, 7));
        const QDateTime midnight(QDate(2024, 3, 14), QTime(0, 5, 7));
        QTest::newRow("24-hour, leading zero") << "en_GB" << morning << "09:05:07"
                                               << "14/03/2024";
        QTest::newRow("24-hour, no leading zero") << "fi_FI" << morning << "9.05.07"
                                                  << "14.3.2024";
        QTest::newRow("12-hour morning") << "en_US" << morning << "9:05:07 AM"
                                         << "3/14/24";
        QTest::newRow("12-hour evening") << "en_US" << evening << "9:05:07 PM"
                                         << "3/14/24";
        QTest::newRow("12-hour midnight") << "en_US" << midnight << "12:05:07 AM"
                                          << "3/14/24";
        // In this locale the designator comes before the hours, so a format that just adds it at
        // the end would fail.
        QTest::newRow("designator first") << "ko_KR" << evening << "\uC624\uD6C4 9:05:07"
                                          << "24. 3. 14.";
    }
    void dateAndTimeInTheRegionalFormats()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, moment);
        QFETCH(QString, time);
        QFETCH(QString, date);
        NoteEditor editor;
        editor.setReadOnly(false);
        Insertions insertions(editor);
        // Clock and locale are both given, so the result depends neither on the time of the run
        // nor on the machine's region.
        insertions.setClock([moment] { return moment; });
        insertions.setLocale(QLocale(locale));
        insertions.insertTime();
        editor.insertText(QStringLiteral("|"));
        insertions.insertDate();
        editor.insertText(QStringLiteral("|"));
        insertions.insertTimeAndDate();
        // The bars keep the three insertions apart in one line. For the first row it reads
        // 09:05:07|14/03/2024|09:05:07 14/03/2024, so time and date together are the two single
        // forms with a space between.
        QCOMPARE(editor.toPlainText(), time + u'|' + date + u'|' + time + u' ' + date);
    }

    // An insertion replaces the selection, takes the caret's text and
    // paragraph style, and one undo takes it back.
    void insertionReplacesTheSelection()
    {
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paCenter, {run(0, "at "), run(1, "BOLD"), run(0, " end")})}));
        const QByteArray stored = editor.storeBody();
        Insertions insertions(editor);
        insertions.setClock([] { return QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)); });
        insertions.setLocale(QLocale(QStringLiteral("en_GB")));
        select(editor, 4, 6); // "OL"; the caret's style is the heading's
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        insertions.insertTime();
        QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 1: [0]'at ' [1]'B09:05:07D' [0]' end'"});
        QVERIFY(changed.count() > 0);
        select(editor, 0, 3);
        // A tab, a CR LF and a lone LF in one text. The tab becomes four spaces and either line
        // end starts one new paragraph, three in all, each centred like the one the caret was in.
        // The old text after the selection stays behind the "d".
        editor.insertText(QStringLiteral("a\tb\r\nc\nd"));
        QCOMPARE(describe(editor.body()).mid(6),
                 QStringList({"para 1: [0]'a    b'", "para 1: [0]'c'", "para 1: [0]'d' [1]'B09:05:07D' [0]' end'"}));
        // Two insertions, so two steps: the three-line text goes back as one, then the time. The
        // stored bytes are compared, which covers the style sheet as well as the text.
        editor.undo();
        editor.undo();
        QCOMPARE(editor.storeBody(), stored);
    }

    void separatorLines_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("expected");
        // "one two" in one paragraph.
        QTest::newRow("thin, inside the text")
            << 3 << 4 << 1 << QStringList{"para 0: [0]'one'", "para 0: <line 1 #808080>", "para 0: [0]'two'"};
        // At either edge of the text the line gets a paragraph of its own without leaving an empty
        // one beside it, and a selection of the whole text leaves the line alone.
        QTest::newRow("medium, at the start")
            << 0 << 0 << 3 << QStringList{"para 0: <line 3 #808080>", "para 0: [0]'one two'"};
        QTest::newRow("thick, at the end")
            << 7 << 7 << 6 << QStringList{"para 0: [0]'one two'", "para 0: <line 6 #808080>"};
        QTest::newRow("over everything") << 0 << 7 << 6 << QStringList{"para 0: <line 6 #808080>"};
        QTest::newRow("no such width") << 3 << 3 << 2 << QStringList{"para 0: [0]'one two'"};
    }
    void separatorLines()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, width);
        QFETCH(QStringList, expected);
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "one two")})}));
        select(editor, from, to);
        Insertions(editor).insertSeparator(width);
        QCOMPARE(describe(editor.body()).mid(6), expected);
        // Width 2 is refused and inserts nothing, so that row has no step to take back. In the
        // other rows a single undo has to restore both the split paragraph and the replaced
        // selection.
        if (width != 2) {
            editor.undo();
            QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'one two'"});
        }
    }

    void pictureFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // empty: inserted
        QTest::newRow("png") << "a.png" << imageFile("PNG") << "";
        QTest::newRow("jpeg") << "a.jpg" << imageFile("JPEG") << "";
        QTest::newRow("bitmap") << "a.bmp" << imageFile("BMP") << "";
        QTest::newRow("icon") << "a.ico" << imageFile("ICO") << "";
        QTest::newRow("gif") << "a.gif" << imageFile("GIF") << "";
        // The name says PNG and the content does not: the file is judged by its bytes. In the next
        // row the first 60 bytes still hold the PNG signature and header, so it counts as a
        // picture but fails when decoded, with another message.
        QTest::newRow("not a picture") << "a.png" << QByteArray("just text") << "is not a picture";
        QTest::newRow("damaged") << "a.png" << imageFile("PNG").left(60) << "could not be read as a picture";
        QTest::newRow("decompression bomb") << "bomb.bmp" << bombBitmap() << "16000 x 16000 pixels, too large";
        QTest::newRow("missing") << "" << QByteArray() << "could not be read";
    }
    void pictureFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        // Qt reads GIF but may have no writer for it, and imageFile then has nothing to give. In
        // that case the row uses a ready-made file, kept here as base64.
        if (name.endsWith(QLatin1String(".gif")) && !QImageWriter::supportedImageFormats().contains("gif"))
            bytes = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");
        QTemporaryDir dir;
        const QString path = name.isEmpty() ? dir.filePath(QStringLiteral("missing.png")) : writeTemp(dir, name, bytes);
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "ab")})}));
        // Something is put on the clipboard first, to show that inserting a picture does not go by
        // way of it and leaves the user's copy alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        placeCaret(editor, 1);
        ::testing::ScriptedPrompts::Log log;
        ::testing::ScriptedPrompts prompts(&log);
        prompts.openAnswers << path;
        Insertions(editor).choosePicture(prompts);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(log.openDialogs.at(0).filter.contains(QLatin1String("*.ico")));
        if (error.isEmpty()) {
            QCOMPARE(log.messages, QStringList());
            const NoteBody body = editor.body();
            const auto &items = body.paragraphs.at(0).items;
            // The caret stood between "a" and "b", so the run is split: text, picture, text. The
            // picture keeps the file's own bytes and is not encoded again.
            QCOMPARE(int(items.size()), 3);
            QCOMPARE(std::get<Picture>(items.at(1)).data, bytes);
        } else {
            QCOMPARE(log.messages.size(), 1);
            QVERIFY2(log.messages[0].contains(QDir::toNativeSeparators(path)) && log.messages[0].contains(error),
                     qPrintable(log.messages[0]));
            QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'ab'"});
        }
    }

    void textFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        const QString text = QStringLiteral("caf\u00E9\tbar\r\n\u20AC 5\r\n");
        QByteArray utf16le("\xFF\xFE", 2);
        // The low byte comes first here and the high byte first in the loop below: the euro sign,
        // U+20AC, is AC 20 in one and 20 AC in the other. The byte-order mark in front tells the
        // reader which it is.
        for (QChar c : text)
            utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QByteArray utf16be("\xFE\xFF", 2);
        for (QChar c : text)
            utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        // The file goes between "X" and "Y". Its last line end adds no paragraph, so the "Y"
        // follows directly after the 5.
        const QStringList lines{"para 0: [0]'Xcaf\u00E9    bar'", "para 0: [0]'\u20AC 5Y'"};
        QTest::newRow("UTF-16 LE") << utf16le << lines;
        QTest::newRow("UTF-16 BE") << utf16be << lines;
        QTest::newRow("UTF-8") << text.toUtf8() << lines;
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << lines;
        // E9 followed by a tab is not valid UTF-8, so the bytes are read as Windows-1252, where E9
        // is the accented e and 80 the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9\tbar\r\n\x80 5\r\n") << lines;
        QTest::newRow("empty") << QByteArray() << QStringList{"para 0: [0]'XY'"};
        QTest::newRow("lone CR lines") << QByteArray("a\rb") << QStringList{"para 0: [0]'Xa'", "para 0: [0]'bY'"};
    }
    void textFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "XY")})}));
        placeCaret(editor, 1);
        // An empty answer means that the file was inserted; otherwise the text says why not. The
        // empty file counts as inserted too, though the note does not change.
        QCOMPARE(Insertions(editor).insertTextFile(writeTemp(dir, QStringLiteral("t.txt"), bytes)), QString());
        QCOMPARE(describe(editor.body()).mid(6), expected);
        editor.undo();
        QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'XY'"});
    }

    // Insert an image and Insert a text file read only a regular file, and
    // never more than its size: a FIFO without a writer, a link to
    // /dev/zero or a file of the system is refused at once, with the reason,
    // and so is a file larger than a note can hold, before it is read (the
    // 3 GB file is a hole: reading it would take seconds and 3 GB). An
    // alarm ends the test should a read wait.
    void pickedFilesThatCannotBeInsertedAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO without a writer") << "fifo"
                                               << "could not be read: it is a FIFO, not a regular file";
        QTest::newRow("link to /dev/zero") << "link to /dev/zero"
                                           << "could not be read: it is a device";
        QTest::newRow("folder") << "folder"
                                << "could not be read: it is a folder";
        QTest::newRow("/proc/self/status") << "/proc/self/status"
                                           << "made up by the system as it is read";
        // The size does not fit in 32 bits, so a count held in an int would go wrong here. It is
        // written in the default locale, as the message is expected to write it.
        QTest::newRow("3 GB, more than a note holds")
            << "sparse 3000000000"
            << QStringLiteral("is too large to insert: it is %1 bytes").arg(QLocale().toString(3'000'000'000LL));
    }
    void pickedFilesThatCannotBeInsertedAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Pictures and text files are picked through different methods, and both have to refuse
        // the same files with the same reason.
        for (const bool picture : {true, false}) {
            QTemporaryDir dir;
            const QString picked = ::testing::makeOddFile(
                kind, dir.filePath(picture ? QStringLiteral("picked.png") : QStringLiteral("picked.txt")));
            NoteEditor editor;
            editor.setReadOnly(false);
            editor.setBody(bodyOf({para(paLeft, {run(0, "XY")})}));
            ::testing::ScriptedPrompts::Log log;
            ::testing::ScriptedPrompts prompts(&log);
            prompts.openAnswers << picked;
            Insertions insertions(editor);
            ::alarm(10);
            picture ? insertions.choosePicture(prompts) : insertions.chooseTextFile(prompts);
            ::alarm(0);
            QCOMPARE(log.messages.size(), 1);
            for (const QString &part :
                 {QDir::toNativeSeparators(picked), reason, QStringLiteral("Nothing was inserted.")})
                QVERIFY2(log.messages[0].contains(part), qPrintable(log.messages[0]));
            QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'XY'"});
        }
    }

    // A file that would make the note too large to be saved is refused
    // before it is read: the note's size as stored, counted, and the file's
    // size. A text is counted again once decoded, since an 8-bit text grows
    // as UTF-8 and a tab becomes the editor's spaces. (The limit is made
    // small here; it is what the notes file holds.)
    void insertionThatWouldOverfillTheNoteIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("room");   // what the note can take beyond its present size
        QTest::addColumn<QString>("error"); // empty: inserted
        const QByteArray png = imageFile("PNG");
        // A picture is counted as its bytes and 64 more for what is stored around it, so with this
        // much room it just fits and with one byte less it is refused.
        const qint64 pictureNeeds = png.size() + 64;
        QTest::newRow("picture that fits") << "a.png" << png << pictureNeeds << "";
        QTest::newRow("picture a byte too large")
            << "a.png" << png << pictureNeeds - 1
            << QStringLiteral("is too large to insert: it is %1 bytes").arg(png.size());
        const QByteArray ascii(1000, 'a');
        // A text of 1000 letters is counted as 1014 bytes. The file's own 1000 bytes pass the
        // first check in both rows, so the refusal at 1013 comes from the second count, after
        // decoding.
        QTest::newRow("text that fits") << "a.txt" << ascii << qint64(1000 + 14) << "";
        QTest::newRow("text a byte too large") << "a.txt" << ascii << qint64(1000 + 13) << "as text, it is 1,014 bytes";
        // The file's 1000 bytes are within the room of 1500, but each E9 takes two bytes as UTF-8:
        // 2 x 1000 + 14 = 2014. The tabs likewise pass as 100 bytes and then count as 4 x 100 + 14
        // = 414 against 300.
        QTest::newRow("8-bit text, twice as long as UTF-8")
            << "a.txt" << QByteArray(1000, '\xE9') << qint64(1500) << "as text, it is 2,014 bytes";
        QTest::newRow("tabs, four spaces each")
            << "a.txt" << QByteArray(100, '\t') << qint64(300) << "as text, it is 414 bytes";
        QTest::newRow("file larger than the room")
            << "a.txt" << ascii << qint64(999) << "is too large to insert: it is 1,000 bytes, more than the 999 bytes";
    }
    void insertionThatWouldOverfillTheNoteIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, room);
        QFETCH(QString, error);
        // The rows expect numbers with a comma, as in 1,014, so the default locale is fixed. The
        // guard puts the system's back even when a failed comparison leaves the test early;
        // otherwise later tests would run with this one.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        QTemporaryDir dir;
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "XY")})}));
        Insertions insertions(editor);
        // The limit is set from the note's present encoded size, so the room of a row is exactly
        // the number of bytes still free.
        insertions.setNoteLimit(encodedBodySize(editor.body()) + room);
        const QString path = writeTemp(dir, name, bytes);
        const QString refused =
            name.endsWith(QLatin1String(".png")) ? insertions.insertPictureFile(path) : insertions.insertTextFile(path);
        if (error.isEmpty()) {
            QCOMPARE(refused, QString());
            QVERIFY(editor.document()->isUndoAvailable());
        } else {
            QVERIFY2(refused.contains(error), qPrintable(refused));
            QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'XY'"});
        }
    }

    // A file that cannot be read is named with the reason, and nothing is
    // inserted; a cancelled dialog and a read-only note insert nothing quietly.
    void unreadableTextFileInsertsNothing()
    {
        QTemporaryDir dir;
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "XY")})}));
        ::testing::ScriptedPrompts::Log log;
        ::testing::ScriptedPrompts prompts(&log);
        const QString missing = dir.filePath(QStringLiteral("gone.txt"));
        // Three answers for the three calls below: a file that does not exist, a folder, and an
        // empty path, which is a cancelled dialog. The first two give a message each and the third
        // gives none.
        prompts.openAnswers << missing << dir.path() << QString();
        Insertions insertions(editor);
        for (int i = 0; i < 3; ++i)
            insertions.chooseTextFile(prompts);
        QCOMPARE(log.messages.size(), 2);
        QVERIFY2(log.messages[0].contains(QDir::toNativeSeparators(missing) + QStringLiteral(" could not be read: ")),
                 qPrintable(log.messages[0]));
        QVERIFY2(log.messages[1].contains(QDir::toNativeSeparators(dir.path())), qPrintable(log.messages[1]));
        QCOMPARE(log.openDialogs.at(0).filter, QStringLiteral("Text files (*.txt)"));
        QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'XY'"});
        QVERIFY(!editor.document()->isUndoAvailable());

        editor.setReadOnly(true);
        // An answer is queued on purpose: were the read-only note to open a dialog, the file would
        // be there to insert. The count of dialogs stays at the 3 from before.
        prompts.openAnswers << writeTemp(dir, QStringLiteral("t.txt"), "text");
        insertions.chooseTextFile(prompts);
        insertions.choosePicture(prompts);
        insertions.insertDate();
        insertions.insertSeparator(1);
        QCOMPARE(log.openDialogs.size(), 3);
        QCOMPARE(describe(editor.body()).mid(6), QStringList{"para 0: [0]'XY'"});
    }

    // Formatting in a read-only note asks nothing and changes nothing.
    void readOnlyFormatsNothing()
    {
        NoteEditor editor;
        editor.setBody(bodyOf({para(paLeft, {run(0, "XY")})}));
        editor.setReadOnly(true);
        select(editor, 0, 2);
        const QByteArray stored = editor.storeBody();
        ::testing::ScriptedPrompts::Log log;
        ::testing::ScriptedPrompts prompts(&log);
        Formatter formatter(editor);
        // The whole text is selected, so a command that overlooked the read-only state would show
        // in the stored bytes. The background is not part of the note, yet its dialog is held back
        // too, which the count of dialogs shows.
        formatter.toggle(ffBold);
        formatter.chooseFont(prompts);
        formatter.chooseTextColour(prompts);
        formatter.chooseBackground(prompts);
        formatter.align(paRight);
        QCOMPARE(editor.storeBody(), stored);
        QCOMPARE(log.fontDialogs.size() + log.colourDialogs.size(), 0);
    }

    // The background is the editor's, not the note's: it stays when another
    // note is shown and changes nothing in the note.
    void backgroundColour()
    {
        NoteEditor editor;
        editor.setReadOnly(false);
        editor.setBody(bodyOf({para(paLeft, {run(0, "XY")})}));
        const QByteArray stored = editor.storeBody();
        ::testing::ScriptedPrompts::Log log;
        ::testing::ScriptedPrompts prompts(&log);
        prompts.colourAnswers << QColor(255, 255, 200);
        Formatter formatter(editor);
        const QColor before = formatter.background();
        QSignalSpy changed(&editor, &NoteEditor::noteChanged);
        formatter.chooseBackground(prompts);
        QCOMPARE(log.colourDialogs, QList<QColor>{before});
        // The spy is already listening, so this load is covered as well: neither choosing the
        // background nor showing another note may count as a change to be saved.
        editor.setBody(bodyOf({para(paLeft, {run(0, "other")})}));
        QCOMPARE(formatter.background(), QColor(255, 255, 200));
        QCOMPARE(editor.viewport()->palette().color(editor.viewport()->backgroundRole()), QColor(255, 255, 200));
        QCOMPARE(changed.count(), 0);
        // The first note is loaded again from its stored form and has to give the same bytes,
        // which it would not if the background had found its way into the note.
        editor.setBody(decodeBody(stored).body);
        QCOMPARE(editor.storeBody(), stored);
    }
};

// Makes the main function with the application object that the editor, the controls and the
// clipboard need. The include after it brings in the meta-object code, necessary because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestFormatting)
#include "test_formatting.moc"
