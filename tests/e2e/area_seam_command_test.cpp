// torv_sFactorInArea and torv_seamGrid on the sample plan from a script, and
// `vestrel ferrok-input` followed by `vestrel ferrok`, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "grid/my_grid.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

// Found under VESTREL_SOURCE_DIR when it is set, else relative to the working directory.
std::string samplePlan() {
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  return std::string(src ? src : ".") + "/examples/sample_mine.dxf";
}

// The lines of `text`.
std::vector<std::string> lines(const std::string& text) {
  // Splits on '\n' without keeping a trailing empty line: "a\nb\n" gives {"a", "b"}, "a\n\nb"
  // gives {"a", "", "b"}, and empty text gives no lines.
  std::vector<std::string> out;
  for (size_t a = 0, b; a < text.size(); a = b + 1) {
    b = text.find('\n', a);
    if (b == std::string::npos) b = text.size();
    out.push_back(text.substr(a, b - a));
  }
  return out;
}

TEST(AreaSeamCommands, BuildTheGobFactorAndASeamGridFromTheSamplePlan) {
  // The script fills each dialog by the labels of its fields, tabs and buttons; the bare lines
  // after a press answer, in order, the prompts and messages that press raises.
  test::TempDir dir;
  // The west panel: mains pillars below y = 1226, the gob from y = 1523.
  const std::string script = dir.write(
      "area.scr",
      "torv_sFactorInArea\n"
      "set \"X Coordinate of Grid Origin:\" 1090\nset \"Y Coordinate of Grid Origin:\" 1400\n"
      "set \"Cell Width in X Direction:\" 20\nset \"Cell Width in Y Direction:\" 20\n"
      "set \"Number of Cells in X Direction:\" 10\nset \"Number of Cells in Y Direction:\" 20\n"
      "tab \"Create Boundary\"\nselect \"Layers\" \"GOB\"\nset \"Influence Range :\" 0\n"
      "press \"< Create from Polylines in Layer \"\n\n"
      "tab \"Build Grid\"\nset \"Output File (.grd) :\" " + dir.file("gob.grd") + "\n"
      "choose \"Middle Point\"\npress \"< Build Grid\"\n\nN\npress \"< Save Grid\"\nOK\nok\n"
      "torv_seamGrid\n"
      "set \"X Coordinate of Grid Origin:\" 1090\nset \"Y Coordinate of Grid Origin:\" 1490\n"
      "set \"Cell Width in X Direction:\" 6\nset \"Cell Width in Y Direction:\" 6\n"
      "set \"Number of Cells in X Direction:\" 12\nset \"Number of Cells in Y Direction:\" 12\n"
      "tab \"Build Grid\"\ncheck \"Pillar Layers\" \"PILLARS\"\ncheck \"Gob Layers\" \"GOB\"\n"
      "set \"Output File (.txt) :\" " + dir.file("seam.txt") + "\n"
      "press \" Build Grid ...\"\n\n\nN\npress \" Save Grid ...\"\nOK\nok\n");
  const Outcome r = test::runVestrel(dir, samplePlan() + " --script " + script);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // Each message confirms that one GOB polygon was found and taken into its grid.
  EXPECT_NE(r.out.find("1 Boundary objects existed, 1 are related to the grid!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Gob layers: GOB\n1 Gob polygons were selected!"), std::string::npos) << r.out;

  // The gob starts at y = 1523: middle points from row j = 6 (1530) up.
  grid::myGrid gob;
  ASSERT_TRUE(gob.LoadGrd(dir.file("gob.grd"), true));
  // Cell j's middle lies at y = 1400 + 20 j + 10: 1530 for j = 6 is past 1523, while 1510 for j =
  // 5 is not.
  for (int j = 0; j < 20; ++j) EXPECT_EQ(gob.Value(3, j), j >= 6 ? 100 : 0) << j;
  // The seam grid: 12 x 12 elements of 6 m from (1090, 1490).
  const std::vector<std::string> seam = lines(dir.read("seam.txt"));
  // The header line followed by 12 rows.
  ASSERT_EQ(seam.size(), 13u) << dir.read("seam.txt");
  EXPECT_EQ(seam[0], "12,12,1090.000000,1490.000000");
  // Gob from y = 1523 (rows j = 5 up hold at least half of it), pillar
  // row 9 of the panel below (1496 to 1520), the entry under it.
  for (int line = 1; line <= 7; ++line) EXPECT_EQ(seam[line], "SSSSSSSSSSSS") << line;
  for (int line = 8; line <= 11; ++line) EXPECT_EQ(seam[line], "1AAAA1AAAA1A") << line;
  EXPECT_EQ(seam[12], "111111111111");
}

