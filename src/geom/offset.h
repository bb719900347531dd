// Parallel (offset) curves of polylines made of straight segments, as a CAD
// host's offset command makes them: every segment moved sideways by the
// distance, neighbouring segments extended or trimmed to meet (mitred
// corners), and the loops that form at inside corners cut away.
#pragma once

#include <vector>

#include "geom/point.h"

namespace geom {

struct OffsetCurve {
  PointList points;  // a closed curve does not repeat its first point
  bool closed = false;
};

// The offset curves of the path through `points` (a polygon when `closed`)
// at `distance`: a positive distance goes to the right of the direction of
// travel (outwards for a counter-clockwise polygon), a negative one to the
// left. A polygon answers one closed curve per piece left (none when it
// shrinks away, several when it splits), in the polygon's vertex order; an
// open path answers one open curve. Duplicate points, zero-length and
// collinear segments and spikes are allowed; paths with fewer than two
// distinct points, a polygon without area, or non-finite input answer none.
// A distance within kZero of 0 answers the cleaned path itself.
std::vector<OffsetCurve> getOffsetCurves(const PointList& points, bool closed, double distance);

}  // namespace geom
