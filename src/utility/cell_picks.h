// The cells a selection shape picks from a grid, for the grid cell editor:
// window and crossing rectangles, fences and window or crossing polygons.
//
// Each shape visits only the cells of its index box: the cells under the
// four corners of the shape's bounding box, clamped onto the grid, and every
// cell between them. The per-cell tests (inWindow, ...) say what a shape
// picks; the brute-force scan over every cell is the tests' reference.
#pragma once

#include <vector>

#include "geom/point.h"
#include "grid/my_grid.h"

namespace utility {

using CellList = std::vector<grid::CellIndex>;

struct IndexBox {
  int i0 = 0, i1 = -1, j0 = 0, j1 = -1;  // inclusive; empty when i1 < i0
};

// The index box of the points' bounding box (empty for no points or an
// undefined grid).
IndexBox indexBoxOf(const grid::myGrid& g, const geom::PointList& points);

// Per-cell tests on the cell outline `cell` (four corners).
// Window: the cell lies inside the axis-parallel box [lo, hi] (its edges may
// touch the box's). Crossing: the cell and the box share a point.
bool inWindow(const geom::PointList& cell, geom::Point2d lo, geom::Point2d hi);
bool crossesWindow(const geom::PointList& cell, geom::Point2d lo, geom::Point2d hi);
// The fence (open polyline) meets the cell's outline.
bool onFence(const geom::PointList& cell, const geom::PointList& fence);
// The polygon's outline meets the cell's (CPolygon only), or, when they do
// not meet, the cell's first corner lies inside the polygon.
bool inPolygon(const geom::PointList& cell, const geom::PointList& polygon, bool crossing);

// The cells each shape picks, i outer and j inner. Corners a and b in any
// order; a flat rectangle, or fewer than 2 fence or polygon points, picks
// nothing.
CellList pickWindow(const grid::myGrid& g, geom::Point2d a, geom::Point2d b, bool crossing);
CellList pickFence(const grid::myGrid& g, const geom::PointList& fence);
CellList pickPolygon(const grid::myGrid& g, const geom::PointList& polygon, bool crossing);
// Every cell, i outer and j inner.
CellList pickAll(const grid::myGrid& g);

}  // namespace utility
