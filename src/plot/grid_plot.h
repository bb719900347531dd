// Drawing a grid into the current drawing: PlotGrid (value classes in
// colour, eight plot modes) and DrawMineGrid (grid lines, coloured cell
// outlines, or a mine plan of openings, pillars and gob).
#pragma once

#include <vector>

#include "grid/my_grid.h"
#include "host/session.h"

namespace plot {

// Draws the grid with its plot settings (grid::PlotSettings):
//   mode 0  each cell as a closed polyline at elevation = its value
//   mode 1  each node as a point at z = its value
//   mode 2  each cell as a 3-D face through its corner nodes
//   mode 3  runs of same-coloured cells along each column as solids
//   mode 4  every grid line as a spline through its nodes (green)
//   mode 5  lines between neighbouring nodes at z = their values
//   mode 6  the runs of mode 3 as solid hatches
//   mode 7  the runs united into one region and hatch per colour
// Colours are the classes of the grid's colour schema (the default schema
// is built when it is empty). A temporary plot waits for Enter and erases
// itself; otherwise the plot stays, in a group "Torv_Grid_Group" when asked.
// Answers the ids of the entities left in the drawing.
std::vector<host::ObjectId> PlotGrid(grid::myGrid& g);

// Draws the grid as mode 1 grid lines, 2 coloured cell outlines or 3 a mine
// plan (multilines in the styles "MineGrid_Opening", "MineGrid_Pillar",
// "MineGrid_Gob", or open polylines for cells of 2 units or less), then asks
// whether to keep it: "Keep" groups it as "FerrokGrid", any other answer
// erases it. Answers the ids left in the drawing.
std::vector<host::ObjectId> DrawMineGrid(grid::myGrid& g, int mode);

}  // namespace plot
