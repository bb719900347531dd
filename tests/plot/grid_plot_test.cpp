/*
 * Plots small synthetic grids into a fresh host drawing and checks what each plot mode draws.
 * makeGrid fills a grid of 10 x 10 cells at (100, 50) from a value function. PlotTest::plot
 * applies the plot settings, queues the script answers on the one shared channel and calls
 * PlotGrid. The fixture's session holds the drawing, its channel answers every prompt, and its
 * feedback recorder captures printed messages, progress labels and user breaks. TearDown checks
 * that every queued answer was used, across all plots of a test.
 */
#include "plot/grid_plot.h"

#include <gtest/gtest.h>

#include <map>

#include "cad/drawing.h"
#include "cad/geometry.h"
#include "geom/polygon.h"
#include "host/entities.h"
#include "host/session.h"
#include "io/script_channel.h"
#include "plot/region_union.h"
#include "support/recording_feedback.h"

namespace {

using grid::myGrid;

// A grid of nX x nY cells of 10 x 10 at (100, 50), unrotated, cell value
// `value(i, j)` (nodes of the extra row and column take the last cell's).
template <class F>
myGrid makeGrid(int nX, int nY, F value, double width = 10.0) {
  myGrid g;
  g.SetOrigin(100, 50, 0);
  EXPECT_TRUE(g.SetUp(nX, nY, width, width, 0));
  // Nodes run one past the last cell in each direction, and std::min maps them onto the last cell:
  // with nX = 3, node i = 3 takes value(2, j).
  for (int i = 0; i <= nX; ++i)
    for (int j = 0; j <= nY; ++j) g.SetValue(i, j, value(std::min(i, nX - 1), std::min(j, nY - 1)));
  return g;
}

// One plot in a fresh drawing, with the script answering the prompts.
class PlotTest : public ::testing::Test {
 protected:
  std::vector<host::ObjectId> plot(myGrid& g, int mode, bool temporary, const std::string& script = {},
                                   bool group = false, const std::string& layer = {}) {
    g.SetPlotSettings(mode, 0, layer, temporary, group);
    // Answers are appended, not replaced, so several plots in one test share one script.
    channel.add(script);
    return plot::PlotGrid(g);
  }
  // Entity counts by type name.
  std::map<std::string, int> counts() {
    std::map<std::string, int> n;
    // Tallies every entity of the current drawing by its type name, for example {"SOLID", 6}.
    for (host::ObjectId id : host::AllEntities()) ++n[host::EntityTypeName(id)];
    return n;
  }
  const cad::Drawing& drawing() { return host::currentDrawing(); }
  void TearDown() override {
    EXPECT_FALSE(channel.failed()) << channel.failure();
    EXPECT_TRUE(channel.finished()) << channel.transcript();
  }

