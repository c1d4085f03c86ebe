#pragma once

#include "app/Options.h"

#include <QSize>

namespace corvanta {

// The widest tree panel the horizontal view gives, and the highest the vertical one gives.
constexpr int MaxTreeWidthHorizontal = 300;
constexpr int MaxTreeHeightVertical = 200;

// The view switches, as they change what is remembered of each view.
// `client` is the window's present client size, `tree` the tree panel's.
// The toolbar toggle remembers the client size and the tree panel's extent
// of the view it leaves; the menu items remember only the client size.
void toggleView(Options &options, QSize client, QSize tree);
void switchToVerticalView(Options &options, QSize client);
void switchToHorizontalView(Options &options, QSize client);

// The client size the view mode asks for, or an invalid size when the mode
// is neither view.
QSize clientSizeOfView(const Options &options);
// The tree panel's extent along the splitter in the view mode.
int treeExtentOfView(const Options &options);

} // namespace corvanta
