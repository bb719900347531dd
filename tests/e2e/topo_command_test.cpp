// `vestrel topo`, run as a user runs it, in a folder of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "model/topo_input.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;
using test::Tmp;

Outcome vestrel(const test::TempDir& dir, const std::string& args) {
  // Every run in this file goes through the same options, so each command sees the same folder
  // arrangement.
  return test::runVestrel(dir, args, {.testFolder = true});
}

TEST(TopoCommand, WritesAGridTheGridToolsRead) {
  test::TempDir dir;
  Tmp tmp;
  // The height rises by one per step in x and in y.
  tmp.height = [](int x, int y) { return 190.0 + x + y; };
  dir.write("hill.tmp", tmp.text());
  Outcome r = vestrel(dir, "topo hill.tmp -o hill_Stress.grd");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "The Input was Successfully Read\nTopoStress are save to hill_Stress.grd\n"
            "The overburden stress grid (stresses in Pa) was saved to hill_Stress.grd.\n"
            "TopoModel was finished successfully!\n");
  const auto rows = test::lines(dir.read("hill_Stress.grd"));
  // That is 6 header lines, then 121 = 11 x 11 values, one per node of the 10 by 10 cells, then 2
  // title lines.
  ASSERT_EQ(rows.size(), 6u + 121 + 2);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
            (std::vector<std::string>{"0.000000", "0.000000", "100.000000", "100.000000", "10", "10"}));
  EXPECT_EQ(rows[127], "Overburden Stress Calculation");
  EXPECT_EQ(rows[128], "TORV Stability Application");
  // A successful run also leaves a report named after the input.
  EXPECT_FALSE(dir.read("hill.out").empty());
  // The grid tools must read the file topo wrote.
  r = vestrel(dir, "grid info hill_Stress.grd");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Cells: 10 in X by 10 in Y"), std::string::npos) << r.out;
}

TEST(TopoCommand, FailuresSayWhyAndExitNonZero) {
  test::TempDir dir;
  Tmp bad;
  // The reader refuses this grid line; the first expected error line gives the reason.
  bad.grid = "10.0,25,30,1.0";
  dir.write("bad.tmp", bad.text());
  Outcome r = vestrel(dir, "topo bad.tmp -o bad.grd");
  EXPECT_EQ(r.status, 1);
  // The reader's own message comes first, then the general format error.
  EXPECT_EQ(r.err, "Fine mesh size must be divisible by 10 - RI5b\nThe Input File was not the Correct Format - OFO1\n");
  Tmp slow;
  slow.control = "1.5,1.0,3";  // converged at once; its grid cannot be written
  slow.height = [](int x, int) { return 200.0 + x; };
  dir.write("slow.tmp", slow.text());
  // Inputs and outputs are checked before the model runs: nothing is
  // computed (no report is written) when the result could not be saved.
  const struct {
    std::string args, err;
  } cases[] = {
      {"topo slow.tmp -o " + dir.file("no/such/folder/out.grd"),
       "vestrel topo: cannot write " + dir.file("no/such/folder/out.grd") + ": the folder " +
           dir.file("no/such/folder") + " does not exist; nothing was computed\n"},
      {"topo slow.tmp -o " + dir.folder("grids"),
       "vestrel topo: cannot write " + dir.file("grids") + ": it is a folder, not a file; nothing was computed\n"},
      {"topo missing.tmp -o out.grd",
       "Error in Opening Input File - RI1a\nvestrel topo: cannot open missing.tmp: No such file or directory\n"},
      {"topo " + dir.folder("inputs.tmp") + " -o out.grd",
       "Error in Opening Input File - RI1a\nvestrel topo: cannot open " + dir.file("inputs.tmp") +
           ": it is a folder, not a file\n"},
  };
  for (const auto& c : cases) {
    r = vestrel(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
    // slow.out staying empty proves the model never ran for any of these cases.
    EXPECT_TRUE(dir.read("slow.out").empty()) << c.args;
  }
}

}  // namespace
