/*
 * Measures polylines of 2-D or 3-D points, finds the point at a given distance along one, and
 * finds the point nearest to a planar query point. Each public overload forwards to one template,
 * and segmentCount fixes the segments they all walk. Closest-point search lifts 2-D points to z 0
 * so that both point types share one loop.
 */
#include "geom/polyline.h"

#include <algorithm>
#include <cmath>

namespace geom {

namespace {

Point3d lift(Point2d p) { return {p.x, p.y, 0.0}; }
Point3d lift(Point3d p) { return p; }

// Segment k of the path: from point k to the next (wrapping when closed).
template <class P>
size_t segmentCount(std::span<const P> path, bool closed) {
  // Fewer than two points make no segment, so a single point has length 0.
  if (path.size() < 2) return 0;
  return closed ? path.size() : path.size() - 1;
}

template <class P>
double lengthOf(std::span<const P> path, bool closed) {
  double total = 0.0;
  const size_t n = segmentCount(path, closed);
  for (size_t k = 0; k < n; ++k) total += distance(path[k], path[(k + 1) % path.size()]);
  return total;
}

template <class P>
std::optional<P> pointAt(std::span<const P> path, double d, bool closed) {
  // The negated test also refuses a NaN distance.
  if (path.empty() || !(d >= 0.0)) return std::nullopt;
  const size_t n = segmentCount(path, closed);
  double start = 0.0;
  for (size_t k = 0; k < n; ++k) {
    const P a = path[k], b = path[(k + 1) % path.size()];
    const double len = distance(a, b);
    // A distance landing exactly on a vertex is taken at t = 1 of the earlier segment. Example:
    // for open (0,0),(3,0),(3,4) and d = 5, segment 0 ends at 3, so segment 1 gives t = (5 - 3) /
    // 4 = 0.5, which is (3,2).
    if (d <= start + len) {
      const double t = len > 0.0 ? std::clamp((d - start) / len, 0.0, 1.0) : 0.0;
      return a + (b - a) * t;
    }
    start += len;
  }
  // Past the end by at most kZero answers the end point; n % size wraps to path[0] for a closed
  // path.
  if (d <= start + kZero) return n == 0 ? path[0] : path[n % path.size()];
  return std::nullopt;
}

// Parameter in [0, 1] of the point of ab nearest to p.
double segmentParameter(Point2d p, Point2d a, Point2d b) {
  const Point2d ab = b - a;
  const double len2 = dot(ab, ab);
  if (len2 == 0.0) return 0.0;
  return std::clamp(dot(p - a, ab) / len2, 0.0, 1.0);
}

template <class P>
std::optional<PathPoint> closestOn(Point2d p, std::span<const P> path, bool closed) {
  if (path.empty()) return std::nullopt;
  const Point3d first = lift(path[0]);
  // Seeded with the first point, so a single point (no segments) answers itself with segment 0 and
  // along 0.
  PathPoint best{first, distance(p, first.xy()), 0, 0.0};
  const size_t n = segmentCount(path, closed);
  double start = 0.0;
  for (size_t k = 0; k < n; ++k) {
    const Point3d a = lift(path[k]), b = lift(path[(k + 1) % path.size()]);
    const double t = segmentParameter(p, a.xy(), b.xy());
    const Point3d q = a + (b - a) * t;
    const double dist = distance(p, q.xy());
    const double len = distance(path[k], path[(k + 1) % path.size()]);
    // The strict < keeps the earliest segment on a tie. along uses the segment's own length, so
    // for a 3-D path it is a 3-D distance even though t comes from the planar projection.
    if (k == 0 || dist < best.distance) best = {q, dist, k, start + len * t};
    start += len;
  }
  return best;
}

}  // namespace

double polylineLength(std::span<const Point2d> path, bool closed) { return lengthOf(path, closed); }
double polylineLength(std::span<const Point3d> path, bool closed) { return lengthOf(path, closed); }

std::optional<Point2d> pointAtDistance(std::span<const Point2d> path, double d, bool closed) {
  return pointAt(path, d, closed);
}
std::optional<Point3d> pointAtDistance(std::span<const Point3d> path, double d, bool closed) {
  return pointAt(path, d, closed);
}

Point2d closestPointOnSegment(Point2d p, Point2d a, Point2d b) { return a + (b - a) * segmentParameter(p, a, b); }

double distanceToSegment(Point2d p, Point2d a, Point2d b) { return distance(p, closestPointOnSegment(p, a, b)); }

std::optional<PathPoint> closestPointOnPath(Point2d p, std::span<const Point2d> path, bool closed) {
  return closestOn(p, path, closed);
}
std::optional<PathPoint> closestPointOnPath(Point2d p, std::span<const Point3d> path, bool closed) {
  return closestOn(p, path, closed);
}

}  // namespace geom
