/*
 * Samples are gathered from points and curves, the search reach is derived from the grid, samples
 * far from the grid are dropped, and their z range is found. Each function works on a SampleList
 * in place or appends to it, and each keeps the samples' order.
 */
#include "gridding/point_samples.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "grid/my_grid.h"

namespace gridding {

int sampleAlongCurve(double length, double step, const PointAtDistance& pointAt, SampleList& out) {
  // A NaN step fails step > 0 as well, so it also gives no points.
  if (!(step > 0.0) || !std::isfinite(length)) return 0;
  // A distance this close past the end is the end point, not a step beyond
  // it: 3 * 0.1 must reach a curve 0.3 long.
  const double slack = geom::kZero * std::max(1.0, length);
  int added = 0;
  for (long long k = 0;; ++k) {
    double d = static_cast<double>(k) * step;
    if (d > length + slack) break;
    // A last distance that is only past the end by rounding is pulled back to the exact length.
    // For length 1.0 and step 0.3 the distances are 0, 0.3, 0.6 and 0.9; 1.2 breaks the loop, so
    // there is no end point.
    d = std::min(d, length);
    if (auto p = pointAt(d)) {
      out.push_back(*p);
      ++added;
    }
  }
  return added;
}

// For dX = 10, nX = 20 and percent = 50: 10 * 20 * 50 * 0.01 = 100.
double searchRadius(double dX, int nX, double percent) { return dX * nX * percent * 0.01; }

geom::PointList filterPolygon(const grid::myGrid& grid, double radius) {
  geom::PointList corners = grid.GridOutline();
  // Any outline that does not have exactly four corners is returned as it stands, not grown.
  if (corners.size() != 4) return corners;
  const double r = radius;
  corners[0] = corners[0] + geom::Point2d{-r, -r};
  corners[1] = corners[1] + geom::Point2d{r, -r};
  corners[2] = corners[2] + geom::Point2d{r, r};
  corners[3] = corners[3] + geom::Point2d{-r, r};
  return corners;
}

size_t keepSamplesInside(SampleList& samples, const geom::PointList& polygon) {
  std::erase_if(samples, [&](const geom::Point3d& s) { return !geom::PointInPolygon(s.xy(), polygon); });
  return samples.size();
}

ValueRange valueRange(const SampleList& samples) {
  // Both bounds start from the first sample, which is why the list must not be empty.
  ValueRange r{samples.front().z, samples.front().z};
  for (const geom::Point3d& s : samples) {
    r.min = std::min(r.min, s.z);
    r.max = std::max(r.max, s.z);
  }
  return r;
}

}  // namespace gridding
