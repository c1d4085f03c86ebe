#pragma once

#include <QElapsedTimer>
#include <QWidget>

namespace corvanta {

// The start-up picture. It stays on screen for more than a second, however
// quickly the main window is ready, so that it never just flickers.
class TSplashForm : public QWidget {
public:
    TSplashForm();

    // Shows the splash and lets it reach the screen (bounded, so a slow
    // window manager cannot hold the start-up).
    void showOnScreen();
    // Waits, handling events, until it has been on screen for more than
    // 1000 ms, then closes. "On screen" counts from its first paint in the
    // exposed window, not from show(): a window manager may take a
    // noticeable part of that second to map it.
    void closeWhenShownLongEnough();
    // True once it has been painted on screen.
    bool isOnScreen() const { return m_onScreen.isValid(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QElapsedTimer m_shown;
    QElapsedTimer m_onScreen;
};

} // namespace corvanta
