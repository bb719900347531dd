// Legends of a colour schema drawn into the drawing: one filled box per
// class, stacked upwards from the lowest class, with the class breaks
// written beside them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "geom/point.h"
#include "grid/colour_rainbow.h"
#include "grid/my_grid.h"
#include "host/session.h"

namespace ui {
class Dialog;
}

namespace plot {

// A number as the host writes distances: decimal with `precision` places
// (the drawing's LUPREC when negative).
std::string DistanceText(double value, int precision);

// The schema legend: asks for two corners ("\nPick a Position Point:",
// "\nPick Another Corner Point:") and draws, for each class, a solid hatch
// in its colour and its lower break (with `precision` places) beside it,
// then the last break on top; groups it all under "TORV Lengend". Nothing
// for a schema of fewer than two breaks. Answers the ids drawn.
std::vector<host::ObjectId> DrawLegend(grid::CColorRainbow& rainbow, int precision);

// The grid legend without questions: the box between the corners `a` and
// `b` split into the grid's colour classes, each hatched in its colour with
// its break beside it and, with `percentages`, the share of the cells
// holding data that fall in it. Entities go on `layer` (empty: current).
// Answers the ids drawn; nothing when the grid has no classes or the box
// is flat (with `error` saying which).
std::vector<host::ObjectId> GridLegendInBox(grid::myGrid& g, geom::Point2d a, geom::Point2d b, bool percentages,
                                            const std::string& layer, std::string* error = nullptr);

struct GridLegendOptions {
  std::string layer;          // where the legend goes (empty: current layer)
  bool makeGroup = false;     // group a kept legend as "TORV Grid Lengend"
  ui::Dialog* dialog = nullptr;  // hidden while the person picks
  std::function<void(const std::string&)> log;  // the caller's log
};

// The grid utility's legend: asks for the corners and whether to compute
// the class percentages, draws GridLegendInBox, then offers to move or
// delete it. Answers the ids kept.
std::vector<host::ObjectId> DrawGridLegend(grid::myGrid& g, const GridLegendOptions& options);

}  // namespace plot
