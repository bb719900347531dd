/*
 * Answers point and curve queries for an entity id in the current drawing. Each call looks the
 * entity up afresh and answers nothing, or false, when it is missing or of the wrong kind.
 * Otherwise it hands the work to the cad geometry functions.
 */
#include "host/curves.h"

#include "cad/geometry.h"

namespace host {

std::optional<geom::Point3d> PointPosition(ObjectId id) {
  const cad::Entity* e = currentDrawing().find(id);
  // A missing entity and a non-point entity both end as nullopt here.
  const cad::PointData* p = e ? e->as<cad::PointData>() : nullptr;
  if (!p) return std::nullopt;
  return p->position;
}

bool IsCurve(ObjectId id) {
  const cad::Entity* e = currentDrawing().find(id);
  return e && cad::isCurve(*e);
}

std::optional<double> CurveLength(ObjectId id) {
  const cad::Entity* e = currentDrawing().find(id);
  if (!e || !cad::isCurve(*e)) return std::nullopt;
  return cad::curveLength(*e);
}

std::optional<geom::Point3d> CurvePointAtDist(ObjectId id, double d) {
  const cad::Entity* e = currentDrawing().find(id);
  if (!e || !cad::isCurve(*e)) return std::nullopt;
  // Whatever pointAtDist answers for distances beyond the curve's ends is passed through
  // unchanged; only the curve check is made here.
  return cad::pointAtDist(*e, d);
}

bool IsClosedCurve(ObjectId id) {
  const cad::Entity* e = currentDrawing().find(id);
  return e && cad::isClosedCurve(*e);
}

std::optional<double> DistAtPoint(ObjectId id, geom::Point3d p) {
  const cad::Entity* e = currentDrawing().find(id);
  if (!e || !cad::isCurve(*e)) return std::nullopt;
  return cad::distAtPoint(*e, p);
}

std::optional<geom::Point3d> ClosestPointTo(ObjectId id, geom::Point3d p) {
  const cad::Entity* e = currentDrawing().find(id);
  if (!e || !cad::isCurve(*e)) return std::nullopt;
  return cad::closestPointTo(*e, p);
}

}  // namespace host
