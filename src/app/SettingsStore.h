#pragma once

#include "app/Options.h"

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace corvanta {

// The options and the window state of the current user, kept between runs
// under the group "Main": the registry key HKEY_CURRENT_USER\Software\Corvanta\Main
// on Windows, ~/.config/Corvanta/Corvanta.conf elsewhere. Booleans are stored
// as the numbers 0 and 1, so the registry holds them as DWORDs.
class SettingsStore {
public:
    // The current user's settings.
    SettingsStore();
    // The settings in the INI file `fileName` (tests, other tools).
    explicit SettingsStore(const QString &fileName);
    ~SettingsStore();

    // Reads what is stored into `options`. A missing value keeps the
    // default; a value of the wrong type or out of range is skipped with
    // its default kept, and its name is returned, so the rest is still read.
    // Only the client size of the stored view is read, and the placement
    // only when the window was not maximised.
    QStringList load(Options &options) const;
    // Writes every value at once. When maximised, the placement and the
    // client sizes stored earlier stay; otherwise the client size of the
    // current view is written. False when the settings could not be written.
    bool save(const Options &options) const;

    // Where the settings live, for messages.
    QString location() const;
    // The language stored for the texts ("" the system's), read alone
    // before the window is made so that every text comes in it.
    QString language() const;

private:
    std::unique_ptr<QSettings> open() const;
    QString m_fileName; // empty: the platform's own place
};

} // namespace corvanta
