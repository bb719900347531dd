#include "grid/result_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "support/temp_dir.h"

namespace grid {
namespace {

// A result file of `steps` steps on nx x ny points with `items` columns;
// every value is its line number times 10 plus its column (1-based), so a
// cell says where it was read from.
std::string resultText(int steps, int nx, int ny, int items, const std::string& unit = "in",
                       const std::string& head = {}) {
  std::string out = head.empty() ? base::cformat("%3i, %7i, %12.5g, %3i, %3i, %12.5g, %12.5g\n", steps, nx * ny, 120.0,
                                                 nx, ny, 2400.0, 1200.0)
                                 : head + "\n";
  out += base::cformat("%3d", items);
  for (int k = 1; k <= items; ++k) out += base::cformat(",Item %d    ", k);
  out += base::cformat("\n%3d", items);
  for (int k = 1; k <= items; ++k) out += "," + base::cformat("%25s", k == 1 ? unit.c_str() : "psi");
  out += "\n";
  int line = 3;
  for (int s = 0; s < steps; ++s)
    for (int p = 0; p < nx * ny; ++p) {
      ++line;
      for (int k = 1; k <= items; ++k) out += base::cformat(k == 1 ? "%12.5g" : ", %12.5g", line * 10.0 + k);
      out += "\n";
    }
  return out;
}

TEST(ResultFile, ListsEveryItemOfEveryStepStepsOuter) {
  test::TempDir dir;
  const std::string path = dir.write("run.f1", resultText(2, 10, 10, 5));
  ResultHeader h;
  std::string error;
  ASSERT_TRUE(ReadResultHeader(path, h, error)) << error;
  const std::vector<ResultItem> rows = ResultItems(h);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[6].row, 7);
  EXPECT_EQ(rows[6].step, 2);
  EXPECT_EQ(rows[6].item, 2);
  EXPECT_EQ(rows[6].name, "Item 2    ");  // spaces kept as split
  EXPECT_EQ(rows[6].unit, base::cformat("%25s", "psi"));
}

// 2 steps of 10 x 10 points: 203 lines; item 2 of step 2 is field 2 of
// lines 104 to 203, x outer and y inner.
TEST(ResultFile, ReadsOneItemOfOneStep) {
  test::TempDir dir;
  const std::string text = resultText(2, 10, 10, 5);
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 203);
  const std::string path = dir.write("run.f1", text);
  ResultHeader h;
  std::string error;
  ASSERT_TRUE(ReadResultHeader(path, h, error)) << error;
  myGrid g;
  ASSERT_TRUE(ReadResultItem(path, h, 2, 2, "t", g, error)) << error;
  EXPECT_EQ(g.CountX(), 10);
  EXPECT_EQ(g.CountY(), 10);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) ASSERT_DOUBLE_EQ(g.Value(x, y), (104 + x * 10 + y) * 10.0 + 2) << x << "," << y;
  EXPECT_DOUBLE_EQ(g.Value(0, 0), 1042);
  EXPECT_DOUBLE_EQ(g.Value(9, 9), 2032);
  // The node row and column past the cells repeat their neighbours.
  EXPECT_DOUBLE_EQ(g.Value(10, 3), g.Value(9, 3));
  EXPECT_DOUBLE_EQ(g.Value(4, 10), g.Value(4, 9));
  EXPECT_EQ(g.Title(), "t");
}

// Width and origin follow the file's length unit: inches and feet files
// hold inches (read as feet), metric files keep theirs; a file naming no
// length keeps the division by 12.
TEST(ResultFile, LengthUnitDecidesWidthAndOrigin) {
  struct Case {
    const char* unit;
    double width, originX;
  } cases[] = {{"in", 10, 200}, {"ft", 10, 200}, {"m", 120, 2400}, {"psi", 10, 200}};
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.write("u.f1", resultText(1, 10, 10, 1, c.unit));
    ResultHeader h;
    std::string error;
    ASSERT_TRUE(ReadResultHeader(path, h, error)) << error;
    myGrid g;
    ASSERT_TRUE(ReadResultItem(path, h, 1, 1, "t", g, error)) << error;
    EXPECT_DOUBLE_EQ(g.CellWidthX(), c.width) << c.unit;
    EXPECT_DOUBLE_EQ(g.CellWidthY(), c.width) << c.unit;
    EXPECT_DOUBLE_EQ(g.Origin().x, c.originX) << c.unit;
    EXPECT_DOUBLE_EQ(g.Origin().y, c.originX / 2) << c.unit;
  }
}

