// The plan shapes of curves as area and crossing checks need them (arcs of
// polylines, circles and arcs as fine chords), and the entities whose
// extents meet a box, found through the drawing's spatial index.
#pragma once

#include <vector>

#include "geom/point.h"
#include "host/session.h"

namespace host {

// The path of a curve (line, arc, circle, polyline with its bulges, spline)
// as points: arcs become chords no farther than `tolerance` from the arc
// (5-degree steps when tolerance <= 0); z is the curve's elevation at each
// point. A closed curve does not repeat its first point. Empty for other
// entities and missing ones.
geom::Point3dList CurveShape(ObjectId id, double tolerance = 0.0);

// The entities of the current drawing whose plan extents meet the box
// [lo, hi] (edges touching count), in drawing order.
std::vector<ObjectId> EntitiesInBox(geom::Point2d lo, geom::Point2d hi);

// Whether the entity exists and may be changed (its layer is not locked).
bool EntityWritable(ObjectId id);

}  // namespace host
