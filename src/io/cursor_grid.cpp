/*
 * Finds the grid cell under a point and builds what a front-end shows for it: the cell's indexes,
 * its two diagonals and a status text with its value. axisIndex gives the index along one axis,
 * and cursorReport combines the two, refusing a point off the grid or a grid with no cells.
 */
#include "io/cursor_grid.h"

#include <cmath>

#include "base/format.h"

namespace io {

namespace {

// The index along `step` of offset v, measured off the other axis `other`;
// -1 before the grid, -2 past it (the grid model's rule).
int axisIndex(geom::Point2d v, geom::Point2d step, geom::Point2d other, int count) {
  const double o2 = geom::dot(other, other);
  // The component of v along the other axis is removed first; a zero-length other axis leaves v as
  // it is.
  const geom::Point2d p = o2 == 0.0 ? v : v - other * (geom::dot(v, other) / o2);
  // Written as "not greater" so a NaN also counts as before the grid.
  if (!(geom::dot(p, step) > 0.0)) return -1;
  // With step (2,0), other (0,1) and v (5,3), p is (5,0) and t is 2.5, which truncates to index 2.
  const double t = geom::length(p) / geom::length(step);
  if (!(t < static_cast<double>(count))) return -2;
  return static_cast<int>(t);
}

}  // namespace

std::optional<CursorReport> cursorReport(const CursorGrid& g, geom::Point2d p) {
  if (g.nX < 1 || g.nY < 1) return std::nullopt;
  const geom::Point2d v = p - g.origin;
  const int i = axisIndex(v, g.stepX, g.stepY, g.nX);
  const int j = axisIndex(v, g.stepY, g.stepX, g.nY);
  if (i < 0 || j < 0) return std::nullopt;
  CursorReport r;
  r.i = i;
  r.j = j;
  auto node = [&](int a, int b) { return g.origin + g.stepX * a + g.stepY * b; };
  r.diagonals = {node(i, j), node(i + 1, j + 1), node(i + 1, j), node(i, j + 1)};
  // A cell with no stored value, past the end of values, reads as 0.0.
  const size_t k = static_cast<size_t>(i) * static_cast<size_t>(g.nY) + static_cast<size_t>(j);
  const double value = k < g.values.size() ? g.values[k] : 0.0;
  // Values at or below -1e20 print as "N"; indexes are shown counting from 1.
  r.status = value <= -1e20 ? base::cformat("Cell(%d,%d) Value: N", i + 1, j + 1)
                            : base::cformat("Cell(%d,%d) Value: %.2f", i + 1, j + 1, value);
  return r;
}

}  // namespace io
