// Plane geometry value types.
//
// Points are drawing coordinates in 64-bit reals. A PointList is a growable
// list of 2-D points; a polygon is a PointList read as closed (the last point
// joins the first) and need not repeat its first point.
#pragma once

#include <cmath>
#include <vector>

namespace geom {

// The system's zero for equal values, coinciding points and empty ranges.
inline constexpr double kZero = 1e-10;

struct Point2d {
  double x = 0.0;
  double y = 0.0;

  friend Point2d operator+(Point2d a, Point2d b) { return {a.x + b.x, a.y + b.y}; }
  friend Point2d operator-(Point2d a, Point2d b) { return {a.x - b.x, a.y - b.y}; }
  friend Point2d operator*(Point2d a, double s) { return {a.x * s, a.y * s}; }
  friend Point2d operator*(double s, Point2d a) { return {a.x * s, a.y * s}; }
  friend bool operator==(Point2d a, Point2d b) = default;
};

struct Point3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  Point2d xy() const { return {x, y}; }
  friend Point3d operator+(Point3d a, Point3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Point3d operator-(Point3d a, Point3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Point3d operator*(Point3d a, double s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Point3d operator*(double s, Point3d a) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Point3d a, Point3d b) = default;
};

using PointList = std::vector<Point2d>;
using Point3dList = std::vector<Point3d>;
using Polygon = PointList;

inline double dot(Point2d a, Point2d b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point2d a, Point2d b) { return a.x * b.y - a.y * b.x; }
inline double length(Point2d a) { return std::hypot(a.x, a.y); }
inline double distance(Point2d a, Point2d b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline double dot(Point3d a, Point3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(Point3d a) { return std::sqrt(dot(a, a)); }
inline double distance(Point3d a, Point3d b) { return length(a - b); }

// `p` turned by `angle` radians counter-clockwise about `centre`.
inline Point2d rotate(Point2d p, Point2d centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const Point2d v = p - centre;
  return {centre.x + c * v.x - s * v.y, centre.y + s * v.x + c * v.y};
}

}  // namespace geom
