// The overlap and duplicate checks over 20,000 closed pillar outlines of a
// room-and-pillar plan drawn into a drawing: 138 x 138 pillars of 24 m at a
// 30 m pitch, 556 exact copies (200 of them drawn from another corner) and
// 400 copies shifted 8 m into their neighbours, in shuffled order.
//
//   BM_ScanOverlaps / BM_ScanDuplicates        every pair compared, as the
//                                              checks were first written
//   BM_IndexedOverlaps / BM_IndexedDuplicates  partners from the drawing's
//                                              spatial index, checked to give
//                                              the scan's findings in order
//   BM_Ratios                                  the speed-ups, as counters
//
// The scans take minutes; VESTREL_BENCH_PILLARS=<n> runs a smaller plan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "cleanup/indexed_pairs.h"
#include "cleanup/pair_checks.h"
#include "host/curve_shapes.h"
#include "host/entities.h"
#include "host/session.h"

namespace {

using cleanup::DuplicateFindings;
using cleanup::OverlapFindings;

// Holds the plan shared by every benchmark here: the host session the polylines live in, their
// object ids, and each one's outline as read back from the host, with ids and outlines matched by
// index.
struct Plan {
  host::ScopedSession session;
  std::vector<host::ObjectId> ids;
  std::vector<geom::PointList> outlines;
};

// With VESTREL_BENCH_PILLARS unset the plan has 20,000 outlines; a set value is raised to at least
// 100, so a value that is not a number gives 0 and then 100.
int pillarCount() {
  const char* n = std::getenv("VESTREL_BENCH_PILLARS");
  return n ? std::max(100, std::atoi(n)) : 20000;
}

Plan& plan() {
  // Built once on first use and held by a static pointer that is never deleted, so every benchmark
  // sees the same shuffled outlines and ids.
  static Plan* p = [] {
    auto* plan = new Plan;
    const int total = pillarCount();
    // For 20,000 outlines extra is 400, and side is the square root of 19,200, truncated to 138,
    // which gives 19,044 grid pillars; 400 copies and 400 shifted copies make 19,844, and 156 more
    // copies fill up to 20,000, so 556 copies in all.
    const int extra = total / 50;  // 2 % copies, 2 % shifted copies, copies to fill up
    const int side = static_cast<int>(std::sqrt(static_cast<double>(total - 2 * extra)));
    std::vector<geom::PointList> rings;
    for (int row = 0; row < side; ++row)
      for (int col = 0; col < side; ++col) {
        const double x = 1000.0 + 30.0 * col, y = 5000.0 + 30.0 * row;
        rings.push_back({{x, y}, {x + 24.0, y}, {x + 24.0, y + 24.0}, {x, y + 24.0}});
      }
    std::mt19937 rng(23);
    // The distribution is made while rings holds only the grid, so each draw names a grid pillar
    // and never a copy.
    std::uniform_int_distribution<size_t> any(0, rings.size() - 1);
    const size_t base = rings.size();
    for (int k = 0; k < extra; ++k) {
      geom::PointList copy = rings[any(rng)];
      // Odd copies start two vertices later, at the opposite corner, so the duplicate check must
      // match outlines whose vertex order differs.
      if (k % 2) std::rotate(copy.begin(), copy.begin() + 2, copy.end());
      rings.push_back(copy);
    }
    for (int k = 0; k < extra; ++k) {
      geom::PointList moved = rings[any(rng) % base];
      // A pillar runs 24 m on a 30 m pitch, so moving it 8 m overlaps its original by 16 m and its
      // right-hand neighbour by 2 m.
      for (geom::Point2d& q : moved) q.x += 8.0;
      rings.push_back(moved);
    }
    while (static_cast<int>(rings.size()) < total) rings.push_back(rings[any(rng) % base]);
    // The first ring stays in place and only the rest is shuffled.
    std::shuffle(rings.begin() + 1, rings.end(), rng);
    for (const geom::PointList& r : rings) {
      plan->ids.push_back(host::CreatePolyline(r, true, 0.0, 3));
      geom::PointList shape;
      // The outlines come from the created entities' curve shapes and drop z, so the checks run on
      // the geometry as the host holds it.
      for (const geom::Point3d& q : host::CurveShape(plan->ids.back())) shape.push_back(q.xy());
      plan->outlines.push_back(shape);
    }
    return plan;
  }();
  return *p;
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Written by the last iteration of each timed benchmark and read by BM_Ratios, which therefore has
// to run after them.
struct Timings {
  double scanOverlaps = 0, indexedOverlaps = 0, scanDuplicates = 0, indexedDuplicates = 0;
} timings;
// The scan's findings serve as the reference that the indexed runs must reproduce exactly.
OverlapFindings scanOverlapFindings;
DuplicateFindings scanDuplicateFindings;

void BM_ScanOverlaps(benchmark::State& state) {
  Plan& p = plan();
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    // Candidate pairs are every pair of outlines, so this cost grows with the square of the count.
    scanOverlapFindings = cleanup::findOverlaps(p.outlines, cleanup::allLaterPairs(p.outlines.size()));
    timings.scanOverlaps = seconds(t);
  }
  state.counters["outlines"] = static_cast<double>(p.outlines.size());
  state.counters["overlapped"] = static_cast<double>(scanOverlapFindings.overlapped.size());
}

void BM_IndexedOverlaps(benchmark::State& state) {
  Plan& p = plan();
  OverlapFindings found;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    // Candidate pairs come from the spatial index over the ids, with the same outlines checked as
    // in the scan.
    found = cleanup::findOverlaps(p.outlines, cleanup::indexedPairs(p.ids, p.outlines));
    timings.indexedOverlaps = seconds(t);
  }
  // The comparison uses the last iteration's findings and covers both the overlapped list and the
  // outlines list, order included.
  if (found.overlapped != scanOverlapFindings.overlapped || found.outlines != scanOverlapFindings.outlines)
    state.SkipWithError("the indexed overlap check found other outlines than the scan");
  state.counters["overlapped"] = static_cast<double>(found.overlapped.size());
}

