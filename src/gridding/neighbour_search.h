// The neighbour search of the survey-point gridding: which samples a cell's
// value is computed from.
//
// The search runs in passes of growing radius r = step, 2 * step, ... around
// the cell centre. Each pass appends, in sample order, every sample whose
// planar distance from the centre is <= r. The list is not emptied between
// passes, so a sample found at a small radius appears again on every later
// pass. Passes go on while the list holds fewer than minPoints entries and
// r < maxRadius; the first pass always runs.
//
// scanNeighbours is that search as it reads: every pass looks at every
// sample. NeighbourIndex gives exactly the same list, entry for entry, from
// buckets of samples, looking only at the buckets a pass's circle touches.
#pragma once

#include <cmath>
#include <vector>

#include "gridding/point_samples.h"

namespace gridding {

struct SearchSettings {
  double step = 1.0;       // radius growth per pass (the cell width dX); > 0
  int minPoints = 2;       // passes stop once the list holds this many
  double maxRadius = 0.0;  // no further pass once r reaches this
};

// Planar distance between a cell centre and a sample; the one measure both
// the search and the interpolation use.
inline double planarDistance(geom::Point2d c, const geom::Point3d& s) {
  const double dx = s.x - c.x, dy = s.y - c.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The reference search: scans every sample on every pass. `list` is
// replaced by the sample indices found.
void scanNeighbours(const SampleList& samples, geom::Point2d centre, const SearchSettings& settings,
                    std::vector<int>& list);

class NeighbourIndex {
 public:
  // Sorts the samples into square buckets of about `bucketSize` (grown when
  // the samples' extent would need too many buckets). The samples must
  // outlive the index and stay unchanged.
  NeighbourIndex(const SampleList& samples, double bucketSize);

  // The same list scanNeighbours answers.
  void neighbours(geom::Point2d centre, const SearchSettings& settings, std::vector<int>& list) const;

 private:
  // Appends, in sample order, the samples within r of centre.
  void pass(geom::Point2d centre, double r, std::vector<int>& list) const;

  const SampleList& samples_;
  double x0_ = 0.0, y0_ = 0.0, size_ = 1.0;
  long long nx_ = 0, ny_ = 0;
  std::vector<int> start_;    // bucket b holds order_[start_[b] .. start_[b + 1])
  std::vector<int> order_;    // sample indices by bucket, ascending within a bucket
  mutable std::vector<int> found_;
};

}  // namespace gridding
