#include "geom/offset.h"

#include <algorithm>
#include <cmath>

#include "geom/boost_polygon.h"
#include "geom/intersect.h"
#include "geom/polygon.h"

namespace geom {

namespace {

namespace bg = boost::geometry;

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
// swallowtails of inside corners): from each segment, the last later segment
// it meets is joined to it at the crossing.
PointList cutLoops(const PointList& path) {
  PointList out;
  const size_t n = path.size();
  size_t i = 0;
  out.push_back(path[0]);
  while (i + 1 < n) {
    bool cut = false;
    for (size_t j = n - 1; j > i + 1; --j) {
      SegmentIntersection x = intersectSegments(path[i], path[i + 1], path[j - 1], path[j]);
      // Neighbouring segments meet at their shared vertex; that is no loop.
      if (x.count == 0 || (j == i + 2 && x.count == 1 && distance(x.p0, path[i + 1]) <= kZero)) continue;
      if (distance(x.p0, out.back()) > kZero) out.push_back(x.p0);
      // Carry on along segment j from the crossing.
      PointList rest(path.begin() + static_cast<std::ptrdiff_t>(j), path.end());
      rest.insert(rest.begin(), x.p0);
      PointList tail = cutLoops(rest);
      out.insert(out.end(), tail.begin() + 1, tail.end());
      cut = true;
      break;
    }
    if (cut) return out;
    out.push_back(path[i + 1]);
    ++i;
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
