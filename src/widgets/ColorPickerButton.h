#pragma once

#include <QColor>
#include <QToolButton>

#include <functional>

namespace corvanta {

// The text colour drop-down: a button showing the selected colour, with a
// palette, "None" and "More..." for the full colour dialog.
class ColorPickerButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorPickerButton(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    // Emits colourChanged() only when the colour differs from the present one.
    void setColour(const QColor &colour);
    // What "More..." asks for a colour (an invalid answer chooses nothing);
    // the window passes its prompts, so the dialog can be answered in tests.
    void setColourChooser(std::function<QColor(const QColor &initial)> chooser);

signals:
    void colourChanged(const QColor &colour);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateIndicator();
    QMenu *buildPalette();

    QColor m_colour = Qt::black;
    std::function<QColor(const QColor &)> m_chooser;
};

} // namespace corvanta
