/*
 * Runs GoogleTest checks on myGrid: cell geometry, the rules of SetUp and CopyDefinition, value
 * access, whole-grid arithmetic, and statistics, including CellStatistics over inclusion and
 * exclusion polygons. Most tests start from sampleGrid, where node (i, j) holds 10 i + j, so an
 * expected number names the node it came from. Nodes run one past the cells in each direction, and
 * several checks use those extra nodes to show which operations touch cells only. The second
 * group, in namespace grid, adds a single no-data cell. It checks that statistics skip that cell
 * and that whole-grid operations keep it unknown. Tests that read feedback create a
 * RecordingFeedback before the calls and inspect its records afterwards.
 */
#include "grid/my_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/recording_feedback.h"

namespace {

using geom::Point2d;
using geom::Point3d;
using grid::myGrid;

// A 4 x 3 grid of 2 x 1 cells at (100, 200); value of cell (i, j) = 10 i + j.
myGrid sampleGrid() {
  myGrid g;
  g.SetOrigin(100, 200, 0);
  // EXPECT rather than ASSERT, because a GoogleTest ASSERT cannot return from a function that
  // returns a value; a failed SetUp is still reported.
  EXPECT_TRUE(g.SetUp(4, 3, 2.0, 1.0, 0));
  // Loops run to 4 and 3 inclusive, so the extra node row and column are filled too; node (4, 3)
  // gets 43.
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 3; ++j) g.SetValue(i, j, 10 * i + j);
  return g;
}

TEST(GridGeometry, RotatedGridFindsCellsAlongItsOwnAxes) {
  myGrid g;
  g.SetOrigin(50, 60, 0);
  // At 90 degrees the X step (2, 0) turns into (0, 2) and the Y step (0, 3) turns into (-3, 0);
  // the near-zero parts are only approximate because the angle uses an approximate pi.
  ASSERT_TRUE(g.SetUp(10, 5, 2.0, 3.0, 90));
  EXPECT_NEAR(g.StepX().x, 0.0, 1e-6);
  EXPECT_NEAR(g.StepX().y, 2.0, 1e-12);
  EXPECT_NEAR(g.StepY().x, -3.0, 1e-12);
  EXPECT_NEAR(g.StepY().y, 0.0, 1e-6);
  EXPECT_DOUBLE_EQ(g.Rotation(), 90 * 3.1415926 / 180.0);
  int i = 0, j = 0;
  // The offset (-4.5, 5) is 5 / 2 = 2.5 steps along the turned X axis and 4.5 / 3 = 1.5 steps
  // along the turned Y axis, so it lands in cell (2, 1) at that cell's centre.
  g.CellFromPoint({50 - 4.5, 60 + 5.0}, i, j);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(j, 1);
  Point3d c;
  ASSERT_TRUE(g.CellCentre(2, 1, c));
  EXPECT_NEAR(c.x, 50 - 4.5, 1e-6);
  EXPECT_NEAR(c.y, 60 + 5.0, 1e-6);
}

TEST(GridGeometry, CellFromPointEdgesAndClamping) {
  const myGrid g = sampleGrid();  // spans x 100..108, y 200..203
  // i and j are the expected CellFromPoint results and ci, cj the clamped ones; the cases give -1
  // on or before the lower edge and -2 at or past the upper edge, while clamping moves both to the
  // nearest cell.
  struct Case {
    Point2d p;
    int i, j, ci, cj;
    const char* what;
  } cases[] = {
      {{100, 200}, -1, -1, 0, 0, "origin corner"},
      {{100.5, 200}, 0, -1, 0, 0, "on the first edge line"},
      {{101, 200.5}, 0, 0, 0, 0, "first cell"},
      {{102, 201}, 1, 1, 1, 1, "on an inner node: the upper cell"},
      {{107.99, 202.99}, 3, 2, 3, 2, "last cell"},
      {{108, 203}, -2, -2, 3, 2, "far corner"},
      {{120, 190}, -2, -1, 3, 0, "beyond in x, before in y"},
      {{1e300, 1e300}, -2, -2, 3, 2, "very far"},
  };
  for (const Case& k : cases) {
    // Starting from 9 shows that each call writes both outputs.
    int i = 9, j = 9;
    g.CellFromPoint(k.p, i, j);
    EXPECT_EQ(i, k.i) << k.what;
    EXPECT_EQ(j, k.j) << k.what;
    g.CellFromPointClamped(k.p, i, j);
    EXPECT_EQ(i, k.ci) << k.what;
    EXPECT_EQ(j, k.cj) << k.what;
  }
  int i = 0, j = 0;
  // Only the sign of i is checked; NaN must give some negative index, not a particular one.
  g.CellFromPoint({NAN, NAN}, i, j);  // no undefined conversion
  EXPECT_LT(i, 0);
}

