/*
 * Measures, walks, projects onto, bounds and flattens curve paths one segment at a time. Every
 * path function loops over segmentCount() segments, pairing vertex i with vertex (i + 1) % n so
 * that a closed path's closing segment comes last. isArc decides for each segment whether it is an
 * arc, and arcOf runs only after it agrees, so its divisions by the chord length and the bulge
 * never see zero.
 */
#include "cad/curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {
namespace {

using geom::Point2d;
using geom::Point3d;

constexpr double kPi = std::numbers::pi;

// The circle of a bulged segment from a to b. REQUIRES: bulge != 0, a != b.
struct ArcGeom {
  Point2d centre;
  double radius;
  double startAngle;
  double sweep;  // signed, radians
};

// The centre lies on the chord's perpendicular bisector, offset along the left normal by c/2 · (1
// − b²)/(2b); a negative bulge puts it on the right. Example: a = (0,0), b = (2,0) and bulge 1
// give c = 2, offset 0, centre (1,0), radius 2·2/4 = 1 and sweep 4·atan(1) = pi, a
// counter-clockwise half circle.
ArcGeom arcOf(const Point3d& a, const Point3d& b, double bulge) {
  const Point2d pa = a.xy(), pb = b.xy();
  const Point2d d = pb - pa;
  const double c = geom::length(d);
  const Point2d u = d * (1.0 / c);
  const Point2d n{-u.y, u.x};
  const Point2d m = (pa + pb) * 0.5;
  const Point2d centre = m + n * (c / 2.0 * (1.0 - bulge * bulge) / (2.0 * bulge));
  const double radius = c * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  return {centre, radius, std::atan2(pa.y - centre.y, pa.x - centre.x), 4.0 * std::atan(bulge)};
}

// Bulges within 1e-12 of zero, non-finite bulges and segments whose ends coincide in plan all
// count as straight, which keeps arcOf away from zero divisors.
bool isArc(const Point3d& a, const Point3d& b, double bulge) {
  return std::fabs(bulge) > 1e-12 && std::isfinite(bulge) && geom::distance(a.xy(), b.xy()) > geom::kZero;
}

// An arc's length is its radius times the absolute sweep, measured in plan. Any change in z along
// an arc is not counted, unlike the 3-D length of a straight segment.
double segmentLength(const Point3d& a, const Point3d& b, double bulge) {
  if (!isArc(a, b, bulge)) return geom::length(b - a);
  ArcGeom g = arcOf(a, b, bulge);
  return g.radius * std::fabs(g.sweep);
}

// The point at fraction t (0..1) of the segment's length.
Point3d segmentPoint(const Point3d& a, const Point3d& b, double bulge, double t) {
  const double z = a.z + (b.z - a.z) * t;
  if (!isArc(a, b, bulge)) return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z};
  ArcGeom g = arcOf(a, b, bulge);
  const double ang = g.startAngle + g.sweep * t;
  return {g.centre.x + g.radius * std::cos(ang), g.centre.y + g.radius * std::sin(ang), z};
}

// Nearest point on the segment to p in plan, as a fraction t of its length.
double segmentProject(const Point3d& a, const Point3d& b, double bulge, Point2d p) {
  if (!isArc(a, b, bulge)) {
    const Point2d d = b.xy() - a.xy();
    const double len2 = geom::dot(d, d);
    // A segment with no plan length, its ends stacked vertically, projects to its start.
    if (len2 <= 0.0) return 0.0;
    return std::clamp(geom::dot(p - a.xy(), d) / len2, 0.0, 1.0);
  }
  ArcGeom g = arcOf(a, b, bulge);
  const double ang = std::atan2(p.y - g.centre.y, p.x - g.centre.x);
  // Angle travelled from the start in the sweep's direction, in [0, 2pi).
  double rel = (ang - g.startAngle) * (g.sweep > 0 ? 1.0 : -1.0);
  // Example: for a sweep of pi/2 counter-clockwise from angle 0, p at angle -pi/4 gives rel =
  // -pi/4, which is shifted to 7pi/4. That exceeds the sweep, so the nearer end is chosen.
  rel = std::fmod(rel, 2.0 * kPi);
  if (rel < 0) rel += 2.0 * kPi;
  const double sweep = std::fabs(g.sweep);
  if (rel <= sweep) return rel / sweep;
  // Outside the arc: the nearer end.
  return geom::distance(p, a.xy()) <= geom::distance(p, b.xy()) ? 0.0 : 1.0;
}

}  // namespace

size_t CurvePath::segmentCount() const {
  // Fewer than two vertices give no segment. A closed path adds the segment from the last vertex
  // back to the first, so a closed two-vertex path has two segments.
  if (vertices.size() < 2) return 0;
  return closed ? vertices.size() : vertices.size() - 1;
}

