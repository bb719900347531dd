// Offset curves of long polylines: a wavy contour of 20,000 points, open
// (loops at inside corners cut through a segment index) and closed (area
// buffer with mitred corners).
#include <benchmark/benchmark.h>

#include <cmath>

#include "geom/offset.h"

namespace {

geom::PointList wave(int n) {
  geom::PointList p;
  for (int i = 0; i < n; ++i) {
    const double t = i * 0.01;
    p.push_back({t * 10, std::sin(t * 3) * 5});
  }
  return p;
}

void BM_OffsetOpen(benchmark::State& state) {
  const geom::PointList p = wave(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(geom::getOffsetCurves(p, false, 2.0));
}
BENCHMARK(BM_OffsetOpen)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_OffsetClosed(benchmark::State& state) {
  const geom::PointList p = wave(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(geom::getOffsetCurves(p, true, 2.0));
}
BENCHMARK(BM_OffsetClosed)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