TEST(GridGeometry, OutlinesAndNodes) {
  const myGrid g = sampleGrid();
  // Corners are listed counterclockwise from the origin.
  EXPECT_EQ(g.GridOutline(), (geom::PointList{{100, 200}, {108, 200}, {108, 203}, {100, 203}}));
  geom::PointList cell;
  ASSERT_TRUE(g.CellOutline(3, 2, cell));
  EXPECT_EQ(cell, (geom::PointList{{106, 202}, {108, 202}, {108, 203}, {106, 203}}));
  // CellOutline takes cell indices only (0..3, 0..2 here), so node column 4 is refused.
  EXPECT_FALSE(g.CellOutline(4, 0, cell));
  EXPECT_FALSE(g.CellOutline(0, -1, cell));
  const geom::Point3dList c3 = g.CellOutline3d(3, 2);
  // The third point is the far corner, node (4, 3), and its z is that node's value 43.
  EXPECT_EQ(c3[2], (Point3d{108, 203, 43}));
  EXPECT_EQ(g.NodePointWithValue(5, 0), (Point3d{110, 200, 0}));  // out of range: z 0
  Point3d c;
  EXPECT_TRUE(g.CellCentre(4, 3, c));  // the extra row and column have centres
  EXPECT_FALSE(g.CellCentre(5, 0, c));
}

TEST(GridDefinition, SetUpRules) {
  myGrid g;
  EXPECT_FALSE(g.IsDefined());
  // SetUp accepts a single cell along X, yet IsDefined then reports false, so a successful SetUp
  // alone does not mean a usable grid.
  EXPECT_TRUE(g.SetUp(1, 5, 1, 1, 0));
  EXPECT_FALSE(g.IsDefined()) << "one cell along X is not a grid";
  EXPECT_TRUE(g.SetUp(5, 5, 0.00001, 1, 0));
  EXPECT_FALSE(g.IsDefined()) << "dX is not checked by SetUp but the grid is not defined";

  g = sampleGrid();
  struct Case {
    int nX, nY;
    double dX, dY;
  } refused[] = {{0, 3, 1, 1}, {3, 0, 1, 1}, {-4, 3, 1, 1}, {3, 3, 1, 0.00005}, {3, 3, 1, NAN},
                 {3, 3, INFINITY, 1}, {1 << 16, 1 << 16, 1, 1}, {2147483647, 2147483647, 1, 1}};
  // Each refused set must leave the previous 4 x 3 grid and its values untouched.
  for (const Case& k : refused) {
    EXPECT_FALSE(g.SetUp(k.nX, k.nY, k.dX, k.dY, 0)) << k.nX << " " << k.nY << " " << k.dX << " " << k.dY;
    EXPECT_EQ(g.CountX(), 4);  // the old grid stays
    EXPECT_EQ(g.Value(3, 2), 32);
  }
  // The fill value set beforehand fills the new nodes, and SetUp keeps the origin set earlier by
  // sampleGrid.
  g.SetFillValue(-7);
  ASSERT_TRUE(g.SetUp(2, 2, 1, 1, 0));
  EXPECT_EQ(g.Value(2, 2), -7);
  EXPECT_EQ(g.Origin(), (Point3d{100, 200, 0}));
}

