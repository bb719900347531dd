/*
 * Selection by window, crossing, polygon, fence or everything, and a pick near a point. Each call
 * first adjusts the filter's layer patterns against the drawing's layers. All modes except All ask
 * the drawing's spatial query for candidates that meet the area's box. They then drop entities on
 * hidden layers or failing the filter, and only then run exact tests against the entity's
 * outlines. Area carries a polygon and its box; the box is a cheap reject before any polygon test.
 */
#include "cad/selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/geometry.h"
#include "cad/wildcard.h"
#include "geom/intersect.h"
#include "geom/polygon.h"
#include "geom/polyline.h"

namespace cad {
namespace {

using geom::Point2d;
using geom::PointList;

// A rectangle or polygon to select with. `rectangle` means the polygon is axis-aligned, so the box
// test alone is exact for it.
struct Area {
  PointList polygon;  // closed implied
  Point2d lo, hi;     // its box
  bool rectangle = false;
};

// For a rectangle only pts[0] and pts[1] are read, and the corners may come in any order: (5,1)
// and (2,4) give lo (2,1), hi (5,4). The corners are then built from those. `pts` must not be
// empty, since the box starts at front().
Area makeArea(const PointList& pts, bool rectangle) {
  Area a;
  a.rectangle = rectangle;
  if (rectangle) {
    const Point2d lo{std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y)};
    const Point2d hi{std::max(pts[0].x, pts[1].x), std::max(pts[0].y, pts[1].y)};
    a.polygon = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  } else {
    a.polygon = pts;
  }
  a.lo = a.hi = a.polygon.front();
  for (const auto& p : a.polygon) {
    a.lo = {std::min(a.lo.x, p.x), std::min(a.lo.y, p.y)};
    a.hi = {std::max(a.hi.x, p.x), std::max(a.hi.y, p.y)};
  }
  return a;
}

// The comparisons are strict, so points on the box boundary count as inside. For a rectangle the
// box is the area itself; a polygon also needs the point-in-polygon test.
bool insideArea(const Area& a, Point2d p) {
  if (p.x < a.lo.x || p.x > a.hi.x || p.y < a.lo.y || p.y > a.hi.y) return false;
  return a.rectangle || geom::PointInPolygon(p, a.polygon);
}

// True when segment pq meets the area's edge.
bool crossesEdge(const Area& a, Point2d p, Point2d q) {
  // When the boxes of the segment and the area don't meet, no edge can be crossed.
  if (std::max(p.x, q.x) < a.lo.x || std::min(p.x, q.x) > a.hi.x || std::max(p.y, q.y) < a.lo.y ||
      std::min(p.y, q.y) > a.hi.y)
    return false;
  const size_t n = a.polygon.size();
  // Edge i runs to i+1 modulo n, so the last edge closes the ring.
  for (size_t i = 0; i < n; ++i)
    if (geom::segmentsIntersect(p, q, a.polygon[i], a.polygon[(i + 1) % n])) return true;
  return false;
}

// Three tests, cheapest first: a vertex inside, a segment crossing an edge, and finally a filled
// outline enclosing the area. The last test needs only one area vertex: once no outline vertex is
// inside and no edge crosses, the area is either wholly inside the outline or wholly outside it.
bool outlineCrosses(const Outline& o, const Area& a) {
  const size_t n = o.points.size();
  if (n == 0) return false;
  for (const auto& p : o.points)
    if (insideArea(a, p)) return true;
  // An open outline of n points has n-1 segments; a closed one has n, the last wrapping back to
  // the first. The n > 1 guard stops a one-point closed outline from testing a segment.
  const size_t segs = o.closed ? n : n - 1;
  for (size_t i = 0; i < segs && n > 1; ++i)
    if (crossesEdge(a, o.points[i], o.points[(i + 1) % n])) return true;
  // A filled outline may hold the whole area.
  return o.filled && n >= 3 && geom::PointInPolygon(a.polygon.front(), o.points);
}

// Every vertex must be inside. For a polygon area, each segment's midpoint must also be inside. An
// outline with no points passes.
bool outlineInside(const Outline& o, const Area& a) {
  const size_t n = o.points.size();
  for (const auto& p : o.points)
    if (!insideArea(a, p)) return false;
  if (a.rectangle) return true;  // convex: the vertices decide
  // The n ? n-1 : 0 keeps the count from wrapping round for an empty open outline.
  const size_t segs = o.closed ? n : (n ? n - 1 : 0);
  for (size_t i = 0; i < segs && n > 1; ++i) {
    // A segment whose ends are inside may still leave a concave polygon;
    // test its midpoint and edge crossings.
    const Point2d p = o.points[i], q = o.points[(i + 1) % n];
    if (!insideArea(a, (p + q) * 0.5)) return false;
  }
  return true;
}

// An entity whose layer isn't found counts as visible.
bool visible(const Drawing& d, const Entity& e) {
  const Layer* layer = d.layerOf(e);
  return !layer || (layer->on && !layer->frozen);
}

// Plan distance from p to the outline's lines. Inside a fill (and not
// nearer its edge) a pick counts as `interior`, so that lines drawn over a
// fill stay pickable.
double distanceToOutline(const Outline& o, Point2d p, double interior) {
  const size_t n = o.points.size();
  if (n == 0) return std::numeric_limits<double>::infinity();
  const bool inFill = o.filled && n >= 3 && geom::PointInPolygon(p, o.points);
  double best = geom::distance(p, o.points.front());
  const size_t segs = o.closed ? n : n - 1;
  for (size_t i = 0; i < segs && n > 1; ++i)
    best = std::min(best, geom::distanceToSegment(p, o.points[i], o.points[(i + 1) % n]));
  return inFill ? std::min(best, interior) : best;
}

}  // namespace

