#include "utility/grid_utility_dialog.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "cad/handle.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "host/sysvars.h"
#include "support/temp_dir.h"
#include "ui/settings.h"

namespace utility {
namespace {

// A grid of n x n cells of 10 m at the origin; cell (i, j) holds f(i, j).
template <typename F>
grid::myGrid makeGrid(int n, F f) {
  grid::myGrid g;
  g.SetUp(n, n, 10, 10, 0);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) g.SetValue(i, j, f(i, j));
  return g;
}

// The utility over an empty drawing, with the remembered settings in a
// temporary folder and a 4 x 4 grid file "base.grd" holding 10 i + j.
class GridUtilityTest : public test::HostTest {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    base = dir.file("base.grd");
    makeGrid(4, [](int i, int j) { return 10.0 * i + j; }).SaveGrd(base);
  }
  void TearDown() override {
    EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript();
    if (old_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
  }
  // Runs a fresh dialog on the lines; the file base.grd loaded first when `load`.
  int run(const std::string& lines, bool load = true) {
    dlg = std::make_unique<dlg_gridutility>();
    answer((load ? "press \"Select File ...\"\n" + base + "\n" : std::string()) + lines);
    const int result = dlg->doModal();
    EXPECT_FALSE(script.failed()) << script.failure() << transcript();
    return result;
  }
  bool logged(std::string_view text) const { return dlg->log().find(text) != std::string::npos; }
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }

  test::TempDir dir;
  std::string base;
  std::unique_ptr<dlg_gridutility> dlg;
  std::string old_;
};

TEST_F(GridUtilityTest, LoadsAGridKeepingThePathsCaseAndRefusesABadFile) {
  const std::string upper = dir.file("Upper.GRD");
  std::filesystem::copy_file(base, upper);
  const std::string bad = dir.write("bad.grd", "not a grid\n");
  run("press \"Select File ...\"\n" + bad + "\nOK\nOK\n"   // the reader's message, then Grid file loading failed!
      "press \"Select File ...\"\n" + upper + "\n"
      "cancel\n");
  EXPECT_TRUE(said("Grid file loading failed!"));
  EXPECT_EQ(dlg->fileName(), upper);
  EXPECT_TRUE(logged("grid loaded: " + base + "\r\ngrid loaded: " + upper));
  EXPECT_EQ(dlg->grid().Value(3, 2), 32.0);
  EXPECT_FALSE(dlg->modified());
}

// The refusals of the operations, and other grid files that fail to load:
// the grid stays.
TEST_F(GridUtilityTest, RefusedOperationsLeaveTheGridAlone) {
  struct Case {
    std::string lines;
    const char* message;
    bool confirmed = false;  // the operation was asked for before it failed
  };
  const std::string bad = dir.write("bad.grd", "20\n10\n");
  const std::string negative = dir.file("negative.grd");
  makeGrid(4, [](int i, int j) { return i == 2 && j == 1 ? -0.5 : 1.0; }).SaveGrd(negative);
  const Case cases[] = {
      {"select \"Operations:\" \"Square\"\nset \"Value:\" 0\npress \"Apply to Grid\"\nOK\n",
       "No Zero value makes sense!!"},
      {"select \"Operations:\" \"Add\"\nset \"Value:\" abc\npress \"Apply to Grid\"\nOK\n",
       "No Zero value makes sense!!"},
      {"press \"Select File ...\"\n" + negative +
           "\nselect \"Operations:\" \"Square Root\"\nset \"Value:\" 1\npress \"Apply to Grid\"\nOK\n",
       "Negative value can not find square root !!"},
      {"select \"Operations:\" \"Square\"\npress \"Apply with Grids...\"\nOK\n", "Unsupported Operation!!"},
      // Other grid files that fail to load: the reader's message, then ours.
      {"press \"Apply with Grids...\"\n" + bad + "\nOK\nOK\nOK\n", "Can not read in grid file!", true},
      {"press \"Read from ...\"\n" + bad + "\nOK\nOK\n", "File is not correctly read in!"},
      {"press \"Correlation with\"\n" + bad + "\nOK\nOK\n", "File read error!"},
  };
  for (const Case& c : cases) {
    const size_t mark = transcript().size();
    run(c.lines + "cancel\n");
    EXPECT_NE(transcript().find(c.message, mark), std::string::npos) << c.message << transcript();
    EXPECT_FALSE(dlg->modified()) << c.message;
    EXPECT_EQ(transcript().find("Apply <", mark) != std::string::npos, c.confirmed) << c.message;
    EXPECT_FALSE(logged("Done!")) << c.message;
  }
}

