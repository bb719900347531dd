#include "stress/topo_stress_dialog.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/text.h"
#include "host/fixture.h"
#include "model/model_fixture.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace stress {
namespace {

// n x m cells of `width` at (x0, y0), every cell `value` (or f(i, j)).
grid::myGrid makeGrid(int n, int m, double width, double x0, double y0, double value, double widthY = 0) {
  grid::myGrid g;
  g.SetOrigin(x0, y0, 0);
  g.SetUp(n, m, width, widthY > 0 ? widthY : width, 0);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= m; ++j) g.SetValue(i, j, value);
  return g;
}

class TopoStressTest : public test::HostTest {
 protected:
  void SetUp() override {
    topo = dir.file("hill.grd");
    seam = dir.file("seam.grd");
    makeGrid(12, 12, 10, -10, -10, 100).SaveGrd(topo);
    makeGrid(10, 10, 10, 0, 0, 0).SaveGrd(seam);
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }
  // A dialog with the topography and seam grids chosen in `unit`.
  void prepare(dlg_topostress& dlg, int unit, int type = dlg_topostresstab1::kOverburdenThickness) {
    test::RecordingFeedback quiet;
    ASSERT_TRUE(dlg.Surface().LoadFile(topo));
    dlg.Surface().find("Units")->setCurSel(unit - 1);
    dlg.Surface().find("Type")->setCurSel(type);
    ASSERT_TRUE(dlg.Seam().LoadSeamGrid(seam));
    dlg.Seam().SetOutput(dir.file("Hill_Stress.GRD"));
    dlg.Properties().SetUnit(unit);
  }
  ui::Control& field(dlg_topostress& dlg, std::string_view label) {
    ui::Control* c = dlg.Properties().find(label);
    EXPECT_TRUE(c) << label;
    return *c;
  }
  test::TempDir dir;
  std::string topo, seam;
};

// Poisson's ratio: above 0 and at most 0.5; a refused value is reset.
TEST_F(TopoStressTest, PoissonsRatioChecks) {
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {{"0.5", true}, {"0.25", true}, {"0.51", false}, {"0", false}, {"abc", false}, {"-0.1", false}};
  for (const Case& c : cases) {
    dlg_topostress dlg;
    test::RecordingFeedback fb;
    field(dlg, "Poission's Ratio :").text = c.typed;
    EXPECT_EQ(dlg.Properties().Check(), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_TRUE(fb.messages.empty());
    } else {
      EXPECT_EQ(fb.messages, std::vector<std::string>{"Poission Ratio should be larger than 0 and smaller than 0.5!"});
      EXPECT_EQ(field(dlg, "Poission's Ratio :").text, "0.25");
    }
  }
}

