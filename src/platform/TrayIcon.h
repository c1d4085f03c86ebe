#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace corvanta {

// The notification-area icon "Kelu Corvanta": a left click brings the
// window back, its menu restores, minimises or closes it. Minimising hides the
// window behind the icon only when minimising to the tray is wanted and the
// desktop has a notification area; otherwise the window minimises as usual,
// so it can never be left without a way back. A notification area that
// starts after the program gets the icon once it is there.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // Without `withIcon` (a window other than the program's first), no icon
    // is made: the window minimises as usual.
    explicit TrayIcon(QWidget *window, bool withIcon = true);
    ~TrayIcon() override;

    // The icon is shown (made as soon as there is a notification area) or
    // taken away: the program has one, which passes to another window when
    // the window that has it closes.
    void setIconShown(bool shown);

    void setMinimiseToTray(bool on);
    // True when a minimised window goes behind the icon.
    bool hidesOnMinimise() const;
    // Hides the window behind the icon if it was minimised and that is
    // wanted; `wasMaximised`: the window's state just before the minimise.
    void windowMinimised(bool wasMaximised);
    // Brings the window back, in front and active, with any dialog it had
    // open.
    void restore();
    // The application's minimise: to the icon or to the taskbar.
    void minimise();
    // The menu's Exit: closes the window as its close button does.
    void exit();
    QSystemTrayIcon *icon() const { return m_icon.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the icon if the desktop has a notification area; true once it has one.
    bool makeIcon();
    // True for a window of the program that belongs to the main window.
    bool belongsToWindow(const QWidget *widget) const;

    QWidget *m_window;
    std::unique_ptr<QSystemTrayIcon> m_icon; // null without a notification area
    std::unique_ptr<QMenu> m_menu;
    QTimer m_lookForTray;
    bool m_minimiseToTray = false;
    bool m_wasMaximised = false;
};

} // namespace corvanta
