/*
 * Drives the grid definition page inside its "Define a Grid" frame with scripted input, then
 * checks the transcript of shown forms and prompts and the base grid stored in doc::DocData().
 * Each run builds a new frame and page. A later run therefore sees only what earlier runs stored
 * in the document. The scripts set fields, press buttons, answer command-line prompts and message
 * boxes, and end with ok or cancel. Together the tests cover defaults, validation, geometry picks,
 * saving and importing.
 */
#include "gridding/grid_tab.h"

#include <gtest/gtest.h>

#include "doc/doc_data.h"
#include "grid/my_grid.h"
#include "gridding/pro_main_tab.h"
#include "host/session.h"
#include "io/script_channel.h"
#include "support/temp_dir.h"

namespace gridding {
namespace {

class GridTabTest : public ::testing::Test {
 protected:
  // Runs "Define a Grid" with the grid page on `script`; answers the result.
  int run(std::string_view script) {
    // A new frame and page on every call means nothing but the document's grid carries over
    // between runs in one test.
    CProMainTab dlg("Define a Grid");
    CGridTab page;
    dlg.AddPage(CGridTab::IDD, "Grid Dimension", page);
    io::ScriptChannel channel(script, "t.scr");
    // With forms shown, the transcript records each field as "label: [value]", which is the form
    // the said() checks match.
    channel.setShowForms(true);
    // The channel must be installed before doModal, because the modal loop reads its input from
    // whichever channel is in scope.
    io::ScopedChannel use(channel);
    const int result = dlg.doModal();
    // EXPECT rather than ASSERT, so the transcript is still kept and the result returned for the
    // test's own checks.
    EXPECT_FALSE(channel.failed()) << channel.failure() << "\n" << channel.transcript();
    transcript = channel.transcript();
    return result;
  }
  // Plain substring search over the whole transcript, so a match may come from any form or prompt
  // of the run.
  bool said(std::string_view text) const { return transcript.find(text) != std::string::npos; }

