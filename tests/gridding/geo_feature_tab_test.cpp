#include "gridding/geo_feature_tab.h"

#include <cmath>
#include <memory>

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

// The "Build Grid" page in its frame over 10 x 10 cells of 10 at the
// origin; features on layer FAULTS, text only on layer NOTES.
class GeoFeatureTabTest : public test::HostTest {
 protected:
  GeoFeatureTabTest() {
    host::EnsureLayer("FAULTS", 6);
    host::EnsureLayer("NOTES", 3);
    host::CreateText({5, 5, 0}, 2.0, "note", 256, "NOTES");
  }
  // A polyline on FAULTS (of one vertex too, as a drawing may hold).
  host::ObjectId fault(const geom::PointList& points, bool closed = false) {
    host::LwPolylineData pl;
    for (geom::Point2d p : points) pl.vertices.push_back({p});
    pl.closed = closed;
    host::Entity e(pl);
    e.layer = "FAULTS";
    return host::AppendToModelSpace(e);
  }
  void open(const char* cells = "10") {
    frame = std::make_unique<CProMainTab>("Create Grid from Linear Geological Features");
    page = std::make_unique<CGeoFeatureTab>();
    frame->AddPage(CGeoFeatureTab::IDD, "Build Grid", *page);
    frame->GridDefinition() = doc::BaseGrid{cells, "10", "10", "10", "0", "0", "0"};
  }
  int run(std::string_view lines) {
    answer(lines);
    return frame->doModal();
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  std::unique_ptr<CProMainTab> frame;
  std::unique_ptr<CGeoFeatureTab> page;
  test::TempDir dir;
};

// A fault along y = 50: the cell centres at y = 45 and 55 lie 5 from it,
// those at 35 and 65 lie 15 from it. D defaults to twice the cell width.
TEST_F(GeoFeatureTabTest, BuildsPlotsAndSavesTheInfluenceGrid) {
  fault({{-20, 50}, {40, 50}, {120, 50}});
  open();
  const std::string out = dir.file("faults.grd");
  run("select \"Define Feature Layers\" \"FAULTS\"\n"
      "set \"Output File (.grd) :\" " + out + "\n"
      "set \"Grid Title\" Faults\n"
      "press \"< Build Grid\"\n"
      "\n"   // <Enter> key to continue
      "\n"   // the plot shown until Enter
      "press \"< Save Grid\"\nOK\n"
      "ok\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_EQ(page->find("Influence Distance:")->text, "20");
  for (const char* text : {"\nTotal number of features found: 1 in Layers: FAULTS", "\n <Enter> key to continue ..."})
    EXPECT_NE(transcript().find(text), std::string::npos) << text;
  EXPECT_NE(transcript().find("Grid value will be saved to < " + out + " >"), std::string::npos);
  EXPECT_TRUE(page->saved());
  EXPECT_EQ(page->grid().GetPlotSettings().plotMode, 0);
  EXPECT_EQ(page->grid().GetPlotSettings().colourMode, 2);

  grid::myGrid saved;
  ASSERT_TRUE(saved.LoadGrd(out, true));
  EXPECT_EQ(saved.Title(), "Faults");
  for (int i = 0; i < 10; ++i) {
    const double expected[10] = {0, 0, 0, 25, 75, 75, 25, 0, 0, 0};
    for (int j = 0; j < 10; ++j) EXPECT_DOUBLE_EQ(saved.Value(i, j), expected[j]) << i << "," << j;
  }
}

// Two crossing faults: the larger influence, or with "Accumulation" the
// sum up to 100; "Pick a distance" measures D from the grid origin.
TEST_F(GeoFeatureTabTest, AccumulationAndAPickedDistance) {
  fault({{-20, 45}, {120, 45}});   // on the centres of row 4
  fault({{27.5, -20}, {27.5, 120}});  // 2.5 from the centres of column 2
  for (bool accumulate : {false, true}) {
    open();
    run(std::string("select \"Define Feature Layers\" \"FAULTS\"\n"
                    "press \"Pick a distance\"\n50\n") +
        (accumulate ? "check \"Accumulation\"\n" : "") +
        "press \"< Build Grid\"\n\n\ncancel\nNo\n");
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
    EXPECT_NE(transcript().find("\nInput Distance <20.000000>: "), std::string::npos);
    EXPECT_EQ(page->find("Influence Distance:")->text, "50");
    const grid::myGrid& g = page->grid();
    EXPECT_DOUBLE_EQ(g.Value(2, 4), 100.0) << "on the first, 2.5 from the second: capped";
    EXPECT_DOUBLE_EQ(g.Value(3, 5), accumulate ? 100.0 : 85.0) << "80 and 85";
    EXPECT_DOUBLE_EQ(g.Value(6, 7), accumulate ? 65.0 : 40.0) << "40 and 25";
  }
}

// The checks before a build, each with its message; the page stays unbuilt.
TEST_F(GeoFeatureTabTest, BadInputIsRefusedWithItsMessage) {
  fault({{-20, 50}, {120, 50}});
  struct Case {
    const char* cells;
    const char* lines;
    const char* message;
  } cases[] = {
      {"10", "", "Select layer name first!!"},
      {"10", "select \"Define Feature Layers\" \"FAULTS\"\nset \"Influence Distance:\" 0\n",
       "Influence distance must greater than zero!!"},
      {"10", "select \"Define Feature Layers\" \"FAULTS\"\nset \"Influence Distance:\" -3\nOK\n",
       "Please enter a number between 0 and 1e+11."},
      {"10", "select \"Define Feature Layers\" \"FAULTS\"\nset \"Influence Distance:\" far\nOK\n", "Please enter a number."},
      {"1", "select \"Define Feature Layers\" \"FAULTS\"\n", "Grid initialization error!"},
  };
  for (const Case& c : cases) {
    open(c.cells);
    const size_t before = transcript().size();
    run(std::string(c.lines) + "press \"< Build Grid\"\nOK\ncancel\n");
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
    EXPECT_NE(transcript().find(c.message, before), std::string::npos) << c.message << transcript().substr(before);
    EXPECT_FALSE(page->built()) << c.message;
  }
}

// No feature on the layers: the run ends at an Enter prompt. A cancel at the
// Enter prompt or a break ends it too; a rebuild of an unsaved grid asks.
TEST_F(GeoFeatureTabTest, EmptyLayersCancelsAndRebuilds) {
  open();
  run("select \"Define Feature Layers\" \"NOTES\"\npress \"< Build Grid\"\n\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("\nTotal number of features found: 0 in Layers: NOTES"), std::string::npos);
  EXPECT_NE(transcript().find("\n <Enter> key to Quit ..."), std::string::npos);
  EXPECT_FALSE(page->built());

  fault({{-20, 50}, {120, 50}});
  open();
  run("select \"Define Feature Layers\" \"FAULTS\"\npress \"< Build Grid\"\n*cancel*\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_FALSE(page->built());

  open();
  run("select \"Define Feature Layers\" \"FAULTS\"\npress \"< Build Grid\"\n\n\n"
      "press \"< Build Grid\"\nCancel\n"
      "cancel\nNo\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("Grid is not saved yet! Continue to discard and rebuild"), std::string::npos);
  EXPECT_TRUE(page->built());

  test::RecordingFeedback seen;
  seen.breakAfter = 0;
  seen.answers = {host::kIdNo};
  open();
  run("select \"Define Feature Layers\" \"FAULTS\"\npress \"< Build Grid\"\n\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(seen.printed.find("\nCanceled by user!"), std::string::npos);
  EXPECT_EQ(seen.progressLabels.front(), "Geological Features Griding...");
  EXPECT_FALSE(page->built());
}

// A feature of one point is reported and skipped; an arc is measured along
// the arc, not its chord; a closed feature includes its closing side.
TEST_F(GeoFeatureTabTest, OnePointArcsAndClosedFeatures) {
  fault({{45, 45}});
  host::LwPolylineData arc;
  arc.vertices = {{{20, 50}, 1.0}, {{80, 50}}};  // a half circle below its chord: centre (50, 50), radius 30
  host::Entity e(arc);
  e.layer = "FAULTS";
  host::AppendToModelSpace(e);
  open();
  run("select \"Define Feature Layers\" \"FAULTS\"\npress \"< Build Grid\"\n\n\ncancel\nNo\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("\nTotal number of features found: 2 in Layers: FAULTS"), std::string::npos);
  EXPECT_NE(transcript().find("\nFeature 1 has too few points."), std::string::npos) << transcript();
  // Cell (4, 2), centre (45, 25): 30 - |(45, 25) - (50, 50)| from the arc.
  const double d = 30.0 - std::hypot(5.0, 25.0);
  EXPECT_NEAR(page->grid().Value(4, 2), (20.0 - d) * 5.0, 0.05);
  EXPECT_EQ(page->grid().Value(4, 4), 0.0) << "the point feature gives nothing";

  host::EraseAllOnLayers("FAULTS");
  fault({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);  // the grid's outline
  open();
  run("select \"Define Feature Layers\" \"FAULTS\"\npress \"< Build Grid\"\n\n\ncancel\nNo\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_DOUBLE_EQ(page->grid().Value(0, 5), 75.0) << "5 from the closing side";
  EXPECT_DOUBLE_EQ(page->grid().Value(5, 5), 0.0);
}

}  // namespace
}  // namespace gridding
