/*
 * Draws a grid's cells or nodes into the drawing as host entities, one plot mode at a time.
 * PlotGrid and DrawMineGrid both begin with prepare, which rejects an undefined grid and sets the
 * shared cell colour scale. Each then draws through per-mode loops that gather every created id in
 * a Drawn list. That list drives the final step: PlotGrid erases it for a temporary plot or else
 * may group it, and DrawMineGrid groups it or erases it after asking. Modes 3, 6 and 7 draw runs
 * of same-coloured cells per column from AppendColumnRuns, and mode 7 also unites the runs per
 * colour.
 */
#include "plot/grid_plot.h"

#include <array>
#include <cmath>
#include <set>

#include "base/format.h"
#include "grid/cell_colour.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/sysvars.h"
#include "plot/cell_runs.h"
#include "plot/region_entities.h"

namespace plot {

namespace {

constexpr int kGreen = 3;
constexpr int kMagenta = 6;
constexpr int kWhite = 7;

// The entities one drawing operation makes, in the order made.
class Drawn {
 public:
  void add(host::ObjectId id) {
    // Null ids from failed creations are dropped, so erase and group calls receive only entities
    // that were made.
    if (id != host::kNullId) ids.push_back(id);
  }
  std::vector<host::ObjectId> ids;
};

// Warns about an undefined grid (answering false) or one outside the view,
// and sets the shared cell colour scale to the grid's range.
bool prepare(grid::myGrid& g, bool grey) {
  if (!g.IsDefined()) {
    host::print("\n Grid id not defined!");
    return false;
  }
  geom::Point3d lowerLeft, upperRight, centre;
  // The view check runs only when the host reports view extents, and a grid outside the view is
  // still drawn; only an undefined grid stops the plot.
  if (host::GetViewExtents(lowerLeft, upperRight, centre) && !g.IsInView(lowerLeft.xy(), upperRight.xy()))
    host::print("\nAttention: Grid may be drawn outside the view!");
  double min = 0.0, max = 0.0;
  g.MinMax(min, max);
  // grey is true for colour mode 1 in PlotGrid and is always false in DrawMineGrid.
  grid::SetCellColourRange(min, max, grey);
  return true;
}

geom::Point3d at(geom::Point2d p, double z) { return {p.x, p.y, z}; }

// Cells and nodes without data are left empty in every picture.
bool known(double v) { return !grid::isNoData(v); }

// Calls f(i, j) over columns i < columns and rows j < rows, refreshing the
// display after each column (cells: nX x nY, nodes: nX + 1 x nY + 1).
template <class F>
void byColumns(int columns, int rows, F f) {
  // The display is refreshed once per column, so a 100 by 50 pass refreshes 100 times, not 5000.
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) f(i, j);
    host::RefreshDisplay();
  }
}

// Mode 3 and 6 run by run; `make` draws one run.
template <class Make>
void eachRun(grid::myGrid& g, Make make) {
  std::vector<CellRun> runs;
  for (int i = 0; i < g.CountX(); ++i) {
    // runs is cleared for each column, so make sees only that column's runs.
    runs.clear();
    AppendColumnRuns(g, i, runs);
    for (const CellRun& run : runs) make(run);
    host::RefreshDisplay();
  }
}

// Mode 7: one region and one hatch per colour. Answers false when the user
// broke off (everything drawn is then erased).
bool plotRegions(grid::myGrid& g, const std::string& layer, Drawn& drawn) {
  // before marks where this call's ids begin in drawn, which the hatch count at the end relies on.
  const size_t before = drawn.ids.size();
  bool interrupted = false;
  host::print("\nCreating base regions ...");
  host::progressStart("Creating base regions ...", 1, g.CountX());
  std::vector<CellRun> runs;
  // First pass: every column's runs are kept and each is shown as a temporary outline in its
  // colour. A break here discards all runs and skips the combining.
  for (int i = 0; i < g.CountX() && !interrupted; ++i) {
    const size_t first = runs.size();
    AppendColumnRuns(g, i, runs);
    for (size_t k = first; k < runs.size(); ++k) host::DrawTempPolyline(runs[k].outline, runs[k].colour, true);
    host::progressPosition(i + 1);
    host::RefreshDisplay();
    if (host::userBreak()) interrupted = true;
  }
  if (interrupted) runs.clear();

  if (!interrupted) {
    host::RedrawAndRefresh();
    host::print("\n Combining base regions ...");
    // Classes that share a colour were united with the first of them.
    std::set<int> done;
    // A schema of N breaks has N-1 classes.
    const int classes = static_cast<int>(g.ColourSchema().size()) - 1;
    for (int k = 0; k < classes && !interrupted; ++k) {
      const int colour = g.ColourOfClass(k);
      // A colour is combined only once. A later class with the same colour is skipped, because
      // UniteRuns is given all runs of that colour.
      if (!done.insert(colour).second) continue;
      size_t count = 0;
      for (const CellRun& run : runs) count += run.colour == colour ? 1 : 0;
      if (count == 0) continue;
      host::progressStart(base::cformat("Combining regions for color <%d> ...", colour), 0, static_cast<int>(count));
      bool stopped = false;
      const RingSet rings = UniteRuns(
          g, runs, colour,
          [&](size_t merged, size_t total) {
            // Progress is scaled from merged of total to the 0..count range set above; for
            // example, 3 of 12 merged with 40 runs shows 10. The callback answers false after a
            // user break, and UniteRuns reports stopping through stopped.
            host::progressPosition(total == 0 ? 0 : static_cast<int>(merged * count / total));
            return !host::userBreak();
          },
          &stopped);
      if (stopped) {
        interrupted = true;
        break;
      }
      const host::ObjectId region = AddRegion(rings, colour, layer);
      // No hatch is made for a colour whose runs give no region.
      if (region == host::kNullId) continue;
      drawn.add(region);
      drawn.add(AddSolidHatch(rings, colour, layer));
      host::RefreshDisplay();
    }
  }
  host::progressRestore();
  if (interrupted) {
    // Erasing every id in drawn removes the regions and hatches made before the break.
    host::EraseEntities(drawn.ids, true);
    drawn.ids.clear();
    host::print("\nOperation is interrupted by user");
    return false;
  }
  // Each colour adds a region and a hatch, so half the new ids is the hatch count; 14 new ids
  // report 7.
  host::printf("\n %d Hatchs are generated", static_cast<int>((drawn.ids.size() - before) / 2));
  return true;
}

}  // namespace

