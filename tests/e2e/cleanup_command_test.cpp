// The polyline utilities run by the demo's script in the vestrel host on the
// sample mine plan: the faults planted in its line work are found and
// mended, and the mended drawing is saved.
#include <cstdlib>

#include <gtest/gtest.h>

#include "cad/drawing_file.h"
#include "support/run_vestrel.h"

namespace {

TEST(SamplePlanLineWork, DemoScriptFindsAndMendsThePlantedFaults) {
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  const std::string saved = dir.file("cleaned.dxf");
  const test::Outcome run = test::runVestrel(dir, std::string(src) + "/examples/sample_mine.dxf --script " + src +
                                                      "/examples/cleanup.scr --save " + saved);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const char* finding : {"\n 4 Lines are converted to Polylines.", "\n 3 polylines have been joined",
                              "\n2 polylines are made closed", "\n1 polylines may duplicated!",
                              "\n1 duplicate polyline are moved to layer.", "\n2 polylines may overlapped!",
                              "\n 2 in 20 contours may intersected!",
                              "\n 1 objects in layer:<TORV_Working_Layer> are removed!"})
    EXPECT_NE(run.out.find(finding), std::string::npos) << finding << "\n" << run.out;

  std::string error;
  const auto drawing = cad::readDrawingFile(saved, error);
  ASSERT_TRUE(drawing) << error;
  int onPillars = 0, open = 0, lines = 0, setAside = 0;
  std::vector<size_t> traced;  // vertex counts of the polylines on layer 0
  drawing->forEach([&](const cad::Entity& e) {
    if (e.layer == "TORV_Working_Layer") ++setAside;
    if (const auto* lw = e.as<cad::LwPolylineData>(); lw && e.layer == "0") traced.push_back(lw->vertices.size());
    if (e.layer != "PILLARS") return;
    ++onPillars;
    if (e.as<cad::LineData>()) ++lines;
    if (const auto* lw = e.as<cad::LwPolylineData>(); lw && !lw->closed) ++open;
  });
  // The plan's 484 pillars and the planted ones (the open one, the doubled
  // one twice, the overlapping pair, the four-line one), less the copy of the
  // doubled pillar, which is set aside and then cleared with the working layer.
  EXPECT_EQ(onPillars, 489);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(setAside, 0);
  // One polyline traced through the two crossing contours, three vertices each.
  EXPECT_EQ(traced, std::vector<size_t>{6});
}

}  // namespace
