#pragma once

#include <QSize>
#include <QString>

namespace corvanta {

// The program's options, named as they are stored in the settings.
struct Options {
    bool AlwaysOnTop = false;
    bool RunAtStartup = false;
    bool LoadMinimised = false;
    bool MinimiseToTray = false;
    bool AssocQvn = true;
    bool LoadLastTime = true;
    bool AlwaysMakeBak = true;
    bool AlwaysExportTxt = false;
    QString AlwaysExportPath;     // the text version's folder; empty: the notes file's folder
    int ViewMode = 0;             // 0 horizontal, 1 vertical
    int FontSize = 10;            // the size the size box applies
    QString HelpFile;             // the program's folder + "corvanta.chm"
    QSize VerticalClientSize{350, 450};
    QSize HorizontalClientSize{632, 414};
    QSize TreePanelSize{232, 306};
};

} // namespace corvanta
