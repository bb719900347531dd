// Selecting entities: by area (the host's selection modes), by a pick near
// a point, and by filters on type, layer and xdata application.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cad/drawing.h"
#include "geom/point.h"

namespace cad {

enum class SelectMode {
  All,              // "X": every entity, whatever its layer's state
  Window,           // "W": entities wholly inside the rectangle of two corners
  Crossing,         // "C": entities inside or crossing the rectangle
  WindowPolygon,    // "WP": entities wholly inside the polygon
  CrossingPolygon,  // "CP": entities inside or crossing the polygon
  Fence,            // "F": entities the open path through the points crosses
};

// Filter patterns in the host's wild-card syntax (cad/wildcard.h), compared
// ignoring case; an empty pattern accepts everything.
struct SelectionFilter {
  std::string types;        // group 0, e.g. "LWPOLYLINE,POLYLINE"
  std::string layers;       // group 8, e.g. "Pillar*,Gob"
  std::string application;  // group 1001: entities with xdata of a matching application
};

bool matchesFilter(const Entity& e, const SelectionFilter& filter);

// The entities the mode finds, in drawing order. Modes other than All see
// only entities on layers that are on and thawed. A rectangle is given by
// two opposite corners; a polygon by its points (closed implied); a fence by
// at least two points. An entity
// crosses an area when any part of it lies inside it or crosses its edge;
// filled entities (solids, hatches, regions, the box of a text) also cross
// an area that lies inside them. Too few points select nothing.
std::vector<Handle> select(const Drawing& drawing, SelectMode mode, const geom::PointList& points,
                           const SelectionFilter& filter = {});

// The entity nearest to `at` among those with a part inside the square of
// half-size `aperture` around it (visible layers only); on equal distance
// the one drawn last. A pick inside a filled entity counts as `aperture`
// away from it, so lines drawn over a fill win over the fill. Nothing when
// none.
std::optional<Handle> pick(const Drawing& drawing, geom::Point2d at, double aperture,
                           const SelectionFilter& filter = {});

}  // namespace cad
