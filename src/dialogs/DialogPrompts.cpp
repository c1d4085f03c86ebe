#include "dialogs/DialogPrompts.h"

#include "dialogs/DynaMess.h"
#include "dialogs/ImportDialog.h"
#include "dialogs/VersionsDialog.h"
#include "dialogs/LinkDialogs.h"
#include "dialogs/PasswordDialogs.h"
#include "dialogs/TableDialogs.h"
#include "dialogs/SearchForm.h"
#include "dialogs/SettingsForm.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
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

// An open dialog that takes a typed name as it stands when the name with the
// default extension added is not there: a file need not have one (the
// command line opens such a file too).
class OpenFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QString suffix = defaultSuffix();
        if (!suffix.isEmpty() && !allExist(selectedFiles())) {
            setDefaultSuffix(QString());
            if (allExist(selectedFiles())) {
                QFileDialog::accept();
                // A folder of that name is opened in the dialog, which stays.
                if (result() != QDialog::Accepted)
                    setDefaultSuffix(suffix);
                return;
            }
            setDefaultSuffix(suffix);
        }
        QFileDialog::accept();
    }

private:
    static bool allExist(const QStringList &files)
    {
        return !files.isEmpty() &&
            std::all_of(files.begin(), files.end(), [](const QString &f) { return QFileInfo::exists(f); });
    }
};

template <typename Dialog = QFileDialog> Dialog *makeDialog(QWidget *parent, const FileDialogRequest &request)
{
    auto *dialog = new Dialog(parent, request.title, existingFolder(request.folder), request.filter);
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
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
    std::unique_ptr<QFileDialog> dialog(makeDialog<OpenFileDialog>(m_parent, request));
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
    QFontDialog dialog(font, m_parent);
    dialog.setWindowTitle(QCoreApplication::translate("DialogPrompts", "Font"));
    // A font that is not installed is shown as the one that stands in for
    // it, with that one's nearest style; what the user leaves as shown keeps
    // the note's own value (the font may well be there where the note is
    // read next).
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    FontValues result = initial;
    if (chosen.family() != shown.family())
        result.FontName = chosen.family();
    if (chosen.pointSize() > 0 && chosen.pointSize() != shown.pointSize())
        result.Size = chosen.pointSize();
    const auto flag = [&](FontFlag f, bool isShown, bool isChosen) {
        const bool on = isChosen == isShown ? bool(initial.Style & f) : isChosen;
        return on ? std::uint8_t(f) : std::uint8_t(0);
    };
    result.Style =
        std::uint8_t(flag(ffBold, shown.bold(), chosen.bold()) | flag(ffItalic, shown.italic(), chosen.italic()) |
                     flag(ffUnderline, shown.underline(), chosen.underline()) |
                     flag(ffStrikeOut, shown.strikeOut(), chosen.strikeOut()));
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

std::optional<QString> DialogPrompts::askPassword(const QString &text, const QString &helpTopic)
{
    return runPasswordBox(text, helpTopic, m_parent);
}

std::optional<PasswordChange> DialogPrompts::askPasswordChange(bool protectedNow, const QString &)
{
    return runPasswordChange(protectedNow, m_parent);
}

std::optional<QString> DialogPrompts::askAttachmentName(const QString &initial)
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(m_parent, QCoreApplication::translate("DialogPrompts", "Rename attachment"),
                              QCoreApplication::translate("DialogPrompts", "Name:"), QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(name) : std::nullopt;
}

std::optional<QSize> DialogPrompts::askTableSize()
{
    return runTableSizeDialog(m_parent);
}

std::optional<std::vector<int>> DialogPrompts::askColumnWidths(const std::vector<int> &widths)
{
    return runColumnWidthsDialog(widths, m_parent);
}

std::optional<ImportChoice> DialogPrompts::askImport(const ImportChoice &initial)
{
    ImportDialog dialog(initial, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<int> DialogPrompts::chooseEarlierVersion(const std::vector<EarlierVersion> &versions)
{
    VersionsDialog dialog(versions, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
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
