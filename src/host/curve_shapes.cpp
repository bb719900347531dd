/*
 * Wrappers over the current drawing: a curve flattened through its curve path, a box query on the
 * spatial index, and the drawing's writable check.
 */
#include "host/curve_shapes.h"

#include "cad/curve.h"
#include "cad/geometry.h"

namespace host {

geom::Point3dList CurveShape(ObjectId id, double tolerance) {
  const cad::Entity* e = currentDrawing().find(id);
  if (!e) return {};
  const std::optional<cad::CurvePath> path = cad::curvePath(*e);
  if (!path) return {};
  return cad::flattenPath(*path, tolerance);
}

std::vector<ObjectId> EntitiesInBox(geom::Point2d lo, geom::Point2d hi) { return currentDrawing().query(lo, hi); }

bool EntityWritable(ObjectId id) { return currentDrawing().isWritable(id); }

}  // namespace host
