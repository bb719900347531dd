// Selection in a large drawing: 200,000 entities (pillar outlines and entry
// lines on a 10 km square plan). Window and polygon selections and picks go
// through the spatial index and should cost microseconds, not a scan.
#include <benchmark/benchmark.h>

#include "cad/drawing.h"
#include "cad/selection.h"

namespace {

// 100,000 pillars of 20 x 20 m on a 30 m pitch (316 x 316), each with an
// entry centre line beside it.
const cad::Drawing& plan() {
  static const cad::Drawing d = [] {
    cad::Drawing drawing;
    drawing.addLayer("PILLARS", 3);
    drawing.addLayer("ENTRY_CL", 8);
    for (int i = 0; i < 316; ++i)
      for (int j = 0; j < 317; ++j) {
        const double x = i * 30.0, y = j * 30.0;
        cad::LwPolylineData p;
        p.vertices = {{{x, y}}, {{x + 20, y}}, {{x + 20, y + 20}}, {{x, y + 20}}};
        p.closed = true;
        cad::Entity pillar(std::move(p));
        pillar.layer = "PILLARS";
        drawing.add(std::move(pillar));
        cad::Entity entry(cad::LineData{{x + 25, y, 0}, {x + 25, y + 30, 0}});
        entry.layer = "ENTRY_CL";
        drawing.add(std::move(entry));
      }
    drawing.query({0, 0}, {1, 1});  // builds the index
    return drawing;
  }();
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
