/*
 * Hands united rings or text to the host's entity creators, passing colour and layer through
 * unchanged; text is placed at zero elevation and takes its colour from its layer.
 */
#include "plot/region_entities.h"

#include "host/entities.h"

namespace plot {

host::ObjectId AddRegion(const RingSet& rings, int colour, std::string_view layer) {
  return host::CreateRegion(rings, colour, layer);
}

host::ObjectId AddSolidHatch(const RingSet& rings, int colour, std::string_view layer) {
  return host::CreateHatch(rings, colour, layer);
}

host::ObjectId AddText(geom::Point2d position, double height, std::string text, std::string_view layer) {
  return host::CreateText({position.x, position.y, 0.0}, height, std::move(text), host::kByLayer, layer);
}

}  // namespace plot
