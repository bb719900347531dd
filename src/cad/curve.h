// Curve paths: chains of straight segments and circular arcs, the shape of
// every curve entity as the geometry queries see it.
//
// Vertex i joins vertex i + 1 (the last joins the first when closed) by a
// segment whose bulge is tan(sweep / 4): 0 is straight, positive turns
// counter-clockwise. Arcs lie in the plane z = const of their start; z runs
// linearly along straight segments. Lengths and distances along the path
// are measured along it (3-D for straight segments).
#pragma once

#include <optional>
#include <vector>

#include "geom/point.h"

namespace cad {

struct PathVertex {
  geom::Point3d point;
  double bulge = 0.0;
};

struct CurvePath {
  std::vector<PathVertex> vertices;
  bool closed = false;

  size_t segmentCount() const;
};

struct Box3 {
  geom::Point3d min, max;
  void include(const geom::Point3d& p);
  void include(const Box3& b);
};

double pathLength(const CurvePath& path);
// The point at `dist` from the start; nothing when dist is outside
// [0, length] (beyond a small tolerance) or the path has no vertex.
std::optional<geom::Point3d> pointAtDist(const CurvePath& path, double dist);
// The point of the path nearest to `p` (in plan), and the distance along
// the path to it.
struct PathProjection {
  geom::Point3d point;
  double dist = 0.0;       // along the path
  double offPath = 0.0;    // plan distance from p
};
std::optional<PathProjection> projectOnPath(const CurvePath& path, geom::Point2d p);
// Exact plan extents (arcs included); nothing for an empty path.
std::optional<Box3> pathExtents(const CurvePath& path);
// Points along the path: arcs become chords no farther than `tolerance`
// from the arc (5-degree steps when tolerance <= 0). A closed path does not
// repeat its first point.
geom::Point3dList flattenPath(const CurvePath& path, double tolerance);

// Points of a circular arc from `a` to `b` with `bulge`, excluding `a` and
// including `b` (chord error within tolerance as above).
void appendArcPoints(geom::Point3dList& out, const geom::Point3d& a, const geom::Point3d& b, double bulge,
                     double tolerance);
// Number of chords for an arc of `radius` sweeping `sweep` radians.
int arcSegments(double radius, double sweep, double tolerance);

}  // namespace cad
