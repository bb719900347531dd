// Survey samples: the scattered 3-D points a survey-point grid is
// interpolated from, where they come from and which of them are kept.
//
// A sample's z is its value (a thickness, a depth, a rating). Samples keep
// the order in which they were collected: that order decides the order of
// every sum taken over them, so it is part of the result.
#pragma once

#include <functional>
#include <optional>

#include "geom/point.h"

namespace grid {
class myGrid;
}

namespace gridding {

using SampleList = geom::Point3dList;

// The point at a distance along a curve from its start, or nothing when it
// cannot be computed.
using PointAtDistance = std::function<std::optional<geom::Point3d>(double)>;

// Appends the points of a curve of `length` at d = 0, step, 2 * step, ...
// while d <= length: the start point, then one point every step, and the end
// point only when the length is a whole multiple of step. A point that
// `pointAt` cannot compute is skipped. Distances are k * step, so long
// curves do not drift, and a last distance within rounding of the length
// counts as the end point. Answers the number of points appended.
// REQUIRES: step > 0.
int sampleAlongCurve(double length, double step, const PointAtDistance& pointAt, SampleList& out);

// The largest distance the neighbour search reaches out to: the grid's X
// extent (dX * nX) times `percent` / 100.
double searchRadius(double dX, int nX, double percent);

// The region samples must lie in to count: the grid outline with each corner
// moved outward by `radius` along the drawing's axes (the first corner by
// (-R, -R), the second (+R, -R), the third (+R, +R), the fourth (-R, +R)).
geom::PointList filterPolygon(const grid::myGrid& grid, double radius);

// Removes the samples whose (x, y) lies outside `polygon` (its outline
// counts as inside); the others keep their order. Answers how many are left.
size_t keepSamplesInside(SampleList& samples, const geom::PointList& polygon);

// The smallest and largest z. REQUIRES: samples is not empty.
struct ValueRange {
  double min = 0.0;
  double max = 0.0;
};
ValueRange valueRange(const SampleList& samples);

}  // namespace gridding
