/*
 * Builds and draws the legend for a cell-coloured index grid. CellScaleClasses sets the global
 * cell colour range and splits it into equal classes. DrawMappingLegend takes the grid's range and
 * gets those classes, then counts each cell holding data into its class. It draws one filled box
 * with two labels per class, stacked upward from the lower corner.
 */
#include "index/mapping_legend.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "geom/point.h"
#include "grid/cell_colour.h"
#include "grid/my_grid.h"
#include "host/entities.h"
#include "plot/legend.h"

namespace stability {

std::vector<ScaleClass> CellScaleClasses(double min, double max, bool grey) {
  // The range is set first because each CellColour call below reads it.
  grid::SetCellColourRange(min, max, grey);
  const int n = grey ? 6 : 10;  // the scale's palettes
  const double step = (max - min) / (n - 1);
  std::vector<ScaleClass> classes;
  // Written as a negation so that a NaN step also lands here; a step under 0.0001, as when min
  // equals max or max is below min, gives a single class.
  if (!(step >= 0.0001)) {
    classes.push_back({min, grid::CellColour(min)});
    return classes;
  }
  // Each class takes the colour of its midpoint. For min 0 and max 90 in colour, step is 10: lower
  // bounds 0, 10 … 80 take the colours of 5, 15 … 85, and the last class holds 90.
  for (int k = 0; k < n - 1; ++k) classes.push_back({min + k * step, grid::CellColour(min + (k + 0.5) * step)});
  classes.push_back({max, grid::CellColour(max)});
  return classes;
}

std::vector<host::ObjectId> DrawMappingLegend(const grid::myGrid& g, bool grey, geom::Point2d a, geom::Point2d b,
                                              const std::string& layer) {
  double min = 0.0, max = 0.0;
  if (!g.MinMax(min, max)) return {};
  const std::vector<ScaleClass> classes = CellScaleClasses(min, max, grey);
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y);
  const int n = static_cast<int>(classes.size());
  const double h = (std::max(a.y, b.y) - y0) / n;
  if (x1 - x0 < geom::kZero || h < geom::kZero) return {};
  // Shares of the cells holding data, by the colour each takes.
  std::vector<int> counts(static_cast<size_t>(n), 0);
  int known = 0;
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) {
      const double v = g.Value(i, j);
      if (grid::isNoData(v)) continue;
      ++known;
      // Scans down for the highest class whose lower bound is at most v; values under the first
      // bound fall in class 0, and the maximum lands in the last class.
      int k = n - 1;
      while (k > 0 && v < classes[static_cast<size_t>(k)].lower) --k;
      ++counts[static_cast<size_t>(k)];
    }
  std::vector<host::ObjectId> ids;
  const double th = 0.33 * h;
  for (int k = 0; k < n; ++k) {
    const ScaleClass& c = classes[static_cast<size_t>(k)];
    const double y = y0 + k * h;
    ids.push_back(host::CreateSolidHatch({{x0, y}, {x1, y}, {x1, y + h}, {x0, y + h}}, c.colour, layer));
    ids.push_back(host::CreateText({x1 + th, y, 0.0}, th, plot::DistanceText(c.lower, 1), host::kByLayer, layer));
    const double share = known > 0 ? 100.0 * counts[static_cast<size_t>(k)] / known : 0.0;
    ids.push_back(host::CreateText({x1 + th, y + 0.5 * h, 0.0}, th * 0.8, base::cformat("%.0f%%", share),
                                   host::kByLayer, layer));
  }
  if (const int unknown = g.NoDataCount(); unknown > 0)
    ids.push_back(host::CreateText({x0, y0 - 1.5 * th, 0.0}, th * 0.8,
                                   base::cformat("%d cells: no data", unknown), host::kByLayer, layer));
  ids.erase(std::remove(ids.begin(), ids.end(), host::kNullId), ids.end());
  return ids;
}

}  // namespace stability
