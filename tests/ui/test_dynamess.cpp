/*
 * Checks the message dialog TDynaMess and the blocking functions that ask a question with it. Some
 * tests call prepare() on a local dialog and look up its child widgets by object name. Others call
 * ShowDynaMessYesNo or ShowDynaMessYesNoCancel, which block until answered, so whenAsked() must
 * queue the step that inspects and answers the dialog before the call is made. Such steps copy
 * what they see into locals, and the test compares those once the call has returned. Tests of
 * drawn text render a widget to an image and measure it with inkOf(). The help topic handler is
 * state shared between tests and is reset after each one.
 */
#include "dialogs/DynaMess.h"
#include "dialogs/HelpRouting.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace corvanta;

// Lets a TMessKind travel through QVariant, which the "kind" column and its QFETCH in kinds()
// depend on.
Q_DECLARE_METATYPE(corvanta::TMessKind)

namespace {

// Handed to prepare() and the asking functions as it stands; the help test expects the handler to
// receive exactly this string.
const QString Topic = QStringLiteral("/opt/corvanta/help.chm::/Application Dialog Messages/Deleting note.htm");

QPushButton *button(QWidget *dialog, const char *name)
{
    // Searches the whole child tree by object name and gives null when nothing matches, so
    // renaming a button in the dialog breaks the tests here even if its caption is unchanged.
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// The names of the answer buttons a person can see, left to right, with their
// left edges.
QList<QPair<QString, int>> visibleAnswers(QWidget *dialog)
{
    // Holds caption and left edge as pairs, so one comparison covers which buttons show, their
    // wording and their places.
    QList<QPair<QString, int>> answers;
    // The order of the names does not matter because the result is sorted by position.
    // "OtherAnswer" is not looked up, so a fourth button never appears in this list.
    for (const char *name : {"Button2", "MMButton1", "Button3"}) {
        QPushButton *b = button(dialog, name);
        // isVisibleTo() tells whether the button would show if the dialog did, so this also works
        // on a dialog that was prepared but not shown; isVisible() would be false there.
        if (b && b->isVisibleTo(dialog))
            answers.append({b->text(), b->x()});
    }
    std::sort(answers.begin(), answers.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    return answers;
}

// Runs `step` on the question as soon as it is up. A safety timer closes any
// question that is still open much later, so a broken test fails instead of
// hanging in exec().
void whenAsked(std::function<void(TDynaMess *)> step)
{
    // A zero timer fires once an event loop runs, here the one inside the modal call that follows.
    // The step is copied into the timer, but what it captures by reference must outlive that call,
    // which holds for locals of the calling test.
    QTimer::singleShot(0, [step] {
        auto *dialog = qobject_cast<TDynaMess *>(QApplication::activeModalWidget());
        // A failure here returns from the lambda only. The step is skipped, and the modal call
        // then ends through the safety timer below.
        QVERIFY2(dialog, "no message dialog is up");
        step(dialog);
    });
    QTimer::singleShot(5000, [] {
        // Closing with -1 gives the caller a value that differs from the answers 6, 7 and 2 the
        // tests expect, so the comparison after the call fails.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<TDynaMess *>(w); dialog && dialog->isVisible())
                dialog->done(-1);
    });
}

using Asker = int (*)(TMessKind, const QString &, const QString &, QWidget *);

// Where ink is in a rendering: the rows that hold anything other than the
// background, grouped into text lines.
struct Ink {
    // -1 means that no ink was found; all positions are pixel indexes, inclusive at both ends.
    int top = -1, bottom = -1, right = -1, lines = 0;
};

Ink inkOf(const QImage &image)
{
    // The top left pixel stands for the background, so the rendering must have nothing drawn in
    // that corner.
    const QRgb background = image.pixel(0, 0);
    Ink ink;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool rowHasInk = false;
        for (int x = 0; x < image.width(); ++x) {
            // Only a clear difference in grey counts, which leaves out faint smoothing at the
            // edges of letters. On a background of 255, a pixel of 190 differs by 65 and is ink,
            // while one of 200 differs by 55 and is not.
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 60) {
                rowHasInk = true;
                // Kept as a maximum over all rows, since the widest line may be any of them.
                ink.right = std::max(ink.right, x);
            }
        }
        if (rowHasInk) {
            if (ink.top < 0)
                ink.top = y;
            // Overwritten by every inked row, so the last one found remains.
            ink.bottom = y;
            if (!inLine)
                ++ink.lines;
        }
        // Remembers this row for the next one; without it every inked row would count as a line of
        // its own.
        inLine = rowHasInk;
    }
    return ink;
}

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the slot
// of the same name without that ending. Both names have to change together.
class TestDynaMess : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and every data row, also after a failed one. The help test installs a
    // handler that refers to a local list, which must not stay installed once that list is gone.
    void cleanup() { setHelpTopicHandler({}); }

