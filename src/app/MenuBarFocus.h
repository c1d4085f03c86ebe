#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace corvanta {

// The window's menu bar and the keyboard focus. Opened from the keyboard
// (Alt and a letter), the menu bar holds the focus while its menus are in
// use, although the user's work is still where it was: focusOwner() tells
// where that is. Escape in a menu opened with the mouse closes it and leaves
// the focus where it was, instead of leaving the menu bar holding the keys.
class MenuBarFocus : public QObject {
    Q_OBJECT
public:
    explicit MenuBarFocus(QMenuBar *menuBar);

    // `focus`, or the widget the menu bar took the focus from while the menu
    // bar has it.
    QWidget *focusOwner(QWidget *focus) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);

    QMenuBar *m_menuBar;
    QPointer<QWidget> m_before;
};

} // namespace corvanta
