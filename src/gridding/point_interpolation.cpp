/*
 * Turns the samples a neighbour search finds around a cell centre into that cell's value.
 * interpolateCell does the arithmetic on a list of sample indices. PointInterpolator holds one
 * grid's settings, a bucket index and a reusable list, so each cellValue call is a lookup of the
 * centre, then a search, then the interpolation.
 */
#include "gridding/point_interpolation.h"

#include "grid/my_grid.h"

namespace gridding {

std::optional<double> interpolateCell(const SampleList& samples, const std::vector<int>& list, geom::Point2d centre,
                                      Interpolation method) {
  if (list.empty()) return std::nullopt;
  // A single entry gives its z under either method, without any distance being taken.
  if (list.size() == 1) return samples[list.front()].z;
  if (method == Interpolation::SimpleAverage) {
    double sum = 0.0;
    for (int k : list) sum += samples[k].z;
    return sum / static_cast<double>(list.size());
  }
  double s = 0.0, w = 0.0;
  for (int k : list) {
    const double d = planarDistance(centre, samples[k]);
    // A sample this close to the centre would make 1/d blow up, so its z is answered at once;
    // samples later in the list are never looked at.
    if (d < geom::kZero) return samples[k].z;
    s += samples[k].z / d;
    w += 1.0 / d;
  }
  return s / w;
}

PointInterpolator::PointInterpolator(const SampleList& samples, const grid::myGrid& grid, int minPoints,
                                     double maxRadius, Interpolation method)
    : samples_(samples),
      grid_(grid),
      settings_{grid.CellWidthX(), minPoints, maxRadius},
      method_(method),
      index_(samples, grid.CellWidthX()) {}

geom::Point2d PointInterpolator::centre(int i, int j) const {
  geom::Point3d c;
  grid_.CellCentre(i, j, c);
  return c.xy();
}

std::optional<double> PointInterpolator::cellValue(int i, int j) {
  const geom::Point2d c = centre(i, j);
  // list_ is reused from call to call; each search replaces its contents.
  index_.neighbours(c, settings_, list_);
  return interpolateCell(samples_, list_, c, method_);
}

std::optional<double> PointInterpolator::cellValueByScan(int i, int j) {
  const geom::Point2d c = centre(i, j);
  scanNeighbours(samples_, c, settings_, list_);
  return interpolateCell(samples_, list_, c, method_);
}

}  // namespace gridding
