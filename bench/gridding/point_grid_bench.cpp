// Gridding 100,000 survey points onto a 400 x 400 grid (cell width 10 over a
// 4000 x 4000 extent; minimum points 2, search radius 50 %, inverse
// distance).
//
//   BM_ScanGrid        the neighbour search as a scan of every sample per
//                      pass, on every 40th column of cells (4,411 cells;
//                      the whole grid would take minutes), per cell
//   BM_IndexedGrid     the bucket index over every cell (161,601), checked
//                      to give the scan's values bit for bit on its columns
//   BM_FileToGrid      reading the points from a text file, then the indexed
//                      grid: the same job gdal_grid does
//   BM_GdalGrid        gdal_grid -a invdistnn:power=1:radius=50:max_points=12:
//                      min_points=2 on the same file, same extent and size
//                      (one thread); skipped when gdal_grid is not installed
//   BM_Ratios          the speed-ups from the runs above, as counters
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "base/format.h"
#include "grid/my_grid.h"
#include "gridding/point_interpolation.h"
#include "gridding/points_text_file.h"

namespace {

using gridding::Interpolation;
using gridding::PointInterpolator;
using gridding::SampleList;

constexpr int kPoints = 100000;
constexpr int kCells = 400;
constexpr double kWidth = 10.0;
constexpr int kMinPoints = 2;
constexpr double kRadiusPercent = 50.0;
constexpr int kScanColumnStep = 40;

// A smooth thickness field with noise, sampled at random places.
const SampleList& samples() {
  static const SampleList kSamples = [] {
    SampleList s;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(0.0, kCells * kWidth), noise(-0.5, 0.5);
    for (int k = 0; k < kPoints; ++k) {
      const double x = at(rng), y = at(rng);
      s.push_back({x, y, 5.0 + 3.0 * std::sin(x / 600.0) * std::cos(y / 450.0) + noise(rng)});
    }
    return s;
  }();
  return kSamples;
}

grid::myGrid makeGrid() {
  grid::myGrid g;
  g.SetOrigin(0, 0, 0);
  g.SetUp(kCells, kCells, kWidth, kWidth, 0.0);
  return g;
}

double maxRadius() { return gridding::searchRadius(kWidth, kCells, kRadiusPercent); }

// Fills every cell (the full node range, as the gridding does).
void fillGrid(const SampleList& s, grid::myGrid& g) {
  PointInterpolator interp(s, g, kMinPoints, maxRadius(), Interpolation::InverseDistance);
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j)
      if (auto v = interp.cellValue(i, j)) g.SetValue(i, j, *v);
}

std::string tempName(const char* name) {
  return (std::filesystem::temp_directory_path() / ("vestrel_bench_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

// The points as a CSV file with a header line, and a VRT that tells GDAL
// which columns hold x, y and z.
const std::string& pointsFile() {
  static const std::string kFile = [] {
    const std::string csv = tempName("points.csv");
    std::ofstream out(csv);
    out << "x,y,z\n";
    for (const auto& p : samples()) out << base::cformat("%.6f,%.6f,%.6f\n", p.x, p.y, p.z);
    std::ofstream vrt(tempName("points.vrt"));
    vrt << "<OGRVRTDataSource><OGRVRTLayer name=\"points\"><SrcDataSource>" << csv
        << "</SrcDataSource><SrcLayer>" << std::filesystem::path(csv).stem().string()
        << "</SrcLayer><GeometryType>wkbPoint</GeometryType>"
           "<GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/></OGRVRTLayer></OGRVRTDataSource>\n";
    return csv;
  }();
  return kFile;
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best seconds per cell of each run, for the ratios.
double scanPerCell = 0, indexedPerCell = 0, fileToGrid = 0, gdalGrid = 0;

void BM_ScanGrid(benchmark::State& state) {
  grid::myGrid g = makeGrid();
  PointInterpolator interp(samples(), g, kMinPoints, maxRadius(), Interpolation::InverseDistance);
  int cells = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    cells = 0;
    for (int i = 0; i <= kCells; i += kScanColumnStep)
      for (int j = 0; j <= kCells; ++j, ++cells) benchmark::DoNotOptimize(interp.cellValueByScan(i, j));
    const double t = secondsSince(t0) / cells;
    scanPerCell = scanPerCell == 0 ? t : std::min(scanPerCell, t);
  }
  state.counters["cells"] = cells;
  state.counters["us_per_cell"] = scanPerCell * 1e6;
}

void BM_IndexedGrid(benchmark::State& state) {
  grid::myGrid g = makeGrid();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    fillGrid(samples(), g);
    const double t = secondsSince(t0) / ((kCells + 1.0) * (kCells + 1.0));
    indexedPerCell = indexedPerCell == 0 ? t : std::min(indexedPerCell, t);
  }
  // The index must give the scan's value in every cell the scan computed.
  grid::myGrid check = makeGrid();
  PointInterpolator interp(samples(), check, kMinPoints, maxRadius(), Interpolation::InverseDistance);
  for (int i = 0; i <= kCells; i += kScanColumnStep)
    for (int j = 0; j <= kCells; ++j) {
      const auto v = interp.cellValueByScan(i, j);
      if (v && *v != g.Value(i, j)) {
        state.SkipWithError(base::cformat("cell %d,%d differs from the scan", i, j).c_str());
        return;
      }
    }
  state.counters["cells"] = (kCells + 1.0) * (kCells + 1.0);
  state.counters["us_per_cell"] = indexedPerCell * 1e6;
}

void BM_FileToGrid(benchmark::State& state) {
  const std::string& file = pointsFile();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SampleList s;
    unsigned error = 0;
    if (!gridding::readSampleFile(file, s, error)) {
      state.SkipWithError("cannot read the points file");
      return;
    }
    grid::myGrid g = makeGrid();
    fillGrid(s, g);
    const double t = secondsSince(t0);
    fileToGrid = fileToGrid == 0 ? t : std::min(fileToGrid, t);
  }
}

void BM_GdalGrid(benchmark::State& state) {
  if (std::system("command -v gdal_grid >/dev/null 2>&1") != 0) {
    state.SkipWithError("gdal_grid is not installed (apt-get install gdal-bin)");
    return;
  }
  pointsFile();
  const std::string out = tempName("gdal.tif");
  const std::string cmd = base::cformat(
      "gdal_grid -q --config GDAL_NUM_THREADS 1 -a invdistnn:power=1:radius=50:max_points=12:min_points=2 "
      "-txe 0 %g -tye 0 %g -outsize %d %d -of GTiff -ot Float64 -zfield z -l points '%s' '%s'",
      kCells * kWidth, kCells * kWidth, kCells, kCells, tempName("points.vrt").c_str(), out.c_str());
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("gdal_grid failed");
      return;
    }
    const double t = secondsSince(t0);
    gdalGrid = gdalGrid == 0 ? t : std::min(gdalGrid, t);
  }
  std::filesystem::remove(out);
}

void BM_Ratios(benchmark::State& state) {
  for (auto _ : state) {
  }
  if (scanPerCell > 0 && indexedPerCell > 0) state.counters["index_vs_scan"] = scanPerCell / indexedPerCell;
  if (gdalGrid > 0 && fileToGrid > 0) state.counters["vestrel_vs_gdal"] = gdalGrid / fileToGrid;
  std::filesystem::remove(tempName("points.csv"));
  std::filesystem::remove(tempName("points.vrt"));
}

BENCHMARK(BM_ScanGrid)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IndexedGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FileToGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GdalGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace
