// Joining lightweight polylines end to end.
#pragma once

#include "host/entities.h"

namespace cleanup {

// The polyline run backwards: vertices in reverse order, each segment's
// bulge negated and its start and end widths swapped, so it draws the same.
host::LwPolylineData reversed(const host::LwPolylineData& p);

// Joins `other` to `first` when one of other's ends coincides (within
// 1e-10) with one of first's ends, keeping first's direction: other's
// vertices (with their bulges and widths) are added at that end, run in
// whichever direction continues the path; the shared vertex is kept once.
// The ends are tried in the order first's end to other's start, first's end
// to other's end, first's start to other's end, first's start to other's
// start. False (first unchanged) when no ends meet or either is closed or
// has no vertices.
bool joinEnds(host::LwPolylineData& first, const host::LwPolylineData& other);

}  // namespace cleanup
