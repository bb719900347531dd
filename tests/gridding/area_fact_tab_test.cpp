#include "gridding/area_fact_tab.h"

#include <memory>

#include <gtest/gtest.h>

#include "gridding/bound_tab.h"
#include "gridding/pro_main_tab.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "host/selection.h"
#include "support/temp_dir.h"

namespace gridding {
namespace {

// The "Create Boundary" and "Build Grid" pages in their frame over a 4 x 4
// grid of 10 m cells at the origin, with two closed pillars and one open
// polyline on layer PILLARS and a centre line on layer ROADS.
class AreaFactTabTest : public test::HostTest {
 protected:
  AreaFactTabTest() {
    host::EnsureWorkingLayer();
    host::EnsureLayer("PILLARS", 3);
    host::EnsureLayer("ROADS", 2);
    host::SetCurrentLayer("PILLARS");
    host::CreatePolyline({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, true, 0, 256);      // centres of 4 cells on its outline
    host::CreatePolyline({{22, 22}, {38, 22}, {38, 38}, {22, 38}}, true, 0, 256);  // covers cells (2..3, 2..3)
    host::CreatePolyline({{500, 500}, {510, 500}, {510, 510}}, false, 0, 256);     // open, far outside
    host::SetCurrentLayer("ROADS");
    host::CreatePolyline({{0, 25}, {40, 25}}, false, 0, 256);
    host::SetCurrentLayer("0");
    frame = std::make_unique<CProMainTab>("Create Grid for Area Based Factor");
    frame->AddPage(CBoundTab::IDD, "Create Boundary", bound);
    frame->AddPage(CAreaFactTab::IDD, "Build Grid", build);
    frame->GridDefinition() = doc::BaseGrid{"4", "4", "10", "10", "0", "0", "0"};
  }
  int run(std::string_view lines) {
    answer(lines);
    return frame->doModal();
  }
  int boundaries() {
    host::SelectionSet s;
    return host::SelectAllOnLayers(s, host::kWorkingLayer, "LWPOLYLINE,POLYLINE");
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  std::unique_ptr<CProMainTab> frame;
  CBoundTab bound;
  CAreaFactTab build;
  test::TempDir dir;
};

TEST_F(AreaFactTabTest, BoundariesFromALayerBuildTheGridByMiddlePoint) {
  const std::string out = dir.file("pillars.grd");
  run("select \"Layers\" \"PILLARS\"\n"
      "set \"Influence Range :\" 0\n"
      "press \"< Create from Polylines in Layer \"\n"
      "No\n"    // Create boundaries from open polylines?
      "\n"      // 3 polylines ... Total 2 new boundary polylines (default Yes)
      "tab \"Build Grid\"\n"
      "set \"Output File (.grd) :\" " + out + "\n"
      "choose \"Middle Point\"\n"
      "set \"Inside Boundary:\" 80\n"
      "set \"Outside Boundary:\" 10\n"
      "press \"< Build Grid\"\n"
      "\n"      // ... related to the grid! Do you want to continue?
      "K\n"     // keep the mine plan drawn
      "press \"< Save Grid\"\n"
      "OK\n"
      "ok\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("3 polylines are in layers < PILLARS >.\nTotal 2 new boundary polylines will be created in drawing!"),
            std::string::npos);
  EXPECT_NE(transcript().find("Working layers: TORV_Working_Layer\n2 Boundary objects existed, 2 are related to the grid!"),
            std::string::npos);
  EXPECT_EQ(boundaries(), 2);
  const grid::myGrid& g = build.grid();
  // A centre on the first pillar's outline counts as inside.
  for (auto [i, j] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {2, 3}}) EXPECT_EQ(g.Value(i, j), 80) << i << j;
  for (auto [i, j] : {std::pair{2, 0}, {3, 0}, {0, 3}, {1, 2}}) EXPECT_EQ(g.Value(i, j), 10) << i << j;
  EXPECT_TRUE(build.saved());
  grid::myGrid saved;
  ASSERT_TRUE(saved.LoadGrd(out, true));
  EXPECT_EQ(saved.Value(0, 0), 80);
}

TEST_F(AreaFactTabTest, EqualValuesAreRefusedBeforeAnySelection) {
  run("tab \"Build Grid\"\n"
      "set \"Inside Boundary:\" 40\n"
      "set \"Outside Boundary:\" 40\n"
      "press \"< Build Grid\"\n"
      "OK\n"
      "cancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("Error: Inside boundary factor is equal to outside factor!"), std::string::npos);
  EXPECT_EQ(transcript().find("No boundary objects"), std::string::npos);
  EXPECT_FALSE(build.built());
}

TEST_F(AreaFactTabTest, ACentreLineBandAndCellReversal) {
  // A band of half-width 6 around the road along y = 25: it covers row
  // j = 2 whole and a tenth of rows 1 and 3.
  run("set \"Influence Range :\" 6\n"
      "press \"< Create from Center Lines\"\n"
      "20,25\n"
      "\n"        // end picking
      "Yes\n"     // Total 1 new boundary polylines
      "tab \"Build Grid\"\n"
      "set \"Min. Area Inside (%):\" 40\n"
      "press \"< Build Grid\"\n"
      "Yes\n"
      "N\n"       // do not keep the drawn plan
      "press \"< Change Cells\"\n"
      "15,25\n"   // cell (2, 3): pillar -> opening
      "15,5\n"    // cell (2, 1): opening -> pillar
      "99,99\n"   // outside
      "\n"
      "cancel\n"
      "No\n");    // The Grid is not saved! Save it?
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("Total 1 new boundary polylines will be created in drawing!"), std::string::npos);
  EXPECT_NE(transcript().find("Cell(2,3) is change to opening!"), std::string::npos);
  EXPECT_NE(transcript().find("Cell(2,1) is change to pillar!"), std::string::npos);
  EXPECT_NE(transcript().find("Sorry,this point (99.000000,99.000000) is outside the grid!"), std::string::npos);
  const grid::myGrid& g = build.grid();
  EXPECT_EQ(g.Value(1, 2), 0.0);  // reversed to opening: 0, not the outside value of the build
  EXPECT_EQ(g.Value(1, 0), 1.0);
  EXPECT_EQ(g.Value(0, 2), 100);
  EXPECT_EQ(g.Value(0, 1), 0);
  EXPECT_TRUE(build.modified());
  // The markers are gone again.
  EXPECT_EQ(host::AllEntities().size(), 5u);
}


TEST_F(AreaFactTabTest, AreaBoundariesAreOffsetAndDeletedOneByOneOrAll) {
  // The offset goes outwards by 2 whichever way the outline runs.
  host::SetCurrentLayer("PILLARS");
  host::CreatePolyline({{60, 5}, {60, 15}, {70, 15}, {70, 5}}, true, 0, 256);  // clockwise
  host::SetCurrentLayer("0");
  run("set \"Influence Range :\" 2\n"
      "press \"< Create from Area Boundary\"\n"
      "0,25\n"      // the road: not closed
      "10,5\n"      // the first pillar
      "60,10\n"     // the clockwise one
      "\n"
      "\n"          // keep both
      "press \"< Delete Boundaries\"\n"
      "8,3\n"       // the first pillar's offset: erased
      "All\n"
      "press \"< Delete Boundaries\"\n"
      "OK\n"        // nothing left
      "cancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  const std::string t = transcript();
  EXPECT_NE(t.find("Not a closed polyline!"), std::string::npos);
  EXPECT_NE(t.find("Total 2 new boundary polylines will be created in drawing!"), std::string::npos);
  EXPECT_NE(t.find("2 objects in the working layers < TORV_Working_Layer >"), std::string::npos);
  EXPECT_NE(t.find("Selected object has been erased!"), std::string::npos);
  EXPECT_NE(t.find("All 1 objects have been erased"), std::string::npos);
  EXPECT_NE(t.find("There are no objects in the working layers!"), std::string::npos);
  EXPECT_EQ(boundaries(), 0);
}

}  // namespace
}  // namespace gridding
