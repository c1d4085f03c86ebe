#include "platform/TrayIcon.h"
#include "CorvantaVersion.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

namespace corvanta {
namespace {

// How often a desktop without a notification area is asked again whether
// one has started. Qt tells nothing of a notification area that appears
// when there was none at first; the question is one round trip to the
// display.
constexpr int LookForTrayMs = 2000;

} // namespace

TrayIcon::TrayIcon(QWidget *window, bool withIcon) : QObject(window), m_window(window)
{
    // A dialog of the window shown application modal would block the icon
    // too (on X11 the icon is a window of the program): window modal, it
    // blocks the window alone, and a click on the icon still answers.
    qApp->installEventFilter(this);
    m_lookForTray.setInterval(LookForTrayMs);
    connect(&m_lookForTray, &QTimer::timeout, this, [this] {
        if (makeIcon())
            m_lookForTray.stop();
    });
    setIconShown(withIcon);
}

void TrayIcon::setIconShown(bool shown)
{
    if (!shown) {
        m_lookForTray.stop();
        m_icon.reset();
        m_menu.reset();
    } else if (!m_icon && !makeIcon()) {
        m_lookForTray.start();
    }
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::makeIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_icon = std::make_unique<QSystemTrayIcon>(m_window->windowIcon());
    m_icon->setToolTip(tr("%1 Corvanta").arg(QString::fromLatin1(corvanta::Maker)));
    m_menu = std::make_unique<QMenu>();
    QAction *restoreItem = m_menu->addAction(tr("Restore"), this, &TrayIcon::restore);
    QAction *minimiseItem = m_menu->addAction(tr("Minimize"), this, &TrayIcon::minimise);
    m_menu->addSeparator();
    m_menu->addAction(tr("Exit Corvanta"), this, &TrayIcon::exit);
    // Only what would change something is offered.
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this, restoreItem, minimiseItem] {
        const bool down = m_window->isHidden() || m_window->isMinimized();
        restoreItem->setEnabled(down);
        minimiseItem->setEnabled(!down);
    });
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            restore();
    });
    m_icon->show();
    return true;
}

void TrayIcon::setMinimiseToTray(bool on)
{
    m_minimiseToTray = on;
}

bool TrayIcon::hidesOnMinimise() const
{
    // The notification area may have gone since the icon was made.
    return m_minimiseToTray && m_icon && m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::windowMinimised(bool wasMaximised)
{
    if (!hidesOnMinimise())
        return;
    m_wasMaximised = wasMaximised;
    // Hidden once the minimise has finished, so the window system sees both.
    QTimer::singleShot(0, m_window, [window = m_window] {
        if (window->isMinimized())
            window->hide();
    });
}

bool TrayIcon::belongsToWindow(const QWidget *widget) const
{
    for (const QWidget *owner = widget->parentWidget(); owner; owner = owner->parentWidget())
        if (owner == m_window)
            return true;
    return false;
}

void TrayIcon::restore()
{
    if (m_window->isHidden() || m_window->isMinimized()) {
        if (m_wasMaximised)
            m_window->showMaximized();
        else
            m_window->showNormal();
    }
    m_wasMaximised = false;
    m_window->raise();
    m_window->activateWindow();
    // A dialog open over the window went down with it; it comes back in
    // front, where it waits for its answer.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->isMinimized() && belongsToWindow(top))
            top->showNormal();
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void TrayIcon::minimise()
{
    m_window->showMinimized();
}

void TrayIcon::exit()
{
    // Closing asks about unsaved changes, so the window is brought back to
    // ask in front of it.
    restore();
    m_window->close();
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // The Show event comes before the dialog's window is made visible,
    // which is when its modality takes effect. The widget passes a change
    // of modality on to its window only when it is not already modal, so
    // the window is told directly.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget->windowModality() == Qt::ApplicationModal && belongsToWindow(widget)) {
            widget->setWindowModality(Qt::WindowModal);
            if (QWindow *window = widget->windowHandle())
                window->setModality(Qt::WindowModal);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvanta
