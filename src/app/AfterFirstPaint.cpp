#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace corvanta {

AfterFirstPaint::AfterFirstPaint(QWidget *window, std::function<void()> work) : QObject(window), m_work(std::move(work))
{
    window->windowHandle()->installEventFilter(this);
}

void AfterFirstPaint::runNow()
{
    if (!m_work)
        return;
    // Taken before it runs: a prompt the work shows may let another exposure through.
    const std::function<void()> work = std::exchange(m_work, nullptr);
    if (QWindow *window = static_cast<QWidget *>(parent())->windowHandle())
        window->removeEventFilter(this);
    work();
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Expose || !m_work || !static_cast<QWindow *>(watched)->isExposed())
        return false;
    // The window paints itself first; the work follows before any other event.
    watched->event(event);
    runNow();
    return true;
}

} // namespace corvanta