// Each non-empty pattern must match. An application pattern passes when any of the entity's xdata
// applications matches, so an entity with no xdata fails it.
bool matchesFilter(const Entity& e, const SelectionFilter& f) {
  if (!f.types.empty() && !wcmatch(typeName(e), f.types, true)) return false;
  if (!f.layers.empty() && !wcmatch(e.layer, f.layers, true)) return false;
  if (!f.application.empty()) {
    bool any = false;
    for (const auto& x : e.xdata)
      if (wcmatch(x.application, f.application, true)) any = true;
    if (!any) return false;
  }
  return true;
}

namespace {

// The filter with layer names that exist in the drawing taken literally.
SelectionFilter withLiteralLayers(const Drawing& d, const SelectionFilter& f) {
  // Without a layer pattern the filter is returned as it is. Otherwise the patterns go through
  // literalNames, with a test of whether a name is one of d's layers.
  if (f.layers.empty()) return f;
  SelectionFilter g = f;
  g.layers = literalNames(f.layers, [&](std::string_view name) { return d.layers().contains(name); });
  return g;
}

}  // namespace

std::vector<Handle> select(const Drawing& d, SelectMode mode, const PointList& points, const SelectionFilter& given) {
  const SelectionFilter f = withLiteralLayers(d, given);
  std::vector<Handle> out;
  // All ignores layer visibility and the spatial index: it walks every entity through forEach and
  // applies only the filter.
  if (mode == SelectMode::All) {
    d.forEach([&](const Entity& e) {
      if (matchesFilter(e, f)) out.push_back(e.handle);
    });
    return out;
  }
  const bool rectangle = mode == SelectMode::Window || mode == SelectMode::Crossing;
  const bool fence = mode == SelectMode::Fence;
  // A rectangle or fence needs 2 points and a polygon 3. Fewer points, or any non-finite
  // coordinate, select nothing.
  if (points.size() < (rectangle || fence ? 2u : 3u)) return out;
  for (const auto& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
  if (fence) {
    // The fence's bounding box only narrows the candidates. The exact test intersects each outline
    // with the fence as an open path.
    const Area box = makeArea(points, false);
    for (Handle h : d.query(box.lo, box.hi)) {
      const Entity* e = d.find(h);
      if (!e || !visible(d, *e) || !matchesFilter(*e, f)) continue;
      for (const Outline& o : outlines(d, *e))
        if (geom::polylinesIntersect(o.points, o.closed, points, false)) {
          out.push_back(h);
          break;
        }
    }
    return out;
  }
  const Area area = makeArea(points, rectangle);
  const bool crossing = mode == SelectMode::Crossing || mode == SelectMode::CrossingPolygon;
  for (Handle h : d.query(area.lo, area.hi)) {
    const Entity* e = d.find(h);
    if (!e || !visible(d, *e) || !matchesFilter(*e, f)) continue;
    const auto box = extents(d, *e);
    // An entity with no extents is never selected by area.
    if (!box) continue;
    // A box inside the rectangle means the entity lies wholly inside, so it is taken without
    // outline tests.
    const bool boxInside = box->min.x >= area.lo.x && box->max.x <= area.hi.x && box->min.y >= area.lo.y &&
                           box->max.y <= area.hi.y;
    if (rectangle && boxInside) {
      out.push_back(h);  // wholly inside the rectangle: both modes take it
      continue;
    }
    // In window mode a box reaching past the rectangle means part of the entity lies outside, so
    // it is skipped.
    if (rectangle && !crossing) continue;  // reaches out of the window
    const auto shapes = outlines(d, *e);
    bool take;
    if (crossing) {
      take = std::any_of(shapes.begin(), shapes.end(), [&](const Outline& o) { return outlineCrosses(o, area); });
    } else {
      // A window polygon needs at least one outline, and every outline inside.
      take = !shapes.empty() &&
             std::all_of(shapes.begin(), shapes.end(), [&](const Outline& o) { return outlineInside(o, area); });
    }
    if (take) out.push_back(h);
  }
  return out;
}

std::optional<Handle> pick(const Drawing& d, Point2d at, double aperture, const SelectionFilter& given) {
  const SelectionFilter f = withLiteralLayers(d, given);
  // The !(aperture >= 0.0) form also rejects a NaN aperture.
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !(aperture >= 0.0)) return std::nullopt;
  // The aperture square, of side 2*aperture, is a rectangle Area, so outlineCrosses runs its exact
  // box tests on it.
  const Area box = makeArea({{at.x - aperture, at.y - aperture}, {at.x + aperture, at.y + aperture}}, true);
  std::optional<Handle> best;
  double bestDist = std::numeric_limits<double>::infinity();
  for (Handle h : d.query(box.lo, box.hi)) {
    const Entity* e = d.find(h);
    if (!e || !visible(d, *e) || !matchesFilter(*e, f)) continue;
    for (const auto& o : outlines(d, *e)) {
      // Every outline of an entity that meets the square is scored, so the entity's nearest
      // outline decides its distance.
      if (!outlineCrosses(o, box)) continue;
      const double dist = distanceToOutline(o, at, aperture);
      if (dist <= bestDist) {  // later entities win ties: they are drawn on top
        bestDist = dist;
        best = h;
      }
    }
  }
  return best;
}

}  // namespace cad
