// Reading geometry from entities, and the plane geometry the system uses on
// it (containment, clipping, hull, orientation, offsets).
#pragma once

#include <optional>

#include "cad/entity.h"
#include "geom/point.h"
#include "geom/polygon.h"
#include "host/session.h"

namespace host {

// The pure plane operations live in geom/; the system reaches them here.
using geom::ClipPolygon;
using geom::ConvexHull;
using geom::IsClockwise;
using geom::OverlapArea;
using geom::PointInPolygon;

// The vertices of a curve: a lightweight polyline's vertices, a 2-D
// polyline's vertex positions (without spline frame points), a 3-D
// polyline's, a line's two ends. Other entities (and missing ones) have
// none. The 3-D form keeps the z (elevation) of each vertex.
geom::PointList CurveVertices(ObjectId id);
geom::Point3dList CurveVertices3d(ObjectId id);
// The 2-D extents of CurveVertices; false when there are none.
bool BoundingBox(ObjectId id, geom::Point2d& min, geom::Point2d& max);
// World to user coordinates, in place (this host's user coordinates are
// the world's).
void WcsToUcs(geom::PointList& points);
void WcsToUcs(geom::Point3dList& points);

// The extents of any entity's geometry (getGeomExtents); false when it has
// none.
bool GeomExtents(ObjectId id, geom::Point3d& min, geom::Point3d& max);

// A lightweight polyline (not in the drawing) through CurveVertices; nothing
// for fewer than 2 vertices.
std::optional<cad::Entity> CurveToPolyline(ObjectId id);

// The parallel curve at `distance` of a polyline through the entity's
// vertices; the sign is reversed for clockwise vertices so a distance goes to
// the same side either way. True only when the offset gives exactly one
// lightweight polyline of more than 2 vertices, answered in `polyline`.
// False for |distance| < 1e-10 or fewer than 2 vertices.
bool OffsetPolygon(ObjectId id, double distance, cad::Entity& polyline);

}  // namespace host
