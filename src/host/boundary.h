// Closed areas found from the curves of a drawing: the work behind the
// host's BOUNDARY command and its region construction.
#pragma once

#include <vector>

#include "cad/drawing.h"
#include "geom/point.h"

namespace host {

// The outline of the smallest area holding `point` that the closed curves
// of visible layers bound: the part of every closed curve around the point
// that no other closed curve cuts into (counter-clockwise, first point not
// repeated). Empty when no closed curve holds the point.
geom::PointList boundaryAround(const cad::Drawing& drawing, geom::Point2d point);

// The closed loops of the curves: each closed curve, and each chain of open
// curves whose ends meet (within 1e-6) into a loop. Arcs become chords.
std::vector<geom::PointList> closedLoops(const cad::Drawing& drawing, const std::vector<cad::Handle>& curves);

}  // namespace host
