#include "gridding/linear_influence.h"

#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace gridding {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// nX x nY cells of `width` at `origin`, rotated `rotation` degrees, all 0.
grid::myGrid makeGrid(int nX, int nY, double width, geom::Point2d origin = {}, double rotation = 0.0) {
  grid::myGrid g;
  g.SetUp(nX, nY, width, width, rotation);
  g.SetOrigin2d(origin);
  g.Fill(0.0);
  return g;
}

// The feature's worked values, D = 100 over cells of 1 at the origin: the
// feature runs along x = -24.5, so the centre of cell i lies i + 25 from it.
TEST(FeatureInfluence, FallsLinearlyToZeroAtTheInfluenceDistance) {
  grid::myGrid g = makeGrid(120, 2, 1.0);
  g.SetValue(75, 0, -7.0);  // exactly D away: the 0 written replaces it
  g.SetValue(76, 0, -7.0);  // 101 away: never touched
  FeatureInfluence f(g, 100.0, false);
  f.add({{-24.5, -50.0}, {-24.5, 50.0}});
  struct Case {
    int i;
    double expected;
  } cases[] = {{0, 75.0}, {25, 50.0}, {74, 1.0}, {75, 0.0}, {76, -7.0}, {119, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(g.Value(c.i, 0), c.expected) << "cell " << c.i;
}

// Two crossing features 25 and 50 from a cell: the larger value, or the
// sum capped at 100; a feature counts once however many of its segments
// reach the cell.
TEST(FeatureInfluence, CrossingFeaturesTakeTheLargerOrTheCappedSum) {
  for (bool accumulate : {false, true}) {
    grid::myGrid g = makeGrid(3, 3, 1.0, {-1.5, -1.5});  // cell (1, 1) centred on 0, 0
    FeatureInfluence f(g, 100.0, accumulate);
    f.add({{-200.0, 25.0}, {0.0, 25.0}, {200.0, 25.0}});  // two segments, both 25 from the centre
    f.add({{50.0, -200.0}, {50.0, 200.0}});
    EXPECT_DOUBLE_EQ(g.Value(1, 1), accumulate ? 100.0 : 75.0) << accumulate;
  }
  grid::myGrid g = makeGrid(3, 3, 1.0, {-1.5, -1.5});
  FeatureInfluence f(g, 100.0, true);
  f.add({{-200.0, 60.0}, {0.0, 60.0}, {200.0, 60.0}});
  f.add({{70.0, -200.0}, {70.0, 200.0}});
  EXPECT_DOUBLE_EQ(g.Value(1, 1), 40.0 + 30.0);
}

TEST(FeatureInfluence, DistancesAreToSegmentsNotVertices) {
  grid::myGrid g = makeGrid(3, 3, 1.0, {-1.5, -1.5});
  FeatureInfluence f(g, 10.0, false);
  f.add({{-1000.0, 5.0}, {1000.0, 5.0}});  // vertices far away, the segment 5 from the centre
  EXPECT_DOUBLE_EQ(g.Value(1, 1), 50.0);
}

// The fast passes give the reference's grid value for value: random
// features (closed, one-vertex, zigzags, some off the grid) over a rotated
// grid, with and without accumulation; random entries likewise.
TEST(FeatureInfluence, MatchesTheEveryCellReference) {
  std::mt19937 rng(18);
  std::uniform_real_distribution<double> u(-30.0, 200.0), step(-12.0, 12.0);
  std::vector<geom::PointList> features;
  for (int k = 0; k < 25; ++k) {
    geom::PointList v{{u(rng), u(rng)}};
    const int n = k % 5 == 0 ? 1 : 2 + k % 7;
    for (int s = 1; s < n; ++s) v.push_back({v.back().x + step(rng), v.back().y + step(rng)});
    if (k % 6 == 1) v.push_back(v.front());
    features.push_back(v);
  }
  for (double rotation : {0.0, 33.0, -120.0}) {
    // The features laid over the grid whichever way it turns.
    std::vector<geom::PointList> turned = features;
    for (geom::PointList& v : turned)
      for (geom::Point2d& p : v) p = geom::rotate(geom::Point2d{p.x + 10.0, p.y - 5.0}, {10.0, -5.0}, rotation * kDeg);
    for (bool accumulate : {false, true}) {
      grid::myGrid fast = makeGrid(40, 30, 5.0, {10.0, -5.0}, rotation), slow = fast;
      FeatureInfluence f(fast, 17.0, accumulate);
      for (const geom::PointList& v : turned) f.add(v);
      featureInfluenceByScan(slow, turned, 17.0, accumulate);
      int reached = 0;
      for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 30; ++j) {
          ASSERT_EQ(fast.Value(i, j), slow.Value(i, j)) << i << "," << j << " rot " << rotation;
          reached += slow.Value(i, j) > 0.0;
        }
      EXPECT_GT(reached, 100) << "the features reach the grid";
    }
    grid::myGrid fast = makeGrid(40, 30, 5.0, {10.0, -5.0}, rotation), slow = fast;
    const double theta = 70.0 * kDeg;
    for (const geom::PointList& v : turned)
      for (size_t s = 0; s + 1 < v.size(); ++s)
        addEntrySegment(fast, v[s], v[s + 1], 6.0, entryEffect(segmentAngle(v[s], v[s + 1]), theta));
    entryEffectByScan(slow, turned, 6.0, theta);
    for (int i = 0; i <= 40; ++i)
      for (int j = 0; j <= 30; ++j) ASSERT_EQ(fast.Value(i, j), slow.Value(i, j)) << i << "," << j;
  }
}

// The stress effect on an entry: 100 sin of the angle between them, a
// line's direction taken either way round.
TEST(EntryEffect, IsTheSineOfTheAngleToTheStress) {
  struct Case {
    double entryDeg, stressDeg, expected;
  } cases[] = {
      {0, 0, 0},      {180, 0, 0},     {90, 0, 100},  {270, 0, 100}, {30, 0, 50},   {210, 0, 50},
      {150, 0, 50},   {20, 20, 0},     {110, 20, 100}, {0, 180, 0},  {45, 135, 100}, {350, 10, 100 * std::sin(20 * kDeg)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(entryEffect(c.entryDeg * kDeg, c.stressDeg * kDeg), c.expected, 1e-9)
        << c.entryDeg << " against " << c.stressDeg;
  EXPECT_NEAR(segmentAngle({0, 0}, {0, -1}), 270 * kDeg, 1e-12);
  EXPECT_NEAR(foldAngle(200 * kDeg), 20 * kDeg, 1e-12);
  EXPECT_EQ(foldAngle(std::numbers::pi), std::numbers::pi);
}

// W = 20: cells whose centres lie within 10 of an entry take its effect,
// the largest where entries meet.
TEST(EntryEffect, ReachesHalfTheEntryWidth) {
  grid::myGrid g = makeGrid(30, 3, 1.0, {-0.5, -1.5});  // centres at x = 0 .. 29 on y = 0
  addEntrySegment(g, {-5.0, -100.0}, {-5.0, 100.0}, 10.0, 100.0);    // north-south, 5 + i away
  addEntrySegment(g, {-100.0, 0.0}, {100.0, 0.0}, 10.0, 0.0);         // along the row: 0 changes nothing
  addEntrySegment(g, {20.0, -100.0}, {20.0, 100.0}, 10.0, 50.0);
  for (int i : {0, 5}) EXPECT_EQ(g.Value(i, 1), 100.0) << i;
  for (int i : {6, 9}) EXPECT_EQ(g.Value(i, 1), 0.0) << i;
  for (int i : {10, 29}) EXPECT_EQ(g.Value(i, 1), 50.0) << i;
}

TEST(LineCells, RangesAndVertices) {
  const grid::myGrid g = makeGrid(10, 10, 10.0);
  EXPECT_TRUE(cellsNear(g, {500, 500}, {600, 600}, 10.0).empty());
  EXPECT_TRUE(cellsNear(g, {-50, 20}, {-30, 40}, 10.0).empty());
  const CellRange r = cellsNear(g, {42, 42}, {43, 43}, 10.0);
  EXPECT_LE(r.i0, 3);
  EXPECT_GE(r.i1, 5);
  EXPECT_LE(r.i1 - r.i0, 4);
  EXPECT_EQ(distinctVertices({{0, 0}, {0, 0}, {1e-12, 0}, {1, 1}, {NAN, 2}, {1, 1}}), (geom::PointList{{0, 0}, {1, 1}}));
  EXPECT_EQ(distinctVertices({{3, 3}, {3, 3}}).size(), 1u);
}

}  // namespace
}  // namespace gridding