TEST(GridDefinition, CopyDefinitionKeepsTheExactAngle) {
  myGrid src;
  src.SetOrigin(10, 20, 5);
  ASSERT_TRUE(src.SetUp(6, 4, 2.5, 1.5, 30));
  src.SetValue(6, 4, 99);
  myGrid copy;
  copy.SetFillValue(-1);
  // With true the values come across as well, but the origin's z comes out 0 although the source's
  // is 5.
  ASSERT_TRUE(copy.CopyDefinition(src, true));
  EXPECT_EQ(copy.Rotation(), src.Rotation());
  EXPECT_EQ(copy.StepX(), src.StepX());
  EXPECT_EQ(copy.Origin(), (Point3d{10, 20, 0}));
  EXPECT_EQ(copy.Value(6, 4), 99);
  // With false the nodes take the copy's own fill value, -1.
  ASSERT_TRUE(copy.CopyDefinition(src, false));
  EXPECT_EQ(copy.Value(6, 4), -1);
  EXPECT_FALSE(copy.CopyDefinition(myGrid(), true));
  ASSERT_TRUE(src.CopyDefinition(src, true));  // onto itself
  EXPECT_EQ(src.Value(6, 4), 99);
  int nX, nY;
  double r, dX, dY;
  ASSERT_TRUE(copy.GetDefinition(nX, nY, r, dX, dY));
  // Both counts are checked in one number: 6 and 4 give 604.
  EXPECT_EQ(nX * 100 + nY, 604);
  EXPECT_FALSE(myGrid().GetDefinition(nX, nY, r, dX, dY));
}

TEST(GridValues, RangesAndWholeGridOperations) {
  myGrid g = sampleGrid();
  double v = 0;
  // Reading an out-of-range node gives 0, while GetValue and SetValue report the range error by
  // returning false.
  EXPECT_EQ(g.Value(5, 0), 0.0);
  EXPECT_FALSE(g.GetValue(0, 4, v));
  EXPECT_FALSE(g.SetValue(-1, 0, 1));
  // Parsing takes the leading number and ignores spaces and trailing letters; text with no number
  // still succeeds and stores 0.
  ASSERT_TRUE(g.SetValueFromText(1, 1, "  12.5abc"));
  EXPECT_EQ(g.Value(1, 1), 12.5);
  ASSERT_TRUE(g.SetValueFromText(1, 1, "abc"));
  EXPECT_EQ(g.Value(1, 1), 0.0);

  std::string text;
  g.SetValue(0, 0, grid::kNoData);
  ASSERT_TRUE(g.ValueAsText(0, 0, text));
  EXPECT_EQ(text, "N") << "the no-data value itself prints as N";
  g.SetValue(0, 0, -2.5);
  g.ValueAsText(0, 0, text);
  // Other values print with six decimals.
  EXPECT_EQ(text, "-2.500000");

  g.Fill(1.0);  // cells only
  EXPECT_EQ(g.Value(3, 2), 1.0);
  // Node (4, 3) lies outside the cells and keeps 43.
  EXPECT_EQ(g.Value(4, 3), 43.0);
  g.AddConstant(1.0);  // every node
  g.Multiply(2.0);
  // Cell (3, 2): (1 + 1) x 2 = 4; node (4, 3): (43 + 1) x 2 = 88.
  EXPECT_EQ(g.Value(3, 2), 4.0);
  EXPECT_EQ(g.Value(4, 3), 88.0);
  myGrid small;
  ASSERT_TRUE(small.SetUp(2, 2, 1, 1, 0));
  small.SetValue(2, 2, 5);
  g.AddGrid(small);  // nodes small lacks add 0
  // Node (2, 2) had 4 and gains small's 5; node (3, 2) is outside small's 3 x 3 nodes and keeps 4.
  EXPECT_EQ(g.Value(2, 2), 9.0);
  EXPECT_EQ(g.Value(3, 2), 4.0);
}

