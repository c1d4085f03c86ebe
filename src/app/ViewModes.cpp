/*
 * Keeps what the options remember of the horizontal view (mode 0) and the vertical view (mode 1).
 * A switch stores sizes for the view being left before it sets the new mode, and the readers go by
 * the mode then in force.
 */
#include "app/ViewModes.h"

#include <algorithm>

namespace corvanta {

void toggleView(Options &options, QSize client, QSize tree)
{
    // Mode 1 and any other nonzero mode both leave here as the vertical view.
    if (options.ViewMode != 0) {
        options.VerticalClientSize = client;
        options.TreePanelSize.setHeight(tree.height());
        options.ViewMode = 0;
    } else {
        options.HorizontalClientSize = client;
        options.TreePanelSize.setWidth(tree.width());
        options.ViewMode = 1;
    }
}

void switchToVerticalView(Options &options, QSize client)
{
    options.HorizontalClientSize = client;
    options.ViewMode = 1;
}

void switchToHorizontalView(Options &options, QSize client)
{
    options.VerticalClientSize = client;
    options.ViewMode = 0;
}

QSize clientSizeOfView(const Options &options)
{
    switch (options.ViewMode) {
    case 0:
        return options.HorizontalClientSize;
    case 1:
        return options.VerticalClientSize;
    default:
        return {};
    }
}

int treeExtentOfView(const Options &options)
{
    // A remembered width of 420 gives 300 here, and the stored 420 is not changed.
    return options.ViewMode == 1 ? std::min(options.TreePanelSize.height(), MaxTreeHeightVertical)
                                 : std::min(options.TreePanelSize.width(), MaxTreeWidthHorizontal);
}

} // namespace corvanta
