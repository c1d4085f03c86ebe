#include "dialogs/SplashForm.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <QCoreApplication>

namespace corvanta {

namespace {

constexpr qint64 ShownFor = 1000;
// A splash that never reaches the screen (no window manager maps it) must
// not hold the start-up: past this long after show() it closes regardless.
constexpr qint64 NeverOnScreenLimit = 3000;
constexpr qint64 ReachScreenLimit = 500;

void handleEventsFor(int ms)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    QThread::msleep(std::min(ms, 10));
}

} // namespace

TSplashForm::TSplashForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(223, 377);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    setFont(font);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown.isValid())
        m_shown.start();
}

void TSplashForm::showOnScreen()
{
    show();
    while (!isOnScreen() && m_shown.elapsed() < ReachScreenLimit)
        handleEventsFor(20);
}

void TSplashForm::closeWhenShownLongEnough()
{
    const auto longEnough = [this] {
        if (!m_shown.isValid())
            return true; // never shown
        if (m_onScreen.isValid())
            return m_onScreen.elapsed() > ShownFor;
        return m_shown.elapsed() > NeverOnScreenLimit;
    };
    while (!longEnough())
        handleEventsFor(20);
    close();
}

void TSplashForm::paintEvent(QPaintEvent *)
{
    // The first paint of the exposed window is when the picture reaches the
    // screen; the window manager may have taken a while to map it.
    if (!m_onScreen.isValid() && windowHandle() && windowHandle()->isExposed())
        m_onScreen.start();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x2f, 0x6d, 0xb5));
    background.setColorAt(1, QColor(0x12, 0x2c, 0x52));
    p.fillRect(rect(), background);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 120, width(), 40), Qt::AlignCenter, QCoreApplication::translate("SplashForm", "Corvanta"));
    p.setFont(font());
    p.drawText(QRect(0, 165, width(), 20), Qt::AlignCenter,
               QCoreApplication::translate("SplashForm", "Your notes, kept in order"));
    p.drawText(QRect(0, height() - 40, width(), 20), Qt::AlignCenter,
               QCoreApplication::translate("SplashForm", "Version 1.0"));
}

} // namespace corvanta
