/*
 * Tests colour classification. CColorRainbow builds breaks from a range and a class count, keeps
 * one colour per class, and converts to and from a schema of break and colour pairs. myGrid looks
 * up colours, classes and breaks in its own schema and builds a default schema from the cells that
 * hold data. Colour lists are also formatted to comma-separated text and parsed back with invalid
 * entries dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "grid/colour_rainbow.h"
#include "grid/my_grid.h"

namespace {

using grid::CColorRainbow;
using grid::ColourBreak;
using grid::myGrid;

// Returns count evenly spaced breaks; for example, range(0, 10, 11) is 0, 10, ..., 100.
std::vector<double> range(double from, double step, int count) {
  std::vector<double> v;
  for (int k = 0; k < count; ++k) v.push_back(from + k * step);
  return v;
}

void expectBreaks(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << "break " << k;
}

TEST(ColourRainbow, SetRangeBuildsBreaksAndDefaultColours) {
  struct Case {
    double a, b;
    int classes;
    std::vector<double> breaks;
    double interval;
  };
  // 0..35 in 2 classes would need a step of 17.5, which is cut to 17, giving breaks at 0, 17 and
  // 34. With no classes, 0..8 falls back to an interval of 2, giving five breaks up to 8.
  const Case cases[] = {
      {0, 100, 10, range(0, 10, 11), 10},
      {100, 0, 10, range(0, 10, 11), 10},      // reversed bounds
      {3, 3, 10, range(0, 1, 11), 1},          // empty range: 0 to 10
      {0, 1000, 5, range(0, 200, 6), 200},     // whole interval above 10 stays
      {0, 25, 10, range(0, 2.5, 11), 2.5},
      {0, 35, 2, range(0, 17, 3), 17},         // 17.5 is cut to 17
      {0, 8, 0, range(0, 2, 5), 2},            // no classes: interval 2
      {0, 0.7, 7, range(0, 0.1, 8), 0.1},      // 0.7 / 0.1 rounds below 7: the last class is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " / " << c.classes);
    CColorRainbow r;
    r.SetRange(c.a, c.b, c.classes);
    expectBreaks(r.Breaks(), c.breaks);
    EXPECT_DOUBLE_EQ(r.interval, c.interval);
    // There is one default colour per class, which is one fewer than the number of breaks.
    EXPECT_EQ(r.Colours(), grid::DefaultColours(static_cast<int>(c.breaks.size()) - 1));
  }
  CColorRainbow r;
  r.SetRange(0, 100, 10);
  const std::vector<ColourBreak> schema = r.Schema();
  ASSERT_EQ(schema.size(), 11u);
  // Eleven schema entries cover ten classes, and the last break carries the first palette value
  // again.
  const int want[] = {174, 170, 190, 200, 210, 230, 10, 30, 40, 50, 174};
  for (size_t k = 0; k < schema.size(); ++k) EXPECT_EQ(schema[k].colour, want[k]) << k;
}

TEST(ColourRainbow, DefaultColoursSpreadFewClassesOverThePalette) {
  EXPECT_EQ(grid::DefaultColours(4), (std::vector<int>{174, 200, 10, 50}));
  EXPECT_EQ(grid::DefaultColours(2), (std::vector<int>{174, 50}));
  EXPECT_EQ(grid::DefaultColours(1), (std::vector<int>{174}));
  EXPECT_EQ(grid::DefaultColours(12).back(), 170);
  EXPECT_TRUE(grid::DefaultColours(0).empty());
}

TEST(ColourRainbow, ResetAddDeleteAndGreys) {
  CColorRainbow r;
  // A step of 10 up to 95 gives 0..90 and then 100, the first multiple past the maximum: 11 breaks
  // and 10 colours.
  ASSERT_TRUE(r.Reset(0, 95, 10));
  std::vector<double> want = range(0, 10, 10);
  want.push_back(100);
  expectBreaks(r.Breaks(), want);
  EXPECT_EQ(r.Colours().size(), 10u);

  ASSERT_TRUE(r.Reset(0, 100, 10));
  EXPECT_TRUE(r.AddBreak(45));
  // A value within a tiny distance of an existing break is refused.
  EXPECT_FALSE(r.AddBreak(45.00000000001));
  EXPECT_TRUE(r.AddBreak(120));  // beyond the last: appended
  EXPECT_TRUE(r.AddBreak(-5));
  // The 11 breaks plus 45, 120 and -5 make 14. -5 sorts first, which moves 45 from index 5 to
  // index 6.
  ASSERT_EQ(r.Breaks().size(), 14u);
  EXPECT_EQ(r.Breaks()[0], -5);
  EXPECT_EQ(r.Breaks()[6], 45);
  EXPECT_EQ(r.Breaks()[13], 120);
  // After index 6 is removed, 50 takes its place and only indices 0..12 remain, so deleting index
  // 13 fails.
  EXPECT_TRUE(r.DeleteBreak(6));
  EXPECT_FALSE(r.DeleteBreak(13));
  EXPECT_EQ(r.Breaks()[6], 50);

  // Refused resets change nothing.
  const std::vector<double> before = r.Breaks();
  // Refused resets: a zero or negative step, an empty or reversed range, and 1e9 / 1e-3, which
  // would need 1e12 breaks.
  for (auto [lo, hi, step] : {std::tuple{0.0, 100.0, 0.0}, {0.0, 100.0, -1.0}, {5.0, 5.0, 1.0}, {10.0, 0.0, 1.0},
                              {0.0, 1e9, 1e-3}})
    EXPECT_FALSE(r.Reset(lo, hi, step)) << lo << " " << hi << " " << step;
  EXPECT_EQ(r.Breaks(), before);

  CColorRainbow bw;
  bw.Reset(0, 7, 1);
  bw.SetGreyColours();
  std::vector<int> classes;
  for (int k = 0; k < bw.ClassCount(); ++k) classes.push_back(bw.ClassColour(k));
  // 0..7 in steps of 1 gives seven classes, and the five grey values repeat from the sixth class
  // onward.
  EXPECT_EQ(classes, (std::vector<int>{250, 251, 252, 253, 254, 250, 251}));
}

TEST(ColourRainbow, SchemaRoundTripAndColourOfValue) {
  CColorRainbow r;
  // Per the comment, an empty rainbow first sets 0..100 in ten classes, so 5 falls in the first
  // class.
  EXPECT_EQ(r.ColourOfValue(5), 174);  // empty: 0..100 in ten classes first
  const std::vector<ColourBreak> schema = {{0, 1}, {10, 2}, {20, 3}, {30, 4}};
  CColorRainbow t;
  ASSERT_TRUE(t.TakeSchema(schema));
  EXPECT_EQ(t.Colours(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(t.minimum, 0);
  EXPECT_EQ(t.maximum, 30);
  EXPECT_EQ(t.interval, 10);
  // Four breaks give three classes, and so three colours; minimum, maximum and interval are all
  // taken from the breaks.
  EXPECT_EQ(t.ColourOfValue(35), 1);   // from the last break up: the last pair's colour (list cycles)
  EXPECT_EQ(grid::SchemaColourOfValue(schema, 35), 3);  // the grid's rule ignores the last break
  EXPECT_FALSE(t.TakeSchema({{1, 1}}));
}

TEST(ColourSchema, GridLookupsFollowTheBreaks) {
  myGrid g;
  g.ColourSchema() = {{0, 1}, {10, 2}, {20, 3}, {30, 4}};
  struct Case {
    double v;
    int colour, cls;
  } cases[] = {{-50, 1, 0}, {0, 1, 0}, {9.99, 1, 0}, {10, 2, 1}, {25, 3, 2}, {30, 3, 2}, {1e9, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(g.ColourOfValue(c.v), c.colour) << c.v;
    EXPECT_EQ(g.ClassOfValue(c.v), c.cls) << c.v;
  }
  EXPECT_EQ(g.ColourClassCount(), 3);
  EXPECT_EQ(g.ColourOfClass(1), 2);
  // -4 maps through |-4| = 4 and 4 mod 3 = 1 to colour 2. BreakValue(5) gives 5 mod 4 = 1, which
  // is 10, and -1 also lands on 10.
  EXPECT_EQ(g.ColourOfClass(-4), 2);  // |k| modulo the classes
  EXPECT_EQ(g.BreakValue(5), 10);     // k modulo the entries
  EXPECT_EQ(g.BreakValue(-1), 10);

  myGrid empty;
  // An empty schema has no class (-1) and a break of 0. A single entry forms no class, yet its
  // colour is returned for any value or class.
  EXPECT_EQ(empty.ClassOfValue(1), -1);
  EXPECT_EQ(empty.BreakValue(0), 0.0);
  g.ColourSchema() = {{5, 9}};
  EXPECT_EQ(g.ColourOfValue(1), 9);
  EXPECT_EQ(g.ColourOfClass(3), 9);
  EXPECT_EQ(g.ClassOfValue(1), -1);
}

TEST(ColourSchema, DefaultSchemaSpansTheCellsThatHoldData) {
  myGrid g;
  // Cell values are 0.3 + 1.7(i + j), up to 5.4 at (2, 1). The no-data cell and the extra node at
  // (3, 2) are left out, so the breaks run from 0 to ceil(5.4) = 6.
  ASSERT_TRUE(g.SetUp(3, 2, 1, 1, 0));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) g.SetValue(i, j, 0.3 + 1.7 * (i + j));
  g.SetValue(1, 1, grid::kNoData);
  g.SetValue(3, 2, 500);  // the extra node is not a cell
  EXPECT_EQ(g.ColourClassCount(), 10);  // built on first use
  ASSERT_EQ(g.ColourSchema().size(), 11u);
  EXPECT_EQ(g.BreakValue(0), 0);
  EXPECT_NEAR(g.BreakValue(10), 6, 1e-12);  // ceil(0.3 + 1.7 * 3)
  // 6.9 lies above the last break and still gets a palette value.
  EXPECT_EQ(g.ColourOfValue(6.9), 50);

  myGrid undefined;
  // A grid that was never set up falls back to 0..10, giving 11 breaks.
  undefined.BuildDefaultColourSchema();
  EXPECT_EQ(undefined.ColourSchema().size(), 11u);  // 0 .. 10
}

TEST(ColourRainbow, StoredColourListsAreReadSafely) {
  EXPECT_EQ(grid::FormatColourList({174, 170, 10}), "174,170,10");
  // Blanks are skipped, and "x", 300 and the empty tail are dropped. A list of thirteen is cut to
  // eleven values.
  EXPECT_EQ(grid::ParseColourList(" 174, 170,x,300,10,"), (std::vector<int>{174, 170, 10}));
  EXPECT_EQ(grid::ParseColourList("1,2,3,4,5,6,7,8,9,10,11,12,13").size(), 11u);
  EXPECT_TRUE(grid::ParseColourList("").empty());
}

}  // namespace