std::vector<host::ObjectId> PlotGrid(grid::myGrid& g) {
  const grid::PlotSettings s = g.GetPlotSettings();
  // Colour mode 1 selects the grey colour scale.
  if (!prepare(g, s.colourMode == 1)) return {};
  // An empty layer name skips creating a layer and is passed on as it is.
  if (!s.layerName.empty()) host::EnsureLayer(s.layerName, kWhite);
  const std::string& layer = s.layerName;
  const int nX = g.CountX(), nY = g.CountY();
  Drawn drawn;
  geom::PointList outline;
  switch (s.plotMode) {
    case 0:
      byColumns(nX, nY, [&](int i, int j) {
        const double v = g.Value(i, j);
        // Cells without data, or whose outline cannot be formed, are skipped; the polyline's
        // elevation is the cell's value.
        if (!known(v) || !g.CellOutline(i, j, outline)) return;
        const host::ObjectId id = host::CreatePolyline(outline, true, v, g.ColourOfValue(v));
        // Colour and layer are set together only when a layer is named.
        if (id != host::kNullId && !layer.empty()) host::SetEntityColourAndLayer(id, g.ColourOfValue(v), layer);
        drawn.add(id);
      });
      break;
    case 1:
      // There is one more node than cells in each direction, hence the + 1 counts.
      byColumns(nX + 1, nY + 1, [&](int i, int j) {
        const geom::Point3d p = g.NodePointWithValue(i, j);
        if (!known(p.z)) return;
        drawn.add(host::CreatePoint(p, g.ColourOfValue(p.z), layer));
      });
      break;
    case 2:
      byColumns(nX, nY, [&](int i, int j) {
        const geom::Point3dList c = g.CellOutline3d(i, j);
        // A face is made only when all its corners hold data, and it is coloured by the cell's
        // value, not the corners'. It uses the first four outline points.
        for (const geom::Point3d& corner : c)
          if (!known(corner.z)) return;
        drawn.add(host::CreateFace({c[0], c[1], c[2], c[3]}, g.ColourOfValue(g.Value(i, j)), layer));
      });
      break;
    case 3:
      // A solid's corners go in the host's order: both lower, then both upper.
      eachRun(g, [&](const CellRun& r) {
        const geom::PointList& o = r.outline;
        // The order 0, 1, 3, 2 assumes the outline goes round the run; lower-left, lower-right,
        // upper-right, upper-left would become lower-left, lower-right, upper-left, upper-right,
        // all at z 0.
        drawn.add(host::CreateSolid({at(o[0], 0), at(o[1], 0), at(o[3], 0), at(o[2], 0)}, r.colour, layer));
      });
      break;
    case 4:
      // Two passes: the lines along j for each i, then along i for each j.
      // A line breaks at nodes without data: one spline per stretch of
      // known nodes (two at least).
      for (bool alongJ : {true, false}) {
        // With alongJ, a runs over columns 0..nX and b over the nodes 0..nY along each; otherwise
        // the roles swap.
        const int lines = alongJ ? nX : nY, nodes = alongJ ? nY : nX;
        for (int a = 0; a <= lines; ++a) {
          geom::Point3dList line;
          auto flush = [&] {
            // A stretch of a single known node is dropped, since a spline needs two points.
            if (line.size() >= 2) drawn.add(host::CreateSpline(line, kGreen, layer));
            line.clear();
          };
          for (int b = 0; b <= nodes; ++b) {
            const geom::Point3d p = alongJ ? g.NodePointWithValue(a, b) : g.NodePointWithValue(b, a);
            if (known(p.z))
              line.push_back(p);
            else
              flush();
          }
          flush();
        }
        host::RefreshDisplay();
      }
      break;
    case 5:
      byColumns(nX + 1, nY + 1, [&](int i, int j) {
        const geom::Point3d p = g.NodePointWithValue(i, j);
        if (!known(p.z)) return;
        const int colour = g.ColourOfValue(p.z);
        // Each node links only to its right and upper neighbours, so every edge is drawn once, and
        // the i < nX and j < nY tests stop the last column and row at the grid's edge.
        const geom::Point3d right = g.NodePointWithValue(i + 1, j), up = g.NodePointWithValue(i, j + 1);
        if (i < nX && known(right.z)) drawn.add(host::CreateLine(p, right, colour, layer));
        if (j < nY && known(up.z)) drawn.add(host::CreateLine(p, up, colour, layer));
      });
      break;
    case 6:
      eachRun(g, [&](const CellRun& r) { drawn.add(host::CreateSolidHatch(r.outline, r.colour, layer)); });
      break;
    case 7:
      // A broken-off mode 7 has already erased what it drew, so no ids are returned.
      if (!plotRegions(g, layer, drawn)) return {};
      break;
    default:
      break;
  }

  // A temporary plot stays until Enter, is then erased, and gives no ids back.
  if (s.temporary) {
    host::GetString("\n <Enter> key to continue ...");
    host::EraseEntities(drawn.ids, true);
    return {};
  }
  if (s.makeGroup) host::CreateGroup("Torv_Grid_Group", drawn.ids);
  host::RefreshDisplay();
  return drawn.ids;
}

