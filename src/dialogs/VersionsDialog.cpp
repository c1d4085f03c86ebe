/*
 * Lists the earlier versions it is given, a row for each, and lets the user pick one to open. The
 * constructor fills the list and wires the buttons; once the dialog is accepted, chosen() tells
 * which row was selected. That number is an index into the vector the dialog was filled from; the
 * dialog itself opens nothing and keeps no copy of the versions.
 */
#include "dialogs/VersionsDialog.h"

#include "CorvantaVersion.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvanta {

VersionsDialog::VersionsDialog(const std::vector<EarlierVersion> &versions, QWidget *parent)
    : QDialog(parent),
      m_list(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("VersionsDialog"));
    setWindowTitle(tr("%1 / Restore an earlier version").arg(QString::fromLatin1(corvanta::Caption)));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("The version you open becomes a new untitled document; the notes file is not "
                                "changed until you save over it."),
                             this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_list->setObjectName(QStringLiteral("VersionsList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({tr("Saved"), tr("Size"), tr("Notebooks"), tr("Notes")});
    const QLocale locale;
    for (const EarlierVersion &version : versions) {
        // Rows are appended in the vector's order and the list is not sorted, which keeps a row's
        // number equal to its version's index; turning on sorting would break chosen().
        auto *row = new QTreeWidgetItem(m_list);
        row->setText(0, locale.toString(version.saved.toLocalTime(), QLocale::LongFormat));
        row->setText(1, locale.formattedDataSize(version.size));
        row->setText(2, locale.toString(version.notebooks));
        row->setText(3, locale.toString(version.notes));
        for (int column = 1; column < 4; ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // With no versions topLevelItem(0) is null, so nothing is current, chosen() gives -1 and Open
    // is disabled below.
    m_list->setCurrentItem(m_list->topLevelItem(0));
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);
    m_buttons->button(QDialogButtonBox::Open)->setEnabled(!versions.empty());
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    resize(520, 320);
    m_list->setFocus();
}

int VersionsDialog::chosen() const
{
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

} // namespace corvanta
