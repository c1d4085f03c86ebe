#pragma once

#include <QObject>
#include <QTimer>

namespace corvanta {

// Tells when the user has pressed no key and clicked nothing for a while,
// anywhere in the program: the idle lock of a protected document.
class IdleWatch : public QObject {
    Q_OBJECT
public:
    explicit IdleWatch(QObject *parent = nullptr);
    ~IdleWatch() override;
    // 0 watches nothing.
    void setInterval(int ms);

signals:
    void idle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer m_timer;
};

} // namespace corvanta
