// The overburden stress model: a 500 x 500 topographic grid over a
// 300 x 300 seam mesh, from reading the input to the seam stress.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "base/format.h"
#include "model/topo_model_dat.h"
#include "support/temp_dir.h"

namespace {

// Metric (Pascals): 6 m surface cells around a seam mesh of 5 m elements,
// about 300 m of cover with two hills and a valley; datum at the mean height.
std::string benchInput() {
  constexpr int kCells = 500;
  std::string heights;
  double sum = 0;
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const double x = (i + 0.5) * 6 - 750, y = (j + 0.5) * 6 - 750;
      const double h = 300 + 80 * std::exp(-((x - 500) * (x - 500) + (y - 900) * (y - 900)) / (2 * 250.0 * 250)) +
                       50 * std::exp(-((x - 1200) * (x - 1200) + (y - 300) * (y - 300)) / (2 * 150.0 * 150)) -
                       40 * std::exp(-((x - 200) * (x - 200)) / (2 * 100.0 * 100));
      sum += h;
      heights += base::cformat("\n%f", h);
    }
  std::string out = "Overburden stress input file";
  out += base::cformat("\n%f,%f,%f,%d", 0.25, 2.07e10, 15.0, 2);
  out += base::cformat("\n%f,%d,%d,%f", 5.0, 300, 300, 24900.0);
  out += "\n0.0,0.0";
  out += base::cformat("\n%f,%.10g,%d", 1.35, 1e-7, 5000);  // the overburden command's defaults
  out += base::cformat("\n%f,%d,%d,%f,%f,%f", 6.0, kCells, kCells, -750.0, -750.0, sum / (kCells * kCells));
  return out + heights;
}

void BM_TopoModel(benchmark::State& state) {
  test::TempDir dir;
  const std::string path = dir.write("bench.tmp", benchInput());
  for (auto _ : state) {
    model::EngineFeedback fb;
    model::ReadResult<model::TopoInput> in = model::ReadTopoInput(path, &fb);
    if (!in) {
      state.SkipWithError("input refused");
      return;
    }
    model::CTopoModelDat m(std::move(*in));
    m.SetFeedback(&fb);
    m.SetSolver(state.range(0) == 0 ? model::TopoSolver::Sor : model::TopoSolver::Multigrid);
    if (!m.PrintTopoEcho()) {
      state.SkipWithError("echo failed");
      return;
    }
    if (const model::RunResult run = m.RunTopoModel(); !run) {
      state.SkipWithError(("run failed: " + run.message).c_str());
      return;
    }
    std::string out;
    m.WriteTopoStress(out);
    benchmark::DoNotOptimize(out.size());
    // Sweeps the surface solution took, from the report.
    const std::string report = dir.read("bench.out");
    for (const char* took : {"Topographic SOR took ", "Topographic multigrid took "}) {
      const std::size_t at = report.find(took);
      if (at != std::string::npos) state.counters["sweeps"] = std::stod(report.substr(at + std::string(took).size()));
    }
  }
  state.SetLabel(state.range(0) == 0 ? "over-relaxation (its default limits)" : "multigrid");
}

BENCHMARK(BM_TopoModel)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
