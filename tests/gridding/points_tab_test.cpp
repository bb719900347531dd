#include "gridding/points_tab.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "base/format.h"
#include "grid/my_grid.h"
#include "gridding/pro_main_tab.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace gridding {
namespace {

// The answer to the question whether the drawn grid stays.
#define KEEP "K\n"

// The "Build Grid" page in its frame over a drawing with survey points on
// layer DH (z 1 to 4 near the corners of a 4 x 4 grid of 10 m cells at the
// origin), a polyline on layer LINES, and text on layer NOTES. The grid
// definition is set on the frame as the "Grid Dimension" page would.
class PointsTabTest : public test::HostTest {
 protected:
  PointsTabTest() {
    host::EnsureLayer("DH", 1);
    host::EnsureLayer("LINES", 2);
    host::EnsureLayer("NOTES", 3);
    host::CreatePoint({5, 5, 1}, 256, "DH");
    host::CreatePoint({35, 5, 2}, 256, "DH");
    host::CreatePoint({35, 35, 4}, 256, "DH");
    host::CreatePoint({5, 35, 3}, 256, "DH");
  }

  // The frame with the page, its definition n x n cells of `width` at the origin.
  void open(int n = 4, double width = 10.0) {
    frame = std::make_unique<CProMainTab>("Create Grid from Survey Points");
    page = std::make_unique<CPointsTab>();
    frame->AddPage(0, "Build Grid", *page);
    const std::string count = std::to_string(n), w = base::cformat("%g", width);
    frame->GridDefinition() = doc::BaseGrid{count, count, w, w, "0", "0", "0"};
  }
  // Runs the dialog on the script lines given.
  int run(std::string_view lines) {
    answer(lines);
    return frame->doModal();
  }
  // Every answer a test gives must have been asked for.
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  std::unique_ptr<CProMainTab> frame;
  std::unique_ptr<CPointsTab> page;
  test::TempDir dir;
};

TEST_F(PointsTabTest, BuildsDrawsAndSavesAGridFromPointLayers) {
  open();
  const std::string out = dir.file("thickness.grd");
  run("select \"Define Point Layers\" \"DH\"\n"
      "set \"Output File (.grd) :\" " + out + "\n"
      "set \"Grid Title\" Sandstone\n"
      "set \"Max. Search R (%):\" 100\n"
      "press \"< Build Grid\"\n"
      "OK\n"   // only 4 points for 16 cells
      "\n"     // <Enter> key to continue
      KEEP     // keep the drawn grid
      "press \"< Save Grid\"\n"
      "OK\n"   // saved to < ... >
      "ok\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_TRUE(page->built());
  EXPECT_TRUE(page->saved());
  for (const char* text : {"\n4 points are obtained in layers: DH", "\nfiltering the points...",
                           "Only 4 points for 16 grid size!", "\nTotal 4 points are in search ranges",
                           "\nGrid(4 X 4) is going to be built from these points!"})
    EXPECT_NE(transcript().find(text), std::string::npos) << text;
  EXPECT_NE(transcript().find("Grid value will be saved to < " + out + " >"), std::string::npos);

  // The file holds the cell values the interpolation gives, and the title.
  grid::myGrid saved;
  ASSERT_TRUE(saved.LoadGrd(out, true));
  EXPECT_EQ(saved.Title(), "Sandstone");
  const SampleList samples{{5, 5, 1}, {35, 5, 2}, {35, 35, 4}, {5, 35, 3}};
  PointInterpolator expected(samples, page->grid(), 2, searchRadius(10, 4, 100), Interpolation::InverseDistance);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(saved.Value(i, j), *expected.cellValueByScan(i, j), 1e-6) << i << j;
  // A cell centre on a sample takes its value exactly.
  EXPECT_EQ(page->grid().Value(0, 0), 1.0);
  // The cell outlines, kept in the drawing as a group.
  const cad::Group* kept = drawing().groups().find("FerrokGrid");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->entities.size(), 16u);
}


// While a built grid is unsaved: OK is disabled, Draw and Save are enabled,
// a rebuild asks first and Cancel offers to save.
TEST_F(PointsTabTest, AnUnsavedGridHoldsOkAndIsOfferedForSavingOnCancel) {
  open();
  const std::string out = dir.file("unsaved.grd");
  ui::Control* ok = frame->okButton();
  run("select \"Define Point Layers\" \"DH\"\n"
      "set \"Output File (.grd) :\" " + out + "\n"
      "press \"< Build Grid\"\nOK\n\n" KEEP
      // Rebuilding asks; Cancel keeps the grid as built.
      "press \"< Build Grid\"\nCancel\n"
      "cancel\n"
      "Yes\n"   // The Grid is not saved! Save it?
      "OK\n");  // saved to < ... >
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("grid is not saved yet! continue to rebuild"), std::string::npos);
  EXPECT_NE(transcript().find("The Grid is not saved! Save it?"), std::string::npos);
  EXPECT_TRUE(page->saved());
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_TRUE(ok->enabled);

