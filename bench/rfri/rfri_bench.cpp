// The roof fall risk grids at full size:
//
//   BM_FinalIndex        the final index over twelve 1000 x 1000 factor
//                        grids held in memory (the combination alone)
//   BM_FinalIndexFiles   the same from the twelve .grd files, as the
//                        "Calculate RFRI" button reads them one by one
//   BM_AreaFactorGrid    one area factor grid of 1000 x 1000 cells from
//                        5,000 defect polygons (each scanned through its
//                        own box of cells only)
//   BM_LineFactorGrid    one line factor grid from 2,000 defect traces of
//                        influence distance 30
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "grid/my_grid.h"
#include "rfri/defect_rules.h"
#include "rfri/factor_catalogue.h"

namespace {

constexpr int kCells = 1000;
constexpr double kWidth = 10.0;

grid::myGrid factorGrid(double v) {
  grid::myGrid g;
  g.SetFillValue(v);
  g.SetUp(kCells, kCells, kWidth, kWidth, 0.0);
  return g;
}

const std::array<grid::myGrid, 12>& factors() {
  static const std::array<grid::myGrid, 12> f = [] {
    std::array<grid::myGrid, 12> a;
    for (int k = 0; k < rfri::kFactorCount; ++k) a[static_cast<size_t>(k)] = factorGrid(rfri::Factor(k).defaultValue);
    return a;
  }();
  return f;
}

void BM_FinalIndex(benchmark::State& state) {
  for (auto _ : state) {
    grid::myGrid r = rfri::ComputeRfri(factors());
    benchmark::DoNotOptimize(r.Value(1, 1));
  }
}
BENCHMARK(BM_FinalIndex)->Unit(benchmark::kMillisecond);

void BM_FinalIndexFiles(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vestrel_rfri_bench";
  std::filesystem::create_directories(folder);
  for (int k = 0; k < rfri::kFactorCount; ++k) factors()[static_cast<size_t>(k)].SaveGrd((folder / rfri::Factor(k).gridFile).string());
  for (auto _ : state) {
    grid::myGrid result;
    for (int k = 0; k < rfri::kFactorCount; ++k) {
      grid::myGrid working;
      working.LoadGrd((folder / rfri::Factor(k).gridFile).string(), true);
      rfri::CombineFactor(result, k, working);
    }
    benchmark::DoNotOptimize(result.Value(1, 1));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FinalIndexFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

// Defect outlines of 4 to 8 vertices, 20 to 120 units across, anywhere on
// the grid.
std::vector<geom::PointList> defects(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> at(0.0, kCells * kWidth), size(10.0, 60.0), turn(0.0, 6.283185307179586);
  std::uniform_int_distribution<int> corners(4, 8);
  std::vector<geom::PointList> out;
  for (int k = 0; k < n; ++k) {
    const double cx = at(rng), cy = at(rng), r = size(rng), a0 = turn(rng);
    const int m = corners(rng);
    geom::PointList p;
    for (int c = 0; c < m; ++c) {
      const double a = a0 + 6.283185307179586 * c / m;
      p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    out.push_back(std::move(p));
  }
  return out;
}

void BM_AreaFactorGrid(benchmark::State& state) {
  const std::vector<geom::PointList> polygons = defects(5000, 7);
  grid::myGrid g = factorGrid(1.0);
  long cells = 0;
  for (auto _ : state) {
    g.Fill(1.0);
    for (size_t k = 0; k < polygons.size(); ++k) cells += rfri::ApplyAreaDefect(g, polygons[k], 1 + k % 5, false);
  }
  state.counters["cells set"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AreaFactorGrid)->Unit(benchmark::kMillisecond);

void BM_LineFactorGrid(benchmark::State& state) {
  std::vector<geom::PointList> lines = defects(2000, 11);
  for (geom::PointList& l : lines) l.resize(3);  // open traces of two segments
  grid::myGrid g = factorGrid(1.0);
  for (auto _ : state) {
    g.Fill(1.0);
    for (const geom::PointList& l : lines) rfri::ApplyLineDefect(g, l, 30.0, 3.0, true);
  }
}
BENCHMARK(BM_LineFactorGrid)->Unit(benchmark::kMillisecond);

}  // namespace