void Box3::include(const Point3d& p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Box3::include(const Box3& b) {
  include(b.min);
  include(b.max);
}

double pathLength(const CurvePath& path) {
  double total = 0.0;
  const size_t n = path.vertices.size();
  for (size_t i = 0; i < path.segmentCount(); ++i) {
    const auto& v = path.vertices[i];
    total += segmentLength(v.point, path.vertices[(i + 1) % n].point, v.bulge);
  }
  return total;
}

std::optional<Point3d> pointAtDist(const CurvePath& path, double dist) {
  if (path.vertices.empty() || !std::isfinite(dist)) return std::nullopt;
  const double total = pathLength(path);
  // The tolerance grows with the length, so rounding in the summed lengths of a long path does not
  // push its far end out of range.
  const double tol = 1e-9 * std::max(1.0, total);
  if (dist < -tol || dist > total + tol) return std::nullopt;
  dist = std::clamp(dist, 0.0, total);
  const size_t n = path.vertices.size();
  double walked = 0.0;
  for (size_t i = 0; i < path.segmentCount(); ++i) {
    const auto& v = path.vertices[i];
    const auto& w = path.vertices[(i + 1) % n];
    const double len = segmentLength(v.point, w.point, v.bulge);
    // The last segment takes any remainder left by rounding. A zero-length segment answers its
    // start.
    if (dist <= walked + len || i + 1 == path.segmentCount())
      return segmentPoint(v.point, w.point, v.bulge, len > 0.0 ? std::clamp((dist - walked) / len, 0.0, 1.0) : 0.0);
    walked += len;
  }
  return path.vertices.front().point;
}

std::optional<PathProjection> projectOnPath(const CurvePath& path, Point2d p) {
  if (path.vertices.empty()) return std::nullopt;
  // Starting from the first vertex gives an answer for a one-vertex path. The strict comparison
  // below keeps the earliest segment when two are equally near.
  PathProjection best{path.vertices.front().point, 0.0, geom::distance(p, path.vertices.front().point.xy())};
  const size_t n = path.vertices.size();
  double walked = 0.0;
  for (size_t i = 0; i < path.segmentCount(); ++i) {
    const auto& v = path.vertices[i];
    const auto& w = path.vertices[(i + 1) % n];
    const double len = segmentLength(v.point, w.point, v.bulge);
    const double t = segmentProject(v.point, w.point, v.bulge, p);
    const Point3d q = segmentPoint(v.point, w.point, v.bulge, t);
    const double off = geom::distance(p, q.xy());
    if (off < best.offPath) best = {q, walked + t * len, off};
    walked += len;
  }
  return best;
}

std::optional<Box3> pathExtents(const CurvePath& path) {
  if (path.vertices.empty()) return std::nullopt;
  Box3 box{path.vertices.front().point, path.vertices.front().point};
  const size_t n = path.vertices.size();
  for (const auto& v : path.vertices) box.include(v.point);
  for (size_t i = 0; i < path.segmentCount(); ++i) {
    const auto& v = path.vertices[i];
    const auto& w = path.vertices[(i + 1) % n];
    if (!isArc(v.point, w.point, v.bulge)) continue;
    ArcGeom g = arcOf(v.point, w.point, v.bulge);
    // The quadrant points the arc passes.
    for (int q = -8; q <= 8; ++q) {
      const double ang = q * kPi / 2.0;
      double rel = (ang - g.startAngle) * (g.sweep > 0 ? 1.0 : -1.0);
      if (rel >= 0.0 && rel <= std::fabs(g.sweep))
        box.include(Point3d{g.centre.x + g.radius * std::cos(ang), g.centre.y + g.radius * std::sin(ang), v.point.z});
    }
  }
  return box;
}

int arcSegments(double radius, double sweep, double tolerance) {
  sweep = std::fabs(sweep);
  if (!std::isfinite(sweep) || !std::isfinite(radius)) return 1;
  double step = kPi / 36.0;
  // This is the step whose chord has a sagitta r(1 − cos(step/2)) equal to the tolerance. Example:
  // r = 10 and tolerance 0.1 give acos(0.99) ≈ 0.1415 and a step of about 0.283, so a quarter
  // circle takes ceil(1.5708 / 0.283) = 6 chords.
  if (tolerance > 0.0 && radius > tolerance) step = std::max(2.0 * std::acos(1.0 - tolerance / radius), 1e-3);
  else if (tolerance > 0.0) step = kPi / 2.0;
  // No chord spans more than 45 degrees, whatever the tolerance. With no positive tolerance the
  // step stays at 5 degrees.
  step = std::min(step, kPi / 4.0);
  return std::clamp(static_cast<int>(std::ceil(sweep / step)), 1, 1024);
}

void appendArcPoints(geom::Point3dList& out, const Point3d& a, const Point3d& b, double bulge, double tolerance) {
  if (!isArc(a, b, bulge)) {
    out.push_back(b);
    return;
  }
  ArcGeom g = arcOf(a, b, bulge);
  const int n = arcSegments(g.radius, g.sweep, tolerance);
  // Only interior points are computed here; b is pushed as given, so the last point is exact
  // rather than recomputed from angles.
  for (int k = 1; k < n; ++k) out.push_back(segmentPoint(a, b, bulge, static_cast<double>(k) / n));
  out.push_back(b);
}

geom::Point3dList flattenPath(const CurvePath& path, double tolerance) {
  geom::Point3dList out;
  if (path.vertices.empty()) return out;
  out.push_back(path.vertices.front().point);
  const size_t n = path.vertices.size();
  for (size_t i = 0; i < path.segmentCount(); ++i) {
    const auto& v = path.vertices[i];
    appendArcPoints(out, v.point, path.vertices[(i + 1) % n].point, v.bulge, tolerance);
  }
  if (path.closed && out.size() > 1) out.pop_back();  // the closing point repeats the first
  return out;
}

}  // namespace cad
