#include "index/index_regions.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "geom/box.h"
#include "geom/polygon.h"
#include "grid/my_grid.h"

namespace stability {
namespace {

using Mark = CellMarks::Mark;

geom::PointList square(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// nX x nY cells of 10 m at the origin holding `values` cell by cell along X.
grid::myGrid row(std::vector<double> values, double rotation = 0) {
  grid::myGrid g;
  g.SetUp(static_cast<int>(values.size()), 2, 10, 10, rotation);
  for (size_t i = 0; i < values.size(); ++i)
    for (int j = 0; j <= 2; ++j) g.SetValue(static_cast<int>(i), j, values[i]);
  return g;
}

// The plain way, kept as the reference: each pillar in turn visits the
// cells of the index box of its extents' corners (unrotated grids only).
std::vector<std::vector<int>> referenceMarks(const grid::myGrid& g, const std::vector<geom::PointList>& pillars,
                                             std::vector<Mark>& marks) {
  const int nY = g.CountY();
  std::vector<std::vector<int>> lists(marks.size());
  const double full = g.CellWidthX() * g.CellWidthY();
  geom::PointList outline, piece;
  for (size_t k = 0; k < pillars.size(); ++k) {
    const geom::Box2d box = *geom::boundingBox(pillars[k]);
    int i0, j0, i1, j1;
    g.CellFromPointClamped(box.lo, i0, j0);
    g.CellFromPointClamped(box.hi, i1, j1);
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j) {
        Mark& m = marks[static_cast<size_t>(i * nY + j)];
        if (m == Mark::Excluded) continue;
        g.CellOutline(i, j, outline);
        const double a = geom::ClipPolygon(outline, pillars[k], piece);
        if (a >= full * (1 - 1e-9)) {
          m = Mark::Excluded;
        } else if (a > 1e-10) {
          lists[static_cast<size_t>(i * nY + j)].push_back(static_cast<int>(k));
          m = Mark::Partial;
        }
      }
  }
  return lists;
}

TEST(IndexRegions, WholePillarCellHalfCoveredCellAndFreeCell) {
  const grid::myGrid g = row({10, 20, 30, 40});
  // Pillar 0 holds cell (0, 0) whole; pillar 1 covers half of (1, 0) and of (2, 0).
  const std::vector<geom::PointList> pillars = {square(0, 0, 10, 9.99), square(15, -1, 25, 10)};
  CellMarks marks(g, ValueFilter::All, 0);
  ASSERT_TRUE(marks.AddPillars(pillars));
  EXPECT_EQ(marks.mark(0, 0), Mark::Partial);  // 9.99 high: not whole
  EXPECT_EQ(marks.mark(1, 0), Mark::Partial);
  EXPECT_EQ(marks.pillarsOf(1, 0), std::vector<int>{1});
  EXPECT_EQ(marks.mark(3, 0), Mark::Free);
  EXPECT_EQ(marks.mark(0, 1), Mark::Free);

  CellMarks whole(g, ValueFilter::All, 0);
  const std::vector<geom::PointList> wholePillars = {square(0, 0, 10, 10), pillars[1]};
  whole.AddPillars(wholePillars);
  EXPECT_EQ(whole.mark(0, 0), Mark::Excluded);
  EXPECT_TRUE(CellRegion(g, whole, wholePillars, 0, 0).empty());
  const RingSet half = CellRegion(g, whole, wholePillars, 1, 0);
  EXPECT_NEAR(RingSetArea(half), 50, 1e-9);
  const geom::Box2d box = *geom::boundingBox(half.at(0));
  EXPECT_NEAR(box.lo.x, 10, 1e-9);
  EXPECT_NEAR(box.hi.x, 15, 1e-9);
  EXPECT_NEAR(RingSetArea(CellRegion(g, whole, wholePillars, 3, 0)), 100, 1e-9);
  EXPECT_EQ(whole.mappedCount(), 7);
}

TEST(IndexRegions, PillarInsideACellLeavesAHole) {
  const grid::myGrid g = row({1, 1});
  const std::vector<geom::PointList> pillars = {square(2, 2, 8, 8)};
  CellMarks marks(g, ValueFilter::All, 0);
  marks.AddPillars(pillars);
  const RingSet rings = CellRegion(g, marks, pillars, 0, 0);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_NEAR(RingSetArea(rings), 64, 1e-9);
  EXPECT_LT(geom::signedArea(rings[1]), 0);  // the hole runs clockwise
}

TEST(IndexRegions, ValueFilterAtTheThresholdAndCellsWithoutData) {
  struct Case {
    ValueFilter filter;
    double threshold;
    std::vector<Mark> expected;
  };
  const grid::myGrid g = row({50, 50.1, 49.9, grid::kNoData});
  const Case cases[] = {
      {ValueFilter::All, 50, {Mark::Free, Mark::Free, Mark::Free, Mark::Excluded}},
      {ValueFilter::LargerThan, 50, {Mark::Excluded, Mark::Free, Mark::Excluded, Mark::Excluded}},
      {ValueFilter::SmallerThan, 50, {Mark::Excluded, Mark::Excluded, Mark::Free, Mark::Excluded}},
  };
  for (const Case& c : cases) {
    CellMarks marks(g, c.filter, c.threshold);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(marks.mark(i, 0), c.expected[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(marks.noDataCount(), 2);  // one cell of each of the two rows
  }
}

TEST(IndexRegions, IndexedSearchMatchesThePillarByPillarReference) {
  grid::myGrid g;
  g.SetUp(30, 20, 10, 10, 0);
  g.SetOrigin(100, 200, 0);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(60, 450), y(160, 450), size(3, 40);
  std::vector<geom::PointList> pillars;
  for (int k = 0; k < 120; ++k) {
    const double x0 = x(rng), y0 = y(rng);
    pillars.push_back(square(x0, y0, x0 + size(rng), y0 + size(rng)));
  }
  CellMarks marks(g, ValueFilter::All, 0);
  ASSERT_TRUE(marks.AddPillars(pillars));
  std::vector<Mark> ref(static_cast<size_t>(30 * 20), Mark::Free);
  const std::vector<std::vector<int>> lists = referenceMarks(g, pillars, ref);
  int partial = 0, excluded = 0;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 20; ++j) {
      const size_t at = static_cast<size_t>(i * 20 + j);
      ASSERT_EQ(marks.mark(i, j), ref[at]) << i << "," << j;
      if (ref[at] == Mark::Partial) {
        EXPECT_EQ(marks.pillarsOf(i, j), lists[at]) << i << "," << j;
      }
      partial += ref[at] == Mark::Partial;
      excluded += ref[at] == Mark::Excluded;
    }
  EXPECT_GT(partial, 50);
  EXPECT_GT(excluded, 20);
}

TEST(IndexRegions, CellsUnitedLessThePillarsHoldTheCellRegions) {
  // A rotated grid, overlapping pillars (one drawn clockwise), a cell wholly
  // inside a pillar, and cells in two colours taken from a checker of blocks.
  grid::myGrid g;
  g.SetUp(12, 9, 10, 8, 20);
  g.SetOrigin(50, -30, 0);
  std::vector<geom::PointList> pillars;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> x(0, 100), y(0, 90), size(4, 25);
  for (int k = 0; k < 25; ++k) {
    geom::PointList p = square(0, 0, size(rng), size(rng));
    geom::Point3d c;
    g.CellCentre(static_cast<int>(x(rng) / 10), static_cast<int>(y(rng) / 10), c);
    for (geom::Point2d& q : p) q = q + c.xy();
    if (k % 3 == 0) std::reverse(p.begin(), p.end());
    pillars.push_back(p);
  }
  geom::PointList inside;
  g.CellOutline(5, 5, inside);
  pillars.push_back(inside);
  CellMarks marks(g, ValueFilter::All, 0);
  marks.AddPillars(pillars);
  EXPECT_EQ(marks.mark(5, 5), Mark::Excluded);
  const PillarCut cut(pillars);
  ASSERT_TRUE(cut.ok());
  for (int colour = 0; colour < 2; ++colour) {
    std::vector<RingSet> parts;
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 9; ++j) {
        if ((i / 3 + j / 2) % 2 != colour) continue;
        RingSet r = CellRegion(g, marks, pillars, i, j);
        if (r.empty()) continue;
        parts.push_back(std::move(r));
        cells.emplace_back(i, j);
      }
    // Cells do not overlap: the union holds the sum of their regions. (Their
    // regions united one by one in floating point lose pieces here, which is
    // why the dialog unites on the lattice.)
    double expected = 0;
    for (const RingSet& r : parts) expected += RingSetArea(r);
    EXPECT_NEAR(RingSetArea(cut.UniteCells(g, cells)), expected, 1e-6 * expected) << colour;
  }
  EXPECT_TRUE(cut.UniteCells(g, {}).empty());
}

TEST(IndexRegions, RotatedGridFindsThePillarsOverEachCell) {
  // A 45-degree grid: a pillar over cell (2, 0) whose extents' corners fall
  // in other cells is still found.
  const grid::myGrid g = row({1, 1, 1, 1}, 45);
  geom::PointList cell;
  g.CellOutline(2, 0, cell);
  CellMarks marks(g, ValueFilter::All, 0);
  marks.AddPillars({cell});
  EXPECT_EQ(marks.mark(2, 0), Mark::Excluded);
  EXPECT_EQ(marks.mark(1, 0), Mark::Free);
  EXPECT_EQ(marks.mappedCount(), 7);
}

TEST(IndexRegions, CellsUnitedKeepTheirHolesAndColoursAreGrouped) {
  // Cells (0, 0) and (1, 0) meet; (3, 0) stands apart; a pillar inside (0, 0)
  // stays a hole of the union.
  const grid::myGrid g = row({1, 1, 1, 1});
  const PillarCut cut({square(2, 2, 8, 8)});
  const RingSet united = cut.UniteCells(g, {{0, 0}, {1, 0}, {3, 0}});
  EXPECT_NEAR(RingSetArea(united), 300 - 36, 1e-9);
  EXPECT_EQ(united.size(), 3u);  // two outlines and the hole
  EXPECT_NEAR(RingSetArea(PillarCut({}).UniteCells(g, {{0, 0}, {0, 1}})), 200, 1e-9);

  const std::vector<ColourGroup> groups = GroupByColour({30, 10, 30, 20, 10});
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].colour, 30);
  EXPECT_EQ(groups[0].members, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(groups[1].members, (std::vector<size_t>{1, 4}));
  EXPECT_EQ(groups[2].members, (std::vector<size_t>{3}));
}

}  // namespace
}  // namespace stability
