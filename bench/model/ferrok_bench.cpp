// The laminated stress engine on a generated model of two seams of 300 x 300
// elements (surface effects, an off-seam grid, two steps):
//   BM_SorSweep          nanoseconds per element per over-relaxation sweep
//                        (element stresses, boundary ring and the sweep);
//   BM_SweepParts        the element stresses and the plain sweep apart;
//   BM_Propagate         one interseam or mirror-image propagation at an
//                        averaging factor, old (separable sum) against new
//                        (FFT where it pays), and the plain loop once;
//   BM_OffSeam           the off-seam displacements, old against new;
//   BM_FullRun           the whole run, report and result files included,
//                        old against new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "model/influence.h"
#include "model/model_dat.h"
#include "model/model_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr int kN = 300;

// Longwall panels in the lower seam (two in step 1, a third in step 2),
// a room-and-pillar section in the upper one in step 2.
char lowerCode(int step, int x, int y) {
  const int panels = step == 1 ? 2 : 3;
  for (int p = 0; p < panels; ++p) {
    const int x0 = 40 + p * 70;
    if (x >= x0 && x < x0 + 50 && y >= 30 && y <= 270) return y > 260 ? '1' : 'B';
  }
  return 'A';
}
char upperCode(int step, int x, int y) {
  if (step == 2 && x >= 180 && x <= 280 && y >= 100 && y <= 200 && (x % 6 == 0 || y % 6 == 0)) return '1';
  return 'A';
}

std::string benchModel() {
  std::string out =
      "Benchmark: two seams of 300 x 300\n"
      "0.25, 2.0e10, 40.0, 2, 3\n"
      "2\n"
      "2, 2.0e7, 0.008, 4.0e6, 0.03, 0.3\n"
      "5, 5.0e6, 2.0e9, 3.0e7, 1.0, 0.25\n"
      "5.0, 300, 300, 25000.0\n"
      "0, 0, -150.0, 2.5\n"
      "0, 0, -120.0, 2.0\n"
      "1.5, 1.0e-7, 20000, 1, 2, 1, 1, 0\n"
      "0, 0, 0, 0\n"
      "900, 50.0, 30, 30, 0, 0, -135.0\n";
  for (int step = 1; step <= 2; ++step)
    for (int seam = 1; seam <= 2; ++seam)
      for (int y = kN; y >= 1; --y) {
        for (int x = 1; x <= kN; ++x) out += seam == 1 ? lowerCode(step, x, y) : upperCode(step, x, y);
        out += '\n';
      }
  return out;
}

// The benchmark model read and echoed; `adjust` may change its input first.
struct BenchModel {
  test::TempDir dir;
  model::EngineFeedback fb;
  std::unique_ptr<model::CModelDat> model;
  model::CModelDat& m;
  bool ok = false;
  explicit BenchModel(const std::function<void(model::ModelInput&)>& adjust = {})
      : model(load(dir, adjust)), m(*model) {
    m.SetInputTitle("bench");
    m.SetWorkingFolder(dir.path());
    m.SetFeedback(&fb);
    ok = !m.input().title.empty() && m.PrintInputEcho().ok();
  }
  static std::unique_ptr<model::CModelDat> load(const test::TempDir& dir,
                                                const std::function<void(model::ModelInput&)>& adjust) {
    model::ReadResult<model::ModelInput> in = model::ReadInputFile(dir.write("bench.inp", benchModel()), dir.path());
    model::ModelInput input = in ? std::move(*in) : model::ModelInput{};
    if (in && adjust) adjust(input);
    return std::make_unique<model::CModelDat>(std::move(input));
  }
};

