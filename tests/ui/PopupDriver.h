#pragma once

// A right click in a widget and the popup menu it opens, answered by a test.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

namespace testing {

// Right-clicks `at` in `widget` (an editor's viewport); once the popup shows,
// `choose` looks at it and names the item to click, or none to close it. The
// click comes after, out of the poll: it runs the menu's own loop.
inline void answerPopup(QWidget *widget, const QPoint &at, const std::function<QAction *(QMenu *)> &choose)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        QAction *chosen = choose(menu);
        QMetaObject::invokeMethod(
            menu,
            [menu, chosen] {
                if (chosen)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
                else
                    menu->close();
            },
            Qt::QueuedConnection);
    });
    poll.start();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &click);
}

} // namespace testing
