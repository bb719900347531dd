// Grid plots found in a drawing, for pictures of it: the cell outlines a
// grid was drawn with (closed four-corner polylines at their value's
// elevation, in their class colour) and the hatches of a region plot, in the
// groups the plots make ("FerrokGrid", "Torv_Grid_Group" and their numbered
// followers). A picture paints them as semi-transparent fills over the plan,
// and the cell outlines give a legend: per colour, from its lowest to its
// highest cell value, with its share of the cells.
#pragma once

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "cad/drawing.h"
#include "cad/render.h"
#include "plot/map_layout.h"

namespace shell {

struct DrawnGrid {
  std::vector<cad::PlanFill> fills;
  std::set<cad::Handle> entities;          // drawn as the fills instead
  std::vector<plot::LegendClass> classes;  // from the cell outlines, lowest first
  int cells = 0;
  // The plan area the plots cover.
  std::pair<geom::Point2d, geom::Point2d> extent;
};

// The grid plots of the drawing (only those that meet `window` when given);
// nothing when it holds none.
std::optional<DrawnGrid> FindDrawnGrid(const cad::Drawing& drawing, double opacity,
                                       const std::optional<std::pair<geom::Point2d, geom::Point2d>>& window = {});

}  // namespace shell