  // Fresh page: buttons follow the flags.
  open();
  answer("select \"Define Point Layers\" \"DH\"\npress \"< Build Grid\"\nOK\n\n" KEEP "cancel\nNo\n");
  bool okWhileUnsaved = true, saveWhileUnsaved = false;
  page->find("< Build Grid")->onClick = [&] {
    page->BuildGrid();
    okWhileUnsaved = frame->okButton()->enabled;
    saveWhileUnsaved = page->find("< Save Grid")->enabled;
  };
  frame->doModal();
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_FALSE(okWhileUnsaved);
  EXPECT_TRUE(saveWhileUnsaved);
  EXPECT_FALSE(page->saved());
}

// Every failing step shows its message and leaves the grid unbuilt.
TEST_F(PointsTabTest, FailuresShowTheirMessageAndBuildNothing) {
  host::CreatePoint({5, 5, 3}, 256, "FLAT");
  host::CreatePoint({35, 35, 3}, 256, "FLAT");
  host::CreatePoint({5000, 5000, 1}, 256, "FAR");
  host::CreatePoint({6000, 5000, 2}, 256, "FAR");
  host::EnsureLayer("NOTES", 3);
  host::SetCurrentLayer("NOTES");
  host::CreateSolidHatch({{0, 0}, {1, 0}, {1, 1}}, 256);
  struct Case {
    int cells;
    const char* layer;  // nothing selected when empty
    const char* answers;  // to the message boxes
    const char* message;
  } cases[] = {
      {4, "", "OK\n", "No layer is selected!"},
      {4, "NOTES", "OK\n", "No related point objects in specified layers!"},
      {1, "DH", "OK\n", "Grid definition error!"},
      {4, "FLAT", "OK\nOK\n", "All points have same z value!"},  // after "Only 2 points ..."
      {4, "FAR", "OK\n",
       "No points is related!\nNone of the 2 points lies on the grid or within the search radius of 20 around it "
       "(grid origin 0, 0; 4 x 4 cells of 10 x 10)."},
  };
  for (const Case& c : cases) {
    open(c.cells);
    std::string lines;
    if (*c.layer) lines += std::string("select \"Define Point Layers\" \"") + c.layer + "\"\n";
    lines += std::string("press \"< Build Grid\"\n") + c.answers;
    const size_t before = transcript().size();
    run(lines + "cancel\n");
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
    EXPECT_NE(transcript().find(c.message, before), std::string::npos) << c.message << transcript().substr(before);
    EXPECT_FALSE(page->built()) << c.message;
  }
  // Without a base grid the grid lies at 0, 0: say so.
  open(4);
  frame->GridDefinition().originX.clear();
  frame->GridDefinition().originY.clear();
  const size_t before = transcript().size();
  run("select \"Define Point Layers\" \"FAR\"\npress \"< Build Grid\"\nOK\ncancel\n");
  EXPECT_NE(transcript().find("No base grid is defined for this drawing (the grid lies at 0, 0)", before),
            std::string::npos)
      << transcript().substr(before);
}

