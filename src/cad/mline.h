// Multiline geometry: building a multiline's vertices from points and its
// style, and the element lines it draws.
#pragma once

#include <vector>

#include "cad/entity.h"
#include "cad/tables.h"

namespace cad {

// Gives `mline` one vertex per point (consecutive duplicates dropped) with
// segment directions, miter directions and element parameters for the
// style's elements at the multiline's scale and justification, and sets
// its style name and element count.
void setMlineVertices(MLineData& mline, const MlineStyle& style, const geom::Point3dList& points);

// The polyline of each element (closed when the multiline is closed), in
// element order.
struct MlineElementLine {
  geom::Point3dList points;
  bool closed = false;
};
std::vector<MlineElementLine> mlineElementLines(const MLineData& mline);

}  // namespace cad
