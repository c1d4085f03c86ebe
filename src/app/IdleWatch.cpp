/*
 * Emits idle() once a full interval passes without a key press, mouse button press or wheel turn
 * anywhere in the application.
 */
#include "app/IdleWatch.h"

#include <QCoreApplication>
#include <QEvent>

namespace corvanta {

IdleWatch::IdleWatch(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IdleWatch::idle);
}

IdleWatch::~IdleWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void IdleWatch::setInterval(int ms)
{
    // Filter and timer both go first, so 0 or less leaves nothing to restart the timer.
    QCoreApplication::instance()->removeEventFilter(this);
    m_timer.stop();
    if (ms <= 0)
        return;
    m_timer.setInterval(ms);
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.start();
}

bool IdleWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // Restarts the full wait: at 60000 ms, a key after 50000 moves idle() to 110000.
        m_timer.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvanta
