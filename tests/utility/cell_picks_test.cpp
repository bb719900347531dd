#include "utility/cell_picks.h"

#include <random>

#include <gtest/gtest.h>

#include "io/cursor_grid.h"

namespace utility {
namespace {

// A grid of n x n cells of `width` at `origin`, turned by `degrees`.
grid::myGrid makeGrid(int n, double width, double degrees, geom::Point2d origin = {0, 0}) {
  grid::myGrid g;
  g.SetUp(n, n, width, width, degrees);
  g.SetOrigin2d(origin);
  return g;
}

// The reference: every cell of the grid put to the same test.
template <typename Keep>
CellList scanAll(const grid::myGrid& g, Keep keep) {
  CellList picks;
  geom::PointList cell;
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j)
      if (g.CellOutline(i, j, cell) && keep(cell)) picks.push_back({i, j});
  return picks;
}

TEST(CellPicks, WindowAndCrossingOnAnUnturnedGrid) {
  const grid::myGrid g = makeGrid(4, 10, 0);
  struct Case {
    geom::Point2d a, b;
    bool crossing;
    CellList expected;
  };
  const Case cases[] = {
      // A window on the grid lines takes the cells inside it, its corners in any order.
      {{20, 20}, {0, 0}, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      // A window smaller than a cell takes nothing; a crossing takes the cell.
      {{2, 2}, {8, 8}, false, {}},
      {{2, 2}, {8, 8}, true, {{0, 0}}},
      {{5, 5}, {15, 12}, true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      // Beyond the grid: a crossing window off the grid takes nothing; one
      // reaching into it takes the cells it touches.
      {{-30, 0}, {-10, 40}, true, {}},
      {{-30, 31}, {5, 50}, true, {{0, 3}}},
      // A flat window takes nothing.
      {{0, 5}, {40, 5}, true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pickWindow(g, c.a, c.b, c.crossing), c.expected) << c.a.x << "," << c.a.y;
}

TEST(CellPicks, FenceAndPolygonsOnAnUnturnedGrid) {
  const grid::myGrid g = makeGrid(4, 10, 0);
  EXPECT_EQ(pickFence(g, {{5, 5}, {35, 5}}), (CellList{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(pickFence(g, {{5, 5}}), CellList{});
  const geom::PointList square{{-1, -1}, {21, -1}, {21, 21}, {-1, 21}};
  EXPECT_EQ(pickPolygon(g, square, false), (CellList{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(pickPolygon(g, square, true).size(), 9u);  // the cells it crosses too
  EXPECT_EQ(pickPolygon(g, {{5, 5}, {15, 5}, {15, 8}}, true), (CellList{{0, 0}, {1, 0}}));
  EXPECT_EQ(pickAll(g).size(), 16u);
  EXPECT_EQ(pickAll(g)[1], (grid::CellIndex{0, 1}));  // i outer, j inner
}

// The index box never leaves out a cell that the per-cell test takes, on
// a turned grid too, for shapes anywhere on, across or off the grid.
TEST(CellPicks, IndexBoxFindsWhatAScanOfEveryCellFinds) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-40.0, 160.0);
  for (double degrees : {0.0, 30.0, 135.0}) {
    const grid::myGrid g = makeGrid(12, 10, degrees, {20, -10});
    for (int k = 0; k < 60; ++k) {
      const geom::Point2d a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
      const geom::Point2d lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
      EXPECT_EQ(pickWindow(g, a, b, true), scanAll(g, [&](auto& c) { return crossesWindow(c, lo, hi); }));
      EXPECT_EQ(pickWindow(g, a, b, false), scanAll(g, [&](auto& c) { return inWindow(c, lo, hi); }));
      const geom::PointList shape{a, b, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}};
      EXPECT_EQ(pickFence(g, shape), scanAll(g, [&](auto& c) { return onFence(c, shape); }));
      for (bool crossing : {false, true})
        EXPECT_EQ(pickPolygon(g, shape, crossing), scanAll(g, [&](auto& c) { return inPolygon(c, shape, crossing); }));
    }
  }
}

// The cursor display finds the cell under the cursor as the grid does.
TEST(CellPicks, CursorReportFollowsTheGridsCellFinding) {
  const grid::myGrid g = makeGrid(5, 10, 30, {100, 50});
  io::CursorGrid c{g.Origin().xy(), g.StepX().xy(), g.StepY().xy(), 5, 5, std::vector<double>(25, 0.0)};
  c.values[2 * 5 + 3] = 12.345;
  c.values[4] = -1e20;
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> coord(40.0, 200.0);
  for (int k = 0; k < 500; ++k) {
    const geom::Point2d p{coord(rng), coord(rng)};
    int i = 0, j = 0;
    g.CellFromPoint(p, i, j);
    const auto r = io::cursorReport(c, p);
    ASSERT_EQ(r.has_value(), i >= 0 && j >= 0);
    if (r) {
      EXPECT_EQ((grid::CellIndex{r->i, r->j}), (grid::CellIndex{i, j}));
    }
  }
  geom::Point3d centre;
  g.CellCentre(2, 3, centre);
  const auto r = io::cursorReport(c, centre.xy());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, "Cell(3,4) Value: 12.35");
  ASSERT_EQ(r->diagonals.size(), 4u);
  EXPECT_NEAR(r->diagonals[1].x, g.NodePoint(3, 4).x, 1e-9);
  g.CellCentre(0, 4, centre);
  EXPECT_EQ(io::cursorReport(c, centre.xy())->status, "Cell(1,5) Value: N");
}

}  // namespace
}  // namespace utility
