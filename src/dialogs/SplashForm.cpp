#include "dialogs/SplashForm.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QThread>

namespace corvanta {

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
    m_shown.start();
}

void TSplashForm::closeWhenShownLongEnough()
{
    while (!m_shown.isValid() || m_shown.elapsed() <= 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    close();
}

void TSplashForm::paintEvent(QPaintEvent *)
{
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
    p.drawText(QRect(0, 120, width(), 40), Qt::AlignCenter, QStringLiteral("Corvanta"));
    p.setFont(font());
    p.drawText(QRect(0, 165, width(), 20), Qt::AlignCenter, QStringLiteral("Your notes, kept in order"));
    p.drawText(QRect(0, height() - 40, width(), 20), Qt::AlignCenter, QStringLiteral("Version 1.0"));
}

} // namespace corvanta
