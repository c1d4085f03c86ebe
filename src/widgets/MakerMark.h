#pragma once

#include <QPixmap>

namespace corvanta {

// The maker's mark, 56 x 22: "Kelu" on a rounded blue plate. Shown at the
// right of the toolbars and in the about box.
QPixmap makerMark(qreal devicePixelRatio = 2.0);

} // namespace corvanta
