// Cursor tracking over a grid: while a prompt that carries a CursorGrid is
// open, a front-end that follows the cursor marks the cell under it with
// its two diagonals and shows the cell and its value on the status line.
// The console and scripts have no cursor and ignore it.
//
// Plain data, so a browser can be sent it and do the same: the grid's
// origin, its two cell steps, its counts and the cell values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geom/point.h"

namespace io {

struct CursorGrid {
  geom::Point2d origin;
  geom::Point2d stepX;  // one cell along the grid's X axis
  geom::Point2d stepY;  // one cell along its Y axis
  int nX = 0, nY = 0;
  std::vector<double> values;  // cell (i, j) at i * nY + j; <= -1e20 is no data
};

// What a front-end shows for the cursor at `p`.
struct CursorReport {
  int i = 0, j = 0;            // the cell, from 0
  geom::PointList diagonals;   // corner 0 to 2, then corner 1 to 3 (two segments)
  std::string status;          // "Cell(%d,%d) Value: %.2f" with i + 1, j + 1
};

// The report for the cell under `p`, found as the grid model finds cells
// (truncating along each axis); nothing when `p` is off the grid.
std::optional<CursorReport> cursorReport(const CursorGrid& grid, geom::Point2d p);

}  // namespace io
