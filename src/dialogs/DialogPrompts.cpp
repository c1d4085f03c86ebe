#include "dialogs/DialogPrompts.h"
#include "dialogs/DynaMess.h"
#include "dialogs/SettingsForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QWindow>
#include <QMessageBox>

namespace corvanta {
namespace {

// A question asked while the window is still being mapped (a file given on
// the command line) would be placed before the window has its place on the
// screen, alone in a corner. Wait briefly until the window is on screen.
void waitUntilShown(QWidget *parent)
{
    if (!parent || !parent->isVisible())
        return;
    QWindow *window = parent->window()->windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (window && !window->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

void DialogPrompts::inform(const QString &title, const QString &text)
{
    waitUntilShown(m_parent);
    QMessageBox::warning(m_parent, title, text);
}

int DialogPrompts::askYesNo(TMessKind kind, const QString &text, const QString &helpTopic)
{
    waitUntilShown(m_parent);
    return ShowDynaMessYesNo(kind, text, helpTopic, m_parent);
}

int DialogPrompts::askYesNoCancel(TMessKind kind, const QString &text, const QString &helpTopic)
{
    waitUntilShown(m_parent);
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

bool DialogPrompts::editSettings(SettingsChoices &choices)
{
    TSettingsForm dialog(choices, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choices = dialog.choices();
    return true;
}

} // namespace corvanta
