/*
 * Fills a grid dialog's defaults and lays a base grid out in its record order.
 */
#include "doc/base_grid.h"

#include "base/text.h"

namespace doc {

namespace {

// "0.5" reads below 1 and becomes "10"; otherwise the typed text is kept as it was, not its
// integer reading.
std::string orTen(const std::string& text) { return base::leadingInt(text) < 1 ? std::string("10") : text; }

}  // namespace

BaseGrid withDialogDefaults(const BaseGrid& grid) {
  BaseGrid out = grid;
  out.countX = orTen(grid.countX);
  out.countY = orTen(grid.countY);
  out.widthX = orTen(grid.widthX);
  out.widthY = orTen(grid.widthY);
  return out;
}

std::vector<std::string> recordTexts(const BaseGrid& grid) {
  // Rotation goes last here, though the struct holds it before the origin.
  return {grid.countX, grid.countY, grid.widthX, grid.widthY, grid.originX, grid.originY, grid.rotation};
}

}  // namespace doc