// The other checks in their order, with the resets the dialog makes.
TEST_F(TopoStressTest, PropertyChecksInOrder) {
  struct Case {
    const char* label;
    const char* typed;
    const char* message;
    const char* after;
  } cases[] = {
      {"Elastic Modulus (psi) :", "0", "Elastic Modulus should be larger than 0 ", "0"},
      {"Vertical Stress Gradient (psi/in.) :", "-1", "Vertical Stress gradient should be larger than 0 ", "-1"},
      {"Lamination(layer) Thickness (in.) :", "", "Lamination thickness should be larger than 0 ", ""},
      {"OverRelax Factor :", "0", "OverRelax factor should be larger than 0 ", "1.35"},
      {"Max. Number of Iterations :", "0", "Maxmum iteration number should be larger than 0 ", "5000"},
      {"Disp. Convergence Level (in.) :", "0", "Convergence Level  should be larger than 0 ", "0"},
  };
  for (const Case& c : cases) {
    dlg_topostress dlg;
    test::RecordingFeedback fb;
    field(dlg, c.label).text = c.typed;
    EXPECT_FALSE(dlg.Properties().Check()) << c.label;
    EXPECT_EQ(fb.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(field(dlg, c.label).text, c.after);
  }
}

// The seam page refuses counts not divisible by 10 and cells that are not
// square.
TEST_F(TopoStressTest, SeamGridChecks) {
  struct Case {
    grid::myGrid g;
    std::string message;
  } cases[] = {
      {makeGrid(25, 30, 10, 0, 0, 0), "Ferrok requires the numbers of elements in X and Y are divisible by 10!"},
      {makeGrid(20, 30, 10, 0, 0, 0, 12), "The seam grid's cells must be square for the model (they are 10 x 12)!"},
      {makeGrid(20, 30, 10, 0, 0, 0), ""},
  };
  for (Case& c : cases) {
    dlg_topostress dlg;
    test::RecordingFeedback fb;
    dlg.Seam().SetSeamGrid(c.g);
    EXPECT_EQ(dlg.Seam().Check(), c.message.empty());
    EXPECT_EQ(fb.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// Opening the properties page after the surface page's units changed
// relabels it and replaces what was typed by the new defaults.
TEST_F(TopoStressTest, AUnitSwitchResetsTheProperties) {
  dlg_topostress dlg;
  answer("tab \"Properties&Controls\"\nset \"Elastic Modulus (psi) :\" 123\n"
         "tab \"Surface Grid\"\nchoose \"meters/Pa\"\n"
         "tab \"Properties&Controls\"\ncancel\n");
  dlg.doModal();
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(field(dlg, "Elastic Modulus (Pa) :").text, "2.07E+10");
  EXPECT_EQ(field(dlg, "Vertical Stress Gradient (Pa/m) :").text, "24900");
  EXPECT_EQ(field(dlg, "Disp. Convergence Level (m) :").text, "0.0000001");
}

// Feet and psi: lengths go to the model in inches and the gradient per
// inch; the overburden type keeps the seam level 0, so the heights are the
// thicknesses; the input file sits beside the output, its name's case kept.
TEST_F(TopoStressTest, FeetInputFileAndOverburdenHeights) {
  dlg_topostress dlg;
  prepare(dlg, 2);
  field(dlg, "Lamination(layer) Thickness (ft.) :").text = "50";
  field(dlg, "Vertical Stress Gradient (psi/ft.) :").text = "1.1";
  EXPECT_EQ(dlg.Seam().SeamLevel(), "0");
  answer("*cancel*\n");  // the go-ahead prompt: stop after the input file
  EXPECT_FALSE(RunTopoStress(dlg));
  const std::vector<std::string> lines = test::lines(dir.read("Hill_Stress.tmp"));
  ASSERT_EQ(lines.size(), 6u + 12u * 12u);
  EXPECT_EQ(lines[0], "Overburden stress input file");
  EXPECT_EQ(lines[1], "0.250000,3000000.000000,600.000000,1");
  EXPECT_EQ(lines[2], "120.000000,10,10,0.091667");
  EXPECT_EQ(lines[3], "0.0,0.0");
  EXPECT_EQ(lines[4], "1.350000,1e-05,5000");
  EXPECT_EQ(lines[5], "120.000000,12,12,-120.000000,-120.000000,1200.000000");
  EXPECT_EQ(lines[6], "1200.000000");
}

// Elevation: the seam level (the seam grid's mean when asked) comes off
// every height; the metric convergence level keeps its digits.
TEST_F(TopoStressTest, ElevationTakesOffTheSeamLevel) {
  makeGrid(10, 10, 10, 0, 0, 40).SaveGrd(seam);
  dlg_topostress dlg;
  prepare(dlg, 4, dlg_topostresstab1::kElevation);
  EXPECT_EQ(base::leadingReal(dlg.Seam().SeamLevel()), 40.0);
  answer("*cancel*\n");
  EXPECT_FALSE(RunTopoStress(dlg));
  const std::vector<std::string> lines = test::lines(dir.read("Hill_Stress.tmp"));
  EXPECT_EQ(lines[1], "0.250000,20700.000000,15.000000,3");
  EXPECT_EQ(lines[4], "1.350000,1e-07,5000");
  EXPECT_EQ(lines[5], "10.000000,12,12,-10.000000,-10.000000,60.000000");
  EXPECT_EQ(lines[6], "60.000000");
}

// A topography grid with unknown cells cannot load the model: nothing is
// written.
TEST_F(TopoStressTest, UnknownHeightsAreRefused) {
  grid::myGrid hole = makeGrid(12, 12, 10, -10, -10, 100);
  hole.SetValue(3, 3, grid::kNoData);
  hole.SaveGrd(topo);
  dlg_topostress dlg;
  prepare(dlg, 4);
  test::RecordingFeedback fb;
  EXPECT_FALSE(RunTopoStress(dlg));
  ASSERT_EQ(fb.messages.size(), 1u);
  EXPECT_NE(fb.messages[0].find("1 cells without data"), std::string::npos) << fb.messages[0];
  EXPECT_FALSE(std::filesystem::exists(dir.file("Hill_Stress.tmp")));
}

// The whole command from a script: a flat overburden of 100 m gives every
// seam node density x depth.
TEST_F(TopoStressTest, ScriptedRunWritesTheStressGrid) {
  answer("press \"Load Topographic File\"\n" + topo +
         "\nchoose \"meters/MPa\"\n"
         "tab \"Seam Grid\"\npress \"From File ...\"\n" + seam +
         "\nuncheck \"Preview Result\"\n"
         "tab \"Properties&Controls\"\nok\n\n");
  torv_topoStressModel();
  EXPECT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_TRUE(said("Topography grid file successfully loaded!"));
  const std::string out = dir.file("hill_Stress.grd");
  EXPECT_TRUE(said("TopoStress are save to " + out)) << transcript();
  EXPECT_TRUE(said("TopoModel was finished successfully!"));
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(out, true));
  EXPECT_EQ(g.CountX(), 10);
  EXPECT_DOUBLE_EQ(g.CellWidthX(), 10.0);
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) EXPECT_NEAR(g.Value(i, j), 2.49, 1e-4) << i << "," << j;
}

// An output folder that does not exist: the input file cannot be written,
// the run does not start.
TEST_F(TopoStressTest, AnUnwritableInputFileStopsTheRun) {
  dlg_topostress dlg;
  prepare(dlg, 4);
  dlg.Seam().SetOutput(dir.file("missing/Hill_Stress.grd"));
  test::RecordingFeedback fb;
  EXPECT_FALSE(RunTopoStress(dlg));
  ASSERT_EQ(fb.messages.size(), 1u);
  EXPECT_EQ(fb.messages[0].rfind("\nFile can not open for write!", 0), 0u) << fb.messages[0];
}

// A file that is no grid is refused and the page keeps what it had.
TEST_F(TopoStressTest, ATopographyFileOfTheWrongKindIsRefused) {
  dlg_topostress dlg;
  test::RecordingFeedback fb;
  ASSERT_TRUE(dlg.Surface().LoadFile(topo));
  EXPECT_FALSE(dlg.Surface().LoadFile(dir.write("notes.txt", "drill hole 7: 12.5 m of sandstone\n")));
  EXPECT_FALSE(dlg.Surface().LoadFile(dir.write("bad.grd", "1000\n1040\nnot a grid\n")));
  // The reader says what is wrong, then the page says the file was refused.
  EXPECT_EQ(fb.messages, (std::vector<std::string>{" bad grid definition -- 2!", "Grid file read failed! ",
                                                   "Error in reading fourth line!", "Grid file read failed! "}));
  EXPECT_EQ(dlg.Surface().FileName(), topo);
}

// Missing choices are said on the page at fault, and the dialog stays.
TEST_F(TopoStressTest, OkChecksThePagesInTurn) {
  answer("ok\nOK\ncancel\n");
  dlg_topostress dlg;
  dlg.doModal();
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(said("topo grid file name is missing!"));
  EXPECT_EQ(dlg.activeIndex(), 0);
}

}  // namespace
}  // namespace stress
