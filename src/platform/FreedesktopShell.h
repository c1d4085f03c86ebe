#pragma once

#include "platform/ShellIntegration.h"

#include <QStringList>

namespace corvanta {

// The freedesktop.org way, for the current user: a shared-mime-info package
// for application/x-corvanta-notes, the desktop entry corvanta.desktop made
// the default application for it, and an autostart entry.
class FreedesktopShell : public ShellIntegration {
public:
    // `dataHome` and `configHome`: the user's XDG data and config folders.
    FreedesktopShell(const QString &programPath, const QString &dataHome, const QString &configHome);
    QString apply(bool associateNotesFiles, bool runAtStartup) override;

    static const QString MimeType;     // application/x-corvanta-notes
    static const QString DesktopName;  // corvanta.desktop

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
    // Writes `text` to `path` unless it already holds exactly that; true when written.
    bool writeIfDifferent(const QString &path, const QByteArray &text);
    void removeFile(const QString &path);
    bool defaultIsOurs() const;
    void setDefault();
    void removeDefault();
    void run(const QString &program, const QStringList &arguments);
    void refreshCaches(bool mime, bool applications);

    QString m_program;
    QString m_dataHome;
    QString m_configHome;
    QStringList m_failures;
};

} // namespace corvanta
