/*
 * Asks for a web address, a note to link to, or a picture's size. Each dialog shares the OK and
 * Cancel wiring of okCancel(). The address dialog runs to its end inside one function and returns
 * the text, while NoteFinder and PictureSizeDialog are run by their caller, who then reads
 * chosen() or size().
 */
#include "dialogs/LinkDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvanta {
namespace {

// Pictures are shown up to this many pixels a side.
constexpr int MaxSide = 16384;

// The dialog owns the box; the caller still has to put it in a layout and can reach the OK button
// through it.
QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QSpinBox *sideBox(int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The range must be set before the value: a new spin box stops at 99, so a width of 800 would
    // be cut to that. Values outside the range are clamped, 0 to 1 for example.
    box->setRange(1, MaxSide);
    box->setSuffix(QCoreApplication::translate("LinkDialogs", " pixels"));
    box->setValue(value);
    return box;
}

} // namespace

// No value means the dialog was cancelled. An accepted address is never empty, because OK is
// disabled while the trimmed text is.
std::optional<QString> runLinkAddressDialog(const QString &initial, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("LinkDialogs", "Link to a web address"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("LinkDialogs", "Web address (https://..., mailto:..., www...):"), &dialog));
    auto *address = new QLineEdit(initial, &dialog);
    address->setObjectName(QStringLiteral("LinkAddress"));
    address->setMinimumWidth(360);
    layout->addWidget(address);
    QDialogButtonBox *buttons = okCancel(&dialog);
    layout->addWidget(buttons);
    const auto enable = [buttons, address] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!address->text().trimmed().isEmpty());
    };
    QObject::connect(address, &QLineEdit::textChanged, &dialog, enable);
    enable();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return address->text().trimmed();
}

NoteFinder::NoteFinder(const QStringList &notes, QWidget *parent) : QDialog(parent), m_notes(notes)
{
    setWindowTitle(tr("Link to a note"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Type part of the note's name:"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NoteName"));
    layout->addWidget(m_name);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("NoteList"));
    m_list->setMinimumSize(360, 240);
    layout->addWidget(m_list);
    layout->addWidget(okCancel(this));
    connect(m_name, &QLineEdit::textChanged, this, &NoteFinder::filter);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Up and Down in the name box walk the list, so the hands stay on the keys.
    m_name->installEventFilter(this);
    // Every name contains the empty text, so the list starts with all notes.
    filter({});
}

// Each row keeps its note's index in m_notes, since rows shift as the list shrinks. With "Alpha",
// "Beta" and "Alphabet", typing "bet" leaves "Beta" in row 0 with index 1 and "Alphabet" in row 1
// with index 2. Notes of the same name stay distinct this way.
void NoteFinder::filter(const QString &text)
{
    m_list->clear();
    for (int i = 0; i < m_notes.size(); ++i) {
        if (!m_notes.at(i).contains(text, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(m_notes.at(i), m_list);
        item->setData(Qt::UserRole, i);
    }
    // Highlights the first match so that Enter can take it; with no match there is no current item
    // and chosen() gives -1.
    m_list->setCurrentRow(0);
}

int NoteFinder::chosen() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

bool NoteFinder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(m_list, event);
            // The key is used up here, so the name box does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

PictureSizeDialog::PictureSizeDialog(const QSize &shown, const QSize &natural, QWidget *parent)
    : QDialog(parent),
      m_natural(natural)
{
    setWindowTitle(tr("Picture size"));
    // A shown size with a side of zero or less is no use as a start, so the natural size takes its
    // place.
    const QSize start = shown.isValid() && !shown.isEmpty() ? shown : natural;
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_width = sideBox(start.width(), this);
    m_width->setObjectName(QStringLiteral("PictureWidth"));
    m_height = sideBox(start.height(), this);
    m_height->setObjectName(QStringLiteral("PictureHeight"));
    form->addRow(tr("&Width:"), m_width);
    form->addRow(tr("&Height:"), m_height);
    layout->addLayout(form);
    m_keep = new QCheckBox(tr("&Keep proportions"), this);
    m_keep->setChecked(true);
    layout->addWidget(m_keep);
    layout->addWidget(okCancel(this));
    // Without both natural sides there is no ratio, and dividing by the width could divide by
    // zero. The disabled tick box then makes follow() leave the other side alone.
    const bool hasShape = natural.width() > 0 && natural.height() > 0;
    m_keep->setEnabled(hasShape);
    const double ratio = hasShape ? double(natural.height()) / natural.width() : 1.0;
    // For an 800 x 600 picture the ratio is 0.75: width 400 sets height 300, and height 450 sets
    // width 600. Connecting after the start values are set keeps a picture already shown out of
    // proportion unchanged until the user edits a side.
    connect(m_width, &QSpinBox::valueChanged, this, [this, ratio] { follow(m_width, m_height, ratio); });
    connect(m_height, &QSpinBox::valueChanged, this, [this, ratio] { follow(m_height, m_width, 1.0 / ratio); });
}

// Setting the other box calls this again at once, and m_following stops that. Without it rounding
// would alter what the user typed: for a 1000 x 333 picture, width 100 gives height 33, which
// would turn the width back into 99.
void PictureSizeDialog::follow(QSpinBox *changed, QSpinBox *other, double ratio)
{
    if (m_following || !m_keep->isChecked() || !m_keep->isEnabled())
        return;
    m_following = true;
    // Very long or flat pictures can round to 0 or pass the limit. At a ratio of 4, width 5000
    // would give 20000 and is held at 16384, so the proportions are no longer exact there.
    other->setValue(std::clamp(int(std::lround(changed->value() * ratio)), 1, MaxSide));
    m_following = false;
}

QSize PictureSizeDialog::size() const
{
    return QSize(m_width->value(), m_height->value());
}

} // namespace corvanta
