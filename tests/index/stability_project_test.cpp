#include "index/stability_project.h"

#include <gtest/gtest.h>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace stability {
namespace {

// An n x n grid of 10 m cells at `origin` whose cells hold f(i, j).
template <typename F>
grid::myGrid makeGrid(int n, double originX, F f) {
  grid::myGrid g;
  g.SetUp(n, n, 10, 10, 0);
  g.SetOrigin(originX, 0, 0);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) g.SetValue(i, j, f(i, j));
  return g;
}

TEST(StabilityProject, FileTextRoundTripAndShortOrLongFiles) {
  const std::vector<ProjectEntry> entries = {{"A", "/m/a_index.grd", "Depth (grid: 4 * 4)", "50"},
                                             {"B", "/m/b_index.grd", "", "1.5"}};
  const std::string text = ProjectText(entries);
  EXPECT_EQ(text, "2\nA\n/m/a_index.grd\nDepth (grid: 4 * 4)\n50\nB\n/m/b_index.grd\n\n1.5");
  test::TempDir dir;
  int error = -1;
  ASSERT_TRUE(WriteProjectFile(dir.file("p.prj"), entries, error));
  ProjectFile read;
  ASSERT_TRUE(ReadProjectFile(dir.file("p.prj"), read, error));
  EXPECT_EQ(read.entries, entries);
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.extraLines, 0);

  // The count says 3, two entries follow: two are read, incomplete.
  ProjectFile shortOne = ParseProject("3\n" + text.substr(2));
  EXPECT_EQ(shortOne.entries, entries);
  EXPECT_FALSE(shortOne.complete);
  EXPECT_EQ(shortOne.declared, 3);
  // Lines after the entries are counted; CR LF line ends read as LF.
  ProjectFile longOne = ParseProject("1\r\nA\r\nf.grd\r\nd\r\n5\r\nextra\r\n");
  EXPECT_TRUE(longOne.complete);
  EXPECT_EQ(longOne.extraLines, 1);
  EXPECT_EQ(longOne.entries.at(0).weighting, "5");
  EXPECT_FALSE(ParseProject("").complete);
  EXPECT_FALSE(ReadProjectFile(dir.file("missing.prj"), read, error));
  EXPECT_NE(error, 0);
}

TEST(StabilityProject, WeightingsWithAnIntegerPartOfAtLeastOne) {
  struct Case {
    const char* text;
    bool accepted;
    double value;
  };
  for (const Case& c : {Case{"50", true, 50}, Case{"1.5", true, 1.5}, Case{"0.5", false, 0.5}, Case{"0", false, 0},
                        Case{"abc", false, 0}, Case{"-3", false, -3}, Case{"1e999", false, 0}}) {
    EXPECT_EQ(WeightingAccepted(c.text), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(WeightingValue(c.text), c.value) << c.text;
    }
  }
}

class CompositeTest : public ::testing::Test {
 protected:
  std::string save(const std::string& name, const grid::myGrid& g) {
    const std::string f = dir.file(name);
    EXPECT_TRUE(g.SaveGrd(f));
    return f;
  }
  test::TempDir dir;
  test::RecordingFeedback quiet;
};

TEST_F(CompositeTest, EqualWeightsAverageThenRescale) {
  // Cell (0, 0) holds 20 in A and 80 in B; elsewhere A = B = i.
  const std::string a = save("a.grd", makeGrid(4, 0, [](int i, int j) { return i == 0 && j == 0 ? 20.0 : i; }));
  const std::string b = save("b.grd", makeGrid(4, 0, [](int i, int j) { return i == 0 && j == 0 ? 80.0 : i; }));
  const std::vector<ProjectEntry> entries = {{"A", a, "", "50"}, {"B", b, "", "50"}};
  grid::myGrid sum;
  double total = 0;
  std::string failure;
  ASSERT_TRUE(SumWeightedGrids(entries, "/m/p.prj", sum, total, failure)) << failure;
  EXPECT_EQ(total, 100);
  EXPECT_EQ(sum.Title(), "Composite Stability Index for Project: /m/p.prj");
  EXPECT_DOUBLE_EQ(sum.Value(0, 0) / total, 50);
  EXPECT_DOUBLE_EQ(sum.Value(3, 2) / total, 3);
  FinishComposite(sum, total);
  double min = 0, max = 0;
  ASSERT_TRUE(sum.MinMax(min, max));
  EXPECT_DOUBLE_EQ(min, 0);
  EXPECT_DOUBLE_EQ(max, 100);
  EXPECT_DOUBLE_EQ(sum.Value(0, 0), 100);  // 50 was the highest
  EXPECT_DOUBLE_EQ(sum.Value(0, 1), 0);    // the lowest
  EXPECT_DOUBLE_EQ(sum.Value(1, 3), 2);
}

