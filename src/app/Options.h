#pragma once

#include "contracts/SettingsChoices.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvanta {

// Where the window stood at the last close. Each edge is applied on its own
// when it was stored, so a partly written placement still restores what it can.
struct WindowPlacement {
    std::optional<int> Top;
    std::optional<int> Left;
    std::optional<int> Width;  // outer width
    std::optional<int> Height; // outer height
};

// The program's options and the window state kept between runs, named as
// they are stored in the settings. The part the user sets in the settings
// dialog is its own struct, shared with the dialog.
struct Options : SettingsChoices {
    QString OpenFilename = QStringLiteral("untitled.qvn");
    int ViewMode = 0;  // 0 horizontal, 1 vertical
    int FontSize = 10; // the size the size box applies
    QString HelpFile;  // the program's folder + "corvanta.chm"
    bool Maximized = false;
    WindowPlacement Placement;
    QSize VerticalClientSize{350, 450};
    QSize HorizontalClientSize{632, 414};
    // The tree panel's remembered extent: its width serves the horizontal
    // view, its height the vertical view.
    QSize TreePanelSize{232, 306};
    // The tree panel's present extent, kept beside the remembered one.
    QSize TreeSize{232, 306};
    // The notes files opened lately, newest first (app/RecentFiles.h).
    QStringList RecentFiles;
    // The editor's zoom in percent (never the note's stored sizes).
    int Zoom = 100;
    // The look: 0 the system's, 1 light, 2 dark (widgets/Theme.h).
    int Theme = 0;
    // The Find all pane: shown, the side of the window it stands on (a
    // Qt::DockWidgetArea; below the editor at first) and its extent across it.
    bool FindAllShown = false;
    int FindAllArea = 8;
    int FindAllSize = 200;
    // The language of the texts, a code of texts/Translations.h's
    // TextLanguages ("" the system's); it takes effect at the next start.
    QString Language;
};

} // namespace corvanta
