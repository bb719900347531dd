#include "gridding/linear_influence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace gridding {

namespace {

// Plan distances compared against a reach: a squared distance above this
// bound is surely beyond it, so the square root is only taken near it.
double squaredBound(double reach) { return reach * reach * (1.0 + 1e-9) + 1e-300; }

// The index range [lo, hi] of cells along one axis whose centres (at index
// + 0.5) lie within [from, to] (in cells), clamped to 0..count-1.
void axisRange(double from, double to, int count, int& lo, int& hi) {
  const double first = std::ceil(from - 0.5) - 1.0, last = std::floor(to - 0.5) + 1.0;
  if (!(first <= last) || last < 0.0 || first > count - 1.0) {
    lo = 0;
    hi = -1;
    return;
  }
  lo = static_cast<int>(std::max(first, 0.0));
  hi = static_cast<int>(std::min(last, count - 1.0));
}

// The squared plan distance from c to the segment from a along ab (len2 =
// its squared length): the one computation both versions share, so that
// they agree to the last bit.
inline double squaredDistance(geom::Point2d c, geom::Point2d a, geom::Point2d ab, double len2) {
  double t = len2 > 0.0 ? ((c.x - a.x) * ab.x + (c.y - a.y) * ab.y) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = c.x - (a.x + t * ab.x), dy = c.y - (a.y + t * ab.y);
  return dx * dx + dy * dy;
}

// Calls f(i, j, d) for every cell of the range whose centre lies within
// `reach` of the segment a-b, d being that distance.
template <typename F>
void forCellsNearSegment(const grid::myGrid& g, geom::Point2d a, geom::Point2d b, double reach, F&& f) {
  const CellRange r = cellsNear(g, a, b, reach);
  if (r.empty()) return;
  const double bound = squaredBound(reach);
  const geom::Point2d ab{b.x - a.x, b.y - a.y};
  const double len2 = ab.x * ab.x + ab.y * ab.y;
  for (int i = r.i0; i <= r.i1; ++i) {
    for (int j = r.j0; j <= r.j1; ++j) {
      const double d2 = squaredDistance(cellCentre2d(g, i, j), a, ab, len2);
      if (d2 > bound) continue;
      const double d = std::sqrt(d2);
      if (d <= reach) f(i, j, d);
    }
  }
}

// The influence value at distance d (<= D) of a feature.
double influence(double d, double D) { return (D - d) * 100.0 / D; }

void applyInfluence(grid::myGrid& g, int i, int j, double v, bool accumulate) {
  const double current = g.Value(i, j);
  if (accumulate)
    g.SetValue(i, j, std::min(current + v, 100.0));
  else if (v > current)
    g.SetValue(i, j, v);
}

}  // namespace

geom::Point2d cellCentre2d(const grid::myGrid& g, int i, int j) {
  const geom::Point3d o = g.Origin(), sx = g.StepX(), sy = g.StepY();
  const double fi = i + 0.5, fj = j + 0.5;
  return {o.x + fi * sx.x + fj * sy.x, o.y + fi * sx.y + fj * sy.y};
}

double segmentDistance(geom::Point2d c, geom::Point2d a, geom::Point2d b) {
  const geom::Point2d ab{b.x - a.x, b.y - a.y};
  return std::sqrt(squaredDistance(c, a, ab, ab.x * ab.x + ab.y * ab.y));
}

geom::PointList distinctVertices(const geom::PointList& vertices) {
  geom::PointList out;
  out.reserve(vertices.size());
  for (const geom::Point2d& p : vertices) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && std::fabs(p.x - out.back().x) <= geom::kZero && std::fabs(p.y - out.back().y) <= geom::kZero)
      continue;
    out.push_back(p);
  }
  return out;
}

CellRange cellsNear(const grid::myGrid& g, geom::Point2d a, geom::Point2d b, double reach) {
  CellRange r;
  if (!g.IsDefined()) return r;
  const geom::Point3d o = g.Origin(), sx = g.StepX(), sy = g.StepY();
  const double sx2 = sx.x * sx.x + sx.y * sx.y, sy2 = sy.x * sy.x + sy.y * sy.y;
  // Position along each axis in cells: origin 0, cell i's centre at i + 0.5.
  auto along = [&](geom::Point2d p, const geom::Point3d& s, double s2) {
    return ((p.x - o.x) * s.x + (p.y - o.y) * s.y) / s2;
  };
  const double ia = along(a, sx, sx2), ib = along(b, sx, sx2);
  const double ja = along(a, sy, sy2), jb = along(b, sy, sy2);
  const double ri = reach / g.CellWidthX(), rj = reach / g.CellWidthY();
  axisRange(std::min(ia, ib) - ri, std::max(ia, ib) + ri, g.CountX(), r.i0, r.i1);
  axisRange(std::min(ja, jb) - rj, std::max(ja, jb) + rj, g.CountY(), r.j0, r.j1);
  return r;
}

