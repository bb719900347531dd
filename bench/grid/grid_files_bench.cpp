// Writing and reading a 2000 x 2000 grid in both file formats. Reading is
// reported in bytes of file text per second (the target: 100 MB/s or more).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "grid/my_grid.h"
#include "base/text_lines.h"
#include "grid/top_file.h"
#include "support/recording_feedback.h"

namespace {

// SetUp gets kSize but the fill below runs to kSize inclusive, so 2001 x 2001 values are set.
constexpr int kSize = 2000;

// Depth-of-cover-like values: hundreds of metres with six decimals.
const grid::myGrid& bigGrid() {
  // Made once and shared, so generating the values is never part of a timed loop as long as the
  // first call happens outside one.
  static const grid::myGrid kGrid = [] {
    grid::myGrid g;
    g.SetOrigin(512000, 4370000, 0);
    g.SetUp(kSize, kSize, 5, 5, 0);
    // A fixed seed gives the same values, and so the same file sizes, on every run.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u(150, 650);
    for (int i = 0; i <= kSize; ++i)
      for (int j = 0; j <= kSize; ++j) g.SetValue(i, j, u(rng));
    g.SetTitle("Overburden depth");
    return g;
  }();
  return kGrid;
}

std::string tempName(const char* ext) {
  return (std::filesystem::temp_directory_path() / ("vestrel_bench_" + std::to_string(::getpid()) + ext)).string();
}

void BM_SaveGrd(benchmark::State& state) {
  test::RecordingFeedback quiet;
  const std::string file = tempName(".grd");
  for (auto _ : state) benchmark::DoNotOptimize(bigGrid().SaveGrd(file));
  // Each iteration overwrites the same file, so the final file size times the iteration count
  // gives the bytes written.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}

void BM_LoadGrd(benchmark::State& state) {
  test::RecordingFeedback quiet;
  const std::string file = tempName(".grd");
  // The file is written once before the loop, so only loading is timed, and every iteration loads
  // into the same grid.
  bigGrid().SaveGrd(file);
  grid::myGrid g;
  for (auto _ : state)
    if (!g.LoadGrd(file, true)) state.SkipWithError("LoadGrd failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}

void BM_SaveTop(benchmark::State& state) {
  const std::string file = tempName(".top");
  // Each iteration rewrites the same top file in metres.
  for (auto _ : state) benchmark::DoNotOptimize(grid::SaveTop(bigGrid(), file, grid::TopUnits::Meters));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}

void BM_ImportTop(benchmark::State& state) {
  test::RecordingFeedback quiet;
  const std::string file = tempName(".top");
  grid::SaveTop(bigGrid(), file, grid::TopUnits::Meters);
  grid::myGrid g;
  for (auto _ : state)
    if (!g.ImportTop(file, true)) state.SkipWithError("ImportTop failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}

// The parsing alone: the lines of the grid file's text, already in memory.
void BM_ParseLines(benchmark::State& state) {
  test::RecordingFeedback quiet;
  const std::string file = tempName(".grd");
  bigGrid().SaveGrd(file);
  std::string text;
  // The text is read into memory and the file removed before timing, so the loop measures
  // splitting into lines and converting numbers, with no disk reads.
  base::readTextFile(file, text);
  std::filesystem::remove(file);
  for (auto _ : state) {
    base::LineReader lines(text);
    std::string_view line;
    double sum = 0;
    while (lines.next(line)) sum += base::lineReal(line);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// ParseLines runs first and calls bigGrid outside its loop, which builds the grid before any timed
// save reaches it.
BENCHMARK(BM_ParseLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGrd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGrd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTop)->Unit(benchmark::kMillisecond);

}  // namespace
