#include "gridding/horizon_stress_tab.h"

#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "grid/my_grid.h"
#include "gridding/pro_main_tab.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace gridding {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The "Build Grid" page in its frame over 10 x 10 cells of 10 at the
// origin, over entries on layer ENTRIES: an east-west polyline along
// y = 52 (3 from the centres of row 5, 7 from row 4) and a north-south
// line along x = 27 (2 from column 2, 8 from column 3).
class HorizonStressTabTest : public test::HostTest {
 protected:
  HorizonStressTabTest() {
    host::EnsureLayer("ENTRIES", 4);
    host::SetCurrentLayer("ENTRIES");
    host::CreatePolyline({{-20, 52}, {50, 52}, {120, 52}}, false, 0.0, 256);
    host::SetCurrentLayer("0");
    host::CreateLine({27, -20, 0}, {27, 120, 0}, 256, "ENTRIES");
  }
  void open() {
    frame = std::make_unique<CProMainTab>("Create Grid for Horizontal Stress Effect on Entries");
    page = std::make_unique<CHorizonStressTab>();
    frame->AddPage(CHorizonStressTab::IDD, "Build Grid", *page);
    frame->GridDefinition() = doc::BaseGrid{"10", "10", "10", "10", "0", "0", "0"};
  }
  int run(std::string_view lines) {
    answer(lines);
    return frame->doModal();
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  std::unique_ptr<CProMainTab> frame;
  std::unique_ptr<CHorizonStressTab> page;
  test::TempDir dir;
};

// The stress picked at 200 degrees runs as 20: the east-west entry scores
// 100 sin 20, the north-south one 100 sin 70, where they meet the larger;
// W = 20 reaches the centres within 10 of an entry.
TEST_F(HorizonStressTabTest, GridsTheEffectOfThePickedStressDirection) {
  open();
  const std::string out = dir.file("stress.grd");
  run("select \"Entry Projection Layers\" \"ENTRIES\"\n"
      "set \"Output File (.grd) :\" " + out + "\n"
      "press \"Pick a orientation\"\n200\n"
      "press \"< Build Grid\"\n"
      "\n"   // <Enter> key to continue
      "\n"   // the plot shown until Enter
      "press \"< Save Grid\"\nOK\n"
      "ok\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("\nInput orientation of the maxmum horizontal stress <0>: "), std::string::npos);
  EXPECT_NE(transcript().find("\nTotal number of projection lines found: 2 in Layers: ENTRIES"), std::string::npos);
  EXPECT_EQ(page->StressOrientationText(), "20");
  EXPECT_EQ(page->find("Orientation of Max Stress")->text, "20");
  EXPECT_NEAR(page->StressOrientation(), 20 * kDeg, 1e-12);
  EXPECT_EQ(page->find("Width of Entries")->text, "20");

  grid::myGrid saved;  // values to six decimals
  ASSERT_TRUE(saved.LoadGrd(out, true));
  EXPECT_EQ(saved.Title(), "Horizontal Stress");
  const double ew = 100 * std::sin(20 * kDeg), ns = 100 * std::sin(70 * kDeg);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      const bool onEw = j == 4 || j == 5, onNs = i == 2 || i == 3;
      const double expected = onNs ? ns : onEw ? ew : 0.0;
      EXPECT_NEAR(saved.Value(i, j), expected, 1e-6) << i << "," << j;
    }
}

// Orientations, typed or shown by a point from the grid origin, are folded
// into 0 to 180 degrees (typed angles beyond a turn first brought into it);
// a text that is no angle is asked again.
TEST_F(HorizonStressTabTest, PickedOrientationsAreFolded) {
  struct Case {
    const char* typed;
    const char* text;
    double degrees;
  } cases[] = {{"90", "90", 90}, {"200", "20", 20}, {"400", "40", 40}, {"-30", "150", 150}, {"180", "180", 180},
               {"0,10", "90", 90}};
  for (const Case& c : cases) {
    open();
    run(std::string("press \"Pick a orientation\"\n") + c.typed + "\ncancel\n");
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
    EXPECT_EQ(page->StressOrientationText(), c.text) << c.typed;
    EXPECT_NEAR(page->StressOrientation(), c.degrees * kDeg, 1e-12) << c.typed;
  }
  open();
  const size_t before = transcript().size();
  run("press \"Pick a orientation\"\nnorth\n45\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("Requires valid numeric angle or second point.", before), std::string::npos);
  EXPECT_EQ(page->StressOrientationText(), "45");
}

// A projection line of one vertex (or of coinciding ones) is reported by
// its number from 0 and skipped; a zero width is refused.
TEST_F(HorizonStressTabTest, ShortLinesAndZeroWidth) {
  for (const geom::PointList& points : {geom::PointList{{45, 45}}, geom::PointList{{45, 45}, {45, 45}}}) {
    host::LwPolylineData pl;
    for (geom::Point2d p : points) pl.vertices.push_back({p});
    host::Entity e(pl);
    e.layer = "ENTRIES";
    host::AppendToModelSpace(e);
  }
  test::RecordingFeedback seen;
  seen.answers = {host::kIdNo};
  open();
  run("select \"Entry Projection Layers\" \"ENTRIES\"\npress \"< Build Grid\"\n\n\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(seen.printed.find("\n Projection line 2 has too few points."), std::string::npos) << seen.printed;
  EXPECT_NE(seen.printed.find("\n Projection line 3 has too few points."), std::string::npos) << seen.printed;
  EXPECT_EQ(seen.progressLabels.front(), "Horizontal Stress Effect Griding...");
  EXPECT_TRUE(page->built());
  EXPECT_DOUBLE_EQ(page->grid().Value(0, 5), 0.0) << "an east-west entry along the stress at 0";
  EXPECT_DOUBLE_EQ(page->grid().Value(2, 0), 100.0);

  open();
  run("select \"Entry Projection Layers\" \"ENTRIES\"\nset \"Width of Entries\" 0\npress \"< Build Grid\"\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_EQ(seen.messages.back(), "entry width must biger than zero!!?");
  EXPECT_FALSE(page->built());
}

}  // namespace
}  // namespace gridding
