/*
 * Unites grid-plot polygons with Boost.Geometry on integer coordinates. Each input ring is rounded
 * and corrected into a polygon, and each group becomes one multipolygon. Neighbouring
 * multipolygons are then united pairwise, level by level, until one remains. Its outer rings and
 * holes are turned back into point lists, without closing points or collinear points. RingSetArea
 * sums the rings' signed areas, so outer rings and holes must keep opposite orientations.
 */
#include "plot/region_union.h"

#include <cmath>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "geom/polygon.h"

namespace plot {

namespace {

namespace bg = boost::geometry;
// Corners are whole numbers: integer coordinates keep every union exact
// and spare Boost.Geometry its rescaling of reals.
using BgPoint = bg::model::d2::point_xy<long long>;
using BgPolygon = bg::model::polygon<BgPoint, false, true>;  // counter-clockwise, closed
using BgMulti = bg::model::multi_polygon<BgPolygon>;

BgPolygon toPolygon(const geom::PointList& ring) {
  BgPolygon poly;
  // llround moves each corner to the nearest whole number, so a corner such as 2.9999999 lands on
  // 3 rather than 2.
  for (geom::Point2d p : ring) bg::append(poly.outer(), BgPoint(std::llround(p.x), std::llround(p.y)));
  bg::correct(poly);  // closes it and puts it counter-clockwise
  return poly;
}

// A ring without its closing point and without the points that lie straight
// on between their neighbours (left where merged pieces met).
template <class BgRing>
geom::PointList cleanRing(const BgRing& ring) {
  geom::PointList pts;
  for (const BgPoint& p : ring) pts.push_back({static_cast<double>(p.x()), static_cast<double>(p.y())});
  // Boost rings repeat their first point at the end; it is dropped to match the RingSet form.
  if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
  bool changed = true;
  // Passes repeat until one removes nothing, because dropping a point can make its neighbours
  // collinear; a ring of three points is never thinned.
  while (changed && pts.size() > 3) {
    changed = false;
    geom::PointList kept;
    const size_t n = pts.size();
    for (size_t k = 0; k < n; ++k) {
      // The previous point is the last one kept, so a run of collinear points is judged against
      // the surviving corner; for k = 0 it is the last raw point.
      const geom::Point2d a = kept.empty() ? pts[(k + n - 1) % n] : kept.back();
      const geom::Point2d b = pts[k], c = pts[(k + 1) % n];
      const geom::Point2d u = b - a, v = c - b;
      const double lu = geom::length(u), lv = geom::length(v);
      // Straight means b lies on the line from a to c and between them: cross product zero and dot
      // product positive. A spike that turns back (dot negative) is kept.
      const bool straight = lu > 0.0 && lv > 0.0 && geom::dot(u, v) > 0.0 &&
                            geom::cross(u, v) == 0.0;
      // A zero-length step (lu == 0) drops a point that equals the one before it.
      if (straight || lu == 0.0) {
        changed = true;
        continue;
      }
      kept.push_back(b);
    }
    // A pass that would leave fewer than three points is thrown away, and the ring as it stood is
    // returned.
    if (kept.size() < 3) break;
    pts.swap(kept);
  }
  return pts;
}

}  // namespace

RingSet UnitePolygons(const std::vector<std::vector<geom::PointList>>& groups, const MergeStep& step, bool* stopped) {
  if (stopped) *stopped = false;
  std::vector<BgMulti> level;
  for (const auto& group : groups) {
    BgMulti m;
    for (const geom::PointList& ring : group)
      if (ring.size() >= 3) m.push_back(toPolygon(ring));
    if (!m.empty()) level.push_back(std::move(m));
  }
  // A pairwise tree over n groups always makes n - 1 merges; with 5 groups that is 2 + 1 + 1 = 4.
  const size_t total = level.empty() ? 0 : level.size() - 1;
  size_t done = 0;
  while (level.size() > 1) {
    std::vector<BgMulti> next;
    next.reserve((level.size() + 1) / 2);
    for (size_t k = 0; k + 1 < level.size(); k += 2) {
      BgMulti united;
      bg::union_(level[k], level[k + 1], united);
      next.push_back(std::move(united));
      ++done;
      // Stopping drops every merge done so far; the caller gets an empty set and `stopped` set to
      // true.
      if (step && !step(done, total)) {
        if (stopped) *stopped = true;
        return {};
      }
    }
    // An odd last multipolygon is carried up unmerged and is united at a later level.
    if (level.size() % 2 == 1) next.push_back(std::move(level.back()));
    level.swap(next);
  }
  RingSet rings;
  if (level.empty()) return rings;
  for (const BgPolygon& poly : level.front()) {
    rings.push_back(cleanRing(poly.outer()));
    for (const auto& hole : poly.inners()) rings.push_back(cleanRing(hole));
  }
  return rings;
}

double RingSetArea(const RingSet& rings) {
  double area = 0.0;
  for (const geom::PointList& ring : rings) area += geom::signedArea(ring);
  return area;
}

}  // namespace plot
