#include "geom/offset.h"

#include <algorithm>
#include <cmath>

// Boost 1.74's R-tree pulls in a header it has itself deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/index/rtree.hpp>

#include "geom/boost_polygon.h"
#include "geom/intersect.h"
#include "geom/polygon.h"

namespace geom {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// How far a mitre may reach, in offset distances, before the corner is
// squared off instead (a near-reversal would send it towards infinity).
constexpr double kMitreLimit = 1000.0;

// The points without repeats (and, for a polygon, without a closing repeat).
PointList clean(const PointList& points, bool closed) {
  PointList out;
  for (Point2d p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    if (out.empty() || distance(out.back(), p) > kZero) out.push_back(p);
  }
  if (closed) {
    while (out.size() > 1 && distance(out.front(), out.back()) <= kZero) out.pop_back();
  }
  return out;
}

// Drops the vertices of a ring that lie on a straight run between their
// neighbours (the buffer leaves some at mitred corners).
PointList dropStraightVertices(PointList ring) {
  for (size_t i = 0; ring.size() > 3 && i < ring.size();) {
    const Point2d a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
    const double scale = std::max(distance(a, b), distance(b, c));
    if (std::abs(cross(b - a, c - b)) <= kZero * std::max(1.0, scale * scale) && dot(b - a, c - b) > 0)
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  return ring;
}

Point2d rightNormal(Point2d a, Point2d b) {
  const Point2d u = (b - a) * (1.0 / distance(a, b));
  return {u.y, -u.x};
}

// Cuts the loops an offset path makes where it crosses itself (the
// swallowtails of inside corners): from each segment, the path jumps to the
// last later segment it meets, at the crossing, and goes on along that one.
// Later segments are found through an R-tree of the segments' boxes.
PointList cutLoops(const PointList& path) {
  using Box = bg::model::box<bgx::Point>;
  using Entry = std::pair<Box, size_t>;
  const size_t n = path.size();
  auto boxOf = [](Point2d a, Point2d b) {
    return Box({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
  };
  std::vector<Entry> entries;
  entries.reserve(n);
  for (size_t k = 0; k + 1 < n; ++k) entries.emplace_back(boxOf(path[k], path[k + 1]), k);
  const bgi::rtree<Entry, bgi::quadratic<16>> tree(entries.begin(), entries.end());

  PointList out{path[0]};
  Point2d start = path[0];
  std::vector<Entry> near;
  for (size_t s = 0; s + 1 < n;) {
    // The part of segment s still to go runs from `start` to path[s + 1].
    const Point2d end = path[s + 1];
    near.clear();
    tree.query(bgi::intersects(boxOf(start, end)), std::back_inserter(near));
    size_t best = 0;
    Point2d at;
    for (const Entry& e : near) {
      const size_t k = e.second;
      if (k <= s || (best && k <= best)) continue;
      SegmentIntersection x = intersectSegments(start, end, path[k], path[k + 1]);
      // Neighbouring segments meet at their shared vertex; that is no loop.
      if (x.count == 0 || (k == s + 1 && x.count == 1 && distance(x.p0, end) <= kZero)) continue;
      best = k;
      at = x.p0;
    }
    if (best) {
      if (distance(at, out.back()) > kZero) out.push_back(at);
      start = at;
      s = best;
    } else {
      out.push_back(end);
      start = end;
      ++s;
    }
  }
  return out;
}

PointList offsetOpen(const PointList& p, double d) {
  const size_t n = p.size();
  PointList out;
  out.push_back(p[0] + rightNormal(p[0], p[1]) * d);
  for (size_t k = 1; k + 1 < n; ++k) {
    const Point2d n0 = rightNormal(p[k - 1], p[k]), n1 = rightNormal(p[k], p[k + 1]);
    const double c = 1.0 + dot(n0, n1);
    const Point2d sum = n0 + n1;
    if (c > 1e-12 && length(sum) / c <= kMitreLimit) {
      out.push_back(p[k] + sum * (d / c));
    } else {
      // A spike (the path turns back on itself): square the corner off.
      out.push_back(p[k] + n0 * d);
      out.push_back(p[k] + n1 * d);
    }
  }
  out.push_back(p[n - 1] + rightNormal(p[n - 2], p[n - 1]) * d);
  PointList deduped = clean(out, false);
  return deduped.size() < 2 ? deduped : cutLoops(deduped);
}

std::vector<OffsetCurve> offsetClosed(const PointList& ring, double d) {
  const bool ccw = signedArea(ring) > 0;
  const bgx::Polygon poly = bgx::toPolygon(ring);
  // Right of travel is outside for a counter-clockwise polygon.
  const double grow = ccw ? d : -d;
  bgx::MultiPolygon result;
  bg::buffer(poly, result, bg::strategy::buffer::distance_symmetric<double>(grow),
             bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(kMitreLimit),
             bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_square());
  std::vector<OffsetCurve> curves;
  for (const bgx::Polygon& piece : result) {
    OffsetCurve c;
    c.closed = true;
    c.points = dropStraightVertices(clean(bgx::outerRing(piece), true));
    if (c.points.size() < 3) continue;
    if (!ccw) std::reverse(c.points.begin(), c.points.end());
    // Start where the original starts, as near as the offset allows.
    auto first = std::min_element(c.points.begin(), c.points.end(), [&](Point2d a, Point2d b) {
      return distance(a, ring.front()) < distance(b, ring.front());
    });
    std::rotate(c.points.begin(), first, c.points.end());
    curves.push_back(std::move(c));
  }
  return curves;
}

}  // namespace

std::vector<OffsetCurve> getOffsetCurves(const PointList& points, bool closed, double distance) {
  if (!std::isfinite(distance)) return {};
  PointList p = clean(points, closed);
  if (p.size() < 2) return {};
  if (std::abs(distance) <= kZero) return {OffsetCurve{p, closed && p.size() > 2}};
  if (closed) {
    if (p.size() < 3 || std::abs(signedArea(p)) <= kZero) return {};
    try {
      return offsetClosed(p, distance);
    } catch (const std::exception&) {
      return {};
    }
  }
  PointList out = offsetOpen(p, distance);
  if (out.size() < 2) return {};
  return {OffsetCurve{std::move(out), false}};
}

}  // namespace geom
