#include "index/index_mapping_dialog.h"

#include <gtest/gtest.h>

#include "grid/cell_colour.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "host/regions.h"
#include "host/selection.h"
#include "support/temp_dir.h"

namespace stability {
namespace {

geom::PointList square(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A 4 x 2 index grid of 10 m cells holding 10, 40, 70, 100 along X (the
// same in both rows), and on layer "Pillars" a pillar over cell (0, 0)
// whole and one over the right half of cell (1, 0) and the left of (2, 0).
class IndexMappingTest : public test::HostTest {
 protected:
  void SetUp() override {
    grid::myGrid g;
    g.SetUp(4, 2, 10, 10, 0);
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 2; ++j) g.SetValue(i, j, 10 + 30 * std::min(i, 3));
    file = dir.file("index.grd");
    ASSERT_TRUE(g.SaveGrd(file));
    host::EnsureLayer("Pillars", 1);
    for (const geom::PointList& p : {square(0, 0, 10, 10), square(15, -5, 25, 10)})
      host::SetEntityColourAndLayer(host::CreatePolyline(p, true, 0, 1), 1, "Pillars");
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
  int run(const std::string& lines) {
    dlg = std::make_unique<dlg_indexmapping>();
    answer(lines);
    const int result = dlg->doModal();
    EXPECT_FALSE(script.failed()) << script.failure() << transcript();
    return result;
  }
  // The lines that load the grid, name the layers and analyse.
  std::string analyse(const std::string& mapping = "Map") const {
    return "press \"Pick the file\"\n" + file + "\n"
           "set \"Pillar Layer Names:\" Pillars\n"
           "set \"Mapping Layer:\" " + mapping + "\n"
           "press \"< Analyze ...\"\n"
           "\n";  // <Enter> after the pillars are shown
  }
  int countOn(const std::string& layer, const std::string& type) {
    host::SelectionSet s;
    return host::SelectAllOnLayers(s, layer, type);
  }
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }

  test::TempDir dir;
  std::string file;
  std::unique_ptr<dlg_indexmapping> dlg;
};

TEST_F(IndexMappingTest, OneRegionPerCellLeftThenHatchedAndKept) {
  run(analyse() + "No\n"       // do not combine
      "press \"Hatch\"\n"
      "\n"                     // <Enter> to hatch
      "\n"                     // keep the hatches
      "press \"Exit\"\n");
  EXPECT_TRUE(said("2 Pillar objects from: Pillars"));
  EXPECT_TRUE(said("7 regions are constructed!"));
  EXPECT_FALSE(dlg->combined());
  EXPECT_TRUE(host::LayerExists("Map"));
  EXPECT_EQ(countOn("Map", "REGION"), 7);
  EXPECT_EQ(countOn("Map", "HATCH"), 7);
  EXPECT_EQ(dlg->status(), "Total 0 hatch regions are ready!");
  EXPECT_TRUE(said("Solid Pattern will be used in mapping total 7 hatch regions!"));
  // The half-covered cells keep their left and right halves, in their colours.
  host::SelectionSet regions;
  host::SelectAllOnLayers(regions, "Map", "REGION");
  grid::SetCellColourRange(10, 100, false);
  int halves = 0;
  for (host::ObjectId id : regions) {
    const auto rings = host::RegionRings(id);
    ASSERT_TRUE(rings);
    if (RingSetArea(*rings) < 99) {
      ++halves;
      EXPECT_NEAR(RingSetArea(*rings), 50, 1e-9);
      EXPECT_EQ(host::EntityColour(id), grid::CellColour(halves == 1 ? 40 : 70));
    }
  }
  EXPECT_EQ(halves, 2);
}

TEST_F(IndexMappingTest, CombinedRegionsOnePerColour) {
  run(analyse() + "Yes\n\n" + "press \"Exit\"\nNo\n");
  EXPECT_TRUE(dlg->combined());
  EXPECT_TRUE(said("The number of regions reduced to 4"));
  EXPECT_TRUE(said("Some new regions do not hatched! Do you want to erase these regions?"));
  // Exit with No leaves the regions in the drawing, unhatched.
  EXPECT_EQ(countOn("Map", "REGION"), 4);
  EXPECT_EQ(countOn("Map", "HATCH"), 0);
  double area = 0;
  for (host::ObjectId id : dlg->newRegions()) area += RingSetArea(*host::RegionRings(id));
  EXPECT_NEAR(area, 800 - 100 - 50 - 50, 1e-6);
}

TEST_F(IndexMappingTest, LargerThanFilterAndRebuildErasingTheFirstRegions) {
  run(analyse() + "No\n" +
      "choose \"Larger than\"\nset \"Threshold:\" 70\n"
      "press \"< Analyze ...\"\nYes\n\nNo\n"   // erase the 7 regions first
      "press \"Exit\"\nYes\n");                // and erase these at the end
  EXPECT_TRUE(said("There have been 7 regions in new region collection!"));
  EXPECT_TRUE(said("Filtering out grid cells with value not larger than 70.000000"));
  EXPECT_TRUE(said("2 regions are constructed!"));  // only the cells of 100
  EXPECT_EQ(countOn("Map", "REGION"), 0);
}

TEST_F(IndexMappingTest, RefusalsBeforeAnalysis) {
  host::EnsureLayer("Map", 3);
  run("press \"< Analyze ...\"\nOK\n"
      "press \"Pick the file\"\n" + file + "\n"
      "press \"< Analyze ...\"\nOK\n"
      "set \"Pillar Layer Names:\" Pillars\nset \"Mapping Layer:\" PILLARS\n"
      "press \"< Analyze ...\"\nOK\n"
      "press \"Exit\"\n");
  EXPECT_FALSE(dlg->find("Hatch")->enabled);
  for (const char* m : {"Grid is not ready yet!", "No Pillar layer selected!",
                         "Error: pillar layer and drawing layer identical!"})
    EXPECT_TRUE(said(m)) << m;
  EXPECT_EQ(dlg->grid().CountX(), 4);
}

TEST_F(IndexMappingTest, LegendOfTheMapColours) {
  run("press \"Pick the file\"\n" + file + "\nset \"Mapping Layer:\" Map\n"
      "press \"< Legend\"\n60,0\n80,50\n"
      "press \"Exit\"\n");
  EXPECT_TRUE(said("TORV Index Legend is created!"));
  EXPECT_EQ(countOn("Map", "HATCH"), 10);
}

}  // namespace
}  // namespace stability
