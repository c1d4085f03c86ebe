#pragma once

#include <QColor>
#include <QDialog>
#include <QPalette>
#include <QString>

namespace corvanta {

class FillPanel;

// Shifts red, green and blue by `amount` (negative darkens), keeping each
// channel within 0..255; alpha is kept. The small dialogs shade their bottom
// band with it.
QColor LightenColor(const QColor &color, int amount);

// What the question box and the search dialog share: flat buttons on a band
// along the bottom, shaded a little darker than the dialog's `face` each
// time the dialog is shown and when the theme changes; no button is default
// or cancel, so Enter and Escape do nothing; any close that is not a button
// click (the window's close box, a programmatic reject) answers mrCancel; a
// help button opens the dialog's help topic.
class BandedDialog : public QDialog {
    Q_OBJECT
public:
    BandedDialog(QPalette::ColorRole face, QWidget *parent, Qt::WindowFlags flags = {});

    void setHelpTopic(const QString &topic) { m_helpTopic = topic; }
    QString helpTopic() const { return m_helpTopic; }
    // The fill of the bottom band.
    QColor bandColor() const;

public slots:
    void reject() override;

protected:
    // The band the dialog made; shaded from now on.
    void setBand(FillPanel *band) { m_band = band; }
    void shadeBand();
    void openHelp() const;

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPalette::ColorRole m_face;
    FillPanel *m_band = nullptr;
    QString m_helpTopic;
};

} // namespace corvanta
