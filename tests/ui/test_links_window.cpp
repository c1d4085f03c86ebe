/*
 * Writes a small notes file, opens it in the real main window and drives the editor with keys and
 * clicks to make, follow, edit and remove links. The answers to dialogs are queued in m_prompts
 * before the action that asks for them, and what the window asked or said is read from m_log
 * afterwards. Web addresses end in m_opened, because the opener is replaced for the whole run. The
 * results are mostly checked through linksOf(), which turns the note's body into short strings.
 * Each test starts with openNotes(), and the window is destroyed after it.
 */
#include "app/MainForm.h"
#include "contracts/MessageKind.h"
#include "dialogs/ExternalAddress.h"
#include "editor/BridgeLinks.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "notebody/BodyCodec.h"
#include "passes/NoteLinks.h"
#include "ui/PopupDriver.h"
#include "ui/WindowDriver.h"
#include "NotesFileBuilder.h"
#include "TestFiles.h"
#include "ImageBytes.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

using namespace corvanta;
using namespace testing;

namespace {

// Builds a body from plain text and adds `runs` to the end of its first paragraph. A run's
// position in the note therefore starts at the length of `text`: after "go " the first character
// of the run is at 3.
NoteBody textBody(const QString &text, std::vector<TextRun> runs = {})
{
    NoteBody body = NoteBody::fromPlainText(text);
    for (TextRun &run : runs)
        body.paragraphs.front().items.push_back(std::move(run));
    return body;
}

// The text of each stretch of a note that leads somewhere, with where.
QStringList linksOf(const NoteBody &body)
{
    // Gives one entry for each linked run, so a link split into two runs would show as two. A link
    // to a note prints only as "note", since its identity is made while the test runs; which note
    // it leads to is shown by following it.
    QStringList links;
    for (const Paragraph &paragraph : body.paragraphs) {
        for (const BodyItem &item : paragraph.items) {
            const auto *run = std::get_if<TextRun>(&item);
            if (run && run->isLink())
                links << run->text + QStringLiteral(" -> ") +
                        (run->noteLink.isNull() ? run->webLink : QStringLiteral("note"));
        }
    }
    return links;
}

} // namespace

// Links in the real window, made and followed by keys and clicks.
class TestLinksWindow : public QObject, private testing::WindowDriver {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Written again by openNotes() for each test, so that no test sees the notes another one
    // saved.
    QString m_file;
    // Filled by the opener set in initTestCase(), in the order in which addresses are opened.
    QList<QUrl> m_opened;

    // Asks the form each time, because the window is replaced during some tests and a kept pointer
    // would outlive its editor.
    NoteEditor *rve() { return form().rve(); }

    // Book with the pages Page and Plan, and the notebook Archive; Page is shown.
    void openNotes(const NoteBody &page = textBody(QStringLiteral("see the site and the plan")))
    {
        // The second argument is the level in the tree: the notes at 1 belong to the notebook at 0
        // before them, so Archive starts out empty.
        writeFile(m_file,
                  NotesFileBuilder(-1)
                      .notebook("Book", 0)
                      .note("Page", 1, encodeBody(page))
                      .note("Plan", 1, encodeBody(textBody(QStringLiteral("plan text"))))
                      .notebook("Archive", 0)
                      .bytes());
        QVERIFY(openWindow(QStringList{m_file, QStringLiteral("nosplash")}));
        focus(QStringLiteral("Page"));
        // characterCount() includes the final paragraph mark, so one less is the end of the text:
        // for the default 25 characters the count is 26 and the click goes to 25. The click also
        // gives the editor the keyboard focus.
        clickAt(rve()->document()->characterCount() - 1, {});
    }

    // A click on the character at `position` of the shown note.
    void clickAt(int position, Qt::KeyboardModifiers modifiers)
    {
        QTextCursor cursor(rve()->document());
        cursor.setPosition(position);
        // The cursor's rectangle stands at the left edge of the character, on the border with the
        // one before it. Three pixels to the right the point is on the character itself, which
        // matters at the ends of a link.
        const QPoint at = rve()->cursorRect(cursor).center() + QPoint(3, 0);
        // The text area receives its mouse events through the viewport, and cursorRect() is in the
        // viewport's coordinates as well.
        QTest::mouseClick(rve()->viewport(), Qt::LeftButton, modifiers, at);
    }

