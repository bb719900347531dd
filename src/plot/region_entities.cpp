#include "plot/region_entities.h"

#include "host/entities.h"

namespace plot {

namespace {

host::ObjectId append(cad::EntityGeometry geometry, int colour, std::string_view layer) {
  host::Entity e(std::move(geometry));
  e.colour = colour;
  e.layer = std::string(layer);  // empty: the current layer
  return host::AppendToModelSpace(std::move(e));
}

bool usable(const RingSet& rings) {
  for (const geom::PointList& ring : rings)
    if (ring.size() >= 3) return true;
  return false;
}

}  // namespace

host::ObjectId AddRegion(const RingSet& rings, int colour, std::string_view layer) {
  if (!usable(rings)) return host::kNullId;
  cad::RegionData region;
  for (const geom::PointList& ring : rings)
    if (ring.size() >= 3) region.rings.push_back(ring);
  return append(std::move(region), colour, layer);
}

host::ObjectId AddSolidHatch(const RingSet& rings, int colour, std::string_view layer) {
  if (!usable(rings)) return host::kNullId;
  cad::HatchData hatch;
  for (const geom::PointList& ring : rings) {
    if (ring.size() < 3) continue;
    cad::HatchLoop loop;
    loop.flags = cad::kLoopExternal | cad::kLoopPolyline;
    for (geom::Point2d p : ring) loop.polyline.push_back(cad::LwVertex{p});
    hatch.loops.push_back(std::move(loop));
  }
  return append(std::move(hatch), colour, layer);
}

host::ObjectId AddText(geom::Point2d position, double height, std::string text, std::string_view layer) {
  cad::TextData t;
  t.position = {position.x, position.y, 0.0};
  t.height = height;
  t.text = std::move(text);
  return append(std::move(t), cad::kByLayer, layer);
}

}  // namespace plot