// The pre-processor's input reproduces the stresses of a hand-written input
// of the same model.
TEST(FerrokInputCommand, ReproducesTheStressesOfAHandWrittenInput) {
  test::TempDir dir;
  // A 12 x 8 step with the same header form as seam.txt above.
  dir.write("step1.txt", "12,8,0.000000,0.000000\n"
                         "AAAAAAAAAAAA\nAAAAAAAAAAAA\nAA11111111AA\nAA1SSSSSS1AA\n"
                         "AA1SSSSSS1AA\nAA11111111AA\nAAAAAAAAAAAA\nAAAAAAAAAAAA\n");
  // The hand file's values are 1e6 times these: modulus 20000 against 2e10, density 0.025 against
  // 25000, and parameters 20, 4, 100, 40 against 2e7, 4e6, 1e8, 4e7.
  dir.write("model.json", R"({
    "title": "Hand and JSON",
    "units": 3,
    "rock": {"poisson": 0.25, "modulus": 20000, "lamination_thickness": 10},
    "overburden_density": 0.025,
    "element_width": 5,
    "materials": [
      {"code": "A", "type": 2, "parameters": [20, 0.008, 4, 0.03, 0.3]},
      {"code": "S", "type": 6, "parameters": [100, 40, 1.5]}
    ],
    "seams": [{"elevation": -200, "thickness": 2, "steps": ["step1.txt"]}],
    "solver": {"over_relaxation": 1.5, "convergence": 1e-7, "max_iterations": 5000}
  })");
  dir.folder("json");
  dir.folder("hand");
  Outcome r = test::runVestrel(dir, "ferrok-input model.json -o json/panel.inp", {.testFolder = true});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("padded to 20 x 10"), std::string::npos) << r.out;

  // The same model as an engineer writes it: Pa, 20 x 10 elements.
  std::string hand =
      "Hand and JSON\n"
      "0.25, 2e10, 10, 1, 3\n"
      "2\n"
      "2, 2e7, 0.008, 4e6, 0.03, 0.3\n"
      "6, 1e8, 4e7, 1.5, 0, 0\n"
      "5, 20, 10, 25000\n"
      "0, 0, -200, 2\n"
      "1.5, 1e-7, 5000, 1, 1, 0, 0, 0\n"
      "0, 0, 0, 0\n";
  // The hand file writes the step's S as B.
  const char* rows[8] = {"AAAAAAAAAAAA", "AAAAAAAAAAAA", "AA11111111AA", "AA1BBBBBB1AA",
                         "AA1BBBBBB1AA", "AA11111111AA", "AAAAAAAAAAAA", "AAAAAAAAAAAA"};
  // Rows run from y = 10 down to 1: rows 9 and 10 are all A, row y <= 8 takes rows[8 - y], and
  // each row gets 8 A on the right, reaching the padded 20 x 10.
  for (int y = 10; y >= 1; --y) {
    const std::string row = y > 8 ? std::string(12, 'A') : rows[8 - y];
    hand += row + std::string(8, 'A') + "\n";
  }
  dir.write("hand/panel.inp", hand);

  // Each folder runs ferrok from inside it, so panel.f1 is written beside its own panel.inp.
  for (const char* folder : {"json", "hand"}) {
    r = test::runCommand(dir, "cd " + test::shellQuote(dir.file(folder)) + " && " + test::shellQuote(VESTREL_BINARY) +
                                  " ferrok panel.inp");
    ASSERT_EQ(r.status, 0) << folder << r.out << r.err;
  }
  const std::string fromJson = dir.read("json/panel.f1"), byHand = dir.read("hand/panel.f1");
  ASSERT_FALSE(byHand.empty());
  EXPECT_EQ(fromJson, byHand);
}

TEST(FerrokInputCommand, RefusalsNameTheJsonPathAndWriteNothing) {
  test::TempDir dir;
  // modulus is text where a number is required.
  dir.write("model.json", R"({"title": "t", "units": 2, "rock": {"poisson": 0.25, "modulus": "hard"}})");
  const Outcome r = test::runVestrel(dir, "ferrok-input model.json -o out.inp", {.testFolder = true});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("model.json: $.rock.modulus: must be a number, not a text"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Nothing was written."), std::string::npos);
  // out.inp must have no content after the refusal.
  EXPECT_TRUE(dir.read("out.inp").empty());
}

}  // namespace
