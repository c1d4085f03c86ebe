#pragma once

#include <QColor>

class QTreeView;

namespace corvanta {

// The selection's colour while the tree does not have the keyboard focus.
inline const QColor UnfocusedSelectionColor{192, 192, 192}; // silver
// Radius of the selection's rounded corners.
constexpr qreal SelectionCurveRadius = 3;

// Gives the tree its look on every platform style: dotted lines joining
// each node to its parent and siblings, top level included; the selection
// with rounded corners, in the highlight colour while the tree has the
// keyboard focus and silver otherwise.
void applyTreeLook(QTreeView *view);

} // namespace corvanta
