#include "geom/polygon.h"

#include <algorithm>
#include <cmath>

#include "geom/box.h"
#include "geom/intersect.h"
#include "geom/polyline.h"

namespace geom {

namespace {

// The vertices without a repeated closing point.
size_t openCount(const PointList& p) {
  size_t n = p.size();
  if (n >= 2 && p.front() == p.back()) --n;
  return n;
}

}  // namespace

double signedArea(const PointList& polygon) {
  const size_t n = openCount(polygon);
  if (n < 3) return 0.0;
  // Relative to the first vertex, which keeps large coordinates accurate.
  const Point2d o = polygon[0];
  double twice = 0.0;
  for (size_t i = 1; i + 1 < n; ++i) twice += cross(polygon[i] - o, polygon[i + 1] - o);
  return twice * 0.5;
}

double polygonArea(const PointList& polygon) { return std::fabs(signedArea(polygon)); }

bool PointInPolygon(Point2d point, const PointList& polygon) {
  const size_t n = openCount(polygon);
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, k = n - 1; i < n; k = i++) {
    const Point2d a = polygon[k], b = polygon[i];
    if (distanceToSegment(point, a, b) <= kZero) return true;
    // Each edge counts once when it spans the ray's height, half-open at its
    // upper end, so a ray through a vertex counts the vertex once when its
    // neighbours lie on opposite sides and not at all (or twice) otherwise.
    if ((a.y > point.y) != (b.y > point.y)) {
      const double x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < x) inside = !inside;
    }
  }
  return inside;
}

bool IsClockwise(const PointList& points) { return signedArea(points) < 0.0; }

void ConvexHull(PointList& points, PointList& hull) {
  hull.clear();
  if (points.size() < 3) {
    hull = points;
    return;
  }
  size_t pivot = 0;
  for (size_t k = 1; k < points.size(); ++k) {
    const Point2d p = points[k], q = points[pivot];
    if (p.y < q.y - kZero || (std::fabs(p.y - q.y) < kZero && p.x < q.x)) pivot = k;
  }
  std::swap(points[0], points[pivot]);
  const Point2d o = points[0];
  // Sort by (polar angle, distance) about the pivot, each key computed once.
  struct Keyed {
    double angle;
    double dist2;
    Point2d p;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(points.size() - 1);
  for (size_t k = 1; k < points.size(); ++k) {
    const Point2d v = points[k] - o;
    keyed.push_back({std::atan2(v.y, v.x), dot(v, v), points[k]});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.angle < b.angle || (a.angle == b.angle && a.dist2 < b.dist2);
  });
  for (size_t k = 0; k < keyed.size(); ++k) points[k + 1] = keyed[k].p;
  hull.assign(points.begin(), points.begin() + 3);
  for (size_t k = 3; k < points.size(); ++k) {
    const Point2d p = points[k];
    while (hull.size() >= 2 && cross(hull[hull.size() - 1] - hull[hull.size() - 2], p - hull[hull.size() - 1]) <= 0.0)
      hull.pop_back();
    hull.push_back(p);
  }
}

double ClipPolygon(const PointList& boundary, const PointList& polygon, PointList& piece) {
  piece.clear();
  const size_t nb = openCount(boundary);
  if (nb < 3 || openCount(polygon) < 3) return 0.0;
  const double orient = signedArea(boundary);
  if (orient == 0.0) return 0.0;
  const double s = orient > 0.0 ? 1.0 : -1.0;

  // Sutherland-Hodgman: cut by the line of each boundary edge in turn,
  // keeping the inner side (the left side of a counter-clockwise boundary).
  PointList in(polygon.begin(), polygon.begin() + static_cast<ptrdiff_t>(openCount(polygon)));
  PointList out;
  for (size_t e = 0; e < nb && !in.empty(); ++e) {
    const Point2d a = boundary[e], b = boundary[(e + 1) % nb];
    const Point2d ab = b - a;
    if (ab.x == 0.0 && ab.y == 0.0) continue;
    auto side = [&](Point2d p) { return s * cross(ab, p - a); };
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Point2d p = in[i], q = in[(i + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0.0) out.push_back(p);
      if ((sp >= 0.0) != (sq >= 0.0)) {
        const double t = sp / (sp - sq);
        out.push_back(p + (q - p) * t);
      }
    }
    in.swap(out);
  }
  if (in.size() < 3) return 0.0;
  piece = std::move(in);
  return polygonArea(piece);
}

double OverlapArea(const PointList& boundary, const PointList& polygon) {
  PointList piece;
  return ClipPolygon(boundary, polygon, piece);
}

bool InsideOrCrossing(const PointList& path, bool closed, const PointList& polygon) {
  if (path.empty() || openCount(polygon) < 3) return false;
  for (const Point2d& p : path)
    if (PointInPolygon(p, polygon)) return true;
  if (path.size() < 2) return false;
  return polylinesIntersect(path, closed, polygon, true);
}

}  // namespace geom
