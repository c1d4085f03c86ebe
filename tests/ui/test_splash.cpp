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
    // A second and a little more from its first paint to its close. (How
    // late a window manager exposes it only shows on a real desktop: see
    // tests/desktop/splash_stays_a_second.sh.)
    void staysMoreThanASecondOnScreen()
    {
        TSplashForm splash;
        Timeline timeline(&splash);
        splash.showOnScreen();
        QVERIFY(splash.isOnScreen());
        splash.closeWhenShownLongEnough();
        QVERIFY(timeline.firstPaint >= 0);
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
        QVERIFY(splash.isOnScreen());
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
