/*
 * Drives the Ferrok grid-conversion dialog with scripted answers. It picks a seam result file,
 * selects an item row, then presses Transfer to write a grid file or Preview to draw it in the
 * host drawing. Each test writes its input into a TempDir, feeds the script to doModal through
 * run, and checks the transcript, the item list and the saved grid. TearDown fails if any script
 * line is left unread.
 */
#include "stress/conv_ferrok_grid_dialog.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "grid/my_grid.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "support/temp_dir.h"

namespace stress {
namespace {

// A seam result file in inches: 2 steps of 10 x 10 points, 5 columns;
// column k of step s holds 100 s + k.
std::string seamFile() {
  // 2 is the step count and 10, 10 are the point counts, with 100 their product. In feet, 240 in
  // gives the 20 ft cell width and 120, 240 in give the (10, 20) ft origin checked below.
  std::string out = "  2,     100,          240,  10,  10,          120,          240\n";
  out += "  5,Seam Convergence         ,Total Vertical Stress    ,Surface Effect Stress    ,Multiple Seam Stress     "
         ",Overburden Stress        \n";
  out += base::cformat("  5,%25s,%25s,%25s,%25s,%25s\n", "in", "psi", "psi", "psi", "psi");
  for (int s = 1; s <= 2; ++s)
    for (int p = 0; p < 100; ++p)
      out += base::cformat("%12.5g, %12.5g, %12.5g, %12.5g, %12.5g\n", 100.0 * s + 1, 100.0 * s + 2, 100.0 * s + 3,
                           100.0 * s + 4, 100.0 * s + 5);
  return out;
}

class ConvFerrokGridTest : public test::HostTest {
 protected:
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
  void run(const std::string& lines) {
    answer(lines);
    dlg.doModal();
    EXPECT_FALSE(script.failed()) << script.failure() << transcript();
  }
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }
  test::TempDir dir;
  dlg_convferrokgrid dlg;
};

// Row 7 of 2 steps x 5 items is the total vertical stress of step 2: its
// grid has the file's origin and width in feet.
TEST_F(ConvFerrokGridTest, TransfersTheSelectedItemToAGridFile) {
  const std::string path = dir.write("model.f1", seamFile());
  const std::string out = dir.file("stress2.grd");
  // Each line answers the next prompt in turn, ending with the Exit press that closes the dialog.
  run("press \"Select\"\n" + path + "\nselect \"Items\" \"7\"\npress \"Transfer...\"\nOK\n" + out +
      "\nOK\npress \"&Exit\"\n");
  EXPECT_TRUE(said("Convert the item: Total Vertical Stress    <2> in step 2")) << transcript();
  EXPECT_TRUE(said("File: " + out + " is saved!"));
  ASSERT_EQ(dlg.Path(), path);
  const ui::Control* list = dlg.find("Items");
  ASSERT_EQ(list->rows.size(), 10u);
  // Row 7 holds its number, the padded name and unit, step 2 and the point counts.
  EXPECT_EQ(list->rows[6], (std::vector<std::string>{"7", "Total Vertical Stress    ", base::cformat("%25s", "psi"),
                                                     "2", "10 X 10"}));
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(out, true));
  EXPECT_EQ(g.CountX(), 10);
  EXPECT_DOUBLE_EQ(g.CellWidthX(), 20.0);
  EXPECT_DOUBLE_EQ(g.Origin().x, 10.0);
  EXPECT_DOUBLE_EQ(g.Origin().y, 20.0);
  // 202 is step 2 (200) plus column 2, Total Vertical Stress.
  EXPECT_DOUBLE_EQ(g.Value(3, 4), 202.0);
  EXPECT_EQ(g.Title(), "Convert the item: Total Vertical Stress    <2> in step 2");
}

TEST_F(ConvFerrokGridTest, NothingSelectedAndBadFilesAreSaid) {
  // The header has only six fields, so reading stops with the "Only Read 6 Fields" message and no
  // file is kept.
  const std::string bad = dir.write("short.f1", "  2,     100,          240,  10,  10,          120\n  1,A\n  1,in\n");
  // Transfer is pressed before any file is chosen, which gives "No items were selected!".
  run("press \"Transfer...\"\nOK\npress \"Select\"\n" + bad + "\nOK\npress \"&Exit\"\n");
  EXPECT_TRUE(said("No items were selected!"));
  EXPECT_TRUE(said("Only Read  6 Fields from Header Buffer"));
  EXPECT_EQ(dlg.find("Current Ferrok file: None")->text, "Current Ferrok file: None");
  EXPECT_TRUE(dlg.find("Items")->rows.empty());
}

// Preview draws the grid in the drawing and saves nothing.
TEST_F(ConvFerrokGridTest, PreviewPlotsTheItem) {
  const std::string path = dir.write("model.f1", seamFile());
  run("press \"Select\"\n" + path + "\nselect \"Items\" \"1\"\npress \"Preview...\"\nOK\npress \"&Exit\"\n");
  EXPECT_TRUE(said("Preview the item: Seam Convergence         <1> in step 1"));
  EXPECT_TRUE(said("Loading ..."));
  // Preview leaves entities in the drawing.
  EXPECT_FALSE(host::AllEntities().empty());
}

}  // namespace
}  // namespace stress
