// The password prompt and the password dialog, driven by keys.

#include "dialogs/PasswordDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace corvanta;

Q_DECLARE_METATYPE(PasswordStrength)

namespace {

// Typed a character at a time, as a keyboard of any layout delivers them
// (QTest's key names cover ASCII only).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestPasswordDialogs : public QObject {
    Q_OBJECT

    // Runs `keys` on the dialog once it is up, then the dialog's own loop.
    template <typename Keys> static void whenShown(Keys keys)
    {
        QTimer::singleShot(0, [keys] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            keys(dialog);
        });
    }

private slots:
    // Typed characters are never shown; Enter takes them as typed.
    void thePromptTakesThePasswordWithEnter()
    {
        whenShown([](QWidget *dialog) {
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("Password"));
            QVERIFY(field);
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            typeText(field, QStringLiteral("pässwörd ✓"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        const std::optional<QString> typed = runPasswordBox(QStringLiteral("Type it"), {}, nullptr);
        QCOMPARE(typed, std::optional<QString>(QStringLiteral("pässwörd ✓")));
    }

    void escapeCancelsThePrompt()
    {
        whenShown([](QWidget *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("Password")), QStringLiteral("abc"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!runPasswordBox(QStringLiteral("Type it"), {}, nullptr));
    }

    // A password longer than a line edit's usual limit is taken whole.
    void noLimitOnTheLength()
    {
        PasswordBox box(QStringLiteral("Type it"), {});
        const QString longer(40000, u'x');
        box.passwordField()->setText(longer);
        QCOMPARE(box.passwordField()->text().size(), longer.size());
    }

    // OK is there only for a new password typed twice alike; the hint
    // follows what is typed.
    void aNewPasswordIsTypedTwice()
    {
        PasswordChangeDialog dialog(false);
        QVERIFY(!dialog.currentField());
        QVERIFY(!dialog.removeBox());
        QVERIFY(!dialog.canAccept());
        QTest::keyClicks(dialog.newField(), QStringLiteral("abc"));
        QVERIFY(dialog.strengthLabel()->text().contains(QStringLiteral("weak")));
        QTest::keyClicks(dialog.againField(), QStringLiteral("abd"));
        QVERIFY(!dialog.canAccept());
        QVERIFY(dialog.mismatchLabel()->text().contains(QStringLiteral("differ")));
        dialog.againField()->clear();
        QTest::keyClicks(dialog.againField(), QStringLiteral("abc"));
        QVERIFY(dialog.canAccept());
        QVERIFY(dialog.mismatchLabel()->text().isEmpty());
        const PasswordChange change = dialog.answer();
        QCOMPARE(change.fresh, QStringLiteral("abc"));
        QVERIFY(!change.remove);
        QVERIFY(dialog.newField()->text().isEmpty());
    }

    // With a password set, the current one comes first; removing needs it
    // and no new one.
    void removingNeedsTheCurrentPassword()
    {
        PasswordChangeDialog dialog(true);
        QVERIFY(dialog.currentField());
        QTest::mouseClick(dialog.removeBox(), Qt::LeftButton, {}, QPoint(4, dialog.removeBox()->height() / 2));
        QVERIFY(dialog.removeBox()->isChecked());
        QVERIFY(!dialog.newField()->isEnabled());
        QVERIFY(!dialog.canAccept());
        QTest::keyClicks(dialog.currentField(), QStringLiteral("old one"));
        QVERIFY(dialog.canAccept());
        const PasswordChange change = dialog.answer();
        QVERIFY(change.remove);
        QCOMPARE(change.current, QStringLiteral("old one"));
        QVERIFY(change.fresh.isEmpty());
    }

    void strengthHints_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<PasswordStrength>("strength");
        QTest::newRow("nothing") << QString() << PasswordStrength::Empty;
        QTest::newRow("a short word") << QStringLiteral("secret") << PasswordStrength::Weak;
        QTest::newRow("letters and digits") << QStringLiteral("Secret24") << PasswordStrength::Fair;
        QTest::newRow("two words") << QStringLiteral("horse staple") << PasswordStrength::Good;
        QTest::newRow("a long sentence") << QStringLiteral("Correct horse, battery staple: 42!")
                                         << PasswordStrength::Strong;
        QTest::newRow("beyond ASCII") << QStringLiteral("密码密码密码密") << PasswordStrength::Fair;
    }

    void strengthHints()
    {
        QFETCH(QString, password);
        QFETCH(PasswordStrength, strength);
        QCOMPARE(passwordStrength(password), strength);
    }
};

QTEST_MAIN(TestPasswordDialogs)
#include "test_passworddialogs.moc"