TEST(ResultFile, OffSeamFileListsOneItemPerStep) {
  test::TempDir dir;
  std::string text = "  2,     100,           12,  10,  10,            0,            0\n"
                     "  1,Off-seam Displacment\n  1,ft\n";
  for (int k = 0; k < 200; ++k) text += "  0.001\n";
  const std::string path = dir.write("run.off", text);
  ResultHeader h;
  std::string error;
  ASSERT_TRUE(ReadResultHeader(path, h, error)) << error;
  const std::vector<ResultItem> rows = ResultItems(h);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].name, "Off-seam Displacment");
  EXPECT_EQ(rows[1].step, 2);
  EXPECT_EQ(h.lengthUnit, "ft");
  EXPECT_TRUE(LooksLikeResultFile(path));
}

// Headers refused, with the message the transfer dialog shows.
TEST(ResultFile, BadHeadersAreRefusedWithTheirMessage) {
  const std::string good2 = "  1,A\n  1,in\n1\n";
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "Read an empty line in the input file - CHR2-1"},
      {"  1,  4,  1,  2,  2,  0\n" + good2, "Only Read  6 Fields from Header Buffer"},
      {"  1,  4,  1,  two,  2,  0, 0\n" + good2, "Only Read  3 Fields from Header Buffer"},
      {"  1,  4,  1,  2,  2,  0, 0\n\n  1,in\n", "Read an empty line in the input file - CHR2-2"},
      {"  1,  4,  1,  2,  2,  0, 0\n  1,A\n\n", "Read an empty line in the input file - CHR2-3"},
      {"  1,  5,  1,  2,  2,  0, 0\n" + good2, "x.f1: line 1: 5 points do not make 2 x 2 cells"},
      {"  1,  4,  0,  2,  2,  0, 0\n" + good2, "x.f1: line 1: 1 steps of 2 x 2 cells 0 wide cannot be transferred"},
      {"  1,  4,  1,  2,  2,  0, 0\n  3,A,B\n  3,in,psi,psi\n", "x.f1: line 2: expected the number of items and as many names"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    dir.write("x.f1", c.text);
    ResultHeader h;
    std::string error;
    EXPECT_FALSE(ReadResultHeader(dir.file("x.f1"), h, error)) << c.text;
    const std::string shown = error.find(dir.file("")) == 0 ? error.substr(dir.file("").size()) : error;
    EXPECT_EQ(shown, c.message) << c.text;
  }
  ResultHeader h;
  std::string error;
  EXPECT_FALSE(ReadResultHeader(dir.file("missing.f1"), h, error));
  EXPECT_EQ(error.rfind("File could not be opened: ", 0), 0u) << error;
}

// A file shorter than its header promises, or a value that is not a
// number, stops the transfer and leaves the grid as it was.
TEST(ResultFile, ShortFilesAndBadValuesStopTheTransfer) {
  test::TempDir dir;
  std::string text = resultText(1, 10, 10, 2);
  const std::string shortText = text.substr(0, text.rfind('\n', text.size() - 2) + 1);  // last line gone
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {shortText, "Read an empty line in the input file for row 9 col 9"},
      {[&] {
         // Line 5's first field.
         std::string t = text;
         size_t at = 0;
         for (int k = 0; k < 4; ++k) at = t.find('\n', at) + 1;
         t.replace(at, 12, "        oops");
         return t;
       }(),
       "line 5: field 1 is not a number"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("s.f1", c.text);
    ResultHeader h;
    std::string error;
    ASSERT_TRUE(ReadResultHeader(path, h, error)) << error;
    myGrid g;
    g.SetTitle("before");
    EXPECT_FALSE(ReadResultItem(path, h, 1, 1, "t", g, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(g.Title(), "before");
  }
}

}  // namespace
}  // namespace grid
