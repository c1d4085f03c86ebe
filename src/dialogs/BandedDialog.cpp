/*
 * Keeps the band's shade in step with the palette and routes closing and keys for the dialogs
 * built on it. A derived dialog hands over its band with setBand; until then shading does nothing
 * and bandColor answers an invalid colour.
 */
#include "dialogs/BandedDialog.h"

#include "contracts/MessageKind.h"
#include "dialogs/HelpRouting.h"
#include "widgets/FillPanel.h"

#include <QKeyEvent>

#include <algorithm>

namespace corvanta {

// With an amount of -9, a channel of 240 becomes 231 and one of 5 stops at 0.
QColor LightenColor(const QColor &color, int amount)
{
    const QColor rgb = color.toRgb();
    const auto shift = [amount](int channel) { return std::clamp(channel + amount, 0, 255); };
    return QColor(shift(rgb.red()), shift(rgb.green()), shift(rgb.blue()), rgb.alpha());
}

BandedDialog::BandedDialog(QPalette::ColorRole face, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_face(face)
{
}

QColor BandedDialog::bandColor() const
{
    return m_band ? m_band->color() : QColor();
}

void BandedDialog::reject()
{
    done(mrCancel);
}

void BandedDialog::shadeBand()
{
    if (m_band)
        m_band->setColor(LightenColor(palette().color(m_face), -9));
}

void BandedDialog::openHelp() const
{
    openHelpTopic(m_helpTopic);
}

void BandedDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    shadeBand();
}

void BandedDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Follow a theme change while the dialog is up.
    if (event->type() == QEvent::PaletteChange && isVisible())
        shadeBand();
}

// Accepting the event without acting on it keeps QDialog from rejecting on Escape or clicking a
// default button on Enter.
void BandedDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace corvanta
