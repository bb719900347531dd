// Polygons in the plane: area, orientation, containment, convex hull and
// clipping by a convex boundary.
//
// A polygon is a PointList read as closed; repeating the first point at the
// end is allowed and changes nothing.
#pragma once

#include "geom/point.h"

namespace geom {

// Shoelace area: positive for counter-clockwise vertex order, negative for
// clockwise, 0 for fewer than 3 points.
double signedArea(const PointList& polygon);
// The absolute shoelace area.
double polygonArea(const PointList& polygon);

// Even-odd rule with a ray in +X. A point on an edge or a vertex (within
// kZero) is inside. Fewer than 3 points contain nothing.
bool PointInPolygon(Point2d point, const PointList& polygon);

// True when the vertices run clockwise (negative signed area). Fewer than 3
// points, or no area, answer false.
bool IsClockwise(const PointList& points);

// Graham scan. The pivot is the lowest point (y within kZero counts as equal,
// then the smallest x); the others are sorted by polar angle about it,
// collinear points nearest first. `points` is left in that sorted order, the
// pivot first. `hull` answers the hull counter-clockwise from the pivot;
// points collinear with a hull edge are dropped, except on the edge from the
// pivot to the first sorted point. Fewer than 3 points: a copy of them.
void ConvexHull(PointList& points, PointList& hull);

// Clips `polygon` by the convex `boundary` (either vertex order) and answers
// the absolute area of the clipped piece, which `piece` receives (as a
// polygon without a repeated first point; empty when nothing is left). Either
// input with fewer than 3 points, or a piece with fewer than 3, answers 0.
// REQUIRES: boundary is convex. The polygon may be concave; its area inside
// the boundary is then still exact, though the piece may have edges along
// the boundary that run out and back.
double ClipPolygon(const PointList& boundary, const PointList& polygon, PointList& piece);
// ClipPolygon without keeping the piece.
double OverlapArea(const PointList& boundary, const PointList& polygon);

// Whether any part of the path through `path` (joined last to first when
// `closed`) lies inside `polygon` or crosses its outline: the rule of a
// crossing window or crossing polygon selection. A single point is a path.
bool InsideOrCrossing(const PointList& path, bool closed, const PointList& polygon);

}  // namespace geom
