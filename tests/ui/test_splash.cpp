#include "dialogs/SplashForm.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

using namespace corvanta;

namespace {

// Notes, on the test's own clock, when the splash is first painted and when
// it goes away.
class Timeline : public QObject {
public:
    explicit Timeline(QWidget *splash)
    {
        m_clock.start();
        splash->installEventFilter(this);
    }
    qint64 firstPaint = -1;
    qint64 hidden = -1;
    qint64 now() const { return m_clock.elapsed(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && firstPaint < 0)
            firstPaint = now();
        if (event->type() == QEvent::Hide && hidden < 0)
            hidden = now();
        return false;
    }

private:
    QElapsedTimer m_clock;
};

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    // The window system may take a while to put the splash on screen (a
    // window manager maps it); the second it stays counts from then.
    void staysMoreThanASecondOnScreen_data()
    {
        QTest::addColumn<int>("delayBeforeExposure");
        QTest::newRow("exposed at once") << 0;
        QTest::newRow("exposed late") << 300;
    }
    void staysMoreThanASecondOnScreen()
    {
        QFETCH(int, delayBeforeExposure);
        TSplashForm splash;
        Timeline timeline(&splash);
        splash.show();
        // Nothing is handled meanwhile, so the exposure waits in the queue
        // as it does while a window manager maps the window.
        QThread::msleep(delayBeforeExposure);
        splash.closeWhenShownLongEnough();
        QVERIFY(splash.hasBeenExposed());
        QVERIFY(timeline.firstPaint >= delayBeforeExposure);
        QVERIFY(timeline.hidden > 0);
        const qint64 onScreen = timeline.hidden - timeline.firstPaint;
        QVERIFY2(onScreen > 1000, qPrintable(QString::number(onScreen)));
        QVERIFY2(onScreen < 1400, qPrintable(QString::number(onScreen)));
    }

    // When the main window took longer than the second, the splash goes at once.
    void closesAtOnceWhenItWasUpLongEnough()
    {
        TSplashForm splash;
        splash.showOnScreen();
        QVERIFY(splash.hasBeenExposed());
        QThread::msleep(1100);
        QElapsedTimer waited;
        waited.start();
        splash.closeWhenShownLongEnough();
        QVERIFY2(waited.elapsed() < 200, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!splash.isVisible());
    }

    // Never shown, it does not hold anything up.
    void neverShownClosesAtOnce()
    {
        TSplashForm splash;
        QElapsedTimer waited;
        waited.start();
        splash.closeWhenShownLongEnough();
        QVERIFY(waited.elapsed() < 200);
    }
};

QTEST_MAIN(TestSplash)
#include "test_splash.moc"
