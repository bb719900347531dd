#include "rfri/defect_rules.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "rfri/factor_catalogue.h"

namespace rfri {
namespace {

// n x n cells of `width` at the origin, rotated by `degrees`, every cell at v.
grid::myGrid gridOf(int n, double width, double v, double degrees = 0.0) {
  grid::myGrid g;
  g.SetUp(n, n, width, width, degrees);
  g.Fill(v);
  return g;
}

geom::PointList rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// The 0.5 square unit rule: a cell covered by less keeps its value; one
// covered by 0.5 or more takes the level. A defect inside one row or one
// column of cells is applied too.
TEST(AreaRule, CellsCoveredByHalfASquareUnitOrMoreTakeTheLevel) {
  grid::myGrid g = gridOf(4, 10, 1.0);
  // Covers cell (0,0) by 0.9 x 0.5 = 0.45 and cell (1,0) by 2 x 0.5 = 1.0.
  EXPECT_EQ(ApplyAreaDefect(g, rect(9.1, 2, 12, 2.5), 4.0, false), 1);
  EXPECT_EQ(g.Value(0, 0), 1.0);
  EXPECT_EQ(g.Value(1, 0), 4.0);
  // Exactly 0.5 counts.
  EXPECT_EQ(ApplyAreaDefect(g, rect(31, 31, 32, 31.5), 5.0, false), 1);
  EXPECT_EQ(g.Value(3, 3), 5.0);
  // Inside one column of cells, spanning two rows: both get the level.
  EXPECT_EQ(ApplyAreaDefect(g, rect(22, 5, 28, 15), 3.0, false), 2);
  EXPECT_EQ(g.Value(2, 0), 3.0);
  EXPECT_EQ(g.Value(2, 1), 3.0);
  EXPECT_EQ(g.Value(2, 2), 1.0);
}

// Keep-the-larger: overlapping levels 2 and 4 give 4 in either order;
// overwrite (Seismic): the defect processed last wins.
TEST(AreaRule, OverlapsKeepTheLargerOrTheLastForAdjustments) {
  const geom::PointList a = rect(0, 0, 25, 25), b = rect(15, 15, 40, 40);
  for (bool swapped : {false, true}) {
    grid::myGrid g = gridOf(4, 10, 1.0);
    ApplyAreaDefect(g, swapped ? b : a, swapped ? 4.0 : 2.0, false);
    ApplyAreaDefect(g, swapped ? a : b, swapped ? 2.0 : 4.0, false);
    EXPECT_EQ(g.Value(1, 1), 4.0) << swapped;
    EXPECT_EQ(g.Value(0, 0), 2.0);
    EXPECT_EQ(g.Value(3, 3), 4.0);
  }
  grid::myGrid g = gridOf(4, 10, 0.0);
  ApplyAreaDefect(g, a, 25.0, true);
  ApplyAreaDefect(g, b, -5.0, true);
  EXPECT_EQ(g.Value(1, 1), -5.0);
  EXPECT_EQ(g.Value(0, 0), 25.0);
  ApplyAreaDefect(g, a, 25.0, true);
  EXPECT_EQ(g.Value(1, 1), 25.0);
}

// On a rotated grid the defect is measured in the grid's own frame: a
// square drawn over cell (1, 1) of a grid turned 30 degrees sets that cell.
TEST(AreaRule, RotatedGridUsesTheGridFrame) {
  grid::myGrid g = gridOf(4, 10, 1.0, 30.0);
  geom::PointList square;
  for (int k : {0, 1, 2, 3}) square.push_back(g.NodePoint(1 + (k == 1 || k == 2), 1 + (k >= 2)));
  EXPECT_EQ(ApplyAreaDefect(g, square, 5.0, false), 1);
  EXPECT_EQ(g.Value(1, 1), 5.0);
  EXPECT_EQ(AreaDefectBox(g, square).size(), 4u);
}

// The line rule of level 3 at distance 30 (Angular Discontinuities): with
// decay 3 x (30 - 12) / 30 = 1.8 at 12 units; 0.5 at 25 units does not
// replace 1.0; nothing beyond 30; without decay 3 everywhere within 30.
TEST(LineRule, InfluenceWithAndWithoutDecay) {
  // Cells 2 wide: cell i's centre lies at x = 2i + 1, 2i + 12 units from the
  // line x = -11.
  grid::myGrid g;
  g.SetUp(40, 3, 2, 2, 0);
  const geom::PointList line = {{-11, -100}, {-11, 100}};  // x = -11
  struct Case {
    int i;       // centre x = 2i + 1, distance 2i + 12
    double decay, plain;
  } cases[] = {{0, 1.8, 3.0}, {6, 1.0, 3.0}, {9, 1.0, 3.0}, {10, 1.0, 1.0}};  // 12, 24, 30, 32 units
  for (bool decay : {true, false}) {
    g.Fill(1.0);
    ApplyLineDefect(g, line, 30.0, 3.0, decay);
    for (const Case& c : cases) EXPECT_NEAR(g.Value(c.i, 1), decay ? c.decay : c.plain, 1e-12) << c.i << decay;
  }
  // At 25 units the decayed value is 0.5: below 1.0, so it stays.
  grid::myGrid h;
  h.SetUp(4, 4, 2, 2, 0);
  h.Fill(1.0);
  ApplyLineDefect(h, {{-24, -100}, {-24, 100}}, 30.0, 3.0, true);  // cell 0's centre x = 1: 25 units
  EXPECT_EQ(h.Value(0, 0), 1.0);
  ApplyLineDefect(h, {{-24, -100}, {-24, 100}}, 30.0, 3.0, false);
  EXPECT_EQ(h.Value(0, 0), 3.0);
}

// The closest point does not run beyond the ends of the trace; on a rotated
// grid every cell within reach is visited.
TEST(LineRule, EndsAreNotExtendedAndRotatedGridsAreCovered) {
  grid::myGrid g = gridOf(10, 10, 1.0);
  ApplyLineDefect(g, {{0, 45}, {30, 45}}, 10.0, 4.0, false);
  EXPECT_EQ(g.Value(3, 4), 4.0);  // centre (35, 45): 5 units past the end
  EXPECT_EQ(g.Value(4, 4), 1.0);  // centre (45, 45): 15 units
  grid::myGrid r = gridOf(10, 10, 1.0, 45.0);
  geom::Point3d c;
  r.CellCentre(0, 9, c);  // far up the rotated grid's Y axis
  ApplyLineDefect(r, {{c.x - 1, c.y}, {c.x + 1, c.y}}, 5.0, 4.0, false);
  EXPECT_EQ(r.Value(0, 9), 4.0);
}

// The final index: 1.11 x (AngDisc + JointFreq + StrataStrength + 2 x
// (ShearRupt .. RockDebris) + RoofShape + Water) + Seismic + RoofDefRate.
TEST(FinalIndex, WorkedValues) {
  std::array<grid::myGrid, 12> f;
  for (int k = 0; k < kFactorCount; ++k) f[static_cast<size_t>(k)] = gridOf(3, 10, Factor(k).defaultValue);
  grid::myGrid r = ComputeRfri(f);
  EXPECT_NEAR(r.Value(1, 1), 49.95, 1e-9);  // every factor at its default
  f[1].SetValue(1, 1, 5.0);                 // joint frequency 5
  f[10].SetValue(2, 2, -5.0);               // seismic -5
  f[3].SetValue(0, 0, 5.0);                 // shear rupture 5: weight 2
  f[5].SetValue(0, 1, grid::kNoData);
  r = ComputeRfri(f);
  EXPECT_NEAR(r.Value(1, 1), 52.17, 1e-9);
  EXPECT_NEAR(r.Value(2, 2), 49.95 - 5.0, 1e-9);
  EXPECT_NEAR(r.Value(0, 0), 1.11 * 49, 1e-9);
  EXPECT_TRUE(grid::isNoData(r.Value(0, 1)));
  EXPECT_EQ(f[3].Value(0, 0), 5.0);  // inputs unchanged
}

}  // namespace
}  // namespace rfri