// A polyline 10 long gives a sample every cell width from its start, z its
// elevation; samples also come from a text file, line by line.
TEST_F(PointsTabTest, SamplesAlongPolylinesAndFromATextFile) {
  host::EnsureLayer("LINES", 2);
  host::SetCurrentLayer("LINES");
  host::CreatePolyline({{0, 2}, {6, 2}, {6, 6}}, false, 7.0, 256);
  host::CreatePoint({9, 9, 1}, 256, "LINES");
  open(4, 2.5);
  run("select \"Define Point Layers\" \"LINES\"\npress \"< Build Grid\"\nOK\n\n" KEEP "cancel\nNo\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  // 0, 2.5, 5, 7.5 and 10 along the polyline, then the point.
  EXPECT_NE(transcript().find("\n6 points are obtained in layers: LINES"), std::string::npos) << transcript();

  const std::string file = dir.write("holes.txt", "easting northing\n5,5,1\n35  35 4\n35, 5, 2\n1 2\n1,2,3,4\n5 35 3\n");
  open();
  run("check \"From External File\"\npress \"< Build Grid\"\n" + file + "\nOK\n\n" KEEP "cancel\nNo\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("\n4 point are imported from " + file), std::string::npos) << transcript();
  EXPECT_TRUE(page->built());

  // A cancelled file dialog ends the run without a word; a file that
  // cannot be opened, or holds no sample, says so.
  const std::string empty = dir.write("empty.txt", "no samples\n\n");
  open();
  run("check \"From External File\"\n"
      "press \"< Build Grid\"\n*cancel*\n"
      "press \"< Build Grid\"\n" + empty + "\nOK\n"
      "cancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("No point are imported from " + empty), std::string::npos);
  EXPECT_FALSE(page->built());
}

// Cells no sample reaches hold no data and are named; a break stops
// the build, leaves the grid unbuilt and undrawn.
TEST_F(PointsTabTest, UnreachedCellsAreReportedAndABreakLeavesTheGridUnbuilt) {
  open(4);
  run("select \"Define Point Layers\" \"DH\"\nset \"Min. Points:\" 1\nset \"Max. Search R (%):\" 10\n"
      "press \"< Build Grid\"\nOK\n\n" KEEP "cancel\nNo\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("\nCan not find point for cell : 2,2"), std::string::npos);
  EXPECT_TRUE(grid::isNoData(page->grid().Value(2, 2))) << page->grid().Value(2, 2);
  EXPECT_TRUE(grid::isNoData(page->grid().Value(4, 4))) << "the extra node row too";
  EXPECT_EQ(page->grid().Value(0, 0), 1.0);
  EXPECT_TRUE(page->built());

  open(4);
  run("select \"Define Point Layers\" \"DH\"\npress \"< Build Grid\"\nOK\n\n*break*\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("\nCanceled by user!"), std::string::npos);
  EXPECT_FALSE(page->built());
  EXPECT_EQ(drawing().groups().find("FerrokGrid1"), nullptr);  // not drawn
}

// The minimum points field takes 1 to 10 only.
TEST_F(PointsTabTest, MinimumPointsOutOfRangeIsRefused) {
  open();
  run("select \"Define Point Layers\" \"DH\"\nset \"Min. Points:\" 11\npress \"< Build Grid\"\nOK\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("Please enter an integer between 1 and 10."), std::string::npos) << transcript();
  EXPECT_FALSE(page->built());
}


// While it builds, each of the nX x nY cells (not the extra node row and
// column) is outlined in the colour of its value on the cell colour scale,
// and the progress meter runs over the cells.
TEST_F(PointsTabTest, CellsAreOutlinedInTheirValuesColourAsTheyAreBuilt) {
  test::RecordingFeedback seen;  // answers the message boxes; prompts still come from the script
  seen.answers = {host::kIdOk, host::kIdNo};  // "Only 4 points ...", then not saving on Cancel
  open();
  run("select \"Define Point Layers\" \"DH\"\nset \"Max. Search R (%):\" 100\npress \"< Build Grid\"\n\n" KEEP
      "cancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_EQ(seen.messages.back(), "The Grid is not saved! Save it?");
  ASSERT_TRUE(page->built());
  ASSERT_EQ(seen.tempVectors.size(), 16u);
  geom::PointList cell;
  ASSERT_TRUE(page->grid().CellOutline(0, 0, cell));
  EXPECT_EQ(seen.tempVectors.front().points, cell);
  EXPECT_TRUE(seen.tempVectors.front().closed);
  EXPECT_EQ(seen.tempVectors.front().colour, 100);  // the smallest z, 1, at cell (0, 0)
  EXPECT_EQ(seen.tempVectors.back().colour, 10);    // the largest, 4, at cell (3, 3)
  EXPECT_EQ(seen.progressLabels.front(), "Building grids...");
  EXPECT_EQ(seen.progressPositions.size(), 25u);
  EXPECT_EQ(seen.progressPositions.back(), 4 * 4 + 4);
}


// The layer controls: picking entities selects their layers, ticking "From
// External File" clears them; the output name gets ".grd" and an existing
// file is only taken when the person agrees.
TEST_F(PointsTabTest, LayerPicksExternalFileAndOutputName) {
  const host::ObjectId line = host::CreateLine({0, 0, 0}, {1, 0, 0}, 256, "LINES");
  const host::ObjectId hole = host::CreatePoint({20, 20, 2}, 256, "DH");
  dir.write("old.grd", "");
  open();
  ui::Control* layers = page->find("Selected layers:");
  ui::Control* output = page->find("Output File (.grd) :");
  std::string afterPick, afterCheck;
  page->find("Grid Title")->onFieldLeft = [&] {
    if (afterPick.empty()) afterPick = layers->text;
    else if (afterCheck.empty()) afterCheck = layers->text + "|" + (page->find("From External File")->checked ? "on" : "off");
  };
  answer("press \"Pick a Layer\"\n#" + cad::handleText(hole) + "\n#" + cad::handleText(line) + "\n\n"
         "set \"Grid Title\" a\n"
         "check \"From External File\"\n"
         "set \"Grid Title\" b\n"
         "set \"Output File (.grd) :\" " + dir.file("new") + "\n"
         "set \"Output File (.grd) :\" " + dir.file("old") + "\nNo\n"
         "cancel\n");
  frame->doModal();
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("\nselected layer: DH"), std::string::npos);
  EXPECT_EQ(afterPick, "DH,LINES");  // in list order
  EXPECT_EQ(afterCheck, "|on");
  EXPECT_NE(transcript().find("File Exists, Do you want to Overwrite it?"), std::string::npos);
  EXPECT_EQ(output->text, dir.file("new") + ".grd");
}

// "Pick a file" starts in the drawing's folder, not the process's, and says
// which folder it shows; a name typed there lands in it.
TEST_F(PointsTabTest, PickAFileStartsInTheDrawingsFolder) {
  host::currentDrawing().setPath(dir.file("plan.dxf"));
  open();
  run("press \"Pick a file\"\nsandstone\ncancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find(" in " + dir.path().string() + "/ <Untitled.grd>: sandstone"), std::string::npos)
      << transcript();
  EXPECT_EQ(page->find("Output File (.grd) :")->text, dir.file("sandstone.grd"));
}

}  // namespace
}  // namespace gridding
