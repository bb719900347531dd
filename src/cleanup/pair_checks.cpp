/*
 * Runs area checks over closed outlines and a crossing check over contour lines. prepareAll turns
 * each outline into a boost polygon shifted by the first point of the first non-empty outline, and
 * marks outlines that are empty or cross themselves. findOverlaps and findDuplicates visit each
 * index i in ascending order, ask the PairCandidates function for its partners j, and compare
 * intersection or difference areas. findCrossingContours tests path intersection between lines at
 * different elevations. Each scan calls the ScanStep before index i and stops when it returns
 * false, keeping only what was found so far.
 */
#include "cleanup/pair_checks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "geom/boost_polygon.h"
#include "geom/intersect.h"

namespace cleanup {

namespace {

namespace bg = boost::geometry;
using geom::bgx::MultiPolygon;
using geom::bgx::Polygon;

// An outline ready for area work: repeated vertices and the repeated closing
// vertex dropped, moved by a shared origin so that large drawing
// coordinates keep their precision in the boolean operations.
struct Prepared {
  Polygon polygon;
  double area = 0.0;
  // An empty outline is skipped by every area check but is not reported as unchecked.
  bool empty = true;   // fewer than 3 distinct vertices, or no area
  bool valid = true;   // false: the outline crosses itself
};

geom::PointList distinctVertices(const geom::PointList& ring) {
  geom::PointList out;
  for (geom::Point2d p : ring)
    if (out.empty() || geom::distance(out.back(), p) > geom::kZero) out.push_back(p);
  while (out.size() > 1 && geom::distance(out.front(), out.back()) <= geom::kZero) out.pop_back();
  return out;
}

Prepared prepare(const geom::PointList& ring, geom::Point2d origin) {
  Prepared p;
  geom::PointList pts = distinctVertices(ring);
  for (geom::Point2d& q : pts) q = q - origin;
  // With fewer than 3 points the outline stays empty and valid.
  if (pts.size() < 3) return p;
  p.polygon = geom::bgx::toPolygon(pts);
  bg::validity_failure_type failure = bg::no_failure;
  if (!bg::is_valid(p.polygon, failure) && failure == bg::failure_spikes) {
    // A vertex that runs out and straight back adds no area: drop it.
    bg::remove_spikes(p.polygon);
    // Validity is checked again after the spikes are removed, so failure describes the cleaned
    // polygon.
    bg::is_valid(p.polygon, failure);
  }
  switch (failure) {
    case bg::no_failure:
      p.area = bg::area(p.polygon);
      p.empty = p.area <= geom::kZero;
      break;
    case bg::failure_few_points:
    case bg::failure_wrong_topological_dimension:
      break;  // a flat outline: no area
    // Any other failure marks the outline as crossing itself. An area of -1 is the sign
    // findDuplicates tests for.
    default:
      p.empty = false;
      p.valid = false;
      p.area = -1.0;
      break;
  }
  return p;
}

std::vector<Prepared> prepareAll(const std::vector<geom::PointList>& outlines) {
  // If every outline is empty, the default-constructed point is the origin.
  geom::Point2d origin;
  for (const geom::PointList& r : outlines)
    if (!r.empty()) {
      origin = r.front();
      break;
    }
  std::vector<Prepared> out;
  out.reserve(outlines.size());
  for (const geom::PointList& r : outlines) out.push_back(prepare(r, origin));
  return out;
}

double intersectionArea(const Polygon& a, const Polygon& b) {
  try {
    MultiPolygon common;
    bg::intersection(a, b, common);
    return bg::area(common);
  } catch (const std::exception&) {
    return 0.0;
  }
}

// The area of `a` left after `b` is taken away; nothing when it cannot be
// formed.
std::optional<double> differenceArea(const Polygon& a, const Polygon& b) {
  try {
    MultiPolygon rest;
    bg::difference(a, b, rest);
    return bg::area(rest);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void recordOnce(std::vector<size_t>& list, std::vector<char>& seen, size_t i) {
  if (seen[i]) return;
  seen[i] = 1;
  list.push_back(i);
}

std::vector<size_t> unchecked(const std::vector<Prepared>& prepared) {
  std::vector<size_t> out;
  for (size_t i = 0; i < prepared.size(); ++i)
    if (!prepared[i].valid) out.push_back(i);
  return out;
}

}  // namespace

PairCandidates allLaterPairs(size_t count) {
  return [count](size_t i) {
    // For count 4 and i = 1 this gives {2, 3}; for the last index, or when count is 0, it gives
    // nothing.
    std::vector<size_t> js(i + 1 < count ? count - i - 1 : 0);
    std::iota(js.begin(), js.end(), i + 1);
    return js;
  };
}

// The tolerance grows with the area but never falls below kZero: an area of 500 gives 500·kZero,
// and an area of 0.2 gives kZero.
double areaTolerance(double area) { return geom::kZero * std::max(1.0, std::fabs(area)); }

double commonArea(const geom::PointList& a, const geom::PointList& b) {
  const std::vector<Prepared> p = prepareAll({a, b});
  // -1 means at least one outline crosses itself.
  if (!p[0].valid || !p[1].valid) return -1.0;
  if (p[0].empty || p[1].empty) return 0.0;
  return intersectionArea(p[0].polygon, p[1].polygon);
}

OverlapFindings findOverlaps(const std::vector<geom::PointList>& outlines, const PairCandidates& pairs,
                             const ScanStep& step) {
  OverlapFindings f;
  const std::vector<Prepared> p = prepareAll(outlines);
  f.unchecked = unchecked(p);
  std::vector<char> seen(p.size(), 0);
  for (size_t i = 0; i < p.size(); ++i) {
    if (step && !step(i)) {
      f.stopped = true;
      break;
    }
    if (p[i].empty || !p[i].valid) continue;
    bool found = false;
    for (size_t j : pairs(i)) {
      if (p[j].empty || !p[j].valid) continue;
      const double common = intersectionArea(p[i].polygon, p[j].polygon);
      // The common area is measured against the tolerance of the smaller outline.
      if (common > areaTolerance(std::min(p[i].area, p[j].area))) {
        recordOnce(f.overlapped, seen, i);
        recordOnce(f.overlapped, seen, j);
        // j is added for each overlapping pair and i once, so an index can appear more than once
        // in outlines.
        f.outlines.push_back(j);
        found = true;
      }
    }
    if (found) f.outlines.push_back(i);
  }
  return f;
}

DuplicateFindings findDuplicates(const std::vector<geom::PointList>& outlines, const PairCandidates& pairs,
                                 const ScanStep& step) {
  DuplicateFindings f;
  const std::vector<Prepared> p = prepareAll(outlines);
  f.unchecked = unchecked(p);
  std::vector<char> isReference(p.size(), 0), isDuplicate(p.size(), 0);
  for (size_t i = 0; i < p.size(); ++i) {
    if (step && !step(i)) {
      f.stopped = true;
      break;
    }
    // An index already recorded, as either a reference or a duplicate, is not used as a reference
    // again.
    if (isReference[i] || isDuplicate[i]) continue;
    const double ai = p[i].area;
    if (ai < 0.0 || p[i].empty) continue;
    const double tol = areaTolerance(ai);
    for (size_t j : pairs(i)) {
      const double aj = p[j].area;
      // The cheap area comparison runs before the costly difference.
      if (aj < 0.0 || p[j].empty || std::fabs(ai - aj) > tol) continue;
      const std::optional<double> rest = differenceArea(p[i].polygon, p[j].polygon);
      if (!rest) continue;
      // aij is the area the two outlines share. The pair is a duplicate when this is within
      // tolerance of all of i's area: with ai = 100 and nothing left over, aij = 100.
      const double aij = ai - *rest;
      if (aij > 0.0 && std::fabs(ai - aij) < tol) {
        recordOnce(f.references, isReference, i);
        recordOnce(f.duplicates, isDuplicate, j);
        f.outlines.push_back(j);
      }
    }
  }
  return f;
}

ContourFindings findCrossingContours(const std::vector<ContourLine>& lines, const PairCandidates& pairs,
                                     const ScanStep& step) {
  ContourFindings f;
  std::vector<char> seen(lines.size(), 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (step && !step(i)) {
      f.stopped = true;
      break;
    }
    if (lines[i].path.empty()) continue;
    for (size_t j : pairs(i)) {
      // Pairs at the same elevation are skipped, so only lines at different heights can be
      // reported as crossing.
      if (lines[j].path.empty() || std::fabs(lines[i].elevation - lines[j].elevation) <= geom::kZero) continue;
      if (geom::polylinesIntersect(lines[i].path, lines[i].closed, lines[j].path, lines[j].closed)) {
        recordOnce(f.crossing, seen, i);
        recordOnce(f.crossing, seen, j);
      }
    }
  }
  return f;
}

}  // namespace cleanup
