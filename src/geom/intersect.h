// Intersections of segments and polylines in the plane.
//
// Points closer than kZero count as coinciding: segments that touch (an end
// on the other segment, within kZero) intersect.
#pragma once

#include "geom/point.h"

namespace geom {

struct SegmentIntersection {
  int count = 0;    // 0: apart; 1: one point; 2: collinear overlap from p0 to p1
  Point2d p0, p1;
};

// How segments ab and cd meet. A segment of zero length is a point.
SegmentIntersection intersectSegments(Point2d a, Point2d b, Point2d c, Point2d d);
bool segmentsIntersect(Point2d a, Point2d b, Point2d c, Point2d d);

// The points where segment ab meets the path (joined last to first when
// `closed`), in order along ab, without duplicates; for a collinear overlap
// both ends of the overlap.
PointList intersectSegmentPath(Point2d a, Point2d b, const PointList& path, bool closed = false);

// The points where two paths meet, without duplicates (order unspecified).
PointList intersectPaths(const PointList& a, bool closedA, const PointList& b, bool closedB);
// Whether two paths meet anywhere. Large paths are searched through a
// spatial index of their segments.
bool polylinesIntersect(const PointList& a, bool closedA, const PointList& b, bool closedB);

}  // namespace geom
