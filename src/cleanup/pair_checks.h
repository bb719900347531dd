// The pair checks over closed outlines and contour lines: which outlines
// share area with another, which repeat another, which contours cross one
// at another elevation.
//
// Each check visits the pairs i < j in order and records its findings in the
// order the visit meets them. Which pairs are visited comes from a
// PairCandidates: allLaterPairs() visits every pair (the reference scan);
// a spatial index may answer only the partners whose boxes meet, which
// gives the same findings as long as every pair that can share area or
// cross is among them.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "geom/point.h"

namespace cleanup {

// The partners j > i of item i to compare it with, ascending.
using PairCandidates = std::function<std::vector<size_t>(size_t i)>;
// Every j with i < j < count.
PairCandidates allLaterPairs(size_t count);

// Called before the pairs of item i are visited; answering false stops the
// check there (the user's break).
using ScanStep = std::function<bool(size_t i)>;

// Areas below this share of an outline's area (at least 1e-10) count as
// none, so rounding in large coordinates does not tell apart what is equal.
double areaTolerance(double area);

// The area two closed outlines share (0 when either has fewer than 3
// distinct vertices); -1 when either outline crosses itself.
double commonArea(const geom::PointList& a, const geom::PointList& b);

struct OverlapFindings {
  std::vector<size_t> overlapped;  // each outline once, in the order recorded
  std::vector<size_t> outlines;    // outlines to draw, in order
  std::vector<size_t> unchecked;   // outlines that cross themselves
  bool stopped = false;            // a break ended the scan
};
// Outlines sharing more than areaTolerance of the smaller one's area.
OverlapFindings findOverlaps(const std::vector<geom::PointList>& outlines, const PairCandidates& pairs,
                             const ScanStep& step = {});

struct DuplicateFindings {
  std::vector<size_t> references;  // outlines that others repeat
  std::vector<size_t> duplicates;  // the repeats
  std::vector<size_t> outlines;    // outlines to draw, in order
  std::vector<size_t> unchecked;   // outlines that cross themselves
  bool stopped = false;
};
// For each outline i not yet a reference or a duplicate: every later
// outline j of equal area that covers all of i is a duplicate of i.
DuplicateFindings findDuplicates(const std::vector<geom::PointList>& outlines, const PairCandidates& pairs,
                                 const ScanStep& step = {});

struct ContourLine {
  geom::PointList path;
  bool closed = false;
  double elevation = 0.0;
};
struct ContourFindings {
  std::vector<size_t> crossing;  // each line once, in the order recorded
  bool stopped = false;
};
// Pairs of lines whose elevations differ by more than 1e-10 and that meet.
ContourFindings findCrossingContours(const std::vector<ContourLine>& lines, const PairCandidates& pairs,
                                     const ScanStep& step = {});

}  // namespace cleanup
