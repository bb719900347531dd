// Geometry the drawing answers for an entity: curve vertices, extents,
// lengths and points along curves, and the outlines used for selection and
// drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cad/curve.h"
#include "cad/entity.h"

namespace cad {

class Drawing;

// The vertices of a curve as the system reads them: a lightweight polyline's
// vertices (z = its elevation); a 2-D polyline's vertex positions skipping
// spline frame control points (z = its elevation); a 3-D polyline's vertex
// positions skipping control points; a line's two end points. Other
// entities answer no vertices.
geom::Point3dList curveVertices(const Entity& e);

// The path of a curve entity (line, arc, circle, polylines with their
// bulges, spline and ellipse as fine polylines through their curves);
// nothing for other entities.
std::optional<CurvePath> curvePath(const Entity& e);

// Curve queries on curvePath(e); nothing for entities that are not curves.
std::optional<double> curveLength(const Entity& e);
std::optional<Point3d> startPoint(const Entity& e);
std::optional<Point3d> endPoint(const Entity& e);
// The point `dist` along the curve from its start (nothing beyond its ends).
std::optional<Point3d> pointAtDist(const Entity& e, double dist);
// The distance along the curve to the curve point nearest to `p` (in plan).
std::optional<double> distAtPoint(const Entity& e, Point3d p);
// The curve point nearest to `p` (in plan).
std::optional<Point3d> closestPointTo(const Entity& e, Point3d p);

// The elevation (z) of an entity: a polyline's elevation, a point's or
// text's z, the z of a line's or 3-D polyline's first point, a hatch's
// elevation.
double elevationOf(const Entity& e);

// The geometric extents of an entity (inserts through their block in
// `drawing`); nothing when it has no geometry (an empty polyline).
std::optional<Box3> extents(const Drawing& drawing, const Entity& e);

// What an entity shows, as plan polylines: curves and edges (closed or
// open), and filled areas (solids, hatch loops, region rings, the box of a
// text). Arcs and splines become chords within `tolerance` (<= 0: 5-degree
// steps).
struct Outline {
  geom::PointList points;
  bool closed = false;
  bool filled = false;
};
std::vector<Outline> outlines(const Drawing& drawing, const Entity& e, double tolerance = 0.0);

// The four corners (counter-clockwise from the insertion side) of the box a
// text or multi-line text covers, estimated from its height and characters.
geom::PointList textBox(const Entity& e);

}  // namespace cad

namespace cad {
// The lines of a multi-line text with its format codes removed ("\P"
// breaks lines; "{", "}", "\f...;"-style codes and "\~" are resolved).
std::vector<std::string> mtextLines(const std::string& text);
}  // namespace cad