// Seam 1 of step 2 (three panels of gob) relaxed 50 sweeps at a time by
// the solver itself (it stops at its sweep limit, which is set to 50).
void BM_SorSweep(benchmark::State& state) {
  constexpr int kSweeps = 50;
  BenchModel b([](model::ModelInput& in) {
    in.maxIterations = kSweeps;
    in.criterion = 0;
  });
  if (!b.ok || b.m.InitializeModel() != 0 || b.m.ReadStepCodes(2) != 0) {
    state.SkipWithError("model not ready");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(b.m.SolveSeamSOR(1));
  state.counters["ns_per_element"] =
      benchmark::Counter(static_cast<double>(kN) * kN * kSweeps,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The two halves of a sweep on their own.
void BM_SweepParts(benchmark::State& state) {
  BenchModel b;
  if (!b.ok || b.m.InitializeModel() != 0 || b.m.ReadStepCodes(2) != 0) {
    state.SkipWithError("model not ready");
    return;
  }
  model::CModelDat& m = b.m;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      m.ComputeElementStresses(m.disp_[1], m.total_[1], m.codes_[1], m.input().thickness[1]);
    } else {
      const model::SweepChange ch = model::sorSweep(m.disp_[1], kN, kN, 0.375, 1.5, 1e-9, m.total_[1],
                                                    &m.overburden_[1], &m.surface_[1], &m.multiSeam_[1]);
      benchmark::DoNotOptimize(ch);
    }
  }
  state.SetLabel(state.range(0) == 0 ? "element stresses" : "relaxation");
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(kN) * kN, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The methods compared side by side: the separable sums the engine used
// before (old) and the FFT convolutions where they pay (new, the default).
const model::InfluenceMethod kMethods[] = {model::InfluenceMethod::Separable, model::InfluenceMethod::Fast,
                                           model::InfluenceMethod::Reference};
const char* const kMethodNames[] = {"old: separable sum", "new: FFT where it pays", "plain loop"};

// Smooth closures on seam 1, averaged by `factor`.
void closures(model::CModelDat& m, int factor) {
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y) m.disp_[1](x, y) = 0.01 + 0.05 * std::sin(x * 0.05) * std::cos(y * 0.03);
  m.AverageToCoarse(1, factor);
}

// One propagation of seam 1's closures averaged by range(1) onto seam 2,
// d = 30 below (interseam) or d = 270 as the mirror image (surface effect,
// its cut-off covering the whole mesh); range(0) picks the method.
void BM_Propagate(benchmark::State& state) {
  BenchModel b;
  if (!b.ok || b.m.InitializeModel() != 0) {
    state.SkipWithError("model not ready");
    return;
  }
  model::CModelDat& m = b.m;
  const int factor = static_cast<int>(state.range(1));
  const bool mirror = state.range(2) != 0;
  closures(m, factor);
  m.SetInfluenceMethod(kMethods[state.range(0)]);
  const double w = m.input().width;
  for (auto _ : state) {
    m.multiSeam_[2].fill(0.0);
    m.PropagateStress(m.coarse_, kN / factor, kN / factor, factor * w, 0, 0, m.multiSeam_[2], kN, kN, w, 0, 0,
                      mirror ? 270.0 : 30.0, mirror);
  }
  benchmark::DoNotOptimize(m.multiSeam_[2](150, 150));
  state.SetLabel(std::string(mirror ? "mirror" : "interseam") + ", factor " + std::to_string(factor) + ", " +
                 kMethodNames[state.range(0)]);
}

// The off-seam displacements of seam 1 (no cut-off) on the 30 x 30 grid.
void BM_OffSeam(benchmark::State& state) {
  BenchModel b;
  if (!b.ok || b.m.InitializeModel() != 0) {
    state.SkipWithError("model not ready");
    return;
  }
  model::CModelDat& m = b.m;
  closures(m, 1);
  m.SetInfluenceMethod(kMethods[state.range(0)]);
  test::RecordingEngineFeedback fb;
  m.SetFeedback(&fb);
  if (!model::dmatrix(m.offSeam_, 1, 30, 1, 30, fb)) return;
  for (auto _ : state) {
    m.offSeam_.fill(0.0);
    m.RemoteDisplacement(m.disp_[1], kN, kN, m.input().width, 0, 0, -15.0, false);
  }
  state.SetLabel(kMethodNames[state.range(0)]);
}

// The whole run, report and result files included, old against new.
void BM_FullRun(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BenchModel b;
    b.m.SetInfluenceMethod(kMethods[state.range(0)]);
    state.ResumeTiming();
    if (!b.ok || !b.m.RunModel()) {
      state.SkipWithError("run failed");
      return;
    }
  }
  state.SetLabel(kMethodNames[state.range(0)]);
}

BENCHMARK(BM_SorSweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepParts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// method (0 old, 1 new, 2 plain loop), averaging factor, mirror
BENCHMARK(BM_Propagate)
    ->Args({2, 2, 0})
    ->Args({0, 2, 0})
    ->Args({1, 2, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 10, 1})
    ->Args({1, 10, 1})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_OffSeam)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FullRun)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
