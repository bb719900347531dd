// The grid cell editor on a 500 x 500 grid (250,000 cells of 10 m) in a
// drawing whose spatial index is live, as it is once anything has been
// selected in it:
//
//   BM_CreateMarkers    one marker polyline per cell
//   BM_EraseMarkers     erasing them all again
//   BM_CrossingQuarter  the cells a crossing window over a quarter of the
//                       grid picks (62,500), through the index box
//   BM_CreateAndErase   both, with the CPU seconds per 100,000 cells (/1 with
//                       the index live, /0 in a drawing never searched)
//   BM_EditorRun        the whole editor from a script: markers created, the
//                       crossing window selected, a value assigned to its
//                       cells, markers erased, changes accepted
//
// The target: creating and erasing the markers take under a second of CPU
// per 100,000 cells; BM_CreateAndErase's counter "cpu s per 100k" gives it.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "cad/drawing.h"
#include "host/display.h"
#include "host/session.h"
#include "io/channel.h"
#include "io/script_channel.h"
#include "utility/cell_editor.h"
#include "utility/cell_markers.h"
#include "utility/cell_picks.h"

namespace {

constexpr int kCells = 500;
constexpr double kWidth = 10.0;

const grid::myGrid& sampleGrid() {
  static const grid::myGrid g = [] {
    grid::myGrid s;
    s.SetUp(kCells, kCells, kWidth, kWidth, 0.0);
    for (int i = 0; i < kCells; ++i)
      for (int j = 0; j < kCells; ++j) s.SetValue(i, j, (i * 7 + j * 3) % 100 * 0.1);
    return s;
  }();
  return g;
}

// A fresh session with a quiet script channel and (unless `liveIndex` is
// false) a live spatial index.
struct Session {
  explicit Session(bool liveIndex = true) {
    if (liveIndex) host::currentDrawing().query({0, 0}, {1, 1});
  }
  host::ScopedSession session;
  io::ScriptChannel script{{}, "bench.scr"};
  io::ScopedChannel channel{script};
};

void BM_CreateMarkers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>();
    state.ResumeTiming();
    std::vector<host::ObjectId> ids = utility::CreateCellMarkers(sampleGrid());
    benchmark::DoNotOptimize(ids.data());
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = kCells * kCells;
}

void BM_EraseMarkers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>();
    std::vector<host::ObjectId> ids = utility::CreateCellMarkers(sampleGrid());
    state.ResumeTiming();
    host::EraseEntities(ids, true);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = kCells * kCells;
}

void BM_CreateAndErase(benchmark::State& state) {
  double cpu = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>(state.range(0) != 0);
    state.ResumeTiming();
    const std::clock_t start = std::clock();
    std::vector<host::ObjectId> ids = utility::CreateCellMarkers(sampleGrid());
    host::EraseEntities(ids, true);
    cpu += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["cpu s per 100k"] = cpu / static_cast<double>(state.iterations()) / (kCells * kCells / 100000.0);
}

void BM_CrossingQuarter(benchmark::State& state) {
  const double half = kCells * kWidth / 2.0;
  size_t picked = 0;
  for (auto _ : state) {
    const utility::CellList cells = utility::pickWindow(sampleGrid(), {0.5, 0.5}, {half - 0.5, half - 0.5}, true);
    picked = cells.size();
    benchmark::DoNotOptimize(cells.data());
  }
  state.counters["cells picked"] = static_cast<double>(picked);
}

void BM_EditorRun(benchmark::State& state) {
  const double half = kCells * kWidth / 2.0;
  const std::string window = "C\n0.5,0.5\n" + std::to_string(half - 0.5) + "," + std::to_string(half - 0.5) + "\n";
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>();
    s->script.add(window + "\n7\n\n\n");
    grid::myGrid g = sampleGrid();
    state.ResumeTiming();
    const bool accepted = utility::EditGrid(g);
    state.PauseTiming();
    if (!accepted || g.Value(0, 0) != 7.0 || s->script.failed()) state.SkipWithError("the editor run went wrong");
    s.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = kCells * kCells;
}

}  // namespace

BENCHMARK(BM_CreateMarkers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EraseMarkers)->Unit(benchmark::kMillisecond)->Iterations(3);
// Argument 1: the drawing's spatial index is live (the usual case); 0: a
// drawing never searched, whose index is built at its first search.
BENCHMARK(BM_CreateAndErase)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CrossingQuarter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRun)->Unit(benchmark::kMillisecond)->Iterations(3);
