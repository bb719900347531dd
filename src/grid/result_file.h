// Model result files: the seam files (.f1 .. .f4), the off-seam file (.off)
// and the multi-seam program's files in the same layout. Three header lines
//
//   steps, points, cell width, X count, Y count, origin X, origin Y
//   items, name 1, name 2, ...
//   items, unit 1, unit 2, ...
//
// then per step one line per point (x outer, y inner) of `items` values
// separated by commas. One column of one step becomes a grid.
//
// The header's width and origin are lengths in the file's consistent units:
// files whose units name inches or feet ("in", "ft") carry them in inches
// and are turned into feet (divided by 12); metric files ("m") keep them.
// A file whose units name no length is taken as inches, as the engine's
// own files were before metric units came in.
#pragma once

#include <string>
#include <vector>

#include "grid/my_grid.h"

namespace grid {

struct ResultHeader {
  int steps = 0, points = 0, countX = 0, countY = 0;
  double width = 0, originX = 0, originY = 0;  // as in the file
  int items = 0;
  std::vector<std::string> names, units;  // as split, spaces kept
  // 1/12 for inches (and feet files, whose lengths are inches), 1 for metric.
  double lengthFactor = 1.0 / 12.0;
  std::string lengthUnit;  // the length label found ("in", "ft", "m"), or empty

  double cellWidth() const { return width * lengthFactor; }
  double gridOriginX() const { return originX * lengthFactor; }
  double gridOriginY() const { return originY * lengthFactor; }
};

// One row of the item list: steps outer, items inner, rows from 1.
struct ResultItem {
  int row = 0, step = 0, item = 0;
  std::string name, unit;
};

// Reads and checks the three header lines of `path`. On failure answers
// false with `error` set to the message the user is shown (the transfer
// dialog's own texts where it has them, else one naming the file and line).
bool ReadResultHeader(const std::string& path, ResultHeader& header, std::string& error);

// The list rows of a header: steps x items of them.
std::vector<ResultItem> ResultItems(const ResultHeader& header);

// Whether `path` starts with the three header lines of the layout (used to
// tell result files from other grid files).
bool LooksLikeResultFile(const std::string& path);

// Builds the grid of `item` (1-based, within a step) of `step` (1-based):
// origin and square cells from the header, no rotation, titled `title`;
// cell (x, y) from field `item` of line 3 + (step - 1) x points + x x countY
// + y + 1. The node row and column past the last cells repeat their
// neighbours. On failure (the file ends early, a field that is not a
// number) answers false with `error` and leaves `g` unchanged.
bool ReadResultItem(const std::string& path, const ResultHeader& header, int step, int item,
                    const std::string& title, myGrid& g, std::string& error);

// "Convert the item: %s<%d> in step %d" / "Preview the item: ..." texts'
// common part: "%s<%d> in step %d".
std::string ResultItemText(const ResultHeader& header, int step, int item);

}  // namespace grid
