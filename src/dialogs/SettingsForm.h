#pragma once

#include "contracts/SettingsChoices.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace corvanta {

// The settings dialog: shows the choices and gives them back when the user
// presses Apply. Cancel and the title bar's close button discard every change.
class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingsForm(const SettingsChoices &choices, QWidget *parent = nullptr);

    // The choices as the dialog holds them; the tab width only when the box
    // holds a whole number from 1 to 1000, and the seconds between recovery
    // copies only from 1 to 3600, else the ones it was filled with.
    SettingsChoices choices() const;

    // Asks for a folder; an empty answer changes nothing. The folder
    // browser by default; tests answer instead.
    std::function<QString()> chooseFolder;

    QCheckBox *checkBox(const QString &objectName) const;
    QLineEdit *folderBox() const { return m_edit1; }
    QLineEdit *tabBox() const { return m_rzMultiEdit1; }
    QLineEdit *recoveryIntervalBox() const { return m_recoveryInterval; }
    QLineEdit *lockIdleBox() const { return m_lockIdle; }
    QLineEdit *autoSaveMinutesBox() const { return m_autoSaveMinutes; }
    QLineEdit *earlierVersionsBox() const { return m_earlierVersions; }
    QPushButton *applyButton() const { return m_mmButton1; }
    QPushButton *cancelButton() const { return m_mmButton2; }

    void MMGradButton2Click(); // Apply
    void btnBoldClick();       // Cancel
    void MMButton3Click();     // "..."
    void MMButton4Click();     // help

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCheckBox *addCheckBox(const char *name, const QString &text, bool checked);
    void addNumberRow(const char *labelName, const QString &text, QLineEdit *edit);
    QWidget *buildBanner();
    QWidget *buildButtonStrip();

    SettingsChoices m_initial;
    QFrame *m_options = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_rzMultiEdit1 = nullptr;
    QLineEdit *m_recoveryInterval = nullptr;
    QLineEdit *m_lockIdle = nullptr;
    QLineEdit *m_spellingLanguages = nullptr;
    QLineEdit *m_autoSaveMinutes = nullptr;
    QLineEdit *m_earlierVersions = nullptr;
    QPushButton *m_mmButton1 = nullptr;
    QPushButton *m_mmButton2 = nullptr;
    QPushButton *m_mmButton3 = nullptr;
    QFrame *m_shape1 = nullptr;
};

} // namespace corvanta
