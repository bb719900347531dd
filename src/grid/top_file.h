// Writing a grid as a topography (.top) file: one value per line, square
// cells, no rotation, the layout the seam stress model's pre-processor reads.
#pragma once

#include <string>

#include "grid/my_grid.h"

namespace grid {

// Feet are written as inches (every length and value times 12).
enum class TopUnits { Feet, Meters };

// Writes the cells of `grid` (i outer, j inner) under the header line
// "1,<cells>,<dX>,<nX>,<nY>,<origin x>,<origin y>,<mean>", the title line
// "1,Overburden Depth" and the units line. The cell width written is dX.
// Answers false (leaving any previous file intact) when the file cannot be
// written or the grid is not defined; `why`, when given, then receives the
// cause in words for the user.
bool SaveTop(const myGrid& grid, const std::string& fileName, TopUnits units, std::string* why = nullptr);

}  // namespace grid
