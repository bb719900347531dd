/*
 * Grid arithmetic for roof defects and the final index. An area defect is boxed in the grid's own
 * rotated frame. Each cell of the box is tested for overlap with the polygon and given the defect
 * value. A line defect scans the cells under the curve's grown box and gives each cell centre
 * within reach a full or decayed value. CombineFactor folds factor grids into a running result in
 * catalogue order, and ComputeRfri drives it over copies of twelve grids.
 */
#include "rfri/defect_rules.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "geom/polyline.h"
#include "rfri/factor_catalogue.h"

namespace rfri {

namespace {

// Rotates p about centre by the angle whose cosine and sine are c and s; passing -s turns by the
// opposite angle.
geom::Point2d rotateAbout(geom::Point2d p, geom::Point2d centre, double c, double s) {
  const double x = p.x - centre.x, y = p.y - centre.y;
  return {centre.x + c * x - s * y, centre.y + s * x + c * y};
}

struct IndexBox {
  int i0, i1, j0, j1;
};

// The closed index box of the cells holding the points (clamped to the grid).
IndexBox indexBoxOf(const grid::myGrid& g, std::initializer_list<geom::Point2d> corners) {
  // The bounds start inverted (i0 = CountX, i1 = -1), so the first corner sets all four of them.
  IndexBox b{g.CountX(), -1, g.CountY(), -1};
  for (const geom::Point2d& p : corners) {
    int i = 0, j = 0;
    g.CellFromPointClamped(p, i, j);
    b.i0 = std::min(b.i0, i), b.i1 = std::max(b.i1, i);
    b.j0 = std::min(b.j0, j), b.j1 = std::max(b.j1, j);
  }
  return b;
}

}  // namespace

geom::PointList AreaDefectBox(const grid::myGrid& g, const geom::PointList& polygon) {
  if (polygon.empty()) return {};
  const geom::Point2d o = g.NodePoint(0, 0);
  const double r = g.Rotation(), c = std::cos(r), s = std::sin(r);
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool first = true;
  for (const geom::Point2d& p : polygon) {
    // Turning by minus the grid rotation about node (0,0) puts the point in the grid's
    // axis-aligned frame, where plain min and max give the box.
    const geom::Point2d q = rotateAbout(p, o, c, -s);
    if (first) {
      x0 = x1 = q.x, y0 = y1 = q.y;
      first = false;
    }
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  // The corners come back as low-low, high-low, high-high, low-high, turned by the grid rotation
  // back into the drawing; index 0 and 2 are opposite corners.
  return {rotateAbout({x0, y0}, o, c, s), rotateAbout({x1, y0}, o, c, s), rotateAbout({x1, y1}, o, c, s),
          rotateAbout({x0, y1}, o, c, s)};
}

int ApplyAreaDefect(grid::myGrid& g, const geom::PointList& polygon, double value, bool overwrite) {
  if (polygon.size() < 3 || !g.IsDefined()) return 0;
  const geom::PointList box = AreaDefectBox(g, polygon);
  // The box's lowest and highest corners in the grid's frame.
  const IndexBox b = indexBoxOf(g, {box[0], box[2]});
  int set = 0;
  geom::PointList cell(4);
  for (int i = b.i0; i <= b.i1; ++i)
    for (int j = b.j0; j <= b.j1; ++j) {
      cell = {g.NodePoint(i, j), g.NodePoint(i + 1, j), g.NodePoint(i + 1, j + 1), g.NodePoint(i, j + 1)};
      // A cell inside the box that the polygon covers by less than kMinCoveredArea is left
      // untouched.
      if (geom::OverlapArea(cell, polygon) < kMinCoveredArea) continue;
      double v = 0.0;
      g.GetValue(i, j, v);
      // Without overwrite a cell can only rise: a cell holding 3 keeps 3 against a defect of 2,
      // but takes 4.
      if (overwrite || v < value) {
        g.SetValue(i, j, value);
        ++set;
      }
    }
  return set;
}

int ApplyLineDefect(grid::myGrid& g, const geom::PointList& curve, double distance, double value, bool decay) {
  // Writing !(distance >= 0.0) also rejects a NaN distance, which a plain distance < 0 test would
  // let through.
  if (curve.empty() || !g.IsDefined() || !(distance >= 0.0)) return 0;
  geom::Point2d lo = curve.front(), hi = curve.front();
  for (const geom::Point2d& p : curve) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // The curve's box is grown by the influence distance on every side, so cells reached near the
  // ends or sides are scanned.
  lo = {lo.x - distance, lo.y - distance};
  hi = {hi.x + distance, hi.y + distance};
  // All four corners: on a rotated grid two of them do not bound the cells.
  const IndexBox b = indexBoxOf(g, {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
  int set = 0;
  for (int i = b.i0; i <= b.i1; ++i)
    for (int j = b.j0; j <= b.j1; ++j) {
      geom::Point3d centre;
      // Cells whose centre CellCentre cannot give are skipped.
      if (!g.CellCentre(i, j, centre)) continue;
      const auto near = geom::closestPointOnPath(centre.xy(), std::span<const geom::Point2d>(curve), false);
      if (!near || near->distance > distance) continue;
      // A zero distance reaches only the curve itself, at full value.
      const double v = decay && distance > 0.0 ? value * (distance - near->distance) / distance : value;
      double current = 0.0;
      g.GetValue(i, j, current);
      // Line defects only raise cells, never lower them, whatever value decay gives.
      if (current < v) {
        g.SetValue(i, j, v);
        ++set;
      }
    }
  return set;
}

void CombineFactor(grid::myGrid& result, int k, grid::myGrid& factor) {
  const RfriFactor& f = Factor(k);
  // Factor 0 replaces result outright, dropping what it held before, so it must be combined first.
  if (k == 0) {
    result = factor;
    return;
  }
  if (f.isAdjustment()) {
    // In the catalogue the adjustments are factors 10 and 11. The weighted ratings are therefore
    // multiplied by 1.11 once, just before factor 10 is added.
    if (k == kFactorCount - 2) result.Multiply(kRatingScale);  // the ratings are complete
    result.AddGrid(factor);
    return;
  }
  // A weight other than 1 scales `factor` in place, which is why ComputeRfri passes a copy.
  if (f.weight != 1.0) factor.Multiply(f.weight);
  result.AddGrid(factor);
}

grid::myGrid ComputeRfri(std::span<const grid::myGrid, 12> factors) {
  grid::myGrid result;
  for (int k = 0; k < kFactorCount; ++k) {
    // Each input is copied first because CombineFactor may scale its argument; the span's grids
    // stay unchanged.
    grid::myGrid working = factors[static_cast<size_t>(k)];
    CombineFactor(result, k, working);
  }
  return result;
}

}  // namespace rfri
