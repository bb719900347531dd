// Polylines made of straight segments: length, the point at a distance
// along them, and the closest point to a given point.
//
// A path runs through its points in order; `closed` adds the segment from
// the last point back to the first. 3-D paths measure length in 3-D and find
// closest points in the plane (looking along z), with z interpolated along
// the segment.
#pragma once

#include <optional>
#include <span>

#include "geom/point.h"

namespace geom {

double polylineLength(std::span<const Point2d> path, bool closed = false);
double polylineLength(std::span<const Point3d> path, bool closed = false);

// The point at distance `d` along the path from its first point. Nothing
// when the path is empty, d < 0 or d exceeds the length by more than kZero.
std::optional<Point2d> pointAtDistance(std::span<const Point2d> path, double d, bool closed = false);
std::optional<Point3d> pointAtDistance(std::span<const Point3d> path, double d, bool closed = false);

// Distance from `p` to the segment ab (a point when a == b).
double distanceToSegment(Point2d p, Point2d a, Point2d b);
// The point of segment ab nearest to `p` (no extension beyond a and b).
Point2d closestPointOnSegment(Point2d p, Point2d a, Point2d b);

struct PathPoint {
  Point3d point;       // on the path (z 0 for a 2-D path)
  double distance;     // planar distance from the query point
  size_t segment;      // index of the segment's first point
  double along;        // distance along the path from its first point
};

// The point of the path nearest to `p` in the plane, no extension beyond the
// path's ends; the first segment wins a tie. Nothing for an empty path; a
// single point is its own nearest point.
std::optional<PathPoint> closestPointOnPath(Point2d p, std::span<const Point2d> path, bool closed = false);
std::optional<PathPoint> closestPointOnPath(Point2d p, std::span<const Point3d> path, bool closed = false);

}  // namespace geom
