#pragma once

#include "widgets/Prompts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

// The search dialog: the text to look for and three choices. "Search"
// answers mrYes, "Close" mrNo and the close box mrCancel; whatever the
// answer, the caller takes the text and the choices back. The class is
// public so tests can fill and drive one without blocking in exec().
class TSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit TSearchForm(QWidget *parent = nullptr);

    void setChoices(const SearchChoices &choices);
    SearchChoices choices() const;
    void setHelpTopic(const QString &topic) { m_helpTopic = topic; }
    QString helpTopic() const { return m_helpTopic; }
    // The fill of the bottom band (Shape1).
    QColor bandColor() const;

public slots:
    // The close box answers Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    // No button is default or cancel: Enter and Escape are swallowed.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Button1Click();
    void Button3Click();
    void MMButton4Click();
    void FormShow();

    QString m_helpTopic;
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
