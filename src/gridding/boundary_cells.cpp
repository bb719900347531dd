/*
 * Provides the geometry behind the boundary grids: keeping the boundaries that touch the grid,
 * filling cells from outlines, finding overlapping boundaries and editing cells by picking.
 * overBoundaries walks the outlines and turns each one into the clamped cell range of its rotated
 * bounding box. It then runs a middle-point or area pass over that range, with hooks for progress,
 * drawing and stopping. A pass writes only to cells its eligibility test accepts, so a cell's
 * current value decides whether later outlines still change it. The area-factor and seam builds
 * then map the gathered values through the threshold.
 */
#include "gridding/boundary_cells.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <limits>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "geom/box.h"
#include "geom/intersect.h"
#include "base/format.h"
#include "host/curves.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/selection.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/prompts.h"

namespace gridding {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using Entry = std::pair<BBox, size_t>;

BBox toBox(const geom::Box2d& b) { return BBox(BPoint(b.lo.x, b.lo.y), BPoint(b.hi.x, b.hi.y)); }

// The overlap area of b with the convex hull of a (a's hull computed once
// by the caller).
double overlapWithHull(const Outline& hull, const Outline& b) { return geom::OverlapArea(hull, b); }

// The hull is taken of a copy, so the caller's outline is untouched.
Outline hullOf(const Outline& outline) {
  Outline points = outline, hull;
  geom::ConvexHull(points, hull);
  return hull;
}

}  // namespace

double coverThreshold(const grid::myGrid& g, int algorithm, int minAreaPercent) {
  // Middle Point cells hold 0 or 1, so 0.5 splits them. Area-based cells hold summed covered area,
  // compared against minAreaPercent of one cell; for example, 20 x 10 cells at 50 % give 100.
  if (algorithm == kMiddlePoint) return 0.5;
  return g.CellWidthX() * g.CellWidthY() * minAreaPercent * 0.01;
}

double overlapWithGrid(const grid::myGrid& g, const Outline& outline) {
  return geom::OverlapArea(g.GridOutline(), outline);
}

// Answers, in order, the indices of the outlines sharing more than kZero of area with the grid
// outline; outlines with no box are skipped.
std::vector<size_t> outlinesOnGrid(const grid::myGrid& g, const std::vector<Outline>& outlines) {
  const geom::PointList gridOutline = g.GridOutline();
  const std::optional<geom::Box2d> gridBox = geom::boundingBox(gridOutline);
  std::vector<size_t> kept;
  for (size_t k = 0; k < outlines.size(); ++k) {
    const std::optional<geom::Box2d> box = geom::boundingBox(outlines[k]);
    // A box apart from the grid's cannot share area with it.
    if (!box || !gridBox || !box->overlaps(*gridBox)) continue;
    if (geom::OverlapArea(gridOutline, outlines[k]) > geom::kZero) kept.push_back(k);
  }
  return kept;
}

CellBox boundaryCellBox(const grid::myGrid& g, const Outline& outline) {
  const geom::Point2d origin = g.Origin().xy();
  const double r = g.Rotation();
  // The vertices in the grid's own frame: rotated about the origin by -r.
  geom::Box2d box{geom::rotate(outline.front(), origin, -r), geom::rotate(outline.front(), origin, -r)};
  for (geom::Point2d p : outline) box.extend(geom::rotate(p, origin, -r));
  CellBox cells;
  // The box corners are turned back into drawing coordinates for display.
  for (geom::Point2d c : box.corners()) cells.corners.push_back(geom::rotate(c, origin, r));
  const geom::Point2d lo = geom::rotate(box.lo, origin, r), hi = geom::rotate(box.hi, origin, r);
  int li = 0, lj = 0, hi_ = 0, hj = 0;
  g.CellFromPoint(lo, li, lj);
  g.CellFromPoint(hi, hi_, hj);
  // Past the far edge (-2), or before the near edge while the box reaches
  // into the grid (-1 with the other end in it or past it).
  cells.pastX = hi_ == -2 || (li == -1 && hi_ != -1);
  cells.pastY = hj == -2 || (lj == -1 && hj != -1);
  // The clamped cells bound the loops of the passes; usable() decides whether the range is used at
  // all.
  g.CellFromPointClamped(lo, cells.i0, cells.j0);
  g.CellFromPointClamped(hi, cells.i1, cells.j1);
  return cells;
}

