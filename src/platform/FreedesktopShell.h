#pragma once

#include "platform/ShellIntegration.h"

#include <QStringList>

namespace corvanta {

// The freedesktop.org way, for the current user: a shared-mime-info package
// for application/x-corvanta-notes, the desktop entry corvanta.desktop and
// the program's icon in the user's icon theme folder, the entry made the
// default application for the type, and an autostart entry. When this very
// program was installed with its own desktop entry, that entry is made the
// default instead and none of the user's copies is written, so the desktop
// never lists the program twice.
class FreedesktopShell : public ShellIntegration {
public:
    // `dataHome` and `configHome`: the user's XDG data and config folders;
    // `dataDirs`: the other data folders an installed copy may be in.
    FreedesktopShell(const QString &programPath, const QString &dataHome, const QString &configHome,
                     const QStringList &dataDirs = {});
    QString apply(bool associateNotesFiles, bool runAtStartup) override;

    static const QString MimeType;      // application/x-corvanta-notes
    static const QString DesktopName;   // corvanta.desktop
    static const QString InstalledName; // example.kelu.Corvanta.desktop, what an install puts in place
    static const QString IconName;      // corvanta

    // The installed desktop entry that starts this program, or empty.
    QString installedDesktopFile() const;
    // The icon files written beside the entry, under the user's data folder.
    QStringList iconFiles() const;

    QString mimePackageFile() const;
    QString desktopFile() const;
    QString autostartFile() const;
    QString mimeAppsFile() const;

    // The Exec line's program, quoted as the desktop entry specification asks.
    static QString quotedExec(const QString &programPath);
    QString mimePackage() const;
    QString desktopEntry() const;
    QString autostartEntry() const;

private:
    void associate();
    void dissociate();
    // Removes the user's copies of the entry, the type and the icon.
    void removeOwnEntries();
    void writeIcons();
    // Writes `text` to `path` unless it already holds exactly that; true when written.
    bool writeIfDifferent(const QString &path, const QByteArray &text);
    void removeFile(const QString &path);
    // The desktop entry named the default application for the type, or empty.
    QString defaultEntry() const;
    bool defaultIsOurs() const;
    void setDefault(const QString &desktopName);
    void removeDefault();
    void run(const QString &program, const QStringList &arguments);
    void refreshCaches(bool mime, bool applications);

    QString m_program;
    QString m_dataHome;
    QString m_configHome;
    QStringList m_dataDirs;
    QStringList m_failures;
};

} // namespace corvanta
