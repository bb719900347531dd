#include "rfri/final_calc.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "host/fixture.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace rfri {
namespace {

class FinalCalcTest : public test::HostTest {
 protected:
  FinalCalcTest() { drawing().setPath(dir.file("plan.dxf")); }

  // A 4 x 4 grid of 10 unit cells at (100, 200), every cell at v.
  static grid::myGrid factorGrid(double v, int n = 4, double x0 = 100.0) {
    grid::myGrid g;
    g.SetFillValue(v);
    g.SetUp(n, n, 10, 10, 0.0);
    g.SetOrigin(x0, 200, 0);
    return g;
  }
  void write(const char* file, const grid::myGrid& g) { ASSERT_TRUE(g.SaveGrd(dir.file(file))); }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  void run(dlg_RFRI_RFRICalc& dlg, std::string_view lines) {
    answer(lines);
    dlg.doModal();
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  }
  bool has(std::string_view text) const { return transcript().find(text) != std::string::npos; }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  test::TempDir dir;
};

// Only the joint frequency grid exists: it sets the base definition, the
// other eleven get default files (3, or 0 for the two adjustments) that are
// gone again after the dialog; a cell of 5 gives 1.11 x 47 = 52.17; the
// final grid is saved as RFRI_FinalValue.grd.
TEST_F(FinalCalcTest, OneFactorFileAndDefaultsGiveTheWorkedValue) {
  grid::myGrid jf = factorGrid(3.0);
  jf.SetValue(1, 2, 5.0);
  write("RFRI_JointFreq.grd", jf);
  dlg_RFRI_RFRICalc dlg;
  run(dlg, "press \"Calculate RFRI\"\npress \"Save Grid\"\nOK\nok\n");
  EXPECT_TRUE(has("\nThe base grid definition was set from file " + dir.file("RFRI_JointFreq.grd") + " "));
  for (int k = 0; k < kFactorCount; ++k) {
    EXPECT_TRUE(dlg.found(k) == (k == 1)) << k;
    if (k != 1) {
      EXPECT_TRUE(has(Factor(k).defaultFileMessage)) << k;
    }
  }
  EXPECT_TRUE(dlg.valid(1));
  EXPECT_TRUE(has("\nThe Final RFRI Grid has been Calculated"));
  ASSERT_TRUE(dlg.calculated());
  EXPECT_NEAR(dlg.result().Value(1, 2), 52.17, 1e-9);
  EXPECT_NEAR(dlg.result().Value(0, 0), 49.95, 1e-9);
  EXPECT_EQ(files(), (std::vector<std::string>{"RFRI_FinalValue.grd", "RFRI_JointFreq.grd"}));
  grid::myGrid final;
  ASSERT_TRUE(final.LoadGrd(dir.file("RFRI_FinalValue.grd"), true));
  EXPECT_EQ(final.Title(), "Final RFRI Value");
  EXPECT_NEAR(final.Value(1, 2), 52.17, 1e-6);
}

// Files of another origin or cell count (grid files hold no rotation), or that cannot be read, are
// found but not valid: their default grid stands in, and they stay as they
// were. A seismic cell of -5 lowers the index by exactly 5. Cancel removes
// only the defaults the dialog made.
TEST_F(FinalCalcTest, DisagreeingFilesAreReplacedByDefaultsAndKept) {
  grid::myGrid seismic = factorGrid(0.0);
  seismic.SetValue(3, 3, -5.0);
  write("RFRI_AngDisc.grd", factorGrid(3.0));
  write("RFRI_JointFreq.grd", factorGrid(5.0, 4, 105.0));  // moved by half a cell
  write("RFRI_StrataStrength.grd", factorGrid(5.0, 5));   // 5 x 5
  write("RFRI_Seismic.grd", seismic);
  dir.write("RFRI_Water.grd", "not a grid\n");
  const std::string water = dir.read("RFRI_Water.grd");
  dlg_RFRI_RFRICalc dlg;
  run(dlg, "press \"Calculate RFRI\"\ncancel\n");
  EXPECT_TRUE(dlg.found(1) && !dlg.valid(1));
  EXPECT_TRUE(dlg.found(2) && !dlg.valid(2));
  EXPECT_TRUE(dlg.found(9) && !dlg.valid(9));
  EXPECT_TRUE(dlg.found(10) && dlg.valid(10));
  EXPECT_FALSE(dlg.found(3));
  EXPECT_NEAR(dlg.result().Value(0, 0), 49.95, 1e-9);  // the 5s of the bad files are not used
  EXPECT_NEAR(dlg.result().Value(3, 3), 44.95, 1e-9);
  EXPECT_EQ(files(), (std::vector<std::string>{"RFRI_AngDisc.grd", "RFRI_JointFreq.grd", "RFRI_Seismic.grd",
                                               "RFRI_StrataStrength.grd", "RFRI_Water.grd"}));
  EXPECT_EQ(dir.read("RFRI_Water.grd"), water);
}

// Without any factor file there is no base definition: the dialog and
// Calculate say so, and View and Save say nothing was calculated.
TEST_F(FinalCalcTest, NoFactorFiles) {
  dlg_RFRI_RFRICalc dlg;
  run(dlg, "press \"Calculate RFRI\"\npress \"View Grid\"\nOK\npress \"Save Grid\"\nOK\nok\n");
  EXPECT_FALSE(dlg.baseSet());
  EXPECT_FALSE(dlg.calculated());
  EXPECT_NE(transcript().find("\nYou need to build RFRI grids before running this command"), std::string::npos);
  EXPECT_NE(transcript().find("The final RFRI Grid has not been calculated yet!"), std::string::npos);
  EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace rfri