TEST_F(CompositeTest, SecondGridCoveringHalfAddsNothingToTheOtherHalfAndNoDataSpreads) {
  // B: 2 x 4 cells over the right half of A (origin x = 20).
  grid::myGrid half;
  half.SetUp(2, 4, 10, 10, 0);
  half.SetOrigin(20, 0, 0);
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 4; ++j) half.SetValue(i, j, 100);
  half.SetValue(1, 3, grid::kNoData);
  const std::string a = save("a.grd", makeGrid(4, 0, [](int, int) { return 10.0; }));
  const std::string b = save("b.grd", half);
  grid::myGrid sum;
  double total = 0;
  std::string failure;
  ASSERT_TRUE(SumWeightedGrids({{"A", a, "", "1"}, {"B", b, "", "3"}}, "p.prj", sum, total, failure));
  EXPECT_DOUBLE_EQ(sum.Value(0, 0), 10);   // left half: A alone
  EXPECT_DOUBLE_EQ(sum.Value(1, 3), 10);
  EXPECT_DOUBLE_EQ(sum.Value(2, 0), 310);  // right half: A + 3 B
  EXPECT_TRUE(grid::isNoData(sum.Value(3, 3)));
  // The same grids sampled through the general path give the same sums.
  grid::myGrid same = makeGrid(4, 0, [](int, int) { return 0.0; });
  AddWeightedFactor(same, half, 3);
  EXPECT_DOUBLE_EQ(same.Value(2, 0), 300);
}

TEST_F(CompositeTest, SameDefinitionShortcutMatchesCentreSampling) {
  // A rotated grid added to itself: the node-by-node shortcut against the
  // centre sampling of a copy whose origin differs by nothing but its bits.
  grid::myGrid g;
  g.SetUp(7, 5, 3, 2, 30);
  g.SetOrigin(100, 50, 0);
  for (int i = 0; i <= 7; ++i)
    for (int j = 0; j <= 5; ++j) g.SetValue(i, j, i * 10 + j);
  grid::myGrid shifted = g;
  shifted.SetOrigin(100 + 1e-9, 50, 0);
  grid::myGrid fast = g, general = g;
  AddWeightedFactor(fast, g, 2);
  AddWeightedFactor(general, shifted, 2);
  for (int i = 0; i <= 7; ++i)
    for (int j = 0; j <= 5; ++j) EXPECT_DOUBLE_EQ(fast.Value(i, j), general.Value(i, j)) << i << "," << j;
}

TEST_F(CompositeTest, FailuresNameTheFile) {
  const std::string a = save("a.grd", makeGrid(4, 0, [](int, int) { return 1.0; }));
  const std::string bad = dir.write("bad.grd", "not a grid\n");
  grid::myGrid sum;
  double total = 0;
  std::string failure;
  EXPECT_FALSE(SumWeightedGrids({{"A", a, "", "1"}, {"B", bad, "", "1"}}, "p.prj", sum, total, failure));
  EXPECT_EQ(failure, "Grid File Read fail: " + bad);
  EXPECT_FALSE(SumWeightedGrids({{"B", dir.file("none.grd"), "", "1"}}, "p.prj", sum, total, failure));
  EXPECT_EQ(failure, "Grid File Read fail: " + dir.file("none.grd"));
  // Relative names are taken beside the project file.
  ASSERT_TRUE(SumWeightedGrids({{"A", "a.grd", "", "2"}}, dir.file("p.prj"), sum, total, failure)) << failure;
  EXPECT_DOUBLE_EQ(sum.Value(1, 1), 2);
}

}  // namespace
}  // namespace stability