TEST(GridValues, RescaleIgnoresTheOrderOfItsBounds) {
  myGrid a = sampleGrid(), b = sampleGrid();  // cells range 0 .. 32
  // Bounds in either order give the same linear map from the cells' range 0..32 onto 0..10.
  a.Rescale(10, 0);
  b.Rescale(0, 10);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 3; ++j) EXPECT_DOUBLE_EQ(a.Value(i, j), b.Value(i, j));
  EXPECT_DOUBLE_EQ(a.Value(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(a.Value(3, 2), 10.0);
  EXPECT_DOUBLE_EQ(a.Value(4, 3), 43 * 10.0 / 32);  // the extra nodes follow the same map
  myGrid flat = sampleGrid();
  // With every cell equal there is no range to map, so values stay as they are.
  flat.Fill(3);
  flat.Rescale(0, 10);
  EXPECT_EQ(flat.Value(1, 1), 3.0);
  // A zero-width target range also leaves values unchanged.
  a.Rescale(5, 5);
  EXPECT_DOUBLE_EQ(a.Value(3, 2), 10.0);
}

TEST(GridStatistics, MinMaxMeanAndInfoText) {
  myGrid g = sampleGrid();
  double mn = 0, mx = 0;
  // MinMax and Mean cover the cells only: 0..32 with mean 16, ignoring the extra nodes up to 43.
  ASSERT_TRUE(g.MinMax(mn, mx));
  EXPECT_EQ(mn, 0.0);
  EXPECT_EQ(mx, 32.0);
  EXPECT_DOUBLE_EQ(g.Mean(), 16.0);
  EXPECT_FALSE(myGrid().MinMax(mn, mx));
  EXPECT_EQ(myGrid().Mean(), 0.0);

  test::RecordingFeedback fb;
  g.SetTitle("Roof rating");
  // The comparison is byte for byte, including the \r\n separators and the final \n.
  EXPECT_EQ(g.InfoText(true),
            "Roof rating\r\nGrid Orign: 100.000000,  200.000000,  0.000000\r\nGrid Resolution in X: 4, in Y: 3"
            "\r\nCell width in X: 2.000000, in Y: 1.000000\r\nValue Max: 32.000000, Min: 0.000000\n");
  // With true, the same text is also printed through the feedback after a leading newline.
  EXPECT_EQ(fb.printed.substr(0, 12), "\nRoof rating");
  g.SetTitle("");
  g.Fill(4);
  // With no title and all cells equal, the value line is dropped and the text starts at the origin
  // line.
  EXPECT_EQ(g.InfoText(false).find("Value Max"), std::string::npos);
  EXPECT_EQ(g.InfoText(false).substr(0, 11), "Grid Orign:");
  EXPECT_EQ(myGrid().InfoText(false), "\nGrid not defined!");
}

TEST(GridStatistics, CorrelationWith) {
  const myGrid g = sampleGrid();
  // A grid against itself gives 1, and a negative multiple of it gives -1.
  EXPECT_NEAR(g.CorrelationWith(g), 1.0, 1e-12);
  myGrid neg = sampleGrid();
  neg.Multiply(-3);
  EXPECT_NEAR(g.CorrelationWith(neg), -1.0, 1e-12);
  // No-data cells in either grid are left out.
  myGrid holes = sampleGrid();
  holes.SetValue(0, 0, grid::kNoData);
  // Node (3, 2) holds a wild value in holes but no data in other, so it drops out; once (0, 0) is
  // dropped as well, the remaining pairs match.
  holes.SetValue(3, 2, 1e6);
  myGrid other = sampleGrid();
  other.SetValue(3, 2, grid::kNoData);
  EXPECT_NEAR(holes.CorrelationWith(other), 1.0, 1e-12);
  // Constant values have no correlation; neither do grids of other sizes.
  myGrid flat = sampleGrid();
  flat.Fill(2);
  EXPECT_EQ(flat.CorrelationWith(g), 0.0);
  myGrid bigger;
  bigger.SetUp(5, 3, 1, 1, 0);
  EXPECT_EQ(g.CorrelationWith(bigger), 0.0);
}

TEST(GridStatistics, CellStatisticsOverTheWholeGrid) {
  test::RecordingFeedback fb;
  myGrid g = sampleGrid();
  g.SetValue(3, 0, 32);  // a second maximum
  // Empty polygon lists take every cell: 12 = 4 x 3, with the extra nodes left out.
  g.CellStatistics({}, {}, 50);
  EXPECT_EQ(g.SampleCount(), 12);
  double sum = 0, sq = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) sum += g.Value(i, j), sq += g.Value(i, j) * g.Value(i, j);
  EXPECT_DOUBLE_EQ(g.StatMean(), sum / 12);
  // The expected deviation is the population form, dividing by 12.
  EXPECT_NEAR(g.StatStdDev(), std::sqrt(sq / 12 - (sum / 12) * (sum / 12)), 1e-12);
  EXPECT_EQ(g.StatMin(), 0.0);
  EXPECT_EQ(g.StatMax(), 32.0);
  ASSERT_EQ(g.MaxCellCount(), 2);
  int i = 0, j = 0;
  // Indices 0 and 1 are the two maximum cells; index 1 returns (3, 2), and index 2 is past the
  // end.
  ASSERT_TRUE(g.MaxCell(1, i, j));
  EXPECT_EQ(i * 10 + j, 32);
  EXPECT_FALSE(g.MaxCell(2, i, j));
  EXPECT_TRUE(fb.tempVectors.empty()) << "no marks without polygons";
  EXPECT_EQ(fb.progressLabels, std::vector<std::string>{"Processing ..."});
  EXPECT_EQ(fb.progressRestores, 1);

  myGrid flat = sampleGrid();
  flat.Fill(0.1);
  flat.CellStatistics({}, {}, 50);
  EXPECT_NEAR(flat.StatStdDev(), 0.0, 1e-6) << "equal values give 0, never NaN";
  // All 12 cells tie for the minimum.
  EXPECT_EQ(flat.MinCellCount(), 12);
}

