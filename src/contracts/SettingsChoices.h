#pragma once

#include <QString>

namespace corvanta {

// What the user sets in the settings dialog, named as the settings store
// names them.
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
    QString AlwaysExportPath; // the text version's folder; empty: the notes file's folder
    int SpacesInTab = 4;
    // A copy of unsaved work kept for after a crash, at most once in this many seconds.
    bool KeepRecoveryCopy = true;
    int RecoveryIntervalSeconds = 60;
    // "* ", "- " or "1. " typed at a paragraph's start begins a list;
    // ticking a check-list item strikes it through.
    bool ListsAsYouType = true;
    bool StrikeTickedItems = false;
    // Web addresses typed in a note become links when the word ends.
    bool LinkTypedAddresses = true;
    // A protected document locks after this many minutes without a key or a
    // click; 0 never.
    int LockIdleMinutes = 0;
    // Tab in a code block inserts a tab character, else SpacesInTab spaces.
    bool TabsInCode = true;
    // Notebooks and note pages stay where the user puts them (drops between
    // siblings, Move up and Move down) instead of in name order.
    bool KeepOwnOrder = false;
    // Spelling is checked as the user types, in these languages (dictionary
    // names such as en_US, separated by commas; empty: the system's).
    bool CheckSpelling = true;
    QString SpellingLanguages;
    // The open notes file saved by itself every AutoSaveMinutes, and when
    // the window loses the focus; off unless the user turns it on.
    bool AutoSave = false;
    int AutoSaveMinutes = 5;
    bool AutoSaveOnFocusLoss = false;
    // How many saved versions of each notes file are kept aside besides its
    // .bak; 0 keeps none.
    int EarlierVersions = 10;

    static constexpr int MinSpacesInTab = 1;
    static constexpr int MaxSpacesInTab = 1000;
    static constexpr int MinRecoveryInterval = 1;
    static constexpr int MaxRecoveryInterval = 3600;
    static constexpr int MaxLockIdleMinutes = 1440;
    static constexpr int MinAutoSaveMinutes = 1;
    static constexpr int MaxAutoSaveMinutes = 1440;
    static constexpr int MaxEarlierVersions = 1000;

    bool operator==(const SettingsChoices &) const = default;
};

} // namespace corvanta