    // Selects `length` characters from `from` with the keys.
    void selectByKeys(int from, int length)
    {
        // Ctrl+Home drops any selection and gives the count a known start, wherever the caret was.
        QTest::keyClick(rve(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < from; ++i)
            QTest::keyClick(rve(), Qt::Key_Right);
        for (int i = 0; i < length; ++i)
            QTest::keyClick(rve(), Qt::Key_Right, Qt::ShiftModifier);
    }

    // "the plan" of Page made a link to Plan with Ctrl+Shift+K.
    void linkThePlan()
    {
        // In the default text "the plan" fills positions 17 to 24, so tests that follow this link
        // click at 19, well inside it. The caller must have opened that text.
        selectByKeys(17, 8);
        // Queued first, because the choice is asked for and answered while the key press below is
        // still being handled.
        m_prompts->noteAnswers << QStringLiteral("Book / Plan");
        QTest::keyClick(rve(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_log.noteChoices.size(), 1);
        // The note being edited is offered too, and the notebooks are not.
        QCOMPARE(m_log.noteChoices.at(0), QStringList({"Book / Page", "Book / Plan"}));
        QCOMPARE(linksOf(rve()->body()), QStringList({"the plan -> note"}));
    }

    // Right-clicks the character at `position` of the note; the captions of
    // the menu items shown, after choosing the item `choose` (none: the
    // menu is closed).
    QStringList visiblePopupItems(int position, const QString &choose = {})
    {
        QStringList shown;
        QTextCursor cursor(rve()->document());
        cursor.setPosition(position);
        // The lambda runs while the menu is open and fills `shown` by reference; the action it
        // returns is the one to choose.
        answerPopup(rve()->viewport(), rve()->cursorRect(cursor).center() + QPoint(3, 0), [&](QMenu *menu) {
            QAction *chosen = nullptr;
            for (QAction *item : menu->actions()) {
                // The menu can hold commands that are hidden for the place clicked, so only the
                // visible ones count as offered.
                if (item->isVisible() && !item->isSeparator())
                    shown << item->text();
                if (item->text() == choose)
                    chosen = item;
            }
            return chosen;
        });
        return shown;
    }

private slots:
    void initTestCase()
    {
        prepareRun();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("links.qvn"));
        // Takes the place of the real opening of addresses, so no browser or mail program starts
        // during the run. Returning true reports that the address was opened.
        setAddressOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }

    // The opener holds `this`, so it is taken away before the test object goes.
    void cleanupTestCase() { setAddressOpener({}); }

    // Qt Test runs this before each row of a data-driven test as well, and all of them share one
    // object, so addresses from an earlier row must not be counted again.
    void init() { m_opened.clear(); }
    void cleanup() { m_form.reset(); }

    void ctrlKMakesAWebLinkAndCtrlClickOpensIt()
    {
        openNotes();
        selectByKeys(4, 8); // "the site"
        m_prompts->addressAnswers << QStringLiteral("www.example.com/start");
        QTest::keyClick(rve(), Qt::Key_K, Qt::ControlModifier);
        // The dialog opens with an empty address, as the selected words were no link yet.
        QCOMPARE(m_log.linkDialogs, QStringList({QString()}));
        // The missing scheme is filled in with https before the link is stored.
        QCOMPARE(linksOf(rve()->body()), QStringList({"the site -> https://www.example.com/start"}));
        // A plain click only places the caret, so a link's words can still be edited with the
        // mouse; following it takes Ctrl.
        clickAt(6, {});
        QVERIFY(m_opened.isEmpty());
        clickAt(6, Qt::ControlModifier);
        QCOMPARE(m_opened, QList<QUrl>({QUrl(QStringLiteral("https://www.example.com/start"))}));
        // Ctrl+K in the link edits it, opened on its address.
        m_prompts->addressAnswers << QStringLiteral("mailto:me@example.com");
        // Nothing is selected now. The caret stands inside the link after the click, and that is
        // enough for the whole of "the site" to get the new address.
        QTest::keyClick(rve(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(m_log.linkDialogs.last(), QStringLiteral("https://www.example.com/start"));
        QCOMPARE(linksOf(rve()->body()), QStringList({"the site -> mailto:me@example.com"}));
        // Changing the address is an undo step of its own: one Ctrl+Z brings back the earlier
        // address and does not remove the link.
        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(linksOf(rve()->body()), QStringList({"the site -> https://www.example.com/start"}));
        QTest::keyClick(rve(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(linksOf(rve()->body()), QStringList({"the site -> mailto:me@example.com"}));
    }

    void whatIsNoAddressIsRefused()
    {
        openNotes();
        selectByKeys(4, 8);
        m_prompts->addressAnswers << QStringLiteral("not an address");
        QTest::keyClick(rve(), Qt::Key_K, Qt::ControlModifier);
        // The refusal is told in one message, and the selected words stay as they were.
        QCOMPARE(m_log.messages.size(), 1);
        QVERIFY2(m_log.messages.at(0).contains(u"is not a web address"), qPrintable(m_log.messages.at(0)));
        QVERIFY(linksOf(rve()->body()).isEmpty());
    }

    void onlyWebMailAndFileAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        // `answers` are the replies waiting for a question, and `asked` says whether one must
        // come. A file address is the only kind here that asks first; a scheme outside the three
        // kinds is refused without a choice.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("asked");
        QTest::newRow("https") << "https://example.com/" << QList<int>{} << true << false;
        QTest::newRow("mailto") << "mailto:a@example.com" << QList<int>{} << true << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << QList<int>{} << false << false;
        QTest::newRow("a program's scheme") << "ms-settings:display" << QList<int>{} << false << false;
        QTest::newRow("file, agreed") << "file:///tmp/run-me.sh" << QList<int>{mrYes} << true << true;
        QTest::newRow("file, refused") << "file:///tmp/run-me.sh" << QList<int>{mrNo} << false << true;
    }

    void onlyWebMailAndFileAddressesAreOpened()
    {
        QFETCH(QString, address);
        QFETCH(QList<int>, answers);
        QFETCH(bool, opened);
        QFETCH(bool, asked);
        // The address goes straight into the saved note and never passes through the link dialog,
        // so here it is the click itself that has to judge it. "there" starts at 3, and the click
        // at 4 is inside it.
        openNotes(textBody(QStringLiteral("go "), {TextRun{0, QStringLiteral("there"), address}}));
        m_prompts->answers = answers;
        clickAt(4, Qt::ControlModifier);
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_opened.at(0), QUrl(address));
        QCOMPARE(m_log.questions.size(), asked ? 1 : 0);
        // The question must name the file, so that the person can see what would be opened.
        if (asked)
            QVERIFY2(m_log.questions.at(0).contains(u"/tmp/run-me.sh"), qPrintable(m_log.questions.at(0)));
        // A message appears only where the program refuses by itself, as for javascript. After the
        // person's own No there is one question, no message and nothing opened.
        QCOMPARE(m_log.messages.size(), opened || asked ? 0 : 1);
    }

    void aNoteLinkGoesThereAndBackAndSurvivesRenameMoveAndReopen()
    {
        openNotes();
        linkThePlan();
        // Making the link has put an identity into Plan's own Content, although Plan was not
        // opened. The link leads by this and not by the caption or the place in the tree, which is
        // why it outlives the rename and the move below.
        QVERIFY(!noteIdentityOf(node(QStringLiteral("Plan"))->Content).isNull());
        clickAt(19, Qt::ControlModifier);
        QCOMPARE(form().focusedNode(), node(QStringLiteral("Plan")));
        QCOMPARE(rve()->toPlainText(), QStringLiteral("plan text"));
        // The line belongs to the pane and not to one note, so the same pointer serves for Plan
        // and for Page until the window is restarted.
        QLabel *backlinks = form().controller().notePane()->backlinksLine();
        QVERIFY(backlinks->isVisible());
        QCOMPARE(backlinks->text(), QStringLiteral("Linked from: Book / Page"));
        QTest::keyClick(rve(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(form().focusedNode(), node(QStringLiteral("Page")));
        // No note links to Page, so the line hides instead of staying empty.
        QVERIFY(!backlinks->isVisible());

        // Renamed and moved into another notebook, saved, the file opened again.
        form().controller().rename(node(QStringLiteral("Plan")), QStringLiteral("Plan B"));
        // dropFocused() moves the focused note, so Plan B has to be focused first.
        focus(QStringLiteral("Plan B"));
        form().controller().dropFocused(node(QStringLiteral("Archive")), NotebookTreeView::DropPlace::On);
        QCOMPARE(node(QStringLiteral("Plan B"))->parent(), node(QStringLiteral("Archive")));
        QTest::keyClick(form().vst(), Qt::Key_S, Qt::ControlModifier);
        // The save has to be complete here: the restart below queues no answer for a question
        // about unsaved changes.
        QVERIFY(!form().controller().document().isModified());
        QVERIFY(restartWindow(QStringList{m_file, QStringLiteral("nosplash")}));
        focus(QStringLiteral("Page"));
        QCOMPARE(linksOf(rve()->body()), QStringList({"the plan -> note"}));
        clickAt(19, Qt::ControlModifier);
        QCOMPARE(form().focusedNode(), node(QStringLiteral("Plan B")));
        // Fetched again from the new window, since the label used above went with the old one. The
        // line still finds Page after the target's new name and place.
        QCOMPARE(form().controller().notePane()->backlinksLine()->text(), QStringLiteral("Linked from: Book / Page"));
    }

    void makingANoteLinkIsOneUndoStep()
    {
        openNotes();
        linkThePlan();
        // One Ctrl+Z takes the link away and leaves the words; a second step for the text would
        // show in the next check.
        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(linksOf(rve()->body()).isEmpty());
        QCOMPARE(rve()->toPlainText(), QStringLiteral("see the site and the plan"));
        QTest::keyClick(rve(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(linksOf(rve()->body()), QStringList({"the plan -> note"}));
    }

    void aLinkToADeletedNoteSaysSoAndOffersToGo()
    {
        openNotes();
        linkThePlan();
        focus(QStringLiteral("Plan"));
        // Answers the question that deleteNote() asks before it deletes the focused note.
        m_prompts->answers << mrYes;
        form().controller().deleteNote();
        QVERIFY(!node(QStringLiteral("Plan")));
        focus(QStringLiteral("Page"));
        // Deleting Plan does not touch Page, so the link is still there and only the click finds
        // that its note is gone. No keeps the link, and Yes further down removes it but keeps its
        // words.
        m_prompts->answers << mrNo;
        clickAt(19, Qt::ControlModifier);
        QVERIFY2(m_log.questions.last().contains(u"no longer exists"), qPrintable(m_log.questions.last()));
        QCOMPARE(linksOf(rve()->body()), QStringList({"the plan -> note"}));
        m_prompts->answers << mrYes;
        clickAt(19, Qt::ControlModifier);
        QVERIFY(linksOf(rve()->body()).isEmpty());
        QCOMPARE(rve()->toPlainText(), QStringLiteral("see the site and the plan"));
    }

    void backSkipsANoteDeletedSinceAndDoesNothingWithoutHistory()
    {
        openNotes();
        // Nothing has been visited before Page, so Alt+Left must leave the focus where it is.
        QTest::keyClick(rve(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(form().focusedNode(), node(QStringLiteral("Page")));
        linkThePlan();
        clickAt(19, Qt::ControlModifier);
        QCOMPARE(form().focusedNode(), node(QStringLiteral("Plan")));
        focus(QStringLiteral("Page"));
        // Page is where the link was followed from, so deleting it takes away the place that Back
        // would return to from Plan.
        m_prompts->answers << mrYes;
        form().controller().deleteNote();
        focus(QStringLiteral("Plan"));
        QTest::keyClick(rve(), Qt::Key_Left, Qt::AltModifier);
        // With the earlier note gone, Back stays on Plan.
        QCOMPARE(form().focusedNode(), node(QStringLiteral("Plan")));
    }

    void typedAddressesBecomeLinksUnlessTheSettingIsOff()
    {
        openNotes(textBody(QString()));
        // The space at the end matters: the address becomes a link once it is finished, and the
        // space does not become part of it.
        QTest::keyClicks(rve(), QStringLiteral("at www.example.org "));
        QCOMPARE(linksOf(rve()->body()), QStringList({"www.example.org -> https://www.example.org"}));
        // The answer is a function that changes the choices in place, as a person would in the
        // dialog. The log keeps them as they were shown, which is why the check below still finds
        // the setting on.
        m_prompts->settingsAnswers << [](SettingsChoices &choices) { choices.LinkTypedAddresses = false; };
        form().action(QStringLiteral("Settings1"))->trigger();
        QCOMPARE(m_log.settingsShown.size(), 1);
        QVERIFY(m_log.settingsShown.at(0).LinkTypedAddresses);
        QTest::keyClicks(rve(), QStringLiteral("and https://example.com "));
        // Turning the setting off stops new links only; the one made before it stays.
        QCOMPARE(linksOf(rve()->body()), QStringList({"www.example.org -> https://www.example.org"}));
        // Remembered for the next run.
        m_prompts->answers << mrNo; // the changes are not saved
        QVERIFY(restartWindow(QStringList{m_file, QStringLiteral("nosplash")}));
        QVERIFY(!rve()->linksTypedAddresses());
    }

    // The right-click menu offers the link's commands on a link only, and
    // its Remove link and Copy link address work on the link clicked.
    void theRightClickMenuActsOnTheLinkClicked()
    {
        openNotes(textBody(QStringLiteral("go "),
                           {TextRun{0, QStringLiteral("there"), QStringLiteral("https://example.com/x")}}));
        QCOMPARE(visiblePopupItems(1),
                 QStringList({"Cut", "Copy", "Paste", "Bold", "Italic", "Underline", "Left justify", "Centred",
                              "Right justify", "Full justify", "Select all"}));
        // The 11 common commands come first, so mid(11) leaves just those added for a link. The
        // captions are compared with their & marks, and so is the one to choose.
        QCOMPARE(visiblePopupItems(5, "Copy link &address").mid(11),
                 QStringList({"&Edit link...", "&Remove link", "Copy link &address"}));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://example.com/x"));
        // Only the choice matters here, so the list of captions is dropped. The link goes as a
        // whole in one undo step.
        visiblePopupItems(5, "&Remove link");
        QVERIFY(linksOf(rve()->body()).isEmpty());
        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(linksOf(rve()->body()), QStringList({"there -> https://example.com/x"}));
    }

    void theStatusBarShowsTheAddressUnderTheMouse()
    {
        openNotes(textBody(QStringLiteral("go "),
                           {TextRun{0, QStringLiteral("there"), QStringLiteral("https://example.com/x")}}));
        QTextCursor cursor(rve()->document());
        cursor.setPosition(5);
        // Position 5 has characters of "there" on both sides, so the pointer is over the link
        // without a shift to the right.
        QTest::mouseMove(rve()->viewport(), rve()->cursorRect(cursor).center());
        QTRY_COMPARE(status(StatusPanels::Message), QStringLiteral(" https://example.com/x"));
    }

    void theStatusBarNamesTheNoteALinkLeadsTo()
    {
        openNotes();
        linkThePlan();
        QTextCursor cursor(rve()->document());
        cursor.setPosition(19);
        QTest::mouseMove(rve()->viewport(), rve()->cursorRect(cursor).center() + QPoint(3, 0));
        // A link to a note has no address to show, so the bar gives the note's notebook and
        // caption, looked up from its identity.
        QTRY_COMPARE(status(StatusPanels::Message),
                     QStringLiteral(" Link to the note Book / Plan (Ctrl+click to go there)"));
    }

    void thePictureSizeDialogSizesThePictureAtTheCaret()
    {
        NoteBody body = textBody(QStringLiteral("x"));
        // The picture's own size is 20 by 10 and no shown size is given, so the dialog must be
        // opened with an invalid size.
        body.paragraphs.front().items.push_back(Picture{imageBytes(QSize(20, 10), Qt::red, "PNG"), "png"});
        openNotes(body);
        // Puts the caret right after the picture, the last item of the paragraph, as the command
        // works on the picture at the caret.
        QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
        m_prompts->sizeAnswers << QSize(60, 30);
        form().action(QStringLiteral("Picturesize1"))->trigger();
        QCOMPARE(m_log.pictureSizes, QList<QSize>({QSize()}));
        // Kept in a variable because `picture` below points into it.
        const NoteBody sized = rve()->body();
        const auto *picture = std::get_if<Picture>(&sized.paragraphs.front().items.back());
        QVERIFY(picture);
        // The new size is stored beside the picture as the size to show it at.
        QCOMPARE(QSize(picture->shownWidth, picture->shownHeight), QSize(60, 30));
    }
};

QTEST_MAIN(TestLinksWindow)
#include "test_links_window.moc"