    void designedGeometry_data()
    {
        // The name column is the object name given to findChild(), and the rectangle is relative
        // to the widget's own parent. MessageLabel therefore sits at 0,0 inside MessageArea,
        // though it appears at 24,64 in the dialog.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("head band") << "Panel1" << QRect(-2, 5, 397, 50);
        QTest::newRow("large label") << "LargeLabel" << QRect(76, 4, 261, 33);
        QTest::newRow("picture") << "ImageQuestion" << QRect(0, 0, 76, 46);
        QTest::newRow("message") << "MessageArea" << QRect(24, 64, 357, 98);
        QTest::newRow("message text") << "MessageLabel" << QRect(0, 0, 357, 98);
        // The rule starts left of the dialog and ends right of it: from -7 with a width of 407 it
        // reaches 400 in a dialog 393 wide, so neither end is seen.
        QTest::newRow("rule") << "RzBorder1" << QRect(-7, 170, 407, 7);
        QTest::newRow("bottom band") << "Shape1" << QRect(0, 179, 393, 37);
        QTest::newRow("help") << "MMButton4" << QRect(7, 185, 24, 24);
    }
    void designedGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        TDynaMess dialog;
        // The dialog is never shown here, so prepare() alone must have put every widget in its
        // place.
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, true);
        QWidget *widget = dialog.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(dialog.size(), QSize(393, 216));
        // Equal limits mean the user cannot resize the dialog, which the fixed positions rely on.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }

    // A dialog window with a title and only a close box: on X11 a window that
    // names no box at all is given every one, minimise and maximise included.
    void windowIsADialogWithOnlyACloseBox()
    {
        TDynaMess dialog;
        const Qt::WindowFlags flags = dialog.windowFlags();
        // Compared for equality because Qt::Dialog shares its Window bit with other window types,
        // so a plain bit test would accept those too.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // The mask joins the minimise, maximise and stay-on-top bits, and the check fails if even
        // one of them is set.
        QVERIFY(!(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowStaysOnTopHint)));
        QCOMPARE(dialog.font().family(), QStringLiteral("Verdana"));
        QCOMPARE(dialog.font().pointSize(), 8);
    }

    // Asked over a window, the question is modal to that window and its
    // transient child, so a window manager keeps the two together.
    void questionBelongsToTheAskingWindow_data()
    {
        QTest::addColumn<bool>("passParent");
        QTest::newRow("window given") << true;
        QTest::newRow("no window given: the active one") << false;
    }
    void questionBelongsToTheAskingWindow()
    {
        QFETCH(bool, passParent);
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        // The row without a parent relies on the owner being the active window at the moment the
        // question is asked.
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        Qt::WindowModality modality = Qt::NonModal;
        QWindow *transientParent = nullptr;
        QWidget *parent = nullptr;
        // Everything is read inside the step, while the dialog is up; the test holds no pointer to
        // it after the call returns.
        whenAsked([&](TDynaMess *dialog) {
            modality = dialog->windowModality();
            parent = dialog->parentWidget();
            // A widget has no window handle until its native window exists, so the handle is
            // checked before use; a missing one leaves null and fails the later comparison.
            transientParent = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
            QTest::mouseClick(button(dialog, "Button2"), Qt::LeftButton);
        });
        // Both rows expect the same owner, whether it is passed in or found as the active window.
        QCOMPARE(ShowDynaMessYesNo(mkConfirmation, QStringLiteral("Text"), Topic, passParent ? &owner : nullptr), 6);
        QCOMPARE(modality, Qt::WindowModal);
        QCOMPARE(parent, &owner);
        QCOMPARE(transientParent, owner.windowHandle());
    }

    // The question opens over the middle of the window that asks it, not
    // somewhere else on the screen; beside the screen's edge it stays whole
    // on the screen.
    void questionOpensOverItsWindow_data()
    {
        QTest::addColumn<QPoint>("ownerAt");
        QTest::newRow("window to the right") << QPoint(420, 300);
        // Here centring alone would leave the screen: leaving frames aside, the owner's centre is
        // 179,119, and a dialog of 393 by 216 centred there would start at -17,11. Its left edge
        // has to be moved back onto the screen.
        QTest::newRow("window at the top left") << QPoint(0, 0);
    }
    void questionOpensOverItsWindow()
    {
        QFETCH(QPoint, ownerAt);
        QWidget owner;
        owner.setGeometry(QRect(ownerAt, QSize(360, 240)));
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        QRect shown;
        QRect screen;
        whenAsked([&](TDynaMess *dialog) {
            // The frame is included, so the title bar and borders also have to fit on the screen.
            // It is read before the click closes the dialog.
            shown = dialog->frameGeometry();
            screen = dialog->screen()->availableGeometry();
            QTest::mouseClick(button(dialog, "Button2"), Qt::LeftButton);
        });
        QCOMPARE(ShowDynaMessYesNo(mkConfirmation, QStringLiteral("Text"), Topic, &owner), 6);
        QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
        const QPoint centre = owner.frameGeometry().center();
        // Half the dialog's size back from the owner's centre. Without frames, the owner at
        // 420,300 has its centre at 599,419, so the dialog belongs at 403,311.
        const QRect wanted(centre - QPoint(shown.width() / 2, shown.height() / 2), shown.size());
        // QRect::right() and bottom() are the last pixels inside, hence the + 1 before the size is
        // taken off. std::clamp needs its lower limit not above the upper one, so the dialog must
        // be no larger than the screen.
        const QPoint expected(std::clamp(wanted.x(), screen.left(), screen.right() + 1 - shown.width()),
                              std::clamp(wanted.y(), screen.top(), screen.bottom() + 1 - shown.height()));
        // Within a few pixels: the frame is not known before the dialog is shown.
        QVERIFY2((shown.topLeft() - expected).manhattanLength() <= 8,
                 qPrintable(QStringLiteral("at %1,%2, not %3,%4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }

    // A window manager may minimise a dialog, and the window it belongs to
    // with it, whatever the dialog asks for: the question comes straight
    // back, with its window, and still waits for an answer.
    void aMinimisedQuestionComesBack()
    {
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        bool restored = false;
        whenAsked([&](TDynaMess *dialog) {
            // Both windows are minimised, since the question is of no use to the user if only one
            // of the two returns.
            owner.setWindowState(Qt::WindowMinimized);
            dialog->setWindowState(Qt::WindowMinimized);
            // qWaitFor() keeps events running inside the modal call, so the dialog can react, and
            // gives up after two seconds. The result is only recorded here, so that the click
            // below still ends the call.
            restored = QTest::qWaitFor([&] { return !dialog->isMinimized() && !owner.isMinimized(); }, 2000);
            // Coming back is not enough: the dialog must still be the active modal widget, as a
            // hidden and reshown one might have ended its wait.
            restored = restored && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            QTest::mouseClick(button(dialog, "MMButton1"), Qt::LeftButton);
        });
        QCOMPARE(ShowDynaMessYesNoCancel(mkConfirmation, QStringLiteral("Text"), Topic, &owner), 7);
        QVERIFY(restored);
    }

    // With no focus, no default button and no & shortcut in the captions, the keyboard has no
    // ordinary way to press an answer, so a person typing cannot answer by accident. The key tests
    // further down check the effect.
    void buttonsTakeNoFocusAndNoneIsDefault()
    {
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, true);
        for (const char *name : {"MMButton4", "Button2", "MMButton1", "Button3"}) {
            QPushButton *b = button(&dialog, name);
            QVERIFY2(b, name);
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY2(!b->isDefault() && !b->autoDefault(), name);
            QVERIFY2(!b->text().contains(QLatin1Char('&')), name);
        }
        // The help button is recognised by its picture, so a missing icon resource shows up here.
        QVERIFY(!button(&dialog, "MMButton4")->icon().isNull());
    }

    // The free functions, asked for real: the buttons on the band, the button
    // clicked and what the caller gets back.
    void answers_data()
    {
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("expected");
        // The numbers are what callers compare against: 6 for Yes, 7 for No and 2 for Cancel,
        // whichever of the two functions asked.
        QTest::newRow("yes/no: Yes") << false << "Button2" << 6;
        QTest::newRow("yes/no: No") << false << "MMButton1" << 7;
        QTest::newRow("yes/no/cancel: Yes") << true << "Button2" << 6;
        QTest::newRow("yes/no/cancel: No") << true << "MMButton1" << 7;
        QTest::newRow("yes/no/cancel: Cancel") << true << "Button3" << 2;
    }
    void answers()
    {
        QFETCH(bool, withCancel);
        QFETCH(QString, click);
        QFETCH(int, expected);
        // Places are 88 pixels apart and filled from the right end. Without Cancel, No takes 305
        // and Yes takes 217; with Cancel, both move one place left, to 217 and 129.
        const QList<QPair<QString, int>> band = withCancel
            ? QList<QPair<QString, int>>{{"Yes", 129}, {"No", 217}, {"Cancel", 305}}
            : QList<QPair<QString, int>>{{"Yes", 217}, {"No", 305}};
        QList<QPair<QString, int>> seen;
        QString seenCaption;
        whenAsked([&](TDynaMess *dialog) {
            // Recorded before the click, because the click closes the dialog and ends the call.
            seen = visibleAnswers(dialog);
            seenCaption = dialog->windowTitle();
            QTest::mouseClick(dialog->findChild<QPushButton *>(click), Qt::LeftButton);
        });
        // Both functions share one signature, so a single pointer serves all rows.
        const Asker ask = withCancel ? ShowDynaMessYesNoCancel : ShowDynaMessYesNo;
        QCOMPARE(
            ask(mkConfirmation, QStringLiteral("Are you sure you want to delete the note, Shopping"), Topic, nullptr),
            expected);
        QCOMPARE(seen, band);
        QCOMPARE(seenCaption, QStringLiteral("Kelu - Corvanta / Confirmation"));
    }

    // A fourth answer gets a button of its own, left of Yes and named as
    // the caller says; the dialog widens as its name needs, Yes, No and
    // Cancel keep their places at the right end, nothing overlaps, and the
    // button answers mrOther. Preparing the plain question again puts the
    // designed band back.
    void otherAnswerHasAButtonOfItsOwn()
    {
        // Long enough that its button cannot fit in the room left of Yes at the designed width,
        // which forces the dialog to widen.
        const QString name = QStringLiteral("Delete the recovery copy");
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, true, name);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *other = button(&dialog, "OtherAnswer");
        QVERIFY(other && other->isVisible());
        QCOMPARE(other->text(), name);
        // The button must be at least as wide as its caption in its own font, or the name would be
        // cut off.
        QVERIFY(other->width() >= other->fontMetrics().horizontalAdvance(name));
        QVERIFY(other->geometry().left() > button(&dialog, "MMButton4")->geometry().right());
        QList<QPushButton *> band{other, button(&dialog, "Button2"), button(&dialog, "MMButton1"),
                                  button(&dialog, "Button3")};
        // Neighbours are compared in pairs, which proves both the order from left to right and
        // that no two buttons overlap.
        for (int i = 0; i + 1 < band.size(); ++i)
            QVERIFY2(band[i]->geometry().right() < band[i + 1]->geometry().left(), qPrintable(band[i]->text()));
        QVERIFY(dialog.width() > 393); // the name needs more than the designed room
        // Cancel keeps its distance to the right edge, 393 - 305 = 88, however wide the dialog
        // becomes.
        QCOMPARE(dialog.width() - band.last()->x(), 393 - 305);
        QVERIFY(band.last()->geometry().right() < dialog.width());
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("Shape1"))->width(), dialog.width());
        // The 36 pixels are the designed margins together, 393 - 357, so the message area grows by
        // as much as the dialog does.
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("MessageArea"))->width(), dialog.width() - 36);
        QTest::mouseClick(other, Qt::LeftButton);
        // The dialog was shown with show() and not through an asking function, so the answer is
        // read from result().
        QCOMPARE(dialog.result(), mrOther);

        // The same object is used again after it was answered, so the width and the extra button
        // must be set anew and not just left from the previous question.
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, true);
        QVERIFY(!other->isVisibleTo(&dialog));
        QCOMPARE(dialog.width(), 393);
        const QList<QPair<QString, int>> expected{{"Yes", 129}, {"No", 217}, {"Cancel", 305}};
        QCOMPARE(visibleAnswers(&dialog), expected);
    }

    // The first call lays out two answers, with Yes at 217; the second must bring Yes back to 129
    // and show Cancel. Places worked out from the current ones instead of the designed ones would
    // drift here.
    void preparingAgainRestoresTheBand()
    {
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, false);
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, true);
        const QList<QPair<QString, int>> expected{{"Yes", 129}, {"No", 217}, {"Cancel", 305}};
        QCOMPARE(visibleAnswers(&dialog), expected);
    }

    void buttonResults_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes") << "Button2" << 6;
        QTest::newRow("No") << "MMButton1" << 7;
        QTest::newRow("Cancel") << "Button3" << 2;
    }
    void buttonResults()
    {
        QFETCH(QString, click);
        QFETCH(int, expected);
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, true);
        // The spy has to be connected before the click, as it records only signals sent after
        // that.
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.findChild<QPushButton *>(click), Qt::LeftButton);
        QCOMPARE(dialog.result(), expected);
        QVERIFY(!dialog.isVisible());
        // A button wired to close the dialog twice would give the right result but send the signal
        // twice, and only the count shows that.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), expected);
    }

    void closingWithoutAButtonAnswersCancel_data()
    {
        QTest::addColumn<bool>("withCancel");
        QTest::newRow("yes/no") << false;
        QTest::newRow("yes/no/cancel") << true;
    }
    void closingWithoutAButtonAnswersCancel()
    {
        QFETCH(bool, withCancel);
        // Stands for the close box: no button is pressed.
        whenAsked([](TDynaMess *dialog) { dialog->close(); });
        const Asker ask = withCancel ? ShowDynaMessYesNoCancel : ShowDynaMessYesNo;
        // Also 2 for the question that shows no Cancel button, so callers of ShowDynaMessYesNo
        // must be ready for a third outcome besides 6 and 7.
        QCOMPARE(ask(mkConfirmation, QStringLiteral("Do you want to save changes to /tmp/a.qvn"), Topic, nullptr), 2);
    }

    void enterAndEscapeDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterAndEscapeDoNothing()
    {
        QFETCH(int, key);
        bool stillUp = false;
        whenAsked([&](TDynaMess *dialog) {
            // A plain QDialog rejects on Escape and presses its default button on Enter, so the
            // dialog has to swallow these keys itself.
            QTest::keyClick(dialog, Qt::Key(key));
            // Sent again to the widget with the focus, because a real key press arrives there
            // first and may reach the dialog from its child.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key(key));
            // Lets anything the keys have queued take effect before the dialog is checked.
            QCoreApplication::processEvents();
            stillUp = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            // Answers No on purpose: 7 cannot be confused with the 2 that closing without a button
            // gives.
            QTest::mouseClick(button(dialog, "MMButton1"), Qt::LeftButton);
        });
        QCOMPARE(ShowDynaMessYesNoCancel(mkConfirmation, QStringLiteral("Text"), Topic, nullptr), 7);
        QVERIFY(stillUp);
    }

    void helpOpensTheTopicAndTheQuestionStays()
    {
        QStringList topics;
        // The handler writes to a local list, which is why cleanup() has to take it out again.
        setHelpTopicHandler([&topics](const QString &topic) { topics << topic; });
        bool stillUp = false;
        whenAsked([&](TDynaMess *dialog) {
            QTest::mouseClick(button(dialog, "MMButton4"), Qt::LeftButton);
            QCoreApplication::processEvents();
            // Help must leave the modal question waiting, so the dialog is checked for being both
            // visible and still the active modal widget.
            stillUp = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            QTest::mouseClick(button(dialog, "Button2"), Qt::LeftButton);
        });
        QCOMPARE(ShowDynaMessYesNo(mkConfirmation, QStringLiteral("Text"), Topic, nullptr), 6);
        QVERIFY(stillUp);
        // Comparing the whole list also proves that one click calls the handler once.
        QCOMPARE(topics, QStringList{Topic});
    }

    void helpWithTheDefaultHandlerIsHarmless()
    {
        // No help file at this path: the button must neither fail nor close.
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), QStringLiteral("/nonexistent/help.chm::/a.htm"), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(button(&dialog, "MMButton4"), Qt::LeftButton);
        // Seen through show() instead of a modal call, so a button that closed the dialog would be
        // noticed at once.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.helpTopic(), QStringLiteral("/nonexistent/help.chm::/a.htm"));
    }

    void kinds_data()
    {
        QTest::addColumn<TMessKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("picture"); // empty: none
        QTest::newRow("warning") << mkWarning << "Kelu - Corvanta / Warning"
                                 << "Warning" << QColor(255, 0, 0) << "ImageExclamation";
        QTest::newRow("error") << mkError << "Kelu - Corvanta / Error"
                               << "Error" << QColor(255, 0, 0) << "ImageError";
        QTest::newRow("information") << mkInformation << "Kelu - Corvanta / Information"
                                     << "Information" << QColor(0, 0, 0) << "ImageInformation";
        QTest::newRow("confirmation") << mkConfirmation << "Kelu - Corvanta / Confirmation"
                                      << "Confirmation" << QColor(0, 0, 128) << "ImageQuestion";
        // A value with no entry of its own still gives a usable dialog, with the plain application
        // caption. The invalid QColor() makes kinds() leave out the colour comparison for this
        // row.
        QTest::newRow("outside the table") << TMessKind(7) << "Kelu - Corvanta"
                                           << "" << QColor() << "";
    }
    void kinds()
    {
        QFETCH(TMessKind, kind);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QFETCH(QString, picture);
        TDynaMess dialog;
        // Another kind first, so nothing of it may linger.
        dialog.prepare(kind == mkError ? mkWarning : mkError, QStringLiteral("Before"), Topic, true);
        dialog.prepare(kind, QStringLiteral("The message"), Topic, true);
        QCOMPARE(dialog.windowTitle(), caption);
        auto *large = dialog.findChild<QLabel *>(QStringLiteral("LargeLabel"));
        QCOMPARE(large->text(), label);
        if (colour.isValid())
            QCOMPARE(large->palette().color(QPalette::WindowText), colour);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("MessageLabel"))->text(), QStringLiteral("The message"));
        QCOMPARE(dialog.helpTopic(), Topic);
        // All four pictures are checked for every kind, so a picture left over from the earlier
        // prepare() fails as surely as a missing one.
        for (const char *name : {"ImageQuestion", "ImageExclamation", "ImageError", "ImageInformation"}) {
            QWidget *image = dialog.findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(image, name);
            QCOMPARE(image->isVisibleTo(&dialog), picture == QLatin1String(name));
        }
    }

    void picturesAreDrawnAndDistinct()
    {
        QList<QImage> images;
        for (TMessKind kind : {mkWarning, mkError, mkInformation, mkConfirmation}) {
            TDynaMess dialog;
            dialog.prepare(kind, QStringLiteral("Text"), Topic, true);
            // Indexed by the kind itself, so the names must stand in the order of the TMessKind
            // values, which have to run from 0 to 3. Reordering the enumeration means reordering
            // this list.
            const char *names[] = {"ImageExclamation", "ImageError", "ImageInformation", "ImageQuestion"};
            QWidget *picture = dialog.findChild<QWidget *>(QLatin1String(names[kind]));
            // grab() renders the widget without the dialog ever being shown.
            const QImage image = picture->grab().toImage();
            // The image is measured in device pixels, so the designed size is multiplied by the
            // ratio: at a ratio of 2 it is 152 by 92.
            QCOMPARE(image.size(), QSize(76, 46) * image.devicePixelRatio());
            // A badge on a band: the left holds colour, the far right fades to white.
            QVERIFY(image.pixelColor(2, 23) != QColor(Qt::white));
            QVERIFY(image.pixelColor(image.width() - 1, 23).lightness() > 240);
            // Each picture is compared with all the earlier ones, so two kinds sharing one image
            // are found whatever their order.
            for (const QImage &other : images)
                QVERIFY(image != other);
            images << image;
        }
    }

    void LightenColor_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QColor>("expected");
        // The amount is added to each channel: 212 - 9 = 203, 208 - 9 = 199 and 200 - 9 = 191.
        QTest::newRow("button face, -9") << QColor(212, 208, 200) << -9 << QColor(203, 199, 191);
        QTest::newRow("button face, -7") << QColor(212, 208, 200) << -7 << QColor(205, 201, 193);
        // Only the channel that overflows is held: 250 + 10 stops at 255, while 100 and 5 become
        // 110 and 15 as usual.
        QTest::newRow("capped at 255") << QColor(250, 100, 5) << 10 << QColor(255, 110, 15);
        // The same at the lower end: 5 - 9 would be -4 and stops at 0, without borrowing from the
        // neighbouring channels.
        QTest::newRow("held at 0") << QColor(5, 100, 250) << -9 << QColor(0, 91, 241);
        QTest::newRow("black darker") << QColor(0, 0, 0) << -7 << QColor(0, 0, 0);
        QTest::newRow("white lighter") << QColor(255, 255, 255) << 1 << QColor(255, 255, 255);
        QTest::newRow("channels kept apart") << QColor(1, 2, 3) << 0 << QColor(1, 2, 3);
        // A grey given as HSV with value 212 equals RGB 212, 212, 212, so the result must be 203
        // in each channel. Reading the stored components without converting first would go wrong
        // here.
        QTest::newRow("not given as RGB") << QColor::fromHsv(0, 0, 212) << -9 << QColor(203, 203, 203);
    }
    void LightenColor()
    {
        QFETCH(QColor, colour);
        QFETCH(int, amount);
        QFETCH(QColor, expected);
        // toRgb() is needed because QColor's comparison also looks at the colour model, so equal
        // colours in different models would not match.
        QCOMPARE(corvanta::LightenColor(colour, amount).toRgb(), expected);
    }

    void bottomBandIsAShadeOfTheFace()
    {
        TDynaMess dialog;
        QPalette pal = dialog.palette();
        // The face colour is fixed by the test, as the desktop's own palette would make the
        // expected shades differ between machines. It is set before prepare() and show().
        pal.setColor(QPalette::Window, QColor(212, 208, 200));
        dialog.setPalette(pal);
        dialog.prepare(mkConfirmation, QStringLiteral("Text"), Topic, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The band is the face darkened by 9, the same sum as in the first row of
        // LightenColor_data().
        QCOMPARE(dialog.bandColor(), QColor(203, 199, 191));
        const QImage image = dialog.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        // The point lies in the bottom band, which covers rows 179 to 215, and between the help
        // button, which ends at 30, and Yes at 129. It is scaled because the image is in device
        // pixels.
        QCOMPARE(image.pixelColor(QPoint(60, 200) * ratio), QColor(203, 199, 191));
        // This point is in the message area, which must keep the plain face colour.
        QCOMPARE(image.pixelColor(QPoint(60, 120) * ratio), QColor(212, 208, 200));
    }

    void messageWrapsInsideItsLabel_data()
    {
        // Line counts are given as ranges because the wrapping depends on the metrics of the font
        // in use.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minLines");
        QTest::addColumn<int>("maxLines");
        QTest::newRow("short") << "Are you sure you want to delete the note, Shopping" << 1 << 1;
        QTest::newRow("long English")
            << "Are you sure you want to delete the notebook, Recipes collected from friends and family "
               "over many years, with their notes on what worked and what did not"
            << 2 << 5;
        QTest::newRow("long German")
            << QString::fromUtf8("Möchten Sie die Änderungen an der Datei speichern? Die Notizen zur Jahresübersicht "
                                 "enthalten ungesicherte Einträge für Größenänderungen")
            << 2 << 5;
        // With few spaces to break at, the path has to be broken inside a word to stay within 357
        // pixels.
        QTest::newRow("path without spaces")
            << "Do you want to save changes to C:\\Users\\Someone\\Documents\\Notebooks\\Archive\\"
               "AVeryLongFolderNameWithoutAnySpacesInIt\\Personal.qvn"
            << 2 << 5;
        // There is no place to break at all, so at least two lines proves that the word itself is
        // split and not cut off at the edge.
        QTest::newRow("word wider than the label") << QString(120, QLatin1Char('W')) << 2 << 6;
    }
    void messageWrapsInsideItsLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, minLines);
        QFETCH(int, maxLines);
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, text, Topic, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("MessageLabel"));
        // The label lies inside the scroll area, so its place is mapped to the dialog. The texts
        // here must fit the designed size without making the dialog grow.
        QCOMPARE(QRect(label->mapTo(&dialog, QPoint()), label->size()), QRect(24, 64, 357, 98));
        QCOMPARE(dialog.size(), QSize(393, 216));
        QImage image = label->grab().toImage();
        // Dropping the ratio and scaling to the label's size makes image pixels match widget
        // pixels, so the ink positions can be compared with the label's width and height on any
        // display.
        image.setDevicePixelRatio(1);
        image = image.scaled(label->size());
        const Ink ink = inkOf(image);
        QVERIFY2(ink.lines >= minLines && ink.lines <= maxLines, qPrintable(QString::number(ink.lines)));
        // Nothing runs into the right edge, and the block is centred vertically.
        QVERIFY2(ink.right < label->width() - 2, qPrintable(QString::number(ink.right)));
        QVERIFY(ink.top > 0 && ink.bottom < label->height() - 1);
        // Blank rows on both sides of the text: in a label 98 high, ink from row 20 to row 75
        // leaves 20 above and 98 - 1 - 75 = 22 below, a difference of 2 and within the 6 allowed.
        const int above = ink.top, below = label->height() - 1 - ink.bottom;
        QVERIFY2(std::abs(above - below) <= 6, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
    }

    // Text centred in a label too small for it would lose its first line above the top edge. The
    // text here is far taller than 98 pixels, so ink close to the top shows that the beginning is
    // kept.
    void overlongMessageKeepsItsStart()
    {
        TDynaMess dialog;
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("Line of a very long question number %1. ").arg(i);
        dialog.prepare(mkConfirmation, text, Topic, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("MessageLabel"));
        QImage image = label->grab().toImage();
        image.setDevicePixelRatio(1);
        image = image.scaled(label->size());
        const Ink ink = inkOf(image);
        // The first line starts whole at the top (not cut off above), and the
        // label is filled with as many lines as it holds.
        QVERIFY2(ink.top > 0 && ink.top <= 6, qPrintable(QString::number(ink.top)));
        QVERIFY2(ink.lines >= 5, qPrintable(QString::number(ink.lines)));
        QVERIFY(ink.right < label->width() - 2);
    }

    // A message taller than the designed label makes the dialog taller, so
    // the whole text is on show; the head stays, the rule, the band and the
    // buttons stay anchored to the bottom. Past the screen's height the
    // dialog stops growing and the message scrolls to its end.
    void aLongMessageIsShownWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("scrolls");
        const QString path = QStringLiteral("/home/someone/Documents/Notebooks/Archive/2026/Projects/"
                                            "AVeryLongFolderNameWithoutAnySpacesInIt/another level/Personal notes.qvn");
        // Mixes line breaks in the text, a blank line and a long path, so the height must allow
        // for both the given breaks and the wrapped lines.
        QTest::newRow("damaged file, long path")
            << QStringLiteral("%1 is damaged and cannot be opened as it is.\nThe file is damaged: it ends inside the "
                              "record of entry 3 at byte 412, after 2 complete entries.\n\nDo you want to open the "
                              "part that could be read as a new untitled document?")
                   .arg(path)
            << false;
        QString longer;
        // Repeated until the text is taller than the screen, which the scrolling branch below
        // depends on.
        for (int i = 0; i < 400; ++i)
            longer += QStringLiteral("Line of a very long question number %1. ").arg(i);
        QTest::newRow("longer than the screen") << longer + QStringLiteral("THE END") << true;
    }
    void aLongMessageIsShownWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, scrolls);
        TDynaMess dialog;
        dialog.prepare(mkConfirmation, text, Topic, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("MessageLabel"));
        auto *area = dialog.findChild<QScrollArea *>(QStringLiteral("MessageArea"));
        QVERIFY(label && area);
        // Everything below the message must move down by this one amount. In a dialog 300 high it
        // is 84: the message area becomes 182 high, the rule moves to 254, the band to 263 and the
        // buttons to 269.
        const int grown = dialog.height() - 216;
        QVERIFY2(grown > 0, qPrintable(QString::number(dialog.height())));
        QCOMPARE(dialog.width(), 393);
        // A grown dialog is still of fixed size, at its new height.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(area->geometry(), QRect(24, 64, 357, 98 + grown));
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("RzBorder1"))->y(), 170 + grown);
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("Shape1"))->geometry(), QRect(0, 179 + grown, 393, 37));
        for (const char *name : {"MMButton4", "Button2", "MMButton1", "Button3"})
            QCOMPARE(button(&dialog, name)->y(), 185 + grown);
        // The label holds every line of the text at the width it is given.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));

        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY2(dialog.height() <= screen.height(), qPrintable(QString::number(dialog.height())));
        QScrollBar *bar = area->verticalScrollBar();
        if (!scrolls) {
            // The full width shows that no room was set aside for a scroll bar, which would have
            // narrowed the text and changed its wrapping.
            QCOMPARE(label->width(), 357);
            QCOMPARE(label->height(), area->viewport()->height());
            QVERIFY(!bar->isVisible());
            // A range of 0 means that not even a single row of the text is hidden.
            QCOMPARE(bar->maximum(), 0);
            return;
        }
        QVERIFY(bar->isVisible());
        // The dialog must use nearly all of the screen before it starts to scroll; the 100 pixels
        // leave room for a window frame.
        QVERIFY(dialog.height() > screen.height() - 100);
        // The range is exactly the hidden part: a label 3000 high in a viewport of 800 scrolls by
        // 2200. Less would hide the end of the text, more would scroll past it.
        QCOMPARE(bar->maximum(), label->height() - area->viewport()->height());
        // Scrolled to the end, the last words are in view.
        bar->setValue(bar->maximum());
        // The viewport is rendered and not the label, since only the viewport shows what is in
        // view after scrolling.
        QImage image = area->viewport()->grab().toImage();
        image.setDevicePixelRatio(1);
        image = image.scaled(area->viewport()->size());
        const Ink ink = inkOf(image);
        // The last line has to end within 30 pixels of the lower edge; a larger gap would mean
        // blank space after the text.
        QVERIFY2(ink.bottom > area->viewport()->height() - 30, qPrintable(QString::number(ink.bottom)));
    }
};

// Supplies main() with the QApplication that the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDynaMess)
#include "test_dynamess.moc"
