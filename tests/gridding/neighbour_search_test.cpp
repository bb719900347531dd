#include "gridding/neighbour_search.h"

#include <random>

#include <gtest/gtest.h>

#include "grid/my_grid.h"
#include "gridding/point_interpolation.h"

namespace gridding {
namespace {

TEST(NeighbourSearch, PassesAppendAgainWithoutEmptyingTheList) {
  // Centre (0, 0), step 10: sample 0 at 5 (pass 1), sample 1 at 15 (pass 2),
  // sample 2 at 25 (pass 3), sample 3 exactly at 10 (pass 1: <= r).
  const SampleList s{{5, 0, 1}, {0, 15, 2}, {-25, 0, 3}, {0, -10, 4}};
  const struct {
    int minPoints;
    double maxRadius;
    std::vector<int> list;
  } cases[] = {
      {1, 100, {0, 3}},
      {2, 100, {0, 3}},
      {3, 100, {0, 3, 0, 1, 3}},
      {6, 100, {0, 3, 0, 1, 3, 0, 1, 2, 3}},
      {6, 20, {0, 3}},   // r = 20 is not below R = 20: one pass
      {6, 5, {0, 3}},    // the first pass runs even when step >= R
      {6, 20.5, {0, 3, 0, 1, 3}},
  };
  for (const auto& c : cases) {
    const SearchSettings settings{10.0, c.minPoints, c.maxRadius};
    std::vector<int> scanned, indexed{42};
    scanNeighbours(s, {0, 0}, settings, scanned);
    NeighbourIndex(s, 10.0).neighbours({0, 0}, settings, indexed);
    EXPECT_EQ(scanned, c.list) << c.minPoints << " " << c.maxRadius;
    EXPECT_EQ(indexed, c.list) << c.minPoints << " " << c.maxRadius;
  }
}

TEST(NeighbourSearch, OneNearSampleCountsTwiceAndFarCellsFindNothing) {
  // With minimum points 2 the only sample within 2 steps is listed twice.
  const SampleList s{{3, 4, 7}, {100, 100, 1}};
  std::vector<int> list;
  NeighbourIndex index(s, 10.0);
  index.neighbours({0, 0}, {10.0, 2, 25.0}, list);
  EXPECT_EQ(list, (std::vector<int>{0, 0}));
  EXPECT_DOUBLE_EQ(*interpolateCell(s, list, {0, 0}, Interpolation::InverseDistance), 7.0);
  EXPECT_EQ(interpolateCell(s, list, {0, 0}, Interpolation::SimpleAverage), 7.0);

  index.neighbours({-500, -500}, {10.0, 2, 100.0}, list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(interpolateCell(s, list, {-500, -500}, Interpolation::SimpleAverage), std::nullopt);
  NeighbourIndex(SampleList{}, 10.0).neighbours({0, 0}, {10.0, 2, 100.0}, list);
  EXPECT_TRUE(list.empty());
}

TEST(Interpolation, AverageCountsDuplicatesInverseDistanceTakesAnExactHit) {
  const SampleList s{{1, 0, 10}, {0, 2, 20}, {0, 0, 99}, {1e-11, 0, 55}};
  // 10/1 + 20/2 over 1/1 + 1/2.
  EXPECT_DOUBLE_EQ(*interpolateCell(s, {0, 1}, {0, 0}, Interpolation::InverseDistance), 20.0 / 1.5);
  EXPECT_DOUBLE_EQ(*interpolateCell(s, {0, 1, 0}, {0, 0}, Interpolation::SimpleAverage), 40.0 / 3.0);
  // The first sample within 1e-10 of the centre decides, whatever else is listed.
  EXPECT_EQ(interpolateCell(s, {0, 1, 2, 3}, {0, 0}, Interpolation::InverseDistance), 99.0);
  EXPECT_EQ(interpolateCell(s, {0, 3, 2}, {0, 0}, Interpolation::InverseDistance), 55.0);
  EXPECT_EQ(interpolateCell(s, {1}, {0, 0}, Interpolation::InverseDistance), 20.0);
}

// Every cell of a grid gets the same value, bit for bit, from the index as
// from the scan: samples on the cell lattice (distances exactly equal to a
// pass radius), duplicates at one spot, a cluster and empty stretches, a
// rotated grid, both methods.
TEST(NeighbourSearch, IndexGivesTheScansValueInEveryCell) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> lattice(-5, 45);
  std::uniform_real_distribution<double> anywhere(-50.0, 450.0), value(0.0, 10.0);
  SampleList s;
  for (int k = 0; k < 150; ++k) s.push_back({lattice(rng) * 10.0 + 5.0, lattice(rng) * 10.0 + 5.0, value(rng)});
  for (int k = 0; k < 150; ++k) s.push_back({anywhere(rng), anywhere(rng) * 0.3, value(rng)});
  for (int k = 0; k < 5; ++k) s.push_back({125.0, 125.0, value(rng)});
  for (int k = 0; k < 40; ++k) s.push_back({300.0 + value(rng), 350.0 + value(rng), value(rng)});

  for (double rotation : {0.0, 30.0}) {
    grid::myGrid g;
    g.SetOrigin(0, 0, 0);
    ASSERT_TRUE(g.SetUp(40, 40, 10.0, 10.0, rotation));
    for (auto method : {Interpolation::SimpleAverage, Interpolation::InverseDistance}) {
      for (int minPoints : {1, 2, 10}) {
        PointInterpolator interp(s, g, minPoints, searchRadius(10.0, 40, 50), method);
        int reached = 0;
        for (int i = 0; i <= 40; ++i) {
          for (int j = 0; j <= 40; ++j) {
            const auto fast = interp.cellValue(i, j);
            const auto slow = interp.cellValueByScan(i, j);
            ASSERT_EQ(fast, slow) << i << "," << j << " rotation " << rotation << " min " << minPoints;
            reached += fast.has_value();
          }
        }
        EXPECT_GT(reached, 0);
      }
    }
  }
}

}  // namespace
}  // namespace gridding
