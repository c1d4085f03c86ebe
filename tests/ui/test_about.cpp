// The about box: its texts, its geometry, its colours, and what
// its buttons and labels open; and how the main window shows it.

#include "app/MainForm.h"
#include "dialogs/AboutForm.h"
#include "dialogs/ExternalAddress.h"
#include "dialogs/HelpRouting.h"
#include "ui/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace corvanta;
using namespace testing;

namespace {

// "1.0" -> "1.00": the about box shows the minor version with two digits.
QString expectedDisplayVersion()
{
    // The text comes from the build as dotted parts. value() gives an empty string for a part that
    // is missing, so "1" becomes "1.00" instead of failing; a third part is dropped, so "2.13.4"
    // becomes "2.13". rightJustified() pads but does not cut here, so a minor version of three
    // digits keeps them.
    const QStringList parts = QStringLiteral(CORVANTA_PROJECT_VERSION).split(QLatin1Char('.'));
    return parts.value(0) + QLatin1Char('.') + parts.value(1).rightJustified(2, QLatin1Char('0'));
}

// Takes the colour the widget really paints, by rendering it to an image and reading the middle
// pixel of the third row (y = 2). It suits widgets that show their plain fill at that point.
QColor pixelOf(QWidget *widget)
{
    return widget->grab().toImage().pixelColor(widget->width() / 2, 2);
}

// Runs `check` on the about box once it is up, then closes it.
void whenAboutIsUp(const std::function<void(TfAbout *)> &check)
{
    // Call this before the step that opens the box: the modal box keeps its opener waiting, and
    // the timer fires inside the box's own event loop. The function is captured by copy because
    // the reference parameter is gone by the time the timer fires.
    QTimer::singleShot(0, [check] {
        auto *about = qobject_cast<TfAbout *>(QApplication::activeModalWidget());
        QVERIFY(about);
        check(about);
        // A failed QVERIFY inside `check` returns from `check` alone, so the box is still closed
        // here and the test does not hang in it.
        about->reject();
    });
}

} // namespace