  // Members are built in order: the session first, then the channel, which `use` installs as the
  // source of prompt answers for the fixture's lifetime.
  host::ScopedSession session;
  io::ScriptChannel channel;
  io::ScopedChannel use{channel};
  test::RecordingFeedback feedback;
};

TEST_F(PlotTest, EveryModeDrawsItsEntitiesAndTemporaryPlotsLeaveNothing) {
  // 3 x 2 cells: values 0 (class 0), 95 (class 9): two runs per column.
  auto value = [](int i, int j) { return j == 0 ? 0.0 : 95.0; };
  // Expected counts for 3 x 2 cells and 4 x 3 nodes. Modes 0, 2 and 6 draw one entity per cell,
  // and mode 1 one point per node. Mode 3 draws two solids per column. Mode 4 draws 7 = 4 + 3
  // splines. Mode 5 draws 17 lines, which is 3 x 3 horizontal plus 4 x 2 vertical edges. Mode 7
  // draws one region and one hatch per class, and mode 8 draws nothing.
  struct Case {
    int mode;
    std::map<std::string, int> drawn;
  } cases[] = {
      {0, {{"LWPOLYLINE", 6}}},
      {1, {{"POINT", 12}}},
      {2, {{"3DFACE", 6}}},
      {3, {{"SOLID", 6}}},
      {4, {{"SPLINE", 7}}},
      {5, {{"LINE", 17}}},
      {6, {{"HATCH", 6}}},
      {7, {{"REGION", 2}, {"HATCH", 2}}},
      {8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each mode draws into its own drawing, so the counts do not add up across cases.
    host::ScopedSession fresh;
    myGrid g = makeGrid(3, 2, value);
    g.ColourSchema() = {{0, 1}, {50, 2}, {100, 3}};
    const std::vector<host::ObjectId> ids = plot(g, c.mode, false);
    EXPECT_EQ(counts(), c.drawn);
    // Every entity drawn is one of the ids PlotGrid returns.
    EXPECT_EQ(ids.size(), host::AllEntities().size());
    host::ScopedSession again;
    // A temporary plot waits for Enter, answered by the "\n". It then leaves no entities and
    // returns no ids.
    EXPECT_TRUE(plot(g, c.mode, true, "\n").empty());
    EXPECT_TRUE(host::AllEntities().empty());
  }
  EXPECT_EQ(channel.transcript().find("\n <Enter> key to continue ...") != std::string::npos, true);
}

TEST_F(PlotTest, CellsWithoutDataAreLeftEmptyInEveryMode) {
  // The same 3 x 2 grid with cell (1, 0) unknown; node (1, 0) with it.
  auto value = [](int i, int j) { return i == 1 && j == 0 ? grid::kNoData : j == 0 ? 0.0 : 95.0; };
  // One cell and one node fewer than before. The solid of column 1 keeps only its upper run.
  struct Case {
    int mode;
    std::map<std::string, int> drawn;
  } cases[] = {
      {0, {{"LWPOLYLINE", 5}}},
      {1, {{"POINT", 11}}},
      {2, {{"3DFACE", 4}}},  // the two cells that share the unknown node
      {3, {{"SOLID", 5}}},
      {4, {{"SPLINE", 7}}},  // the lines through the unknown node stop at it
      {5, {{"LINE", 14}}},
      {6, {{"HATCH", 5}}},
      {7, {{"REGION", 2}, {"HATCH", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    host::ScopedSession fresh;
    myGrid g = makeGrid(3, 2, value);
    g.ColourSchema() = {{0, 1}, {50, 2}, {100, 3}};
    plot(g, c.mode, false);
    EXPECT_EQ(counts(), c.drawn);
    double area = 0.0;
    drawing().forEach([&](const cad::Entity& e) {
      // Region areas are summed, and every entity must have extents and lie above the no-data
      // elevation.
      if (const auto* r = e.as<cad::RegionData>()) area += plot::RingSetArea({r->rings.begin(), r->rings.end()});
      const auto ext = cad::extents(drawing(), e);
      ASSERT_TRUE(ext);
      EXPECT_GT(ext->min.z, -1e19) << "nothing is drawn at the no-data elevation";
    });
    if (c.mode == 7) {
      // Five cells of 10 x 10 keep data, so the regions cover 500.
      EXPECT_DOUBLE_EQ(area, 5 * 10.0 * 10.0);
    }
  }
  // DrawMineGrid leaves the cell out too, and its colour scale ignores it.
  host::ScopedSession fresh;
  myGrid g = makeGrid(3, 2, value);
  channel.add("K\n");
  // Mode 2 of DrawMineGrid, kept with K, gives one entity per cell with data: 6 - 1 = 5.
  EXPECT_EQ(plot::DrawMineGrid(g, 2).size(), 5u);
}

TEST_F(PlotTest, ColoursFollowTheSchemaAndEntitiesGoOnThePlotLayer) {
  // Cell values are 0, 1, 10 and 11. With breaks 0, 5 and 100 the first column takes colour 1 and
  // the second colour 2. Cells are drawn column by column, with the cell value as elevation.
  myGrid g = makeGrid(2, 2, [](int i, int j) { return 10.0 * i + j; });
  g.ColourSchema() = {{0, 1}, {5, 2}, {100, 3}};
  plot(g, 0, false, {}, false, "GridPlot");
  const cad::Layer* layer = drawing().layers().find("GridPlot");
  ASSERT_NE(layer, nullptr);
  // The plot layer is created with colour 7.
  EXPECT_EQ(layer->colour, 7);
  std::vector<int> colours;
  std::vector<double> elevations;
  drawing().forEach([&](const cad::Entity& e) {
    EXPECT_EQ(e.layer, "GridPlot");
    colours.push_back(e.colour);
    elevations.push_back(e.as<cad::LwPolylineData>()->elevation);
  });
  EXPECT_EQ(colours, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(elevations, (std::vector<double>{0, 1, 10, 11}));
}

TEST_F(PlotTest, OneClassGivesASolidPerColumnAndOneRegionAndHatch) {
  myGrid g = makeGrid(5, 4, [](int, int) { return 3.0; });  // the default schema: 0..10, one class used
  plot(g, 3, false);
  EXPECT_EQ(counts(), (std::map<std::string, int>{{"SOLID", 5}}));
  // Each solid spans its whole column, corners in the host's order.
  const cad::SolidData* s = drawing().find(host::AllEntities().front())->as<cad::SolidData>();
  ASSERT_NE(s, nullptr);
  // Column 0 runs from x 100 to 110 and from y 50 to 90 (four cells of 10). Its corners go
  // bottom-left, bottom-right, top-left, top-right.
  EXPECT_EQ(s->corners[0], (cad::Point3d{100, 50, 0}));
  EXPECT_EQ(s->corners[1], (cad::Point3d{110, 50, 0}));
  EXPECT_EQ(s->corners[2], (cad::Point3d{100, 90, 0}));
  EXPECT_EQ(s->corners[3], (cad::Point3d{110, 90, 0}));

  host::ScopedSession fresh;
  plot(g, 7, false);
  // Mode 7 unites the 20 cells into one region of 50 x 40 with one hatch.
  EXPECT_EQ(counts(), (std::map<std::string, int>{{"HATCH", 1}, {"REGION", 1}}));
  EXPECT_NE(feedback.printed.find("\n 1 Hatchs are generated"), std::string::npos) << feedback.printed;
  EXPECT_NE(feedback.printed.find("\nCreating base regions ...\n Combining base regions ..."), std::string::npos);
  const cad::Entity* region = nullptr;
  drawing().forEach([&](const cad::Entity& e) {
    if (e.type() == cad::EntityType::Region) region = &e;
  });
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->as<cad::RegionData>()->rings.size(), 1u);
  EXPECT_EQ(region->as<cad::RegionData>()->rings[0].size(), 4u);  // merged edges keep no extra points
  EXPECT_DOUBLE_EQ(geom::polygonArea(region->as<cad::RegionData>()->rings[0]), 50.0 * 40.0);
  EXPECT_EQ(feedback.progressLabels.back(), "Combining regions for color <200> ...");  // 3 in 0..10
}

TEST_F(PlotTest, RegionsKeepHolesAndCoverTheGrid) {
  // A ring of class 0 around an island of class 9 (the default schema 0..10).
  myGrid g = makeGrid(5, 5, [](int i, int j) { return i == 2 && j == 2 ? 9.5 : 0.5; });
  plot(g, 7, false);
  double area = 0.0;
  int hatches = 0;
  drawing().forEach([&](const cad::Entity& e) {
    if (const auto* r = e.as<cad::RegionData>()) {
      plot::RingSet rings(r->rings.begin(), r->rings.end());
      area += plot::RingSetArea(rings);
    }
    if (const auto* h = e.as<cad::HatchData>()) {
      ++hatches;
      EXPECT_EQ(h->loops.size(), e.colour == 174 ? 2u : 1u);  // the outer ring and the hole
    }
  });
  // There is one hatch per class, and the regions together cover the whole 50 x 50 grid.
  EXPECT_EQ(hatches, 2);
  EXPECT_DOUBLE_EQ(area, 50.0 * 50.0);
}

TEST_F(PlotTest, UserBreakInRegionModeErasesEverything) {
  // Values (i + j) % 10 spread the cells over many classes, so there is work left to interrupt.
  myGrid g = makeGrid(6, 6, [](int i, int j) { return (i + j) % 10; });
  for (int breakAfter : {2, 8}) {  // while making base regions, then while uniting
    SCOPED_TRACE(breakAfter);
    host::ScopedSession fresh;
    feedback.printed.clear();
    // breakAfter sets when the recorder reports a user break: 2 falls while the base regions are
    // made, 8 while they are united.
    feedback.breakAfter = breakAfter;
    EXPECT_TRUE(plot(g, 7, true).empty());  // no Enter asked: the script has none
    EXPECT_TRUE(host::AllEntities().empty());
    EXPECT_NE(feedback.printed.find("\nOperation is interrupted by user"), std::string::npos);
    // An interrupted plot prints no hatch count.
    EXPECT_EQ(feedback.printed.find("Hatchs are generated"), std::string::npos);
  }
}

TEST_F(PlotTest, GroupsAndMessages) {
  myGrid g = makeGrid(2, 2, [](int i, int) { return i; });
  // The first grouped plot creates Torv_Grid_Group holding exactly its returned ids. The second
  // grouped plot gets a group name with the suffix 1.
  const std::vector<host::ObjectId> first = plot(g, 3, false, {}, true);
  plot(g, 3, false, {}, true);
  const cad::Group* group = drawing().groups().find("Torv_Grid_Group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->entities, first);
  EXPECT_NE(drawing().groups().find("Torv_Grid_Group1"), nullptr);

  myGrid undefined;
  // A grid that was never set up draws nothing and prints a message.
  plot(undefined, 3, true);
  EXPECT_NE(feedback.printed.find("\n Grid id not defined!"), std::string::npos);

  // The view of a new drawing does not show a grid far away.
  g.SetOrigin(1e7, 1e7, 0);
  plot(g, 3, false);
  EXPECT_NE(feedback.printed.find("\nAttention: Grid may be drawn outside the view!"), std::string::npos);
}

TEST_F(PlotTest, MineGridLinesColoursAndKeepGroups) {
  // 12 x 11 cells give 13 + 12 lines. The script keeps the first call with K and the second with
  // Keep, and erases the third with x.
  myGrid g = makeGrid(12, 11, [](int, int) { return 1.0; });
  channel.add("K\nKeep\nx\n");
  const std::vector<host::ObjectId> kept = plot::DrawMineGrid(g, 1);
  ASSERT_EQ(kept.size(), 13u + 12u);
  std::vector<int> colours;
  for (host::ObjectId id : kept) colours.push_back(drawing().find(id)->colour);
  std::vector<int> want(25, 7);
  for (int k : {0, 10, 13, 23}) want[static_cast<size_t>(k)] = 6;
  EXPECT_EQ(colours, want);
  EXPECT_EQ(plot::DrawMineGrid(g, 1).size(), 25u);
  EXPECT_NE(drawing().groups().find("FerrokGrid"), nullptr);
  EXPECT_NE(drawing().groups().find("FerrokGrid1"), nullptr);
  EXPECT_TRUE(plot::DrawMineGrid(g, 2).empty());  // any other answer erases
  // The two kept grids of 25 lines each remain after the third grid was erased.
  EXPECT_EQ(host::AllEntities().size(), 50u);
  EXPECT_NE(channel.transcript().find("Enter <K> to Keep the grid/<any other key to continue ...>"),
            std::string::npos);
}

TEST_F(PlotTest, MinePlanUsesStylesByValueOrOpenPathsForSmallCells) {
  auto seam = [](int i, int) { return i == 0 ? 0.0 : i == 1 ? 1.0 : -1.0; };
  myGrid big = makeGrid(3, 1, seam, 10.0);
  // SetUp resets the grid to 3 x 2 cells, so the values are set again per cell: 0, 1 and -1 by
  // column.
  big.SetUp(3, 2, 10, 10, 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) big.SetValue(i, j, seam(i, j));
  channel.add("Keep\nKeep\n");
  const std::vector<host::ObjectId> plan = plot::DrawMineGrid(big, 3);
  std::vector<std::string> styles;
  for (host::ObjectId id : plan) styles.push_back(drawing().find(id)->as<cad::MLineData>()->style);
  // Each column gets two mlines, styled by value: 0 as opening, 1 as pillar and -1 as gob.
  EXPECT_EQ(styles, (std::vector<std::string>{"MineGrid_Opening", "MineGrid_Opening", "MineGrid_Pillar",
                                              "MineGrid_Pillar", "MineGrid_Gob", "MineGrid_Gob"}));
  for (auto [name, colour] : {std::pair{"MineGrid_Opening", 3}, {"MineGrid_Pillar", 1}, {"MineGrid_Gob", 2}}) {
    const cad::MlineStyle* style = drawing().mlineStyles().find(name);
    ASSERT_NE(style, nullptr) << name;
    ASSERT_EQ(style->elements.size(), 2u);
    EXPECT_EQ(style->elements[0].colour, colour);
  }

  myGrid small = makeGrid(2, 2, [](int i, int) { return double(i); }, 2.0);
  // With cells only 2 wide, the plan is drawn as four open polylines.
  const std::vector<host::ObjectId> paths = plot::DrawMineGrid(small, 3);
  ASSERT_EQ(paths.size(), 4u);
  const cad::LwPolylineData* p = drawing().find(paths[3])->as<cad::LwPolylineData>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->closed);
  ASSERT_EQ(p->vertices.size(), 5u);
  EXPECT_EQ(p->vertices[4].point, (geom::Point2d{103, 53}));  // the centre of cell (1, 1)
  EXPECT_EQ(p->elevation, 1.0);
}

}  // namespace
