#include "rfri/factor_page.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "base/format.h"
#include "doc/doc_data.h"
#include "gridding/pro_main_tab.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace rfri {
namespace {

// One factor page in its frame over a 4 x 4 grid of 10 unit cells at the
// origin, in a drawing whose folder is a test folder.
class FactorPageTest : public test::HostTest {
 protected:
  FactorPageTest() { drawing().setPath(dir.file("plan.dxf")); }

  void open(int factor) {
    frame = std::make_unique<gridding::CProMainTab>("Draw the Defects for the RFRI");
    EnsureDefaults(frame->Rfri());
    frame->Rfri().factors[static_cast<size_t>(factor)].decay = decay;
    page = std::make_unique<CRfriFactorPage>(factor);
    frame->AddPage(CRfriFactorPage::IDD, Factor(factor).caption, *page);
    frame->GridDefinition() = doc::BaseGrid{"4", "4", "10", "10", "0", "0", "0"};
  }
  void run(std::string_view lines) {
    mark = transcript().size();
    answer(lines);
    frame->doModal();
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  }
  bool has(std::string_view text) const { return transcript().find(text, mark) != std::string::npos; }
  // A defect drawn straight into the drawing.
  host::ObjectId defect(const std::string& layer, geom::PointList points, bool closed, double width) {
    host::EnsureLayer(layer, 1);
    const std::string current = host::CurrentLayer();
    host::SetCurrentLayer(layer);
    const host::ObjectId id = host::CreatePolyline(points, closed, 0.0, host::kByLayer);
    host::EditEntity(id)->as<host::LwPolylineData>()->setConstantWidth(width);
    host::SetCurrentLayer(current);
    return id;
  }
  grid::myGrid saved(const char* file) {
    grid::myGrid g;
    EXPECT_TRUE(g.LoadGrd(dir.file(file), true)) << file;
    return g;
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  test::TempDir dir;
  bool decay = false;
  size_t mark = 0;
  std::unique_ptr<gridding::CProMainTab> frame;
  std::unique_ptr<CRfriFactorPage> page;
};

// Joint Frequency: a keyword changes the level, four points draw a closed
// defect of width 4 on the factor's layer; Make Grid gives the cells it
// covers 4 and the others 1; Save writes RFRI_JointFreq.grd titled
// "Joint Frequencies"; a cell edited in the cell editor is saved again; OK
// keeps the level in the drawing's settings.
TEST_F(FactorPageTest, DrawMakeAndSaveAnAreaFactor) {
  open(1);
  run("press \"Draw Defects\"\n"
      "4\n0,0\n25,0\n25,25\n0,25\n\n"  // level 4, then a square
      "0,0\n\n"                         // one point only: nothing
      "\n"
      "press \"Make Grid\"\n\n"
      "press \"Save Grid\"\nOK\n"
      "press \"Edit Grid\"\n35,35\n\n2\n\n\n"  // cell (3, 3) to 2, accepted: unsaved again
      "press \"Save Grid\"\nOK\n"
      "ok\n");
  for (const char* text : {"\nThe current defect level = 3", "\nThe current defect level = 4",
                           "\nTotal number of features found: 1 in Layers: RFRI_JointFreq",
                           "\n Building grid, please waiting..."})
    EXPECT_TRUE(has(text)) << text << transcript();
  const std::vector<host::ObjectId> all = host::AllEntities();
  ASSERT_EQ(all.size(), 1u);
  const auto* pl = host::GetEntity(all[0])->as<host::LwPolylineData>();
  ASSERT_NE(pl, nullptr);
  EXPECT_TRUE(pl->closed);
  EXPECT_EQ(pl->vertices.size(), 4u);
  EXPECT_EQ(pl->constantWidth(), 4.0);
  EXPECT_EQ(host::EntityLayer(all[0]), "RFRI_JointFreq");
  EXPECT_TRUE(page->built());
  EXPECT_TRUE(page->saved());
  const grid::myGrid g = saved("RFRI_JointFreq.grd");
  EXPECT_EQ(g.Title(), "Joint Frequencies");
  EXPECT_EQ(g.Value(0, 0), 4.0);
  EXPECT_EQ(g.Value(2, 2), 4.0);  // 5 x 5 of it: 25 square units
  EXPECT_EQ(g.Value(3, 2), 1.0);
  EXPECT_EQ(g.Value(3, 3), 2.0);  // edited
  EXPECT_EQ(doc::DocData().rfri.factors[1].levelIndex, 3);

  // Opening again finds the file: built and saved at once.
  open(1);
  run("cancel\n");
  EXPECT_TRUE(has("was successfully read into the grid")) << transcript();
  EXPECT_TRUE(page->built());
  EXPECT_TRUE(page->saved());
}

// Roof Def. Rate: a width of 4 is skipped, an open polyline on the area
// layer is skipped with a note naming it; two overlapping adjustments
// overwrite in drawing order; untouched cells hold 0.
TEST_F(FactorPageTest, AdjustmentSkipsWidthFourAndOpenPolylines) {
  defect("RFRI_RoofDefRate", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true, 4.0);
  defect("RFRI_RoofDefRate", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true, 5.0);   // 30
  defect("RFRI_RoofDefRate", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true, 1.0);  // -5, later
  const host::ObjectId open_ = defect("RFRI_RoofDefRate", {{30, 30}, {40, 40}, {30, 40}}, false, 3.0);
  open(11);
  run("press \"Make Grid\"\n\ncancel\nNo\n");
  EXPECT_TRUE(has("\nOpen polyline " + base::cformat("%llX", static_cast<unsigned long long>(open_)) +
                  " on the area layer RFRI_RoofDefRate is skipped"))
      << transcript();
  EXPECT_FALSE(frame->okButton()->enabled);  // a built grid is unsaved
  ASSERT_TRUE(page->built());
  grid::myGrid& g = page->grid();
  EXPECT_EQ(g.Value(0, 0), 30.0);
  EXPECT_EQ(g.Value(1, 1), -5.0);
  EXPECT_EQ(g.Value(2, 2), -5.0);
  EXPECT_EQ(g.Value(3, 3), 0.0);  // width 4 and the open one left it
}

// Angular Discontinuities: a line defect drawn at the default level 3
// reaches 30 units; with decay the value falls off.
TEST_F(FactorPageTest, LineFactorInfluenceAndDecay) {
  defect("RFRI_AngDisc", {{0.5, -100}, {0.5, 100}}, false, 3.0);  // cell centres 4.5, 14.5, 24.5, 34.5 away
  defect("RFRI_AngDisc", {{0, 0}, {10, 0}, {10, 10}}, true, 3.0);  // closed: skipped
  for (bool d : {false, true}) {
    decay = d;
    open(0);
    run("press \"Make Grid\"\n\npress \"Save Grid\"\nCancel\ncancel\nNo\n");
    EXPECT_TRUE(has("\nClosed polyline")) << transcript();
    grid::myGrid& g = page->grid();
    EXPECT_NEAR(g.Value(0, 1), d ? 2.55 : 3.0, 1e-12);
    EXPECT_NEAR(g.Value(1, 1), d ? 1.55 : 3.0, 1e-12);
    EXPECT_NEAR(g.Value(2, 1), d ? 1.0 : 3.0, 1e-12);  // 0.55 with decay keeps 1
    EXPECT_EQ(g.Value(3, 1), 1.0);
    EXPECT_FALSE(page->saved());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("RFRI_AngDisc.grd")));
}

// Failures: no defects ends at "<Enter> key to Quit", not built; no level
// chosen draws nothing; Save, Edit before a build say so.
TEST_F(FactorPageTest, NothingToGridNoLevelAndNotBuilt) {
  open(2);
  run("press \"Edit Grid\"\nOK\npress \"Make Grid\"\n\npress \"Edit Grid\"\nOK\ncancel\n");
  EXPECT_TRUE(has("The Grid needs to be defined and built before editing!")) << transcript();
  EXPECT_TRUE(has("\n <Enter> key to Quit ...")) << transcript();
  EXPECT_TRUE(has("Grid needs to be built before editing!"));
  EXPECT_FALSE(page->find("Save Grid")->enabled);
  EXPECT_FALSE(page->built());

  open(2);
  page->find("Assessment Value")->setCurSel(-1);
  page->DrawDefects();
  EXPECT_NE(transcript().find("\nPlease enter a valid defect level before drawing"), std::string::npos);
  EXPECT_TRUE(host::AllEntities().empty());
}

}  // namespace
}  // namespace rfri
