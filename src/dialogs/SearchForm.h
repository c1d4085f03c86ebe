#pragma once

#include "contracts/Prompts.h"
#include "dialogs/BandedDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

// The search dialog: the text to look for and three choices. "Search"
// answers mrYes, "Close" mrNo, the close box and Escape mrCancel; whatever the
// answer, the caller takes the text and the choices back. The class is
// public so tests can fill and drive one without blocking in exec().
class TSearchForm : public BandedDialog {
    Q_OBJECT
public:
    explicit TSearchForm(QWidget *parent = nullptr);

    void setChoices(const SearchChoices &choices);
    SearchChoices choices() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Button1Click();
    void Button3Click();
    void MMButton4Click();

    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *MultiEdit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QWidget *Shape1 = nullptr;
    QPushButton *MMButton4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button3 = nullptr;
};

// Shows the search dialog modally, filled from `choices`, and puts back what
// the user left in it. Answers mrYes, mrNo or mrCancel.
int ShowSearchForm(SearchChoices &choices, const QString &helpTopic, QWidget *parent = nullptr);

} // namespace corvanta
