#include "gridding/contour_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace gridding {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using geom::Point2d;
using geom::Point3d;

namespace {

// At least this many contours must cross a cell's window.
constexpr size_t kContoursNeeded = 4;
// Contours with fewer segments are scanned for their closest point.
constexpr size_t kScanSegments = 32;

bool finite(const Point3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double planeDistance(const Point3d& a, const Point3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double squaredDistance(const Point3d& a, const Point3d& b) {
  const Point3d d = a - b;
  return geom::dot(d, d);
}

// Number of segments of a contour of n vertices (one vertex: a point).
size_t segmentCount(size_t n) { return n <= 1 ? n : n - 1; }
Point3d segmentEnd(const geom::Point3dList& v, size_t s) { return v[std::min(s + 1, v.size() - 1)]; }

bool crossesWindow(const geom::Point3dList& v, Point2d lo, Point2d hi) {
  for (size_t s = 0; s < segmentCount(v.size()); ++s)
    if (segmentMeetsBox(v[s].xy(), segmentEnd(v, s).xy(), lo, hi)) return true;
  return false;
}

// The closest point of segment s, and its squared distance from p.
std::pair<Point3d, double> segmentClosest(const geom::Point3dList& v, size_t s, const Point3d& p) {
  const Point3d q = closestOnSegment(v[s], segmentEnd(v, s), p);
  return {q, squaredDistance(q, p)};
}

// The closest point of a whole contour: the first segment (in vertex order)
// at the least distance.
Point3d closestByScan(const geom::Point3dList& v, const Point3d& p) {
  Point3d best = v.front();
  double bestD = std::numeric_limits<double>::infinity();
  for (size_t s = 0; s < segmentCount(v.size()); ++s) {
    const auto [q, d] = segmentClosest(v, s, p);
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

// The window search shared by both paths: `select(lo, hi, out)` lists the
// contours crossing the window in selection order. False when too few.
template <class Select>
bool windowSearch(Select&& select, Point2d c, double dX, int nX, std::vector<uint32_t>& selected) {
  const double limit = nX * dX;
  double h = dX;
  for (;;) {
    selected.clear();
    select(Point2d{c.x - h, c.y - h}, Point2d{c.x + h, c.y + h}, selected);
    const size_t m = selected.size();
    h += dX;
    if (h > limit) return m >= kContoursNeeded;
    if (m >= kContoursNeeded) return true;
  }
}

// The angle between the plan vectors a - c and b - c, 0 to pi (0 when
// either is null).
double angleAt(const Point3d& c, const Point3d& a, const Point3d& b) {
  const Point2d u = a.xy() - c.xy(), w = b.xy() - c.xy();
  return std::atan2(std::fabs(geom::cross(u, w)), geom::dot(u, w));
}

}  // namespace

geom::Point3dList usableVertices(const geom::Point3dList& vertices) {
  geom::Point3dList out;
  out.reserve(vertices.size());
  for (const Point3d& p : vertices)
    if (finite(p)) out.push_back(p);
  return out;
}

bool segmentMeetsBox(Point2d a, Point2d b, Point2d lo, Point2d hi) {
  if (std::max(a.x, b.x) < lo.x || std::min(a.x, b.x) > hi.x || std::max(a.y, b.y) < lo.y || std::min(a.y, b.y) > hi.y)
    return false;
  // The boxes overlap: the segment meets the square unless its line leaves
  // every corner strictly on one side.
  const Point2d d = b - a;
  int below = 0, above = 0;
  for (const Point2d corner : {lo, Point2d{hi.x, lo.y}, hi, Point2d{lo.x, hi.y}}) {
    const double side = geom::cross(d, corner - a);
    if (side < 0)
      ++below;
    else if (side > 0)
      ++above;
    else
      return true;
  }
  return below != 4 && above != 4;
}

Point3d closestOnSegment(Point3d a, Point3d b, Point3d p) {
  const Point3d ab = b - a;
  const double len2 = geom::dot(ab, ab);
  if (!(len2 > 0.0)) return a;
  const double t = std::clamp(geom::dot(p - a, ab) / len2, 0.0, 1.0);
  return a + ab * t;
}

CellContours searchByScan(const ContourList& contours, Point3d centre, double dX, int nX) {
  CellContours found;
  std::vector<uint32_t> selected;
  auto select = [&](Point2d lo, Point2d hi, std::vector<uint32_t>& out) {
    for (size_t k = 0; k < contours.size(); ++k)
      if (crossesWindow(contours[k], lo, hi)) out.push_back(static_cast<uint32_t>(k));
  };
  if (!windowSearch(select, centre.xy(), dX, nX, selected)) {
    found.tooFew = true;
    return found;
  }
  for (uint32_t k : selected) found.points.push_back(closestByScan(contours[k], centre));
  return found;
}

// ---- The indexed search ----

using BPoint2 = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox2 = bg::model::box<BPoint2>;
using BPoint3 = bg::model::point<double, 3, bg::cs::cartesian>;
using BBox3 = bg::model::box<BPoint3>;
using Segment2 = std::pair<BBox2, uint32_t>;  // plan box, global segment number
using Segment3 = std::pair<BBox3, uint32_t>;  // box, segment number in its contour

struct ContourIndex::Trees {
  bgi::rtree<Segment2, bgi::rstar<16>> windows;
  std::vector<uint32_t> segmentContour;  // global segment number -> contour
  std::vector<uint32_t> firstSegment;    // contour -> its first global segment number
  size_t usable = 0;                     // contours with at least one vertex
  std::vector<std::unique_ptr<bgi::rtree<Segment3, bgi::rstar<16>>>> closest;  // null: scanned
};

ContourIndex::ContourIndex(const ContourList& contours) : contours_(contours), trees_(std::make_unique<Trees>()) {
  std::vector<Segment2> all;
  for (size_t k = 0; k < contours.size(); ++k) {
    const geom::Point3dList& v = contours[k];
    if (!v.empty()) ++trees_->usable;
    trees_->firstSegment.push_back(static_cast<uint32_t>(trees_->segmentContour.size()));
    std::vector<Segment3> own;
    for (size_t s = 0; s < segmentCount(v.size()); ++s) {
      const Point3d a = v[s], b = segmentEnd(v, s);
      const auto global = static_cast<uint32_t>(trees_->segmentContour.size());
      trees_->segmentContour.push_back(static_cast<uint32_t>(k));
      all.emplace_back(
          BBox2(BPoint2(std::min(a.x, b.x), std::min(a.y, b.y)), BPoint2(std::max(a.x, b.x), std::max(a.y, b.y))),
          global);
      own.emplace_back(BBox3(BPoint3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                             BPoint3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z))),
                       static_cast<uint32_t>(s));
    }
    trees_->closest.push_back(own.size() > kScanSegments
                                  ? std::make_unique<bgi::rtree<Segment3, bgi::rstar<16>>>(own.begin(), own.end())
                                  : nullptr);
  }
  trees_->windows = bgi::rtree<Segment2, bgi::rstar<16>>(all.begin(), all.end());
}

ContourIndex::~ContourIndex() = default;

namespace {

// The squared distance from p to the box (0 inside it).
double squaredDistanceToBox(const BBox3& box, const Point3d& p) {
  auto axis = [](double v, double lo, double hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0); };
  const double dx = axis(p.x, bg::get<bg::min_corner, 0>(box), bg::get<bg::max_corner, 0>(box));
  const double dy = axis(p.y, bg::get<bg::min_corner, 1>(box), bg::get<bg::max_corner, 1>(box));
  const double dz = axis(p.z, bg::get<bg::min_corner, 2>(box), bg::get<bg::max_corner, 2>(box));
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

CellContours ContourIndex::search(Point3d centre, double dX, int nX) const {
  CellContours found;
  const Trees& t = *trees_;
  // With fewer than four contours no window can hold four: no need to grow
  // one to the limit for every cell.
  if (t.usable < kContoursNeeded) {
    found.tooFew = true;
    return found;
  }
  std::vector<uint32_t> selected;
  std::vector<uint8_t> taken(contours_.size(), 0);
  auto select = [&](Point2d lo, Point2d hi, std::vector<uint32_t>& out) {
    const BBox2 window(BPoint2(lo.x, lo.y), BPoint2(hi.x, hi.y));
    t.windows.query(bgi::intersects(window), boost::make_function_output_iterator([&](const Segment2& hit) {
                      const uint32_t k = t.segmentContour[hit.second];
                      if (taken[k]) return;
                      const geom::Point3dList& v = contours_[k];
                      const size_t s = hit.second - t.firstSegment[k];
                      if (segmentMeetsBox(v[s].xy(), segmentEnd(v, s).xy(), lo, hi)) {
                        taken[k] = 1;
                        out.push_back(k);
                      }
                    }));
    for (uint32_t k : out) taken[k] = 0;
    std::sort(out.begin(), out.end());  // selection order
  };
  if (!windowSearch(select, centre.xy(), dX, nX, selected)) {
    found.tooFew = true;
    return found;
  }
  const BPoint3 at(centre.x, centre.y, centre.z);
  for (uint32_t k : selected) {
    const geom::Point3dList& v = contours_[k];
    const auto& tree = t.closest[k];
    if (!tree) {
      found.points.push_back(closestByScan(v, centre));
      continue;
    }
    // Segments in order of their boxes' distance; none further than the
    // best found can hold a point as near. Equal distances go to the first
    // segment, as in the scan.
    Point3d best = v.front();
    double bestD = std::numeric_limits<double>::infinity();
    size_t bestS = std::numeric_limits<size_t>::max();
    for (auto it = tree->qbegin(bgi::nearest(at, static_cast<unsigned>(tree->size()))); it != tree->qend(); ++it) {
      if (squaredDistanceToBox(it->first, centre) > bestD * (1.0 + 1e-9)) break;
      const auto [q, d] = segmentClosest(v, it->second, centre);
      if (d < bestD || (d == bestD && it->second < bestS)) {
        bestD = d;
        best = q;
        bestS = it->second;
      }
    }
    found.points.push_back(best);
  }
  return found;
}

// ---- The value ----

std::optional<double> contourCellValue(std::vector<Point3d> p, Point3d c) {
  if (p.size() < 2) return std::nullopt;
  std::vector<double> dist(p.size());
  for (size_t k = 0; k < p.size(); ++k) dist[k] = planeDistance(p[k], c);
  // Exchange sort by distance: equal distances keep their order.
  for (size_t a = 0; a < p.size(); ++a)
    for (size_t b = a + 1; b < p.size(); ++b)
      if (dist[a] > dist[b]) {
        std::swap(dist[a], dist[b]);
        std::swap(p[a], p[b]);
      }
  constexpr double kRightAngle = std::numbers::pi / 2;
  size_t partner = 0;
  for (size_t k = 1; k < p.size() && !partner; ++k)
    if (angleAt(c, p[0], p[k]) >= kRightAngle) partner = k;
  for (size_t k = 1; k < p.size() && !partner; ++k)
    if (p[k].z - p[0].z > geom::kZero) partner = k;
  if (!partner) partner = 1;
  p[1] = p[partner];

  const double d1 = planeDistance(p[0], c), d2 = planeDistance(p[0], p[1]);
  double value;
  if (d1 < geom::kZero || d2 < geom::kZero) {
    value = p[0].z;
  } else {
    const double g = (p[1].z - p[0].z) / d2;
    value = angleAt(c, p[0], p[1]) < kRightAngle ? p[0].z - g * d1 : p[0].z + g * d1;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace gridding
