#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvanta {

// Where a window with the outer bounds `frame` should stand so the user can
// reach it: where it is when enough of its title strip lies on one of the
// `screens` (their available areas); else moved onto the nearest of them,
// fitted inside as far as its size allows. No screens: where it is.
QPoint reachablePosition(const QRect &frame, const QList<QRect> &screens);

// `size` cut down so that it, with `frameExtent` added (what the window's
// frame adds to its client area), fits what the largest of the `screens`
// (their available areas) can show, each side on its own; a stored size
// beyond every screen would otherwise ask for a window, and its backing
// store, of any size at all. No screens: `size` as it is.
QSize fittedSize(QSize size, const QList<QRect> &screens, QSize frameExtent = QSize(0, 0));

// Where a window with the outer bounds `frame` lies wholly on the screen
// nearest its top left corner, moved no further than that needs: for a
// window whose size was just cut to fit, where the user's stored position
// would leave its far edges (the status bar, the close box) off screen.
QPoint wholeOnScreen(const QRect &frame, const QList<QRect> &screens);

// The available areas of the screens the application has now.
QList<QRect> availableScreenAreas();

} // namespace corvanta