void middlePointPass(grid::myGrid& g, const Outline& outline, const CellBox& box,
                     const std::function<bool(double)>& eligible, double value) {
  // Only eligible cells with a known centre are tested. A centre inside the outline sets value,
  // and once a cell reaches the threshold the below-threshold test stops later outlines from
  // changing it.
  geom::Point3d centre;
  for (int j = box.j0; j <= box.j1; ++j)
    for (int i = box.i0; i <= box.i1; ++i) {
      if (!eligible(g.Value(i, j)) || !g.CellCentre(i, j, centre)) continue;
      if (geom::PointInPolygon(centre.xy(), outline)) g.SetValue(i, j, value);
    }
}

void areaPass(grid::myGrid& g, const Outline& outline, const CellBox& box, const std::function<bool(double)>& eligible,
              double sign) {
  // Each eligible cell gains sign times its overlap with the outline, so coverage sums over
  // outlines. For example, a cell half covered by each of two boundaries ends at its full area.
  geom::PointList cell;
  for (int j = box.j0; j <= box.j1; ++j)
    for (int i = box.i0; i <= box.i1; ++i) {
      const double v = g.Value(i, j);
      if (!eligible(v) || !g.CellOutline(i, j, cell)) continue;
      g.SetValue(i, j, v + sign * geom::OverlapArea(cell, outline));
    }
}

namespace {

void zeroCells(grid::myGrid& g) {
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) g.SetValue(i, j, 0.0);
}

// Runs `pass` over the usable box of each outline, with the hooks.
template <class Pass>
void overBoundaries(const grid::myGrid& g, const std::vector<Outline>& outlines, const PassHooks& hooks, Pass pass) {
  // Progress is reported before each outline, and stop is asked after each one, so a break keeps
  // the outlines already applied. Empty outlines and unusable boxes are passed over.
  for (size_t k = 0; k < outlines.size(); ++k) {
    if (hooks.progress) hooks.progress(k);
    const Outline& outline = outlines[k];
    if (!outline.empty()) {
      const CellBox box = boundaryCellBox(g, outline);
      if (box.usable()) {
        if (hooks.box) hooks.box(box);
        pass(outline, box);
      }
    }
    if (hooks.stop && hooks.stop()) break;
  }
}

}  // namespace

PassHooks drawingHooks() {
  PassHooks hooks;
  // The hooks report progress by outline index and draw each cell box in colour 6; a user break is
  // printed and ends the walk.
  hooks.progress = [](size_t k) { host::progressPosition(static_cast<int>(k)); };
  hooks.box = [](const CellBox& box) { host::DrawTempPolyline(box.corners, 6, true); };
  hooks.stop = [] {
    if (!host::userBreak()) return false;
    host::print("\nUser interrupted!!");
    return true;
  };
  return hooks;
}

void buildAreaCells(grid::myGrid& g, const std::vector<Outline>& boundaries, int algorithm, double threshold,
                    double inside, double outside, const PassHooks& hooks) {
  // Cells start at 0 so every build starts fresh.
  zeroCells(g);
  const auto below = [threshold](double v) { return v < threshold; };
  overBoundaries(g, boundaries, hooks, [&](const Outline& o, const CellBox& box) {
    if (algorithm == kMiddlePoint)
      middlePointPass(g, o, box, below, 1.0);
    else
      areaPass(g, o, box, below, 1.0);
  });
  // The final mapping gives below threshold the outside value and the rest the inside value. For
  // example, with Middle Point at 0.5, 0 becomes outside and 1 inside.
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) g.SetValue(i, j, g.Value(i, j) < threshold ? outside : inside);
}

void seamPillarPass(grid::myGrid& g, const std::vector<Outline>& pillars, int algorithm, double threshold,
                    const PassHooks& hooks) {
  zeroCells(g);
  // Middle Point leaves 0 or 1 directly. Area-based sums coverage, then maps at or above threshold
  // to 1 and below to 0.
  overBoundaries(g, pillars, hooks, [&](const Outline& o, const CellBox& box) {
    if (algorithm == kMiddlePoint)
      middlePointPass(g, o, box, [threshold](double v) { return v <= threshold; }, 1.0);
    else
      areaPass(g, o, box, [threshold](double v) { return v < threshold; }, 1.0);
  });
  if (algorithm == kAreaBased)
    for (int i = 0; i < g.CountX(); ++i)
      for (int j = 0; j < g.CountY(); ++j) g.SetValue(i, j, g.Value(i, j) < threshold ? 0.0 : 1.0);
}

