// Cell values of a survey-point grid: each cell's value from the samples the
// neighbour search finds around its centre.
#pragma once

#include <optional>
#include <vector>

#include "gridding/neighbour_search.h"
#include "gridding/point_samples.h"

namespace grid {
class myGrid;
}

namespace gridding {

enum class Interpolation { SimpleAverage = 0, InverseDistance = 1 };

// The value from the samples listed (indices, duplicates counted each time).
// Nothing when the list is empty; one entry gives that sample's z.
// SimpleAverage: the mean of z over the list. InverseDistance (weight 1/d):
// walking the list in order, a sample within 1e-10 of the centre gives its z
// outright; otherwise sum(z / d) / sum(1 / d), summed in list order.
std::optional<double> interpolateCell(const SampleList& samples, const std::vector<int>& list, geom::Point2d centre,
                                      Interpolation method);

// The values of the cells of one grid from one set of samples. Every node
// index pair (i in 0..nX, j in 0..nY) has a cell centre and so a value.
class PointInterpolator {
 public:
  // REQUIRES: grid is defined; samples and grid outlive the interpolator.
  PointInterpolator(const SampleList& samples, const grid::myGrid& grid, int minPoints, double maxRadius,
                    Interpolation method);

  // The value of cell (i, j); nothing when no sample is within reach.
  std::optional<double> cellValue(int i, int j);
  // The same through the reference scan of every sample (for checking).
  std::optional<double> cellValueByScan(int i, int j);

 private:
  geom::Point2d centre(int i, int j) const;

  const SampleList& samples_;
  const grid::myGrid& grid_;
  SearchSettings settings_;
  Interpolation method_;
  NeighbourIndex index_;
  std::vector<int> list_;
};

}  // namespace gridding
