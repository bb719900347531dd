// torv_gridUtility run by a person's script in the vestrel host, on the
// sample mine plan: statistics inside the outline of the workings, a cell
// edit, and the grid saved.
#include <cstdlib>

#include <gtest/gtest.h>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

TEST(GridUtilityCommand, ScriptComputesStatisticsEditsCellsAndSaves) {
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  test::RecordingFeedback quiet;
  // 56 x 34 cells of 25 m over the workings; cell (i, j) holds i + j.
  grid::myGrid g;
  g.SetUp(56, 34, 25, 25, 0);
  g.SetOrigin(1000, 1040, 0);
  for (int i = 0; i <= 56; ++i)
    for (int j = 0; j <= 34; ++j) g.SetValue(i, j, i + j);
  const std::string in = dir.file("Thickness.grd"), out = dir.file("Edited.grd");
  ASSERT_TRUE(g.SaveGrd(in));
  const std::string script = dir.write("utility.scr",
                                       "HELP\n"
                                       "torv_gridUtility\n"
                                       "press \"Select File ...\"\n" + in + "\n"
                                       "press \"Statistic\"\n"
                                       "#2D0\n\n"   // the outline of the workings
                                       "\n"         // no exclusion polygons
                                       "\n"         // 50 %
                                       "OK\n"
                                       "press \"< Editor\"\n"
                                       "W\n1000,1040\n1050,1090\n\n2.5\n\n\n"
                                       "press \"Save As ...\"\n" + out + "\n"
                                       "ok\n");
  const test::Outcome run =
      test::runVestrel(dir, std::string(src) + "/examples/sample_mine.dxf --script " + script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("views, plots and manipulates grids"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nTotal Sample: "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\nTotal Sample: 1904"), std::string::npos) << "the outline leaves cells out";
  EXPECT_NE(run.out.find("\n4 grid cells are assigned to 2.500000."), std::string::npos) << run.out;

  grid::myGrid edited;
  ASSERT_TRUE(edited.LoadGrd(out, true));
  EXPECT_EQ(edited.Value(0, 0), 2.5);
  EXPECT_EQ(edited.Value(1, 1), 2.5);
  EXPECT_EQ(edited.Value(2, 1), 3.0);
}

}  // namespace
