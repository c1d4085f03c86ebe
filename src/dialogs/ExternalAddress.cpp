#include "dialogs/ExternalAddress.h"

#include "CorvantaVersion.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <utility>
#include <QCoreApplication>

namespace corvanta {
namespace {

AddressOpener &addressOpener()
{
    static AddressOpener opener;
    return opener;
}

// The address as a person would type it: a mail address without "mailto:".
QString shownAddress(const QUrl &url)
{
    if (url.scheme() == QLatin1String("mailto"))
        return url.path();
    if (url.isLocalFile())
        return QDir::toNativeSeparators(url.toLocalFile());
    return url.toString();
}

// Why the address could not be opened: a file (an attached file's copy, a
// link to a file) needs a program for its kind, not a browser.
QString noticeText(const QUrl &url)
{
    if (url.isLocalFile())
        return QCoreApplication::translate("ExternalAddress",
                                           "Corvanta could not open \"%1\": no program is set to open files of "
                                           "its kind. You can copy its path and open it with a program you "
                                           "choose.")
            .arg(QFileInfo(url.toLocalFile()).fileName());
    if (url.scheme() == QLatin1String("mailto"))
        return QCoreApplication::translate("ExternalAddress",
                                           "Corvanta could not start a mail program to write to this "
                                           "address. You can copy it and write from the mail program "
                                           "you use.");
    return QCoreApplication::translate("ExternalAddress",
                                       "Corvanta could not start a web browser to show this address. "
                                       "You can copy it and open it in the browser you use.");
}

void showAddressNotice(const QUrl &url, QWidget *parent)
{
    auto *notice = new QDialog(parent);
    notice->setObjectName(QStringLiteral("AddressNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowTitle(QString::fromLatin1(corvanta::Caption));
    auto *text = new QLabel(noticeText(url), notice);
    text->setObjectName(QStringLiteral("Reason"));
    text->setWordWrap(true);
    auto *address = new QLineEdit(shownAddress(url), notice);
    address->setObjectName(QStringLiteral("Address"));
    address->setReadOnly(true);
    address->selectAll();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, notice);
    QPushButton *copy = buttons->addButton(QCoreApplication::translate("ExternalAddress", "Copy address"),
                                           QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyAddress"));
    QObject::connect(copy, &QPushButton::clicked, notice,
                     [address] { QApplication::clipboard()->setText(address->text()); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, notice, &QDialog::reject);
    auto *layout = new QVBoxLayout(notice);
    layout->addWidget(text);
    layout->addWidget(address);
    layout->addWidget(buttons);
    notice->resize(420, notice->sizeHint().height());
    // Not waited for: nothing depends on it, and the address stays up while
    // the user copies it.
    notice->open();
}

// Hands the address to the desktop. Where the desktop's opener is
// xdg-open, it is run here rather than through QDesktopServices, which calls
// it a success as soon as xdg-open has started: its exit status tells
// whether a program took the address, and a mail address with no mail
// program set up is common. The notice then comes when that is known; a
// false answer is one known at once.
bool openWithDesktop(const QUrl &url, QWidget *parent)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // Not parented: the program it starts may outlive the window.
        auto *process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        const QPointer<QWidget> owner(parent);
        const auto failed = [process, url, owner] {
            showAddressNotice(url, owner);
            process->deleteLater();
        };
        QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus how) {
            if (how != QProcess::NormalExit || code != 0)
                failed();
            else
                process->deleteLater();
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [failed](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                failed();
        });
        process->start(opener, {url.toString(QUrl::FullyEncoded)});
        return true;
    }
#else
    Q_UNUSED(parent)
#endif
    return QDesktopServices::openUrl(url);
}

} // namespace

QUrl webSiteUrl()
{
    return QUrl(QString::fromLatin1(WebSite));
}

QUrl supportMailUrl()
{
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(SupportEmail));
}

QUrl generalMailUrl()
{
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(GeneralEmail));
}

void setAddressOpener(AddressOpener opener)
{
    addressOpener() = std::move(opener);
}

bool openAddress(const QUrl &url, QWidget *parent)
{
    const AddressOpener opener = addressOpener();
    const bool opened = opener ? opener(url) : openWithDesktop(url, parent);
    if (!opened)
        showAddressNotice(url, parent);
    return opened;
}

} // namespace corvanta
