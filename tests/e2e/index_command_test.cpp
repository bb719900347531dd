// The stability index from the command line: `vestrel index` against the
// dialogs run by a script on the same inputs (the grids written must be the
// same bytes), the refusals of bad input, and the index mapping on the
// sample plan's pillars.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

// Each test gets a fresh temporary folder; SetUp runs after the members are constructed, so dir
// exists before the two factor grids are written into it.
class IndexCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two factor grids over the sample plan's workings (56 x 34 cells of 25 m).
    depth = grid("depth.grd", "Depth", [](int i, int j) { return 200 + 7.5 * i - 3.0 * j; });
    // Depth runs from 98 at (0, 34) to 620 at (56, 0); roof is (13i + 7j) mod 40 times 0.25, so 0
    // to 9.75 in steps of 0.25, e.g. (1, 0) gives 13 * 0.25 = 3.25.
    roof = grid("roof.grd", "Roof", [](int i, int j) { return (i * 13 + j * 7) % 40 * 0.25; });
  }
  // Values are set for i up to 56 and j up to 34, one beyond the cell counts given to SetUp; the
  // path is returned even if SaveGrd failed, the EXPECT having recorded the failure.
  template <typename F>
  std::string grid(const std::string& name, const std::string& title, F f) {
    grid::myGrid g;
    g.SetUp(56, 34, 25, 25, 0);
    g.SetOrigin(1000, 1040, 0);
    g.SetTitle(title);
    for (int i = 0; i <= 56; ++i)
      for (int j = 0; j <= 34; ++j) g.SetValue(i, j, f(i, j));
    const std::string file = dir.file(name);
    EXPECT_TRUE(g.SaveGrd(file));
    return file;
  }
  // Each call overwrites run.scr; a drawing, when given, comes before --script, and the script
  // path is shell-quoted.
  test::Outcome script(const std::string& lines, const std::string& drawing = {}) {
    const std::string s = dir.write("run.scr", lines);
    return test::runVestrel(dir, drawing + " --script " + test::shellQuote(s));
  }
  // Prefixes "index", so each args string starts with transform or combine.
  test::Outcome cli(const std::string& args) { return test::runVestrel(dir, "index " + args); }

  test::TempDir dir;
  test::RecordingFeedback quiet;
  std::string depth, roof;
};

TEST_F(IndexCommand, TransformMatchesTheWizard) {
  // The wizard writes its grid beside the input as depth_index.grd, compared below byte for byte
  // with the command line's output.
  const test::Outcome wizard = script("torv_genFactor\n"
                                      "press \"Select a Grid File\"\n" + depth + "\n"
                                      "ok\n"
                                      "select \"Functions\" \"Exponential\"\n"
                                      "choose \"Inverse\"\n"
                                      "set \"Lower:\" 250\n"
                                      "set \"Upper:\" 500\n"
                                      "uncheck \"Preview Final Grid\"\n"
                                      "ok\n"
                                      "OK\n");
  ASSERT_EQ(wizard.status, 0) << wizard.out << wizard.err;
  EXPECT_NE(wizard.out.find("Individual Factor Normalization/Formulization finished!"), std::string::npos);
  const test::Outcome run = cli("transform " + depth + " -o " + dir.file("cli.grd") +
                                " --function exponential --tendency inverse --lower 250 --upper 500");
  ASSERT_EQ(run.status, 0) << run.err;
  // Equal bytes mean both paths wrote the same header, title and values.
  EXPECT_EQ(dir.read("depth_index.grd"), dir.read("cli.grd"));
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(dir.file("cli.grd"), true));
  EXPECT_EQ(g.Title(), "Depth Index");
  // With the inverse tendency, a depth below the lower limit maps to 100.
  EXPECT_DOUBLE_EQ(g.Value(0, 0), 100);  // 200 < 250
}

TEST_F(IndexCommand, StepWithThresholdAndDefaultsFromTheRange) {
  // Only --threshold is given; the limits are left to their defaults.
  ASSERT_EQ(cli("transform " + roof + " -o " + dir.file("step.grd") + " --function step --threshold 5").status, 0);
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(dir.file("step.grd"), true));
  EXPECT_EQ(g.Value(0, 0), 0);    // 0 <= 5
  EXPECT_EQ(g.Value(1, 0), 0);    // 3.25 <= 5
  EXPECT_EQ(g.Value(2, 0), 100);  // 6.5 > 5
}

