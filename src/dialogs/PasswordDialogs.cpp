/*
 * Asks for passwords in two modal dialogs and hands the typed text back to the caller. PasswordBox
 * asks for one password; PasswordChangeDialog asks for a new one twice, or for its removal, and
 * has follow() bring its labels and OK button up to date after an edit. The two run functions at
 * the end drive them in the same order: exec(), then take the text out of the fields, then look at
 * the answer. Taking the text empties the fields, so anything that depends on their contents has
 * to be asked before it.
 */
#include "dialogs/PasswordDialogs.h"

#include "widgets/FillPanel.h"

#include "CorvantaVersion.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace corvanta {
namespace {

// Builds a masked field owned by `parent`. The object name is what lets a field be found from
// outside, since several fields can share one dialog.
QLineEdit *passwordEdit(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    // No limit on the length: QLineEdit's own is 32767 characters.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setMinimumWidth(280);
    return field;
}

// A field's text wiped as it is read: what the dialog held is gone with it.
QString takeText(QLineEdit *field)
{
    // A field that was not built gives an empty string; PasswordChangeDialog has no current field
    // when the file is not protected.
    if (!field)
        return {};
    QString text = field->text();
    field->setText(QString(field->text().size(), u' '));
    field->clear();
    return text;
}

} // namespace

// Estimates bits as length times log2 of the pool of characters the password seems to draw from.
// Eight small letters give 8 * log2(26), about 37.6, which is Weak; fourteen give about 65.8,
// Good; "Abcdefg1" has a pool of 62 and gives about 47.6, Fair. Words and repeated characters are
// not noticed: "aaaaaaaa" scores the same as any eight small letters.
PasswordStrength passwordStrength(const QString &password)
{
    if (password.isEmpty())
        return PasswordStrength::Empty;
    bool lower = false, upper = false, digit = false, other = false, beyond = false;
    // The loop sees UTF-16 units, not whole characters: one outside the basic plane is two units,
    // both counted in the length and both `beyond`.
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        lower |= u >= 'a' && u <= 'z';
        upper |= u >= 'A' && u <= 'Z';
        digit |= u >= '0' && u <= '9';
        other |= u < 128 && !c.isLetterOrNumber();
        beyond |= u >= 128;
    }
    // Each kind adds its whole alphabet once, however many of its characters occur. A character
    // that is in no other group falls into `other` or `beyond`, so a password that gets here has a
    // pool of at least 10 and the floor of 2 below is just a guard for log2.
    const int pool = (lower ? 26 : 0) + (upper ? 26 : 0) + (digit ? 10 : 0) + (other ? 33 : 0) + (beyond ? 100 : 0);
    const double bits = double(password.size()) * std::log2(double(std::max(pool, 2)));
    // The limits are exclusive: exactly 40 bits is already Fair, 64 is Good and 90 is Strong.
    if (bits < 40)
        return PasswordStrength::Weak;
    if (bits < 64)
        return PasswordStrength::Fair;
    if (bits < 90)
        return PasswordStrength::Good;
    return PasswordStrength::Strong;
}

// Empty gives no text, so the strength label stays blank until something is typed. This is a free
// function without tr(), so the translation context is named in each call.
QString strengthText(PasswordStrength strength)
{
    switch (strength) {
    case PasswordStrength::Empty:
        return {};
    case PasswordStrength::Weak:
        return QCoreApplication::translate("PasswordDialogs",
                                           "Strength: weak. A longer password is far harder to guess.");
    case PasswordStrength::Fair:
        return QCoreApplication::translate("PasswordDialogs", "Strength: fair. A few more words would make it strong.");
    case PasswordStrength::Good:
        return QCoreApplication::translate("PasswordDialogs", "Strength: good.");
    case PasswordStrength::Strong:
        return QCoreApplication::translate("PasswordDialogs", "Strength: strong.");
    }
    // Reached just for a value outside the enumeration; the cases above cover its five names.
    return {};
}

PasswordBox::PasswordBox(const QString &text, const QString &helpTopic, QWidget *parent)
    : BandedDialog(QPalette::Window, parent)
{
    // Titled as the question box is: the program, then what it asks.
    setWindowTitle(tr("%1 / %2").arg(QString::fromLatin1(Caption), tr("Password")));
    setHelpTopic(helpTopic);
    auto *layout = new QVBoxLayout(this);
    auto *message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("PasswordMessage"));
    message->setWordWrap(true);
    layout->addWidget(message);
    m_password = passwordEdit(QStringLiteral("Password"), this);
    layout->addWidget(m_password);
    auto *band = new FillPanel(QColor(147, 167, 183), this);
    auto *buttons = new QHBoxLayout(band);
    buttons->addStretch();
    const auto button = [&](const QString &caption) {
        auto *b = new QPushButton(caption, band);
        // With autoDefault off, QDialog does not pick one of these as its default button, which
        // leaves Enter to keyPressEvent().
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *ok = button(tr("OK"));
    ok->setObjectName(QStringLiteral("PasswordOk"));
    QPushButton *cancel = button(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("PasswordCancel"));
    QPushButton *help = button(tr("Help"));
    help->setObjectName(QStringLiteral("PasswordHelp"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PasswordBox::reject);
    connect(help, &QPushButton::clicked, this, [this] { openHelp(); });
    layout->addWidget(band);
    setBand(band);
    m_password->setFocus();
}

// Looks at the key alone, so Enter with a modifier accepts too. An empty field is accepted as
// well: whether an empty password makes sense is left to the caller.
void PasswordBox::keyPressEvent(QKeyEvent *event)
{
    // Unlike the question box, a password is taken with Enter and the
    // prompt goes with Escape, as in every password prompt.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        BandedDialog::keyPressEvent(event);
    }
}