TEST_F(GridUtilityTest, AppliesAValueAndAskedBeforeLeavingUnsavedSavesAs) {
  const std::string out = dir.file("Doubled");
  run("select \"Operations:\" \"Multiply\"\nset \"Value:\" 2\npress \"Apply to Grid\"\nOK\n"
      "cancel\nNo\n"                   // modified, not saved: stay
      "press \"Save As ...\"\n" + out + "\n"
      "ok\n");
  EXPECT_TRUE(said("Grid is modified but not saved, Do you want exit anyway?"));
  EXPECT_TRUE(logged("Apply <Multiply> to grid cells with value <2>! Done!"));
  EXPECT_TRUE(logged("grid saved to " + out + ".grd"));
  grid::myGrid saved;
  ASSERT_TRUE(saved.LoadGrd(out + ".grd", true));
  EXPECT_EQ(saved.Value(3, 2), 64.0);
  EXPECT_EQ(saved.Value(4, 4), 88.0);  // the extra node row and column too

  // The settings chosen are offered the next time.
  run("cancel\n", false);
  EXPECT_EQ(ui::settings().dialogData(kGridUtilityDialogName, "OPERATION"), "Multiply");
  EXPECT_EQ(ui::settings().dialogData(kGridUtilityDialogName, "VALUE"), "2");
  EXPECT_EQ(dlg->find("Operations:")->items[static_cast<size_t>(dlg->find("Operations:")->curSel())], "Multiply");
}

TEST_F(GridUtilityTest, AppliesAndReadsOtherGrids) {
  // Covers the left half (x 0 to 20) and holds 0 in its first column.
  grid::myGrid half;
  half.SetUp(2, 4, 10, 10, 0);
  half.Fill(2.0);
  for (int j = 0; j < 4; ++j) half.SetValue(0, j, 0.0);
  const std::string halfFile = dir.file("half.grd");
  half.SaveGrd(halfFile);
  run("select \"Operations:\" \"Divide\"\npress \"Apply with Grids...\"\n" + halfFile + "\nOK\n"
      "press \"Save As ...\"\n" + dir.file("divided.grd") + "\n"
      "ok\n");
  EXPECT_TRUE(logged("Apply <Divide> to grid cells with values from grid <" + halfFile + ">! Done!"));
  EXPECT_EQ(dlg->grid().Value(0, 3), 3.0);          // divided by a zero cell: unchanged
  EXPECT_EQ(dlg->grid().Value(1, 3), 13.0 / 2.0);
  EXPECT_EQ(dlg->grid().Value(2, 3), 23.0);         // not covered

  run("press \"Read from ...\"\n" + halfFile + "\nOK\nOK\n"
      "press \"Save As ...\"\n" + dir.file("read.grd") + "\n"
      "ok\n");
  EXPECT_TRUE(said("Get grid values from " + halfFile +
                   ", the nearest value will be assigned to grid cells out of range!"));
  EXPECT_TRUE(logged("Grid values have been read in from " + halfFile));
  EXPECT_EQ(dlg->grid().Value(0, 0), 0.0);
  EXPECT_EQ(dlg->grid().Value(3, 3), 2.0);  // beyond it: its nearest edge cell
}

TEST_F(GridUtilityTest, StatisticsInsideAPolygonPickedInTheDrawing) {
  // Covers cells (0..1, 0..1) wholly and 40 % of cells (2, 0..1).
  const host::ObjectId square = host::CreatePolyline({{0, 0}, {24, 0}, {24, 20}, {0, 20}}, true, 0, 1);
  run("press \"Statistic\"\n"
      "#" + cad::handleText(square) + "\n\n"   // inclusion polygons
      "\n"                                     // no exclusion polygons
      "\n"                                     // keep 50 %
      "OK\n"
      "press \"Statistic\"\n#" + cad::handleText(square) + "\n\n\n30\nOK\n"
      "cancel\n");
  EXPECT_TRUE(said("\nInput area percentage criteria of grid cell inside/outside polygons<50>:"));
  EXPECT_TRUE(said("\nInput area percentage criteria of grid cell inside/outside polygons<30>:") == false);
  EXPECT_TRUE(logged("Total Sample: 4\r\nMean: 5.500000"));
  EXPECT_TRUE(logged("Minimum Value: 0.000000 (1 samples)\r\nMaximum Value: 11.000000 (1 samples)"));
  EXPECT_TRUE(logged("Total Sample: 6"));  // at 30 % the partly covered cells count
  EXPECT_EQ(dlg_gridutility::AreaPercentage(), 30.0);
  dlg_gridutility::AreaPercentage() = 50.0;
}

