// Gridding 300 contour lines of 2,000 vertices each onto a 400 x 400 grid
// (cell width 10 over a 4000 x 4000 extent; the lines are wavy, 14 apart,
// reaching 100 past the grid on both sides, elevations 100 to 399).
//
//   BM_ContourScan     the plain per-cell procedure (every contour and
//                      segment for every window and closest point), on
//                      every 40th column of cells (4,411 cells; the whole
//                      grid would take many minutes), per cell
//   BM_ContourIndexed  the indexed search over every cell (161,601),
//                      index building included, checked to give the scan's
//                      values bit for bit on its columns
//   BM_GdalGrid        gdal_grid -a linear (Delaunay triangulation, linear
//                      interpolation) of the same 600,000 vertices read from
//                      a CSV file onto the same 401 x 401 cell centres (one
//                      thread); skipped when gdal_grid is not installed
//   BM_Ratios          the speed-ups from the runs above, as counters
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/format.h"
#include "grid/my_grid.h"
#include "gridding/contour_search.h"

namespace {

using gridding::ContourIndex;
using gridding::ContourList;

constexpr int kContours = 300;
constexpr int kVertices = 2000;
constexpr int kCells = 400;
constexpr double kWidth = 10.0;
constexpr int kScanColumnStep = 40;

const ContourList& contours() {
  static const ContourList kContourSet = [] {
    ContourList set;
    for (int k = 0; k < kContours; ++k) {
      geom::Point3dList v;
      for (int n = 0; n < kVertices; ++n) {
        const double x = -100.0 + (kCells * kWidth + 200.0) * n / (kVertices - 1);
        const double y = -100.0 + 14.0 * k + 30.0 * std::sin(x / 300.0 + 0.05 * k) + 10.0 * std::sin(x / 97.0);
        v.push_back({x, y, 100.0 + k});
      }
      set.push_back(std::move(v));
    }
    return set;
  }();
  return kContourSet;
}

grid::myGrid makeGrid() {
  grid::myGrid g;
  g.SetOrigin(0, 0, 0);
  g.SetUp(kCells, kCells, kWidth, kWidth, 0.0);
  return g;
}

template <class Search>
void cellValue(grid::myGrid& g, int i, int j, Search&& search) {
  geom::Point3d c;
  g.CellCentre(i, j, c);
  const gridding::CellContours near = search(c);
  if (near.tooFew) return;
  if (const auto v = gridding::contourCellValue(near.points, c)) g.SetValue(i, j, *v);
}

std::string tempName(const char* name) {
  return (std::filesystem::temp_directory_path() / ("vestrel_bench_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double scanPerCell = 0, indexedPerCell = 0, indexedGrid = 0, gdalGrid = 0;
grid::myGrid scanned;  // the scan's values on its columns

void BM_ContourScan(benchmark::State& state) {
  const ContourList& set = contours();
  int cells = 0;
  for (auto _ : state) {
    scanned = makeGrid();
    const auto t0 = std::chrono::steady_clock::now();
    cells = 0;
    for (int i = 0; i <= kCells; i += kScanColumnStep)
      for (int j = 0; j <= kCells; ++j, ++cells)
        cellValue(scanned, i, j, [&](geom::Point3d c) { return gridding::searchByScan(set, c, kWidth, kCells); });
    const double t = secondsSince(t0) / cells;
    scanPerCell = scanPerCell == 0 ? t : std::min(scanPerCell, t);
  }
  state.counters["cells"] = cells;
  state.counters["us_per_cell"] = scanPerCell * 1e6;
}

void BM_ContourIndexed(benchmark::State& state) {
  const ContourList& set = contours();
  grid::myGrid g = makeGrid();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const ContourIndex index(set);
    for (int i = 0; i <= kCells; ++i)
      for (int j = 0; j <= kCells; ++j)
        cellValue(g, i, j, [&](geom::Point3d c) { return index.search(c, kWidth, kCells); });
    const double t = secondsSince(t0);
    indexedGrid = indexedGrid == 0 ? t : std::min(indexedGrid, t);
  }
  indexedPerCell = indexedGrid / ((kCells + 1.0) * (kCells + 1.0));
  if (scanned.IsDefined()) {
    for (int i = 0; i <= kCells; i += kScanColumnStep)
      for (int j = 0; j <= kCells; ++j)
        if (scanned.Value(i, j) != g.Value(i, j)) {
          state.SkipWithError(base::cformat("cell %d,%d differs from the scan", i, j).c_str());
          return;
        }
  }
  state.counters["cells"] = (kCells + 1.0) * (kCells + 1.0);
  state.counters["us_per_cell"] = indexedPerCell * 1e6;
}

// The vertices as a CSV file with a header line, and a VRT that tells GDAL
// which columns hold x, y and z.
void writePointsFile() {
  const std::string csv = tempName("contours.csv");
  std::ofstream out(csv);
  out << "x,y,z\n";
  for (const auto& v : contours())
    for (const auto& p : v) out << base::cformat("%.6f,%.6f,%.6f\n", p.x, p.y, p.z);
  std::ofstream vrt(tempName("contours.vrt"));
  vrt << "<OGRVRTDataSource><OGRVRTLayer name=\"contours\"><SrcDataSource>" << csv
      << "</SrcDataSource><SrcLayer>" << std::filesystem::path(csv).stem().string()
      << "</SrcLayer><GeometryType>wkbPoint</GeometryType>"
         "<GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/></OGRVRTLayer></OGRVRTDataSource>\n";
}

void BM_GdalGrid(benchmark::State& state) {
  if (std::system("command -v gdal_grid >/dev/null 2>&1") != 0) {
    state.SkipWithError("gdal_grid is not installed (apt-get install gdal-bin)");
    return;
  }
  writePointsFile();
  const std::string out = tempName("contours.tif");
  // Pixel centres at 5, 15, ..., 4005: the grid's cell centres, extra row
  // and column included.
  const double extent = (kCells + 1) * kWidth;
  const std::string cmd = base::cformat(
      "gdal_grid -q --config GDAL_NUM_THREADS 1 -a linear -txe 0 %g -tye 0 %g -outsize %d %d -of GTiff -ot Float64 "
      "-zfield z -l contours '%s' '%s'",
      extent, extent, kCells + 1, kCells + 1, tempName("contours.vrt").c_str(), out.c_str());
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
  std::filesystem::remove(tempName("contours.csv"));
  std::filesystem::remove(tempName("contours.vrt"));
}

void BM_Ratios(benchmark::State& state) {
  for (auto _ : state) {
  }
  if (scanPerCell > 0 && indexedPerCell > 0) state.counters["index_vs_scan"] = scanPerCell / indexedPerCell;
  if (gdalGrid > 0 && indexedGrid > 0) state.counters["vestrel_vs_gdal"] = gdalGrid / indexedGrid;
}

BENCHMARK(BM_ContourScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ContourIndexed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GdalGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace
