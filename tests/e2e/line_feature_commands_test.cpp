// torv_geoFeatures and torv_horizStress run by a person's script in the
// vestrel host on the sample mine plan: the faults' influence and the
// effect of the major horizontal stress (N70E) on the entries' projection
// lines.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

#include <gtest/gtest.h>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

TEST(LineFeatureCommands, ScriptsGridTheFaultsAndTheStressOnTheEntries) {
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  const std::string faults = dir.file("faults.grd"), stress = dir.file("stress.grd");
  // Both commands get the same grid, 56 x 34 cells of 25 m at 1000, 1040, before switching to the
  // Build Grid tab.
  const std::string definition =
      "set \"X Coordinate of Grid Origin:\" 1000\n"
      "set \"Y Coordinate of Grid Origin:\" 1040\n"
      "set \"Cell Width in X Direction:\" 25\n"
      "set \"Cell Width in Y Direction:\" 25\n"
      "set \"Number of Cells in X Direction:\" 56\n"
      "set \"Number of Cells in Y Direction:\" 34\n"
      "tab \"Build Grid\"\n";
  // Faults take an influence distance of 100; entries are 30 wide, and the orientation is typed as
  // 20 after "Pick a orientation".
  const std::string script = dir.write("lines.scr",
                                       "torv_geoFeatures\n" + definition +
                                       "select \"Define Feature Layers\" \"FAULTS\"\n"
                                       "set \"Output File (.grd) :\" " + faults + "\n"
                                       "set \"Influence Distance:\" 100\n"
                                       "press \"< Build Grid\"\n\n\n"
                                       "press \"< Save Grid\"\nOK\nok\n"
                                       "torv_horizStress\n" + definition +
                                       "select \"Entry Projection Layers\" \"ENTRY_PROJECTION\"\n"
                                       "set \"Output File (.grd) :\" " + stress + "\n"
                                       "set \"Width of Entries\" 30\n"
                                       "press \"Pick a orientation\"\n20\n"
                                       "press \"< Build Grid\"\n\n\n"
                                       "press \"< Save Grid\"\nOK\nok\n");
  const test::Outcome run =
      test::runVestrel(dir, std::string(src) + "/examples/sample_mine.dxf --script " + script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Two features are found on FAULTS.
  EXPECT_NE(run.out.find("Total number of features found: 2 in Layers: FAULTS"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Total number of projection lines found: "), std::string::npos) << run.out;
  // Neither build warns of too few points.
  EXPECT_EQ(run.out.find("too few points"), std::string::npos);

  test::RecordingFeedback quiet;
  grid::myGrid f, s;
  ASSERT_TRUE(f.LoadGrd(faults, true));
  ASSERT_TRUE(s.LoadGrd(stress, true));
  double lo = 0, hi = 0;
  ASSERT_TRUE(f.MinMax(lo, hi));
  EXPECT_EQ(lo, 0.0);
  // The fault grid runs from 0 to a peak above 90 and at most 100.
  EXPECT_GT(hi, 90.0);
  EXPECT_LE(hi, 100.0);
  // The fault through (1330, 1700) runs through cell (13, 26), centre (1337.5, 1702.5).
  EXPECT_GT(f.Value(13, 26), 90.0);
  EXPECT_EQ(f.Value(50, 2), 0.0) << "far from every polyline fault";

  // Entries run east (100 sin 20) or north (100 sin 70); other cells hold 0.
  constexpr double kDeg = std::numbers::pi / 180.0;
  // east is about 34.20 and north about 93.97, far enough apart that the tolerances below cannot
  // both match one value.
  const double east = 100 * std::sin(20 * kDeg), north = 100 * std::sin(70 * kDeg);
  std::set<int> kinds;
  // i below 56 and j below 34 visit each cell once.
  for (int i = 0; i < 56; ++i)
    for (int j = 0; j < 34; ++j) {
      const double v = s.Value(i, j);
      // Kind 0 is a zero cell, 1 and 2 the two entry values, 3 anything else; a 3 fails with the
      // cell and its value.
      const int kind = std::fabs(v) < 1e-6 ? 0 : std::fabs(v - east) < 1e-4 ? 1 : std::fabs(v - north) < 1e-4 ? 2 : 3;
      EXPECT_NE(kind, 3) << i << "," << j << ": " << v;
      kinds.insert(kind);
    }
  // Each of the three kinds must occur at least once.
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

}  // namespace
