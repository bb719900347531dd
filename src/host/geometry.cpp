/*
 * Reads vertices and extents from entities of the current drawing and builds lightweight polylines
 * from them, none of which go into the drawing. CurveVertices3d is the single reader that the
 * other vertex functions project to 2-D. OffsetPolygon combines it with the entity's closed flag
 * and geom's offset routine, then copies the source's layer and colour onto the result.
 */
#include "host/geometry.h"

#include <algorithm>
#include <cmath>

#include "cad/geometry.h"
#include "geom/offset.h"

namespace host {

geom::Point3dList CurveVertices3d(ObjectId id) {
  const cad::Entity* e = currentDrawing().find(id);
  return e ? cad::curveVertices(*e) : geom::Point3dList{};
}

geom::PointList CurveVertices(ObjectId id) {
  geom::PointList out;
  // Only x and y are kept; each z is dropped.
  for (const geom::Point3d& p : CurveVertices3d(id)) out.push_back(p.xy());
  return out;
}

bool BoundingBox(ObjectId id, geom::Point2d& min, geom::Point2d& max) {
  const geom::PointList v = CurveVertices(id);
  if (v.empty()) return false;
  // Starting from the first vertex rather than from infinities means a single vertex gives min ==
  // max.
  min = max = v.front();
  for (geom::Point2d p : v) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return true;
}

bool GeomExtents(ObjectId id, geom::Point3d& min, geom::Point3d& max) {
  const cad::Entity* e = currentDrawing().find(id);
  if (!e) return false;
  std::optional<cad::Box3> box = cad::extents(currentDrawing(), *e);
  if (!box) return false;
  min = box->min;
  max = box->max;
  return true;
}

// Both forms leave the points unchanged, as the user coordinates here equal the world's.
void WcsToUcs(geom::PointList&) {}
void WcsToUcs(geom::Point3dList&) {}

namespace {

cad::Entity polylineThrough(const geom::PointList& points, bool closed, double elevation) {
  cad::LwPolylineData pl;
  for (geom::Point2d p : points) pl.vertices.push_back({p});
  pl.closed = closed;
  pl.elevation = elevation;
  return cad::Entity(std::move(pl));
}

}  // namespace

std::optional<cad::Entity> CurveToPolyline(ObjectId id) {
  const geom::Point3dList v = CurveVertices3d(id);
  if (v.size() < 2) return std::nullopt;
  geom::PointList pts;
  for (const geom::Point3d& p : v) pts.push_back(p.xy());
  // The result is always open, and its elevation is the first vertex's z; the other vertices' z
  // values are lost.
  return polylineThrough(pts, false, v.front().z);
}

bool OffsetPolygon(ObjectId id, double distance, cad::Entity& polyline) {
  if (std::abs(distance) < geom::kZero) return false;
  const cad::Entity* e = currentDrawing().find(id);
  const geom::Point3dList v = CurveVertices3d(id);
  if (!e || v.size() < 2) return false;
  geom::PointList pts;
  for (const geom::Point3d& p : v) pts.push_back(p.xy());
  // Flipping the sign for clockwise input makes, for example, a distance of 2 land on the same
  // side of a square whichever way its vertices run.
  if (IsClockwise(pts)) distance = -distance;
  const bool closed = cad::isClosedCurve(*e);
  std::vector<geom::OffsetCurve> curves = geom::getOffsetCurves(pts, closed, distance);
  // An offset that splits into several pieces, vanishes, or leaves only two points is refused
  // rather than answered in part.
  if (curves.size() != 1 || curves.front().points.size() <= 2) return false;
  polyline = polylineThrough(curves.front().points, curves.front().closed, v.front().z);
  polyline.layer = e->layer;
  polyline.colour = e->colour;
  return true;
}

}  // namespace host
