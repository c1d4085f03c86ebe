#pragma once

#include "contracts/Prompts.h"
#include "dialogs/BandedDialog.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace corvanta {

// A rough strength of a password, from its length and the kinds of
// characters in it: a hint while a new one is typed, never a rule.
enum class PasswordStrength { Empty, Weak, Fair, Good, Strong };
PasswordStrength passwordStrength(const QString &password);
QString strengthText(PasswordStrength strength);

// The question box with a password field: the file's password is asked in
// it. Enter takes the password, Escape and the close box cancel, the help
// button opens `helpTopic`.
class PasswordBox : public BandedDialog {
    Q_OBJECT
public:
    PasswordBox(const QString &text, const QString &helpTopic, QWidget *parent = nullptr);
    QLineEdit *passwordField() const { return m_password; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_password = nullptr;
};

// File > Protect with a password: the current password (when there is one),
// the new one twice with a hint of its strength, or removing it.
class PasswordChangeDialog : public QDialog {
    Q_OBJECT
public:
    PasswordChangeDialog(bool protectedNow, QWidget *parent = nullptr);
    PasswordChange answer() const;

    QLineEdit *currentField() const { return m_current; }
    QLineEdit *newField() const { return m_new; }
    QLineEdit *againField() const { return m_again; }
    QCheckBox *removeBox() const { return m_remove; }
    QLabel *strengthLabel() const { return m_strength; }
    QLabel *mismatchLabel() const { return m_mismatch; }
    bool canAccept() const;

private:
    void follow();

    QLineEdit *m_current = nullptr;
    QLineEdit *m_new = nullptr;
    QLineEdit *m_again = nullptr;
    QCheckBox *m_remove = nullptr;
    QLabel *m_strength = nullptr;
    QLabel *m_mismatch = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

// The dialogs behind Prompts: emptied and wiped when they close.
std::optional<QString> runPasswordBox(const QString &text, const QString &helpTopic, QWidget *parent);
std::optional<PasswordChange> runPasswordChange(bool protectedNow, QWidget *parent);

} // namespace corvanta