void seamGobPass(grid::myGrid& g, const std::vector<Outline>& gobs, int algorithm, double threshold,
                 const PassHooks& hooks) {
  // The grid is not zeroed here, so cells left at 1 are not eligible. Middle Point marks cells
  // still exactly 0 as -1. Area-based subtracts overlap from cells at or below 0; then -threshold
  // or less becomes -1, and any smaller negative goes back to 0. For example, at threshold 50, -30
  // becomes 0 and -60 becomes -1.
  overBoundaries(g, gobs, hooks, [&](const Outline& o, const CellBox& box) {
    if (algorithm == kMiddlePoint)
      middlePointPass(g, o, box, [](double v) { return v == 0.0; }, -1.0);
    else
      areaPass(g, o, box, [](double v) { return v <= 0.0; }, -1.0);
  });
  if (algorithm == kAreaBased && !gobs.empty())
    for (int i = 0; i < g.CountX(); ++i)
      for (int j = 0; j < g.CountY(); ++j) {
        const double v = g.Value(i, j);
        if (v <= -threshold)
          g.SetValue(i, j, -1.0);
        else if (v < 0.0)
          g.SetValue(i, j, 0.0);
      }
}

// Each pair is reported once with a < b and b ascending, measured as b's overlap with a's convex
// hull. Bounding boxes go into an R-tree so only outlines whose boxes meet are measured; outlines
// without a box are left out.
std::vector<OverlapPair> overlappingPairs(const std::vector<Outline>& outlines, double threshold) {
  std::vector<Entry> entries;
  entries.reserve(outlines.size());
  std::vector<std::optional<geom::Box2d>> boxes(outlines.size());
  for (size_t k = 0; k < outlines.size(); ++k) {
    boxes[k] = geom::boundingBox(outlines[k]);
    if (boxes[k]) entries.emplace_back(toBox(*boxes[k]), k);
  }
  // rstar<16> allows at most 16 entries per node.
  const bgi::rtree<Entry, bgi::rstar<16>> tree(entries.begin(), entries.end());
  std::vector<OverlapPair> pairs;
  std::vector<size_t> partners;
  for (size_t a = 0; a < outlines.size(); ++a) {
    // The hull of a lies within a's box, so b can only overlap it where
    // the boxes meet (touching boxes are clipped too).
    if (!boxes[a]) continue;
    partners.clear();
    tree.query(bgi::intersects(toBox(*boxes[a])), boost::make_function_output_iterator([&](const Entry& e) {
                 // Keeping only later indices reports each pair once and never pairs an outline
                 // with itself.
                 if (e.second > a) partners.push_back(e.second);
               }));
    if (partners.empty()) continue;
    // The query order is not index order; sorting matches the order of overlappingPairsPlain.
    std::sort(partners.begin(), partners.end());
    const Outline hull = hullOf(outlines[a]);
    for (size_t b : partners) {
      const double area = overlapWithHull(hull, outlines[b]);
      if (area > threshold) pairs.push_back({a, b, area});
    }
  }
  return pairs;
}

// Gives the same answer without the index, measuring each later outline against every hull:
// n(n-1)/2 measurements.
std::vector<OverlapPair> overlappingPairsPlain(const std::vector<Outline>& outlines, double threshold) {
  std::vector<OverlapPair> pairs;
  for (size_t a = 0; a < outlines.size(); ++a) {
    const Outline hull = hullOf(outlines[a]);
    for (size_t b = a + 1; b < outlines.size(); ++b) {
      const double area = overlapWithHull(hull, outlines[b]);
      if (area > threshold) pairs.push_back({a, b, area});
    }
  }
  return pairs;
}

// ---- Cell editor ----

namespace {

// The marker is the cell outline closed back to its first corner, then the corners pulled to 80 %
// of their distance from the centre, drawn as one open polyline.
geom::PointList markerPoints(const grid::myGrid& g, int i, int j) {
  geom::PointList corners;
  g.CellOutline(i, j, corners);
  geom::Point3d c3;
  g.CellCentre(i, j, c3);
  const geom::Point2d c = c3.xy();
  geom::PointList marker = corners;
  marker.push_back(corners.front());
  for (geom::Point2d p : corners) marker.push_back(c + (p - c) * 0.8);
  return marker;
}

}  // namespace

