#pragma once

#include <QObject>

namespace corvanta {

// The application's tooltip switch: while off, no control shows a tooltip.
// Status-bar hints are not tooltips and go on.
class HintSwitch : public QObject {
public:
    explicit HintSwitch(QObject *parent = nullptr);
    ~HintSwitch() override;
    void setEnabled(bool on) { m_on = on; }
    bool isEnabled() const { return m_on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_on = true;
};

} // namespace corvanta
