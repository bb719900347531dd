// Classes of a map: breaks from the schema, given, equal or quantile; ramps
// that read as order; shares that leave cells without data out.
#include "plot/map_classes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

double luminance(plot::MapColour c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// A 4 x 2 grid: 0, 1, 2, ... 6 and one cell without data.
grid::myGrid smallGrid() {
  grid::myGrid g;
  g.SetUp(4, 2, 10, 10, 0);
  int v = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) g.SetValue(i, j, v++);
  g.SetValue(3, 1, grid::kNoData);
  return g;
}

TEST(MapClasses, ClassOfTakesTheLowerBoundAndOpenEnds) {
  const std::vector<double> b{0, 10, 20, 30};
  struct Case {
    double v;
    int k;
  } cases[] = {{-5, 0}, {0, 0}, {9.99, 0}, {10, 1}, {29.9, 2}, {30, 2}, {1e9, 2}};
  for (const Case& c : cases) EXPECT_EQ(plot::ClassOf(b, c.v), c.k) << c.v;
  EXPECT_EQ(plot::ClassOf({1}, 3), -1);
}

TEST(MapClasses, BreaksFromEachSource) {
  grid::myGrid g = smallGrid();
  plot::GridClasses out;
  std::string error;
  // The grid's schema (10 classes from floor(min) to ceil(max)).
  ASSERT_TRUE(plot::ClassifyGrid(g, {}, out, error)) << error;
  EXPECT_EQ(out.breaks.front(), 0);
  EXPECT_EQ(out.breaks.back(), 6);
  EXPECT_EQ(out.noData, 1);
  EXPECT_EQ(out.cells, 7);
  double total = 0;
  for (const auto& c : out.classes) total += c.share;
  EXPECT_NEAR(total, 1.0, 1e-12);

  plot::ClassOptions o;
  o.breaks = {2, 4};
  ASSERT_TRUE(plot::ClassifyGrid(g, o, out, error)) << error;
  ASSERT_EQ(out.classes.size(), 1u);
  EXPECT_TRUE(out.classes[0].openBelow);
  EXPECT_TRUE(out.classes[0].openAbove);

  o = {};
  o.classes = 2;
  o.scheme = plot::Scheme::Equal;
  ASSERT_TRUE(plot::ClassifyGrid(g, o, out, error));
  EXPECT_EQ(out.breaks, (std::vector<double>{0, 3, 6}));
  EXPECT_EQ(out.counts, (std::vector<int>{3, 4}));

  o.scheme = plot::Scheme::Quantile;
  ASSERT_TRUE(plot::ClassifyGrid(g, o, out, error));
  EXPECT_EQ(out.breaks, (std::vector<double>{0, 3, 6}));
  std::vector<double> even{7, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(plot::QuantileBreaks(even, 2), (std::vector<double>{1, 4, 7}));
  // Equal quantiles are merged: most cells at 1 leave one class.
  std::vector<double> skewed{1, 1, 1, 1, 1, 3, 100};
  EXPECT_EQ(plot::QuantileBreaks(skewed, 2), (std::vector<double>{1, 100}));

  o = {};
  o.breaks = {3, 1};
  EXPECT_FALSE(plot::ClassifyGrid(g, o, out, error));
  grid::myGrid empty;
  empty.SetUp(2, 2, 1, 1, 0);
  empty.SetFillValue(grid::kNoData);
  empty.SetUp(2, 2, 1, 1, 0);
  EXPECT_FALSE(plot::ClassifyGrid(empty, {}, out, error));
  EXPECT_NE(error.find("no cell"), std::string::npos);
}

TEST(MapClasses, RampsReadAsOrder) {
  grid::myGrid g = smallGrid();
  plot::GridClasses out;
  std::string error;
  plot::ClassOptions o;
  o.classes = 6;
  ASSERT_TRUE(plot::ClassifyGrid(g, o, out, error));
  // Sequential: each class darker than the one below.
  for (size_t k = 1; k < out.classes.size(); ++k)
    EXPECT_LT(luminance(out.classes[k].colour), luminance(out.classes[k - 1].colour)) << k;
  EXPECT_DOUBLE_EQ(out.classes[0].colour.a, 0.6);

  // Values either side of zero take the diverging ramp: lightest in the
  // middle, blue below, red above.
  g.AddConstant(-3);
  ASSERT_TRUE(plot::ClassifyGrid(g, o, out, error));
  const auto& c = out.classes;
  EXPECT_GT(c.front().colour.b, c.front().colour.r);
  EXPECT_GT(c.back().colour.r, c.back().colour.b);
  EXPECT_GT(luminance(c[2].colour), luminance(c[0].colour));
  EXPECT_GT(luminance(c[3].colour), luminance(c[5].colour));

  o.ramp = plot::Ramp::Schema;  // the rainbow: colour 174 first
  ASSERT_TRUE(plot::ClassifyGrid(g, o, out, error));
  EXPECT_NE(out.classes[0].colour.r, out.classes[5].colour.r);
}

TEST(MapClasses, UnitFromTitle) {
  EXPECT_EQ(plot::UnitFromTitle("Immediate roof sandstone thickness (m)"), "m");
  EXPECT_EQ(plot::UnitFromTitle("Vertical stress (MPa) "), "MPa");
  EXPECT_EQ(plot::UnitFromTitle("Roof stress"), "");
  EXPECT_EQ(plot::UnitFromTitle("Odd ()"), "");
  EXPECT_EQ(plot::UnitFromTitle("Fault influence (0-100)"), "");
  EXPECT_EQ(plot::UnitFromTitle("Extraction ratio (%)"), "%");
}

}  // namespace
