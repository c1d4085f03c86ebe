#include "platform/TrayIcon.h"
#include "CorvantaVersion.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace corvanta {

TrayIcon::TrayIcon(QWidget *window) : QObject(window), m_window(window)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(window->windowIcon());
    m_icon->setToolTip(tr("%1 Corvanta").arg(QString::fromLatin1(corvanta::Maker)));
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(tr("Restore"), this, &TrayIcon::restore);
    m_menu->addAction(tr("Minimize"), this, &TrayIcon::minimise);
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            restore();
    });
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::setMinimiseToTray(bool on)
{
    m_minimiseToTray = on;
}

bool TrayIcon::hidesOnMinimise() const
{
    return m_minimiseToTray && m_icon && m_icon->isVisible();
}

void TrayIcon::windowMinimised()
{
    if (!hidesOnMinimise())
        return;
    m_wasMaximised = m_window->isMaximized();
    // Hidden once the minimise has finished, so the window system sees both.
    QTimer::singleShot(0, m_window, [window = m_window] {
        if (window->isMinimized())
            window->hide();
    });
}

void TrayIcon::restore()
{
    if (m_window->isHidden() || m_window->isMinimized()) {
        if (m_wasMaximised)
            m_window->showMaximized();
        else
            m_window->showNormal();
    }
    m_window->raise();
    m_window->activateWindow();
}

void TrayIcon::minimise()
{
    m_window->showMinimized();
}

} // namespace corvanta
