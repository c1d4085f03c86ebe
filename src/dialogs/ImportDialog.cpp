/*
 * Asks for the kind of notes to import and where they are. The two fields hold the dialog's whole
 * state: choice() reads them afresh for the caller and for browse(), and each change of the path
 * runs updateOk(), which decides whether Import can be pressed.
 */
#include "dialogs/ImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvanta {

ImportDialog::ImportDialog(const ImportChoice &initial, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Import notes"));
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("importFormat"));
    m_format->addItem(tr("CherryTree document (.ctd)"), int(ImportFormat::CherryTree));
    m_format->addItem(tr("Markdown folder"), int(ImportFormat::Markdown));
    m_format->addItem(tr("HTML file or folder"), int(ImportFormat::Html));
    m_format->addItem(tr("CherryTree SQLite document (.ctb)"), int(ImportFormat::CherryTreeDatabase));
    m_format->addItem(tr("Folder of text files"), int(ImportFormat::Text));
    // The format is looked up by the value stored with each entry, so the entries may be reordered
    // without touching the enum.
    m_format->setCurrentIndex(m_format->findData(int(initial.format)));
    m_source = new QLineEdit(initial.source, this);
    m_source->setObjectName(QStringLiteral("importSource"));
    auto *browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("importBrowse"));
    // Push buttons in a dialog are auto-default, so Browse could otherwise take the Enter key
    // meant for Import.
    browse->setAutoDefault(false);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_source, 1);
    sourceRow->addWidget(browse);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("&Import"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("&Kind of notes:"), m_format);
    // A row of a layout gets a label without a buddy, which would show its
    // '&' instead of giving Alt+F: the label is made here, for the box.
    auto *sourceLabel = new QLabel(tr("&From:"), this);
    sourceLabel->setBuddy(m_source);
    form->addRow(sourceLabel, sourceRow);
    form->addRow(buttons);
    connect(browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(m_source, &QLineEdit::textChanged, this, &ImportDialog::updateOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The initial path was set before textChanged was connected, so the button's first state is
    // set by hand.
    updateOk();
}

ImportChoice ImportDialog::choice() const
{
    return {ImportFormat(m_format->currentData().toInt()), m_source->text().trimmed()};
}

// The chosen format decides between a folder and a file chooser. Cancelling returns an empty
// string and keeps the path already typed; a new path goes through setText(), which updates the
// Import button too.
void ImportDialog::browse()
{
    const ImportFormat format = choice().format;
    const QString start = choice().source;
    const QString chosen = format == ImportFormat::Markdown || format == ImportFormat::Text
        ? QFileDialog::getExistingDirectory(this, tr("Choose the folder to import"), start)
        : QFileDialog::getOpenFileName(this, tr("Choose the file to import"), start, fileFilter(format));
    if (!chosen.isEmpty())
        m_source->setText(QDir::toNativeSeparators(chosen));
}

// Called only for the formats picked as files, so the last case serves HTML.
QString ImportDialog::fileFilter(ImportFormat format)
{
    if (format == ImportFormat::CherryTree)
        return tr("CherryTree documents (*.ctd)");
    if (format == ImportFormat::CherryTreeDatabase)
        return tr("CherryTree SQLite documents (*.ctb)");
    return tr("Web pages (*.html *.htm)");
}

// Spaces alone count as empty, in step with the trimming in choice(). Whether the path exists is
// not checked here.
void ImportDialog::updateOk()
{
    m_ok->setEnabled(!m_source->text().trimmed().isEmpty());
}

} // namespace corvanta