void BM_ScanDuplicates(benchmark::State& state) {
  Plan& p = plan();
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    scanDuplicateFindings = cleanup::findDuplicates(p.outlines, cleanup::allLaterPairs(p.outlines.size()));
    timings.scanDuplicates = seconds(t);
  }
  state.counters["duplicates"] = static_cast<double>(scanDuplicateFindings.duplicates.size());
}

void BM_IndexedDuplicates(benchmark::State& state) {
  Plan& p = plan();
  DuplicateFindings found;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    found = cleanup::findDuplicates(p.outlines, cleanup::indexedPairs(p.ids, p.outlines));
    timings.indexedDuplicates = seconds(t);
  }
  // All three lists must match the scan's, order included.
  if (found.references != scanDuplicateFindings.references || found.duplicates != scanDuplicateFindings.duplicates ||
      found.outlines != scanDuplicateFindings.outlines)
    state.SkipWithError("the indexed duplicate check found other outlines than the scan");
  state.counters["duplicates"] = static_cast<double>(found.duplicates.size());
}

void BM_Ratios(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(timings);
  // Each counter divides the scan's time by the time of the last indexed iteration.
  state.counters["overlaps_speedup"] = timings.scanOverlaps / timings.indexedOverlaps;
  state.counters["duplicates_speedup"] = timings.scanDuplicates / timings.indexedDuplicates;
  state.counters["indexed_s"] = timings.indexedOverlaps + timings.indexedDuplicates;
}

// The scans run first: the indexed runs compare their findings with them.
BENCHMARK(BM_ScanOverlaps)->Iterations(1)->Unit(benchmark::kSecond);
// Registration order is run order, so each indexed run follows the scan it is compared with.
BENCHMARK(BM_IndexedOverlaps)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDuplicates)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IndexedDuplicates)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace
