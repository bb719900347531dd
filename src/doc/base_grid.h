// The base grid of a drawing: the grid definition every grid dialog starts
// from, held as the seven texts the user typed (they are read as numbers only
// when a grid is built).
#pragma once

#include <string>
#include <vector>

namespace doc {

struct BaseGrid {
  std::string countX;   // number of cells along X
  std::string countY;   // number of cells along Y
  std::string widthX;   // cell width X, drawing units
  std::string widthY;   // cell width Y
  std::string rotation; // degrees, counter-clockwise from the drawing's X axis
  std::string originX;  // world coordinates
  std::string originY;

  friend bool operator==(const BaseGrid&, const BaseGrid&) = default;
};

// The definition a new grid dialog shows: a count or width whose integer
// reading is below 1 (empty, not a number, 0.5, negative) becomes "10";
// rotation and origin are kept as they are.
BaseGrid withDialogDefaults(const BaseGrid& grid);

// The seven texts in the order of the drawing's base grid record: counts,
// widths, origin X, origin Y, rotation last.
std::vector<std::string> recordTexts(const BaseGrid& grid);

}  // namespace doc
