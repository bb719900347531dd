/*
 * Tests how myGrid reads and writes its two text formats, .grd and .top, together with the line
 * reader and number helpers they use. Each test works in a temporary folder and records the
 * feedback messages, so every failure is checked for its exact text. It is also checked for
 * leaving the grid, or the file on disk, as it was. A .grd file holds six header lines (min Y, min
 * X, max Y, max X, the count in X and the count in Y), then node values with j outer and i inner,
 * then a title and a marker line. A .top file starts with one comma-separated header line,
 * optionally followed by title and units lines, and then one value per line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <random>

#include <sys/resource.h>

#include "base/format.h"
#include "base/text.h"
#include "grid/my_grid.h"
#include "base/text_lines.h"
#include "grid/top_file.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace {

using grid::myGrid;

// A 3 x 2 grid of 1.5 x 2 cells at (1000, 2000) with a few kinds of value.
myGrid smallGrid() {
  myGrid g;
  g.SetOrigin(1000, 2000, 0);
  EXPECT_TRUE(g.SetUp(3, 2, 1.5, 2.0, 0));
  // Values are set on the 4 x 3 nodes, one more than the cells in each direction, so twelve values
  // are written. (1, 1) is written as N, and (2, 0) is rounded to six decimals.
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 2; ++j) g.SetValue(i, j, i + j / 4.0);
  g.SetValue(1, 1, grid::kNoData);
  g.SetValue(2, 0, -0.1234567);
  g.SetTitle("Depth of cover");
  return g;
}

// The same grid as written: six header lines, nodes j outer and i inner,
// the title and the marker.
const char* const kSmallGrd =
    "2000.000000\n1000.000000\n2004.000000\n1004.500000\n3\n2\n"
    "0.000000\n1.000000\n-0.123457\n3.000000\n"
    "0.250000\nN\n2.250000\n3.250000\n"
    "0.500000\n1.500000\n2.500000\n3.500000\n"
    "Depth of cover\nTORV Stability Application";

TEST(GrdFile, WritesTheLayoutExactly) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  // Success must record no message; the header follows from the origin plus counts times widths,
  // 1000 + 3 x 1.5 = 1004.5 and 2000 + 2 x 2 = 2004.
  ASSERT_TRUE(smallGrid().SaveGrd(dir.file("a.grd")));
  EXPECT_EQ(dir.read("a.grd"), kSmallGrd);
  EXPECT_TRUE(fb.messages.empty());
}

TEST(GrdFile, RoundTripKeepsDefinitionTitleAndValues) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  myGrid src = smallGrid();
  // Rotation 30 is set here, but the reloaded grid reports 0.
  src.SetUp(3, 2, 1.5, 2.0, 30);  // rotation is not stored
  src.SetValue(1, 1, 1.0 / 3);
  src.SetValue(0, 2, grid::kNoData * 10);
  ASSERT_TRUE(src.SaveGrd(dir.file("r.grd")));
  myGrid back;
  // Plot settings made before the load must survive it, because loading changes only definition,
  // values and title.
  back.SetPlotSettings(0, 2, "keep", true, false);
  ASSERT_TRUE(back.LoadGrd(dir.file("r.grd"), true));
  EXPECT_EQ(back.CountX(), 3);
  EXPECT_EQ(back.CountY(), 2);
  EXPECT_DOUBLE_EQ(back.CellWidthX(), 1.5);
  EXPECT_DOUBLE_EQ(back.CellWidthY(), 2.0);
  EXPECT_EQ(back.Origin(), (geom::Point3d{1000, 2000, 0}));
  EXPECT_EQ(back.Rotation(), 0.0);
  EXPECT_EQ(back.Title(), "Depth of cover");
  // 1/3 comes back as 0.333333, the six decimals written, and ten times the no-data value still
  // reads back as no data.
  EXPECT_EQ(back.Value(1, 1), 0.333333);
  EXPECT_TRUE(grid::isNoData(back.Value(0, 2)));
  EXPECT_EQ(back.GetPlotSettings().layerName, "keep") << "loading changes only definition, values and title";
  EXPECT_TRUE(fb.messages.empty());
}

TEST(GrdFile, NodeFilesAreConvertedToCells) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  // 2 x 2 cells of nodes 0..2 x 0..2 (j outer), no marker, "n" as no data,
  // CR LF line ends.
  const std::string f = dir.write("nodes.grd",
                                  "0\r\n0\r\n20\r\n20\r\n2\r\n2\r\n"
                                  "1\r\n2\r\n3\r\n"
                                  "4\r\n5\r\n6\r\n"
                                  "7\r\nn\r\n9\r\n"
                                  "from another program\r\n");
  myGrid g;
  // With no marker line, the nine values are taken as nodes and each cell becomes the mean of its
  // four corners. Cell (0, 0) is (1 + 2 + 5 + 4) / 4 = 3, and cell (0, 1) touches the n node at
  // (1, 2).
  ASSERT_TRUE(g.LoadGrd(f, true));
  EXPECT_DOUBLE_EQ(g.Value(0, 0), (1 + 2 + 5 + 4) / 4.0);
  EXPECT_DOUBLE_EQ(g.Value(1, 0), (2 + 3 + 6 + 5) / 4.0);
  EXPECT_LT(g.Value(0, 1), -1e19) << "a corner without data spoils the mean";
  EXPECT_EQ(g.Value(2, 2), 9.0) << "the extra row and column keep their node values";
  EXPECT_EQ(g.Title(), "from another program");
  // (20 - 0) / 2 cells gives a width of 10, and the last line becomes the title.
  EXPECT_DOUBLE_EQ(g.CellWidthX(), 10.0);
}

TEST(GrdFile, MarkerRightAfterTheValuesMeansCells) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  const std::string f = dir.write("m.grd", "0\n0\n2\n2\n2\n2\n1\n2\n3\n4\n5\n6\n7\n8\n9\ntorv stability application\n");
  myGrid g;
  g.SetTitle("old");
  // Nine values followed directly by the marker, here in lower case, are taken as they stand. (1,
  // 1) is the fifth value, 5, and with no title line in between, the old title is replaced by an
  // empty one.
  ASSERT_TRUE(g.LoadGrd(f, true));
  EXPECT_EQ(g.Value(0, 0), 1.0);
  EXPECT_EQ(g.Value(1, 1), 5.0);
  EXPECT_EQ(g.Title(), "");
}

TEST(GrdFile, HeaderOnly) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  const std::string f = dir.write("h.grd", "10\n20\n70\n80\n6\n4\n");  // no values at all
  myGrid g;
  g.SetFillValue(-5);
  // With min Y 10, min X 20, max Y 70, max X 80 and 6 x 4 cells, the widths are 60 / 6 = 10 and 60
  // / 4 = 15. Every value takes the fill value, and with the flag false no progress label is
  // recorded.
  ASSERT_TRUE(g.LoadGrd(f, false));
  EXPECT_TRUE(g.IsDefined());
  EXPECT_DOUBLE_EQ(g.CellWidthX(), 10.0);
  EXPECT_DOUBLE_EQ(g.CellWidthY(), 15.0);
  EXPECT_EQ(g.Value(3, 3), -5.0);
  EXPECT_TRUE(fb.progressLabels.empty());
}

TEST(GrdFile, BadFilesAreReportedAndLeaveTheGridAlone) {
  test::TempDir dir;
  // message is the one feedback text expected. 100000 x 100000 cells is refused at setup, while
  // 10000 x 10000 sets up and then fails silently for lack of values.
  struct Case {
    const char* content;
    const char* message;  // nullptr: fails without a message
    const char* what;
  } cases[] = {
      {"", "Error in reading first line!", "empty file"},
      {"1\n2\n3", "Error in reading fourth line!", "three lines"},
      {"1\n2\n3\n4\n5\n", "Error in reading sixth line!", "five lines"},
      {"0\n0\n10\n10\n0\n5\n", "Error in calculating number of cells!", "nX = 0"},
      {"0\n0\n10\n10\nabc\n5\n", "Error in calculating number of cells!", "nX not a number"},
      {"0\n0\n10\n10\n5\n-3\n", "Error in calculating number of cells!", "negative nY"},
      {"0\n0\n-10\n10\n5\n5\n", "Error in setting up grid!", "maxY below minY"},
      {"0\n0\n10\n10\n2000000000\n2000000000\n", "Error in setting up grid!", "more cells than memory allows"},
      {"0\n0\n10\n10\n100000\n100000\n1\n", "Error in setting up grid!", "huge header, few values"},
      {"0\n0\n10\n10\n2\n2\n1\n2\n3\n4\n", nullptr, "values missing"},
      {"0\n0\n10\n10\n10000\n10000\n1\n", nullptr, "huge header, few values, within limits"},
  };
  const std::string badGrd = dir.file("bad.grd");
  // Each case starts from a defined 2 x 2 grid holding 42 at (1, 1) with width 1, and both must
  // survive the failed load.
  for (const Case& k : cases) {
    test::RecordingFeedback fb;
    const std::string f = dir.write("bad.grd", k.content);
    myGrid g;
    g.SetUp(2, 2, 1, 1, 0);
    g.SetValue(1, 1, 42);
    EXPECT_FALSE(g.LoadGrd(f, true)) << k.what;
    if (k.message)
      EXPECT_EQ(fb.messages, std::vector<std::string>{k.message}) << k.what;
    else
      EXPECT_TRUE(fb.messages.empty()) << k.what;
    EXPECT_EQ(g.Value(1, 1), 42.0) << k.what;
    EXPECT_EQ(g.CellWidthX(), 1.0) << k.what;
  }
  // The second line is min X and the fourth is max X, so 10 to 10 and 10 to -10 give a zero and a
  // negative width; the message names the file.
  for (const char* content : {"0\n10\n10\n10\n5\n5\n", "0\n10\n10\n-10\n5\n5\n"}) {
    test::RecordingFeedback fb;
    myGrid g;
    EXPECT_FALSE(g.LoadGrd(dir.write("bad.grd", content), true)) << content;
    EXPECT_EQ(fb.messages, std::vector<std::string>{badGrd + ": the cell width in X is zero or negative."});
  }
  // Numbers that are not finite are refused, naming the file and the line.
  const struct {
    const char* content;
    int line;
  } notFinite[] = {
      {"0\n0\n1e400\n10\n5\n5\n", 3},
      {"nan\n0\n10\n10\n1\n1\n", 1},
      {"0\n-inf\n10\n10\n1\n1\n", 2},
      {"0\n0\n10\n10\n1\n1\n1\n2\nnan\n4\n", 9},
      {"0\n0\n10\n10\n1\n1\n1\ninf\n3\n4\n", 8},
      {"0\n0\n10\n10\n1\n1\n1\n2\n3\n1e309\nt\nTORV Stability Application\n", 10},
  };
  for (const auto& k : notFinite) {
    test::RecordingFeedback fb;
    myGrid g;
    g.SetUp(2, 2, 1, 1, 0);
    EXPECT_FALSE(g.LoadGrd(dir.write("bad.grd", k.content), true)) << k.content;
    EXPECT_EQ(fb.messages, std::vector<std::string>{base::cformat("%s, line %d: the value is not a finite number.",
                                                                  badGrd.c_str(), k.line)})
        << k.content;
    EXPECT_EQ(g.CellWidthX(), 1.0) << k.content;
  }
  test::RecordingFeedback fb;
  myGrid g;
  // A missing file and a folder give different causes, and the .top reader reports a missing file
  // in the same words.
  EXPECT_FALSE(g.LoadGrd(dir.file("missing.grd"), true));
  EXPECT_FALSE(g.LoadGrd(dir.path().string(), true));  // a folder
  EXPECT_FALSE(g.ImportTop(dir.file("missing.top"), true));
  // The message names the file and the cause.
  EXPECT_EQ(fb.messages, (std::vector<std::string>{
                             "File could not be opened: " + dir.file("missing.grd") + " (No such file or directory)",
                             "File could not be opened: " + dir.path().string() + " (it is a folder, not a file)",
                             "File could not be opened: " + dir.file("missing.top") + " (No such file or directory)"}));
}

TEST(GrdFile, WriteFailuresAreReportedAndKeepTheOldFile) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  EXPECT_FALSE(myGrid().SaveGrd(dir.file("u.grd")));
  EXPECT_FALSE(smallGrid().SaveGrd(dir.file("no/such/folder/x.grd")));
  std::filesystem::create_directory(dir.file("taken.grd"));  // cannot be replaced by a file
  EXPECT_FALSE(smallGrid().SaveGrd(dir.file("taken.grd")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.grd")));
  // The three failures give one message each, in order. For a missing folder the message names
  // that folder, and the blocking folder is left in place as the only entry.
  EXPECT_EQ(fb.messages,
            (std::vector<std::string>{
                "Grid is not defined!",
                "File could not be opened to write\n" + dir.file("no/such/folder/x.grd") + ": the folder " +
                    dir.file("no/such/folder") + " does not exist",
                "File could not be opened to write\n" + dir.file("taken.grd") + ": it is a folder, not a file"}));
  // No temporary files are left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A write that fails once the file is open (here a file size limit standing
// in for a full disk) says which file and why, and keeps the old file.
TEST(GrdFile, AFailedWriteSaysWhy) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  const std::string f = dir.write("big.grd", "old");
  myGrid g;
  ASSERT_TRUE(g.SetUp(200, 200, 1, 1, 0));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With it ignored, the
  // write fails with "File too large" once 4096 bytes are passed.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Only the save runs under the limit. The limit and the handler are both put back before any
  // check, so a failed expectation cannot leave them set for later tests.
  const bool saved = g.SaveGrd(f);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_EQ(fb.messages, std::vector<std::string>{f + " could not be written: File too large"});
  // The old file keeps its three bytes, and the folder holds that file alone.
  EXPECT_EQ(dir.read("big.grd"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

TEST(TopFile, WritesMetersAndFeet) {
  test::TempDir dir;
  myGrid g;
  g.SetOrigin(100, 200, 0);
  ASSERT_TRUE(g.SetUp(2, 3, 5, 5, 0));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) g.SetValue(i, j, i * 10 + j);
  // Values run i outer and j inner: 0, 1, 2, then 10, 11, 12. In the header, 6 is the cell count,
  // 5 the width, 2 and 3 the counts, and 100 and 200 the origin.
  ASSERT_TRUE(grid::SaveTop(g, dir.file("m.top"), grid::TopUnits::Meters));
  EXPECT_EQ(dir.read("m.top"),
            "1,6,5.000000,2,3,100.000000,200.000000,6.000000\n1,Overburden Depth\n1,Meter\n"
            "0.000000\n1.000000\n2.000000\n10.000000\n11.000000\n12.000000\n");
  // Feet multiplies the width, the origin, the last header field and each value by 12 and labels
  // the unit Inch: 5 becomes 60, and 11 becomes 132.
  ASSERT_TRUE(grid::SaveTop(g, dir.file("f.top"), grid::TopUnits::Feet));
  EXPECT_EQ(dir.read("f.top"),
            "1,6,60.000000,2,3,1200.000000,2400.000000,72.000000\n1,Overburden Depth\n1,Inch\n"
            "0.000000\n12.000000\n24.000000\n120.000000\n132.000000\n144.000000\n");
  EXPECT_FALSE(grid::SaveTop(g, dir.file("no/folder.top"), grid::TopUnits::Meters));
  EXPECT_FALSE(grid::SaveTop(myGrid(), dir.file("u.top"), grid::TopUnits::Meters));

  test::RecordingFeedback fb;
  myGrid back;
  // Reading the metre file back restores the values, the origin and the widths.
  ASSERT_TRUE(back.ImportTop(dir.file("m.top"), true));
  EXPECT_EQ(back.Value(1, 2), 12.0);
  EXPECT_EQ(back.Origin(), (geom::Point3d{100, 200, 0}));
  EXPECT_EQ(back.CellWidthY(), 5.0);
}

TEST(TopFile, ReadsBothHeaderForms) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  myGrid g;
  // Without the leading "1,": no title and units lines. Reals are read in
  // single precision, so a large coordinate loses its last digits.
  const std::string f = dir.write("s.f1", "4, 2.5, 2,2,1234567.89,0.5,9\r\n1\r\n2\r\n3\r\n4\r\n");
  // The values also run i outer here: 1 and 2 fill (0, 0) and (0, 1), then 3 goes to (1, 0).
  ASSERT_TRUE(g.ImportTop(f, true));
  EXPECT_EQ(g.Origin().x, 1234567.875);
  EXPECT_EQ(g.CellWidthX(), 2.5);
  EXPECT_EQ(g.Value(0, 1), 2.0);
  EXPECT_EQ(g.Value(1, 0), 3.0);
  // Header only.
  const std::string h = dir.write("h.top", "1,6,2,3,2,0,0,0\n1,Overburden Depth\n");
  // Header only: 6 cells of width 2 arranged 3 x 2. With the flag false no values are read, and
  // the grid still takes the new definition.
  ASSERT_TRUE(g.ImportTop(h, false));
  EXPECT_EQ(g.CountX(), 3);
  EXPECT_TRUE(fb.messages.empty());
}

TEST(TopFile, BadFilesAreReported) {
  test::TempDir dir;
  struct Case {
    const char* content;
    const char* message;
  } cases[] = {
      {"", "Could not read from input file."},
      {"1,5000,1,2001,2,0,0,0\n", "bad grid definition -- 3!"},
      {"1,4002,1,2,2001,0,0,0\n", "bad grid definition -- 3!"},
      {"1,4,1,5,2,0,0,0\n", " bad grid definition -- 2!"},  // nX above the total
      {"1,4,0.00001,2,2,0,0,0\n", " bad grid definition -- 2!"},
      {"1,4,1,0,2,0,0,0\n", " bad grid definition -- 2!"},
      {"1,4,1,-2,2,0,0,0\n", " bad grid definition -- 2!"},
      {"1,4,nan,2,2,0,0,0\n", " bad grid definition -- 2!"},
      {"1,4,1e39,2,2,0,0,0\n", " bad grid definition -- 2!"},  // beyond single precision
      {"1;4;1;2;2\n", " bad grid definition -- 2!"},
      {"garbage\n", " bad grid definition -- 2!"},
      {"1,4,1,2,2,0,0,0\ntitle\nunits\n1\n2\n3\n", nullptr},  // one value short
  };
  const std::string badTop = dir.file("bad.top");
  const std::string line1 = badTop + ", line 1: the value is not a finite number.";
  const std::string line5 = badTop + ", line 5: the value is not a finite number.";
  const std::string line4 = badTop + ", line 4: the value is not a finite number.";
  struct Finite {
    const char* content;
    const std::string* message;
  } notFinite[] = {
      {"1,4,1,2,2,nan,0,0\n", &line1},
      {"1,4,1,2,2,0,inf,0\n", &line1},
      {"1,4,1,2,2,0,0,1e39\n", &line1},
      {"1,4,1,2,2,0,0,0\ntitle\nunits\n1\nnan\n3\n4\n", &line5},
      {"1,4,1,2,2,0,0,0\ntitle\nunits\n1e309\n2\n3\n4\n", &line4},
  };
  for (const auto& k : notFinite) {
    test::RecordingFeedback fb;
    myGrid g;
    g.SetUp(2, 2, 7, 7, 0);
    EXPECT_FALSE(g.ImportTop(dir.write("bad.top", k.content), true)) << k.content;
    EXPECT_EQ(fb.messages, std::vector<std::string>{*k.message}) << k.content;
    EXPECT_EQ(g.CellWidthX(), 7.0) << k.content;
  }
  // Each rejected file must keep the earlier width of 7. A count of 2001 gives message 3, while a
  // count above the total, a width of 0.00001, a count of 0 or -2, a width that is NaN or beyond
  // single precision, semicolons and garbage all give message 2.
  for (const auto& k : cases) {
    test::RecordingFeedback fb;
    myGrid g;
    g.SetUp(2, 2, 7, 7, 0);
    EXPECT_FALSE(g.ImportTop(dir.write("bad.top", k.content), true)) << k.content;
    if (k.message)
      EXPECT_EQ(fb.messages, std::vector<std::string>{k.message}) << k.content;
    else
      EXPECT_TRUE(fb.messages.empty()) << k.content;
    EXPECT_EQ(g.CellWidthX(), 7.0) << k.content;
  }
}

TEST(TextLines, FastReadingAgreesWithTheGeneralRule) {
  const char* lines[] = {"0",      "-0",     "12.5",   " 12.5",   "12.5 ",     "+3",      "1e5",      "-1.25E-3",
                         "1e400",  "-1e400", "abc",    "",        "  ",        "4.5xyz",  "0x10",     ".5",
                         "5.",     "inf",    "-nan",   "1,5",     "\t7\t",     "1e",      "123456789012345678901"};
  for (const char* l : lines) {
    // NaN never equals itself, so a NaN result is matched by isnan and every other result must
    // equal the general parser's exactly.
    const double fast = base::lineReal(l), slow = base::leadingReal(l);
    if (std::isnan(slow))
      EXPECT_TRUE(std::isnan(fast)) << l;
    else
      EXPECT_EQ(fast, slow) << '"' << l << '"';
  }
}

TEST(TextLines, FixedFormattingMatchesPrintf) {
  std::mt19937_64 rng(5);
  std::vector<double> values{0.0, -0.0, 0.5, 1.0000005, 2.5e-7, -2.5e-7, 1e15, 123456789.123456789, 1e300,
                             -1.7976931348623157e308, grid::kNoData, INFINITY, -INFINITY};
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  for (int k = 0; k < 1000; ++k) values.push_back(u(rng));
  // Zero of either sign, tiny and huge values, the no-data value, both infinities and 1000 random
  // values must all match printf's %f character for character.
  for (double v : values) {
    std::string s;
    base::appendFixed(s, v);
    EXPECT_EQ(s, base::cformat("%f", v));
  }
}

TEST(TextLines, LineEndsAndCounting) {
  // "\r\n", "\n" and a lone "\r" each end a line, and the blank line between b and c counts as
  // one.
  base::LineReader r("a\r\nb\n\nc\r");
  EXPECT_EQ(r.remaining(), 4u);
  std::string_view l;
  std::vector<std::string> got;
  while (r.next(l)) got.emplace_back(l);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(r.remaining(), 0u);
  // A final line end does not add an empty line, so "x\n" counts 1.
  base::LineReader t("x\n");
  EXPECT_EQ(t.remaining(), 1u);
}

}  // namespace
