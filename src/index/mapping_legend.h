// The legend of an index map: the classes of the cell colour scale
// (grid/cell_colour.h) over the index grid's range, each a filled box with
// its lower bound written beside it (one decimal: an index runs from 0 to
// 100), the highest value on top, and the share of the mapped cells that
// fall in each class.
#pragma once

#include <string>
#include <vector>

#include "geom/point.h"
#include "host/session.h"

namespace grid {
class myGrid;
}

namespace stability {

// One class of the cell colour scale: values from `lower` up take `colour`.
struct ScaleClass {
  double lower = 0.0;
  int colour = 0;
};

// The classes of the cell colour scale set to [min, max] (grey or not); the
// last class holds only the maximum. Sets the scale.
std::vector<ScaleClass> CellScaleClasses(double min, double max, bool grey);

// Draws the legend in the box between corners a and b on `layer`: one box per
// class from the lowest upwards, the class's lower bound at its foot, the
// highest value on top, and the percentage of
// the grid's cells holding data in each class. Cells without data are left
// out and counted in a last line. Answers the ids drawn; nothing when the
// box is flat or the grid holds no data.
std::vector<host::ObjectId> DrawMappingLegend(const grid::myGrid& g, bool grey, geom::Point2d a, geom::Point2d b,
                                              const std::string& layer);

}  // namespace stability
