/*
 * Turns the editor's selection shapes into lists of cells. indexBoxOf limits the work to the cells
 * under a shape's bounding box, and scan runs the shape's per-cell test on each cell outline in
 * that box, collecting hits i outer and j inner. The tests use the geom intersection and
 * point-in-polygon helpers, and inBox compares coordinates with a 1e-10 tolerance.
 */
#include "utility/cell_picks.h"

#include <algorithm>
#include <cmath>

#include "geom/box.h"
#include "geom/intersect.h"
#include "geom/polygon.h"

namespace utility {

namespace {

constexpr double kZero = 1e-10;

// Inclusive on all four sides with the tolerance, so a cell whose edge lies on the box edge still
// counts as inside.
bool inBox(geom::Point2d p, geom::Point2d lo, geom::Point2d hi) {
  return p.x >= lo.x - kZero && p.x <= hi.x + kZero && p.y >= lo.y - kZero && p.y <= hi.y + kZero;
}

// The four box corners in order lo, (hi.x, lo.y), hi, (lo.x, hi.y); callers pass it as a closed
// ring.
geom::PointList boxRing(geom::Point2d lo, geom::Point2d hi) { return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}; }

// Visits the cells of the box, i outer, j inner, keeping those `keep` accepts.
template <typename Keep>
CellList scan(const grid::myGrid& g, const IndexBox& box, Keep keep) {
  CellList picks;
  geom::PointList cell;
  for (int i = box.i0; i <= box.i1; ++i)
    for (int j = box.j0; j <= box.j1; ++j)
      if (g.CellOutline(i, j, cell) && keep(cell)) picks.push_back({i, j});
  return picks;
}

}  // namespace

// Each corner of the bounding box is clamped onto the grid, so a shape lying partly off the grid
// still reaches the edge cells. The first corner seeds the box. For example, corners under cells
// (2,1), (5,1), (5,4) and (2,4) give i 2..5 and j 1..4.
IndexBox indexBoxOf(const grid::myGrid& g, const geom::PointList& points) {
  IndexBox box;
  const auto bounds = geom::boundingBox(points);
  if (!bounds || !g.IsDefined()) return box;
  bool first = true;
  for (const geom::Point2d& corner : bounds->corners()) {
    int i = 0, j = 0;
    g.CellFromPointClamped(corner, i, j);
    if (first) {
      box = {i, i, j, j};
      first = false;
    }
    box.i0 = std::min(box.i0, i), box.i1 = std::max(box.i1, i);
    box.j0 = std::min(box.j0, j), box.j1 = std::max(box.j1, j);
  }
  return box;
}

bool inWindow(const geom::PointList& cell, geom::Point2d lo, geom::Point2d hi) {
  return std::all_of(cell.begin(), cell.end(), [&](geom::Point2d p) { return inBox(p, lo, hi); });
}

bool crossesWindow(const geom::PointList& cell, geom::Point2d lo, geom::Point2d hi) {
  // A cell crosses the box when one of its corners lies in the box, when the box lies inside the
  // cell, or when their edges cross.
  if (std::any_of(cell.begin(), cell.end(), [&](geom::Point2d p) { return inBox(p, lo, hi); })) return true;
  const geom::PointList ring = boxRing(lo, hi);
  // If the box lies wholly inside the cell, any one box corner is inside it, so testing lo is
  // enough.
  if (geom::PointInPolygon(lo, cell)) return true;  // the box lies in the cell
  return geom::polylinesIntersect(cell, true, ring, true);
}

bool onFence(const geom::PointList& cell, const geom::PointList& fence) {
  return geom::polylinesIntersect(cell, true, fence, false);
}

bool inPolygon(const geom::PointList& cell, const geom::PointList& polygon, bool crossing) {
  // When the outlines meet, the cell is picked only for a crossing polygon. When they do not, the
  // cell lies wholly inside or wholly outside, so testing one corner decides.
  if (geom::polylinesIntersect(cell, true, polygon, true)) return crossing;
  return geom::PointInPolygon(cell.front(), polygon);
}

CellList pickWindow(const grid::myGrid& g, geom::Point2d a, geom::Point2d b, bool crossing) {
  const geom::Point2d lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  // A window narrower than 1e-10 in either direction picks nothing.
  if (hi.x - lo.x <= kZero || hi.y - lo.y <= kZero) return {};
  // The two corners are enough to give indexBoxOf the window's bounding box.
  const IndexBox box = indexBoxOf(g, {lo, hi});
  if (crossing) return scan(g, box, [&](const geom::PointList& cell) { return crossesWindow(cell, lo, hi); });
  return scan(g, box, [&](const geom::PointList& cell) { return inWindow(cell, lo, hi); });
}

CellList pickFence(const grid::myGrid& g, const geom::PointList& fence) {
  // Fewer than 2 points, including the empty list from a cancelled point prompt, picks nothing.
  if (fence.size() < 2) return {};
  return scan(g, indexBoxOf(g, fence), [&](const geom::PointList& cell) { return onFence(cell, fence); });
}

CellList pickPolygon(const grid::myGrid& g, const geom::PointList& polygon, bool crossing) {
  if (polygon.size() < 2) return {};
  return scan(g, indexBoxOf(g, polygon),
              [&](const geom::PointList& cell) { return inPolygon(cell, polygon, crossing); });
}

// Answers an empty list for an undefined grid.
CellList pickAll(const grid::myGrid& g) {
  CellList picks;
  if (!g.IsDefined()) return picks;
  picks.reserve(static_cast<size_t>(g.CountX()) * static_cast<size_t>(g.CountY()));
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) picks.push_back({i, j});
  return picks;
}

}  // namespace utility
