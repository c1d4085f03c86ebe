#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace corvanta {

// A panel painted in one colour with no outline: the shaded bottom bands of
// the small dialogs and the about box's panels.
class FillPanel : public QWidget {
public:
    explicit FillPanel(const QColor &color, QWidget *parent = nullptr) : QWidget(parent), m_color(color) {}

    QColor color() const { return m_color; }
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

} // namespace corvanta
