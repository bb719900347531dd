#include "gridding/seam_tab.h"

#include <memory>

#include <gtest/gtest.h>

#include "gridding/pro_main_tab.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "support/temp_dir.h"

namespace gridding {
namespace {

// The seam page in its frame over a 4 x 3 grid of 10 m cells at (100, 200):
// a pillar over cells (0..1, 0..1), a gob polygon over the east half, which
// also covers the pillar's east column.
class SeamTabTest : public test::HostTest {
 protected:
  SeamTabTest() {
    host::EnsureLayer("PILLARS", 3);
    host::EnsureLayer("GOB", 1);
    host::SetCurrentLayer("PILLARS");
    host::CreatePolyline({{100, 200}, {120, 200}, {120, 220}, {100, 220}}, true, 0, 256);
    host::SetCurrentLayer("GOB");
    host::CreatePolyline({{110, 200}, {140, 200}, {140, 230}, {110, 230}}, true, 0, 256);
    host::SetCurrentLayer("0");
  }
  void open(const char* widthY = "10") {
    frame = std::make_unique<CProMainTab>("Seam Grid Generator for Ferrok");
    frame->AddPage(CSeamTab::IDD, "Build Grid", page);
    frame->GridDefinition() = doc::BaseGrid{"4", "3", "10", widthY, "0", "100", "200"};
  }
  int run(std::string_view lines) {
    answer(lines);
    return frame->doModal();
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }

  std::unique_ptr<CProMainTab> frame;
  CSeamTab page;
  test::TempDir dir;
};

TEST_F(SeamTabTest, BuildsFromPillarAndGobLayersAndWritesTheCodes) {
  open();
  const std::string out = dir.file("seam.txt");
  run("check \"Pillar Layers\" \"PILLARS\"\n"
      "check \"Gob Layers\" \"GOB\" \"PILLARS\"\n"   // ticking PILLARS here unticks it in the pillar list
      "check \"Pillar Layers\" \"PILLARS\"\n"        // and back
      "set \"Output File (.txt) :\" " + out + "\n"
      "set \"Gob:\" G\n"
      "press \" Build Grid ...\"\n"
      "\n"   // Pillar layers: ... Do you want to continue?
      "\n"   // Gob layers: ...
      "K\n"
      "press \" Save Grid ...\"\n"
      "OK\n"
      "ok\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("Pillar layers: PILLARS\n1 Pillar objects were selected, 1 are related to the grid!"),
            std::string::npos);
  EXPECT_NE(transcript().find("Gob layers: GOB\n1 Gob polygons were selected!"), std::string::npos);
  EXPECT_TRUE(page.saved());
  // Pillars take precedence over the gob polygon that covers them.
  EXPECT_EQ(dir.read("seam.txt"),
            "4,3,100.000000,200.000000\n"
            "1GGG\n"
            "AAGG\n"
            "AAGG\n");
}

TEST_F(SeamTabTest, RectangularCellsAreRefusedBeforeAnySelection) {
  open("12");
  run("check \"Pillar Layers\" \"PILLARS\"\n"
      "press \" Build Grid ...\"\n"
      "OK\n"
      "cancel\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  EXPECT_NE(transcript().find("Ferrok grid requires square elements! You need redefine the cell width!!"),
            std::string::npos);
  EXPECT_EQ(transcript().find("Pillar objects"), std::string::npos);
  EXPECT_FALSE(page.built());
}

TEST_F(SeamTabTest, ThreeEditsBringACellBack) {
  open();
  run("check \"Pillar Layers\" \"PILLARS\"\n"
      "choose \"Middle Point \"\n"
      "press \" Build Grid ...\"\n"
      "\n"
      "N\n"
      "press \" Edit Cells ...\"\n"
      "105,205\n"   // pillar -> gob
      "105,205\n"   // gob -> entry
      "105,205\n"   // entry -> pillar
      "\n"
      "cancel\n"
      "No\n");
  ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  const std::string t = transcript();
  const size_t gob = t.find("Cell(1,1) is change to gob!");
  const size_t opening = t.find("Cell(1,1) is change to opening!");
  const size_t pillar = t.find("Cell(1,1) is change to pillar!");
  ASSERT_NE(gob, std::string::npos);
  EXPECT_LT(gob, opening);
  EXPECT_LT(opening, pillar);
  EXPECT_EQ(page.grid().Value(0, 0), 1.0);
  EXPECT_TRUE(page.modified());
}

}  // namespace
}  // namespace gridding
