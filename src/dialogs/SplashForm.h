#pragma once

#include <QElapsedTimer>
#include <QWidget>

namespace corvanta {

// The start-up picture. It stays up for more than a second, however quickly
// the main window is ready, so that it never just flickers.
class TSplashForm : public QWidget {
public:
    TSplashForm();
    // Waits, handling events, until more than 1000 ms have passed since it
    // was shown, then closes.
    void closeWhenShownLongEnough();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QElapsedTimer m_shown;
};

} // namespace corvanta