TEST_F(IndexCommand, CombineMatchesTheProjectDialog) {
  // Both factor grids are made by the command line with its defaults, roof with the inverse
  // tendency.
  ASSERT_EQ(cli("transform " + depth + " -o " + dir.file("depth_i.grd")).status, 0);
  ASSERT_EQ(cli("transform " + roof + " -o " + dir.file("roof_i.grd") + " --tendency inverse").status, 0);
  // The project names one grid by its full name and one beside it.
  const std::string prj = dir.write("Study.prj", "2\nDepth\n" + dir.file("depth_i.grd") +
                                                     "\nDepth Index (grid: 56 * 34)\n60\nRoof\nroof_i.grd\nRoof\n40");
  // The project holds a count, then per grid a name, a file, a description and a weight, here 60
  // for Depth and 40 for Roof; the script picks it, creates the index, answers Yes and gives
  // dialog.grd as the file to write, then exits.
  const test::Outcome dialog = script("torv_StabilityIndex\n"
                                      "press \"< Select Project\"\n" + prj + "\n"
                                      "press \"Create Index\"\n"
                                      "Yes\n" + dir.file("dialog.grd") + "\n"
                                      "OK\n"
                                      "press \"Exit\"\n");
  ASSERT_EQ(dialog.status, 0) << dialog.out << dialog.err;
  const test::Outcome run = cli("combine " + prj + " -o " + dir.file("cli.grd"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The dialog and combine must write the same bytes from the same project.
  EXPECT_EQ(dir.read("dialog.grd"), dir.read("cli.grd"));
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(dir.file("cli.grd"), true));
  double min = 0, max = 0;
  ASSERT_TRUE(g.MinMax(min, max));
  // The composite spans the whole range 0 to 100.
  EXPECT_DOUBLE_EQ(min, 0);
  EXPECT_DOUBLE_EQ(max, 100);
  // The title names the project by the path it was given.
  EXPECT_EQ(g.Title(), "Composite Stability Index for Project: " + prj);
}

TEST_F(IndexCommand, BadInputIsRefusedAndNothingWritten) {
  const std::string out = dir.file("out.grd");
  // Every cell of flat holds 3, so its value interval is empty.
  const std::string flat = grid("flat.grd", "", [](int, int) { return 3.0; });
  // One project entry: name A, the depth grid, description d; each case appends its own weight.
  const std::string entry = "A\n" + depth + "\nd\n";
  struct Case {
    std::string args;
    const char* message;
  };
  // short.prj declares 2 entries and holds 1; long.prj declares 1 and has one extra line after it.
  const Case cases[] = {
      {"transform " + depth + " -o " + out + " --lower 9 --upper 2",
       "Limit bound error: Upper limit has to greater than lower limit!"},
      {"transform " + flat + " -o " + out, "Value interval is very small!"},
      {"transform " + dir.write("bad.grd", "not a grid\n") + " -o " + out, "Invalid Grid input file!"},
      {"transform " + depth + " -o " + out + " --function step --upper 3", "--upper"},
      {"combine " + dir.write("short.prj", "2\n" + entry + "50") + " -o " + out, "ends after 1 of its 2 entries"},
      {"combine " + dir.write("long.prj", "1\n" + entry + "50\nmore") + " -o " + out, "1 lines follow"},
      {"combine " + dir.write("weight.prj", "1\n" + entry + "0.5") + " -o " + out,
       "Weighting Factor must larger than zero!"},
      {"combine " + dir.write("gone.prj", "1\nA\ngone.grd\nd\n50") + " -o " + out, "Grid File Read fail: gone.grd"},
      {"combine " + dir.file("none.prj") + " -o " + out, "File could not be opened: 2"},
  };
  for (const Case& c : cases) {
    const test::Outcome run = cli(c.args);
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    // No refused case creates out.grd.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.args;
  }
}

TEST_F(IndexCommand, HelpListsBothForms) {
  const test::Outcome top = test::runVestrel(dir, "--help");
  // The top-level help lists index indented by two spaces.
  EXPECT_NE(top.out.find("  index "), std::string::npos) << top.out;
  const test::Outcome help = cli("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("transform"), std::string::npos);
  EXPECT_NE(help.out.find("combine"), std::string::npos);
}

TEST_F(IndexCommand, MappingOverTheSamplePlansPillars) {
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  // The mapping reads the depth index grid made with the command line's defaults.
  ASSERT_EQ(cli("transform " + depth + " -o " + dir.file("depth_i.grd")).status, 0);
  const std::string saved = dir.file("mapped.dxf");
  // The legend spans x 2450..2600 and y 1040..1890: east of the grid, which ends at 1000 + 56 * 25
  // = 2400, and over its full height, 1040 + 34 * 25 = 1890.
  const test::Outcome run = script("torv_indexMapping\n"
                                   "press \"Pick the file\"\n" + dir.file("depth_i.grd") + "\n"
                                   "select \"Layers\" \"PILLARS\"\n"
                                   "set \"Mapping Layer:\" Index_Map\n"
                                   "press \"< Analyze ...\"\n"
                                   "\n"       // <Enter> after the pillars are shown
                                   "Yes\n"    // the open pillar taken as closed
                                   "Yes\n\n"  // combine
                                   "press \"Hatch\"\n\n\n"
                                   "press \"< Legend\"\n2450,1040\n2600,1890\n"
                                   "press \"Exit\"\n",
                                   std::string(src) + "/examples/sample_mine.dxf --save " + saved);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("regions are constructed!"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("The number of regions reduced to "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("hatchs are created, save it?"), std::string::npos) << run.out;
  // vestrel info on the saved drawing must show the mapping layer and hatches, so what --save
  // wrote is checked.
  const test::Outcome info = test::runVestrel(dir, "info " + saved);
  EXPECT_NE(info.out.find("Index_Map"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("HATCH"), std::string::npos) << info.out;
}

}  // namespace
