#include "gridding/contour_search.h"

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "grid/my_grid.h"

namespace gridding {
namespace {

using geom::Point3d;

// A straight contour at elevation z from (x0, y0) to (x1, y1) in n vertices.
geom::Point3dList line(double x0, double y0, double x1, double y1, double z, int n = 2) {
  geom::Point3dList v;
  for (int k = 0; k < n; ++k) {
    const double t = n == 1 ? 0.0 : static_cast<double>(k) / (n - 1);
    v.push_back({x0 + t * (x1 - x0), y0 + t * (y1 - y0), z});
  }
  return v;
}

// The worked cases of the two-contour scheme, for a centre at the origin.
TEST(ContourCellValue, WorkedCases) {
  const Point3d c{0, 0, 0};
  struct Case {
    const char* what;
    std::vector<Point3d> points;
    double expected;
  } cases[] = {
      {"centre on a contour", {{5, 0, 90}, {0, 0, 100}, {-3, 0, 110}, {0, 9, 120}}, 100.0},
      {"between 100 at 2 and 110 across at 3", {{0, 20, 150}, {-3, 0, 110}, {2, 0, 100}, {0, -25, 90}}, 104.0},
      {"beyond the last contour: 110 at 7 on the same side", {{7, 0, 110}, {2, 0, 100}, {8, 1, 120}, {9, -1, 130}},
       96.0},
      {"one elevation on both sides", {{2, 0, 100}, {-3, 0, 100}, {0, 9, 100}, {0, -9, 100}}, 100.0},
      {"all on one side at one elevation", {{2, 0, 100}, {3, 0.5, 100}, {4, -0.5, 100}, {5, 0, 100}}, 100.0},
      // No point across and none higher: the second nearest, lower, so the
      // value rises away from it.
      {"all on one side, lower", {{2, 0, 100}, {4, 0, 90}, {6, 0, 80}, {8, 0, 70}}, 110.0},
      // The first point across wins over a nearer higher one on this side.
      {"across before higher", {{2, 0, 100}, {3, 0.1, 130}, {0, -6, 40}, {9, 0, 1}}, 100 + (40 - 100) / std::hypot(2, 6) * 2},
      // Equal distances keep their order (the 100 is P0); a right angle
      // counts as across the centre.
      {"equal distances", {{0, 2, 100}, {2, 0, 200}, {-2, 0, 300}, {0, -2, 400}}, 100 + 100 / std::hypot(2, 2) * 2},
      {"partner on P0", {{2, 0, 100}, {2, 0, 200}, {3, 0, 300}, {4, 0, 400}}, 100.0},
  };
  for (const Case& k : cases) {
    const auto v = contourCellValue(k.points, c);
    ASSERT_TRUE(v) << k.what;
    EXPECT_NEAR(*v, k.expected, 1e-9) << k.what;
  }
  // Numbers that overflow give no value rather than a non-number.
  EXPECT_FALSE(contourCellValue({{2, 0, 1e308}, {-3, 0, -1e308}, {0, 20, 0}, {0, -25, 0}}, c));
  EXPECT_FALSE(contourCellValue({{1, 0, 5}}, c));
}

TEST(ContourSearch, SegmentsAndSquares) {
  const geom::Point2d lo{0, 0}, hi{2, 2};
  EXPECT_TRUE(segmentMeetsBox({1, 1}, {1, 1}, lo, hi));     // a point inside
  EXPECT_TRUE(segmentMeetsBox({2, 3}, {2, 2}, lo, hi));     // touching a corner
  EXPECT_TRUE(segmentMeetsBox({-1, 1}, {3, 1}, lo, hi));    // through, no end inside
  EXPECT_TRUE(segmentMeetsBox({-1, 2}, {3, 2}, lo, hi));    // along an edge
  EXPECT_FALSE(segmentMeetsBox({-1, 2.5}, {3, 2.5}, lo, hi));
  EXPECT_FALSE(segmentMeetsBox({-2, 1}, {1, 4}, lo, hi));  // boxes overlap, line passes the corner
  EXPECT_EQ(closestOnSegment({0, 0, 10}, {10, 0, 10}, {4, 3, 10}), (Point3d{4, 0, 10}));
  // In 3-D: a rising segment's nearest point to a low centre is its low end.
  EXPECT_EQ(closestOnSegment({0, 0, 10}, {10, 0, 20}, {4, 3, 0}), (Point3d{0, 0, 10}));
  EXPECT_EQ(closestOnSegment({1, 1, 1}, {1, 1, 1}, {4, 3, 0}), (Point3d{1, 1, 1}));
  EXPECT_EQ(closestOnSegment({0, 0, 0}, {10, 0, 0}, {-4, 3, 0}), (Point3d{0, 0, 0}));
}

// The window grows by a cell width until four contours cross it; each gives
// its closest point in selection order.
TEST(ContourSearch, WindowGrowsUntilFourContoursCrossIt) {
  const ContourList contours{line(-50, 30, 50, 30, 130), line(-50, 2, 50, 2, 102), line(-50, -3, 50, -3, 97),
                             line(-50, 10, 50, 10, 110), line(-50, 80, 50, 80, 180)};
  ContourIndex index(contours);
  for (int way = 0; way < 2; ++way) {
    const CellContours found = way ? index.search({0, 0, 0}, 4.0, 20) : searchByScan(contours, {0, 0, 0}, 4.0, 20);
    ASSERT_FALSE(found.tooFew);
    // Half-sizes 4 and 8 take the contours at 2 and -3; 12 the one at 10;
    // 32 the one at 30 (in drawing order: first).
    ASSERT_EQ(found.points.size(), 4u);
    EXPECT_EQ(found.points[0], (Point3d{0, 30, 130}));
    EXPECT_EQ(found.points[3], (Point3d{0, 10, 110}));
    // Fewer than four contours within nX * dX: too few.
    EXPECT_TRUE((way ? index.search({0, 0, 0}, 4.0, 5) : searchByScan(contours, {0, 0, 0}, 4.0, 5)).tooFew);
  }
  EXPECT_EQ(contourCellValue(index.search({0, 0, 0}, 4.0, 20).points, {0, 0, 0}), 100.0);
}

// Random contour sets: wavy open lines, closed rings, 3-D polylines,
// repeated vertices and single points, over rotated and unrotated grids
// that they partly leave, some too sparse for every cell. The index finds
// what the scan finds, point for point.
TEST(ContourSearch, IndexMatchesTheScanOnRandomContours) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int cells = 0, tooFew = 0;
  for (int trial = 0; trial < 24; ++trial) {
    ContourList contours;
    const int count = trial % 6 == 0 ? 3 + trial % 4 : 6 + static_cast<int>(u(rng) * 30);
    for (int k = 0; k < count; ++k) {
      geom::Point3dList v;
      const int kind = static_cast<int>(u(rng) * 5);
      const int n = kind == 4 ? 1 : 2 + static_cast<int>(u(rng) * 120);
      const double y0 = -40 + u(rng) * 180, amp = u(rng) * 15, phase = u(rng) * 6, z = 200 + 5 * k;
      const double cx = u(rng) * 100, cy = u(rng) * 100, r = 3 + u(rng) * 40;
      for (int i = 0; i < n; ++i) {
        const double t = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
        if (kind == 1) {  // a closed ring: the first vertex again at the end
          const double a = 2 * 3.141592653589793 * t;
          v.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z});
        } else {
          const double x = -60 + 220 * t;
          v.push_back({x, y0 + amp * std::sin(x / 9 + phase), kind == 2 ? z + 30 * t : z});
          if (kind == 3 && i % 5 == 0) v.push_back(v.back());  // a repeated vertex
        }
      }
      contours.push_back(v);
    }
    ContourIndex index(contours);
    grid::myGrid g;
    g.SetOrigin(u(rng) * 20, u(rng) * 20, 0);
    const double dX = 2 + u(rng) * 6;
    ASSERT_TRUE(g.SetUp(12, 10, dX, dX, trial % 2 ? 0.0 : u(rng) * 360));
    for (int i = 0; i <= g.CountX(); ++i)
      for (int j = 0; j <= g.CountY(); ++j) {
        Point3d c;
        ASSERT_TRUE(g.CellCentre(i, j, c));
        c.z = trial % 3 ? 0.0 : 210.0;  // the cell's value, as z
        const CellContours byScan = searchByScan(contours, c, dX, g.CountX());
        const CellContours byIndex = index.search(c, dX, g.CountX());
        ASSERT_EQ(byIndex.tooFew, byScan.tooFew) << trial << " " << i << "," << j;
        ASSERT_EQ(byIndex.points, byScan.points) << trial << " " << i << "," << j;
        ++cells;
        tooFew += byScan.tooFew;
      }
  }
  EXPECT_GT(tooFew, 0);  // the sparse sets were exercised
  EXPECT_LT(tooFew, cells / 2);
}

// Vertices that are not numbers are dropped; huge ones do not upset the
// search.
TEST(ContourSearch, UnusableAndHugeCoordinates) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(usableVertices({{0, 0, 1}, {nan, 1, 1}, {2, inf, 1}, {3, 3, nan}, {4, 4, 1}}),
            (geom::Point3dList{{0, 0, 1}, {4, 4, 1}}));
  const ContourList contours{line(-1e300, 1, 1e300, 1, 10), line(-50, -1, 50, -1, 20), line(-50, 3, 50, 3, 30),
                             line(-50, -5, 50, -5, 40), usableVertices({{nan, nan, nan}})};
  ContourIndex index(contours);
  const CellContours a = index.search({0, 0, 0}, 1.0, 10), b = searchByScan(contours, {0, 0, 0}, 1.0, 10);
  EXPECT_EQ(a.points, b.points);
  ASSERT_EQ(a.points.size(), 4u);
  const auto v = contourCellValue(a.points, {0, 0, 0});
  if (v) {
    EXPECT_TRUE(std::isfinite(*v));
  }
}

}  // namespace
}  // namespace gridding
