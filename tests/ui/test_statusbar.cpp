#include "app/MainForm.h"
#include "app/StatusPanels.h"
#include "ui/WindowDriver.h"
#include "widgets/ElidedLabel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QStatusBar>
#include <QToolTip>
#include <QTest>

using namespace corvanta;

// The status bar of the real window, at the vertical view's width and wider.
class TestStatusBar : public QObject, private testing::WindowDriver {
    Q_OBJECT
private slots:
    void init() { QVERIFY(openWindow({})); }
    void cleanup() { m_form.reset(); }

    // Each panel keeps its width, none overlaps the next, all stay inside
    // the bar; a text too long for its panel is cut, not spread.
    void panelsKeepTheirWidths_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("vertical view") << 350;
        QTest::newRow("horizontal view") << 700;
    }
    void panelsKeepTheirWidths()
    {
        QFETCH(int, windowWidth);
        form().resize(windowWidth, 450);
        StatusPanels &panels = form().statusPanels();
        panels.setText(StatusPanels::Notebooks, QStringLiteral("12345 NoteBooks"));
        panels.setText(StatusPanels::Notes, QStringLiteral("12345 Notes"));
        const QString path =
            QStringLiteral(" /home/someone/Documents/Notebooks/Archive/a long folder name/Personal.qvn");
        panels.setText(StatusPanels::Message, path);
        QTRY_COMPARE(form().width(), windowWidth);
        QStatusBar *bar = form().statusBar();
        QTRY_COMPARE(bar->width(), windowWidth);

        QList<QRect> geometries;
        for (int i = 0; i < 4; ++i) {
            auto *panel = bar->findChild<ElidedLabel *>(QStringLiteral("StatusPanel%1").arg(i));
            QVERIFY(panel);
            QVERIFY(panel->isVisible());
            geometries << panel->geometry();
        }
        QCOMPARE(geometries[0].width(), 85);
        QCOMPARE(geometries[1].width(), 65);
        QCOMPARE(geometries[2].width(), 130);
        for (int i = 0; i + 1 < 4; ++i)
            QVERIFY2(geometries[i].right() < geometries[i + 1].left(),
                     qPrintable(QStringLiteral("panel %1 runs into panel %2").arg(i).arg(i + 1)));
        QVERIFY(geometries[0].left() >= 0);
        QVERIFY2(geometries[3].right() < bar->width(), qPrintable(QString::number(geometries[3].right())));

        // The texts are kept whole and shown cut where they do not fit.
        QCOMPARE(panels.text(StatusPanels::Message), path);
        QVERIFY(panels.shownText(StatusPanels::Message).endsWith(QChar(0x2026)));
        // Pointing at the cut text shows it whole.
        auto *message = bar->findChild<ElidedLabel *>(QStringLiteral("StatusPanel3"));
        QHelpEvent pointed(QEvent::ToolTip, QPoint(4, 4), message->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(message, &pointed);
        QTRY_COMPARE(QToolTip::text(), path);
        QToolTip::hideText();
        QCOMPARE(panels.text(StatusPanels::Notebooks), QStringLiteral("12345 NoteBooks"));
        const QString shownCount = panels.shownText(StatusPanels::Notebooks);
        QVERIFY(shownCount == panels.text(StatusPanels::Notebooks) || shownCount.endsWith(QChar(0x2026)));
    }

    // Texts that fit are shown whole: the counts and the clock even in the
    // vertical view, the modified mark where the last panel has room.
    void textsThatFitAreShownWhole_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QList<int>>("panels");
        QTest::newRow("vertical view") << 350
                                       << QList<int>{StatusPanels::Notebooks, StatusPanels::Notes, StatusPanels::Clock};
        QTest::newRow("horizontal view") << 700
                                         << QList<int>{StatusPanels::Notebooks, StatusPanels::Notes,
                                                       StatusPanels::Clock, StatusPanels::Message};
    }
    void textsThatFitAreShownWhole()
    {
        QFETCH(int, windowWidth);
        QFETCH(QList<int>, panels);
        form().resize(windowWidth, 450);
        QTRY_COMPARE(form().statusBar()->width(), windowWidth);
        StatusPanels &status = form().statusPanels();
        status.setText(StatusPanels::Notebooks, QStringLiteral("12 NoteBooks"));
        status.setText(StatusPanels::Notes, QStringLiteral("345 Notes"));
        status.setText(StatusPanels::Clock, StatusPanels::clockText(QDateTime(QDate(2007, 3, 28), QTime(23, 59))));
        status.setText(StatusPanels::Message, QStringLiteral(" Modified"));
        for (const int panel : panels)
            QCOMPARE(status.shownText(StatusPanels::Panel(panel)), status.text(StatusPanels::Panel(panel)));
    }
};

QTEST_MAIN(TestStatusBar)
#include "test_statusbar.moc"
