// The union of many small polygons into one polygon set, as the regions of a
// grid plot need: one united region per colour class.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "geom/point.h"

namespace plot {

// A polygon set as closed rings (first point not repeated) read by the
// even-odd rule: outer boundaries counter-clockwise, the holes inside them
// clockwise.
using RingSet = std::vector<geom::PointList>;

// Called after each merge with the number of merges done and the number
// there will be; answering false stops the union.
using MergeStep = std::function<bool(size_t done, size_t total)>;

// Unites the polygons of `groups` (simple rings, either orientation, whose
// corners are whole numbers of at most 2^50, as in grid index space). The
// polygons of one group must not overlap each other (touching at points is
// fine), as the runs of one colour within one grid column never do; groups
// may overlap and share edges. Groups are merged pairwise in a balanced tree,
// so every polygon takes part in about log2(groups) merges.
//
// Answers the united rings, with collinear points along merged edges taken
// out; nothing (and `stopped` set) when `step` stopped it.
RingSet UnitePolygons(const std::vector<std::vector<geom::PointList>>& groups, const MergeStep& step = {},
                      bool* stopped = nullptr);

// The area of a ring set (outer rings less holes): the sum of the rings'
// signed areas.
double RingSetArea(const RingSet& rings);

}  // namespace plot
