#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvanta {

// The about box: a tall picture on the left; on the right the version, the
// rights holder, the maker's web address, a donation line that opens the
// help's welcome page and a legal notice; along the bottom a shaded strip
// with the website, e-mail and close buttons.
class TfAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfAbout(QWidget *parent = nullptr);

    // The fill of the bottom strip (Shape1).
    QColor stripColor() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Label4Click();
    void Label5Click();

    QWidget *Shape1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
};

} // namespace corvanta
