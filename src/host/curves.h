// Points and curves of the current drawing read as the host's point and
// curve objects answer them: a point's position, a curve's length and the
// point at a distance along it.
#pragma once

#include <optional>

#include "geom/point.h"
#include "host/session.h"

namespace host {

// The position of a point entity; nothing for any other entity.
std::optional<geom::Point3d> PointPosition(ObjectId id);
// Whether the entity is a curve (line, arc, circle, polyline, spline).
bool IsCurve(ObjectId id);
// The length of a curve: the distance along it to its end point (a closed
// curve's whole perimeter); nothing when the entity is not a curve.
std::optional<double> CurveLength(ObjectId id);
// The point at distance `d` along a curve from its start, z being the
// curve's elevation there; nothing when d is beyond its ends or the entity
// is not a curve.
std::optional<geom::Point3d> CurvePointAtDist(ObjectId id, double d);
// Whether the entity is a closed curve (circles always; polylines and
// splines by their flag).
bool IsClosedCurve(ObjectId id);
// The distance along a curve to its point nearest to `p` (in plan), and
// that point (not beyond the curve's ends); nothing when not a curve.
std::optional<double> DistAtPoint(ObjectId id, geom::Point3d p);
std::optional<geom::Point3d> ClosestPointTo(ObjectId id, geom::Point3d p);

}  // namespace host
