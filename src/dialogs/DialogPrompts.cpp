#include "dialogs/DialogPrompts.h"

#include "dialogs/DynaMess.h"
#include "dialogs/LinkDialogs.h"
#include "dialogs/SearchForm.h"
#include "dialogs/SettingsForm.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>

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
    // The timer also wakes the wait for events below should none come.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(2000);
    while (window && !window->isExposed() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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

int DialogPrompts::askYesNoCancelOr(TMessKind kind, const QString &text, const QString &helpTopic,
                                    const QString &otherAnswer)
{
    waitUntilShown(m_parent);
    return ShowDynaMessYesNoCancelOr(kind, text, helpTopic, otherAnswer, m_parent);
}

namespace {

// The folder itself, or its nearest ancestor that exists. Handed a folder
// that does not exist (a Documents folder never made, a folder removed since
// it was last used), the file dialog would offer its last part as the name.
QString existingFolder(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    QFileInfo at(QDir::cleanPath(QDir(folder).absolutePath()));
    while (!at.isDir() && !at.isRoot())
        at.setFile(at.path());
    return at.filePath();
}

QFileDialog *makeDialog(QWidget *parent, const FileDialogRequest &request)
{
    auto *dialog = new QFileDialog(parent, request.title, existingFolder(request.folder), request.filter);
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

// The extension of a filter entry's first pattern: "Text (*.txt)" gives "txt".
QString suffixOfFilter(const QString &filter)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.([^ ;)*]+)"));
    return firstPattern.match(filter).captured(1);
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

std::optional<FontValues> DialogPrompts::chooseFont(const FontValues &initial)
{
    QFont font(initial.FontName);
    font.setPointSize(std::max(1, int(initial.Size)));
    font.setBold(initial.Style & ffBold);
    font.setItalic(initial.Style & ffItalic);
    font.setUnderline(initial.Style & ffUnderline);
    font.setStrikeOut(initial.Style & ffStrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, m_parent, QCoreApplication::translate("DialogPrompts", "Font"));
    if (!ok)
        return std::nullopt;
    FontValues result = initial;
    result.FontName = chosen.family();
    result.Size = chosen.pointSize() > 0 ? chosen.pointSize() : initial.Size;
    result.Style = std::uint8_t((chosen.bold() ? ffBold : 0) | (chosen.italic() ? ffItalic : 0)
                                | (chosen.underline() ? ffUnderline : 0) | (chosen.strikeOut() ? ffStrikeOut : 0));
    // This dialog has no colour of its own: the text keeps its colours.
    result.Color = QColor();
    return result;
}

QColor DialogPrompts::chooseColour(const QColor &initial)
{
    return QColorDialog::getColor(initial, m_parent, QCoreApplication::translate("DialogPrompts", "Colour"));
}

std::optional<QString> DialogPrompts::askLinkAddress(const QString &initial)
{
    return runLinkAddressDialog(initial, m_parent);
}

std::optional<int> DialogPrompts::chooseNote(const QStringList &notes)
{
    NoteFinder finder(notes, m_parent);
    if (finder.exec() != QDialog::Accepted || finder.chosen() < 0)
        return std::nullopt;
    return finder.chosen();
}

std::optional<QSize> DialogPrompts::askPictureSize(const QSize &shown, const QSize &natural)
{
    PictureSizeDialog dialog(shown, natural, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.size();
}

int DialogPrompts::askSearch(SearchChoices &choices, const QString &helpTopic)
{
    return ShowSearchForm(choices, helpTopic, m_parent);
}

FileChoice DialogPrompts::saveFileAndType(const FileDialogRequest &request, const QString &selectedFilter)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(m_parent, request));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The extension follows the type, before the dialog asks about replacing a file.
    QObject::connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(),
                     [d = dialog.get()](const QString &filter) { d->setDefaultSuffix(suffixOfFilter(filter)); });
    if (!selectedFilter.isEmpty())
        dialog->selectNameFilter(selectedFilter);
    dialog->setDefaultSuffix(suffixOfFilter(dialog->selectedNameFilter()));
    const QString fileName = run(*dialog);
    return {fileName, fileName.isEmpty() ? QString() : dialog->selectedNameFilter()};
}

bool DialogPrompts::setUpPage(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool DialogPrompts::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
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
