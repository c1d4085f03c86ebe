#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace corvanta {

// Runs one piece of slow work (opening the start-up file) right after a
// window has been painted for the first time, so that the user sees the
// window while the work goes on, instead of nothing. The work runs inside
// the handling of the window's first exposure, once the paint is done: no
// key or click can reach the window before it. A window that is never
// exposed (started hidden) gets the work when its owner calls runNow() (the
// main window does so when the file's read ends).
class AfterFirstPaint : public QObject {
public:
    // `window` must have its native window: made from its show event on.
    AfterFirstPaint(QWidget *window, std::function<void()> work);

    bool isWaiting() const { return bool(m_work); }
    // Runs the work now, unless it has run.
    void runNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_work;
};

} // namespace corvanta
