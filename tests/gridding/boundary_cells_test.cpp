#include "gridding/boundary_cells.h"

#include <random>

#include <gtest/gtest.h>

#include "gridding/seam_grid_file.h"

namespace gridding {
namespace {

grid::myGrid defined(double x, double y, double degrees, double width, int nX, int nY) {
  grid::myGrid g;
  g.SetOrigin(x, y, 0);
  EXPECT_TRUE(g.SetUp(nX, nY, width, width, degrees));
  return g;
}

// A 3 x 3 grid of 10 m cells at the origin: cell (1, 1) is [10, 20] x [10, 20].
grid::myGrid grid3() {
  return defined(0, 0, 0.0, 10.0, 3, 3);
}

Outline rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(BoundaryCellsTest, MiddlePointCountsACentreOnTheOutlineAsInside) {
  grid::myGrid g = grid3();
  // The rectangle's corner is the centre of cell (1, 1); its edges run
  // through the centres of (1, 0) and (0, 1).
  buildAreaCells(g, {rect(5, 5, 15, 15)}, kMiddlePoint, 0.5, 100, 0);
  EXPECT_EQ(g.Value(1, 1), 100);
  EXPECT_EQ(g.Value(0, 0), 100);
  EXPECT_EQ(g.Value(1, 0), 100);
  EXPECT_EQ(g.Value(2, 2), 0);
  EXPECT_EQ(g.Value(2, 0), 0);
}

// Cell (1, 1) covered by shares of its area, minimum 50%.
TEST(BoundaryCellsTest, AreaSharesAddUpOverBoundaries) {
  struct Case {
    const char* name;
    std::vector<Outline> boundaries;
    double expected;
  };
  const Case cases[] = {
      {"30% + 30%", {rect(5, 5, 20, 13), rect(5, 17, 20, 25)}, 100},
      {"49%", {rect(5, 5, 20, 14.9)}, 0},
      {"50% exactly", {rect(5, 5, 20, 15)}, 100},
  };
  for (const Case& c : cases) {
    grid::myGrid g = grid3();
    const double t = coverThreshold(g, kAreaBased, 50);
    EXPECT_DOUBLE_EQ(t, 50.0);
    buildAreaCells(g, c.boundaries, kAreaBased, t, 100, 0);
    EXPECT_EQ(g.Value(1, 1), c.expected) << c.name;
  }
}

TEST(BoundaryCellsTest, ABoxWithinOneRowOrColumnContributesNothing) {
  grid::myGrid g = grid3();
  // Covers all of cell (1, 1) but its box spans one column only.
  const CellBox box = boundaryCellBox(g, rect(10.5, 5, 19.5, 25));
  EXPECT_FALSE(box.usable());
  buildAreaCells(g, {rect(10.5, 5, 19.5, 25)}, kMiddlePoint, 0.5, 100, 0);
  EXPECT_EQ(g.Value(1, 1), 0);
  // A pillar across the grid's last column (and past its edge) is no such
  // box: the cells it covers count.
  EXPECT_TRUE(boundaryCellBox(g, rect(21, 5, 45, 25)).usable());
  buildAreaCells(g, {rect(21, 5, 45, 25)}, kAreaBased, 50, 100, 0);
  EXPECT_EQ(g.Value(2, 1), 100);
  EXPECT_EQ(g.Value(1, 1), 0);
}

TEST(BoundaryCellsTest, BoxesFollowARotatedGrid) {
  grid::myGrid g = defined(100, 100, 28.6, 10.0, 4, 4);
  // The outline of cells (1..2, 1..2) in world coordinates.
  const Outline o = {g.NodePoint(1, 1), g.NodePoint(3, 1), g.NodePoint(3, 3), g.NodePoint(1, 3)};
  EXPECT_TRUE(boundaryCellBox(g, o).usable());
  buildAreaCells(g, {o}, kAreaBased, coverThreshold(g, kAreaBased, 99), 1, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(g.Value(i, j), (i == 1 || i == 2) && (j == 1 || j == 2) ? 1 : 0) << i << j;
}

TEST(BoundaryCellsTest, OutlinesOffTheGridOrWithoutAreaAreDropped) {
  const grid::myGrid g = grid3();
  const std::vector<Outline> outlines = {
      rect(5, 5, 15, 15),                  // on the grid
      rect(500, 500, 510, 510),            // far outside
      {{1, 1}, {2, 2}},                    // two vertices
      {{1, 1}, {5, 5}, {9, 9}},            // no area
      rect(-10, -10, 0, 0),                // touches a corner only
      rect(25, 25, 40, 40),                // partly on
  };
  EXPECT_EQ(outlinesOnGrid(g, outlines), (std::vector<size_t>{0, 5}));
}

// The seam cases with minimum 50%: pillar and gob shares of cell (1, 1).
TEST(BoundaryCellsTest, SeamPillarsTakePrecedenceAndGobNeedsItsShare) {
  struct Case {
    const char* name;
    Outline pillar, gob;
    double expected;
  };
  const Case cases[] = {
      {"60% pillar, 40% gob", rect(5, 5, 20, 16), rect(5, 16, 20, 25), 1.0},
      {"30% pillar, 55% gob", rect(5, 5, 20, 13), rect(5, 14.5, 20, 25), -1.0},
      {"30% pillar, 30% gob", rect(5, 5, 20, 13), rect(5, 17, 20, 25), 0.0},
  };
  for (const Case& c : cases) {
    grid::myGrid g = grid3();
    const double t = coverThreshold(g, kAreaBased, 50);
    seamPillarPass(g, {c.pillar}, kAreaBased, t);
    seamGobPass(g, {c.gob}, kAreaBased, t);
    EXPECT_EQ(g.Value(1, 1), c.expected) << c.name;
    // Every cell is one of the three states.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_TRUE(g.Value(i, j) == 1.0 || g.Value(i, j) == 0.0 || g.Value(i, j) == -1.0);
  }
}

TEST(BoundaryCellsTest, SeamMiddlePointGobNeverTakesAPillarCell) {
  grid::myGrid g = grid3();
  seamPillarPass(g, {rect(0, 0, 15, 15)}, kMiddlePoint, 0.5);
  seamGobPass(g, {rect(0, 0, 30, 30)}, kMiddlePoint, 0.5);
  EXPECT_EQ(g.Value(0, 0), 1.0);
  EXPECT_EQ(g.Value(1, 1), 1.0);
  EXPECT_EQ(g.Value(2, 2), -1.0);
  EXPECT_EQ(g.Value(2, 0), -1.0);
}

TEST(BoundaryCellsTest, StopEndsThePassWithTheBoundariesDoneSoFar) {
  grid::myGrid g = grid3();
  PassHooks hooks;
  int seen = 0;
  hooks.stop = [&] { return ++seen == 1; };
  buildAreaCells(g, {rect(0, 0, 15, 15), rect(15, 15, 30, 30)}, kMiddlePoint, 0.5, 1, 0, hooks);
  EXPECT_EQ(g.Value(0, 0), 1);
  EXPECT_EQ(g.Value(2, 2), 0);
}

TEST(BoundaryCellsTest, SeamFileOfTheThreeByTwoExample) {
  grid::myGrid g = defined(1000, 2000, 0.0, 5.0, 3, 2);
  const double top[3] = {1.0, -1.0, 0.0};
  for (int i = 0; i < 3; ++i) {
    g.SetValue(i, 1, top[i]);
    g.SetValue(i, 0, 1.0);
  }
  EXPECT_EQ(seamGridText(g, {}), "3,2,1000.000000,2000.000000\nAS1\nAAA\n");
  EXPECT_EQ(seamGridText(g, {'P', '0', 'G'}), "3,2,1000.000000,2000.000000\nPG0\nPPP\n");
}

// The R-tree check finds exactly the pairs the plain loop finds, in order.
TEST(BoundaryCellsTest, IndexedOverlapCheckMatchesThePlainLoop) {
  std::mt19937 rnd(7);
  std::uniform_real_distribution<double> pos(0, 300), size(2, 30);
  std::vector<Outline> outlines;
  for (int k = 0; k < 400; ++k) {
    const double x = pos(rnd), y = pos(rnd), w = size(rnd), h = size(rnd);
    // Some concave (L-shaped) outlines, so the convex hull matters.
    if (k % 3 == 0)
      outlines.push_back({{x, y}, {x + w, y}, {x + w, y + h / 3}, {x + w / 3, y + h / 3}, {x + w / 3, y + h}, {x, y + h}});
    else
      outlines.push_back(rect(x, y, x + w, y + h));
  }
  outlines.push_back(outlines[5]);  // a duplicate
  for (double threshold : {1e-10, 5.0}) {
    const std::vector<OverlapPair> indexed = overlappingPairs(outlines, threshold);
    const std::vector<OverlapPair> plain = overlappingPairsPlain(outlines, threshold);
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(indexed, plain) << threshold;
  }
}


// The build visits only each boundary's box of cells; clipping every cell
// against every boundary (in the same order) gives the same grid.
TEST(BoundaryCellsTest, BoxLimitedBuildMatchesClippingEveryCell) {
  std::mt19937 rnd(11);
  std::uniform_real_distribution<double> pos(-20, 300), size(3, 40);
  std::vector<Outline> outlines;
  for (int k = 0; k < 120; ++k) {
    const double x = pos(rnd), y = pos(rnd), w = size(rnd), h = size(rnd);
    outlines.push_back({{x, y}, {x + w, y + h / 4}, {x + w / 2, y + h}, {x - w / 4, y + h / 2}});
  }
  grid::myGrid g = defined(5, 7, 12.0, 10.0, 28, 26);
  const double t = coverThreshold(g, kAreaBased, 40);
  buildAreaCells(g, outlines, kAreaBased, t, 1, 0);

  grid::myGrid ref = g;
  std::vector<double> v(28 * 26, 0.0);
  geom::PointList cell;
  for (const Outline& o : outlines) {
    if (!boundaryCellBox(ref, o).usable()) continue;
    for (int i = 0; i < 28; ++i)
      for (int j = 0; j < 26; ++j)
        if (v[i * 26 + j] < t && ref.CellOutline(i, j, cell)) v[i * 26 + j] += geom::OverlapArea(cell, o);
  }
  for (int i = 0; i < 28; ++i)
    for (int j = 0; j < 26; ++j) EXPECT_EQ(g.Value(i, j), v[i * 26 + j] < t ? 0 : 1) << i << "," << j;
}

}  // namespace
}  // namespace gridding
