/*
 * Drives the main window through its menus, buttons, keys and dialogs and checks what formatting
 * and inserting do to a note. A new notes file is written before each test, openPage shows its
 * page, and a command is run, often on a selection. looksOf turns the resulting body into text
 * lines for comparison, in some tests straight from the editor and in the table of commands after
 * saveAndReopen has read the file back. Dialog answers are queued in m_prompts before the command
 * that asks, and m_log holds the messages and dialogs that followed.
 */
#include "app/MainForm.h"
#include "editor/Insertions.h"
#include "editor/NoteEditor.h"
#include "notebody/BodyCodec.h"
#include "ui/WindowDriver.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/ImageList.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QSpinBox>
#include <QWheelEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace corvanta;
using namespace testing;

namespace {

// "Book" holding the note page "Page", whose text is "alpha beta gamma".
QByteArray pageFile(const NoteBody &page)
{
    return NotesFileBuilder(-1).notebook("Book", 0).note("Page", 1, encodeBody(page)).bytes();
}

// The tests rely on character positions in this text: "beta" runs from 6 to 10 and the text ends
// at 16. The spaces stay with "alpha " and " gamma" when "beta" is split off.
NoteBody plainPage()
{
    return NoteBody::fromPlainText(QStringLiteral("alpha beta gamma"));
}

// A note's paragraphs by their looks: each run's text with its flags, size
// and colour, each separator with its width and colour.
QStringList looksOf(const NoteBody &body)
{
    // Text style numbers do not appear in the result, so the same look stored under another number
    // compares equal. Neighbouring runs are not joined, so a needless split shows up as a
    // difference. A bold "beta" gives 0: 'alpha '(10 #000000) 'beta'(B 10 #000000) ' gamma'(10
    // #000000).
    QStringList lines;
    for (const Paragraph &paragraph : body.paragraphs) {
        QStringList items;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *run = std::get_if<TextRun>(&item)) {
                const TextStyle &s = body.styles.at(run->style);
                QString flags =
                    QString(s.has(ffBold) ? "B" : "") + (s.has(ffItalic) ? "I" : "") + (s.has(ffUnderline) ? "U" : "");
                // The space belongs to the flags, so a run without them prints as (10 #000000),
                // the form that Plain holds.
                if (!flags.isEmpty())
                    flags += u' ';
                items << QStringLiteral("'%1'(%2%3 %4)").arg(run->text, flags).arg(s.Size).arg(s.Color.name());
            } else if (const auto *line = std::get_if<SeparatorLine>(&item)) {
                items << QStringLiteral("<line %1 %2>").arg(line->width).arg(line->color.name());
            } else if (const auto *picture = std::get_if<Picture>(&item)) {
                // Only the format is printed; a change in the picture's size or bytes would not
                // show in a comparison.
                items << QStringLiteral("<picture %1>").arg(QString::fromLatin1(picture->format));
            }
        }
        // The paragraph style number leads the line: 0 for the untouched page, 1 once it is
        // centred, 2 once it is right-justified.
        lines << QStringLiteral("%1: %2").arg(paragraph.paraStyle).arg(items.join(u' '));
    }
    return lines;
}

