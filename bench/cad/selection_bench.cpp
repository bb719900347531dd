// Selection in a large drawing: 200,000 entities (pillar outlines and entry
// lines on a 10 km square plan). Window and polygon selections and picks go
// through the spatial index and should cost microseconds, not a scan.
#include <benchmark/benchmark.h>

#include "cad/drawing.h"
#include "cad/selection.h"
#include "pillar_plan.h"

namespace {

const cad::Drawing& plan() {
  static const cad::Drawing d = bench::pillarPlan();
  return d;
}

void BM_CrossingWindow(benchmark::State& state) {
  const cad::Drawing& d = plan();
  const double size = static_cast<double>(state.range(0));
  size_t found = 0;
  for (auto _ : state) {
    auto s = cad::select(d, cad::SelectMode::Crossing, {{4000, 4000}, {4000 + size, 4000 + size}});
    found = s.size();
    benchmark::DoNotOptimize(s);
  }
  state.counters["entities"] = static_cast<double>(d.entityCount());
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_CrossingWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CrossingPolygonWithLayerFilter(benchmark::State& state) {
  const cad::Drawing& d = plan();
  cad::SelectionFilter f;
  f.layers = "PILL*";
  f.types = "LWPOLYLINE,POLYLINE";
  for (auto _ : state) {
    auto s = cad::select(d, cad::SelectMode::CrossingPolygon, {{5000, 5000}, {5300, 5050}, {5150, 5300}}, f);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_CrossingPolygonWithLayerFilter)->Unit(benchmark::kMicrosecond);

void BM_Pick(benchmark::State& state) {
  const cad::Drawing& d = plan();
  for (auto _ : state) {
    auto h = cad::pick(d, {6025.1, 6010}, 0.5);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMicrosecond);

}  // namespace
