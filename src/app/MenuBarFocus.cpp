#include "app/MenuBarFocus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace corvanta {

MenuBarFocus::MenuBarFocus(QMenuBar *menuBar) : QObject(menuBar), m_menuBar(menuBar)
{
    for (QAction *title : menuBar->actions()) {
        if (QMenu *menu = title->menu())
            menu->installEventFilter(this);
    }
    connect(qApp, &QApplication::focusChanged, this, &MenuBarFocus::focusChanged);
}

void MenuBarFocus::focusChanged(QWidget *old, QWidget *now)
{
    if (now == m_menuBar && old != m_menuBar)
        m_before = old;
}

QWidget *MenuBarFocus::focusOwner(QWidget *focus) const
{
    return focus == m_menuBar ? m_before.data() : focus;
}

bool MenuBarFocus::eventFilter(QObject *watched, QEvent *event)
{
    // A menu the mouse opened leaves the menu bar without the focus; Qt's
    // Escape would hand it the focus all the same, and the keys typed next
    // would go to the menu bar instead of the note.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        !m_menuBar->hasFocus()) {
        static_cast<QMenu *>(watched)->hide();
        return true;
    }
    return false;
}

} // namespace corvanta
