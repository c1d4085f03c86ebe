/*
 * Groups the settings into one copyable value whose fields start at their defaults.
 */
#pragma once

#include <QString>

namespace corvanta {

// What the settings dialog shows and gives back.
struct SettingsChoices {
    bool ShowHint = true;
    bool RunAtStartup = false;
    bool MinimiseToTray = false;
    bool LoadMinimised = false;
    bool AlwaysOnTop = false;
    bool AssocQvn = true;
    bool LoadLastTime = true;
    bool AlwaysMakeBak = true;
    bool AlwaysExportTxt = false;
    QString AlwaysExportPath;
    int SpacesInTab = 4;
    bool KeepRecoveryCopy = true;
    int RecoveryIntervalSeconds = 60;

    // Compares member by member, so a field added above counts without an edit here; its type must
    // have ==.
    bool operator==(const SettingsChoices &) const = default;
};

} // namespace corvanta
