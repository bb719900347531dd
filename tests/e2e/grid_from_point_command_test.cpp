// torv_gridFromPoint run by a person's script in the vestrel host, on the
// sample mine plan: the grid is built from the drill holes, saved, drawn
// into the drawing and the drawing saved.
#include <cstdlib>

#include <gtest/gtest.h>

#include "cad/drawing_file.h"
#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

TEST(GridFromPointCommand, ScriptBuildsSavesAndDrawsTheSurveyPointGrid) {
  // The sample plan is read from the source tree named by VESTREL_SOURCE_DIR, and the assertion
  // stops the test before a null pointer could reach the std::string built below.
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  // Both outputs go in the temporary folder: the .grd written by "Save Grid" inside the script,
  // and the drawing written by --save.
  const std::string grd = dir.file("sandstone.grd"), saved = dir.file("gridded.dxf");
  // 56 x 34 cells make the 1904 named in the warning that the first "OK" answers; the replies
  // after "< Build Grid" follow its prompts in order.
  const std::string script = dir.write("grid.scr",
                                       "torv_gridFromPoint\n"
                                       "set \"X Coordinate of Grid Origin:\" 1000\n"
                                       "set \"Y Coordinate of Grid Origin:\" 1040\n"
                                       "set \"Cell Width in X Direction:\" 25\n"
                                       "set \"Number of Cells in X Direction:\" 56\n"
                                       "set \"Number of Cells in Y Direction:\" 34\n"
                                       "tab \"Build Grid\"\n"
                                       "select \"Define Point Layers\" \"SURVEY_POINTS\"\n"
                                       "set \"Output File (.grd) :\" " + grd + "\n"
                                       "set \"Grid Title\" Sandstone thickness\n"
                                       "press \"< Build Grid\"\n"
                                       "OK\n"   // only 48 points for 1904 cells
                                       "\n"     // <Enter> key to continue
                                       "Keep\n"
                                       "press \"< Save Grid\"\n"
                                       "OK\n"
                                       "ok\n");
  // The host opens the plan, runs the script on it, then writes the drawing to the --save path.
  const test::Outcome run = test::runVestrel(
      dir, std::string(src) + "/examples/sample_mine.dxf --script " + script + " --save " + saved);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Both messages come from the build: 48 points found on SURVEY_POINTS, against 56 * 34 = 1904
  // cells.
  EXPECT_NE(run.out.find("48 points are obtained in layers: SURVEY_POINTS"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Only 48 points for 1904 grid size!"), std::string::npos);

  test::RecordingFeedback quiet;
  grid::myGrid g;
  // Reading the file back checks what "Save Grid" wrote, not the grid held in the host.
  ASSERT_TRUE(g.LoadGrd(grd, true));
  EXPECT_EQ(g.CountX(), 56);
  EXPECT_EQ(g.CountY(), 34);
  // The title typed at "Grid Title" reaches the file unchanged.
  EXPECT_EQ(g.Title(), "Sandstone thickness");
  double lo = 0, hi = 0;
  ASSERT_TRUE(g.MinMax(lo, hi));
  // Averages stay within the drill holes' thicknesses (1.78 m to 7.64 m).
  EXPECT_GE(lo, 1.78);
  EXPECT_LE(hi, 7.64);
  // lo below hi shows the cells do not all hold one value.
  EXPECT_LT(lo, hi);

  std::string error;
  const auto drawing = cad::readDrawingFile(saved, error);
  ASSERT_TRUE(drawing) << error;
  const cad::Group* kept = drawing->groups().find("FerrokGrid");
  ASSERT_NE(kept, nullptr);
  // The kept group holds one entity per cell: 56 * 34 = 1904.
  EXPECT_EQ(kept->entities.size(), 56u * 34u);
}

}  // namespace
