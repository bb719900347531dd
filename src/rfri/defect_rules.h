// How roof defects make a factor grid: the area rule (a closed defect sets
// the cells it covers by at least half a square unit) and the line rule (a
// defect trace sets the cells whose centre lies within its influence
// distance), and how the twelve factor grids combine into the final index.
//
// These are the grid arithmetic only; the pages collect the defects and
// show the progress.
#pragma once

#include <span>

#include "geom/point.h"
#include "grid/my_grid.h"

namespace rfri {

// The least area (square drawing units) a defect must cover in a cell.
inline constexpr double kMinCoveredArea = 0.5;

// The defect's bounding box in the grid's frame (axes along the grid),
// turned back into the drawing: four corners.
geom::PointList AreaDefectBox(const grid::myGrid& g, const geom::PointList& polygon);

// The area rule. Scans the cells of the defect's box (in the grid's frame)
// and gives `value` to each cell the polygon covers by at least
// kMinCoveredArea: with `overwrite` always (a later defect wins), otherwise
// only where the cell holds less. A box that holds one row or one column of
// cells is scanned too. Answers how many cells were set.
// REQUIRES: g is defined.
int ApplyAreaDefect(grid::myGrid& g, const geom::PointList& polygon, double value, bool overwrite);

// The line rule. Every cell whose centre lies within `distance` of the
// curve (its closest point, not beyond the ends) gets `value`, or with
// `decay` value x (distance - t) / distance at distance t, where the cell
// holds less. Only the cells of the curve's box grown by `distance` are
// visited. Answers how many cells were set.
// REQUIRES: g is defined.
int ApplyLineDefect(grid::myGrid& g, const geom::PointList& curve, double distance, double value, bool decay);

// The final index, one factor at a time in catalogue order (k = 0 .. 11):
// factor 0 starts the sum, the other rating factors add in at their weight,
// the adjustments are added after the ratings have been scaled by 1.11.
// `factor` may be changed (scaled in place). No data in any factor gives
// no data.
void CombineFactor(grid::myGrid& result, int k, grid::myGrid& factor);
// The same over twelve grids at once; the inputs stay as they are.
grid::myGrid ComputeRfri(std::span<const grid::myGrid, 12> factors);

// The scale of the rating factors' weighted sum.
inline constexpr double kRatingScale = 1.11;

}  // namespace rfri
