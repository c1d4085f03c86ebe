/*
 * A tool button whose menu offers fixed swatches, a default and a full dialog. Every choice ends
 * in setColour(), which stores the colour, redraws the icon and then emits the signal. The menu is
 * built once, in the constructor.
 */
#include "widgets/ColorPickerButton.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QWidgetAction>

namespace corvanta {
namespace {

// The palette: the common colours without the system's own.
const QRgb Palette[] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

} // namespace

ColorPickerButton::ColorPickerButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("MMGradButton12"));
    setAutoRaise(true);
    // The arrow part opens the menu; a press on the main part gives the ordinary clicked() signal,
    // which is not handled here.
    setPopupMode(QToolButton::MenuButtonPopup);
    setFixedSize(33, 22);
    setMenu(buildPalette());
    updateIndicator();
}

QMenu *ColorPickerButton::buildPalette()
{
    // setMenu() does not take ownership, so the button is made the menu's parent and deletes it.
    auto *menu = new QMenu(this);
    auto *grid = new QWidget(menu);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(3);
    int i = 0;
    for (QRgb rgb : Palette) {
        // fromRgb() ignores the alpha byte, which is zero in the palette entries, and gives opaque
        // colours.
        const QColor colour = QColor::fromRgb(rgb);
        auto *swatch = new QPushButton(grid);
        swatch->setFixedSize(18, 18);
        swatch->setFlat(true);
        swatch->setToolTip(colour.name());
        swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid #808080;").arg(colour.name()));
        connect(swatch, &QPushButton::clicked, this, [this, menu, colour] {
            // A click on a widget inside a QWidgetAction does not trigger the action, so the menu
            // has to be closed by hand.
            menu->close();
            setColour(colour);
        });
        // Eight swatches to a row: entry 10 lands in row 1, column 2.
        layout->addWidget(swatch, i / 8, i % 8);
        ++i;
    }
    auto *gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addSeparator();
    // "None" is the ordinary text colour.
    menu->addAction(tr("None"), this, [this] { setColour(Qt::black); });
    menu->addAction(tr("More..."), this, [this] {
        // The chooser is looked up at each use, so it may be set after the menu is built. A
        // cancelled dialog returns an invalid colour, which leaves the present one.
        const QColor chosen = m_chooser ? m_chooser(m_colour) : QColorDialog::getColor(m_colour, this);
        if (chosen.isValid())
            setColour(chosen);
    });
    return menu;
}

void ColorPickerButton::setColourChooser(std::function<QColor(const QColor &)> chooser)
{
    m_chooser = std::move(chooser);
}

void ColorPickerButton::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    // Stored before the signal, so a slot that calls colour() gets the new value.
    m_colour = colour;
    updateIndicator();
    emit colourChanged(colour);
}

void ColorPickerButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // The letter's colour is fixed in the pixmap, so a new palette needs a new icon.
    if (event->type() == QEvent::PaletteChange)
        updateIndicator();
}

void ColorPickerButton::updateIndicator()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    // The letter in the button's own text colour, so it reads on a dark
    // toolbar as on a light one.
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
    // The letter takes the upper 12 pixel rows and the colour bar the last 4.
    p.fillRect(QRect(1, 12, 14, 4), m_colour);
    setIcon(QIcon(pixmap));
}

} // namespace corvanta
