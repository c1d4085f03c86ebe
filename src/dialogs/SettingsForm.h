#pragma once

#include "widgets/SettingsChoices.h"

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
    // holds a whole number from 1 to 1000, else the one it was filled with.
    SettingsChoices choices() const;
    // The tab width the box's text gives: a whole number from 1 to 1000, or
    // `current` (an empty box counts as 0, which is refused too).
    static int tabWidthFrom(const QString &text, int current);

    // Asks for a folder; an empty answer changes nothing. The folder
    // browser by default; tests answer instead.
    std::function<QString()> chooseFolder;
    // The help button.
    std::function<void()> showHelp;

    QCheckBox *checkBox(const QString &objectName) const;
    QLineEdit *folderBox() const { return m_edit1; }
    QLineEdit *tabBox() const { return m_rzMultiEdit1; }
    QPushButton *applyButton() const { return m_mmButton1; }
    QPushButton *cancelButton() const { return m_mmButton2; }
    QPushButton *folderButton() const { return m_mmButton3; }
    QFrame *buttonStrip() const { return m_shape1; }

    void MMGradButton2Click(); // Apply
    void btnBoldClick();       // Cancel
    void MMButton3Click();     // "..."
    void MMButton4Click();     // help

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCheckBox *addCheckBox(const char *name, const QString &text, bool checked);
    QWidget *buildBanner();
    QWidget *buildButtonStrip();

    SettingsChoices m_initial;
    QFrame *m_options = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_rzMultiEdit1 = nullptr;
    QPushButton *m_mmButton1 = nullptr;
    QPushButton *m_mmButton2 = nullptr;
    QPushButton *m_mmButton3 = nullptr;
    QFrame *m_shape1 = nullptr;
};

} // namespace corvanta
