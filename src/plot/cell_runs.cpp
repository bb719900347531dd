#include "plot/cell_runs.h"

#include <cmath>

namespace plot {

void AppendColumnRuns(grid::myGrid& g, int i, std::vector<CellRun>& runs) {
  geom::PointList cell;
  CellRun run;
  bool open = false;
  for (int j = 0; j < g.CountY(); ++j) {
    if (!g.CellOutline(i, j, cell)) continue;
    const int colour = g.ColourOfValue(g.Value(i, j));
    if (open && colour == run.colour) {
      run.last = j;
      run.outline[2] = cell[2];
      run.outline[3] = cell[3];
      continue;
    }
    if (open) runs.push_back(run);
    run = {i, j, j, cell, colour};
    open = true;
  }
  if (open) runs.push_back(run);
}

geom::PointList IndexOutline(const CellRun& run) {
  const double i0 = run.column, i1 = run.column + 1, j0 = run.first, j1 = run.last + 1;
  return {{i0, j0}, {i1, j0}, {i1, j1}, {i0, j1}};
}

RingSet UniteRuns(const grid::myGrid& g, const std::vector<CellRun>& runs, int colour, const MergeStep& step,
                  bool* stopped) {
  // One group per column: runs of one colour in one column never touch.
  std::vector<std::vector<geom::PointList>> groups;
  int groupColumn = -1;
  for (const CellRun& run : runs) {
    if (run.colour != colour) continue;
    if (groups.empty() || run.column != groupColumn) {
      groups.emplace_back();
      groupColumn = run.column;
    }
    groups.back().push_back(IndexOutline(run));
  }
  RingSet rings = UnitePolygons(groups, step, stopped);
  for (geom::PointList& ring : rings)
    for (geom::Point2d& p : ring)
      p = g.NodePoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
  return rings;
}

}  // namespace plot
