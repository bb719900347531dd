// The seam grid text file: the element codes of a seam grid for the
// laminated model's input.
//
//   line 1:  nX,nY,origin x,origin y          ("%d,%d,%f,%f")
//   then nY lines, the top row (j = nY - 1) first, each of nX codes for
//   i = 0 .. nX - 1: the pillar code for a value > 1e-10, the gob code for a
//   value < -1e-10, the entry code otherwise.
//
// Lines end in a line feed. The cell size and rotation are not written.
#pragma once

#include <string>

#include "grid/my_grid.h"

namespace gridding {

struct SeamCodes {
  char pillar = 'A';
  char entry = '1';
  char gob = 'S';
};

// The file's text for a defined grid.
std::string seamGridText(const grid::myGrid& g, const SeamCodes& codes);
// Writes it to `path` through a temporary file; false (with the reason in
// words in `why`) when the file cannot be written.
bool writeSeamGridFile(const grid::myGrid& g, const SeamCodes& codes, const std::string& path, std::string& why);

}  // namespace gridding
