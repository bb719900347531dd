/*
 * Tests getOffsetCurves, which takes a point list, a closed flag and a signed distance and returns
 * OffsetCurve results, each with its points and its own closed flag. A positive distance moves an
 * open path to its right and grows the counter-clockwise square used here, while a negative one
 * moves left and shrinks it. The cases check mitred corners, loops cut away at inside corners, and
 * polygons that split or vanish. They also check that degenerate, non-finite or random input
 * yields only finite points and curves of at least two points.
 */
#include "geom/offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geom/polygon.h"

namespace geom {
namespace {

// The size check is fatal, so the loop never indexes past the shorter list; each coordinate must
// agree within 1e-9, and the index is printed on a failure.
void expectNear(const PointList& got, const PointList& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
  }
}

TEST(Offset, OpenPathMitresCornersOnTheRightForPositiveDistances) {
  const PointList l{{0, 0}, {10, 0}, {10, 10}};
  // The path runs east and then north, so its right side lies below and then east of it. The
  // corner at (10, 0) becomes (11, -1), the meeting point of the offset lines y = -1 and x = 11.
  auto right = getOffsetCurves(l, false, 1);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_FALSE(right[0].closed);
  expectNear(right[0].points, {{0, -1}, {11, -1}, {11, 10}});
  auto left = getOffsetCurves(l, false, -1);
  // On the left the corner is on the inside, so the two offset lines meet at (9, 1) and the first
  // point moves to (0, 1).
  expectNear(left.at(0).points, {{0, 1}, {9, 1}, {9, 10}});
}

TEST(Offset, InsideCornersLoseTheLoopsTheyMake) {
  // A small notch under a straight line: offset upwards by more than the
  // notch is wide, its walls cross and the loop they make is cut away.
  const PointList notch{{0, 0}, {10, 0}, {10, -1}, {11, -1}, {11, 0}, {20, 0}};
  auto up = getOffsetCurves(notch, false, -2);
  ASSERT_EQ(up.size(), 1u);
  for (Point2d p : up[0].points) EXPECT_NEAR(p.y, 2, 1e-9);
  // The ends are expected at the offsets of the first and last input points, so cutting the loop
  // leaves both ends of the path in place.
  EXPECT_EQ(up[0].points.front(), (Point2d{0, 2}));
  EXPECT_EQ(up[0].points.back(), (Point2d{20, 2}));
  // Downwards the notch only grows.
  expectNear(getOffsetCurves(notch, false, 2).at(0).points, {{0, -2}, {8, -2}, {8, -3}, {13, -3}, {13, -2}, {20, -2}});
}

TEST(Offset, PolygonsGrowShrinkAndVanish) {
  const PointList square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The square runs counter-clockwise, so +1 pushes every side outward: each side goes from 10 to
  // 12, giving an area of 144.
  auto out = getOffsetCurves(square, true, 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].closed);
  EXPECT_NEAR(polygonArea(out[0].points), 144, 1e-9);
  EXPECT_EQ(out[0].points.front(), (Point2d{-1, -1}));  // starts at the first vertex's offset
  // Shrinking by 2 leaves a 6 x 6 square of area 36. At 5.5 the inward sides pass the centre at 5,
  // so no curve is left.
  EXPECT_NEAR(polygonArea(getOffsetCurves(square, true, -2).at(0).points), 36, 1e-9);
  EXPECT_TRUE(getOffsetCurves(square, true, -5.5).empty());
  // A dumbbell splits in two when shrunk past its waist.
  const PointList dumbbell{{0, 0}, {4, 0}, {4, 1.5}, {6, 1.5}, {6, 0}, {10, 0},
                           {10, 4}, {6, 4}, {6, 2.5}, {4, 2.5}, {4, 4}, {0, 4}};
  // The waist spans y 1.5 to 2.5. Moving both walls in by 0.75 closes it, because 1.5 is more than
  // its height of 1, while each 4 x 4 end keeps a 2.5 x 2.5 core, so two curves result.
  EXPECT_EQ(getOffsetCurves(dumbbell, true, -0.75).size(), 2u);
}

TEST(Offset, DegenerateInputNeverBreaksIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // curves is the number of OffsetCurves expected at distance 1.0, and what labels any failure.
  struct Case {
    const char* what;
    PointList points;
    bool closed;
    size_t curves;
  } cases[] = {
      {"empty", {}, false, 0},
      {"one point", {{1, 1}}, false, 0},
      {"all the same point", {{1, 1}, {1, 1}, {1, 1}}, true, 0},
      {"zero-length segments", {{0, 0}, {0, 0}, {5, 0}, {5, 0}}, false, 1},
      {"collinear", {{0, 0}, {5, 0}, {10, 0}}, false, 1},
      {"spike", {{0, 0}, {10, 0}, {0, 0}}, false, 1},
      {"flat polygon", {{0, 0}, {5, 0}, {10, 0}}, true, 0},
      {"polygon with a spike", {{0, 0}, {10, 0}, {10, 10}, {10, 20}, {10, 10}, {0, 10}}, true, 1},
      {"repeated closing point", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, true, 1},
      {"not a number", {{0, 0}, {nan, 1}, {2, 2}}, false, 0},
      {"bow tie (no area by the shoelace)", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, 0},
  };
  // Every case is offset by 1.0. Apart from the count, each returned point must be finite, and
  // that also covers the NaN input.
  for (const Case& c : cases) {
    std::vector<OffsetCurve> got = getOffsetCurves(c.points, c.closed, 1.0);
    EXPECT_EQ(got.size(), c.curves) << c.what;
    for (const OffsetCurve& o : got)
      for (Point2d p : o.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.what;
  }
  // An infinite distance on a plain segment is expected to give no curve at all rather than points
  // at infinity.
  EXPECT_TRUE(getOffsetCurves({{0, 0}, {1, 0}}, false, std::numeric_limits<double>::infinity()).empty());
}

TEST(Offset, RandomPathsOnACoarseLatticeAlwaysGiveFiniteCurves) {
  // Points on a 4 x 4 lattice repeat, line up and turn back on themselves
  // all the time: every degenerate case at once.
  std::mt19937 rng(7);
  // count can draw 0 or 1, so empty and one-point lists come up as well.
  std::uniform_int_distribution<int> coord(0, 3), count(0, 12);
  for (int run = 0; run < 2000; ++run) {
    PointList pts(static_cast<size_t>(count(rng)));
    for (Point2d& p : pts) p = {static_cast<double>(coord(rng)), static_cast<double>(coord(rng))};
    const bool closed = run % 2 == 0;
    // run % 3 cycles through 0, 1, 2 and gives d = -0.65, 0.05 and 0.75. With closed alternating
    // on parity, all six pairings occur.
    const double d = (run % 3 - 1) * 0.7 + 0.05;
    for (const OffsetCurve& o : getOffsetCurves(pts, closed, d)) {
      EXPECT_GE(o.points.size(), 2u);
      // ASSERT stops at the first bad point and prints the run number; the fixed seed makes that
      // run repeat the same points.
      for (Point2d p : o.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << run;
    }
  }
}

}  // namespace
}  // namespace geom
