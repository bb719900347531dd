// Runs of cells: along each column of a grid, the consecutive cells whose
// values fall in the same colour class, drawn as one piece; and the union of
// the runs of one colour into one polygon set.
#pragma once

#include <vector>

#include "geom/point.h"
#include "grid/my_grid.h"
#include "plot/region_union.h"

namespace plot {

struct CellRun {
  int column = 0;
  int first = 0;  // the run's first and last cell along the column
  int last = 0;
  // Lower-left and lower-right corner of the first cell, upper-right and
  // upper-left corner of the last.
  geom::PointList outline;
  int colour = 0;
};

// Appends the runs of column i (j increasing) to `runs`. The colours come from
// the grid's schema (built first when empty).
void AppendColumnRuns(grid::myGrid& g, int i, std::vector<CellRun>& runs);

// The run's outline in grid index space: (i, first), (i + 1, first),
// (i + 1, last + 1), (i, last + 1).
geom::PointList IndexOutline(const CellRun& run);

// The union of the runs of `colour`, in drawing coordinates. The runs are
// united in grid index space, where every corner is a whole node number and
// the union is exact, then mapped onto the grid's nodes: the result is the
// union of the runs' outlines in the drawing, without the rounding that
// uniting rotated outlines directly would bring. Runs that share edges form
// pieces, each united on its own (UnitePolygons). `step` hears of every
// merge and of every finished piece; `stopped` as for UnitePolygons.
RingSet UniteRuns(const grid::myGrid& g, const std::vector<CellRun>& runs, int colour, const MergeStep& step = {},
                  bool* stopped = nullptr);

}  // namespace plot