std::vector<host::ObjectId> DrawMineGrid(grid::myGrid& g, int mode) {
  // The mine grid always uses the colour scale rather than grey.
  if (!prepare(g, false)) return {};
  // "countinous" is not a linetype: the styles fall back to Continuous.
  host::EnsureMlineStyle("MineGrid_Opening", 3, "countinous");
  host::EnsureMlineStyle("MineGrid_Pillar", 1, "countinous");
  host::EnsureMlineStyle("MineGrid_Gob", 2, "countinous");
  const int nX = g.CountX(), nY = g.CountY();
  Drawn drawn;
  geom::PointList outline;
  switch (mode) {
    case 1:
      for (bool alongJ : {true, false}) {
        const int lines = alongJ ? nX : nY;
        for (int a = 0; a <= lines; ++a) {
          const geom::PointList ends = alongJ ? geom::PointList{g.NodePoint(a, 0), g.NodePoint(a, nY)}
                                              : geom::PointList{g.NodePoint(0, a), g.NodePoint(nX, a)};
          drawn.add(host::CreatePolyline(ends, false, 0.0, a % 10 == 0 ? kMagenta : kWhite));
        }
        host::RefreshDisplay();
      }
      break;
    case 2:
      byColumns(nX, nY, [&](int i, int j) {
        const double v = g.Value(i, j);
        if (!known(v) || !g.CellOutline(i, j, outline)) return;
        drawn.add(host::CreatePolyline(outline, true, v, g.ColourOfValue(v)));
      });
      break;
    case 3: {
      // Cells of 2 units or less in either direction are drawn as open polylines instead of
      // multilines.
      const bool small = g.CellWidthX() <= 2.0 || g.CellWidthY() <= 2.0;
      byColumns(nX, nY, [&](int i, int j) {
        const double v = g.Value(i, j);
        if (!known(v) || !g.CellOutline(i, j, outline)) return;
        if (small) {
          geom::Point3d centre;
          g.CellCentre(i, j, centre);
          geom::PointList path = outline;
          // The open path runs through the outline's points and ends at the cell centre.
          path.push_back(centre.xy());
          drawn.add(host::CreatePolyline(path, false, v, g.ColourOfValue(v)));
          return;
        }
        // Values within kZero of zero are openings, negative values gob and positive values
        // pillars. CreateMline answers only success, so the id is read back with LastEntity.
        const char* style = std::fabs(v) <= geom::kZero ? "MineGrid_Opening" : v < 0 ? "MineGrid_Gob" : "MineGrid_Pillar";
        if (host::CreateMline(outline, true, v, style)) drawn.add(host::LastEntity());
      });
      break;
    }
    default:
      break;
  }

  const host::Input answer =
      host::GetKword("\nEnter <K> to Keep the grid/<any other key to continue ...>", "Keep", host::kArbitrary);
  // Only the keyword Keep keeps the drawing; any other input, a cancel included, erases it.
  if (answer.status == host::InputStatus::Keyword && answer.text == "Keep") {
    host::CreateGroup("FerrokGrid", drawn.ids);
    return drawn.ids;
  }
  host::EraseEntities(drawn.ids, false);
  host::RefreshDisplay();
  return {};
}

}  // namespace plot