  host::ScopedSession session;
  test::TempDir dir;
  std::string transcript;
};

// Only the X width is typed, yet both widths come out "25". Counts and widths are stored as typed,
// and the origin is stored with six decimals.
TEST_F(GridTabTest, TypedDefinitionIsStoredOnOk) {
  EXPECT_EQ(run("set \"X Coordinate of Grid Origin:\" 1000\n"
                "set \"Y Coordinate of Grid Origin:\" 2000.5\n"
                "set \"Cell Width in X Direction:\" 25\n"  // sets the Y width too
                "set \"Number of Cells in X Direction:\" 40\n"
                "set \"Number of Cells in Y Direction:\" 30\n"
                "ok\n"),
            io::kIdOk);
  EXPECT_EQ(doc::DocData().grid, (doc::BaseGrid{"40", "30", "25", "25", "0", "1000.000000", "2000.500000"}));
}

// The total shown is the product of the counts, 10 x 10 = 100. Cancel leaves the grid
// default-constructed.
TEST_F(GridTabTest, ANewDrawingShowsTensAndAnEmptyOrigin) {
  EXPECT_EQ(run("cancel\n"), io::kIdCancel);
  for (const char* field : {"Number of Cells in X Direction: [10]", "Cell Width in Y Direction: [10]",
                            "Total number of Cells: [100]", "Rotation to X axis (degree)  : [0]",
                            "X Coordinate of Grid Origin: []"})
    EXPECT_TRUE(said(field)) << field << "\n" << transcript;
  EXPECT_EQ(doc::DocData().grid, doc::BaseGrid{});
}

// The final empty run shows that the typed rotation "12.5" was stored and reloaded, not reset to
// the base grid's 30.
TEST_F(GridTabTest, ARotatedBaseGridStaysRotated) {
  doc::DocData().grid = doc::BaseGrid{"40", "30", "25", "25", "30", "1000.000000", "2000.000000"};
  EXPECT_EQ(run("ok\n"), io::kIdOk);
  EXPECT_TRUE(said("Rotation to X axis (degree)  : [30]")) << transcript;
  EXPECT_EQ(doc::DocData().grid.rotation, "30");
  EXPECT_EQ(run("set \"Rotation to X axis (degree)  :\" 12.5\nok\n"), io::kIdOk);
  EXPECT_EQ(run("ok\n"), io::kIdOk);
  EXPECT_EQ(doc::DocData().grid.rotation, "12.5");
}

// Each refusal is followed by "OK" to close its message box, and the page stays open. The width
// must be at least 1 and a count within 1 to 2000.
TEST_F(GridTabTest, WidthsBelowOneAndCountsOutOfRangeKeepTheUserOnThePage) {
  EXPECT_EQ(run("set \"Cell Width in X Direction:\" 0.5\n"
                "ok\n"
                "OK\n"  // the message box
                "set \"Cell Width in X Direction:\" 2\n"
                "set \"Number of Cells in Y Direction:\" 2001\n"
                "ok\n"
                "OK\n"
                "cancel\n"),
            io::kIdCancel);
  EXPECT_TRUE(said("Error: Size of cells should lager than zero!\nA cell width must be at least 1 drawing unit "
                   "(\"0.5\" was given).")) << transcript;
  EXPECT_TRUE(said("Please enter an integer between 1 and 2000.")) << transcript;
  EXPECT_EQ(doc::DocData().grid, doc::BaseGrid{});
}

// Sixteen runs, four fields by four values. "1e309" overflows a double to infinity, so it is
// refused like "inf".
TEST_F(GridTabTest, NumbersThatAreNotFiniteKeepTheUserOnThePage) {
  for (const char* field : {"X Coordinate of Grid Origin:", "Y Coordinate of Grid Origin:",
                            "Cell Width in X Direction:", "Cell Width in Y Direction:"}) {
    for (const char* value : {"nan", "inf", "1e309", "-INF"}) {
      const std::string label(field);
      // Leaving an origin field checks it at once; the widths are checked on OK.
      const bool origin = label.find("Origin") != std::string::npos;
      // An origin field needs one more "OK" because it is checked as soon as it is left, and again
      // when ok is pressed.
      EXPECT_EQ(run("set \"" + label + "\" " + value + (origin ? "\nOK\nok\nOK\ncancel\n" : "\nok\nOK\ncancel\n")),
                io::kIdCancel)
          << field << value;
      // Either message is accepted because a bad width is reported with the cell size error, not
      // the finite-number text.
      EXPECT_TRUE(said(label + " Please enter a finite number.") || said("Error: Size of cells should lager than zero!"))
          << field << value << "\n" << transcript;
      EXPECT_EQ(doc::DocData().grid, doc::BaseGrid{}) << field << value;
    }
  }
  EXPECT_EQ(run("set \"X Coordinate of Grid Origin:\" 1e309\nOK\nok\nOK\ncancel\n"), io::kIdCancel);
  EXPECT_TRUE(said("X Coordinate of Grid Origin: Please enter a finite number.")) << transcript;
}

// The opposite corner (100, 50) from origin (0, 0), with widths 10 and 5, gives 100 / 10 = 10 and
// 50 / 5 = 10 cells. Widths picked this way are stored with four decimals.
TEST_F(GridTabTest, GeometrySizesTheGridByItsOppositeCorner) {
  EXPECT_EQ(run("set \"X Coordinate of Grid Origin:\" 0\n"
                "set \"Y Coordinate of Grid Origin:\" 0\n"
                "press \"< Geometry\"\n"
                "100,50\n"
                "10\n"
                "5\n"
                "ok\n"),
            io::kIdOk);
  EXPECT_TRUE(said("Pick a opposite Point(up right corner): 100,50")) << transcript;
  EXPECT_TRUE(said("Width of Cells in X direction<10>10")) << transcript;
  const doc::BaseGrid& g = doc::DocData().grid;
  EXPECT_EQ(g.countX, "10");
  EXPECT_EQ(g.countY, "10");
  EXPECT_EQ(g.widthX, "10.0000");
  EXPECT_EQ(g.widthY, "5.0000");
}

// Cancelling the pick still leaves the page's defaults stored on ok, including the origin as
// "0.000000". This differs from cancelling the page itself, which stores nothing.
TEST_F(GridTabTest, GeometryCancelledChangesNothing) {
  EXPECT_EQ(run("press \"< Geometry\"\n"
                "100,50\n"
                "*cancel*\n"
                "ok\n"),
            io::kIdOk);
  EXPECT_EQ(doc::DocData().grid, (doc::BaseGrid{"10", "10", "10", "10", "0", "0.000000", "0.000000"}));
}

// "#1" and "#2" pick between two buttons with the same caption. A typed width is reformatted to
// "12.5000", while Enter keeps "10" untouched.
TEST_F(GridTabTest, CellSizeMeasuresOneWidth) {
  EXPECT_EQ(run("press \"< Cell Size#1\"\n"
                "12.5\n"
                "press \"< Cell Size#2\"\n"
                "\n"  // Enter keeps the Y width
                "ok\n"),
            io::kIdOk);
  EXPECT_TRUE(said("Input the size of a cell<10.000000> in X direction:")) << transcript;
  EXPECT_TRUE(said("Input the size of a cell<10.000000> in Y direction:")) << transcript;
  EXPECT_EQ(doc::DocData().grid.widthX, "12.5000");
  EXPECT_EQ(doc::DocData().grid.widthY, "10");
}

// With the default 10 x 10 grid the point moves the origin. With one column the page asks for an
// origin instead.
TEST_F(GridTabTest, PickAPointDragsADefinedGridOrAsksForAnOrigin) {
  EXPECT_EQ(run("press \"Pick a Point\"\n"
                "50,60\n"
                "ok\n"),
            io::kIdOk);
  EXPECT_TRUE(said("New position:")) << transcript;
  EXPECT_EQ(doc::DocData().grid.originX, "50.000000");
  EXPECT_EQ(doc::DocData().grid.originY, "60.000000");

  // One column is no grid: the origin is asked for instead.
  EXPECT_EQ(run("set \"Number of Cells in X Direction:\" 1\n"
                "press \"Pick a Point\"\n"
                "7,8\n"
                "ok\n"),
            io::kIdOk);
  EXPECT_TRUE(said("Specify the orign point of grid (low-left corner): 7,8")) << transcript;
  EXPECT_EQ(doc::DocData().grid.originX, "7.000000");
  EXPECT_EQ(doc::DocData().grid.countX, "1");
}

// ".grd" is appended to the typed name. The Y count keeps its default of 10, and cell (3, 9) is
// the last one written, holding 0.
TEST_F(GridTabTest, SaveAsWritesTheDefinitionAsAGridFile) {
  const std::string file = dir.file("definition");
  EXPECT_EQ(run("set \"Number of Cells in X Direction:\" 4\n"
                "set \"X Coordinate of Grid Origin:\" 100\n"
                "press \"Save As ...\"\n" +
                file + "\n" +
                "OK\n"
                "ok\n"),
            io::kIdOk);
  EXPECT_TRUE(said("Save Grid Definition to file: " + file + ".grd")) << transcript;
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(file + ".grd", true));
  EXPECT_EQ(g.CountX(), 4);
  EXPECT_EQ(g.CountY(), 10);
  EXPECT_DOUBLE_EQ(g.Origin().x, 100.0);
  EXPECT_EQ(g.Title(), "Grid Definition");
  EXPECT_DOUBLE_EQ(g.Value(3, 9), 0.0);
}

// The reader is picked from the file name, with either letter case, which the .GRD and .TOP names
// show. In the other formats the first line's third to seventh values come out as width, X and Y
// counts, and origin X and Y, for example "1,12,5,4,3,100,200,0".
TEST_F(GridTabTest, ImportRoutesByTheNameAndTakesTheDefinition) {
  grid::myGrid g;
  g.SetOrigin(500, 600, 0);
  ASSERT_TRUE(g.SetUp(7, 9, 2.5, 4, 0));
  ASSERT_TRUE(g.SaveGrd(dir.file("Mine.GRD")));
  const std::string top = dir.write("seam.f2", "1,12,5,4,3,100,200,0\n1,Overburden Depth\n1\n");
  std::filesystem::create_directory(dir.path() / "run.final");
  const std::string inFolder = dir.write("run.final/results", "1,12,5,4,3,10,20,0\n1,Overburden Depth\n1\n");
  const std::string other = dir.write("points.txt", "1 2 3\n");

  EXPECT_EQ(run("press \"Import From ... \"\n" + dir.file("Mine.GRD") + "\nOK\nok\n"), io::kIdOk);
  EXPECT_TRUE(said("Grid file definition loaded!"));
  EXPECT_EQ(doc::DocData().grid,
            (doc::BaseGrid{"7", "9", "2.500000", "4.000000", "0.000000", "500.000000", "600.000000"}));

  EXPECT_EQ(run("press \"Import From ... \"\n" + top + "\nOK\nok\n"), io::kIdOk);
  EXPECT_EQ(doc::DocData().grid,
            (doc::BaseGrid{"4", "3", "5.000000", "5.000000", "0.000000", "100.000000", "200.000000"}));
  const std::string topography = dir.write("Relief.TOP", "1,12,8,4,3,1,2,0\n1,Overburden Depth\n1\n");
  EXPECT_EQ(run("press \"Import From ... \"\n" + topography + "\nOK\nok\n"), io::kIdOk);
  EXPECT_EQ(doc::DocData().grid.widthX, "8.000000");

  // The whole path is searched: a folder named "*.f*" routes to the .top reader.
  EXPECT_EQ(run("press \"Import From ... \"\n" + inFolder + "\nOK\nok\n"), io::kIdOk);
  EXPECT_EQ(doc::DocData().grid.originX, "10.000000");

  // An unrecognised name only shows a message and leaves the page open, so the run must end with
  // cancel.
  EXPECT_EQ(run("press \"Import From ... \"\n" + other + "\nOK\ncancel\n"), io::kIdCancel);
  EXPECT_TRUE(said("Unknown grid file !"));
}

}  // namespace
}  // namespace gridding