TEST(GridStatistics, CellStatisticsInsidePolygons) {
  test::RecordingFeedback fb;
  myGrid g = sampleGrid();  // cells 2 x 1, x 100..108, y 200..203
  // Covers cells i = 1, 2 fully in rows j = 0, 1; cell i = 3 only by 25 %.
  const geom::PointList inclusion{{102, 200}, {106.5, 200}, {106.5, 202}, {102, 202}};
  // At 50 only the four fully covered cells count, with values 10, 20, 11 and 21; the cells in
  // column 3 are covered only 25 %.
  g.CellStatistics({inclusion}, {}, 50);
  EXPECT_EQ(g.SampleCount(), 4);
  EXPECT_EQ(g.StatMin(), 10.0);
  EXPECT_EQ(g.StatMax(), 21.0);
  ASSERT_EQ(fb.tempVectors.size(), 4u);
  // Cell (1, 0) is marked with a crossed outline in yellow.
  const auto& mark = fb.tempVectors[0];
  EXPECT_EQ(mark.colour, 2);
  EXPECT_TRUE(mark.closed);
  // The points go corner, opposite corner, then the other two corners, so the closed loop draws a
  // cross over the cell.
  EXPECT_EQ(mark.points, (geom::PointList{{102, 200}, {104, 201}, {104, 200}, {102, 201}}));

  // A lower threshold takes in the partly covered cells; an exclusion takes
  // out what it covers.
  g.CellStatistics({inclusion}, {}, 20);
  // At 20 the two 25 % cells (3, 0) and (3, 1) join, giving 6.
  EXPECT_EQ(g.SampleCount(), 6);
  const geom::PointList exclusion{{100, 201}, {108, 201}, {108, 203}, {100, 203}};
  g.CellStatistics({inclusion}, {exclusion}, 20);
  // The exclusion covers rows 1 and 2, leaving (1, 0), (2, 0) and (3, 0) with values 10, 20 and
  // 30.
  EXPECT_EQ(g.SampleCount(), 3);
  EXPECT_EQ(g.StatMax(), 30.0);
  // Exclusion alone over the whole grid.
  g.CellStatistics({}, {exclusion}, 50);
  // With no inclusions every cell starts in, and the exclusion leaves the 4 cells of row 0.
  EXPECT_EQ(g.SampleCount(), 4);
}

TEST(GridGeometry, IsInView) {
  myGrid g = sampleGrid();
  // Views are given by two corners; they are checked against the extent 100..108 x 200..203.
  EXPECT_TRUE(g.IsInView({107, 202}, {200, 300}));
  EXPECT_FALSE(g.IsInView({108, 203}, {200, 300})) << "touching at a corner is not overlapping";
  EXPECT_FALSE(g.IsInView({0, 0}, {50, 50}));
  EXPECT_TRUE(g.IsInView({0, 0}, {1000, 1000})) << "view around the whole grid";
  EXPECT_TRUE(g.IsInView({101, 201}, {102, 202})) << "view inside the grid";
}

}  // namespace

