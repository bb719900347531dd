// Axis-aligned bounding boxes in the plane.
#pragma once

#include <optional>
#include <span>

#include "geom/point.h"

namespace geom {

struct Box2d {
  Point2d lo;  // minimum x and y
  Point2d hi;  // maximum x and y

  // Grows the box to take in `p`.
  void extend(Point2d p);
  void extend(const Box2d& b) { extend(b.lo), extend(b.hi); }
  // The box grown by `d` on every side.
  Box2d expanded(double d) const { return {{lo.x - d, lo.y - d}, {hi.x + d, hi.y + d}}; }
  // Whether `p` lies inside or on the border, with `tol` of slack.
  bool contains(Point2d p, double tol = 0.0) const;
  // Whether the boxes share at least one point, with `tol` of slack.
  bool overlaps(const Box2d& b, double tol = 0.0) const;
  double width() const { return hi.x - lo.x; }
  double height() const { return hi.y - lo.y; }
  Point2d centre() const { return {(lo.x + hi.x) * 0.5, (lo.y + hi.y) * 0.5}; }
  // The four corners counter-clockwise from `lo`.
  PointList corners() const { return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}; }
};

// The smallest box holding every point (z ignored); nothing for no points.
std::optional<Box2d> boundingBox(std::span<const Point2d> points);
std::optional<Box2d> boundingBox(std::span<const Point3d> points);

}  // namespace geom