bool editCellsByPicking(grid::myGrid& g, const std::string& prompt, const std::function<int(double)>& colourOf,
                        const std::function<CellChange(double)>& next) {
  const int nX = g.CountX(), nY = g.CountY();
  // There is one marker per cell, indexed i * nY + j and coloured from the cell value.
  std::vector<host::ObjectId> markers(static_cast<size_t>(nX) * nY, host::kNullId);
  for (int i = 0; i < nX; ++i)
    for (int j = 0; j < nY; ++j)
      markers[static_cast<size_t>(i) * nY + j] =
          host::CreatePolyline(markerPoints(g, i, j), false, 0.0, colourOf(g.Value(i, j)));
  host::RefreshDisplay();

  bool changed = false;
  for (;;) {
    const host::Input in = host::GetPoint(prompt);
    // Any input but a point ends editing.
    if (in.status != host::InputStatus::Ok) break;
    const geom::Point2d p{in.point.x, in.point.y};
    int i = 0, j = 0;
    g.CellFromPoint(p, i, j);
    // A negative index means the point lies outside the grid, and the prompt repeats.
    if (i < 0 || j < 0) {
      host::printf("\nSorry,this point (%f,%f) is outside the grid!", p.x, p.y);
      continue;
    }
    const CellChange change = next(g.Value(i, j));
    g.SetValue(i, j, change.value);
    // Cells are shown to the person 1-based.
    host::printf("\nCell(%d,%d) is change to %s!", i + 1, j + 1, change.state);
    host::SetEntityColourAndLayer(markers[static_cast<size_t>(i) * nY + j], colourOf(change.value));
    host::RefreshDisplay();
    changed = true;
  }
  // All markers are erased at the end. changed is true after any accepted pick.
  host::EraseEntities(markers, true);
  return changed;
}

namespace {

constexpr const char* kPolylineTypes = "LWPOLYLINE,POLYLINE";

// Whether two edges of the closed outline that do not share a vertex meet.
bool crossesItself(const Outline& o) {
  // Every pair of non-adjacent edges is tested; edge k runs from o[k] to o[k+1], and the last
  // wraps to o[0]. A triangle cannot cross itself.
  const size_t n = o.size();
  if (n < 4) return false;
  for (size_t a = 0; a < n; ++a)
    for (size_t b = a + 2; b < n; ++b) {
      if (a == 0 && b == n - 1) continue;  // the closing edge meets the first at vertex 0
      if (geom::segmentsIntersect(o[a], o[(a + 1) % n], o[b], o[(b + 1) % n])) return true;
    }
  return false;
}

// The outline without a repeated last point (a polyline drawn back to its
// first vertex and also flagged closed).
Outline openRing(Outline o) {
  while (o.size() > 1 && geom::distance(o.front(), o.back()) <= geom::kZero) o.pop_back();
  return o;
}

}  // namespace

// ---- Boundaries ----

void BoundarySet::keepOnly(const std::vector<size_t>& keep) {
  // keep must hold valid indices. ids and outlines are rebuilt in keep's order and stay parallel;
  // the outlines are moved.
  std::vector<host::ObjectId> ids2;
  std::vector<Outline> outlines2;
  for (size_t k : keep) {
    ids2.push_back(ids[k]);
    outlines2.push_back(std::move(outlines[k]));
  }
  ids = std::move(ids2);
  outlines = std::move(outlines2);
}

BoundarySet collectBoundaries(const std::string& layers) {
  BoundarySet set;
  host::SelectionSet selection;
  // Takes every polyline on the layers, open or closed. A repeated closing vertex is stripped so
  // the ring has no zero-length edge.
  host::SelectAllOnLayers(selection, layers, kPolylineTypes);
  for (host::ObjectId id : selection) {
    set.ids.push_back(id);
    set.outlines.push_back(openRing(host::CurveVertices(id)));
  }
  return set;
}

std::string boundaryNotes(const BoundarySet& set, const char* what) {
  std::string notes;
  for (size_t k = 0; k < set.size(); ++k) {
    const Outline& o = set.outlines[k];
    // Only the first reason found is noted, in this order. For example, an open self-crossing
    // outline is noted only as crossing. The id is printed in hex.
    const char* why = nullptr;
    if (o.size() < 3)
      why = "has fewer than three vertices and covers nothing";
    else if (geom::polygonArea(o) <= geom::kZero)
      why = "encloses no area and covers nothing";
    else if (crossesItself(o))
      why = "crosses itself; the area it covers is counted as its loops give it";
    else if (!host::IsClosedCurve(set.ids[k]))
      why = "is not closed; it is read as closed from its last vertex back to its first";
    if (why)
      notes += base::cformat("\nNote: %s polyline #%" PRIX64 " on layer %s %s.", what,
                             static_cast<uint64_t>(set.ids[k]), host::EntityLayer(set.ids[k]).c_str(), why);
  }
  return notes;
}

}  // namespace gridding
