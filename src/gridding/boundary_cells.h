// The mechanics shared by the area-factor and seam-grid pages: closed
// boundaries (pillar outlines, gob polygons, zones) laid over a grid.
//
//  - which boundaries touch the grid at all (overlap area with the grid
//    outline above 1e-10);
//  - each boundary's box of cells: its vertices' bounding box in the grid's
//    own frame, the cells under the box's low and high corners (clamped onto
//    the grid); a box one column or one row wide contributes nothing;
//  - the two cell tests over that box: the cell centre inside the boundary
//    (a centre on the outline counts), or the area of the cell the boundary
//    covers, exactly, by clipping the boundary against the cell square;
//  - the overlap check between boundaries (b against the convex hull of a,
//    a before b), through an R-tree of boxes so that only pairs whose boxes
//    meet are clipped; the plain all-pairs loop stays as the reference;
//  - the cell editor of both pages: one marker per cell, points picked one
//    by one change their cell's state.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "geom/point.h"
#include "geom/polygon.h"
#include "grid/my_grid.h"
#include "host/session.h"

namespace gridding {

using Outline = geom::PointList;

// The two ways a boundary claims a cell (the pages' "Algorithm" radio).
enum CellTest { kMiddlePoint = 0, kAreaBased = 1 };

// The value a cell must reach to count as covered: 0.5 for the middle-point
// test, dX * dY * percent / 100 (an area) for the area test.
double coverThreshold(const grid::myGrid& g, int algorithm, int minAreaPercent);

// The overlap area of `outline` with the grid's outline.
double overlapWithGrid(const grid::myGrid& g, const Outline& outline);
// The positions of the outlines whose overlap with the grid exceeds 1e-10,
// in their order. Outlines whose box misses the grid's are dropped without
// clipping.
std::vector<size_t> outlinesOnGrid(const grid::myGrid& g, const std::vector<Outline>& outlines);

// The cells a boundary may touch: i0..i1, j0..j1 inclusive, and the box's
// four corners in world coordinates (for drawing it).
struct CellBox {
  int i0 = 0, j0 = 0, i1 = -1, j1 = -1;
  // Whether the box reaches past the grid's edge along X / Y.
  bool pastX = false, pastY = false;
  geom::PointList corners;
  // A box within one column or one row of cells contributes nothing. A box
  // that only looks so because the grid's edge cuts it (a pillar across the
  // last column) still counts.
  bool usable() const { return (i0 < i1 || pastX) && (j0 < j1 || pastY); }
};
// REQUIRES: g is defined; outline has at least one point.
CellBox boundaryCellBox(const grid::myGrid& g, const Outline& outline);

// Middle-point pass: every cell of the box whose value `eligible` accepts and
// whose centre lies inside `outline` (on the outline counts) gets `value`.
void middlePointPass(grid::myGrid& g, const Outline& outline, const CellBox& box,
                     const std::function<bool(double)>& eligible, double value);
// Area pass: every cell of the box whose value `eligible` accepts gets
// `sign` times the area of the cell that `outline` covers added.
void areaPass(grid::myGrid& g, const Outline& outline, const CellBox& box, const std::function<bool(double)>& eligible,
              double sign);

// What a pass over the boundaries reports as it goes: the boundary it is at
// (progress), each usable box (drawn as a temporary outline), and whether
// to stop early (the break key; the cells done so far stay).
struct PassHooks {
  std::function<void(size_t)> progress;
  std::function<void(const CellBox&)> box;
  std::function<bool()> stop;
};

// Hooks that move the progress meter, draw each box in colour 6 and stop
// at the break key ("\nUser interrupted!!").
PassHooks drawingHooks();

// The area-factor grid: every cell set to 0; each boundary in turn adds to
// the cells of its box still below `threshold` (1.0 for a centre inside, or
// the area covered); then each cell below the threshold takes `outside`,
// every other `inside`.
void buildAreaCells(grid::myGrid& g, const std::vector<Outline>& boundaries, int algorithm, double threshold,
                    double inside, double outside, const PassHooks& hooks = {});

// The seam grid in two passes. The pillar pass sets every cell to 0, then
// marks pillars (1.0): a centre inside (value <= threshold), or the area
// covered summed until it reaches the threshold, after which each cell is
// 1.0 or 0. The gob pass marks gob (-1.0) in cells that are not pillar: a
// centre inside (value exactly 0), or the area covered subtracted; then
// (area test, with any gob) a cell at or below -threshold is gob and other
// negative cells entries. Pillars take precedence.
void seamPillarPass(grid::myGrid& g, const std::vector<Outline>& pillars, int algorithm, double threshold,
                    const PassHooks& hooks = {});
void seamGobPass(grid::myGrid& g, const std::vector<Outline>& gobs, int algorithm, double threshold,
                 const PassHooks& hooks = {});

// Pairs of outlines (a before b) whose overlap area, b clipped by the convex
// hull of a, exceeds `threshold`. Ordered by a, then b.
struct OverlapPair {
  size_t a = 0, b = 0;
  double area = 0;
  friend bool operator==(const OverlapPair&, const OverlapPair&) = default;
};
// Through an R-tree of the outlines' boxes: only pairs whose boxes meet are
// clipped.
std::vector<OverlapPair> overlappingPairs(const std::vector<Outline>& outlines, double threshold);
// Every pair clipped: the reference the indexed check is tested against.
std::vector<OverlapPair> overlappingPairsPlain(const std::vector<Outline>& outlines, double threshold);

// The cell editor of both pages. Every cell gets a marker polyline (its four
// corners closed back to the first, then the corners shrunk to 0.8 about
// its centre) coloured by `colourOf(value)`. Each point picked at `prompt`
// changes its cell through `next` (the new value and its state's name,
// printed as "\nCell(%d,%d) is change to %s!" with one-based cell numbers) and recolours the marker; a point outside
// the grid prints "\nSorry,this point (%f,%f) is outside the grid!". Stops
// when the person gives no point; the markers are erased. Answers whether
// any cell changed.
struct CellChange {
  double value = 0;
  const char* state = "";  // "opening", "pillar", "gob"
};
bool editCellsByPicking(grid::myGrid& g, const std::string& prompt, const std::function<int(double)>& colourOf,
                        const std::function<CellChange(double)>& next);

// The closed boundaries a build reads from the layers (comma-separated):
// every LWPOLYLINE and POLYLINE, with its vertices.
struct BoundarySet {
  std::vector<host::ObjectId> ids;
  std::vector<Outline> outlines;
  size_t size() const { return ids.size(); }
  // Keeps only the members at `keep` (ascending).
  void keepOnly(const std::vector<size_t>& keep);
};
BoundarySet collectBoundaries(const std::string& layers);

// Notes on boundaries that cannot be counted as drawn: fewer than three
// vertices, no area, an outline that crosses itself, or one left open. One line each
// ("\n..."), empty when all are sound.
std::string boundaryNotes(const BoundarySet& set, const char* what);

}  // namespace gridding
