// torv_gridFromContour and torv_topoGrid run by a person's script in the
// vestrel host on the sample mine plan: the surface contours give a factor
// grid of elevations and a topography file of overburden depths above the
// seam level picked from a seam-floor contour.
#include <cstdlib>

#include <gtest/gtest.h>

#include "base/text.h"
#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

TEST(GridFromContourCommand, ScriptsBuildTheContourGridAndTheTopographyFile) {
  // The example plan is found under the source tree through VESTREL_SOURCE_DIR.
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  const std::string grd = dir.file("surface.grd"), top = dir.file("depth.top");
  // Both tools get the same definition: origin 1000,1040, cells 25 wide, 56 by 34 cells. Their
  // grids therefore line up cell for cell, which the depth check below relies on.
  const std::string definition =
      "set \"X Coordinate of Grid Origin:\" 1000\n"
      "set \"Y Coordinate of Grid Origin:\" 1040\n"
      "set \"Cell Width in X Direction:\" 25\n"
      "set \"Number of Cells in X Direction:\" 56\n"
      "set \"Number of Cells in Y Direction:\" 34\n"
      "tab \"Build Grid\"\n"
      "select \"Define Contour Layers\" \"CONTOURS\"\n";
  // For each tool the script fills its fields, builds the grid, answers Keep, saves and confirms.
  // The topography run also picks the seam level by a point on a contour, and chooses elevation
  // and metres.
  const std::string script = dir.write("contours.scr",
                                       "torv_gridFromContour\n" + definition +
                                       "set \"Output File <.grd>\" " + grd + "\n"
                                       "set \"Description\" Surface elevation (m)\n"
                                       "press \"< Build Grid\"\n\nKeep\n"
                                       "press \"< Save Grid\"\nOK\nok\n"
                                       "torv_topoGrid\n" + definition +
                                       "set \"Output File <.top>\" " + top + "\n"
                                       "choose \"Elevation\"\n"
                                       "press \"Seam Level :\"\n1770,1960\n"  // the 190 m seam-floor contour
                                       "choose \"Meters\"\n"
                                       "press \"< Build Grid\"\n\nKeep\n"
                                       "press \"< Save Grid\"\nOK\nok\n");
  const test::Outcome run =
      test::runVestrel(dir, std::string(src) + "/examples/sample_mine.dxf --script " + script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The build must find 15 contour lines in the CONTOURS layer and never warn that there were too
  // few.
  EXPECT_NE(run.out.find("Total 15 related contour lines found in specified layers."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("too few contour lines"), std::string::npos);

  test::RecordingFeedback quiet;
  grid::myGrid surface, depth;
  ASSERT_TRUE(surface.LoadGrd(grd, true));
  EXPECT_EQ(surface.Title(), "Surface elevation (m)");
  ASSERT_TRUE(depth.ImportTop(top, true));
  // The topography file keeps the cell counts given in the definition.
  ASSERT_EQ(depth.CountX(), 56);
  ASSERT_EQ(depth.CountY(), 34);
  double lo = 0, hi = 0;
  ASSERT_TRUE(surface.MinMax(lo, hi));
  // Within the contours' 270 to 430 m, give or take the hill top.
  EXPECT_GT(lo, 260.0);
  EXPECT_LT(hi, 440.0);
  // A sample of every 5th column and every 3rd row: each depth must equal the surface elevation
  // there minus the 190 m seam level.
  for (int i = 0; i < 56; i += 5)
    for (int j = 0; j < 34; j += 3) EXPECT_NEAR(depth.Value(i, j), surface.Value(i, j) - 190.0, 1e-5) << i << "," << j;
  const std::string text = dir.read("depth.top");
  // The header starts with the definition's cell width (25), cell counts (56, 34) and origin
  // (1000, 1040).
  EXPECT_TRUE(base::startsWith(text, "1,1904,25.000000,56,34,1000.000000,1040.000000,")) << text.substr(0, 80);
  // The file names its quantity and unit as Overburden Depth in Meter, after the metres choice in
  // the script.
  EXPECT_NE(text.find("\n1,Overburden Depth\n1,Meter\n"), std::string::npos);
}

}  // namespace
