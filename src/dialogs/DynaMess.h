#pragma once

#include "contracts/MessageKind.h"
#include "dialogs/BandedDialog.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QScreen;
class QScrollArea;

namespace corvanta {

// The program's own question box: a white head band with a picture and the
// kind's name, the message, and flat buttons on a shaded bottom band. Use the
// two functions below; the class is public so tests can build and drive one
// without blocking in exec().
class TDynaMess : public BandedDialog {
    Q_OBJECT
public:
    explicit TDynaMess(QWidget *parent = nullptr);

    // Fills the dialog for one question. Without Cancel, Yes and No move to
    // the right end of the band where No and Cancel would be. `otherAnswer`
    // non-empty: a fourth button of that name, left of Yes, answers mrOther;
    // the dialog grows wider when its name needs the room.
    void prepare(TMessKind kind, const QString &text, const QString &helpTopic, bool withCancel,
                 const QString &otherAnswer = {});

protected:
    void changeEvent(QEvent *event) override;

private:
    void Button2Click();
    void MMButton1Click();
    void Button3Click();
    void MMButton4Click();
    // The room the fourth answer needs beyond the designed width.
    int widthFor(const QString &otherAnswer) const;
    // Sizes the dialog to its message: taller than designed when the text
    // needs it, up to the screen's height, then the message scrolls.
    void fitMessage();
    QScreen *targetScreen() const;
    // Where the dialog goes within `available`, the screen's free area.
    QPoint placeOver(const QRect &available) const;
    // Undoes a minimise, of the question and of the window it belongs to.
    void stayInView();

    QFrame *Panel1 = nullptr;
    QWidget *ImageQuestion = nullptr;
    QWidget *ImageExclamation = nullptr;
    QWidget *ImageError = nullptr;
    QWidget *ImageInformation = nullptr;
    QLabel *LargeLabel = nullptr;
    QScrollArea *MessageArea = nullptr;
    QLabel *MessageLabel = nullptr;
    QFrame *RzBorder1 = nullptr;
    QWidget *Shape1 = nullptr;
    QPushButton *MMButton4 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *MMButton1 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *OtherAnswer = nullptr;
    int m_widened = 0; // pixels beyond the designed width
};

// Ask with Yes and No: answers mrYes, mrNo, or mrCancel when the window is
// closed without a button.
int ShowDynaMessYesNo(TMessKind kind, const QString &text, const QString &helpTopic, QWidget *parent = nullptr);
// Ask with Yes, No and Cancel: answers mrYes, mrNo or mrCancel.
int ShowDynaMessYesNoCancel(TMessKind kind, const QString &text, const QString &helpTopic, QWidget *parent = nullptr);
// Ask with Yes, No, Cancel and a button named `otherAnswer`, which answers
// mrOther.
int ShowDynaMessYesNoCancelOr(TMessKind kind, const QString &text, const QString &helpTopic, const QString &otherAnswer,
                              QWidget *parent = nullptr);

} // namespace corvanta
