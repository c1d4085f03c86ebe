#include "dialogs/DialogPrompts.h"
#include "dialogs/DynaMess.h"

#include <QFileDialog>
#include <QMessageBox>

namespace corvanta {

void DialogPrompts::inform(const QString &title, const QString &text)
{
    QMessageBox::warning(m_parent, title, text);
}

int DialogPrompts::askYesNo(TMessKind kind, const QString &text, const QString &helpTopic)
{
    return ShowDynaMessYesNo(kind, text, helpTopic, m_parent);
}

int DialogPrompts::askYesNoCancel(TMessKind kind, const QString &text, const QString &helpTopic)
{
    return ShowDynaMessYesNoCancel(kind, text, helpTopic, m_parent);
}

namespace {

QFileDialog *makeDialog(QWidget *parent, const FileDialogRequest &request)
{
    auto *dialog = new QFileDialog(parent, request.title, request.folder, request.filter);
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

QString run(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString DialogPrompts::openFileName(const FileDialogRequest &request)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(m_parent, request));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return run(*dialog);
}

QString DialogPrompts::saveFileName(const FileDialogRequest &request)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(m_parent, request));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    return run(*dialog);
}

} // namespace corvanta