TEST_F(GridUtilityTest, CorrelationWithAnotherGrid) {
  const std::string twice = dir.file("twice.grd");
  makeGrid(4, [](int i, int j) { return 20.0 * i + 2.0 * j + 1; }).SaveGrd(twice);
  const std::string other = dir.file("other.grd");
  makeGrid(3, [](int, int) { return 1.0; }).SaveGrd(other);
  run("press \"Correlation with\"\n" + twice + "\nOK\n"
      "press \"Correlation with\"\n" + other + "\nOK\n"
      "cancel\n");
  EXPECT_TRUE(logged("Current Grid:\r\nTotal Sample: 16\r\n"));
  EXPECT_TRUE(logged("\r\nGrid: " + twice + "\r\nTotal Sample: 16\r\nMean: 34.000000"));
  EXPECT_TRUE(logged("\r\n\r\nCorrelation Coefficent: 1.000000\r\n"));
  EXPECT_TRUE(said("\nCorrelation Coefficent: 1.000000."));
  EXPECT_TRUE(logged("has 3 X 3 cells, the current grid 4 X 4: no correlation!"));
}

TEST_F(GridUtilityTest, EditorChangesTheGridAndPutsDynmodeBack) {
  host::SetSysVarInt("DYNMODE", 3);
  run("press \"< Editor\"\n"
      "15,25\n\n7\n\n\n"   // cell (1, 2) to 7, accepted
      "press \"Save As ...\"\n" + base + "\nYes\n"   // replace the file
      "ok\n");
  EXPECT_TRUE(said("\nGrid File : " + base));
  EXPECT_EQ(dlg->grid().Value(1, 2), 7.0);
  EXPECT_EQ(host::GetSysVarInt("DYNMODE"), 3);
  grid::myGrid saved;
  ASSERT_TRUE(saved.LoadGrd(base, true));
  EXPECT_EQ(saved.Value(1, 2), 7.0);
}

TEST_F(GridUtilityTest, NewGridMovePreviewPlotAndLegendIntoANewLayer) {
  const std::string out = dir.file("fresh.grd");
  run("press \"New Grid ...\"\n"
      "set \"Number of Cells in X Direction:\" 5\n"
      "set \"Number of Cells in Y Direction:\" 4\n"
      "set \"Cell Width in X Direction:\" 10\n"
      "set \"Cell Width in Y Direction:\" 10\n"
      "ok\n" + out + "\n"
      "press \"< Move Position\"\n100,200\n"
      "press \"< New\"\nPlots\n"
      "press \"< New\"\nPlots\n\n"       // exists: asked again, Enter ends
      "press \"< Preview\"\n\n\n"        // Yes, then <Enter> key to continue
      "press \"< Plot\"\n\n\n"
      "check \"Group\"\n"
      "press \"< Legend\"\n160,200\n170,240\nNo\n\n"  // corners, no percentages, Ok
      "press \"Save As ...\"\n" + out + "\n"
      "ok\n", false);
  EXPECT_TRUE(logged("New Grid Defined ! ( 5 X 4 ) for " + out));
  EXPECT_TRUE(logged("Origin position moved from (0.000000,0.000000) to (100.000000,200.000000)"));
  EXPECT_TRUE(logged("New layer < Plots > has been created!"));
  EXPECT_TRUE(said("\nLayer < Plots > has existed!"));
  EXPECT_TRUE(logged("Preview Polygons on layer Plots in color "));
  EXPECT_TRUE(logged("Plot Polygons on layer Plots in color "));
  EXPECT_TRUE(logged("TORV Grid Lengend is created!"));
  EXPECT_EQ(dlg->grid().Origin().x, 100.0);
  EXPECT_EQ(ui::settings().dialogData(kGridUtilityDialogName, "LAYER"), "Plots");
  EXPECT_EQ(ui::settings().dialogData(kGridUtilityDialogName, "GROUP"), "1");
  // The preview and the move's outline are gone: the 20 cell polygons and
  // the legend's hatches and texts stay, all on the layer.
  int polygons = 0;
  for (host::ObjectId id : host::AllEntities()) {
    EXPECT_EQ(host::EntityLayer(id), "Plots");
    polygons += host::EntityTypeName(id) == "LWPOLYLINE";
  }
  EXPECT_EQ(polygons, 20);
  EXPECT_GT(host::AllEntities().size(), 20u);
}

TEST_F(GridUtilityTest, ValueOperationsNeedAGrid) {
  run("press \"Apply to Grid\"\npress \"< Editor\"\npress \"Statistic\"\ncancel\n", false);
  EXPECT_EQ(dlg->log(), "Grid is not defined!\r\nGrid is not defined!");
}

}  // namespace
}  // namespace utility
