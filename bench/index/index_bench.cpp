// The stability index at the sizes of a large study:
//
//   BM_MapIndexCells   index mapping of a 300 x 300 index grid (10 m cells,
//                      a smooth field /0 or cell-by-cell noise /1)
//                      over 3,000 pillars: cells marked through the pillar
//                      index, each cell's region with its pillars cut out,
//                      and the regions united per colour, the cells on the
//                      grid's lattice less the pillars (the work of
//                      "< Analyze ..." with "Combine regions with same
//                      color?" answered Yes, without the drawing)
//   BM_Composite10     the composite of ten 2000 x 2000 grids of one
//                      definition, in memory (the weighted sum, the division
//                      by the total weight and the rescaling)
//   BM_ReadGrid2000    reading one 2000 x 2000 grid file, for comparison:
//                      the composite of ten files reads ten of these
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "grid/cell_colour.h"
#include "grid/my_grid.h"
#include "host/feedback.h"
#include "host/session.h"
#include "index/index_regions.h"
#include "index/stability_project.h"

namespace {

// An index grid: a smooth field as interpolated factors give (`noisy`
// false), or values that change from every cell to the next, so that no two
// neighbours share a colour (the worst case for uniting by colour).
grid::myGrid indexGrid(int n, double width, bool noisy = true) {
  grid::myGrid g;
  g.SetUp(n, n, width, width, 0);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
      g.SetValue(i, j, noisy ? (i * 37 + j * 53) % 101 * 0.99 : 50 + 49 * std::sin(i / 23.0) * std::cos(j / 31.0));
  return g;
}

// 3,000 pillars of 40 x 20 m in rows across the 3,000 m square: entries
// 6 m wide between them, so most cells meet a pillar edge.
std::vector<geom::PointList> pillars() {
  std::vector<geom::PointList> out;
  for (int r = 0; r < 60 && out.size() < 3000; ++r)
    for (int c = 0; c < 50 && out.size() < 3000; ++c) {
      const double x = 6 + c * 59.9, y = 6 + r * 49.9;
      out.push_back({{x, y}, {x + 40, y}, {x + 40, y + 20}, {x, y + 20}});
    }
  return out;
}

void BM_MapIndexCells(benchmark::State& state) {
  host::ScopedSession session;
  const grid::myGrid g = indexGrid(300, 10, state.range(0) == 1);
  const std::vector<geom::PointList> p = pillars();
  double min = 0, max = 0;
  g.MinMax(min, max);
  grid::SetCellColourRange(min, max, false);
  size_t regions = 0, united = 0;
  double markSeconds = 0, regionSeconds = 0, uniteSeconds = 0, cutSeconds = 0;
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
  for (auto _ : state) {
    auto t = Clock::now();
    stability::CellMarks marks(g, stability::ValueFilter::All, 0);
    marks.AddPillars(p);
    markSeconds = since(t);
    t = Clock::now();
    std::vector<stability::RingSet> cells;
    std::vector<std::pair<int, int>> where;
    std::vector<int> colours;
    for (int i = 0; i < 300; ++i)
      for (int j = 0; j < 300; ++j) {
        stability::RingSet r = stability::CellRegion(g, marks, p, i, j);
        if (r.empty()) continue;
        colours.push_back(grid::CellColour(g.Value(i, j)));
        cells.push_back(std::move(r));
        where.emplace_back(i, j);
      }
    regions = cells.size();
    regionSeconds = since(t);
    t = Clock::now();
    united = 0;
    const stability::PillarCut cut(p);
    cutSeconds = since(t);
    for (const stability::ColourGroup& group : stability::GroupByColour(colours)) {
      std::vector<std::pair<int, int>> members;
      for (size_t k : group.members) members.push_back(where[k]);
      united += !cut.UniteCells(g, std::move(members)).empty();
    }
    uniteSeconds = since(t);
  }
  state.counters["mark s"] = markSeconds;
  state.counters["regions s"] = regionSeconds;
  state.counters["unite s"] = uniteSeconds;
  state.counters["pillar union s"] = cutSeconds;
  state.counters["cell regions"] = static_cast<double>(regions);
  state.counters["united regions"] = static_cast<double>(united);
}
// Argument 0: a smooth index field; 1: every cell's colour unlike its
// neighbours'.
BENCHMARK(BM_MapIndexCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Composite10(benchmark::State& state) {
  const grid::myGrid factor = indexGrid(2000, 5);
  for (auto _ : state) {
    grid::myGrid composite = factor;
    composite.Multiply(10);
    for (int k = 1; k < 10; ++k) stability::AddWeightedFactor(composite, factor, 10);
    stability::FinishComposite(composite, 100);
    benchmark::DoNotOptimize(composite.Value(7, 7));
  }
  state.SetBytesProcessed(state.iterations() * int64_t{10} * 2001 * 2001 * 8);
}
BENCHMARK(BM_Composite10)->Unit(benchmark::kMillisecond);

void BM_ReadGrid2000(benchmark::State& state) {
  const std::string file = (std::filesystem::temp_directory_path() / "vestrel_index_bench.grd").string();
  indexGrid(2000, 5).SaveGrd(file);
  for (auto _ : state) {
    grid::myGrid g;
    benchmark::DoNotOptimize(g.LoadGrd(file, true));
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_ReadGrid2000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
