#include "geom/intersect.h"

#include <algorithm>
#include <cmath>
#include <functional>

// Boost 1.74's R-tree pulls in a header it has itself deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "geom/box.h"
#include "geom/polyline.h"

namespace geom {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;

// Parameter of p along ab (0 at a, 1 at b); ab must not be of zero length.
double paramOn(Point2d p, Point2d a, Point2d b) {
  const Point2d ab = b - a;
  return dot(p - a, ab) / dot(ab, ab);
}

size_t segmentCount(const PointList& path, bool closed) {
  if (path.size() < 2) return 0;
  return closed ? path.size() : path.size() - 1;
}

Point2d segStart(const PointList& path, size_t k) { return path[k]; }
Point2d segEnd(const PointList& path, size_t k) { return path[(k + 1) % path.size()]; }

Box2d segBox(const PointList& path, size_t k) {
  Box2d b{segStart(path, k), segStart(path, k)};
  b.extend(segEnd(path, k));
  return b;
}

// Drops points within kZero of a point kept before them; sorts by x.
void removeDuplicates(PointList& pts) {
  std::sort(pts.begin(), pts.end(), [](Point2d p, Point2d q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  PointList kept;
  kept.reserve(pts.size());
  for (const Point2d& p : pts) {
    bool dup = false;
    for (size_t k = kept.size(); k-- > 0 && kept[k].x >= p.x - kZero;)
      if (distance(kept[k], p) <= kZero) {
        dup = true;
        break;
      }
    if (!dup) kept.push_back(p);
  }
  pts.swap(kept);
}

void addHits(PointList& out, const SegmentIntersection& r) {
  if (r.count >= 1) out.push_back(r.p0);
  if (r.count == 2) out.push_back(r.p1);
}

// Calls `visit(i, j)` for every pair of segments (i of a, j of b) whose boxes
// meet, until it answers true; answers whether it did. Small inputs are
// compared pair by pair, large ones through an R-tree of b's segments.
bool forEachNearPair(const PointList& a, bool closedA, const PointList& b, bool closedB,
                     const std::function<bool(size_t, size_t)>& visit) {
  const size_t na = segmentCount(a, closedA), nb = segmentCount(b, closedB);
  if (na == 0 || nb == 0) return false;
  if (na * nb <= 4096) {
    for (size_t i = 0; i < na; ++i) {
      const Box2d bi = segBox(a, i);
      for (size_t j = 0; j < nb; ++j)
        if (bi.overlaps(segBox(b, j), kZero) && visit(i, j)) return true;
    }
    return false;
  }
  using Entry = std::pair<BBox, size_t>;
  std::vector<Entry> entries;
  entries.reserve(nb);
  for (size_t j = 0; j < nb; ++j) {
    const Box2d bj = segBox(b, j);
    entries.emplace_back(BBox(BPoint(bj.lo.x, bj.lo.y), BPoint(bj.hi.x, bj.hi.y)), j);
  }
  const bgi::rtree<Entry, bgi::rstar<16>> tree(entries.begin(), entries.end());
  std::vector<Entry> hits;
  for (size_t i = 0; i < na; ++i) {
    const Box2d bi = segBox(a, i).expanded(kZero);
    hits.clear();
    tree.query(bgi::intersects(BBox(BPoint(bi.lo.x, bi.lo.y), BPoint(bi.hi.x, bi.hi.y))), std::back_inserter(hits));
    std::sort(hits.begin(), hits.end(), [](const Entry& x, const Entry& y) { return x.second < y.second; });
    for (const Entry& h : hits)
      if (visit(i, h.second)) return true;
  }
  return false;
}

}  // namespace

SegmentIntersection intersectSegments(Point2d a, Point2d b, Point2d c, Point2d d) {
  SegmentIntersection r;
  Box2d ab{a, a}, cd{c, c};
  ab.extend(b);
  cd.extend(d);
  if (!ab.overlaps(cd, kZero)) return r;

  const bool abPoint = distance(a, b) <= kZero, cdPoint = distance(c, d) <= kZero;
  if (abPoint || cdPoint) {
    // A point meets a segment when it lies on it.
    const Point2d p = abPoint ? a : c;
    if (abPoint ? distanceToSegment(a, c, d) <= kZero : distanceToSegment(c, a, b) <= kZero) {
      r.count = 1;
      r.p0 = r.p1 = p;
    }
    return r;
  }

  const Point2d u = b - a, v = d - c;
  const double lu = length(u), lv = length(v);
  const double denom = cross(u, v);
  // Distances of c and d from the line ab.
  const double dc = cross(u, c - a) / lu, dd = cross(u, d - a) / lu;
  const bool parallel = std::fabs(denom) <= 1e-12 * lu * lv;
  if (parallel || (std::fabs(dc) <= kZero && std::fabs(dd) <= kZero)) {
    if (std::fabs(dc) > kZero || std::fabs(dd) > kZero) return r;  // parallel, apart
    // Collinear: overlap of [tc, td] with [0, 1] along ab.
    double tc = paramOn(c, a, b), td = paramOn(d, a, b);
    if (tc > td) std::swap(tc, td);
    const double lo = std::max(0.0, tc), hi = std::min(1.0, td);
    const double slack = kZero / lu;
    if (lo > hi + slack) return r;
    r.p0 = a + u * lo;
    r.p1 = a + u * std::max(lo, hi);
    r.count = distance(r.p0, r.p1) <= kZero ? 1 : 2;
    return r;
  }

  const Point2d w = c - a;
  const double t = cross(w, v) / denom;  // along ab
  const double s = cross(w, u) / denom;  // along cd
  const double slackT = kZero / lu, slackS = kZero / lv;
  if (t < -slackT || t > 1.0 + slackT || s < -slackS || s > 1.0 + slackS) return r;
  r.count = 1;
  r.p0 = r.p1 = a + u * std::clamp(t, 0.0, 1.0);
  return r;
}

bool segmentsIntersect(Point2d a, Point2d b, Point2d c, Point2d d) { return intersectSegments(a, b, c, d).count > 0; }

PointList intersectSegmentPath(Point2d a, Point2d b, const PointList& path, bool closed) {
  PointList out;
  const size_t n = segmentCount(path, closed);
  for (size_t k = 0; k < n; ++k) {
    addHits(out, intersectSegments(a, b, segStart(path, k), segEnd(path, k)));
  }
  removeDuplicates(out);
  if (distance(a, b) > 0.0)
    std::sort(out.begin(), out.end(), [&](Point2d p, Point2d q) { return paramOn(p, a, b) < paramOn(q, a, b); });
  return out;
}

PointList intersectPaths(const PointList& a, bool closedA, const PointList& b, bool closedB) {
  PointList out;
  forEachNearPair(a, closedA, b, closedB, [&](size_t i, size_t j) {
    addHits(out, intersectSegments(segStart(a, i), segEnd(a, i), segStart(b, j), segEnd(b, j)));
    return false;
  });
  removeDuplicates(out);
  return out;
}

bool polylinesIntersect(const PointList& a, bool closedA, const PointList& b, bool closedB) {
  return forEachNearPair(a, closedA, b, closedB, [&](size_t i, size_t j) {
    return segmentsIntersect(segStart(a, i), segEnd(a, i), segStart(b, j), segEnd(b, j));
  });
}

}  // namespace geom