// ---- Features ----

FeatureInfluence::FeatureInfluence(grid::myGrid& g, double distance, bool accumulate)
    : grid_(g), distance_(distance), accumulate_(accumulate) {
  if (accumulate_) {
    const size_t cells = static_cast<size_t>(std::max(g.CountX(), 0)) * static_cast<size_t>(std::max(g.CountY(), 0));
    nearest_.assign(cells, 0.0);
    stamp_.assign(cells, 0);
  }
}

bool FeatureInfluence::add(const geom::PointList& vertices, const std::function<bool()>& stop) {
  if (vertices.empty() || !grid_.IsDefined()) return true;
  const double D = distance_;
  const size_t segments = vertices.size() == 1 ? 1 : vertices.size() - 1;
  if (!accumulate_) {
    // The largest value over the segments is the value of the nearest one.
    for (size_t s = 0; s < segments; ++s) {
      forCellsNearSegment(grid_, vertices[s], vertices[std::min(s + 1, vertices.size() - 1)], D,
                          [&](int i, int j, double d) { applyInfluence(grid_, i, j, influence(d, D), false); });
      if (stop && stop()) return false;
    }
    return true;
  }
  // Accumulation adds the feature's value once per cell: its nearest
  // distance over all segments first, then the sum.
  ++feature_;
  touched_.clear();
  const int nY = grid_.CountY();
  for (size_t s = 0; s < segments; ++s) {
    forCellsNearSegment(grid_, vertices[s], vertices[std::min(s + 1, vertices.size() - 1)], D,
                        [&](int i, int j, double d) {
                          const int k = i * nY + j;
                          if (stamp_[k] != feature_) {
                            stamp_[k] = feature_;
                            nearest_[k] = d;
                            touched_.push_back(k);
                          } else if (d < nearest_[k]) {
                            nearest_[k] = d;
                          }
                        });
    if (stop && stop()) return false;
  }
  for (int k : touched_) applyInfluence(grid_, k / nY, k % nY, influence(nearest_[k], D), true);
  return true;
}

void featureInfluenceByScan(grid::myGrid& g, const std::vector<geom::PointList>& features, double D,
                            bool accumulate) {
  for (const geom::PointList& v : features) {
    if (v.empty()) continue;
    for (int i = 0; i < g.CountX(); ++i) {
      for (int j = 0; j < g.CountY(); ++j) {
        const geom::Point2d c = cellCentre2d(g, i, j);
        double d = std::numeric_limits<double>::infinity();
        if (v.size() == 1) d = segmentDistance(c, v[0], v[0]);
        for (size_t s = 0; s + 1 < v.size(); ++s) d = std::min(d, segmentDistance(c, v[s], v[s + 1]));
        if (d <= D) applyInfluence(g, i, j, influence(d, D), accumulate);
      }
    }
  }
}

// ---- Entries under the horizontal stress ----

double segmentAngle(geom::Point2d a, geom::Point2d b) {
  double angle = std::atan2(b.y - a.y, b.x - a.x);
  if (angle < 0.0) angle += 2 * std::numbers::pi;
  return angle;
}

double foldAngle(double a) { return a > std::numbers::pi ? a - std::numbers::pi : a; }

double entryEffect(double a, double theta) {
  double delta = std::fabs(foldAngle(a) - theta);
  if (delta > std::numbers::pi / 2) delta = std::numbers::pi - delta;
  return 100.0 * std::sin(delta);
}

void addEntrySegment(grid::myGrid& g, geom::Point2d a, geom::Point2d b, double halfWidth, double effect) {
  forCellsNearSegment(g, a, b, halfWidth, [&](int i, int j, double) {
    if (g.Value(i, j) < effect) g.SetValue(i, j, effect);
  });
}

void entryEffectByScan(grid::myGrid& g, const std::vector<geom::PointList>& lines, double halfWidth, double theta) {
  for (const geom::PointList& v : lines) {
    for (size_t s = 0; s + 1 < v.size(); ++s) {
      const double effect = entryEffect(segmentAngle(v[s], v[s + 1]), theta);
      for (int i = 0; i < g.CountX(); ++i)
        for (int j = 0; j < g.CountY(); ++j)
          if (segmentDistance(cellCentre2d(g, i, j), v[s], v[s + 1]) <= halfWidth && g.Value(i, j) < effect)
            g.SetValue(i, j, effect);
    }
  }
}

}  // namespace gridding
