// The influence of 2,000 faults of 500 vertices each over a 1000 x 1000
// grid (cells of 1, influence distance 10 cells). The faults wander across
// the grid in steps of 1 to 3 cells; some leave it.
//
//   BM_FeatureInfluence        every fault, each segment over the cells of its
//                              own box grown by the distance
//   BM_FeatureAccumulation     the same with accumulation
//   BM_FeatureScan             the reference, every cell against every
//                              segment, on the first kScanFaults faults (the
//                              whole job would take the best part of an
//                              hour: its cost is the same for every fault),
//                              checked to give the fast grid value for value
//   BM_Ratios                  the speed-up, per fault, as a counter
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "grid/my_grid.h"
#include "gridding/linear_influence.h"

namespace {

constexpr int kFaults = 2000;
constexpr int kVertices = 500;
constexpr int kCells = 1000;
constexpr double kDistance = 10.0;
constexpr int kScanFaults = 2;

const std::vector<geom::PointList>& faults() {
  static const std::vector<geom::PointList> kFaultLines = [] {
    std::vector<geom::PointList> out;
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> at(0.0, kCells), turn(-0.3, 0.3), step(1.0, 3.0), heading(0.0, 6.2831853);
    for (int k = 0; k < kFaults; ++k) {
      geom::PointList v{{at(rng), at(rng)}};
      double a = heading(rng);
      for (int s = 1; s < kVertices; ++s) {
        a += turn(rng);
        const double l = step(rng);
        v.push_back({v.back().x + l * std::cos(a), v.back().y + l * std::sin(a)});
      }
      out.push_back(std::move(v));
    }
    return out;
  }();
  return kFaultLines;
}

grid::myGrid emptyGrid() {
  grid::myGrid g;
  g.SetUp(kCells, kCells, 1.0, 1.0, 0.0);
  g.Fill(0.0);
  return g;
}

double fastPerFault = 0.0, scanPerFault = 0.0;

void runFast(benchmark::State& state, bool accumulate) {
  const auto& lines = faults();
  for (auto _ : state) {
    state.PauseTiming();
    grid::myGrid g = emptyGrid();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    gridding::FeatureInfluence f(g, kDistance, accumulate);
    for (const geom::PointList& v : lines) f.add(v);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!accumulate) fastPerFault = seconds / kFaults;
    benchmark::DoNotOptimize(g.Value(500, 500));
  }
  state.counters["segments"] = static_cast<double>(kFaults) * (kVertices - 1);
}

void BM_FeatureInfluence(benchmark::State& state) { runFast(state, false); }
void BM_FeatureAccumulation(benchmark::State& state) { runFast(state, true); }

void BM_FeatureScan(benchmark::State& state) {
  const std::vector<geom::PointList> few(faults().begin(), faults().begin() + kScanFaults);
  for (auto _ : state) {
    grid::myGrid slow = emptyGrid(), fast = emptyGrid();
    const auto start = std::chrono::steady_clock::now();
    gridding::featureInfluenceByScan(slow, few, kDistance, false);
    scanPerFault = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kScanFaults;
    for (bool accumulate : {false, true}) {
      grid::myGrid acc = emptyGrid(), accFast = emptyGrid();
      grid::myGrid& reference = accumulate ? acc : slow;
      grid::myGrid& tested = accumulate ? accFast : fast;
      if (accumulate) gridding::featureInfluenceByScan(reference, few, kDistance, true);
      gridding::FeatureInfluence f(tested, kDistance, accumulate);
      for (const geom::PointList& v : few) f.add(v);
      for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j)
          if (tested.Value(i, j) != reference.Value(i, j)) {
            state.SkipWithError("the fast grid differs from the reference");
            return;
          }
    }
  }
  state.counters["faults"] = kScanFaults;
}

void BM_Ratios(benchmark::State& state) {
  for (auto _ : state) {
  }
  if (fastPerFault > 0 && scanPerFault > 0) {
    state.counters["fast_vs_scan"] = scanPerFault / fastPerFault;
    state.counters["scan_whole_job_s"] = scanPerFault * kFaults;
  }
}

BENCHMARK(BM_FeatureInfluence)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FeatureAccumulation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FeatureScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace
