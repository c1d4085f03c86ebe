// The window's views and its way back from the notification area: every
// button of the vertical view's toolbar in sight at its designed width, and
// the window's place kept across maximising, minimising and the tray.

#include "app/MainForm.h"
#include "platform/TrayIcon.h"
#include "ui/WindowDriver.h"

#include <QAction>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace corvanta;
using namespace testing;

class TestViewsAndTray : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void initTestCase() { prepareRun(); }
    void cleanup() { m_form.reset(); }

    // At the vertical view's designed 350 pixels every button of its
    // toolbar, the help buttons and the maker's mark are on show: none is
    // put away behind the toolbar's "»".
    void theVerticalViewShowsEveryButton()
    {
        QVERIFY(openWindow({}));
        clickButton("ToolButton26");
        QCOMPARE(form().options().ViewMode, 1);
        QCOMPARE(form().width(), 350);
        for (const char *name : {"ToolBar_Smallmode", "ToolBar3"}) {
            auto *bar = form().findChild<QToolBar *>(QLatin1String(name));
            QVERIFY(bar && bar->isVisible());
            for (QAction *action : bar->actions()) {
                if (action->isSeparator())
                    continue;
                QWidget *button = bar->widgetForAction(action);
                QVERIFY2(button && button->isVisible(), qPrintable(action->objectName()));
                const QRect onWindow(button->mapTo(&form(), QPoint()), button->size());
                QVERIFY2(form().rect().contains(onWindow), qPrintable(action->objectName()));
            }
            for (auto *more : bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
                QVERIFY2(!more->isVisible(), name);
        }
        auto *mark = form().findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(mark && mark->isVisible());
        QVERIFY(form().rect().contains(QRect(mark->mapTo(&form(), QPoint()), mark->size())));
    }
};

QTEST_MAIN(TestViewsAndTray)
#include "test_viewsandtray.moc"
