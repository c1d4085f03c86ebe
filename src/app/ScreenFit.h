#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace corvanta {

// Where a window with the outer bounds `frame` should stand so the user can
// reach it: where it is when enough of its title strip lies on one of the
// `screens` (their available areas); else moved onto the nearest of them,
// fitted inside as far as its size allows. No screens: where it is.
QPoint reachablePosition(const QRect &frame, const QList<QRect> &screens);

} // namespace corvanta
