/*
 * Filters events on the application object, so one flag decides whether tooltip events reach any
 * control.
 */
#include "app/HintSwitch.h"

#include <QCoreApplication>
#include <QEvent>

namespace corvanta {

HintSwitch::HintSwitch(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

HintSwitch::~HintSwitch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool HintSwitch::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends delivery here, before the control can show anything.
    if (!m_on && event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace corvanta