// Most tests build a TfAbout of their own and need no main window; the last one opens the window
// through WindowDriver. QObject has to stay the first base class, as moc requires.
class TestAbout : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs after each test, a failed one too. The handlers set in a test hold references to its
    // local lists, so they must go before the next test could call them. Resetting m_form does
    // nothing where no window was opened.
    void cleanup()
    {
        setHelpTopicHandler({});
        setAddressOpener({});
        m_form.reset();
    }

    void textsAndGeometry()
    {
        TfAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("Corvanta - About"));
        QCOMPARE(about.size(), QSize(454, 321));
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.font().family(), QStringLiteral("Verdana"));
        QCOMPARE(about.font().pointSize(), 8);
        QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);

        // A label that is missing gives text such as "<no Label2>", so a comparison fails with a
        // readable message instead of following a null pointer. The check of Label2 and Label3
        // below relies on the leading "<" to tell a missing label from a filled one.
        const auto label = [&about](const char *name) {
            auto *l = about.findChild<QLabel *>(QString::fromLatin1(name));
            return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
        };
        QCOMPARE(label("Label1"), QStringLiteral("Corvanta  v.") + expectedDisplayVersion());
        QCOMPARE(label("Label4"), webSiteUrl().toString());
        QCOMPARE(label("Label5"),
                 QStringLiteral("M a k e   a   d i f f e r e n c e\n"
                                "M a k e   a   d o n a t i o n   t o d a y"));
        QCOMPARE(label("Label6").count(QLatin1Char('\n')), 5); // a six-line notice
        for (const char *name : {"Label2", "Label3"})
            QVERIFY2(!label(name).isEmpty() && !label(name).startsWith(QLatin1Char('<')), name);
        // These pointers are not null here: the text comparisons above would have ended the test
        // had either label been missing.
        for (const char *name : {"Label4", "Label5"})
            QCOMPARE(about.findChild<QLabel *>(QString::fromLatin1(name))->cursor().shape(), Qt::PointingHandCursor);

        const QList<QPair<const char *, QString>> buttons = {{"SpeedButton1", "Corvanta website"},
                                                             {"SpeedButton2", "Send an e-mail"},
                                                             {"SpeedButton3", "Close this screen"}};
        QWidget *strip = about.findChild<QWidget *>(QStringLiteral("Shape1"));
        QVERIFY(strip);
        // QRect::bottom() is the last row inside the rectangle, so a strip that reaches the lower
        // edge of the box, 321 high, has its bottom at 320.
        QCOMPARE(strip->geometry().bottom(), about.height() - 1);
        // Holds the right edge of the button before. Starting at -1 lets the first button begin at
        // x = 0, and each later one has to begin beyond its neighbour, so they cannot overlap.
        int left = -1;
        for (const auto &[name, caption] : buttons) {
            auto *button = about.findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->size(), QSize(122, 25));
            QVERIFY2(strip->geometry().contains(button->geometry()), name); // on the strip
            QVERIFY(button->x() > left);                                    // left to right
            left = button->geometry().right();
            QVERIFY(left < about.width());
        }
        // Everything else lies inside the box, above the strip.
        for (const char *name : {"Panel1", "Panel2", "Panel3", "Panel4"}) {
            QWidget *panel = about.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(panel, name);
            QVERIFY2(about.rect().contains(panel->geometry()) && panel->geometry().bottom() < strip->y(), name);
        }
    }

    void colours()
    {
        TfAbout about;
        QPalette pal = about.palette();
        // A fixed button colour makes the result independent of the desktop theme. The strip is
        // expected 7 lower in each channel: 212, 208, 200 gives 205, 201, 193.
        pal.setColor(QPalette::Button, QColor(212, 208, 200));
        about.setPalette(pal);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.stripColor(), QColor(205, 201, 193));
        QCOMPARE(pixelOf(about.findChild<QWidget *>(QStringLiteral("Shape1"))), QColor(205, 201, 193));
        QCOMPARE(pixelOf(about.findChild<QWidget *>(QStringLiteral("Panel2"))), QColor(216, 197, 160));
    }

    void buttonsAndLabelsOpenWhatTheySay()
    {
        QList<QUrl> opened;
        QStringList topics;
        // Returning true reports the address as taken. The opener records the address and starts
        // no program.
        setAddressOpener([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        setHelpTopicHandler([&topics](const QString &topic) { topics << topic; });
        TfAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
        QTest::mouseClick(about.findChild<QLabel *>(QStringLiteral("Label4")), Qt::LeftButton);
        QTest::mouseClick(about.findChild<QLabel *>(QStringLiteral("Label5")), Qt::LeftButton);
        // Four clicks give three addresses: the first button and Label4 open the web site, the
        // second button the mail address. Label5 goes to the help topic checked below.
        QCOMPARE(opened, (QList<QUrl>{webSiteUrl(), generalMailUrl(), webSiteUrl()}));
        QCOMPARE(generalMailUrl().scheme(), QStringLiteral("mailto"));
        QVERIFY(generalMailUrl() != supportMailUrl());
        QCOMPARE(topics, QStringList{QStringLiteral("Welcome.htm")});
        // None of the four clicks above may close the box; that is left to the third button.
        QVERIFY(about.isVisible());
        QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("SpeedButton3")), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    // The desktop's opener is asked, and when it ends saying it found no
    // program for the address (xdg-open with no mail program set up), the
    // address is shown ready to be copied; when it took it, nothing is.
    void aFailedOpenerShowsTheAddress_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("noticeShown");
        QTest::newRow("no mail program") << 3 << true;
        QTest::newRow("the mail program took it") << 0 << false;
    }
    void aFailedOpenerShowsTheAddress()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, noticeShown);
        QTemporaryDir bin;
        const QString asked = bin.filePath(QStringLiteral("asked"));
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script writes its first argument, the address, to the file `asked` and ends with the
        // row's exit code. The quotes around the path keep it whole if it holds spaces.
        opener.write(
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(asked).arg(exitCode).toUtf8());
        // The file is closed before it is run, so that its text is on disk and the system does not
        // refuse to execute a file still open for writing.
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // Put in front, this directory is searched first, so its xdg-open is found before one that
        // is installed. No address opener is set in this test, which lets the click reach the
        // desktop's.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

        TfAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(asked));
        const auto notice = [&about] { return about.findChild<QDialog *>(QStringLiteral("AddressNotice")); };
        if (noticeShown) {
            QTRY_VERIFY(notice() && notice()->isVisible());
            // For a mailto address the path is the bare mail address, so the notice is expected to
            // show it without the "mailto:" in front.
            QCOMPARE(notice()->findChild<QLineEdit *>(QStringLiteral("Address"))->text(), generalMailUrl().path());
        } else {
            // That something does not appear cannot be polled for, so the script gets 300 ms to
            // end and a notice the chance to show.
            QTest::qWait(300);
            QVERIFY(!notice());
        }
        qputenv("PATH", path);
        QFile written(asked);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QUrl(QString::fromUtf8(written.readAll())), generalMailUrl());
    }

    // The menu item and the maker's mark each show a new about box over the
    // window, modal, and it is gone once closed.
    void theWindowShowsTheAboutBox()
    {
        QVERIFY(openWindow({QStringLiteral("nosplash")}));
        int shown = 0;
        const auto check = [&](TfAbout *about) {
            ++shown;
            QCOMPARE(about->parentWidget(), &form());
            QVERIFY(about->isModal());
        };
        whenAboutIsUp(check);
        form().action(QStringLiteral("AboutCorvanta1"))->trigger();
        whenAboutIsUp(check);
        QTest::mouseClick(form().findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
        // The count can be checked straight away because the click returns only after the box has
        // been closed.
        QCOMPARE(shown, 2);
        // Looks for leftover children of the window: a box that was merely hidden would still be
        // found here.
        QCOMPARE(form().findChildren<TfAbout *>().size(), 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included below
// it.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
