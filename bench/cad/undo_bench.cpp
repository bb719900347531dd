// UNDO on a large plan: 200,000 entities (pillar outlines and entry lines).
// A command that added 10 entities is undone (and redone) at a cost in
// proportion to those 10, set against copying the whole drawing, which is
// what an undo made of snapshots would pay for every command.
#include <benchmark/benchmark.h>

#include "cad/drawing.h"
#include "pillar_plan.h"

namespace {

// One UNDO and one REDO of a command that drew 10 lines.
void BM_UndoRedoOfTenAdded(benchmark::State& state) {
  cad::Drawing d = bench::pillarPlan();
  d.beginUndoStep("LINE");
  for (int k = 0; k < 10; ++k) d.add(cad::Entity(cad::LineData{{k * 1.0, 0, 0}, {k * 1.0, 5, 0}}));
  d.endUndoStep();
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.undoStep());
    benchmark::DoNotOptimize(d.redoStep());
  }
  state.counters["entities"] = static_cast<double>(d.entityCount());
}
BENCHMARK(BM_UndoRedoOfTenAdded)->Unit(benchmark::kMicrosecond);

// Copying the drawing's entities and layers into a new drawing.
void BM_CopyDrawing(benchmark::State& state) {
  const cad::Drawing d = bench::pillarPlan();
  for (auto _ : state) {
    cad::Drawing copy;
    for (const cad::Layer& l : d.layers()) copy.addLayer(l.name, l.colour);
    d.forEach([&](const cad::Entity& e) { copy.add(e); });
    benchmark::DoNotOptimize(copy.entityCount());
  }
}
BENCHMARK(BM_CopyDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