QByteArray pngFile()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QString Plain = QStringLiteral("(10 #000000)");

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so a row starts with a new
// file and without a window from the row before.
class TestFormattingWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

    // Asked from the form on each call, because some tests replace the window and an editor
    // pointer kept from before would dangle.
    NoteEditor *rve() { return form().rve(); }

    void openPage() { openPageOf(m_file); }

    void selectText(int from, int to)
    {
        QTextCursor cursor = rve()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        rve()->setTextCursor(cursor);
    }

    void trigger(const char *name)
    {
        // A disabled action ignores trigger() silently, so the check turns that into a failure
        // naming the action. QVERIFY2 returns from this helper alone; the calling test carries on
        // with the failure recorded.
        QAction *action = form().action(QString::fromLatin1(name));
        QVERIFY2(action && action->isEnabled(), name);
        action->trigger();
    }

    // Saves, closes the window and shows the page again in a new one.
    NoteBody saveAndReopen()
    {
        // Saving has to leave the document unmodified; otherwise a default body comes back and
        // nothing is reopened. The old window is destroyed before the new one loads, so the body
        // returned was read from the file, not kept in memory.
        form().action(QStringLiteral("Save1"))->trigger();
        if (form().controller().document().isModified())
            return NoteBody{};
        m_form.reset();
        openPage();
        return rve()->body();
    }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("notes.qvn"));
    }

    // Runs before each data row too, so whatever an earlier row saved into m_file is overwritten.
    void init() { writeFile(m_file, pageFile(plainPage())); }

    void cleanup() { m_form.reset(); }

    // The dark theme darkens the window but not the note's page, and the
    // toolbar pictures' ink turns light; following the system brings the
    // system's look back.
    void theDarkThemeKeepsThePageAndLightensThePictures()
    {
        openPage();
        const QPalette before = QApplication::palette();
        // Finds the darkest nearly opaque pixel of the Bold picture. Pixels with an alpha of 200
        // or less are passed over, so faint edges do not count; with no opaque pixel the result
        // stays 255.
        const auto darkestInk = [] {
            const QImage image = imageList1(PictureIndex::Bold).pixmap(16, 16).toImage();
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 200)
                        darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
            return darkest;
        };
        const int lightInk = darkestInk();
        trigger("Themedark1");
        QVERIFY(form().action("Themedark1")->isChecked());
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
        // The editor's own palette is read here, since the application's palette has just turned
        // dark.
        QCOMPARE(rve()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(rve()->palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY2(darkestInk() > lightInk + 80, qPrintable(QStringLiteral("%1, %2").arg(darkestInk()).arg(lightInk)));
        trigger("Themesystem1");
        QCOMPARE(QApplication::palette(), before);
        QCOMPARE(darkestInk(), lightInk);
    }

    // Zoom draws the note larger or smaller by keys, the wheel and the View
    // menu; the note keeps its stored sizes.
    void zoomChangesOnlyWhatIsShown()
    {
        openPage();
        const QByteArray stored = rve()->storeBody();
        const int normalHeight = rve()->cursorRect().height();
        // The zoom goes 100, 110, 125, then back by the wheel to 110 and by two presses of
        // Ctrl+Minus to 100 and 90. Equal and Plus both enlarge.
        QTest::keyClick(rve(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(rve()->zoom(), 110);
        const int zoomedHeight = rve()->cursorRect().height();
        QVERIFY(zoomedHeight > normalHeight);
        // Each step is laid out again, not only the first away from 100%.
        QTest::keyClick(rve(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(rve()->zoom(), 125);
        QVERIFY(rve()->cursorRect().height() > zoomedHeight);
        QCOMPARE(rve()->storeBody(), stored);
        QCOMPARE(form().findChild<QSpinBox *>()->value(), 10);

        // One wheel notch towards the user: an angle of -120 with Ctrl held. sendEvent delivers it
        // before returning, so the event can live on the stack and the zoom be read at once.
        QWheelEvent down(QPointF(20, 20), rve()->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(rve()->viewport(), &down);
        QCOMPARE(rve()->zoom(), 110);
        QTest::keyClick(rve(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(rve(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(rve()->zoom(), 90);
        trigger("Normalsize1");
        QCOMPARE(rve()->zoom(), 100);
        QCOMPARE(rve()->cursorRect().height(), normalHeight);
        QVERIFY(!form().controller().document().isModified());
    }

    // "beta" is selected; each way of formatting it survives a save and a
    // reopen, and the rest of the note is untouched.
    void formattingSurvivesSaveAndReopen_data()
    {
        // The number picks the case of the switch in the test below, so a new row needs a case
        // with the same number. expected holds the lines looksOf gives after the reopen.
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("expected");
        const QString alpha = "'alpha '" + Plain, gamma = "' gamma'" + Plain;
        QTest::newRow("Ctrl+B") << 0 << QStringList{"0: " + alpha + " 'beta'(B 10 #000000) " + gamma};
        QTest::newRow("Bold button") << 1 << QStringList{"0: " + alpha + " 'beta'(B 10 #000000) " + gamma};
        QTest::newRow("Bold popup item") << 2 << QStringList{"0: " + alpha + " 'beta'(B 10 #000000) " + gamma};
        // Bold put on and taken off has to leave one run again, not three that look alike.
        QTest::newRow("Ctrl+B, then the Bold button") << 3 << QStringList{"0: 'alpha beta gamma'" + Plain};
        QTest::newRow("Ctrl+I and Ctrl+U") << 4 << QStringList{"0: " + alpha + " 'beta'(IU 10 #000000) " + gamma};
        QTest::newRow("size typed") << 5 << QStringList{"0: " + alpha + " 'beta'(14 #000000) " + gamma};
        QTest::newRow("size below the range") << 6 << QStringList{"0: " + alpha + " 'beta'(4 #000000) " + gamma};
        QTest::newRow("colour drop-down") << 7 << QStringList{"0: " + alpha + " 'beta'(10 #ff0000) " + gamma};
        QTest::newRow("font colour dialog") << 8 << QStringList{"0: " + alpha + " 'beta'(10 #008000) " + gamma};
        // looksOf does not print the font's name, so this row checks bold and size 20, and that
        // the colour stays black although the answer carries an invalid QColor.
        QTest::newRow("font dialog") << 9 << QStringList{"0: " + alpha + " 'beta'(B 20 #000000) " + gamma};
        // Alignment belongs to the whole paragraph, so the selected "beta" is not split off and
        // only the leading number changes.
        QTest::newRow("centred button") << 10 << QStringList{"1: 'alpha beta gamma'" + Plain};
        QTest::newRow("right justify popup item") << 11 << QStringList{"2: 'alpha beta gamma'" + Plain};
        // Inserting replaces the selection: here and in the rows below, "beta" is gone from the
        // result.
        QTest::newRow("picture") << 12 << QStringList{"0: " + alpha + " <picture png> " + gamma};
        // A line gets a paragraph of its own, which parts the text before it from the text after
        // it.
        QTest::newRow("thin line from the menu")
            << 13 << QStringList{"0: " + alpha, "0: <line 1 #808080>", "0: " + gamma};
        QTest::newRow("medium line from the line menu")
            << 14 << QStringList{"0: " + alpha, "0: <line 3 #808080>", "0: " + gamma};
        QTest::newRow("thick line from the toolbar drop-down")
            << 15 << QStringList{"0: " + alpha, "0: <line 6 #808080>", "0: " + gamma};
        QTest::newRow("date and time, F7") << 16 << QStringList{"0: 'alpha 21:05:07 14/03/2024 gamma'" + Plain};
    }
    void formattingSurvivesSaveAndReopen()
    {
        QFETCH(int, command);
        QFETCH(QStringList, expected);
        openPage();
        // A check that fails inside a helper returns from the helper only, so the test has to stop
        // itself before it uses a window that may be missing.
        if (QTest::currentTestFailed())
            return;
        selectText(6, 10);
        switch (command) {
        case 0:
            QTest::keyClick(rve(), Qt::Key_B, Qt::ControlModifier);
            break;
        case 1:
            clickButton("btnBold");
            break;
        case 2:
            trigger("Bold1");
            break;
        case 3:
            QTest::keyClick(rve(), Qt::Key_B, Qt::ControlModifier);
            QVERIFY(form().action(QStringLiteral("btnBold"))->isChecked());
            clickButton("btnBold");
            QVERIFY(!form().action(QStringLiteral("btnBold"))->isChecked());
            break;
        case 4:
            QTest::keyClick(rve(), Qt::Key_I, Qt::ControlModifier);
            QTest::keyClick(rve(), Qt::Key_U, Qt::ControlModifier);
            QVERIFY(form().action(QStringLiteral("Italic1"))->isChecked());
            QVERIFY(form().action(QStringLiteral("btnUnderline"))->isChecked());
            break;
        case 5:
        case 6: {
            QSpinBox *box = form().sizeBox();
            box->setFocus();
            // Without this selection the digits would join the 10 already shown. Enter ends the
            // typing: 14 stays as it is, while 3 lies below the range and becomes 4.
            box->findChild<QLineEdit *>()->selectAll();
            QTest::keyClicks(box, command == 5 ? "14" : "3");
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(box->value(), command == 5 ? 14 : 4);
            break;
        }
        case 7:
            form().colourButton()->setColour(QColor(255, 0, 0));
            break;
        case 8:
            // Queued before the trigger, because the dialog is asked for and answered while
            // trigger runs.
            m_prompts->colourAnswers << QColor(0, 128, 0);
            trigger("Fontcolour1");
            break;
        case 9:
            m_prompts->fontAnswers << FontValues{QStringLiteral("Verdana"), 20, ffBold, 1, QColor()};
            trigger("Changefont1");
            break;
        case 10:
            clickButton("btnCenter");
            break;
        case 11:
            trigger("Rightjustify1");
            break;
        case 12:
            writeFile(m_dir.filePath(QStringLiteral("p.png")), pngFile());
            m_prompts->openAnswers << m_dir.filePath(QStringLiteral("p.png"));
            trigger("Insertanimage1");
            break;
        case 13:
            trigger("Thinline1");
            break;
        case 14:
            trigger("Mediumline2");
            break;
        case 15: {
            // The toolbar button drops the line menu below itself; nothing is
            // inserted until a line is chosen from it.
            auto *menu = form().findChild<QMenu *>(QStringLiteral("PopupMenu3"));
            // The timer is set before the click, because an open menu can hold the click in an
            // event loop of its own, and the zero timeout then fires inside that loop. The third
            // entry is the thick line, width 6. trigger() does not close the menu as a mouse click
            // would, so close() follows.
            QTimer::singleShot(0, menu, [this, menu] {
                QVERIFY(menu->isVisible());
                QVERIFY(!form().controller().document().isModified());
                menu->actions().at(2)->trigger();
                menu->close();
            });
            clickButton("ToolButton11");
            break;
        }
        case 16:
            // A fixed clock and locale give the same text on any day and machine: 21:05:07
            // 14/03/2024.
            form().insertions().setClock([] { return QDateTime(QDate(2024, 3, 14), QTime(21, 5, 7)); });
            form().insertions().setLocale(QLocale(QStringLiteral("en_GB")));
            QTest::keyClick(rve(), Qt::Key_F7);
            break;
        }
        // This holds even for the row that puts bold on and takes it off: the look is the old one,
        // yet the document counts as modified.
        QVERIFY(form().controller().document().isModified());
        QCOMPARE(looksOf(saveAndReopen()), expected);
    }

    // "Insert an image" refuses a picture that would make the note too large
    // to be saved, before reading it: a PNG followed by a hole up to
    // 2.2 GB (the file costs no disk, and reading it would take 2.2 GB),
    // and, in a note nearly full (the limit made small), the second copy of
    // a picture that fitted once.
    void pictureThatWouldOverfillTheNoteIsRefused()
    {
        openPage();
        const QString huge = m_dir.filePath(QStringLiteral("huge.png"));
        writeFile(huge, pngFile());
        // 2,200,000,000 is above 2,147,483,647, the largest signed 32-bit number, so a size
        // squeezed into 32 bits would come out wrong. The file still begins as a real PNG, so the
        // refusal is about size, not format.
        QVERIFY(QFile::resize(huge, 2'200'000'000));
        const QString small = m_dir.filePath(QStringLiteral("small.png"));
        writeFile(small, pngFile());

        m_prompts->openAnswers << huge;
        trigger("Insertanimage1");
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.last().contains(QStringLiteral("is too large to insert")),
                 qPrintable(m_log.messages.last()));
        QVERIFY(!form().controller().document().isModified());

        // The limit leaves room for one more picture plus 100 bytes for what the encoding adds
        // around it. After the first copy fewer than 100 bytes remain, too few for the second.
        form().insertions().setNoteLimit(encodedBodySize(rve()->body()) + pngFile().size() + 100);
        m_prompts->openAnswers << small << small;
        trigger("Insertanimage1");
        // Still the one message about the huge file: the first small copy went in without any.
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY(form().controller().document().isModified());
        trigger("Insertanimage1");
        QCOMPARE(m_log.messages.size(), 2);
        for (const QString &part : {QDir::toNativeSeparators(small), QStringLiteral("this note can still hold"),
                                    QStringLiteral("Nothing was inserted.")})
            QVERIFY2(m_log.messages.last().contains(part), qPrintable(m_log.messages.last()));
        int pictures = 0;
        for (const Paragraph &paragraph : rve()->body().paragraphs)
            pictures += int(std::count_if(paragraph.items.begin(), paragraph.items.end(),
                                          [](const BodyItem &item) { return std::holds_alternative<Picture>(item); }));
        QCOMPARE(pictures, 1);
    }

    // "Insert an image" starts in the notes file's folder, then in the
    // folder of the last picture chosen; a cancelled dialog changes nothing.
    void pictureDialogStartsInTheLastPictureFolder()
    {
        openPage();
        const QString pictures = m_dir.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(pictures));
        writeFile(pictures + QStringLiteral("/p.png"), pngFile());
        // One answer per trigger: cancelled, p.png, cancelled. The first cancel leaves the folder
        // alone, so the second dialog still starts beside the notes file; the third starts where
        // p.png was chosen.
        m_prompts->openAnswers << QString() << pictures + QStringLiteral("/p.png") << QString();
        for (int i = 0; i < 3; ++i)
            trigger("Insertanimage1");
        QCOMPARE(m_log.openDialogs.size(), 3);
        const QString notesFolder = QFileInfo(m_file).absolutePath();
        QCOMPARE(m_log.openDialogs[0].folder, notesFolder);
        QCOMPARE(m_log.openDialogs[1].folder, notesFolder);
        QCOMPARE(m_log.openDialogs[2].folder, pictures);
        QCOMPARE(m_log.messages, QStringList());
    }

    // A picture that cannot be inserted is told in whole sentences: the
    // file and why, then that nothing was inserted.
    void aBadPictureIsToldInSentences_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a picture") << QByteArray("just text") << "is not a picture";
        // The first 60 bytes keep the PNG signature and header, 8 and 25 bytes, so the file is
        // still recognised as a picture, but its end is missing.
        QTest::newRow("damaged") << pngFile().left(60) << "could not be read as a picture";
    }
    void aBadPictureIsToldInSentences()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        openPage();
        const QString bad = m_dir.filePath(QStringLiteral("bad.png"));
        writeFile(bad, bytes);
        m_prompts->openAnswers << bad;
        trigger("Insertanimage1");
        QCOMPARE(m_log.messages.size(), 1);
        const QStringList paragraphs = m_log.messages[0].split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 2);
        QVERIFY2(paragraphs[0].startsWith(QDir::toNativeSeparators(bad) + u' ' + reason), qPrintable(paragraphs[0]));
        // One full stop exactly: a reason that brings its own must not be given another.
        QVERIFY2(paragraphs[0].endsWith(u'.') && !paragraphs[0].endsWith(QStringLiteral("..")),
                 qPrintable(paragraphs[0]));
        QCOMPARE(paragraphs[1], QStringLiteral("Nothing was inserted."));
        QVERIFY(!form().controller().document().isModified());
    }

    // Typing 999 into the size box applies 9, then 99, then 400, which the
    // box then shows.
    void sizeBoxStopsAt400()
    {
        openPage();
        selectText(6, 10);
        QSpinBox *box = form().sizeBox();
        box->setFocus();
        box->findChild<QLineEdit *>()->selectAll();
        QStringList applied;
        // Enter is not pressed: a digit applies to the selection as it is typed, so the looks are
        // taken after each.
        for (const char *digit : {"9", "9", "9"}) {
            QTest::keyClicks(box, digit);
            applied << looksOf(rve()->body()).join(u'|');
        }
        QCOMPARE(box->value(), 400);
        QCOMPARE(applied,
                 (QStringList{"0: 'alpha '" + Plain + " 'beta'(9 #000000) ' gamma'" + Plain,
                              "0: 'alpha '" + Plain + " 'beta'(99 #000000) ' gamma'" + Plain,
                              "0: 'alpha '" + Plain + " 'beta'(400 #000000) ' gamma'" + Plain}));
        // Sizes 9, 99 and 400: three new entries, no more.
        QCOMPARE(rve()->textStyles().count(), 9);
    }

    // An emptied size box counts as 0 once the typing is done (Enter, or
    // the focus moving on): it shows 4 and the selection gets size 4,
    // rather than the box going back to the size it showed.
    void emptiedSizeBoxAppliesTheSmallestSize_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void emptiedSizeBoxAppliesTheSmallestSize()
    {
        QFETCH(int, key);
        openPage();
        selectText(6, 10);
        QSpinBox *box = form().sizeBox();
        box->setFocus();
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Shows that the box is really empty before the key goes in, so the 4 below cannot come
        // from leftover text.
        QCOMPARE(box->findChild<QLineEdit *>()->text(), QString());
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(box->value(), 4);
        QCOMPARE(looksOf(rve()->body()).join(u'|'), "0: 'alpha '" + Plain + " 'beta'(4 #000000) ' gamma'" + Plain);
    }

    // Choosing the colour the drop-down shows applies nothing; the drop-down
    // follows the caret without formatting anything.
    void colourDropDownShowsTheCaretColour()
    {
        const TextStyle red = [] {
            TextStyle s = TextStyleSheet::initial().at(0);
            s.Color = QColor(255, 0, 0);
            return s;
        }();
        NoteBody page = plainPage();
        // The sheet starts with styles 0 to 5, so the appended one is number 6, which the new run
        // refers to. The text becomes "alpha beta gamma red", where 17 to 19 lies inside "red".
        page.styles.append(red);
        page.paragraphs[0].items.push_back(TextRun{6, QStringLiteral(" red")});
        writeFile(m_file, pageFile(page));
        openPage();
        selectText(17, 19);
        QCOMPARE(form().colourButton()->colour(), QColor(255, 0, 0));
        selectText(6, 10);
        QCOMPARE(form().colourButton()->colour(), QColor(0, 0, 0));
        form().colourButton()->setColour(QColor(0, 0, 0));
        QVERIFY(!form().controller().document().isModified());
        // Six styles and the appended red make 7; an eighth would mean that setting the colour
        // already shown had formatted the selection.
        QCOMPARE(rve()->textStyles().count(), 7);
    }

    // After New or Open the controls show the caret's style of the note
    // shown, not what the previous document left in them.
    void controlsFollowNewAndOpen()
    {
        const TextStyle loud = [] {
            TextStyle s = TextStyleSheet::initial().at(0);
            s.Style = ffBold | ffUnderline;
            s.Size = 20;
            s.Color = QColor(0, 0, 255);
            return s;
        }();
        NoteBody page;
        page.styles.append(loud);
        page.paragraphs.push_back(Paragraph{paRight, {TextRun{6, QStringLiteral("loud")}}});
        writeFile(m_file, pageFile(page));
        // Puts the five controls into one list, so a comparison covers them together. form() is
        // asked anew on each call.
        const auto controls = [this] {
            return QStringList{form().action(QStringLiteral("Bold1"))->isChecked() ? "bold" : "plain",
                               form().action(QStringLiteral("btnUnderline"))->isChecked() ? "underlined" : "-",
                               QString::number(form().sizeBox()->value()), form().colourButton()->colour().name(),
                               form().action(QStringLiteral("btnRight"))->isChecked() ? "right" : "left"};
        };
        openPage();
        QCOMPARE(controls(), (QStringList{"bold", "underlined", "20", "#0000ff", "right"}));
        // The default look differs from the loud one in all five values, so a control that kept
        // its old state after New would be noticed.
        trigger("NewCorvantaFile1");
        QCOMPARE(controls(), (QStringList{"plain", "-", "10", "#000000", "left"}));
        m_prompts->openAnswers << m_file;
        trigger("OpenaCorvantafile1");
        focus(QStringLiteral("Page"));
        QCOMPARE(controls(), (QStringList{"bold", "underlined", "20", "#0000ff", "right"}));
    }

    // The background colour stays for every note of the session and is
    // stored nowhere.
    void backgroundColourIsForTheSession()
    {
        openPage();
        m_prompts->colourAnswers << QColor(255, 255, 204);
        QTest::mouseClick(rve()->viewport(), Qt::LeftButton); // the command needs the editor's focus
        trigger("Notesbackgroundcolour1");
        QVERIFY(!form().controller().document().isModified());
        // Leaving the note and coming back shows it again, so the colour has to outlast the first
        // display.
        focus(QStringLiteral("Book"));
        focus(QStringLiteral("Page"));
        QCOMPARE(rve()->palette().color(QPalette::Base), QColor(255, 255, 204));
        QCOMPARE(rve()->textStyles().count(), 6);
        // The new window opens in the same process, so a colour kept anywhere that outlives the
        // window would be caught.
        m_form.reset();
        openPage();
        QVERIFY(rve()->palette().color(QPalette::Base) != QColor(255, 255, 204));
    }

    // The picture and text file commands are in the Format menu.
    void insertCommandsAreShown()
    {
        openPage();
        QStringList shown;
        // The third menu of the bar is Format. Hidden actions are left out, so a command that
        // exists but is not shown fails the test.
        for (QAction *item : form().menuBar()->actions().at(2)->menu()->actions())
            if (item->isVisible())
                shown << item->text();
        QVERIFY(shown.contains(QStringLiteral("Insert an image")));
        QVERIFY(shown.contains(QStringLiteral("Insert a text file")));
    }
};

QTEST_MAIN(TestFormattingWindow)
#include "test_formatting_window.moc"
