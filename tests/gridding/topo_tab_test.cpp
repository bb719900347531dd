#include "gridding/topo_tab.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/text.h"
#include "cad/handle.h"
#include "grid/my_grid.h"
#include "gridding/pro_main_tab.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "host/selection.h"
#include "host/curves.h"
#include "host/geometry.h"
#include <random>
#include "cad/entity.h"
#include <cmath>
#include <limits>
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace gridding {
namespace {

#define KEEP "K\n"  // keep the drawn grid

// The contour page in its frame over a drawing whose layer CONT holds
// straight contours y = -10, 0, ..., 60 at elevation 2300 + y, so every cell
// interpolates to 2300 + the y of its centre. A layer NOTES is on too.
class TopoTabTest : public test::HostTest {
 protected:
  TopoTabTest() {
    host::EnsureLayer("CONT", 1);
    host::EnsureLayer("NOTES", 3);
    host::SetCurrentLayer("CONT");
    for (int y = -10; y <= 60; y += 10) contour(y, 2300.0 + y);
    host::SetCurrentLayer("0");
    host::CreatePoint({1, 1, 0}, 256, "NOTES");
  }
  host::ObjectId contour(double y, double z) {
    return host::CreatePolyline({{-30, y}, {0, y + 0.0}, {70, y}}, false, z, 256);
  }

  // The frame and page, n x n cells of `width` (Y width `widthY`) at the origin.
  void open(bool topography, int n = 4, double width = 10.0, double widthY = 0.0) {
    frame = std::make_unique<CProMainTab>(topography ? "Topography Grid Generator for Ferrok"
                                                     : "Create Grid from Contours");
    page = std::make_unique<CTopoTab>();
    page->SetMode(topography);
    frame->AddPage(0, "Build Grid", *page);
    const std::string count = std::to_string(n), w = base::cformat("%g", width),
                      wy = base::cformat("%g", widthY > 0 ? widthY : width);
    frame->GridDefinition() = doc::BaseGrid{count, count, w, wy, "0", "0", "0"};
  }
  void run(std::string_view lines) {
    answer(lines);
    frame->doModal();
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  }
  bool notesOn() { return host::GetLayer("NOTES")->on; }
  // The output name field: the edit in the group box `caption`.
  const ui::Control* outputField(const std::string& caption) {
    for (const auto& c : page->controls())
      if (c->kind == ui::ControlKind::Edit && c->group == caption) return c.get();
    return nullptr;
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  std::unique_ptr<CProMainTab> frame;
  std::unique_ptr<CTopoTab> page;
  test::TempDir dir;
};

// Factor grid: a .grd of the interpolated values titled by the description;
// the other layers are off for the run and on again after it; cells need
// not be square.
TEST_F(TopoTabTest, FactorGridInterpolatesContoursAndSavesAGrd) {
  open(false, 4, 10.0, 5.0);
  ASSERT_NE(outputField("Output File <.grd>"), nullptr);
  EXPECT_TRUE(base::endsWith(outputField("Output File <.grd>")->text, "Untitled.grd"));
  EXPECT_FALSE(page->find("Contour Type")->visible);
  EXPECT_FALSE(page->find("Units")->enabled);
  const std::string out = dir.file("surface");
  run("select \"Define Contour Layers\" \"CONT\"\n"
      "set \"Output File <.grd>\" " + out + "\n"
      "set \"Description\" Surface (m)\n"
      "press \"< Build Grid\"\n"
      "\n" KEEP
      "press \"< Save Grid\"\nOK\n"
      "ok\n");
  for (const char* text : {"\n1 layers are temporarily turned off!", "\nTotal 3 related contour lines found in specified layers.",
                           "\nGrid(4 X 4) is going to be built from these contours!", "\n Analyzing contour lines ..."})
    EXPECT_NE(transcript().find(text), std::string::npos) << text << transcript();
  EXPECT_TRUE(page->built());
  EXPECT_TRUE(page->saved());
  EXPECT_TRUE(notesOn());
  grid::myGrid saved;
  ASSERT_TRUE(saved.LoadGrd(out + ".grd", true));
  EXPECT_EQ(saved.Title(), "Surface (m)");
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(saved.Value(i, j), 2300 + 2.5 + 5 * j, 1e-9) << i << "," << j;
}

// Topography grid: square cells only; "Elevation" takes the seam level off,
// "Overburden" (or no type) keeps the values; the .top file in feet holds
// lengths and values times 12.
TEST_F(TopoTabTest, TopographyGridSeamLevelSquareCellsAndFeetFile) {
  open(true, 4, 10.0, 5.0);
  ASSERT_NE(outputField("Output File <.top>"), nullptr);
  EXPECT_TRUE(base::endsWith(outputField("Output File <.top>")->text, "Untitled.top"));
  EXPECT_FALSE(page->find("Seam Level")->enabled);
  EXPECT_EQ(page->find("Seam Level")->text, "2000");
  run("select \"Define Contour Layers\" \"CONT\"\npress \"< Build Grid\"\nOK\ncancel\n");
  EXPECT_NE(transcript().find("Ferrok grid requires square elements! You need to redefine the cell width!!"),
            std::string::npos);
  EXPECT_FALSE(page->built());

  struct Case {
    const char* type;  // chosen contour type, or none
    double offset;     // what the stored value is less than the elevation
  } cases[] = {{"Elevation", 2000.0}, {"Overburden", 0.0}, {nullptr, 0.0}};
  for (const Case& c : cases) {
    open(true);
    std::string lines = "select \"Define Contour Layers\" \"CONT\"\n";
    if (c.type) lines += base::cformat("choose \"%s\"\n", c.type);
    run(lines + "press \"< Build Grid\"\n\n" KEEP "cancel\nNo\n");
    ASSERT_TRUE(page->built()) << c.type;
    EXPECT_NEAR(page->grid().Value(1, 2), 2325 - c.offset, 1e-9) << (c.type ? c.type : "none");
    EXPECT_NEAR(page->grid().Value(4, 4), 2345 - c.offset, 1e-9);  // the extra node row and column too
  }

  open(true);
  const std::string out = dir.file("depth.top");
  run("select \"Define Contour Layers\" \"CONT\"\nchoose \"Elevation\"\nset \"Seam Level\" 2300\n"
      "set \"Output File <.top>\" " + out + "\npress \"< Build Grid\"\n\n" KEEP
      "press \"< Save Grid\"\nOK\nok\n");
  ASSERT_TRUE(page->saved());
  std::vector<std::string> lines = base::split(dir.read("depth.top"), '\n');
  ASSERT_EQ(lines.size(), 3u + 16u + 1u);
  EXPECT_EQ(lines[0], "1,16,120.000000,4,4,0.000000,0.000000,240.000000");  // mean depth 20 ft
  EXPECT_EQ(lines[1], "1,Overburden Depth");
  EXPECT_EQ(lines[2], "1,Inch");
  EXPECT_EQ(lines[3], "60.000000");   // cell (0, 0): 5 ft
  EXPECT_EQ(lines[4], "180.000000");  // cell (0, 1): j inner
  EXPECT_EQ(lines[18], "420.000000");  // cell (3, 3)
}

// The seam level is picked from a polyline's first vertex (a click on the
// label or a double click on "Elevation"); a level that is no number is
// refused before the run.
TEST_F(TopoTabTest, SeamLevelPickedFromAPolylineOrRefusedWhenNotANumber) {
  const host::ObjectId floor = [] {
    host::EnsureLayer("FLOOR", 2);
    host::SetCurrentLayer("FLOOR");
    const host::ObjectId id = host::CreatePolyline({{0, 0}, {10, 0}}, false, 2123.25, 256);
    host::SetCurrentLayer("0");
    return id;
  }();
  const host::ObjectId note = host::CreatePoint({3, 3, 1}, 256, "NOTES");
  open(true);
  run("press \"Seam Level :\"\n#" + cad::handleText(floor) + "\ncancel\n");
  EXPECT_NE(transcript().find("\nPick a polyline object to retrieve the seam elevation:"), std::string::npos);
  EXPECT_EQ(page->find("Seam Level")->text, "2123.2500");  // at the drawing's precision
  EXPECT_FALSE(page->find("Seam Level")->enabled);          // no type chosen yet

  // A double click on "Elevation" chooses it and picks; a point is no
  // polyline and changes nothing. With "Overburden" the label does nothing.
  open(true);
  run("double \"Contour Type\" \"Elevation\"\n#" + cad::handleText(note) + "\n"
      "choose \"Overburden\"\npress \"Seam Level :\"\ncancel\n");
  EXPECT_EQ(page->find("Seam Level")->text, "2000");
  EXPECT_FALSE(page->find("Seam Level")->enabled);

  open(true);
  run("select \"Define Contour Layers\" \"CONT\"\nchoose \"Elevation\"\nset \"Seam Level\" abc\n"
      "press \"< Build Grid\"\nOK\ncancel\n");
  EXPECT_NE(transcript().find("Seam level \"abc\" is not a number!"), std::string::npos);
  EXPECT_FALSE(page->built());
  EXPECT_TRUE(notesOn());
}

// Every way a run ends turns the layers back on; only a finished run builds.
TEST_F(TopoTabTest, FailuresCancelsAndBreaksLeaveTheLayersOn) {
  host::EnsureLayer("EMPTY", 4);
  struct Case {
    const char* layer;
    const char* answers;
    const char* message;
  } cases[] = {
      {nullptr, "OK\n", "No layer is selected!"},
      {"EMPTY", "", "\nNo related contour line in specified layers!"},
      {"CONT", "*cancel*\n", "\n <Enter> key to continue ..."},
      {"CONT", "\n*break*\n", "\nCanceled by user!"},
  };
  for (const Case& c : cases) {
    open(false);
    const size_t before = transcript().size();
    std::string lines = c.layer ? base::cformat("select \"Define Contour Layers\" \"%s\"\n", c.layer) : "";
    run(lines + "press \"< Build Grid\"\n" + c.answers + "cancel\n");
    EXPECT_NE(transcript().find(c.message, before), std::string::npos) << c.message << transcript().substr(before);
    EXPECT_FALSE(page->built()) << c.message;
    EXPECT_TRUE(notesOn()) << c.message;
  }
  open(false, 1);
  run("select \"Define Contour Layers\" \"CONT\"\npress \"< Build Grid\"\nOK\ncancel\n");
  EXPECT_NE(transcript().find("Grid definition error!"), std::string::npos);
}

// Cells with fewer than four contours in the largest window keep their value
// and are named.
TEST_F(TopoTabTest, CellsWithTooFewContoursAreNamed) {
  host::EnsureLayer("FEW", 5);
  host::SetCurrentLayer("FEW");
  for (double y : {5.0, 15.0, 25.0}) host::CreatePolyline({{-30, y}, {70, y}}, false, y, 256);
  open(false);
  run("select \"Define Contour Layers\" \"FEW\"\npress \"< Build Grid\"\n\n" KEEP "cancel\nNo\n");
  EXPECT_NE(transcript().find("\n too few contour lines to grid point 0,0"), std::string::npos);
  EXPECT_EQ(page->grid().Value(2, 2), 0.0);
  EXPECT_TRUE(page->built());
}

// The grid outline in colour 6, then each of the nX x nY cells in the colour
// of its value on the scale of the contours' elevations; the progress meter
// runs over the cells.
TEST_F(TopoTabTest, OutlinesAndProgressWhileBuilding) {
  test::RecordingFeedback seen;
  seen.answers = {host::kIdNo};  // not saving on Cancel
  open(false);
  run("select \"Define Contour Layers\" \"CONT\"\npress \"< Build Grid\"\n\n" KEEP "cancel\n");
  ASSERT_TRUE(page->built());
  ASSERT_EQ(seen.tempVectors.size(), 1u + 16u);
  EXPECT_EQ(seen.tempVectors.front().colour, 6);
  EXPECT_EQ(seen.tempVectors.front().points, page->grid().GridOutline());
  // The contours crossing the grid start at 2300 to 2340: 2305 (cell 0,0)
  // and 2335 (cell 3,3) fall in the second and eighth of ten colours.
  EXPECT_EQ(seen.tempVectors[1].colour, 90);
  EXPECT_EQ(seen.tempVectors.back().colour, 30);
  EXPECT_EQ(seen.progressLabels.front(), "Building grids...");
  EXPECT_EQ(seen.progressPositions.size(), 25u);
}

// Line work as it comes from other programs: a one-vertex polyline,
// repeated vertices, arcs (taken as their chords), a vertex that is no
// number and one far away. The run completes and stores numbers only.
TEST_F(TopoTabTest, OddContoursGiveNumbersOnly) {
  auto lw = [](std::vector<cad::LwVertex> v, double z, bool closed = false) {
    cad::LwPolylineData d;
    d.vertices = std::move(v);
    d.elevation = z;
    d.closed = closed;
    cad::Entity e{d};
    e.layer = "CONT";
    return host::AppendToModelSpace(e);
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  lw({{{12, 12}}}, 5000);                                          // one vertex
  lw({{{-30, 33}}, {{0, 33}}, {{0, 33}}, {{0, 33}}, {{70, 33}}}, 2333);  // repeated vertices
  lw({{{-30, 27}, 0.5}, {{20, 27}, -1.0}, {{70, 27}}}, 2327);        // arcs
  lw({{{-30, 17}}, {{nan, 17}}, {{70, 17}}}, 2317);                // a vertex that is no number
  lw({{{-1e300, 23}}, {{1e300, 23}}}, 2323);                       // far away
  open(false);
  run("select \"Define Contour Layers\" \"CONT\"\npress \"< Build Grid\"\n\n" KEEP "cancel\nNo\n");
  ASSERT_TRUE(page->built());
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      const double v = page->grid().Value(i, j);
      EXPECT_TRUE(std::isfinite(v)) << i << "," << j;
      EXPECT_GE(v, 2290.0);
      EXPECT_LE(v, 5000.0);
    }
}

// The windows of the contour search select what the host's crossing window
// selects: random open and closed polylines, random windows.
TEST_F(TopoTabTest, ContourWindowsSelectWhatTheHostsCrossingWindowSelects) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  host::EnsureLayer("RND", 2);
  host::SetCurrentLayer("RND");
  for (int k = 0; k < 40; ++k) {
    geom::PointList pts;
    const int n = 2 + k % 5;
    for (int i = 0; i < n; ++i) pts.push_back({u(rng), u(rng)});
    host::CreatePolyline(pts, k % 3 == 0, k, 256);
  }
  host::SelectionSet all;
  host::SelectAllOnLayers(all, "RND", "LWPOLYLINE,POLYLINE");
  ContourList contours;
  for (host::ObjectId id : all) {
    geom::Point3dList v = host::CurveVertices3d(id);
    if (host::IsClosedCurve(id)) v.push_back(v.front());
    contours.push_back(v);
  }
  for (int w = 0; w < 300; ++w) {
    const geom::Point2d c{u(rng), u(rng)};
    const double h = 0.5 + u(rng) / 8;
    host::SelectionFilter filter;
    filter.types = "LWPOLYLINE,POLYLINE";
    filter.layers = "RND";
    const host::SelectionSet byHost =
        host::SelectByMode(cad::SelectMode::Crossing, {{c.x - h, c.y - h}, {c.x + h, c.y + h}}, filter);
    host::SelectionSet bySearch;
    for (size_t k = 0; k < contours.size(); ++k) {
      bool meets = false;
      for (size_t s = 0; s + 1 < contours[k].size() && !meets; ++s)
        meets = segmentMeetsBox(contours[k][s].xy(), contours[k][s + 1].xy(), {c.x - h, c.y - h}, {c.x + h, c.y + h});
      if (meets) bySearch.push_back(all[k]);
    }
    ASSERT_EQ(bySearch, byHost) << "window " << w;
  }
}

}  // namespace
}  // namespace gridding
