/*
 * Asks in a modal dialog for a new table's size or for the widths of a table's columns. Both ways
 * fill a form with spin boxes, put the buttons under them and run the dialog until the user closes
 * it. OK reads the boxes into the result; any other way out gives an empty optional, so a caller
 * can tell a cancelled dialog from a choice.
 */
#include "dialogs/TableDialogs.h"

#include "notebody/NoteBody.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace corvanta {
namespace {

QSpinBox *spinBox(QDialog *dialog, int minimum, int maximum, int value, const QString &name)
{
    auto *box = new QSpinBox(dialog);
    // The range goes first: a new QSpinBox allows only 0 to 99 and would cut a larger value down
    // to 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setObjectName(name);
    return box;
}

void addButtons(QDialog *dialog, QFormLayout *layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addRow(buttons);
}

} // namespace

std::optional<QSize> runTableSizeDialog(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("TableDialogs", "Insert table"));
    auto *layout = new QFormLayout(&dialog);
    // A table of the most columns still has room for a row of each.
    constexpr int MaxColumns = 100;
    // The division rounds down, so the most rows times the most columns stays within
    // MaxTableCells.
    QSpinBox *rows = spinBox(&dialog, 1, int(MaxTableCells / MaxColumns), 3, QStringLiteral("TableRows"));
    QSpinBox *columns = spinBox(&dialog, 1, MaxColumns, 3, QStringLiteral("TableColumns"));
    layout->addRow(QCoreApplication::translate("TableDialogs", "&Rows:"), rows);
    layout->addRow(QCoreApplication::translate("TableDialogs", "&Columns:"), columns);
    addButtons(&dialog, layout);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // QSize takes the width first: 2 rows of 5 columns come back as QSize(5, 2).
    return QSize(columns->value(), rows->value());
}

std::optional<std::vector<int>> runColumnWidthsDialog(const std::vector<int> &widths, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("TableDialogs", "Column widths"));
    auto *layout = new QFormLayout(&dialog);
    std::vector<QSpinBox *> boxes;
    for (size_t i = 0; i < widths.size(); ++i) {
        QSpinBox *box = spinBox(&dialog, 0, MaxColumnWidth, widths[i], QStringLiteral("ColumnWidth%1").arg(i + 1));
        // The special text replaces the number at the box's minimum, so 0 reads as automatic only
        // while the range starts at 0.
        box->setSpecialValueText(QCoreApplication::translate("TableDialogs", "Automatic"));
        box->setSuffix(QCoreApplication::translate("TableDialogs", " pixels"));
        layout->addRow(QCoreApplication::translate("TableDialogs", "Column %1:").arg(i + 1), box);
        boxes.push_back(box);
    }
    addButtons(&dialog, layout);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<int> chosen;
    chosen.reserve(boxes.size());
    for (const QSpinBox *box : boxes)
        chosen.push_back(box->value());
    return chosen;
}

} // namespace corvanta
