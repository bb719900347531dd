// The per-cell work of gridding from contour lines: which contours are near
// a cell centre, the closest point of each, and the value interpolated
// between the nearest contour and its partner across the centre.
//
// Search (for one cell centre c, cell width dX, nX cells along X):
//   h = dX; repeat: the contours crossing the square of half-size h around c
//   (drawing axes) are selected, m = their number, h += dX; when h exceeds
//   nX * dX the search stops (too few when m < 4); it goes on while m < 4.
//   Each selected contour, in selection order, gives its closest point to c
//   (a 3-D polyline through its vertices, c taken at the cell's value).
// A contour crosses the square when any vertex lies in it (edges included)
// or any of its straight segments meets it.
//
// Two searches give the same contours, order and points:
//   searchByScan   the plain procedure: every contour, every segment, for
//                  every window and every closest point (the reference);
//   ContourIndex   an R-tree of all segments for the windows and one R-tree
//                  of segment boxes per contour for the closest points, so
//                  the work per cell follows the contours near it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "geom/point.h"

namespace gridding {

// The contours, in selection order: the vertices of each, x, y and z.
using ContourList = std::vector<geom::Point3dList>;

// The contour vertices the gridding can use: vertices with a coordinate
// that is not a finite number are dropped (a contour may end up empty, and
// then crosses no window).
geom::Point3dList usableVertices(const geom::Point3dList& vertices);

// What the search found for one cell: the closest point on each selected
// contour, in selection order; `tooFew` when fewer than four contours cross
// the largest window (points then empty).
struct CellContours {
  bool tooFew = false;
  std::vector<geom::Point3d> points;
};

// Whether the segment ab (a == b: the point a) meets the closed square
// [lo, hi].
bool segmentMeetsBox(geom::Point2d a, geom::Point2d b, geom::Point2d lo, geom::Point2d hi);
// The point of segment ab (a == b: a) nearest to p in 3-D.
geom::Point3d closestOnSegment(geom::Point3d a, geom::Point3d b, geom::Point3d p);

// The reference: scans every contour.
CellContours searchByScan(const ContourList& contours, geom::Point3d centre, double dX, int nX);

class ContourIndex {
 public:
  // REQUIRES: `contours` outlives the index and does not change.
  explicit ContourIndex(const ContourList& contours);
  ~ContourIndex();
  ContourIndex(const ContourIndex&) = delete;
  ContourIndex& operator=(const ContourIndex&) = delete;

  // As searchByScan, through the indexes.
  CellContours search(geom::Point3d centre, double dX, int nX) const;

 private:
  struct Trees;
  const ContourList& contours_;
  std::unique_ptr<Trees> trees_;
};

// The cell value from the contour points of one cell (at least two): they
// are ordered by plan distance from c; the nearest, P0, is paired with the
// first other point seen from c at an angle of at least 90 degrees from it
// (across the centre), else the first higher by more than 1e-10, else the
// second nearest; the value lies on the line through the pair, at P0's
// distance from c: towards the partner when it is across the centre,
// away from it otherwise. A centre (or partner) within 1e-10 of P0 takes
// P0's z. Nothing when the result is not a finite number.
std::optional<double> contourCellValue(std::vector<geom::Point3d> points, geom::Point3d centre);

}  // namespace gridding
