// The cell values of the two line-influence grids, apart from any dialog:
//
//  - linear geological features (faults, clay veins, channels): a cell
//    whose centre lies within the influence distance D of a feature gets
//    (D - d) * 100 / D, d being the plan distance to the feature (100 on
//    it, 0 at D); without accumulation a cell keeps the largest value any
//    feature gives it, with accumulation it adds every feature's value, up
//    to 100;
//  - entries under the maximum horizontal stress: a cell whose centre lies
//    within half an entry width of an entry segment gets the segment's
//    effect 100 * sin(angle between the segment and the stress), the
//    largest over every segment reaching it.
//
// Distances are to segments (the closest point anywhere along them), in
// plan. Each segment visits only the cells whose centres can lie within
// reach of it (its own box grown by the reach, in the grid's own axes), so
// the work follows the area the lines cover, not the whole grid once per
// vertex. The ...ByScan functions are the straightforward versions, every
// cell against every segment, kept as the reference the fast ones must
// match value for value.
#pragma once

#include <functional>
#include <vector>

#include "geom/point.h"
#include "grid/my_grid.h"

namespace gridding {

// The centre of cell (i, j) in plan, as both versions compute it.
geom::Point2d cellCentre2d(const grid::myGrid& g, int i, int j);

// The plan distance from `c` to the segment a-b (to a when they coincide).
double segmentDistance(geom::Point2d c, geom::Point2d a, geom::Point2d b);

// The vertices without repeats: a vertex equal to the one before it (within
// 1e-10 in x and y) is dropped, as are vertices that are no finite numbers.
// A line with fewer than two vertices left has no length to grid.
geom::PointList distinctVertices(const geom::PointList& vertices);

// The range of cells (i0..i1, j0..j1) whose centres may lie within `reach`
// of the segment a-b: the segment's box in the grid's own axes (so a
// rotated grid is covered as tightly as an upright one), grown by the reach
// and a cell for rounding; empty (i0 > i1 or j0 > j1) when no cell of the
// grid can be that near.
struct CellRange {
  int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
  bool empty() const { return i0 > i1 || j0 > j1; }
};
CellRange cellsNear(const grid::myGrid& g, geom::Point2d a, geom::Point2d b, double reach);

// Feature influence, one feature after another, over a defined grid whose
// cells hold what earlier features gave (0 at the start).
class FeatureInfluence {
 public:
  // REQUIRES: distance > 0 and finite; the grid outlives this object.
  FeatureInfluence(grid::myGrid& g, double distance, bool accumulate);
  // Adds one feature through its vertices in order (a closed feature with
  // its first vertex again at the end). One vertex counts as a point; none
  // changes nothing. `stop`, when given, is asked after every segment (a
  // long feature over a large grid takes a while): when it answers true the
  // feature is left part done and add answers false.
  bool add(const geom::PointList& vertices, const std::function<bool()>& stop = {});

 private:
  grid::myGrid& grid_;
  double distance_;
  bool accumulate_;
  // Accumulation: the feature's nearest distance for each cell it reaches
  // (valid where stamp_ holds the feature's number), and those cells.
  std::vector<double> nearest_;
  std::vector<int> stamp_;
  std::vector<int> touched_;
  int feature_ = 0;
};

// The reference: every cell of the grid against every segment of each
// feature. Same contract as FeatureInfluence::add over all `features`.
void featureInfluenceByScan(grid::myGrid& g, const std::vector<geom::PointList>& features, double distance,
                            bool accumulate);

// The direction of the segment a-b against the X axis, radians in
// [0, 2*pi) (the host's acutAngle).
double segmentAngle(geom::Point2d a, geom::Point2d b);
// An orientation folded into [0, pi]: angles above pi lose pi (a line at
// 200 degrees runs as one at 20).
double foldAngle(double a);
// The effect of the stress at orientation `theta` (radians, [0, pi]) on an
// entry in the direction `a` (radians, [0, 2*pi)): 100 * sin of the angle
// between them, 0 for an entry along the stress, 100 for one across it.
double entryEffect(double a, double theta);

// Gives the effect to every cell within `halfWidth` of the segment a-b
// whose value is below it.
void addEntrySegment(grid::myGrid& g, geom::Point2d a, geom::Point2d b, double halfWidth, double effect);

// The reference: every cell against every segment of every line (vertices
// as given, fewer than two: skipped), the effects of entryEffect.
void entryEffectByScan(grid::myGrid& g, const std::vector<geom::PointList>& lines, double halfWidth, double theta);

}  // namespace gridding
