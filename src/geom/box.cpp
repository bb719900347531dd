/*
 * Grows boxes, tests points and boxes against them with slack, and builds boxes from point lists,
 * starting from the first point and growing to take in the rest.
 */
#include "geom/box.h"

#include <algorithm>

namespace geom {

void Box2d::extend(Point2d p) {
  lo.x = std::min(lo.x, p.x);
  lo.y = std::min(lo.y, p.y);
  hi.x = std::max(hi.x, p.x);
  hi.y = std::max(hi.y, p.y);
}

// The slack widens the box on each side: with lo (0,0), hi (1,1) and tol 0.1, the point (1.05,
// 0.5) counts as inside.
bool Box2d::contains(Point2d p, double tol) const {
  return p.x >= lo.x - tol && p.x <= hi.x + tol && p.y >= lo.y - tol && p.y <= hi.y + tol;
}

bool Box2d::overlaps(const Box2d& b, double tol) const {
  // Boxes that only touch count as overlapping, because the tests use <= and >=.
  return b.lo.x <= hi.x + tol && b.hi.x >= lo.x - tol && b.lo.y <= hi.y + tol && b.hi.y >= lo.y - tol;
}

std::optional<Box2d> boundingBox(std::span<const Point2d> points) {
  if (points.empty()) return std::nullopt;
  // Seeding with the first point keeps a single point as a zero-size box at that point.
  Box2d box{points.front(), points.front()};
  for (const Point2d& p : points.subspan(1)) box.extend(p);
  return box;
}

std::optional<Box2d> boundingBox(std::span<const Point3d> points) {
  if (points.empty()) return std::nullopt;
  // Only x and y are taken, so points that differ only in z give the same box.
  Box2d box{points.front().xy(), points.front().xy()};
  for (const Point3d& p : points.subspan(1)) box.extend(p.xy());
  return box;
}

}  // namespace geom