namespace grid {
namespace {

// 3 x 2 cells 1..6 with cell (1, 0) unknown, as a sparse survey leaves it.
myGrid gridWithAHole() {
  myGrid g;
  EXPECT_TRUE(g.SetUp(3, 2, 1, 1, 0));
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 2; ++j) g.SetValue(i, j, 1 + i + 3 * j);
  // Values 1 + i + 3 j give 1, 2, 3 in row 0 and 4, 5, 6 in row 1; the 2 at (1, 0) becomes
  // unknown.
  g.SetValue(1, 0, kNoData);
  return g;
}

TEST(GridNoData, StatisticsSkipItAndSayHowMany) {
  test::RecordingFeedback fb;
  myGrid g = gridWithAHole();  // known cells: 1, 3, 4, 5, 6
  double mn = 0, mx = 0;
  ASSERT_TRUE(g.MinMax(mn, mx));
  EXPECT_EQ(mn, 1.0);
  EXPECT_EQ(mx, 6.0);
  // (1 + 3 + 4 + 5 + 6) / 5.
  EXPECT_DOUBLE_EQ(g.Mean(), 19.0 / 5);
  EXPECT_EQ(g.NoDataCount(), 1);
  g.CellStatistics({}, {}, 50.0);
  EXPECT_EQ(g.SampleCount(), 5);
  // The skipped cell is counted apart from the samples.
  EXPECT_EQ(g.NoDataSampleCount(), 1);
  EXPECT_DOUBLE_EQ(g.StatMean(), 19.0 / 5);
  EXPECT_EQ(g.StatMin(), 1.0);
  EXPECT_NE(g.InfoText(false).find("Value Max: 6.000000, Min: 1.000000"), std::string::npos);

  myGrid none = gridWithAHole();
  none.Fill(kNoData);
  EXPECT_FALSE(none.MinMax(mn, mx)) << "no cell holds data";
  EXPECT_EQ(none.Mean(), 0.0);
  none.CellStatistics({}, {}, 50.0);
  EXPECT_EQ(none.SampleCount(), 0);
  EXPECT_EQ(none.NoDataSampleCount(), 6);
}

TEST(GridNoData, WholeGridOperationsPassItThrough) {
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*apply)(myGrid&);
  } cases[] = {
      {"AddConstant", [](myGrid& g) { g.AddConstant(5); }},
      {"Multiply", [](myGrid& g) { g.Multiply(-2); }},
      {"Rescale", [](myGrid& g) { g.Rescale(0, 100); }},
      {"AddGrid", [](myGrid& g) { g.AddGrid(gridWithAHole()); }},
  };
  for (const auto& c : cases) {
    myGrid g = gridWithAHole();
    c.apply(g);
    // The hole stays unknown, and no other cell may become unknown.
    EXPECT_TRUE(isNoData(g.Value(1, 0))) << c.name << ": " << g.Value(1, 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) {
        if (i == 1 && j == 0) continue;
        EXPECT_FALSE(isNoData(g.Value(i, j))) << c.name << " " << i << "," << j;
      }
  }
  myGrid g = gridWithAHole();
  g.Rescale(0, 10);  // the known range 1 .. 6 maps onto 0 .. 10
  EXPECT_DOUBLE_EQ(g.Value(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(g.Value(2, 1), 10.0);
  // A sum with an unknown node is unknown.
  myGrid a = gridWithAHole(), b = gridWithAHole();
  b.SetValue(1, 0, 1.0);
  // Node (1, 0) is 1 in b but unknown in a, so the sum is unknown; (0, 0) gives 1 + 1 = 2.
  b.AddGrid(a);
  EXPECT_TRUE(isNoData(b.Value(1, 0)));
  EXPECT_EQ(b.Value(0, 0), 2.0);
}

}  // namespace
}  // namespace grid
