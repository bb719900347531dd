#include "utility/cell_editor.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "grid/cell_colour.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"
#include "utility/cell_markers.h"
#include "utility/cell_picks.h"

namespace utility {
namespace {

// A 4 x 4 grid of 10 m cells at the origin; cell (i, j) holds 10 i + j.
grid::myGrid sampleGrid() {
  grid::myGrid g;
  g.SetUp(4, 4, 10, 10, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) g.SetValue(i, j, 10.0 * i + j);
  return g;
}

class CellEditorTest : public test::HostTest {
 protected:
  CellEditorTest() { EditorDefaultValue() = 0.0; }
  // Runs the editor on `g` with the script lines; the drawing holds no
  // markers afterwards, whatever happened.
  bool edit(grid::myGrid& g, std::string_view lines) {
    mark_ = transcript().size();
    answer(lines);
    const size_t before = drawing().entityCount();
    const bool accepted = EditGrid(g);
    EXPECT_EQ(drawing().entityCount(), before);
    EXPECT_FALSE(script.failed()) << script.failure() << transcript();
    return accepted;
  }
  // Whether the last run's transcript holds the text.
  bool has(std::string_view text) const { return transcript().find(text, mark_) != std::string::npos; }
  size_t mark_ = 0;
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
};

// Each way of choosing cells, followed by Enter, the value 7 and Enter to
// accept: exactly the chosen cells change.
TEST_F(CellEditorTest, EachSelectionModeAssignsTheValueToItsCells) {
  struct Case {
    const char* name;
    const char* select;
    CellList cells;
  };
  const Case cases[] = {
      {"pick", "15,25\n", {{1, 2}}},
      {"window", "W\n0,0\n20,20\n", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"crossing", "c\n5,5\n15,12\n", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"fence", "F\n5,5\n35,5\n\n", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"fence with undo", "F\n5,5\n5,35\nU\n35,5\n\n", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"window polygon", "WP\n-1,-1\n21,-1\n21,21\n-1,21\n\n", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"crossing polygon", "CP\n5,5\n15,5\n15,8\n\n", {{0, 0}, {1, 0}}},
      {"two picks", "5,5\n35,35\n", {{0, 0}, {3, 3}}},
  };
  for (const Case& c : cases) {
    grid::myGrid g = sampleGrid();
    EXPECT_TRUE(edit(g, std::string(c.select) + "\n7\n\n\n")) << c.name << transcript();
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const bool chosen = std::find(c.cells.begin(), c.cells.end(), grid::CellIndex{i, j}) != c.cells.end();
        EXPECT_EQ(g.Value(i, j), chosen ? 7.0 : 10.0 * i + j) << c.name << " cell " << i << "," << j;
      }
    EXPECT_TRUE(has(std::to_string(c.cells.size()) + " grid cells are assigned to 7.000000.")) << c.name;
  }
}

TEST_F(CellEditorTest, AllThenEnterAssignsTheAverageAndLaterPromptsOfferTheLastValue) {
  grid::myGrid g = sampleGrid();
  EXPECT_TRUE(edit(g, "ALL\n\n\n\n\n"));  // all cells, Enter, Enter takes their average 16.5
  EXPECT_TRUE(has("\n16 cells added into selection."));
  EXPECT_TRUE(has("\nAverage value at the 16 cells is: 16.500000."));
  EXPECT_TRUE(has("\nChange 16 selected cell values to <16.500000>:"));
  EXPECT_TRUE(has("\nNew selection begins ..."));
  EXPECT_TRUE(has("\nGrid values modified, accept the changes?<YES>:"));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(g.Value(i, j), 16.5);

  // After one assignment the value prompt offers the value assigned, not
  // the new selection's average (16).
  g = sampleGrid();
  EXPECT_TRUE(edit(g, "15,25\n\n4\nALL\n\n\n\n\n"));
  EXPECT_TRUE(has("\nAverage value at the 16 cells is: 16.000000."));
  EXPECT_TRUE(has("\nChange 16 selected cell values to <4.000000>:"));
  EXPECT_EQ(g.Value(3, 3), 4.0);
  EXPECT_EQ(EditorDefaultValue(), 4.0);
}

TEST_F(CellEditorTest, SelectingTwiceAddsNothingAndRemovingEverythingReturnsToAddMode) {
  grid::myGrid g = sampleGrid();
  EXPECT_TRUE(edit(g,
                   "W\n0,0\n20,10\n"   // cells (0,0) and (1,0)
                   "W\n0,0\n20,10\n"   // the same: nothing added
                   "R\n"               // remove mode
                   "ALL\n"             // both removed: back to adding
                   "15,25\n"           // so this pick adds
                   "\n3\n\n\n"));
  EXPECT_EQ(transcript().find("\n2 cells added into selection."), transcript().rfind("\n2 cells added into selection."));
  EXPECT_TRUE(has("\nRemove Grid Cells[Window/Crossing/ALL/Fence/WPolygon/CPolygon]:"));
  EXPECT_TRUE(has("\n2 cells removed from selection."));
  EXPECT_TRUE(has("\n1 cells added into selection."));
  EXPECT_EQ(g.Value(1, 2), 3.0);
  EXPECT_EQ(g.Value(0, 0), 0.0);
  EXPECT_EQ(g.Value(1, 0), 10.0);
}

TEST_F(CellEditorTest, RemoveModeEndsWithEnterAndRemovesOnlyWhatIsSelected) {
  grid::myGrid g = sampleGrid();
  EXPECT_TRUE(edit(g,
                   "W\n0,0\n20,20\n"   // four cells
                   "R\n5,5\n"          // (0,0) removed
                   "\n"                // Enter leaves remove mode
                   "35,35\n"           // (3,3) added
                   "\n-1\n\n\n"));
  EXPECT_TRUE(has("\n1 cells removed from selection."));
  EXPECT_TRUE(has("\n3 grid cells are in current selection."));
  EXPECT_TRUE(has("\n4 grid cells are assigned to -1.000000."));
  EXPECT_EQ(g.Value(0, 0), 0.0);
  for (auto [i, j] : {std::pair{0, 1}, {1, 0}, {1, 1}, {3, 3}}) EXPECT_EQ(g.Value(i, j), -1.0);
}

// How the editor ends decides whether the caller's grid changes.
TEST_F(CellEditorTest, EndingAcceptsOrDiscards) {
  struct Case {
    const char* name;
    const char* lines;
    bool accepted;
    bool asked;
  };
  const Case cases[] = {
      {"Enter accepts", "5,5\n\n9\n\n\n", true, true},
      {"Yes accepts", "5,5\n\n9\n\nY\n", true, true},
      {"No discards", "5,5\n\n9\n\nNo\n", false, true},
      {"Esc at the question discards", "5,5\n\n9\n\n*cancel*\n", false, true},
      {"Esc at the selection prompt discards unasked", "5,5\n\n9\n*cancel*\n", false, false},
      {"nothing assigned ends unasked", "5,5\n\n*cancel*\n\n", false, false},
      {"Esc at every sub-prompt", "W\n*cancel*\nC\n1,1\n*cancel*\nF\n*cancel*\nWP\n1,1\n*cancel*\n\n", false, false},
  };
  for (const Case& c : cases) {
    grid::myGrid g = sampleGrid();
    EXPECT_EQ(edit(g, c.lines), c.accepted) << c.name;
    EXPECT_EQ(g.Value(0, 0), c.accepted ? 9.0 : 0.0) << c.name;
    EXPECT_EQ(has("accept the changes?"), c.asked) << c.name;
    EXPECT_EQ(has("\nExit grid editor without changes."), c.asked && !c.accepted) << c.name;
  }
}

// The break key while the markers are drawn ends the editor at once, with
// the markers drawn so far erased.
TEST_F(CellEditorTest, TheBreakKeyStopsTheMarkers) {
  grid::myGrid g = sampleGrid();
  EXPECT_FALSE(edit(g, "*break*\n"));
  EXPECT_FALSE(has("Select Grid Cells"));
  EXPECT_EQ(g.Value(1, 1), 11.0);
}

TEST_F(CellEditorTest, APointOffTheGridSelectsNothing) {
  grid::myGrid g = sampleGrid();
  EXPECT_FALSE(edit(g, "-5,5\n5,45\n\n"));
  EXPECT_TRUE(has("\nThe point is outside of the Grid<-5.000000,5.000000>!"));
  EXPECT_TRUE(has("\nThe point is outside of the Grid<5.000000,45.000000>!"));
  EXPECT_FALSE(has("added into selection"));
}

// Markers: one closed 10-vertex polyline per cell at its value's elevation,
// coloured by the cell colour scale; an all-equal grid draws colour 7 and a
// no-data cell grey at elevation 0.
TEST_F(CellEditorTest, MarkersFollowTheCellColourScale) {
  grid::myGrid g = sampleGrid();
  g.SetValue(3, 3, grid::kNoData);
  std::vector<host::ObjectId> ids = CreateCellMarkers(g);
  ASSERT_EQ(ids.size(), 16u);
  const host::Entity* first = host::GetEntity(ids[0]);
  ASSERT_NE(first, nullptr);
  const auto& pl = std::get<cad::LwPolylineData>(first->geometry);
  EXPECT_EQ(pl.vertices.size(), 10u);
  EXPECT_TRUE(pl.closed);
  EXPECT_EQ(pl.vertices[5].point, (geom::Point2d{1, 1}));  // drawn in to 0.8 about (5, 5)
  EXPECT_EQ(host::GetEntity(ids[1 * 4 + 2])->colour, grid::CellColour(12.0));
  EXPECT_EQ(std::get<cad::LwPolylineData>(host::GetEntity(ids[1 * 4 + 2])->geometry).elevation, 12.0);
  EXPECT_EQ(first->colour, 100);                         // the minimum
  EXPECT_EQ(host::GetEntity(ids[3 * 4 + 2])->colour, 10);  // the maximum of the data, 32
  EXPECT_EQ(host::GetEntity(ids[15])->colour, kNoDataMarkerColour);

  grid::myGrid flat;
  flat.SetUp(3, 2, 5, 5, 0);
  flat.Fill(4.2);
  for (host::ObjectId id : CreateCellMarkers(flat)) EXPECT_EQ(host::GetEntity(id)->colour, 7);
}

// A no-data cell stays out of the average and keeps its mark unless assigned.
TEST_F(CellEditorTest, NoDataCellsStayOutOfTheAverage) {
  grid::myGrid g = sampleGrid();
  g.SetValue(0, 0, grid::kNoData);
  EXPECT_TRUE(edit(g, "W\n0,0\n10,20\n\n\n\n\n"));  // cells (0,0) no data and (0,1) = 1
  EXPECT_TRUE(has("\nAverage value at the 1 cells is: 1.000000."));
  EXPECT_EQ(g.Value(0, 0), 1.0);
}

TEST_F(CellEditorTest, EditGridFileSavesBackOnlyWhenAccepted) {
  test::TempDir dir;
  const std::string path = dir.file("Seam.GRD");  // the case given is kept
  test::RecordingFeedback quiet;
  ASSERT_TRUE(sampleGrid().SaveGrd(path));

  // Output goes to the recording feedback here, answers come from the script.
  answer("5,5\n\n9\n\n\n");
  EXPECT_TRUE(EditGridFile(path));
  EXPECT_NE(quiet.printed.find("\nSaved grid to " + path + "."), std::string::npos);
  grid::myGrid saved;
  ASSERT_TRUE(saved.LoadGrd(path, true));
  EXPECT_EQ(saved.Value(0, 0), 9.0);

  answer("5,5\n\n1\n\nN\n");
  EXPECT_FALSE(EditGridFile(path));
  ASSERT_TRUE(saved.LoadGrd(path, true));
  EXPECT_EQ(saved.Value(0, 0), 9.0);

  EXPECT_FALSE(EditGridFile(""));
  EXPECT_FALSE(EditGridFile(dir.file("missing.grd")));
  EXPECT_NE(quiet.printed.find("\nCan not load grid file: " + dir.file("missing.grd")), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("seam.grd")));
}

}  // namespace
}  // namespace utility
