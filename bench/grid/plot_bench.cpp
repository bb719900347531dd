// Uniting the runs of a 500 x 500 grid with ten colour classes into one
// region per class, as the region plot does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "grid/colour_rainbow.h"
#include "grid/my_grid.h"
#include "host/session.h"
#include "plot/cell_runs.h"
#include "plot/grid_plot.h"
#include "support/recording_feedback.h"

namespace {

// A rotated 500 x 500 grid of smooth hills with noise: ten classes in
// blobs, islands and holes.
grid::myGrid hills(int n) {
  grid::myGrid g;
  g.SetOrigin(5000, 7000, 0);
  g.SetUp(n, n, 10, 10, 12);
  uint32_t seed = 7;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      seed = seed * 1664525u + 1013904223u;
      const double noise = ((seed >> 8) % 1000) / 1000.0;
      g.SetValue(i, j, 50 + 30 * std::sin(i * 0.031) * std::cos(j * 0.027) + 15 * std::sin((i + j) * 0.11) + 4 * noise);
    }
  g.BuildDefaultColourSchema();
  return g;
}

void BM_RegionsPerClass(benchmark::State& state) {
  grid::myGrid g = hills(static_cast<int>(state.range(0)));
  size_t runCount = 0, rings = 0;
  for (auto _ : state) {
    std::vector<plot::CellRun> runs;
    for (int i = 0; i < g.CountX(); ++i) plot::AppendColumnRuns(g, i, runs);
    rings = 0;
    for (int k = 0; k < g.ColourClassCount(); ++k) rings += plot::UniteRuns(g, runs, g.ColourOfClass(k)).size();
    runCount = runs.size();
    benchmark::DoNotOptimize(rings);
  }
  state.counters["classes"] = g.ColourClassCount();
  state.counters["runs"] = static_cast<double>(runCount);
  state.counters["rings"] = static_cast<double>(rings);
}
BENCHMARK(BM_RegionsPerClass)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole region plot: runs, temporary outlines, unions, one region and
// one hatch per class in a drawing.
void BM_PlotGridMode7(benchmark::State& state) {
  grid::myGrid g = hills(static_cast<int>(state.range(0)));
  g.SetPlotSettings(7, 0, "", false, false);
  test::RecordingFeedback quiet;
  size_t drawn = 0;
  for (auto _ : state) {
    host::ScopedSession session;
    drawn = plot::PlotGrid(g).size();
  }
  state.counters["entities"] = static_cast<double>(drawn);
}
BENCHMARK(BM_PlotGridMode7)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
