// B-spline helpers: fitting a spline through points and evaluating one.
#pragma once

#include <vector>

#include "cad/entity.h"

namespace cad {

// Makes `spline` the curve through `points` (cubic; quadratic for three
// points, a line for two): keeps them as fit points and computes the
// clamped control points and knots by chord-length interpolation.
// Consecutive duplicate points are dropped first. With fewer than two
// distinct points the spline gets the points and no control points.
void fitSpline(SplineData& spline, const geom::Point3dList& points);

// Points along the spline: `perSpan` points per knot span (at least the
// control polygon's end points). A spline that has only fit points is
// fitted first; one with neither answers its fit points (maybe none).
geom::Point3dList evaluateSpline(const SplineData& spline, int perSpan = 8);

}  // namespace cad
