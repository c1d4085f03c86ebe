// The progress of a long pass over the notes: nothing for a short pass, a
// dialog for a long one, and a click on its Cancel stops the pass.

#include "widgets/PassProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace corvanta;

namespace {

// Runs a pass of `steps` steps of a millisecond each; returns how many ran.
int runPass(PassProgress &progress, int steps)
{
    int done = 0;
    while (done < steps && progress.callback()(done, steps)) {
        QThread::msleep(1);
        ++done;
    }
    return done;
}

} // namespace

class TestPassProgress : public QObject {
    Q_OBJECT
private slots:
    void shortPassShowsNothing()
    {
        QMainWindow window;
        window.show();
        PassProgress progress(&window, QStringLiteral("Searching..."));
        QCOMPARE(runPass(progress, 50), 50);
        QVERIFY(!progress.wasShown());
    }

    // The user clicks Cancel in the dialog the long pass shows.
    void cancelClickedStopsALongPass()
    {
        QMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PassProgress progress(&window, QStringLiteral("Searching your notes for \"x\"..."));
        QString label;
        QTimer clicker;
        clicker.setInterval(20);
        connect(&clicker, &QTimer::timeout, [&] {
            auto *dialog = window.findChild<QProgressDialog *>();
            if (!dialog || !dialog->isVisible())
                return;
            label = dialog->labelText();
            const auto buttons = dialog->findChildren<QPushButton *>();
            if (!buttons.isEmpty())
                QTest::mouseClick(buttons.first(), Qt::LeftButton);
            clicker.stop();
        });
        clicker.start();
        QElapsedTimer clock;
        clock.start();
        const int steps = 20000; // twenty seconds unless cancelled
        const int done = runPass(progress, steps);
        QVERIFY(progress.wasShown());
        QVERIFY2(done < steps, "Cancel did not stop the pass");
        QVERIFY(clock.elapsed() >= PassProgress::ShowAfterMs);
        QCOMPARE(label, QStringLiteral("Searching your notes for \"x\"..."));
    }
};

QTEST_MAIN(TestPassProgress)
#include "test_passprogress.moc"