// The current field and the removal box are built just for a file that is protected now. Otherwise
// m_current and m_remove stay null, and the other methods test them before use.
PasswordChangeDialog::PasswordChangeDialog(bool protectedNow, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Protect with a password"));
    auto *layout = new QVBoxLayout(this);
    auto *explain =
        new QLabel(tr("The notes file is encrypted with this password when it is saved. Without the password "
                      "nobody can read it, you included: there is no way to get it back if it is forgotten."),
                   this);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    auto *form = new QFormLayout;
    if (protectedNow) {
        m_current = passwordEdit(QStringLiteral("CurrentPassword"), this);
        form->addRow(tr("&Current password:"), m_current);
    }
    m_new = passwordEdit(QStringLiteral("NewPassword"), this);
    m_again = passwordEdit(QStringLiteral("NewPasswordAgain"), this);
    form->addRow(tr("&New password:"), m_new);
    form->addRow(tr("New password &again:"), m_again);
    layout->addLayout(form);
    m_strength = new QLabel(this);
    m_strength->setObjectName(QStringLiteral("PasswordStrength"));
    layout->addWidget(m_strength);
    m_mismatch = new QLabel(this);
    m_mismatch->setObjectName(QStringLiteral("PasswordMismatch"));
    layout->addWidget(m_mismatch);
    if (protectedNow) {
        m_remove = new QCheckBox(tr("&Remove the password: save the file unprotected"), this);
        m_remove->setObjectName(QStringLiteral("RemovePassword"));
        layout->addWidget(m_remove);
        connect(m_remove, &QCheckBox::toggled, this, &PasswordChangeDialog::follow);
        connect(m_current, &QLineEdit::textChanged, this, &PasswordChangeDialog::follow);
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
    connect(m_new, &QLineEdit::textChanged, this, &PasswordChangeDialog::follow);
    connect(m_again, &QLineEdit::textChanged, this, &PasswordChangeDialog::follow);
    // Sets the first state by hand, as no signal has fired yet: OK starts disabled because the
    // fields are empty. It must come after m_buttons, both labels and both new fields exist, since
    // follow() uses them unchecked.
    follow();
}

// The current password is asked for first, so removal needs it too; with it filled in and removal
// ticked, the new fields no longer matter. Whether the current password is right is not tested
// here, just that it is there.
bool PasswordChangeDialog::canAccept() const
{
    if (m_current && m_current->text().isEmpty())
        return false;
    if (m_remove && m_remove->isChecked())
        return true;
    return !m_new->text().isEmpty() && m_new->text() == m_again->text();
}

void PasswordChangeDialog::follow()
{
    const bool removing = m_remove && m_remove->isChecked();
    m_new->setEnabled(!removing);
    m_again->setEnabled(!removing);
    m_strength->setText(removing ? QString() : strengthText(passwordStrength(m_new->text())));
    // Silent while the second field is empty, so no warning shows during the typing of the first.
    const bool differ = !removing && !m_again->text().isEmpty() && m_new->text() != m_again->text();
    m_mismatch->setText(differ ? tr("The two new passwords differ.") : QString());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(canAccept());
}

// Although const, this empties the fields, so a second call gives empty texts. Clearing them fires
// textChanged and runs follow(), which is why `remove` is read first and the caller asks
// canAccept() beforehand.
PasswordChange PasswordChangeDialog::answer() const
{
    PasswordChange change;
    change.remove = m_remove && m_remove->isChecked();
    change.current = takeText(m_current);
    change.fresh = change.remove ? QString() : takeText(m_new);
    // Clears the new password when removal was ticked, as the line above did not take it then;
    // otherwise the field is already empty.
    takeText(m_new);
    takeText(m_again);
    return change;
}

std::optional<QString> runPasswordBox(const QString &text, const QString &helpTopic, QWidget *parent)
{
    PasswordBox box(text, helpTopic, parent);
    const bool accepted = box.exec() == QDialog::Accepted;
    // Taken before the answer is looked at, so a cancelled box is emptied too. Nullopt means
    // cancelled; OK on an empty field gives an optional that holds an empty string.
    QString password = takeText(box.passwordField());
    if (!accepted)
        return std::nullopt;
    return password;
}

std::optional<PasswordChange> runPasswordChange(bool protectedNow, QWidget *parent)
{
    PasswordChangeDialog dialog(protectedNow, parent);
    // canAccept() has to be asked before answer() empties the fields, after which it would be
    // false. It also turns away an accept that did not come through the OK button.
    const bool accepted = dialog.exec() == QDialog::Accepted && dialog.canAccept();
    PasswordChange change = dialog.answer();
    if (!accepted)
        return std::nullopt;
    return change;
}

} // namespace corvanta
